// CPreviewView: print preview in place of the main frame's view.
#include "framework/PreviewView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CreateObjectOf.h"

#include "framework/AfxResourceIds.h"
#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/DC.h"
#include "framework/DialogBar.h"
#include "framework/FrameWnd.h"
#include "framework/PreviewDC.h"
#include "framework/PrintInfo.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {

constexpr int kMargin = 8;     // pixels around and between the pages
constexpr int kShadow = 3;     // the pages' shadow to the right and below
constexpr int kLineStep = 16;  // a scroll-bar arrow's step in pixels
// Indexed by m_nZoomState, so there must be an entry for each state up to ZOOM_IN. The factors
// multiply the scale at which whole pages fit.
constexpr double kZoomFactor[] = {1.0, 2.0, 3.0};

// The frame's close button closes the preview instead.
BOOL CALLBACK PreviewCloseProc(CFrameWnd* pFrameWnd) {
  // The preview is found by its pane ID: it is created as AFX_IDW_PANE_FIRST, while the frame's
  // real pane carries AFX_IDW_PANE_SAVE.
  auto* pView = dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(pFrameWnd->m_hWnd, AFX_IDW_PANE_FIRST)));
  if (pView) pView->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  // FALSE tells the frame not to go on closing itself.
  return FALSE;
}

// The frame whose place the preview takes: the program's main frame, else
// the view's own top-level frame.
CFrameWnd* PreviewFrameOf(CView* pView) {
  if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->m_hWnd && pMain->IsFrameWnd())
    return static_cast<CFrameWnd*>(pMain);
  return pView->GetTopLevelFrame();
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CView)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

// The cached metafiles, the preview DC, the print info and the state all belong to this object.
// RestoreFrame still reads the state, so it must be done with it before the object goes.
CPreviewView::~CPreviewView() {
  DropPages();
  delete m_pPreviewDC;  // before the print info, which owns its printer
  delete m_pPreviewInfo;
  delete m_pPreviewState;
}

// ---- Starting and ending ----

BOOL CPreviewView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                                  CPrintPreviewState* pState) {
  // Ownership of pState follows the result. On FALSE it stays with the caller; on TRUE the preview
  // has taken it and may already have deleted it, so the caller must not touch it again.
  if (!pPrintView || !pPreviewViewClass || !pState) return FALSE;
  CFrameWnd* pParent = PreviewFrameOf(pPrintView);
  // The installed close procedure doubles as the sign that a preview is running in this frame.
  // PutFrameAside sets it and GiveFrameBack puts the old one back.
  if (!pParent || pParent->m_lpfnCloseProc == &PreviewCloseProc) return FALSE;  // one preview at a time
  auto* pView = tv::CreateObjectOf<CPreviewView>(pPreviewViewClass);
  if (!pView) return FALSE;
  pView->m_pOrigView = pPrintView;
  pView->m_pFrame = pParent;

  auto* pBar = new CDialogBar;
  if (!pBar->Create(pParent, nIDResource, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
    delete pBar;
    delete pView;
    return FALSE;
  }
  // Set only after Create has succeeded: until then a failed bar is deleted by hand, and from here
  // on DestroyWindow deletes it.
  pBar->m_bAutoDelete = TRUE;

  // The active view is noted before the frame is changed, because GiveFrameBack makes it active
  // again.
  pState->pViewActiveOld = pParent->GetActiveView();
  // The bar must already exist so that its handle can be left out of the hiding, and the preview
  // view must not exist yet, or the pane ID it needs would still be taken.
  const FrameAside aside = PutFrameAside(pParent, *pState, pBar->m_hWnd);
  pParent->OnSetPreviewMode(TRUE, pState);

  // The view takes the state and the toolbar only once it has its window: a
  // view that fails to create deletes itself, and the frame, the bar and the
  // state are still ours to give back.
  CCreateContext context;
  context.m_pCurrentFrame = pParent;
  context.m_pCurrentDoc = pPrintView->GetDocument();
  context.m_pLastView = pPrintView;
  // The window starts with an empty rectangle and gets its size from the RecalcLayout below. If
  // creation fails, pView is already gone and must not be used in the branch that follows.
  if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST,
                     &context)) {
    pBar->DestroyWindow();  // deletes itself
    GiveFrameBack(pParent, pState, aside);
    pParent->RecalcLayout();
    return FALSE;
  }
  // From here on the preview owns the state: every failure below ends
  // through RestoreFrame, which gives the frame back and deletes it.
  pView->m_pPreviewState = pState;
  pView->m_pToolBar = pBar;
  pView->m_frameAside = aside;

  if (CFrameWnd* pActiveFrame = pParent->GetActiveFrame()) {
    // The active view is told that it loses activation. When it sits in another frame than the
    // preview, RestoreFrame sends the matching activation.
    if (CView* pActive = pActiveFrame->GetActiveView()) pActive->OnActivateView(FALSE, pActive, pActive);
  }
  if (!pView->SetPrintView(pPrintView)) {
    pView->OnPreviewClose();
    return TRUE;  // the view refused quietly (its own dialog was cancelled)
  }
  // The preview becomes the active view before the bar refreshes its buttons, so that the update
  // handlers of this class can answer. Those handlers may print a page ahead to learn whether it
  // exists.
  pParent->SetActiveView(pView);
  pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  pParent->RecalcLayout();
  pView->ShowPageDescription();
  pParent->UpdateWindow();
  return TRUE;
}

// The frame's pane becomes AFX_IDW_PANE_SAVE; its visible children other
// than the preview's toolbar are hidden; its menu and accelerators go.
CPreviewView::FrameAside CPreviewView::PutFrameAside(CFrameWnd* pFrame, CPrintPreviewState& state, HWND hWndBar) {
  FrameAside aside;
  state.nIDMainPane = AFX_IDW_PANE_FIRST;
  // The old pane gives up its ID, so that the preview can be created under it and the frame's
  // layout treats the preview as its main pane.
  if (HWND hPane = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_PANE_FIRST)) {
    ::SetWindowLongPtr(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
    aside.hWndSavedPane = hPane;
  }
  for (HWND hChild = ::GetWindow(pFrame->m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    // Windows that were already hidden are not listed, or GiveFrameBack would show windows that
    // were not visible before the preview.
    if (hChild == hWndBar || !::IsWindowVisible(hChild)) continue;
    aside.hiddenWindows.push_back(hChild);
  }
  for (HWND hChild : aside.hiddenWindows) ::ShowWindow(hChild, SW_HIDE);
  // The menu, the accelerators and the close procedure are each saved in the state before they are
  // replaced; GiveFrameBack reads them from there.
  state.hMenu = ::GetMenu(pFrame->m_hWnd);
  if (state.hMenu) ::SetMenu(pFrame->m_hWnd, nullptr);
  state.hAccelTable = pFrame->m_hAccelTable;
  pFrame->m_hAccelTable = nullptr;
  state.lpfnCloseProc = pFrame->m_lpfnCloseProc;
  pFrame->m_lpfnCloseProc = &PreviewCloseProc;
  return aside;
}

// Reverses PutFrameAside. Windows can be destroyed while the preview is up, so each saved handle
// is tested before use. Without a state the pane still gets AFX_IDW_PANE_FIRST back, but the menu,
// accelerators and close procedure are left as they are.
void CPreviewView::GiveFrameBack(CFrameWnd* pFrame, CPrintPreviewState* pState, const FrameAside& aside) {
  if (aside.hWndSavedPane && ::IsWindow(aside.hWndSavedPane))
    ::SetWindowLongPtr(aside.hWndSavedPane, GWLP_ID, pState ? pState->nIDMainPane : AFX_IDW_PANE_FIRST);
  for (HWND hChild : aside.hiddenWindows) {
    // SW_SHOWNA shows the window without activating it, so the focus does not jump from child to
    // child.
    if (::IsWindow(hChild)) ::ShowWindow(hChild, SW_SHOWNA);
  }
  if (!pFrame || !pState) return;
  if (pState->hMenu) ::SetMenu(pFrame->m_hWnd, pState->hMenu);
  pFrame->m_hAccelTable = pState->hAccelTable;
  pFrame->m_lpfnCloseProc = pState->lpfnCloseProc;
  pFrame->OnSetPreviewMode(FALSE, pState);
  // The old view is activated last, when its pane is visible again and the frame has left preview
  // mode.
  pFrame->SetActiveView(pState->pViewActiveOld);
}

void CPreviewView::RestoreFrame() {
  // The members are copied to locals because this object is gone before the function ends, while
  // the frame is still needed after that.
  CFrameWnd* pFrame = m_pFrame;
  CPrintPreviewState* pState = m_pPreviewState;
  CView* pOrigView = m_pOrigView;
  if (m_pToolBar) {
    CDialogBar* pBar = m_pToolBar;
    // The pointer is cleared first: the bar deletes itself, and OnDestroy must not find it and
    // destroy it a second time.
    m_pToolBar = nullptr;
    pBar->DestroyWindow();  // deletes itself
  }
  // The preview gives up the pane ID before the old pane takes it back, so that two children never
  // share it.
  if (m_hWnd) SetDlgCtrlID(0);
  const FrameAside aside = std::exchange(m_frameAside, FrameAside{});
  GiveFrameBack(pFrame, pState, aside);
  // When the original view lives in another frame, such as an MDI child, activating a view in
  // pFrame does not reach it, so it is activated directly.
  if (pFrame && pState && pOrigView && pFrame != pOrigView->GetParentFrame())
    pOrigView->OnActivateView(TRUE, pOrigView, pOrigView);
  if (m_hWnd) DestroyWindow();  // the object goes with its window
  else delete this;
  // Only the locals may be used from here on. The layout runs after the preview window is gone, so
  // the restored pane gets the space.
  if (pFrame && pFrame->m_hWnd) {
    pFrame->RecalcLayout();
    pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    pFrame->UpdateWindow();
  }
}

BOOL CPreviewView::SetPrintView(CView* pPrintView) {
  m_pPrintView = pPrintView;
  m_pPreviewInfo = new CPrintInfo;
  // The preview flag and the dialog flags have to be in place before OnPreparePrinting, where the
  // view prepares the print job.
  m_pPreviewInfo->m_bPreview = TRUE;
  m_pPreviewInfo->m_pPD->m_pd.Flags &= ~DWORD(PD_RETURNDC);
  m_pPreviewInfo->m_pPD->m_pd.Flags |= PD_PRINTSETUP;
  // On a refusal OnBeginPrinting has not been called and there is no preview DC, so PageAt returns
  // null from its first checks.
  if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo)) return FALSE;
  HDC hdcPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
  if (!hdcPrinter) return FALSE;
  m_pPreviewDC = new CPreviewDC;
  // The printer DC is attached before OnBeginPrinting, so the view can already measure and create
  // fonts for the printer there. The DC stays the property of the print info.
  m_pPreviewDC->SetAttribDC(hdcPrinter);
  m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
  // Only an exact 2 gives two pages; 0 or 5 gives one. The first page shown is the job's lowest,
  // but at least 1.
  m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 ? 2 : 1;
  m_nCurrentPage = std::max(m_pPreviewInfo->GetMinPage(), 1u);
  return TRUE;
}

void CPreviewView::OnPreviewClose() {
  // Without print info or an original view there is no print job to end, so the frame is restored
  // directly. Otherwise the original view ends the preview and is told which page was showing.
  if (!m_pPreviewInfo || !m_pOrigView) {
    RestoreFrame();
    return;
  }
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
  m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
}

// The preview closes first; the job then runs as the menu's Print would.
void CPreviewView::OnPreviewPrint() {
  // The frame is copied first because closing can delete this view, after which its members must
  // not be read.
  CFrameWnd* pFrame = m_pFrame;
  OnPreviewClose();
  if (pFrame && pFrame->m_hWnd) pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnDestroy() {
  // Covers a window that is destroyed without RestoreFrame, for instance together with its frame.
  // After RestoreFrame the pointer is already null.
  if (m_pToolBar) {
    CDialogBar* pBar = m_pToolBar;
    m_pToolBar = nullptr;
    if (pBar->m_hWnd) pBar->DestroyWindow();
  }
  CView::OnDestroy();
}

// ---- Pages ----

HENHMETAFILE CPreviewView::PageAt(UINT nPage) {
  // Each page is recorded once and then played from the cache. The cache owns the metafile, so
  // callers must not delete it, and the handle is good only until DropPages.
  if (auto it = m_pageCache.find(nPage); it != m_pageCache.end()) return it->second;
  if (!m_pPreviewDC || !m_pPreviewInfo || !m_pPrintView) return nullptr;
  if (nPage < m_pPreviewInfo->GetMinPage() || nPage > m_pPreviewInfo->GetMaxPage() || nPage > m_nLastPage)
    return nullptr;
  if (!m_pPreviewDC->StartPreviewPage()) return nullptr;
  CPrintInfo& info = *m_pPreviewInfo;
  info.m_nCurPage = nPage;
  // Set to TRUE for each page, since the view clears it in OnPrepareDC to say that the page does
  // not exist.
  info.m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(m_pPreviewDC, &info);
  if (!info.m_bContinuePrinting) {
    ::DeleteEnhMetaFile(m_pPreviewDC->EndPreviewPage());
    // If page 4 turns out not to exist, the last page becomes 3, and a later request for page 5 is
    // turned down above without asking the view.
    m_nLastPage = nPage - 1;
    return nullptr;
  }
  const CSize paper = m_pPreviewDC->GetPaperSize();
  info.m_rectDraw.SetRect(0, 0, paper.cx, paper.cy);
  // The conversion must follow OnPrepareDC, which may set the mapping mode; before that the
  // rectangle would be in the wrong units.
  m_pPreviewDC->DPtoLP(&info.m_rectDraw);
  m_pPrintView->OnPrint(m_pPreviewDC, &info);
  HENHMETAFILE hPage = m_pPreviewDC->EndPreviewPage();
  // Only a finished page is cached, so one whose recording failed is tried again at the next
  // request.
  if (hPage) m_pageCache[nPage] = hPage;
  return hPage;
}

BOOL CPreviewView::PageExists(UINT nPage) { return PageAt(nPage) != nullptr; }

void CPreviewView::DropPages() {
  for (auto& [page, hPage] : m_pageCache) ::DeleteEnhMetaFile(hPage);
  m_pageCache.clear();
  // The known end is forgotten too, since a changed document may have more pages than before.
  // 0xFFFF stands for an end not found yet.
  m_nLastPage = 0xFFFF;
}

// The document changed: its pages are printed again when next shown.
void CPreviewView::OnUpdate(CView*, LPARAM, CObject*) {
  DropPages();
  Invalidate(TRUE);
}

// Only the lower bound is checked here. Whether the page exists is for the caller to find out, as
// OnNextPage does through PageExists.
void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios) {
  if (nPage < 1) nPage = 1;
  m_nCurrentPage = nPage;
  if (bClearRatios) m_scroll = CPoint(0, 0);
  UpdateScrollBars();
  ShowPageDescription();
  Invalidate(TRUE);
}

void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point) {
  // A larger value would index past the end of kZoomFactor.
  if (nNewState > ZOOM_IN) return;
  const UINT nOld = m_nZoomState;
  m_nZoomState = nNewState;
  // The page comes from the caller because a click on the right-hand page of two makes that one
  // current.
  m_nCurrentPage = nPage;
  // The point clicked (or the centre) stays under the pointer.
  CRect client;
  GetClientRect(&client);
  const double ratio = kZoomFactor[nNewState] / kZoomFactor[nOld];
  m_scroll.x = int(std::lround((m_scroll.x + point.x) * ratio)) - point.x;
  m_scroll.y = int(std::lround((m_scroll.y + point.y) * ratio)) - point.y;
  // Whole pages are centred and do not scroll, so no offset is kept. In the other states
  // UpdateScrollBars cuts the offset to the valid range.
  if (nNewState == ZOOM_OUT) m_scroll = CPoint(0, 0);
  UpdateScrollBars();
  ShowPageDescription();
  Invalidate(TRUE);
}

// ---- Commands ----

void CPreviewView::OnNextPage() {
  // The test looks at the page after the last one shown, but the step is one page: with 1 and 2
  // showing, page 3 must exist, and then 2 and 3 are shown.
  if (PageExists(m_nCurrentPage + GetPagesShown())) SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage() {
  if (m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage()) SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange() {
  if (m_nZoomState != ZOOM_OUT) return;
  m_nPages = m_nPages == 1 ? 2 : 1;
  // The choice is also stored in the application object, which outlives this view.
  if (CWinApp* pApp = AfxGetApp()) pApp->m_nNumPreviewPages = m_nPages;
  SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn() {
  if (m_nZoomState == ZOOM_IN) return;
  CRect client;
  GetClientRect(&client);
  SetZoomState(m_nZoomState + 1, m_nCurrentPage, client.CenterPoint());
}

void CPreviewView::OnZoomOut() {
  if (m_nZoomState == ZOOM_OUT) return;
  CRect client;
  GetClientRect(&client);
  SetZoomState(m_nZoomState - 1, m_nCurrentPage, client.CenterPoint());
}

// Asking whether the page exists prints it into the cache on the first call, so this update can be
// slow once and is quick afterwards.
void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) { pCmdUI->Enable(PageExists(m_nCurrentPage + GetPagesShown())); }

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

// The button offers the other choice: "two pages" while one is shown.
void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
  CString text;
  text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
  pCmdUI->SetText(text);
  // With two pages showing the button stays enabled, so there is a way back to one. With one page
  // showing, a neighbour before or after it must exist.
  pCmdUI->Enable(m_nZoomState == ZOOM_OUT && (m_nPages == 2 || PageExists(m_nCurrentPage + 1) ||
                                              PageExists(m_nCurrentPage - 1)));
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_IN); }
void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_OUT); }

// The status bar names the pages shown ("Side 1", "Sider 1-2").
void CPreviewView::ShowPageDescription() {
  if (!m_pFrame || !m_pPreviewInfo || m_pPreviewInfo->m_strPageDesc.IsEmpty()) return;
  const CString& desc = m_pPreviewInfo->m_strPageDesc;
  const int firstEnd = desc.Find('\n');
  // The description holds the format for one page, a newline, then the format for two. "Side
  // %u\nSider %u-%u" splits at index 7; without a newline the same text serves both cases.
  const CString one = firstEnd < 0 ? desc : desc.Left(firstEnd);
  CString two = firstEnd < 0 ? desc : desc.Mid(firstEnd + 1);
  if (const int end = two.Find('\n'); end >= 0) two = two.Left(end);
  CString text;
  // When the second place is empty, past the last page, only the first page is named.
  if (GetPagesShown() == 2 && PageExists(m_nCurrentPage + 1)) text.Format(two, m_nCurrentPage, m_nCurrentPage + 1);
  else text.Format(one, m_nCurrentPage);
  m_pFrame->SetMessageText(text);
}

// ---- Layout and painting ----

// The scale (screen pixels per printer pixel) at which nPagesAcross whole
// pages fit side by side.
double CPreviewView::FitScale(UINT nPagesAcross) const {
  if (!m_pPreviewDC) return 0;
  const CSize paper = m_pPreviewDC->GetPaperSize();
  CRect client;
  GetClientRect(&client);
  if (paper.cx <= 0 || paper.cy <= 0) return 0;
  // A client area of 1016 by 800 with two pages leaves (1016 - 3 * 8) / 2 = 496 across and 784
  // down. Paper of 4960 by 7016 then gives min(0.1, 0.112) = 0.1.
  const double width = double(client.Width() - kMargin * int(nPagesAcross + 1)) / nPagesAcross;
  const double height = double(client.Height() - 2 * kMargin);
  // A window smaller than its margins would give a negative scale; it becomes 0, and PageBoxes
  // then returns no boxes.
  return std::max(0.0, std::min(width / paper.cx, height / paper.cy));
}

std::vector<CPreviewView::PageBox> CPreviewView::PageBoxes() const {
  std::vector<PageBox> boxes;
  if (!m_pPreviewDC) return boxes;
  const CSize paper = m_pPreviewDC->GetPaperSize();
  CRect client;
  GetClientRect(&client);
  const UINT nShown = GetPagesShown();
  const double scale = FitScale(nShown) * kZoomFactor[m_nZoomState];
  const int w = int(std::lround(paper.cx * scale)), h = int(std::lround(paper.cy * scale));
  if (w <= 0 || h <= 0) return boxes;
  const int total = int(nShown) * w + int(nShown - 1) * kMargin;
  // Centred while it fits; zoomed in, the scroll position decides.
  const int x0 = total + 2 * kMargin <= client.Width() ? (client.Width() - total) / 2 : kMargin - m_scroll.x;
  const int y0 = h + 2 * kMargin <= client.Height() ? (client.Height() - h) / 2 : kMargin - m_scroll.y;
  for (UINT i = 0; i < nShown; ++i) {
    // With two pages 496 wide in a client area of 1016, total is 1000 and x0 is 8, so the pages
    // start at 8 and 512.
    const int x = x0 + int(i) * (w + kMargin);
    // A box is made even for a page that does not exist; OnDraw and OnLButtonDown check it with
    // PageAt.
    boxes.push_back({CRect(x, y0, x + w, y0 + h), m_nCurrentPage + i});
  }
  return boxes;
}

// TRUE tells Windows that the background is done, which avoids a flash before the drawing.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }  // OnDraw paints every pixel

void CPreviewView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
  for (const PageBox& box : PageBoxes()) {
    // A page that is not cached yet is printed here, during painting.
    HENHMETAFILE hPage = PageAt(box.nPage);
    if (!hPage) continue;  // past the last page: the place stays empty
    CRect shadow = box.rect;
    shadow.OffsetRect(kShadow, kShadow);
    pDC->FillSolidRect(&shadow, RGB(0, 0, 0));
    pDC->FillSolidRect(&box.rect, RGB(255, 255, 255));
    // The saved state removes the clipping afterwards, which would otherwise cut off the next
    // page. The black frame is drawn last, so the page's content cannot cover it.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&box.rect);
    pDC->PlayMetaFile(hPage, &box.rect);
    pDC->RestoreDC(saved);
    CBrush frame(RGB(0, 0, 0));
    pDC->FrameRect(&box.rect, &frame);
  }
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateScrollBars();
}

// Zoomed in, the page is larger than the view: the bars scroll over it.
void CPreviewView::UpdateScrollBars() {
  // Showing or hiding the bars resizes the view, which asks again.
  if (!m_hWnd || m_bInScrollUpdate) return;
  m_bInScrollUpdate = true;
  const bool zoomed = m_nZoomState != ZOOM_OUT && m_pPreviewDC;
  // The bars are switched only when their state really changes. The client area is measured after
  // this, because the bars take space from it.
  if (((GetStyle() & (WS_HSCROLL | WS_VSCROLL)) != 0) != zoomed) ShowScrollBar(SB_BOTH, zoomed);
  m_bInScrollUpdate = false;
  if (!zoomed) return;
  const CSize paper = m_pPreviewDC->GetPaperSize();
  const double scale = FitScale(1) * kZoomFactor[m_nZoomState];
  // The margins count as part of the scrolled area, matching PageBoxes, which places the page at
  // kMargin minus the scroll offset.
  const CSize page(int(std::lround(paper.cx * scale)) + 2 * kMargin, int(std::lround(paper.cy * scale)) + 2 * kMargin);
  CRect client;
  GetClientRect(&client);
  const int limitX = std::max(0, int(page.cx - client.Width()));
  const int limitY = std::max(0, int(page.cy - client.Height()));
  // A resize or a zoom can leave the old offset outside the new range, so it is clamped before the
  // bars are set.
  m_scroll.x = std::clamp(int(m_scroll.x), 0, limitX);
  m_scroll.y = std::clamp(int(m_scroll.y), 0, limitY);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, int(page.cx) - 1, UINT(client.Width()), int(m_scroll.x), 0};
  SetScrollInfo(SB_HORZ, &info);
  info = {sizeof(SCROLLINFO), SIF_ALL, 0, int(page.cy) - 1, UINT(client.Height()), int(m_scroll.y), 0};
  SetScrollInfo(SB_VERT, &info);
}

void CPreviewView::ScrollTo(int nBar, int nPos) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(nBar, &info);
  // This gives the same limit as UpdateScrollBars: for a page of 1200 in a view of 1000, nMax is
  // 1199 and 1199 - 1000 + 1 = 200.
  const int limit = std::max(0, info.nMax - int(info.nPage) + 1);
  nPos = std::clamp(nPos, 0, limit);
  (nBar == SB_HORZ ? m_scroll.x : m_scroll.y) = nPos;
  SetScrollPos(nBar, nPos);
  Invalidate(TRUE);
}

namespace {
// The new position for a scroll-bar action, or -1 for none.
int ScrollTarget(UINT nSBCode, UINT nPos, int current, int page) {
  // The horizontal codes have the same values as the vertical ones, SB_LINELEFT equalling
  // SB_LINEUP, so one switch serves both bars.
  switch (nSBCode) {
    case SB_LINEUP: return current - kLineStep;
    case SB_LINEDOWN: return current + kLineStep;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return int(nPos);
    case SB_TOP: return 0;
    // Simply a large position, which ScrollTo cuts down to the limit.
    case SB_BOTTOM: return 0x7FFF;
    default: return -1;
  }
}
}  // namespace

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CRect client;
  GetClientRect(&client);
  // Paging moves by the width of the client area, one screenful at a time.
  if (const int target = ScrollTarget(nSBCode, nPos, m_scroll.x, client.Width()); target >= 0) ScrollTo(SB_HORZ, target);
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CRect client;
  GetClientRect(&client);
  if (const int target = ScrollTarget(nSBCode, nPos, m_scroll.y, client.Height()); target >= 0) ScrollTo(SB_VERT, target);
}

// A click on a page zooms in one step about that point; fully zoomed in, a
// click shows the whole pages again.
void CPreviewView::OnLButtonDown(UINT, CPoint point) {
  for (const PageBox& box : PageBoxes()) {
    // A click beside the pages, or on the empty place after the last one, does nothing.
    if (!box.rect.PtInRect(point) || !PageAt(box.nPage)) continue;
    SetZoomState(m_nZoomState == ZOOM_IN ? UINT(ZOOM_OUT) : m_nZoomState + 1, box.nPage, point);
    return;
  }
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    // Closing can delete this view, so the function returns at once without touching a member.
    case VK_ESCAPE: OnPreviewClose(); return;
    case VK_NEXT: OnNextPage(); return;
    case VK_PRIOR: OnPrevPage(); return;
    default: CView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}
