// CControlBar: the place a bar takes in its frame's layout, its borders and
// gripper, delayed showing, idle updates, fly-by prompts and the start of a
// drag by the gripper.
#include "framework/ControlBar.h"

#include "framework/DC.h"
#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/FrameWnd.h"
#include "win32/SystemClasses.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_NCPAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
  ON_WM_NCHITTEST()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_TIMER()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

namespace {

constexpr int kGripperStrip = 7;    // the gripper's strip across a docked bar
constexpr UINT kFlybyTimer = 0xE000;  // checks that the pointer is still over the bar
constexpr UINT kFlybyInterval = 200;

void RegisterControlBarClass() {
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = AFX_WNDCONTROLBAR;
  ::RegisterClass(&wc);
}

const bool kControlBarClassRegistered = tv::AddSystemClassRegistrar(&RegisterControlBarClass);

// The frame that hears the bar's commands and prompts: its owner when that
// is a frame, else the frame it lives in.
CFrameWnd* TargetFrame(const CControlBar* pBar) {
  CWnd* pOwner = pBar->GetOwner();
  if (pOwner && pOwner->IsFrameWnd()) return static_cast<CFrameWnd*>(pOwner);
  return pBar->GetParentFrame();
}

}  // namespace

CControlBar::CControlBar() { (void)kControlBarClassRegistered; }

CControlBar::~CControlBar() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  delete m_pDockContext;
  m_pDockContext = nullptr;
  if (m_hWnd) DestroyWindow();
}

// ---- Attributes ----

void CControlBar::SetBarStyle(DWORD dwStyle) {
  const DWORD dwOldStyle = m_dwStyle;
  m_dwStyle = dwStyle;
  if (dwOldStyle != dwStyle) OnBarStyleChange(dwOldStyle, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD dwNewStyle) {
  if (m_hWnd && (dwNewStyle & CBRS_TOOLTIPS)) EnableToolTips(TRUE);
  if (m_hWnd && !(dwNewStyle & CBRS_TOOLTIPS)) EnableToolTips(FALSE);
  // A new border or gripper changes the non-client area.
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBorders(LPCRECT lpRect) {
  SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = std::max(cxLeft, 0);
  m_cyTopBorder = std::max(cyTop, 0);
  m_cxRightBorder = std::max(cxRight, 0);
  m_cyBottomBorder = std::max(cyBottom, 0);
}

CRect CControlBar::GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }

CFrameWnd* CControlBar::GetDockingFrame() const {
  CFrameWnd* pFrame = GetParentFrame();
  return pFrame ? pFrame : m_pDockSite;
}

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->m_bFloating; }

void CControlBar::SetInPlaceOwner(CWnd* pWnd) { m_pInPlaceOwner = pWnd; }

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (!m_pDockSite) m_pDockSite = GetParentFrame();
  if (!m_pDockContext) m_pDockContext = new CDockContext(this);
}

// ---- Layout ----

int CControlBar::GripperSize() const {
  if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating()) return 0;
  return kGripperStrip;
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  const int edge = (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += edge;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += edge;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= edge;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= edge;
  // The margins run along the bar; across it they are the top and bottom ones.
  if (bHorz) {
    rect.left += m_cxLeftBorder + GripperSize();
    rect.right -= m_cxRightBorder;
    rect.top += m_cyTopBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    rect.left += m_cyTopBorder;
    rect.right -= m_cyBottomBorder;
    rect.top += m_cxLeftBorder + GripperSize();
    rect.bottom -= m_cxRightBorder;
  }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // A plain bar is only its borders; stretched it spans the side.
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, bHorz);
  CSize size(-inside.Width(), -inside.Height());
  if (bStretch) {
    if (bHorz)
      size.cx = 32767;
    else
      size.cy = 32767;
  }
  return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// ---- Showing ----

void CControlBar::DelayShow(BOOL bShow) {
  m_nStateFlags &= ~(delayHide | delayShow);
  const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
  if (bShow && !bVisible) m_nStateFlags |= delayShow;
  if (!bShow && bVisible) m_nStateFlags |= delayHide;
}

BOOL CControlBar::IsVisible() const {
  if (m_nStateFlags & delayHide) return FALSE;
  return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE);
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
  DWORD dwStyle = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
  if (!(m_nStateFlags & (delayHide | delayShow))) return dwStyle;
  const BOOL bShow = (m_nStateFlags & delayShow) != 0;
  dwStyle = bShow ? (dwStyle | WS_VISIBLE) : (dwStyle & ~WS_VISIBLE);
  // A layout that only asks for sizes leaves the pending change pending.
  if (lpLayout && lpLayout->hDWP) ShowNow(bShow);
  return dwStyle;
}

void CControlBar::ApplyDelayedShow() {
  if (m_nStateFlags & (delayHide | delayShow)) ShowNow((m_nStateFlags & delayShow) != 0);
}

void CControlBar::ShowNow(BOOL bShow) {
  m_nStateFlags &= ~(delayHide | delayShow);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  const DWORD dwStyle = RecalcDelayShow(lpLayout);
  if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY)) return 0;
  CRect rect(lpLayout->rect);
  const CSize sizeAvail = rect.Size();
  const BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
  CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
  size.cx = std::max(0, std::min(size.cx, sizeAvail.cx));
  size.cy = std::max(0, std::min(size.cy, sizeAvail.cy));
  if (bHorz) {
    lpLayout->sizeTotal.cy += size.cy;
    lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
    if (dwStyle & CBRS_ALIGN_TOP) {
      lpLayout->rect.top += size.cy;
    } else {
      rect.top = rect.bottom - size.cy;
      lpLayout->rect.bottom -= size.cy;
    }
  } else {
    lpLayout->sizeTotal.cx += size.cx;
    lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
    if (dwStyle & CBRS_ALIGN_LEFT) {
      lpLayout->rect.left += size.cx;
    } else {
      rect.left = rect.right - size.cx;
      lpLayout->rect.right -= size.cx;
    }
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  if (lpLayout->hDWP) AfxRepositionWindow(lpLayout, m_hWnd, &rect);
  return 0;
}

// ---- Idle updates ----

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  ApplyDelayedShow();
  // A bar in a hidden dock bar (or a hidden bar) has nothing to show.
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  if (m_pDockBar && !(m_pDockBar->GetStyle() & WS_VISIBLE)) return 0;
  if (CFrameWnd* pTarget = TargetFrame(this)) OnUpdateCmdUI(pTarget, (BOOL)wParam);
  return 0;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM lParam) {
  const INT_PTR nID = OnToolHitTest(CPoint((int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), nullptr);
  return nID != -1 ? (LRESULT)(HID_BASE_COMMAND + nID) : -1;
}

// ---- Creation and destruction ----

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    RegisterControlBarClass();  // after a class reset the registrar may not have run
    cs.lpszClass = AFX_WNDCONTROLBAR;
  }
  // The gripper's bit is a frame style to the window manager.
  cs.style &= ~(LONG)CBRS_GRIPPER;
  cs.style |= WS_CLIPSIBLINGS;
  return CWnd::PreCreateWindow(cs);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (m_dwStyle & CBRS_TOOLTIPS) EnableToolTips(TRUE);
  CWnd* pParent = GetParent();
  if (pParent && pParent->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(pParent);
    m_pDockSite->AddControlBar(this);
  }
  return 0;
}

void CControlBar::OnDestroy() {
  KillTimer(kFlybyTimer);
  if (m_nStateFlags & statusSet) SetStatusText(-1);
  if (m_pDockBar) {
    CDockBar* pDockBar = m_pDockBar;
    m_pDockBar = nullptr;
    pDockBar->RemoveControlBar(this);
  }
  if (m_pDockSite) {
    m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
  }
  CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

// ---- Messages on the way ----

LRESULT CControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Commands and notifications of the bar's controls go to the frame that
  // owns the bar, after the bar's own map had its chance.
  switch (nMsg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      LRESULT lResult = 0;
      if (OnWndMsg(nMsg, wParam, lParam, &lResult)) return lResult;
      CWnd* pOwner = m_pInPlaceOwner ? m_pInPlaceOwner : GetOwner();
      if (pOwner && pOwner != this) return pOwner->SendMessage(nMsg, wParam, lParam);
      break;
    }
    default:
      break;
  }
  return CWnd::WindowProc(nMsg, wParam, lParam);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Fly-by prompts: the frame shows the prompt of the item under the pointer.
  if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE) {
    HWND hWndHit = pMsg->hwnd;
    if (hWndHit == m_hWnd || ::IsChild(m_hWnd, hWndHit)) {
      POINT pt = pMsg->pt;
      ::ScreenToClient(m_hWnd, &pt);
      const INT_PTR nHit = OnToolHitTest(CPoint(pt), nullptr);
      if (nHit > 0) {
        SetStatusText(nHit);
        SetTimer(kFlybyTimer, kFlybyInterval, nullptr);
      } else if (m_nStateFlags & statusSet) {
        SetStatusText(-1);
      }
    }
  }
  return FALSE;
}

void CControlBar::SetStatusText(INT_PTR nHit) {
  CFrameWnd* pFrame = TargetFrame(this);
  if (!pFrame) return;
  if (nHit <= 0) {
    if (!(m_nStateFlags & statusSet)) return;
    m_nStateFlags &= ~statusSet;
    pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    KillTimer(kFlybyTimer);
    return;
  }
  m_nStateFlags |= statusSet;
  if (pFrame->m_nIDTracking != (UINT)nHit) pFrame->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nHit);
}

void CControlBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFlybyTimer) {
    Default();
    return;
  }
  // The pointer left the bar: the frame's prompt comes back.
  POINT pt{};
  ::GetCursorPos(&pt);
  HWND hWndHit = ::WindowFromPoint(pt);
  if (hWndHit != m_hWnd && !::IsChild(m_hWnd, hWndHit)) SetStatusText(-1);
}

int CControlBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMsg) {
  // A click on a floating bar leaves the activation with the main frame.
  if (IsFloating()) return MA_NOACTIVATE;
  return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, nMsg);
}

// ---- Dragging by the gripper ----

void CControlBar::OnLButtonDown(UINT nFlags, CPoint pt) {
  if (m_pDockContext && m_pDockBar && OnToolHitTest(pt, nullptr) == -1) {
    ClientToScreen(&pt);
    m_pDockContext->StartDrag(pt);
    return;
  }
  (void)nFlags;
  Default();
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint pt) {
  if (m_pDockContext && m_pDockBar && OnToolHitTest(pt, nullptr) == -1) {
    m_pDockContext->ToggleDocking();
    return;
  }
  (void)nFlags;
  Default();
}

// ---- Non-client area: borders and gripper ----

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  CRect rect(lpncsp->rgrc[0]);
  const CRect whole = rect;
  CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_ANY) == 0);
  // A bar squeezed to nothing keeps an empty client area, never an inverted one.
  rect.right = std::max(rect.right, rect.left);
  rect.bottom = std::max(rect.bottom, rect.top);
  rect.left = std::min(rect.left, whole.right);
  rect.top = std::min(rect.top, whole.bottom);
  lpncsp->rgrc[0] = rect;
}

LRESULT CControlBar::OnNcHitTest(CPoint) {
  // Borders and gripper answer as the client: the bar handles their clicks.
  return HTCLIENT;
}

void CControlBar::OnNcPaint() { EraseNonClient(); }

void CControlBar::EraseNonClient() {
  CWindowDC dc(this);
  CRect rectClient;
  GetClientRect(rectClient);
  CRect rectWindow;
  GetWindowRect(rectWindow);
  ScreenToClient(rectWindow);
  rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
  dc.ExcludeClipRect(rectClient);
  rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
  DrawBorders(&dc, rectWindow);
  dc.FillSolidRect(rectWindow, ::GetSysColor(COLOR_BTNFACE));
  DrawGripper(&dc, rectWindow);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool b3d = (m_dwStyle & CBRS_BORDER_3D) != 0;
  // One shadow line per side, and with 3D a highlight inside it; the
  // rectangle shrinks to what is left inside the borders.
  auto line = [&](int x, int y, int cx, int cy, COLORREF c) { pDC->FillSolidRect(x, y, cx, cy, c); };
  if (m_dwStyle & CBRS_BORDER_TOP) {
    line(rect.left, rect.top, rect.Width(), 1, shadow);
    if (b3d) line(rect.left, rect.top + 1, rect.Width(), 1, light);
    rect.top += b3d ? 2 : 1;
  }
  if (m_dwStyle & CBRS_BORDER_BOTTOM) {
    if (b3d) line(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
    line(rect.left, rect.bottom - 1, rect.Width(), 1, b3d ? light : shadow);
    rect.bottom -= b3d ? 2 : 1;
  }
  if (m_dwStyle & CBRS_BORDER_LEFT) {
    line(rect.left, rect.top, 1, rect.Height(), shadow);
    if (b3d) line(rect.left + 1, rect.top, 1, rect.Height(), light);
    rect.left += b3d ? 2 : 1;
  }
  if (m_dwStyle & CBRS_BORDER_RIGHT) {
    if (b3d) line(rect.right - 2, rect.top, 1, rect.Height(), shadow);
    line(rect.right - 1, rect.top, 1, rect.Height(), b3d ? light : shadow);
    rect.right -= b3d ? 2 : 1;
  }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
  if (!GripperSize()) return;
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  // A raised bar, 3 pixels thick, along the start of the bar.
  if (m_dwStyle & CBRS_ORIENT_HORZ)
    pDC->Draw3dRect(rect.left + 2, rect.top + m_cyTopBorder, 3, rect.Height() - m_cyTopBorder - m_cyBottomBorder,
                    light, shadow);
  else
    pDC->Draw3dRect(rect.left + m_cyTopBorder, rect.top + 2, rect.Width() - m_cyTopBorder - m_cyBottomBorder, 3,
                    light, shadow);
}

// ---- Client area ----

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CControlBar::DoPaint(CDC*) {}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}
