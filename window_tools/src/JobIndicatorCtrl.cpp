// The job indicator: a sunken strip of coloured cells, one per running job.
#include "ostrel/JobIndicatorCtrl.h"

#include "ostrel/OsFunctions.h"

CString CJobIndicatorCtrl::m_strClassName;

IMPLEMENT_DYNAMIC(CJobIndicatorCtrl, CWnd)

BEGIN_MESSAGE_MAP(CJobIndicatorCtrl, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

COLORREF CellColour(int nCell) {
  if (nCell < 2) return RGB(0, 255, 0);
  if (nCell < 4) return RGB(255, 255, 0);
  return RGB(255, 0, 0);
}

}  // namespace

CJobIndicatorCtrl::CJobIndicatorCtrl() : m_wCount(0) {}

CJobIndicatorCtrl::~CJobIndicatorCtrl() = default;

BOOL CJobIndicatorCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (m_strClassName.IsEmpty())
    m_strClassName = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
  return CWnd::Create(m_strClassName, "", WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID);
}

void CJobIndicatorCtrl::SetCount(WORD wCount) {
  if (wCount == m_wCount) return;
  m_wCount = wCount;
  if (m_hWnd) Invalidate(TRUE);
}

void CJobIndicatorCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  OS_DrawBox(dc.GetSafeHdc(), &r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT), 1, 0);
  r.DeflateRect(3, 3);
  // At least six cells, so that a few jobs do not fill the strip.
  const int cells = m_wCount > 5 ? m_wCount : 6;
  for (int i = 0; i < m_wCount; ++i) {
    const int x = r.left + r.Width() * i / cells;
    dc.FillSolidRect(x, r.top, r.Width() / cells, r.Height(), CellColour(i));
  }
}
