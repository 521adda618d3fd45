#pragma once
// CSymbolConfigBoard: one enclosure (one cabinet body) of a cabinet
// assembly on the worksheet, and the base of the cabinet configurators.
// Devices, kits and busbars are its children, placed in its zones; a board
// whose parent is a board is the next enclosure of the same assembly, to
// the right of its parent or above it. Nothing of it is stored beyond the
// parent's record: its library values are read again by LoadFromLibrary,
// the rest is rebuilt by the mounting.
#include <memory>

#include "symbols/SymbolParent.h"

class CExtendedReference;
class CMountingInfo;
class CSymbolText;

typedef CTypedPtrList<CPtrList, CSymbolText*> CSymbolTextList;

class CSymbolConfigBoard : public CSymbolParent {
  DECLARE_SERIAL(CSymbolConfigBoard)

 public:
  static constexpr int kMaxSpans = 10;
  static constexpr int kMaxSteps = 40;

  CSymbolConfigBoard();
  CSymbolConfigBoard(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  // Deletes the own zones; the texts are the worksheet's.
  ~CSymbolConfigBoard() override;

  // The parent's copy, then system type, IP, origin and the own zones.
  void CopyFrom(const CSymbol& source) override;
  // The parent's, then "TypSys", "IP" and the origin (doubled); zones of a
  // support family flagged 0x80000 become the board's own zones. Answers 1.
  BOOL LoadFromLibrary() override;
  int GetBoardWidth() override;
  int GetEnclosureDepth() override;
  // Placement inside an enclosure: the board's own drawing, then its
  // children, answer.
  bool IntersectsRect(RECT rect) override;
  bool Intersects(CSymbol* pOther, int dx, int dy) override;
  // Off the enclosure's edges and clear of the children it may not
  // overlap; a board placed here must also fit every enclosing board.
  // The asking child is not used.
  bool CanPlace(CSymbol* pSymbol, int x, int y, CSymbol* pAskingChild) override;

  // Around the mounting of the worksheet: the configurators read their
  // tables before it and release them after it. Nothing here.
  virtual void PrepareMount();
  virtual void EndMount();
  // Column and row of the enclosure in its assembly, from where it lies
  // against its parent board.
  virtual void UpdateGridPosition();
  virtual int GetWidth();
  virtual void AddText(CSymbolText* pText);
  // 1 when the text was in the list (and is no more), else 0.
  virtual BOOL RemoveText(CSymbolText* pText);
  virtual CSymbolTextList& GetTexts();
  // Whether symbol a may overlap symbol b inside an enclosure.
  virtual bool CanOverlap(CSymbol* pA, CSymbol* pB);
  // The right and bottom edges of the contents (boards left out), from
  // the enclosure's origin.
  virtual void GetContentExtent(int* pRight, int* pBottom);

  // ---- The assembly's wiring (SymbolConfigBoardWiring.cpp) ----
  // A root board asks the user for the assembly's wiring options; coupled
  // boards keep those of their root. Virtual so that a test board can
  // stand in for the dialog and the catalogue.
  virtual void ShowWiringDialog();
  // The ducts, wire guides, covers and duct supports this enclosure's kits
  // need, each a record under the node.
  virtual void AddWiringAccessories(CMountingInfo* pNode);
  // The horizontal ducts the kits need per span count (1 to 3), and the
  // steps the kits fill; the four start at 0.
  void CountDuctsAndSteps(int* pDucts1, int* pDucts2, int* pDucts3, int* pSteps);
  // The wire guides of the kits that bring their own trunking.
  int CountLyres();
  // The steps of the kits that take a duct cover.
  int CountCoverSteps();
  // Whether, below the child's first cell and `nSteps` further down, one of
  // the `nSpans` spans holds a symbol that is no kit.
  bool IsFollowedByNonKit(CSymbol* pChild, int nSpans, int nSteps);

  // The wiring options of the whole assembly: horizontal 1 none, 2 cable
  // ducts, 3 wire guides; vertical 1 none, 2 vertical ducts or covers.
  static int GetHorizontalWiring();
  static int GetVerticalWiring();
  static void SetWiringOptions(int nHorizontal, int nVertical);
  // Both back to 1, as at the start of the process.
  static void ResetWiringOptions();

  // ---- Neighbours in the assembly ----
  // Whether the board is a child of the parent and centred beyond its
  // right edge / above its top edge.
  static bool IsRightOf(CSymbolConfigBoard* pBoard, CSymbolConfigBoard* pParent);
  static bool IsAbove(CSymbolConfigBoard* pBoard, CSymbolConfigBoard* pParent);
  CSymbolConfigBoard* FindRightNeighbour();
  CSymbolConfigBoard* FindUpperNeighbour();
  // The parent is not a board: the first enclosure of its assembly.
  bool IsRootBoard();
  bool IsInFirstColumn();
  bool IsLastInRow();

  // Fills the occupancy grid from the children's places.
  void BuildOccupancyGrid();
  // Whether the symbol, placed in this Zelvor enclosure, would take no cell
  // of its grid (narrower than a span or lower than a step): the frame
  // carries a device only by its cells, so such a device would be left out
  // of the mounting and the bill. Busbar assemblies, bars and texts are
  // mounted otherwise; other systems have no span grid.
  bool TakesNoCell(CSymbol* pSymbol) const;
  // The symbol in that cell: null when free, kOutside outside the
  // enclosure or the grid.
  CSymbol* GetCell(int nSpan, int nStep) const;
  static CSymbol* const kOutside;

  // A segmented rail snaps a hook across the plate as well as down it: its
  // columns, from the rail's left edge a step apart. The layout tree's
  // panels of such an enclosure have one rail a column, first in their zone
  // order, so a device's zone index there is its column.
  struct SPlateColumns {
    long lLeft = 0;
    long lStep = 0;  // 0: the board has no segmented rail
    long lCount = 1;
  };
  SPlateColumns GetPlateColumns() const;
  // The column nearest the child's hook, within the plate's; 0 without a
  // segmented rail.
  int ColumnOf(CSymbol& child) const;

  // Whether this board and every board below it are among the names.
  bool AreBoardsListed(const CStringList& names);

  long GetSystemType() const { return m_lSystemType; }
  long GetIP() const { return m_lIP; }
  CPoint GetOrigin() const { return m_origin; }
  CAttrZoneArray& GetOwnZones() { return m_ownZones; }
  long GetSpanWidth() const { return m_lSpanWidth; }
  long GetStepHeight() const { return m_lStepHeight; }
  long GetColumn() const { return m_lColumn; }
  long GetRow() const { return m_lRow; }
  long GetDepth() const { return m_lDepth; }
  void SetDepth(long lDepth) { m_lDepth = lDepth; }
  long GetSteps() const { return m_lSteps; }
  void SetSteps(long lSteps) { m_lSteps = lSteps; }
  long GetSpans() const { return m_lSpans; }
  void SetSpans(long lSpans) { m_lSpans = lSpans; }
  bool IsEmpty() const { return m_bEmpty; }
  void SetEmpty(bool bEmpty) { m_bEmpty = bEmpty; }
  long GetHeightInSteps() const { return m_lHeightInSteps; }
  void SetHeightInSteps(long lSteps) { m_lHeightInSteps = lSteps; }

  // ---- The articles of a cabinet's parts (each opened article is the
  // caller's, freed at the end of the step that uses it) ----
  // The catalogue article a placed symbol stands for: its provider as
  // provider and catalogue, its reference name, count 1, on the current
  // connection.
  static std::unique_ptr<CExtendedReference> OpenArticleOf(const CSymbol& symbol);
  // A panel name of the article, empty when it has none at that index.
  static CString PanelNameOf(CExtendedReference& article, int nIndex);
  // The first of the article's accessories whose article has that product
  // behaviour; null when none has.
  static std::unique_ptr<CExtendedReference> OpenAccessoryWith(CExtendedReference& article, const char* pszBehaviour);
  // A part's record: the article's reference name and provider, rotation
  // and length 0, no id, label or accessory names; not yet hung anywhere.
  static CMountingInfo* NewPartNode(const CString& strSymbolName, CExtendedReference& article, int nId,
                                    int nQuantity);

 protected:
  // Set by each configurator's constructors.
  long m_lSpanWidth = 0;
  long m_lStepHeight = 0;

 private:
  // The first child board that lies so against this board.
  CSymbolConfigBoard* FindChildBoard(bool (*lies)(CSymbolConfigBoard*, CSymbolConfigBoard*));
  // A child the symbol at (x, y) would overlap where neither may.
  bool OverlapsAChild(CSymbol* pSymbol, int x, int y);
  // The child's cells, those inside the grid.
  void Occupy(CSymbol* pChild, bool bZelvor);

  long m_lSystemType = 0;
  long m_lIP = 0;
  CPoint m_origin;
  CAttrZoneArray m_ownZones;
  long m_lSteps = 0;
  long m_lSpans = 0;
  bool m_bEmpty = false;
  long m_lDepth = 0;
  long m_lHeightInSteps = 0;
  long m_lColumn = 0;
  long m_lRow = 0;
  CSymbolTextList m_texts;
  // Per span and step the symbol in the cell: null when free, -1 outside
  // the enclosure; rebuilt by the placement rules when they need it.
  CSymbol* m_occupancy[kMaxSpans][kMaxSteps] = {};
};
