#pragma once
// CTovrenDoc: the cabinet project, the one document the program holds. It
// is the drawing framework's document (its file starts with the drawing
// part) and owns the project's layout (the symbol tree), the bill of
// materials and the mount-info tree of the last mounting. It is created
// empty, from an example or from the service-mode input, opened, saved
// with its companions beside it (".dat" and ".txt" of the bill, ".vis" of
// the layout tree) and closed.
//
// Every file it writes is saved atomically: the bytes go to a temporary
// file beside the target, synced, and renamed over it, so a failed save
// leaves the old files as they were.
#include <afxwin.h>

#include "plandor/BriselDoc.h"

class CArbolin;
class CTovrenInterface;
class CMountingInfo;
class CSymbol;
class CSymbolConfigBoard;
class CSymbolParent;
class CTovrenCatalog;
class CTovrenLayout;
class CTovrenNomenclatureDoc;
struct CTovrenInstallation;

class CTovrenDoc : public CBriselDoc {
  DECLARE_DYNCREATE(CTovrenDoc)

 public:
  // The pseudo path that makes a new project from an example.
  static constexpr const char* kExamplePath = "_@typemode";
  // The first version of the symbol-tree format; versions count down, so
  // a first number of 0 or more is the family id of the format before it.
  static constexpr int kOldestTreeVersion = -1;

  CTovrenDoc();
  ~CTovrenDoc() override;

  // ---- Framework document ----
  void Serialize(CArchive& ar) override;
  void SetTitle(LPCSTR lpszTitle) override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCSTR lpszPathName) override;
  void OnCloseDocument() override;
  BOOL SaveModified() override;
  BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
  void OnDrawData(CDC* pDC, long lHint, CObject* pHint) override;
  using CBriselDoc::OnOpenDocument;
  using CBriselDoc::OnSaveDocument;

  // ---- Editing operations: the symbol tree changes hands only here ----
  // Each keeps the used labels, the layout's mounting flags, the bill of
  // materials' state and the modified flag consistent. Points are in
  // worksheet units.
  // Selects the symbol hit at the point (Ctrl adds or removes); a miss or
  // the root clears the selection, a busbar support changes nothing.
  void SelectAt(CPoint point, int nLevel);
  // Appends the children of the parent (the root for none) lying wholly in
  // the rectangle, recursing into parents; a busbar support only after the
  // symbol it belongs to.
  void CollectInRect(CObList& list, const CRect& rect, CSymbolParent* pParent = nullptr);
  // Frame-selects every symbol of the list, then updates all views.
  void SelectSymbols(CObList& list);
  void SelectAll();
  // The first selected symbol, or none.
  CSymbol* GetSelectedSymbol();
  // Takes the selected symbols out of their parents' lists for a drag and
  // gives the first one.
  CSymbol* TakeSelectionForMove();
  // Hangs the symbol under the parent at x, y (nothing without a parent);
  // a new symbol (bMove 0) is given its labels and counts as new material.
  void PlaceSymbol(CSymbolParent* pParent, CSymbol* pSymbol, int x, int y, int bMove);
  // The symbol, or every selected symbol for none; FALSE when one could
  // not be deleted (its labels stay used).
  BOOL DeleteSymbols(CSymbol* pSymbol = nullptr);
  // A configurator of the project's system type, not attached; none when
  // the library has no such symbol.
  CSymbolConfigBoard* CreateConfigurator(const CString& name);
  // The status bar shows the one selected symbol's text.
  void ShowSelectionStatus();

  // ---- For the view ----
  // Kept for the next drawing pass; gives the output flag.
  virtual BOOL SetEditZones(const RECT& clip, BOOL bZoomedPrint, const RECT& visible, BOOL bOutput);
  virtual BOOL IsClipboardFilled();
  virtual BOOL IsSelectionFilled();
  // The view mode of the project's toolbar plus 2; 1 without main window
  // or toolbar.
  int GetHitLevel();

  // ---- Companion files (1 written or read, 0 not) ----
  int ReadBillOfMaterials(const CString& path);
  int WriteBillOfMaterials(const CString& path);
  int WriteBillOfMaterialsText(const CString& path);
  void WriteSharedFile();
  // A new project as the new-project dialog's answers make it: the
  // worksheet with the family's first vignette's board. FALSE for family
  // -1, a family without vignette or a symbol the library lacks.
  BOOL NewProject(const CString& name, int nFamilyId, int nZelvorHS);
  // The catalogue tables a document without the planner's application
  // (a tool) makes its new projects from; not owned.
  void SetCatalog(const CTovrenCatalog* pCatalog) { m_pCatalog = pCatalog; }
  // A new project from an example chosen in the example dialog.
  BOOL NewFromExample();
  // The save-as-example dialog, then a save into the examples folder; the
  // next Save asks for a name again.
  void SaveAsExample();

  // ---- Mounting and what is made of it (TovrenDocMount.cpp) ----
  // The worksheet's mount-info tree, replacing the last one; a worksheet
  // its family's vignettes do not allow (system type 4) or a failed
  // mounting is shown and leaves no tree, both mounting flags cleared and
  // an empty bill of materials.
  void Mount();
  // The bill of materials from the mount-info tree, mounting first when
  // the last mounting no longer matches the worksheet.
  void FillBillOfMaterials();
  // The layout tree of the mount-info tree (the caller's), with the
  // cabinet's dimensions or zeros; none without a tree or when the layout
  // engine fails (shown).
  CArbolin* BuildArbolin(BOOL bDimensions);
  // Service mode 1: the cabinet goes back to the calling program, the
  // project into the exchange folder, the mount-info list and the layout
  // tree into the interface's output data. 1 when handed back, 0 when the
  // project must stay open (nothing mounted, not saved).
  int HandBack();
  // The layout tree in the viewer: mounted afresh when out of date or
  // when nothing was mounted since the project was read and its layout
  // file is missing or unreadable, else the project's layout file.
  void Preview();
  BOOL IsHandedBack() const { return m_bHandedBack; }

  // ---- Fields ----
  CTovrenLayout* GetLayout() const { return m_pLayout; }
  CTovrenNomenclatureDoc* GetBillOfMaterials() const { return m_pBill; }
  // None until the mounting makes one.
  CMountingInfo* GetMountingInfo() const { return m_pMountingInfo; }
  int GetFamilyId() const { return m_nFamilyId; }
  void SetFamilyId(int nId) { m_nFamilyId = nId; }
  int GetPreviousFamilyId() const { return m_nPreviousFamilyId; }
  int GetSystemType() const { return m_nSystemType; }
  int GetZelvorHS() const { return m_nZelvorHS; }
  void SetZelvorHS(int nFlag) { m_nZelvorHS = nFlag; }
  int GetOrientation() const { return m_nOrientation; }
  const CString& GetProjectName() const { return m_strProjectName; }
  const CString& GetProjectPath() const { return m_strProjectPath; }
  const CString& GetLocationName() const { return m_strLocationName; }
  const CString& GetLayoutFilePath() const { return m_strLayoutFilePath; }
  int GetModular() const { return m_nModular; }
  int GetTerminal() const { return m_nTerminal; }
  CStringList& GetUsedLabels() { return m_usedLabels; }
  BOOL GetSaveAsksForName() const { return m_bSaveAsksForName; }

  // ---- Commands on the whole project (TovrenDocCommands.cpp) ----
  // The sheet turned: the page model, the page and its map, the first
  // view's page.
  void SetPageOrientation(bool bLandscape);
  // Half the scale, unless that is below the smallest (0.05); TRUE when
  // the scale changed.
  BOOL HalveScale();
  // The cabinet-matrix choice; the chosen matrix's configurator goes to
  // the view (32775) unless a new project is choosing its matrix.
  void ChooseCabinetMatrix();
  // The system choice, then the tablets, the symbols and the configurator
  // of the new family.
  void ChangeSystem();
  const CString& GetConfiguratorSymbol() const { return m_strConfiguratorSymbol; }
  BOOL IsNewProjectChoosingMatrix() const { return m_bNewProjectChoosesMatrix; }
  void SetNewProjectChoosingMatrix(BOOL bChoosing) { m_bNewProjectChoosesMatrix = bChoosing; }

 protected:
  // Saves go through a temporary file: the framework's own save writes
  // the archive there, and its release (the file's Close) renames it over
  // the target only when all of it was written.
  CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) override;
  // The framework's failure message, with the file it is about.
  void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

  afx_msg void OnSaveAsExample();

  // ---- Commands on the whole project (TovrenDocCommands.cpp) ----
  afx_msg void OnLandscape();
  afx_msg void OnPortrait();
  afx_msg void OnUpdateLandscape(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePortrait(CCmdUI* pCmdUI);
  afx_msg void OnEnlargeSheet();
  afx_msg void OnReduceSheet();
  afx_msg void OnChangeScale();
  afx_msg void OnCabinetMatrix();
  afx_msg void OnSystemChange();
  afx_msg void OnUpdateSystemChange(CCmdUI* pCmdUI);
  // Save, Save As and save as example: not while the calling program owns
  // the project (service mode 1).
  afx_msg void OnUpdateNotInServiceMode(CCmdUI* pCmdUI);
  afx_msg void OnCloseProject();
  afx_msg void OnPreview();
  // The bill of materials dialog on the project's bill, filled first when
  // it does not belong to the current tree.
  afx_msg void OnBillOfMaterials();
  DECLARE_MESSAGE_MAP()

 private:
  // Cancels the drags waiting in every view, so what is saved or closed
  // holds each symbol where the tree had it.
  void CancelDrags();
  void SerializeHeader(CArchive& ar);
  void LoadTreeFormat(CArchive& ar, int nVersion);
  void LoadOldestFormat(CArchive& ar, int nFamilyId);
  void RefuseTrailingBytes(CArchive& ar);
  void ApplyPageOrientation();
  void RebuildUsedLabels();
  BOOL NewFromServiceInput();
  BOOL NewFromDialog();
  BOOL BuildNewProject();
  // What the exchange folder holds of the project handed back before.
  enum class EHandedBack { kNone, kReopened, kUnreadable };
  EHandedBack ReopenHandedBack();
  BOOL RefuseEmptyFile(const CString& path);
  void FilterTablets();
  CString ProposedSavePath(BOOL bReplace);
  // The ".vis" beside a project just saved: written from the mount-info
  // tree, kept, or deleted as the layout-tree mounting flag says. FALSE
  // when the flag asks for a tree that could not be built or written.
  BOOL WriteLayoutTree(const CString& oldPath);
  // No mount-info tree, no mounting flag, an empty bill of materials.
  void DropMounting();
  void DeleteMountingInfo();
  // The layout tree saved to the path; FALSE (shown) when the engine fails.
  BOOL SaveLayoutTree(CArbolin& tree, const CString& path);
  // The hand-back's layout tree (also written to `vis`) and mount-info
  // list into the interface's output; false (nothing handed over, the
  // library back) when the tree cannot be built or written.
  bool HandOver(CTovrenInterface& face, const CString& vis);
  BOOL SystemMatchesFamily();
  void ShowPreview(CArbolin& tree, const CString& path, bool bDeleteFile);
  BOOL ShowLayoutFile();
  void TakeKeyboardBack();
  void ShowFileError(UINT nIDPrompt, CException* e);
  // Commands on the whole project.
  void TakeScale(float fScale);
  void SendConfiguratorToView(const CString& name);
  void DeleteIncompatibleSymbols();
  // 27210 with the family: a family without any VIGNETTE line has no
  // configurator to build.
  void ShowFamilyWithoutVignette(int nFamilyId);
  // Editing helpers (TovrenDocEdit.cpp).
  // The bill of materials' filled flag and both mounting flags cleared.
  void ClearTreeStates();
  // The symbol's catalogue text in the status bar's first pane.
  void ShowStatusText(const CSymbol& symbol);
  // The landmark dialog for the symbol and each descendant that carries a
  // marking but has none yet; the labels given are appended to `given`.
  void AskLabels(CSymbol* pSymbol, CStringList& given);
  // The non-empty labels of the symbol and its descendants become used.
  void AddLabels(CSymbol* pSymbol);
  // One used entry less for each label.
  void ReleaseLabels(const CStringList& labels);

  int m_nZelvorHS = 0;
  int m_nOrientation = 2;
  CString m_strLocationName;
  CString m_strProjectName;
  CString m_strProjectPath;
  int m_nFamilyId = -1;
  int m_nPreviousFamilyId = -1;
  int m_nSystemType = -1;
  int m_nModular = 0;
  int m_nTerminal = 0;
  CTovrenLayout* m_pLayout = nullptr;
  CMountingInfo* m_pMountingInfo = nullptr;
  CTovrenNomenclatureDoc* m_pBill = nullptr;
  RECT m_clip{};
  RECT m_visible{};
  BYTE m_bZoomedPrint = 0;
  BYTE m_bOutput = 0;
  // A project's labels come by the thousand: their nodes are taken from
  // blocks of 256, not of the lists' usual 10.
  CStringList m_usedLabels{256};
  CString m_strLayoutFilePath;
  BOOL m_bNewProjectChoosesMatrix = FALSE;
  CString m_strConfiguratorSymbol;
  BOOL m_bSaveAsksForName = FALSE;
  // The cabinet went back to the calling program: its library is gone,
  // and another hand-back has nothing new to give.
  BOOL m_bHandedBack = FALSE;
  const CTovrenCatalog* m_pCatalog = nullptr;
};
