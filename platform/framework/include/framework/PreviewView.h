#pragma once
// CPreviewView: print preview. It takes the place of the main frame's view
// (as the pane AFX_IDW_PANE_FIRST) with its toolbar, a dialog bar from
// AFX_IDD_PREVIEW_TOOLBAR, while the frame's own pane, bars and menu are put
// aside; closing it (the toolbar's Close, or closing the frame) gives them
// back. The printed view prints its pages into a CPreviewDC, one metafile
// per page, recorded when first shown; the preview plays them scaled: one
// or two whole pages, or one page zoomed in two steps (with scroll bars).
#include <map>
#include <vector>

#include "framework/View.h"

class CDialogBar;
class CFrameWnd;
class CPreviewDC;
class CPrintInfo;

// What the frame had before the preview, given back when it closes.
struct CPrintPreviewState {
  UINT nIDMainPane = 0xE900;  // AFX_IDW_PANE_FIRST
  HMENU hMenu = nullptr;
  DWORD dwStates = 0;
  CView* pViewActiveOld = nullptr;
  BOOL(CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
  HACCEL hAccelTable = nullptr;
};

class CPreviewView : public CView {
  DECLARE_DYNCREATE(CPreviewView)

 public:
  CPreviewView();
  ~CPreviewView() override;

  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

  // Puts the preview of pPrintView in place of the main frame's view, with
  // the toolbar nIDResource. pState belongs to the preview from then on.
  // FALSE (nothing changed, pState still the caller's) when it cannot start.
  static BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                             CPrintPreviewState* pState);

  // Prepares the job in preview mode (OnPreparePrinting, OnBeginPrinting).
  virtual BOOL SetPrintView(CView* pPrintView);
  void SetCurrentPage(UINT nPage, BOOL bClearRatios);
  void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetZoomState() const { return m_nZoomState; }
  UINT GetPagesShown() const { return m_nZoomState == ZOOM_OUT ? m_nPages : 1; }
  // Whether the view prints a page nPage (recording it when needed).
  BOOL PageExists(UINT nPage);
  // Gives the frame back its pane, bars, menu and active view, and destroys
  // this view (with its toolbar). Called by CView::OnEndPrintPreview.
  void RestoreFrame();

  void OnDraw(CDC* pDC) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  CView* m_pOrigView = nullptr;   // the view whose command started the preview
  CView* m_pPrintView = nullptr;  // the view that prints the pages
  CPreviewDC* m_pPreviewDC = nullptr;
  CPrintInfo* m_pPreviewInfo = nullptr;
  CPrintPreviewState* m_pPreviewState = nullptr;
  CDialogBar* m_pToolBar = nullptr;
  UINT m_nZoomState = ZOOM_OUT;
  UINT m_nPages = 1;  // pages side by side while zoomed out
  UINT m_nCurrentPage = 1;

 protected:
  afx_msg void OnPreviewClose();
  afx_msg void OnPreviewPrint();
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnNumPageChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

  DECLARE_MESSAGE_MAP()

 private:
  struct PageBox {
    CRect rect;
    UINT nPage;
  };
  // Where the shown pages go in the client area.
  std::vector<PageBox> PageBoxes() const;
  double FitScale(UINT nPagesAcross) const;
  // The page's recording; null past the last page.
  HENHMETAFILE PageAt(UINT nPage);
  void DropPages();
  void UpdateScrollBars();
  void ScrollTo(int nBar, int nPos);
  void ShowPageDescription();
  // What the preview changed in its frame, for giving it back.
  struct FrameAside {
    HWND hWndSavedPane = nullptr;
    std::vector<HWND> hiddenWindows;
  };
  static FrameAside PutFrameAside(CFrameWnd* pFrame, CPrintPreviewState& state, HWND hWndBar);
  // Needs no preview view: a preview whose view failed to create ends here.
  static void GiveFrameBack(CFrameWnd* pFrame, CPrintPreviewState* pState, const FrameAside& aside);

  std::map<UINT, HENHMETAFILE> m_pageCache;
  UINT m_nLastPage = 0xFFFF;  // the last page, once OnPrepareDC stopped after it
  CFrameWnd* m_pFrame = nullptr;
  FrameAside m_frameAside;
  CPoint m_scroll{0, 0};
  bool m_bInScrollUpdate = false;
};
