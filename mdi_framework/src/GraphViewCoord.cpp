// The graphic view's coordinate types: user values, the status panes.
#include <afxext.h>
#include <afxpriv.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Rounding.h"
#include "framont/Cursor.h"
#include "framont/FramontIds.h"
#include "framont/GraphView.h"
#include "framont/MapPage.h"

using framont::Trunc;

namespace {

constexpr BYTE kRelative = 1;
constexpr BYTE kPolar = 2;

// A value in tenths of a millimetre as millimetres with two decimals (the
// last always 0); a value between -1 and 0 mm keeps its minus sign.
CString Millimetres(double v) {
  const int t = Trunc(v);
  CString text;
  text.Format("%s%d.%02d", t < 0 && t / 10 == 0 ? "-" : "", t / 10, std::abs(t % 10) * 10);
  return text;
}

// An angle in degrees with hundredths; 99 hundredths show as the next degree.
CString Degrees(double b) {
  int d = Trunc(b);
  int h = Trunc(std::fabs((b - d) * 100));
  if (h == 99) ++d, h = 0;
  CString text;
  text.Format("%d.%02d", d, h);
  return text;
}

}  // namespace

CPoint CGraphView::GetRelativeReference() const {
  CPoint last;
  if (CCursor* top = GetCurentCursor(); top && top->GetLastPoint(&last)) return last;
  return m_ptRefPoint;
}

// The reference point is measured on the user scale like the point itself.
void CGraphView::MakeUserCoord(CPoint pt, double& a, double& b) {
  const CMapPage* map = m_viewContext.GetMapPage();
  const double factor = map ? map->UserFactor() : 1.0;
  CPoint ref(0, 0);
  if (m_coordType & kRelative) ref = GetRelativeReference();
  a = pt.x * factor - ref.x * factor;
  b = pt.y * factor - ref.y * factor;
  if (!(m_coordType & kPolar)) return;
  double angle = std::atan2(b, a) * 180 / std::numbers::pi;
  const double r = std::sqrt(a * a + b * b);
  a = std::trunc(r * 100) / 100;
  if (angle < 0) angle += 360;
  b = std::trunc(angle * 100) / 100;
}

void CGraphView::UnmakeUserCoord(double a, double b, CPoint& pt) {
  const CMapPage* map = m_viewContext.GetMapPage();
  double x = a, y = b;
  if (m_coordType & kPolar) {
    const double radians = b * std::numbers::pi / 180;
    x = a * std::cos(radians);
    y = a * std::sin(radians);
  }
  if (m_coordType & kRelative) {
    const double factor = map ? map->UserFactor() : 1.0;
    const CPoint ref = GetRelativeReference();
    x += ref.x * factor;
    y += ref.y * factor;
  }
  if (map) pt = CPoint(map->GetLogicValue(x), map->GetLogicValue(y));
  else pt = CPoint(framont::Round(x), framont::Round(y));
}

void CGraphView::PreMakeUserCoord(CPoint& in, CPoint& out) { out = in; }
void CGraphView::PreUnmakeUserCoord(double&, double&) {}

void CGraphView::StatusTexts(CPoint logical, CString& first, CString& second) {
  double a = 0, b = 0;
  MakeUserCoord(logical, a, b);
  if (m_coordType & kPolar) {
    first = "ø = " + Degrees(b) + " °";
    second = "r = " + Millimetres(a) + " mm";
  } else if (m_coordType & kRelative) {
    first = "DX = " + Millimetres(a) + " mm";
    second = "DY = " + Millimetres(b) + " mm";
  } else {
    first = "X = " + Millimetres(a) + " mm";
    second = "Y = " + Millimetres(b) + " mm";
  }
}

void CGraphView::OnUpdateStatusCoord(CPoint* logical) {
  CString first, second;
  StatusTexts(*logical, first, second);
  SetStatusPane(ID_FRAMONT_PANE_X, first);
  SetStatusPane(ID_FRAMONT_PANE_Y, second);
}

// The pane of the main window's status bar (its descendant with the
// framework's status-bar id); without one nothing is written.
void CGraphView::SetStatusPane(UINT id, const CString& text) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->m_hWnd) return;
  auto* bar = dynamic_cast<CStatusBar*>(main->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE));
  if (!bar) return;
  const int index = bar->CommandToIndex(id);
  if (index >= 0) bar->SetPaneText(index, text, TRUE);
}
