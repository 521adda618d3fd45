#include "pelmic/StaticLink.h"

IMPLEMENT_DYNAMIC(CStaticLink, CStatic)

COLORREF CStaticLink::g_colorUnvisited = RGB(0, 0, 255);
COLORREF CStaticLink::g_colorVisited = RGB(128, 0, 128);
HICON CStaticLink::g_hCursorLink = nullptr;

namespace {

// A failed look-up is not tried again.
bool g_cursorLookedFor = false;

}  // namespace

BEGIN_MESSAGE_MAP(CStaticLink, CStatic)
  ON_WM_NCHITTEST()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CStaticLink::CStaticLink(const char* link, BOOL bDeleteOnDestroy)
    : m_link(link), m_color(g_colorUnvisited), m_bDeleteOnDestroy(bDeleteOnDestroy) {}

CStaticLink::~CStaticLink() = default;

void CStaticLink::PostNcDestroy() {
  CStatic::PostNcDestroy();
  if (m_bDeleteOnDestroy) delete this;
}

// A static is transparent to the mouse; the link must get its clicks.
LRESULT CStaticLink::OnNcHitTest(CPoint) { return HTCLIENT; }

HBRUSH CStaticLink::CtlColor(CDC* pDC, UINT) {
  if ((GetStyle() & 0xFF) > SS_RIGHT) return nullptr;
  if (!m_font.GetSafeHandle()) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    // A static without a font of its own draws with the context's.
    if (!font) font = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    LOGFONT lf{};
    ::GetObject(font, sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    m_font.CreateFontIndirect(&lf);
  }
  pDC->SelectObject(&m_font);
  pDC->SetTextColor(m_color);
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}

void CStaticLink::OnLButtonDown(UINT, CPoint) {
  if (CString(m_link).IsEmpty()) {
    CString text;
    GetWindowText(text);
    m_link = text;
  }
  if (CString(m_link).IsEmpty()) return;
  const auto result = reinterpret_cast<INT_PTR>(m_link.Navigate());
  if (result <= 32) {
    ::MessageBeep(0);
    return;
  }
  m_color = g_colorVisited;
  Invalidate(TRUE);
}

BOOL CStaticLink::OnSetCursor(CWnd*, UINT, UINT) {
  if (!g_hCursorLink && !g_cursorLookedFor) {
    g_cursorLookedFor = true;
    // The platform's own hand: a shared system cursor, kept as it is (it
    // needs no copy and is never freed).
    g_hCursorLink = ::LoadCursor(nullptr, IDC_HAND);
  }
  if (!g_hCursorLink) return FALSE;
  ::SetCursor(g_hCursorLink);
  return TRUE;
}
