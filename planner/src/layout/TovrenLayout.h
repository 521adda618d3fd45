#pragma once
// CTovrenLayout: the worksheet of one project. It holds the page model, the
// root of the symbol tree, the selection, the internal clipboard, the
// module and terminal totals and the two flags that say whether the last
// mounting still matches the tree. The document owns one layout and
// forwards its symbol operations here; the view reaches it through the
// document.
//
// The root and the clipboard's copies are owned; the selection only points
// into the tree (a selection never holds a symbol with one of its
// ancestors).
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include <afxwin.h>

class CArchive;
class CAttribut;
class CMountingInfo;
class CReference;
class CSymbol;
class CSymbolConfigBoard;
class CSymbolParent;
class CSymbolWorksheet;
class CTovrenCatalog;
class CTovrenKitData;
typedef CList<CTovrenKitData, CTovrenKitData&> CTovrenKitList;
typedef CTypedPtrList<CObList, CAttribut*> CAttributList;

class CTovrenLayout {
 public:
  static constexpr const char* kLandscape = "PgTovTaH";
  static constexpr const char* kPortrait = "PgTovTaV";
  static constexpr const char* kOldLandscape = "PgTovreH";  // read as kLandscape
  // FitScale never goes below this: a tree far larger than the sheet must
  // still show and its scale read back.
  static constexpr float kMinimumScale = 0.01f;

  CTovrenLayout();
  // Deletes the root (and with it the tree) and the clipboard's copies.
  virtual ~CTovrenLayout();
  CTovrenLayout(const CTovrenLayout&) = delete;
  CTovrenLayout& operator=(const CTovrenLayout&) = delete;

  // The worksheet and its symbols, with the edit zone's draw list, the
  // zoomed print's window and the selection marks on screen.
  virtual void Draw(CDC* pDC, void* pContainer, int nLevel, RECT* pClip, BOOL bZoomedPrint, RECT* pVisible,
                    BOOL bOutput);
  // Storing writes the root as an object; loading reads it (a worksheet or
  // an archive error), sets the page model from its page symbol, loads it
  // from the library and recomputes the totals.
  virtual void Serialize(CArchive& ar);
  // The same; loading also puts the labels of the tree read in `labels`,
  // in the order of a walk over the tree (emptied first, and left empty
  // when the read fails).
  void Serialize(CArchive& ar, CStringList& labels);

  // ---- Tree and page ----
  // A new root for the page model, and the system type of the configurator
  // symbol named. Clears both flags. XBibSymbolNotFound when the library
  // has no such symbol.
  int CreateWorksheet(const CString& strSystemSymbol);
  // The root becomes the layout's (owned; the old one is deleted) and the
  // page model follows its page symbol: the two landscape names give
  // kLandscape, any other kPortrait.
  void SetRoot(CSymbolWorksheet* pRoot);
  CSymbolWorksheet* GetRoot() const { return m_pRoot; }
  void SetPageModel(const CString& name);
  CString GetPageModel() const { return m_strPageModel; }
  // The page model is one of the two landscape names.
  bool IsLandscape() const;
  void SetProjectName(const CString& name);
  CString GetProjectName() const;
  CAttributList* GetAttributes();
  int GetBoardDepth();
  void CentreContent();
  BOOL AllBoardsListed(const CStringList& names);
  float GetScale() const;
  void SetScale(float fScale);
  // The worksheet's fit scale, cut to whole hundredths below 1/1.1 of it.
  void FitScale();
  // The scale FitScale sets: the largest at which the content still fits
  // the edit zone with its margin (the current scale without a root).
  float GetLargestScale();
  BOOL FindPlace(CSymbol* pSymbol, int x, int y, CSymbolParent** ppParent, POINT* pPosition, int nDistance);
  CSymbol* HitTest(int x, int y, int nLevel, CSymbolParent* pParent);
  void AddSymbol(CSymbolParent* pParent, CSymbol* pSymbol, int x, int y);
  void RecomputeTotals();
  long GetModuleTotal() const { return m_lModuleTotal; }
  long GetTerminalTotal() const { return m_lTerminalTotal; }
  // After a change of system: the symbols the new family's tablets no
  // longer offer (kits and busbar sets only when the user agrees). 1.
  int CollectIncompatibleSymbols(CObList& symbols);

  // ---- Mounting flags ----
  BOOL IsBillMountingValid() const { return m_bBillMounting; }
  void SetBillMountingValid(BOOL bValid) { m_bBillMounting = bValid; }
  BOOL IsTreeMountingValid() const { return m_bTreeMounting; }
  void SetTreeMountingValid(BOOL bValid) { m_bTreeMounting = bValid; }
  // A change of the tree: a text change only outdates the layout tree.
  void TreeChanged(bool bTextOnly);

  // ---- Mounting ----
  // The worksheet's tree of mount records under a new root record (the
  // caller's). In service mode 1 an unlabelled busbar set stops it with
  // XMount before anything is built.
  CMountingInfo* Mount();

  // ---- Selection ----
  bool IsAncestorSelected(CSymbol* pSymbol) const;
  void DeselectDescendants(CSymbol* pSymbol);
  void AddToSelection(CSymbol* pSymbol);
  // Mode 0 replaces the selection unless Ctrl is held; mode 1 (a frame)
  // only adds.
  void SelectSymbol(CSymbol* pSymbol, int nMode);
  void ClearSelection() { m_selection.RemoveAll(); }
  CObList& GetSelection() { return m_selection; }
  // Takes the selected symbols out of their parents' lists (their parent
  // link stays) and gives the first, or none.
  CSymbol* TakeSelection();

  // ---- Clipboard and deletion ----
  void CopySelection();
  CObList& GetClipboard() { return m_clipboard; }
  // Deletes the clipboard's copies.
  void EmptyClipboard() { DeleteClipboard(); }
  // FALSE for a locked symbol; TRUE without symbol.
  BOOL DeleteSymbol(CSymbol* pSymbol);

  // ---- Configurators ----
  // The configurator of the system type (4, 8, 260, 772) loaded from the
  // library, none for any other type; attached to the root at (0, 0) with
  // the scale fitted when bAttach is 1. XBibSymbolNotFound when the
  // library has no symbol of that name (nothing is left behind).
  CSymbolConfigBoard* CreateConfigurator(int nSystemType, const CString& name, int bAttach);
  // The service-mode cabinet: a configurator per distinct kit size (the
  // kits' "-NbTravL"), then the kits in columns to their right. The system
  // type, -1 without kits; XBibSymbolNotFound for a configurator symbol
  // the library lacks.
  int BuildCabinetFromKits(const CTovrenCatalog& catalog, CTovrenKitList& kits);

  // ---- Catalogue helpers of the configurators ----
  static CReference* MakeReference(unsigned short nId);
  static CReference* FindAccessWithBehaviour(CReference* pReference, const CString& behaviour);
  static CString GetPanelName(CReference* pReference, int nIndex);
  static int GetPanelCount(CReference* pReference);
  static CString GetPanelNameOfCategory(CReference* pReference, unsigned nCategory);
  static void GetPanelsOfBarCategories(CReference* pReference, CStringArray& names);
  static int GetBarLength(CReference* pReference);
  // The bar length of a library symbol's first "SMNH25" (else "SMNV25")
  // connections: the longer side, doubled, in tenths of a millimetre / 10.
  static int GetBarLengthOfSymbol(const CString& symbolName);

 protected:
  // The kit reference's "-NbTravL" (-1 when missing); read from the
  // current catalogue connection.
  virtual short ReadKitSize(const CString& reference);

 private:
  static int SystemTypeOf(const CString& strSystemSymbol);
  // No bar set of the tree lacks its label.
  bool AllBusbarsLabelled() const;
  // A new root of the page model, loaded from the library.
  void NewRoot();
  // SetRoot without the totals, for a reader that counts them itself.
  void AdoptRoot(CSymbolWorksheet* pRoot);
  [[noreturn]] static void ThrowSymbolNotFound(const CString& name);
  void DeleteRoot();
  void DeleteClipboard();
  void CollectIncompatibleIn(CSymbolParent* pParent, CObList& symbols);
  void DrawSelectionMarks(CDC* pDC);
  void PlaceKits(CTovrenKitList& kits, CSymbolConfigBoard* pLast, int x);

  CString m_strPageModel = kLandscape;
  CSymbolWorksheet* m_pRoot = nullptr;
  CObList m_clipboard{10};
  CObList m_selection{10};
  BOOL m_bBillMounting = FALSE;
  BOOL m_bTreeMounting = FALSE;
  long m_lModuleTotal = 0;
  long m_lTerminalTotal = 0;
};
