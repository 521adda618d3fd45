#pragma once
// CTovrenView: the worksheet view of the project document. Its logical
// coordinates are worksheet coordinates (tenths of a millimetre) times the
// layout's scale factor; every point handed to the model goes through
// LogicalToWorksheet. It paints the layout through the document, keeps the
// full-sheet flags of the zoom commands and shows the terminal and module
// reserves in the main frame's status bar and names the symbol under the
// pointer in a tool tip of its own.
#include "plandor/BriselView.h"
#include "app/PrintedPdfNotice.h"

#include <optional>

class CSymbol;
class CSymbolText;
class CToolTipCtrl;
class CTovrenCurseurAttribut;
class CTovrenDoc;

class CTovrenView : public CBriselView {
  DECLARE_DYNCREATE(CTovrenView)

 public:
  CTovrenView();
  ~CTovrenView() override;

  CTovrenDoc* GetDocument() const;

  // ---- Worksheet and view ----
  // A logical point of the view as the model takes it: each coordinate
  // divided by the scale, truncated toward zero (0 for a scale of 0).
  static CPoint LogicalToWorksheet(CPoint logical, float fScale);
  // A worksheet point in the view's logical units: each coordinate times
  // the scale, truncated toward zero.
  static CPoint WorksheetToLogical(CPoint worksheet, float fScale);
  // The layout's scale factor; 0 without a document or worksheet.
  float GetScale() const;
  CPoint LogicalToWorksheet(CPoint logical) const { return LogicalToWorksheet(logical, GetScale()); }
  // A worksheet point to the view's client pixels and back.
  CPoint WorksheetToClient(CPoint worksheet) const;
  CPoint ClientToWorksheet(CPoint client) const;

  // ---- Mouse tools ----
  // The base tool is the worksheet's selection tool.
  void SetBaseCursor() override;
  // A drag tool is showing symbols under the pointer.
  BYTE IsInsertionInProgress() const { return m_bInsertionInProgress; }
  void SetInsertionInProgress(BYTE bInProgress) { m_bInsertionInProgress = bInProgress; }
  // The symbols being dragged were on the worksheet (the leader had a
  // parent): a cancel puts them back instead of deleting them.
  BYTE IsMovingExisting() const { return m_bMovingExisting; }
  // The status bar's text of a selected symbol: "Utvalg: <reference>",
  // with " - <catalogue label>" when it has one.
  static CString SymbolStatusText(const CSymbol& symbol);

  // ---- Status bar ----
  // The pane text of a reserve: "<name> = <reserve> (<percent>% <Reserve>)";
  // totals and used counts in half modules.
  static CString ReserveText(const CString& name, long lTotal, long lUsed);
  void UpdateReservePanes();

  // ---- Drags waiting under the pointer ----
  // Cancels them as Escape does, in this view: a save or close must not
  // find moved symbols out of the tree, nor new ones half placed.
  void CancelDrags();

  // ---- Zoom state ----
  BOOL IsFullSheet() const { return m_bFullSheet; }
  BOOL IsPreviousFullSheet() const { return m_bPreviousFullSheet; }

  // ---- The document's page (the sheet turned by the document) ----
  // Takes the document's page map again and shows the whole new page, as
  // "Zoom alt" does.
  void RefreshPage();

  // ---- Tool tips: the reference name of the symbol under the pointer ----
  BOOL PreTranslateMessage(MSG* pMsg) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

  // ---- Graphic view overrides ----
  void OnDraw(CDC* pDC) override;
  // A selection change repaints its old and new rectangles only.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnUpdateStatusCoord(CPoint* logical) override;

  // ---- Printing: the whole sheet (or the zoomed part) on one page ----
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // Says in the status bar where the printed PDF went.
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnCmdZoomAll();
  afx_msg void OnCmdPreviousView();
  afx_msg BOOL OnZoomRect(void* pRect);
  // ---- Payload commands (TovrenViewPayload.cpp) ----
  // The tools', the main frame's and the document's commands that carry a
  // record: the record is the sender's and lives only during the call;
  // each answers TRUE, whether or not it did anything.
  afx_msg BOOL OnClickSelect(void* pPoint);          // CPoint*, worksheet
  afx_msg BOOL OnFrameSelect(void* pRect);           // CRect*, press and release
  afx_msg BOOL OnStartDrag(void* pPoint);            // CPoint*, worksheet
  afx_msg BOOL OnDrop(void* pResults);               // CPtrList* of CDragResult*
  afx_msg BOOL OnCancelDrag(void* pResults);         // the same list
  afx_msg BOOL OnEditMenu(void* pPoint);             // CPoint*, client pixels
  afx_msg BOOL OnPanelDrop(void* pInfo);             // SPanelDragInfo*
  afx_msg BOOL OnInsertConfigurator(void* pName);    // CString*
  // ---- Edit commands, text and properties (TovrenViewEdit.cpp) ----
  // The selection and the layout's internal clipboard; none of them acts
  // while a drag tool still shows a new symbol under the pointer.
  afx_msg void OnEditCopy();
  afx_msg void OnEditCut();
  afx_msg void OnEditClear();
  afx_msg void OnEditPaste();
  afx_msg void OnEditPasteStepwise();
  afx_msg void OnEditSelectAll();
  afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNeedsClipboard(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  // A new text under a drag tool, or the one selected text edited.
  afx_msg void OnInsertText();
  // The one selected symbol's marking, through the busbar or kit dialog.
  afx_msg void OnProperties();
  afx_msg void OnUpdateProperties(CCmdUI* pCmdUI);
  // Message 27038 and TRUE while an insertion is under way.
  BOOL RefuseDuringInsertion();
  // FALSE when no paste may start; else the paste counter is set and the
  // clipboard's copies are made (last first when reversed).
  BOOL BeginPaste(CPtrList& copies, bool bReversed);
  void EditText(CSymbolText* pSymbol);
  // The marking from a property dialog, swapped in the used labels.
  void ApplyLabel(CSymbol* pSymbol, const CString& newLabel);
  // ---- Busbar sets (TovrenViewBusbar.cpp) ----
  // A busbar system of the project's system type chosen in the busbar-set
  // dialog, under drag tools; offered when the catalogue has one for the
  // planner's enclosures.
  afx_msg void OnBusbarSet();
  afx_msg void OnUpdateBusbarSet(CCmdUI* pCmdUI);
  // The one selected busbar set's or busbar kit's marking, asked anew.
  afx_msg void OnBusbarLabel();
  afx_msg void OnUpdateBusbarLabel(CCmdUI* pCmdUI);
  // The catalogue question of the busbar-set command's state.
  static CString BusbarSetQuery(int nSystemType);
  static BOOL OffersBusbarSets(int nSystemType);
  // A bar set, or a symbol whose reference is a busbar kit.
  static BOOL HasBusbarLabel(CSymbol* pSymbol);
  // ---- Attribute tool (TovrenViewAttribute.cpp) ----
  // On: a new attribute tool on the stack; off: the tool taken off, when
  // it is the top one (a drag waiting above it keeps its symbols).
  afx_msg void OnCmdAttributeTool();
  afx_msg void OnUpdateAttributeTool(CCmdUI* pCmdUI);

 public:
  // The active attribute tool, or none once it left the view's stack.
  CTovrenCurseurAttribut* GetAttributeTool() const;
  // The tool ends by itself (Escape).
  void ForgetAttributeTool(const CTovrenCurseurAttribut* pTool);
  // The worksheet's attribute list may have been rebuilt (a page change,
  // a new worksheet): the active tool collects the fields again. Every
  // update of the views without a selection hint calls it.
  void RefreshAttributeTool();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // ---- Shared by the payload, edit and busbar-set commands ----
  // New symbols under a drag tool of their own, the leader held at `grab`
  // (its own coordinates); no pointer position is known yet. The tool goes
  // on top, or just above the base tool.
  void PushNewSymbols(CSymbol* pLeader, const CPtrList& symbols, CPoint grab, bool bAboveBase = false);
  // One new symbol so, held at the centre of its extent.
  void PushNewSymbol(CSymbol* pSymbol, bool bAboveBase = false);
  // A relative move of the pointer, one unit right and down, so that the
  // tool now on top recomputes the pointer's shape and what lies under it.
  static void NudgePointer();
  // The menu and bar states, brought up to date at once.
  static void RunIdleUpdate();

  CToolTipCtrl* m_pToolTip;
  CPrintedPdfNotice m_printNotice;
  BYTE m_bFullSheet = 1;
  BYTE m_bPreviousFullSheet = 1;
  BYTE m_bInsertionInProgress = 0;
  // Set by the start of a drag of the selection, cleared for new symbols.
  BYTE m_bMovingExisting = 0;
  // The attribute tool while it is on (it belongs to the tool stack).
  CTovrenCurseurAttribut* m_pAttributeTool = nullptr;

  // The busbar commands' states are asked on every idle pass; their
  // catalogue answers are kept for what they were asked about (the
  // catalogue does not change while the program runs).
  BOOL BusbarSetsOffered(int nSystemType);
  BOOL SelectedHasBusbarLabel(CSymbol* pSymbol);  // HasBusbarLabel, kept per article
  struct SBusbarSetsAnswer {
    int nSystemType;
    BOOL bOffered;
  };
  // Whether an article is a busbar kit depends on the article alone.
  struct SBusbarKitAnswer {
    CString strProvider;
    CString strReference;
    BOOL bKit;
  };
  std::optional<SBusbarSetsAnswer> m_busbarSets;
  std::optional<SBusbarKitAnswer> m_busbarKit;
};
