// The shared tooltip bubble: its window, placement, painting and timers.
#include "tabulon/WndInfoBulle.h"

#include "tabulon/BitmapTablet.h"

BEGIN_MESSAGE_MAP(CWndInfoBulle, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// The outdated-article colour of a tooltip that begins with "|".
constexpr COLORREF kOutdated = RGB(192, 0, 0);
// Measured after the text as a margin.
constexpr const char* kMargin = "MMMMMMMMMM";

}  // namespace

// CreateEx sends WM_CREATE before it returns, so OnCreate has already run when the constructor
// ends. As a popup the window is owned by the parent and not clipped to it.
CWndInfoBulle::CWndInfoBulle(CWnd* pParent) : m_csText("toto") {
  LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, (HBRUSH)(COLOR_INFOBK + 1), nullptr);
  CreateEx(WS_EX_NOPARENTNOTIFY, className, "InfoBulle", WS_POPUP | WS_BORDER, 50, 50, 100, 75,
           pParent ? pParent->m_hWnd : nullptr, nullptr);
}

CWndInfoBulle::~CWndInfoBulle() { m_font.DeleteObject(); }

int CWndInfoBulle::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  SetTimer(kCheckTimer, kFirstCheckPeriod, nullptr);
  Hide();
  m_font.CreateFont(12, 0, 0, 0, 300, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, nullptr);
  return 0;
}

// Ends the display and resets the state shared with the tablets. The next bubble may then appear
// without delay until the quick timer fires and OnTimer withdraws that permission.
void CWndInfoBulle::Hide() {
  if (CBitmapTablet::m_bInfoBulleTimer1) {
    KillTimer(kCheckTimer);
    CBitmapTablet::m_bInfoBulleTimer1 = FALSE;
  }
  if (m_hWnd) ShowWindow(SW_HIDE);
  CBitmapTablet::m_bInfoBulleIsDisplayed = FALSE;
  CBitmapTablet::m_bCanToolTipBeDisplayedImmediatly = TRUE;
  CBitmapTablet::m_ptCrtToolTipFatherWnd = nullptr;
  // The two resets differ, so a comparison of the two indexes does not find them equal after
  // hiding.
  CBitmapTablet::m_nProductIndex = -2;
  CBitmapTablet::m_nOldProductIndex = -1;
  if (m_hWnd) SetTimer(kQuickTimer, kQuickPeriod, nullptr);
}

// Setting a timer under the same id replaces its period. The flag becomes true only if the timer
// really runs, since Hide uses it to decide whether to kill it.
void CWndInfoBulle::RestartCheck() {
  CBitmapTablet::m_bInfoBulleTimer1 = FALSE;
  if (m_hWnd && SetTimer(kCheckTimer, kCheckPeriod, nullptr)) CBitmapTablet::m_bInfoBulleTimer1 = TRUE;
}

// ShowAt measures and OnPaint draws with this font. Different fonts would make the text miss the
// computed size.
CFont* CWndInfoBulle::TextFont(CDC& dc) {
  (void)dc;
  if (CFont* stock = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)); stock && stock->m_hObject)
    return stock;
  return &m_font;
}

// On a 1024 by 768 screen a text of 600 by 14 is wider than a quarter, so it gets width 256 and 3
// lines, 42 high. With a cursor height of 32 and the pointer at y 720, the top would be 739. That
// does not fit, so the bubble moves above, to 674.
CRect CWndInfoBulle::Placement(CPoint p, CSize text, int sw, int sh, int ch) {
  int w = text.cx, lines = 1;
  if (w > sw / 4) {
    lines = (4 * w) / sw + ((4 * w) % sw ? 1 : 0);
    w = sw / 4;
  }
  const int height = text.cy * lines;
  int x = p.x;
  if (x + w + 8 > sw) x = sw - (w + 8);
  int y = p.y + (2 * ch) / 3 - 2;
  if (y + height + 2 > sh) y = p.y - height - 4;
  return CRect(x, y, x + w + 13, y + height + 2);
}

void CWndInfoBulle::ShowAt(CPoint point) {
  // Read once for the whole run, so a later change of screen size is not noticed.
  static const int sw = ::GetSystemMetrics(SM_CXSCREEN);
  static const int sh = ::GetSystemMetrics(SM_CYSCREEN);
  static const int ch = ::GetSystemMetrics(SM_CYCURSOR);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(TextFont(dc));
  const CSize size = dc.GetTextExtent(m_csText + kMargin);
  dc.SelectObject(old);
  const CRect place = Placement(point, size, sw, sh, ch);
  // The bubble is placed even with tooltips switched off, but stays hidden. It never takes the
  // focus from the active window.
  SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | (CBitmapTablet::m_bInfoBulleOn ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  Invalidate();
  RestartCheck();
}

void CWndInfoBulle::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  // Uses up most of the 13 pixels Placement adds to the width.
  rect.DeflateRect(5, 0);
  dc.SetBkMode(TRANSPARENT);
  CFont* old = dc.SelectObject(TextFont(dc));
  CString text = m_csText;
  COLORREF color = ::GetSysColor(COLOR_INFOTEXT);
  if (text.Left(1) == "|") {
    text = text.Mid(1);
    color = kOutdated;
  }
  dc.SetTextColor(color);
  dc.DrawText(text, rect, DT_WORDBREAK);
  dc.SelectObject(old);
}

void CWndInfoBulle::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kQuickTimer) {
    KillTimer(kQuickTimer);
    // Fires once after hiding, since the timer is killed first.
    CBitmapTablet::m_bCanToolTipBeDisplayedImmediatly = FALSE;
  } else if (nIDEvent == kCheckTimer && CBitmapTablet::m_bInfoBulleIsDisplayed) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CWnd* under = CWnd::WindowFromPoint(cursor);
    CBitmapTablet* owner = CBitmapTablet::m_ptCrtToolTipFatherWnd;
    // Handles are compared because WindowFromPoint may return a temporary object for the same
    // window.
    if (!under || !owner || under->m_hWnd != owner->m_hWnd) {
      Hide();
    } else {
      CPoint client = cursor;
      owner->ScreenToClient(&client);
      // Inside the same tablet the bubble still goes once the pointer is over another picture.
      if (owner->GetSelectedBitmap(client) != CBitmapTablet::m_nProductIndex) Hide();
    }
  }
  CWnd::OnTimer(nIDEvent);
}
