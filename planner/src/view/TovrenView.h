#pragma once
// CTovrenView: the worksheet view of the project document. Its logical
// coordinates are worksheet coordinates (tenths of a millimetre) times the
// layout's scale factor; every point handed to the model goes through
// LogicalToWorksheet. It paints the layout through the document, keeps the
// full-sheet flags of the zoom commands and shows the terminal and module
// reserves in the main frame's status bar and names the symbol under the
// pointer in a tool tip of its own.
#include "plandor/BriselView.h"

class CSymbol;
class CToolTipCtrl;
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
  // The status bar's text of a selected symbol: "Utvalg: <reference>",
  // with " - <catalogue label>" when it has one.
  static CString SymbolStatusText(const CSymbol& symbol);

  // ---- Status bar ----
  // The pane text of a reserve: "<name> = <reserve> (<percent>% <Reserve>)";
  // totals and used counts in half modules.
  static CString ReserveText(const CString& name, long lTotal, long lUsed);
  void UpdateReservePanes();

  // ---- Zoom state ----
  BOOL IsFullSheet() const { return m_bFullSheet; }
  BOOL IsPreviousFullSheet() const { return m_bPreviousFullSheet; }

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

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnCmdZoomAll();
  afx_msg void OnCmdPreviousView();
  afx_msg BOOL OnZoomRect(void* pRect);
  DECLARE_MESSAGE_MAP()

 private:
  CToolTipCtrl* m_pToolTip;
  BYTE m_bFullSheet = 1;
  BYTE m_bPreviousFullSheet = 1;
  BYTE m_bInsertionInProgress = 0;
};
