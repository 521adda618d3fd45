#pragma once
// CSymbol: one device, terminal, cover or other article placed on the
// worksheet, and the base of every symbol of the project's tree. It joins
// the catalogue reference it stands for, the library symbol that gives its
// drawing, connections and attributes, and its place in the tree.
//
// Coordinates are tenths of a millimetre; the library has half that
// resolution, so every library coordinate is doubled here. A position is
// relative to the parent, a point "in the symbol" relative to its origin.
#include <afx.h>
#include <afxwin.h>

#include <cstddef>

#include "CatalogueArticles.h"
#include "SymbolPool.h"

class CAtt;
class CAttrZone;
class CCnct;
class CDrawList;
class CMountingInfo;
class CSym;
struct SSymbolDrawContext;

class CSymbol : public CObject {
  DECLARE_SERIAL(CSymbol)

 public:
  typedef void (*ForEachFn)(CSymbol* pSymbol, void* pArg);

  CSymbol();
  // Copies the names; neither constructor touches the library:
  // LoadFromLibrary is called by whoever places the symbol.
  CSymbol(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider,
          const CStringArray* pAccessories);
  ~CSymbol() override;
  CSymbol(const CSymbol&) = delete;
  CSymbol& operator=(const CSymbol&) = delete;

  // Every symbol of the tree, of whatever class, lives in the symbols' pool.
  static void* operator new(std::size_t nBytes) { return CSymbolPool::Allocate(nBytes); }
  static void operator delete(void* p, std::size_t nBytes) noexcept { CSymbolPool::Free(p, nBytes); }

  void Serialize(CArchive& ar) override;

  // ---- The symbol's operations, in the order of their slots ----
  virtual void CopyFrom(const CSymbol& source);
  virtual BOOL LoadFromLibrary();
  virtual void ForEach(ForEachFn fn, void* pArg);
  virtual CSymbol* HitTest(int x, int y, int nLevel, CSymbol* pExclude, bool bClimb);
  virtual void AddToDrawList(CDrawList* pList, int nLevel);
  virtual void Draw(SSymbolDrawContext* pContext);
  virtual void DrawSelection(CDC* pDC, float fScale);
  virtual void DrawOutline(CDC* pDC, float fScale);
  // The symbol's mount record under the parent node (nothing without one).
  virtual void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y);
  virtual bool IsLocked() const;
  virtual int GetBoardWidth();
  virtual int GetEnclosureDepth();
  virtual unsigned GetCategory();
  virtual CRect* GetRect(CRect* pRect, DWORD dwLayers);
  virtual CRect* GetRect(CRect* pRect);
  virtual bool IntersectsRect(RECT rect);
  virtual bool Intersects(CSymbol* pOther, int dx, int dy);
  virtual bool Collides(CSymbol* pOther, int dx, int dy);
  virtual void LocalToAbsolute(POINT* pOut, int x, int y);
  virtual void AbsoluteToLocal(POINT* pOut, int x, int y);
  virtual bool DrawsAttributesAt(DWORD dwLayerPosition);

  // ---- Library and catalogue ----
  // The library symbol's drawing, or null.
  void* GetSymPacked() const;
  // The library symbol, null when there is none or the library it came
  // from was destroyed since.
  CSym* GetLibrarySymbol() const;
  CCnct* GetHookConnection() const;
  CString GetCatalogueLabel() const;
  CAtt* FindAttribute(const char* pszName) const;
  bool HasAttribute(const char* pszName) const { return FindAttribute(pszName) != nullptr; }
  CString GetAttributeValue(const char* pszName) const;
  int GetAttributeInt(const char* pszName) const;
  // The support family of the hook's zone type; 0 without hook.
  DWORD GetHookFamily() const;
  bool HasFixedOrientation();
  // 0 to 5: which passes the symbol draws (see AddToDrawList).
  int GetDepthKind();
  // Whether a hit test at that level may answer this symbol.
  bool AnswersLevel(int nLevel);

  // Whether the symbol's run-time class is, or derives from, the class of
  // that name: the tree's special classes are told apart by their names.
  bool IsKindOfName(const char* pszClass) const;

  // ---- Place ----
  // The first of the parent's zones that takes the hook and holds the hook
  // point; null without parent or zone.
  CAttrZone* FindZone();
  // The index, in zone order among the parent's zones that take the hook,
  // of the first that holds the hook point (-1 for none), with that zone's
  // answers in a and b.
  void FindZoneIndex(int* pIndex, int* pA, int* pB);
  // Takes the symbol out of its parent's child list, when it is in it.
  void Detach();
  // A rectangle of the symbol's coordinates in worksheet coordinates, in
  // order.
  CRect RectToAbsolute(const RECT& local);
  CPoint GetHookPoint();
  int GetHeight();
  // The turned, rotation-normalised quarter turns (0 to 3).
  int GetQuarterTurns() const { return ((m_nRotation % 4) + 4) % 4; }

  // ---- Fields ----
  const CString& GetSymbolName() const { return m_strSymbolName; }
  void SetSymbolName(const CString& name) { m_strSymbolName = name; }
  const CString& GetReferenceName() const { return m_strReferenceName; }
  void SetReferenceName(const CString& name) { m_strReferenceName = name; }
  const CString& GetLabel() const { return m_strLabel; }
  void SetLabel(const CString& label) { m_strLabel = label; }
  const CString& GetProvider() const { return m_strProvider; }
  void SetProvider(const CString& provider) { m_strProvider = provider; }
  long GetId() const { return m_lId; }
  void SetId(long lId) { m_lId = lId; }
  long GetHalfModules() const { return m_lHalfModules; }
  long GetSecondHalfModules() const { return m_lSecondHalfModules; }
  const CStringArray& GetAccessories() const { return m_accessories; }
  void SetLocked(bool bLocked) { m_bLocked = bLocked; }
  CPoint GetPosition() const { return m_position; }
  void SetPosition(int x, int y) { m_position = CPoint(x, y); }
  long GetRotation() const { return m_nRotation; }
  void SetRotation(long nRotation) { m_nRotation = nRotation; }
  CSymbol* GetParent() const { return m_pParent; }
  // The parent symbol (a parent symbol owns its children); not owned.
  void SetParent(CSymbol* pParent) { m_pParent = pParent; }

 protected:
  // ---- Mounting ----
  // The symbol's own record hung under the parent node (see HangMountNode);
  // null, and nothing numbered, without a parent node.
  CMountingInfo* AddOwnMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y);
  // The item number of one more unit of the reference: its package's when
  // the catalogue sells it several to a package, else the counter's next.
  int TakeItemNumber() const;
  // The symbol's parent is the worksheet: its devices hang in no zone.
  bool IsOnWorksheet() const;
  // Hangs the node under the parent node: in no zone at (0, 0) when
  // bNoZone, else at the zone and position given.
  static void HangMountNode(CMountingInfo* pParentNode, CMountingInfo* pNode, bool bNoZone, int nZone, int x,
                            int y);

  // The absolute extent scaled into logical units, moved by the origin.
  CRect ScreenRect(float fScale, const POINT* pOrigin);
  // A rectangle of the symbol's coordinates the same way.
  CRect ScreenRectOf(const CRect& local, float fScale, const POINT* pOrigin);
  // The symbol's origin in the context's logical units.
  POINT ScreenOrigin(const SSymbolDrawContext* pContext);
  void DrawAttributeText(const char* pszModel, const CString& text, SSymbolDrawContext* pContext, POINT origin);

 private:
  void LoadLibrarySymbol(CCatalogueArticles::CArticle& article);
  void FindHookConnection();
  void ReadHalfModules(CCatalogueArticles::CArticle& article);
  void ReportMissingSymbol(const CString& name) const;
  void ReadSerialized(CArchive& ar);
  template <class Out>
  void RecordFields(Out& out) const;
  bool WriteInPlace(CArchive& ar) const;
  bool ReadInPlace(CArchive& ar);
  void DrawPacked(SSymbolDrawContext* pContext, const CRect& screen, POINT origin);

  CString m_strSymbolName;
  CString m_strReferenceName;
  CString m_strLabel;
  CString m_strProvider;
  long m_lId;
  long m_lHalfModules = 0;
  long m_lSecondHalfModules = 0;
  CStringArray m_accessories;
  bool m_bLocked = false;
  CPoint m_position;
  long m_nRotation = 0;
  CPoint m_hookPoint;
  CSymbol* m_pParent = nullptr;
  CSym* m_pSym = nullptr;
  CCnct* m_pHookCnct = nullptr;
  unsigned long m_nBibGeneration = 0;
};

// What a symbol's Draw receives; the layout's drawing owns it for the call.
struct SSymbolDrawContext {
  CDC* pDC = nullptr;
  void* pContainer = nullptr;    // the drawing container, passed to the engine
  DWORD dwLayerMask = 0;         // bit n: layer n
  int nMode = 2;                 // 0 attribute texts, 1 drawing, 2 both
  float fScale = 1.0f;           // worksheet units to logical units
  RECT* pClip = nullptr;         // logical units; null: no clipping
  POINT* pOrigin = nullptr;      // added after scaling; null: (0, 0)
};
