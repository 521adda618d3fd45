#pragma once
// CGraphView: the view of every graphic document. It shows the document's
// page through its view context, keeps a stack of mouse tools of which the
// top one gets every mouse and key event as a logical, snapped point, snaps
// to the installation's grids, shows the pointer in the status bar in the
// view's coordinate type, and follows scrolling and zooming repainting only
// what changed.
#include <afxwin.h>

#include "framont/ViewContext.h"
#include "framont/VCPoint.h"

class CCursor;
class CFilter;
class CBaseMdiChild;
struct tagFilterDef;

class CGraphView : public CView {
  DECLARE_DYNCREATE(CGraphView)

 public:
  // The mouse-focus messages, the same numbers as CBaseApp's.
  static UINT WM_SETMOUSEFOCUS;
  static UINT WM_KILLMOUSEFOCUS;
  static UINT WM_MOUSEFOCUS;

  CGraphView();
  ~CGraphView() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;

  // ---- The view's own virtual operations ----
  virtual void DrawCursors(CDC* pDC);
  virtual void UpdatePageDef();
  virtual void ResetViewport(CRect* rcClient);
  virtual void DoInitialUpdate();
  virtual void DoUpdate();
  virtual void LoadProfileData(CREATESTRUCT* lpcs);
  virtual void SaveProfileData();
  virtual void DrawGrid(CDC* pDC);
  virtual void ResetCursor(UINT level);
  virtual void PopCursor();
  virtual BOOL SetCustomFilter(UINT flags, const CPoint* in, CPoint* out);
  virtual void OnUpdateStatusCoord(CPoint* logical);
  virtual void PreMakeUserCoord(CPoint& in, CPoint& out);
  virtual void PreUnmakeUserCoord(double& a, double& b);

  // ---- Tool stack ----
  CCursor* GetCurentCursor() const;
  UINT GetActiveCommand() const;
  int AddCursor(CCursor* p);
  int AddHeadCursor(CCursor* p);
  void InsertCursor(CCursor* p, UINT level);
  void CursorChanged();
  void YieldAction();
  BOOL IsMouseActive() const;
  void ShowMessage(UINT id, LPCSTR text);
  int GetCursorCount() const { return m_nCurCursor + 1; }
  CCursor* GetCursorAt(int index) const;

  // ---- Commands and coordinates ----
  void SendCommand(UINT id, void* data);
  CBaseMdiChild* GetMDI() const;
  const CViewContext& GetViewContext() const { return m_viewContext; }
  BOOL GetCurrentFilter(tagFilterDef* def, int index) const;
  CFilter* GetFilter() const { return m_pFilter; }
  BYTE GetCoordType() const { return m_coordType; }
  void SetCoordType(BYTE type) { m_coordType = type; }
  void SetRefPoint(int x, int y) { m_ptRefPoint = CPoint(x, y); }
  CPoint GetRefPoint() const { return m_ptRefPoint; }
  CVCPoint GetVCPoint(CPoint pt, CoordType type) const;
  BOOL IsDoScroll() const { return m_bDoScroll; }
  BOOL GetScrollTime() const { return m_bScrollTime; }
  BOOL GetReticule() const { return m_bReticule; }
  // Coordinate types: logical points to user values and back (bit 0 of the
  // type relative, bit 1 polar).
  void MakeUserCoord(CPoint pt, double& a, double& b);
  void UnmakeUserCoord(double a, double b, CPoint& pt);
  // The reference point of relative coordinates: the top tool's last point,
  // else the view's own.
  CPoint GetRelativeReference() const;
  // The two status-pane texts of a logical point.
  void StatusTexts(CPoint logical, CString& first, CString& second);
  void LoadFilters();

  // ---- Display ----
  void SetColors(COLORREF crBackground, COLORREF crPage);
  void SetDefaultColors();
  COLORREF PageColor() const;
  COLORREF MarginColor() const;

 protected:
  CViewContext m_viewContext;
  int m_nLineStepX;
  int m_nLineStepY;
  BOOL m_bDoScroll;
  CRect m_rcPrevView;
  int m_nUpdateLevel;
  BOOL m_bInUpdate;
  CViewContext* m_pOldContext;
  CBrush m_brBackground;
  CBrush m_brPage;
  int m_nScrollMargin;
  CPtrArray m_cursors;
  int m_nCurCursor;
  BOOL m_bReticule;
  BOOL m_bScrollTime;
  BOOL m_bGridWasVisible;
  CFilter* m_pFilter;
  BYTE m_coordType;
  CPoint m_ptRefPoint;

  void Update(BYTE phase);
  void StoreVCChanges(CViewContext* pvc);
  void UndoVCChanges();
  BOOL CanUndoVCChanges() const;
  void SmartInvalidate();
  void initViewRect();
  void vrfyMaximizePage();
  void updtScrollRange();
  void updtViewScroll();

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
 public:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnZoom(void* pRect);
  afx_msg void OnCmdPleinePage();
  afx_msg void OnCmdEspacePreced();

 protected:
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnCancelMode();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg LRESULT OnSetMouseFocus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKillMouseFocus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMouseFocus(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCmdUIPleinePage(CCmdUI* pCmdUI);
  afx_msg void OnCmdUIEspacePreced(CCmdUI* pCmdUI);
  afx_msg void OnCmdShowFilter();
  afx_msg void OnCmdActivateFilter();
  afx_msg void OnCmdReticule();
  afx_msg void OnCmdUIShowFilter(CCmdUI* pCmdUI);
  afx_msg void OnCmdUIActivateFilter(CCmdUI* pCmdUI);
  afx_msg void OnCmdUIReticule(CCmdUI* pCmdUI);
  afx_msg void OnCmdChangeGrid();
  afx_msg void OnCmdRedessiner();
  afx_msg void OnCmdChangeCoord();
  afx_msg void OnCmdUICoord_X(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void ScrollBy(int nBar, UINT nSBCode, UINT nPos);
  void BeginScrollSequence();
  void EndScrollSequence();
  void SetStatusPane(UINT id, const CString& text);
};
