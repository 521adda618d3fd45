#pragma once
// CSymbolParent: a symbol that holds child symbols and offers attraction
// zones in which they are placed. It carries the placement search by which
// a dragged symbol finds its parent and its snapped position. Every cabinet
// configurator, the mechanical busbar assembly and the worksheet root
// derive from it.
#include <afxtempl.h>

#include "Symbol.h"

#include "AttrZone.h"

typedef CTypedPtrList<CPtrList, CSymbol*> CSymbolList;

class CSymbolParent : public CSymbol {
  DECLARE_SERIAL(CSymbolParent)

 public:
  // The deepest nesting a project file may hold; deeper files are damaged.
  static constexpr int kMaxNesting = 256;

  CSymbolParent();
  CSymbolParent(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider,
                const CStringArray* pAccessories);
  // Deletes every child and every zone.
  ~CSymbolParent() override;

  void Serialize(CArchive& ar) override;

  void CopyFrom(const CSymbol& source) override;
  BOOL LoadFromLibrary() override;
  // Pre-order: the parent, then each child's walk in list order.
  void ForEach(ForEachFn fn, void* pArg) override;
  // Texts first; then the children from just after the excluded one,
  // wrapping round, so that asking again with the last answer excluded
  // cycles through overlapping children; then the parent itself.
  CSymbol* HitTest(int x, int y, int nLevel, CSymbol* pExclude, bool bClimb) override;
  void AddToDrawList(CDrawList* pList, int nLevel) override;
  void DrawSelection(CDC* pDC, float fScale) override;
  void DrawOutline(CDC* pDC, float fScale) override;
  // The own record, then every child's under it (zone 0 at (0, 0)).
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;
  bool IsLocked() const override;
  using CSymbol::GetRect;
  // All layers: the own extent united with the children's.
  CRect* GetRect(CRect* pRect) override;
  bool Collides(CSymbol* pOther, int dx, int dy) override;

  // Where a symbol whose origin is wanted at (x, y) (worksheet units) goes:
  // the deepest parent that accepts it, and the snapped position in that
  // parent's coordinates, within `tolerance`.
  virtual BOOL FindPlace(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                         int nTolerance);
  // Whether the symbol may sit at (x, y) in this parent's coordinates;
  // `pExcluded` is left out of the overlap tests.
  virtual bool CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pExcluded);
  virtual CSymbolList& GetChildren();

  // Appends the symbol, which this parent then owns, at (x, y). In line:
  // a project read appends every symbol it reads.
  void AddChild(CSymbol* pSymbol, int x, int y) {
    m_children.AddTail(pSymbol);
    pSymbol->SetParent(this);
    pSymbol->SetPosition(x, y);
  }
  // Takes the symbol out of the child list (not deleted); false when it is
  // not a child.
  bool RemoveChild(CSymbol* pSymbol);
  CAttrZoneArray& GetZones() { return m_zones; }
  const CAttrZoneArray& GetZones() const { return m_zones; }

 protected:
  // The union of the children's all-layer extents, each moved by the
  // child's position, with `extent` (empty parts count for nothing).
  CRect UnionWithChildren(CRect extent);
  // The first child parent, in list order, that places the symbol.
  BOOL FindPlaceInChildren(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition,
                           int nTolerance);
  // Whether a busbar child stored in a file of this version is left out
  // when read into this parent.
  bool DropsBusbarOnReading(int nVersion) const;

 private:
  void ReadChildren(CArchive& ar);
  CSymbol* ReadChild(CArchive& ar);

  // A board holds up to tens of thousands of children: their nodes are
  // taken from blocks of 64, not of the lists' usual 10.
  CSymbolList m_children{64};
  CAttrZoneArray m_zones;
  // Busbars left out while reading, owned until the parent goes.
  CSymbolList m_dropped;
};
