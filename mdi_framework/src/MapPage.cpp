// The page map: page units, logical coordinates and user values.
#include "framont/MapPage.h"

#include <string>

#include "Rounding.h"
#include "framont/Page.h"

// Converts between page positions, logical coordinates and user values, using an origin, a signed
// scale for each axis and a user factor. SetMapPage and SetUser replace the starting values of
// 1.0, and the conversions read them on each call.
IMPLEMENT_SERIAL(CMapPage, CObject, 1)

using framont::Round;
using framont::Trunc;

CMapPage::CMapPage(CPage* page)
    : m_pPage(page), m_ptOrigin(0, 0), m_dScaleX(1.0), m_dScaleY(1.0), m_dUser(1.0) {}

CMapPage::~CMapPage() = default;

// The signs carry the axis directions: scale 0.5 with signs 1 and -1 stores 0.5 and -0.5.
void CMapPage::SetMapPage(CPoint origin, double scale, int xSign, int ySign) {
  m_ptOrigin = origin;
  m_dScaleX = xSign * scale;
  m_dScaleY = ySign * scale;
}

void CMapPage::SetUser(double factor, char* unit) {
  m_dUser = factor;
  m_strUser = unit ? unit : "";
}

int CMapPage::OrgX() const { return -Trunc(m_ptOrigin.x * m_dScaleX); }
int CMapPage::OrgY() const { return -Trunc(m_ptOrigin.y * m_dScaleY); }
// Needs a page, and is negative when the scale is.
int CMapPage::Width() const { return Trunc(m_pPage->Width() * m_dScaleX); }
int CMapPage::Height() const { return Trunc(m_pPage->Height() * m_dScaleY); }

// The rectangle is not normalized: a page height of 297 at a y scale of -1 and origin 0 gives top
// 0 and bottom -297.
CRect CMapPage::PageRect() const {
  const int left = OrgX(), top = OrgY();
  return CRect(left, top, left + Width(), top + Height());
}

void CMapPage::X_HM2L(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = Round((double(v[i]) - m_ptOrigin.x) * m_dScaleX);
}

void CMapPage::Y_HM2L(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = Round(v[i] * m_dScaleY);
}

// A zero scale maps every logical value to page position 0 rather than
// dividing by it.
void CMapPage::X_L2HM(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = m_dScaleX == 0 ? 0 : Round(v[i] / m_dScaleX);
}

void CMapPage::Y_L2HM(int* v, int n) const {
  for (int i = 0; i < n; ++i) v[i] = m_dScaleY == 0 ? 0 : Round(v[i] / m_dScaleY);
}

int CMapPage::GetLogicValue(double d) const { return m_dUser == 0 ? 0 : Round(d / m_dUser); }

// Appends to out instead of replacing it: 12.5 with the unit mm adds "12.50 mm".
void CMapPage::GetUserString(int v, CString& out) const {
  CString value;
  value.Format("%-.2f", GetUserValue(v));
  out += value;
  out += " ";
  out += m_strUser;
}

// Reading must keep the order of writing. m_pPage is not archived, so loading leaves it as it was.
void CMapPage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(m_ptOrigin.x) << static_cast<LONG>(m_ptOrigin.y) << m_dScaleX << m_dScaleY << m_dUser
       << m_strUser;
    return;
  }
  LONG x = 0, y = 0;
  ar >> x;
  m_ptOrigin.x = x;
  ar >> y;
  m_ptOrigin.y = y;
  ar >> m_dScaleX;
  ar >> m_dScaleY;
  ar >> m_dUser;
  ar >> m_strUser;
}
