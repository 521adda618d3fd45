// The tablet window's frame: its class, its non-client geometry, hit test
// and painting, and its self-deletion.
#include "tabulon/SmallTablet.h"

BEGIN_MESSAGE_MAP(CSmallTablet, CWnd)
  ON_WM_CREATE()
  ON_WM_NCHITTEST()
  ON_WM_NCPAINT()
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CSmallTablet::CSmallTablet() = default;
CSmallTablet::~CSmallTablet() = default;

BOOL CSmallTablet::CreatePanel(CFrameWnd* pParent, UINT nID) {
  // The class has no cursor of its own, and its brush is a system color index plus one, the form
  // Windows expects for a class background.
  LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
  // WS_VISIBLE is left out, so the window starts hidden. CBitmapTablet::OnCreate shows it.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_THICKFRAME;
  // The real place comes with the frame's next layout.
  return CreateEx(0, className, "smallwnd", style, CRect(200, 200, 100, 100), pParent, nID);
}

// The object belongs to its window and goes with it. It must be created with new, and no pointer
// to it may be used once the window is destroyed.
void CSmallTablet::PostNcDestroy() { delete this; }

int CSmallTablet::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  SetOwner(GetParent());
  return 0;
}

// Turns the proposed window rectangle into the client rectangle by taking off the frame and the
// caption. FrameHitTest uses the same constants, so both must change together.
void CSmallTablet::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  RECT& r = lpncsp->rgrc[0];
  r.left += kFrame;
  r.right -= kFrame;
  r.bottom -= kFrame;
  r.top += kCaptionBottom;
  // A window smaller than its frame gets an empty client area instead of an inverted one. This
  // does happen: FinishEdgeDrag sets the size to 0 by 0 for a moment.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
}

// Takes screen coordinates and tests from the inside out: client, caption, then the 3-pixel edge
// bands. For a window from (100, 100) to (300, 200), x = 101 is the left edge for y from 114 to
// 186, and at y = 110 it is the top left corner.
LRESULT CSmallTablet::FrameHitTest(CPoint p) const {
  CRect w;
  GetWindowRect(w);
  const int L = w.left, T = w.top, R = w.right, B = w.bottom, x = p.x, y = p.y;
  const CRect client(L + kFrame, T + kCaptionBottom, R - kFrame, B - kFrame);
  if (client.PtInRect(p)) return HTCLIENT;
  const CRect caption(L + kFrame, T + kFrame, R - kFrame, T + kCaptionBottom);
  if (caption.PtInRect(p)) return HTCAPTION;
  if (w.PtInRect(p) || (x == R || y == B)) {
    const bool leftBand = L <= x && x <= L + 2, rightBand = R - 2 <= x && x <= R;
    const bool topBand = T <= y && y <= T + 2, bottomBand = B - 2 <= y && y <= B;
    const bool midY = T + 13 < y && y < B - 13, midX = L + 13 < x && x < R - 13;
    if (leftBand && midY) return HTLEFT;
    if (topBand && midX) return HTTOP;
    if (rightBand && midY) return HTRIGHT;
    if (bottomBand && midX) return HTBOTTOM;
    if ((leftBand && y <= T + 13) || (x <= L + 13 && topBand)) return HTTOPLEFT;
    if ((rightBand && y <= T + 13) || (x >= R - 13 && topBand)) return HTTOPRIGHT;
    if ((leftBand && y >= B - 13) || (x <= L + 13 && bottomBand)) return HTBOTTOMLEFT;
    if ((rightBand && y >= B - 13) || (x >= R - 13 && bottomBand)) return HTBOTTOMRIGHT;
    return HTNOWHERE;
  }
  return (GetStyle() & WS_BORDER) && w.PtInRect(p) ? HTBORDER : HTNOWHERE;
}

LRESULT CSmallTablet::OnNcHitTest(CPoint point) { return FrameHitTest(point); }

// Draws relative to the window's top left corner, so it needs a window context, not a client one.
void CSmallTablet::PaintFrame(CDC& dc, int W, int H) {
  const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
  CPen pen(PS_SOLID, 1, frame);
  CPen* oldPen = dc.SelectObject(&pen);
  // The caption's text area: outlined on three sides, filled inside.
  dc.FillSolidRect(11, 2, W - 2 - 11 - 1, 13 - 2 - 1, caption);
  dc.MoveTo(10, 2);
  dc.LineTo(10, 12);
  dc.LineTo(W - 3, 12);
  // LineTo leaves out its end point, so the line stops at y = 2, level with the caption's top.
  dc.LineTo(W - 3, 1);
  const DWORD style = GetStyle();
  if (style & WS_BORDER) {
    CBrush brush(frame);
    dc.FrameRect(CRect(0, 0, W, H), &brush);
  }
  if (style & WS_THICKFRAME) {
    CBrush outer(::GetSysColor(COLOR_ACTIVEBORDER));
    CBrush inner(frame);
    // Two nested frames of one pixel each. The outer one covers the border drawn above if both
    // styles are set.
    dc.FrameRect(CRect(0, 0, W, H), &outer);
    dc.FrameRect(CRect(1, 1, W - 1, H - 1), &inner);
  }
  // The small box at the caption's left end.
  dc.FillSolidRect(3, 2, 9, 11, caption);
  dc.MoveTo(2, 2);
  dc.LineTo(2, 13);
  dc.MoveTo(2, 12);
  dc.LineTo(12, 12);
  // The pen must leave the context before it is destroyed at the end of the function.
  dc.SelectObject(oldPen);
}

void CSmallTablet::OnNcPaint() {
  CWindowDC dc(this);
  CRect w;
  GetWindowRect(w);
  PaintFrame(dc, w.Width(), w.Height());
}
