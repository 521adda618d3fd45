#include "pelmic/ColorStatic.h"

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// Before the first SetBackColor the rectangle has the dialog's own colour.
CColorStatic::CColorStatic() : m_backColor(::GetSysColor(COLOR_BTNFACE)) {}

CColorStatic::~CColorStatic() = default;

void CColorStatic::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetWindowRect(&rect);
  ScreenToClient(&rect);
  CBrush brush(m_backColor);
  CBrush* old = dc.SelectObject(&brush);
  dc.Rectangle(&rect);
  dc.SelectObject(old);
}
