// The drawing tools' shared steps.
#include "DrawingTools.h"

#include <string>

#include "export/ExtendedDC.h"
#include "framont/Cursor.h"
#include "framont/GraphView.h"
#include "grafex/Grafex.h"
#include "numbra/Numbra.h"
#include "plandor/BriselDoc.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"

namespace plandor {

namespace {

// Gives the drawing tools their common steps: finding the document, testing a point against the
// work rectangle, sending an object and drawing feedback. The document is looked up from the
// tool's view at the time of the call, and without one the answer is null or false. Objects leave
// converted from logical to virtual units, while the work rectangle is converted the other way.
constexpr BYTE kWorkRect = 25;

}  // namespace

CBriselDoc* ToolDocument(const CCursor& tool) {
  CGraphView* view = tool.GetCursorView();
  return view ? dynamic_cast<CBriselDoc*>(view->GetDocument()) : nullptr;
}

bool WorkRect(CBriselDoc* doc, CRect* pOut) {
  // On failure pOut is left untouched.
  if (!doc || !doc->GetMGU()) return false;
  CRect work(0, 0, 0, 0);
  SK_GetControl(doc->GetMGU(), kWorkRect, static_cast<RECT*>(&work));
  doc->VirtualToLogicHalf(&work);
  *pOut = work;
  return true;
}

bool WorkRect(const CCursor& tool, CRect* pOut) { return WorkRect(ToolDocument(tool), pOut); }

BOOL PointInWork(const CCursor& tool, const CPoint& pt) {
  CRect work;
  if (!WorkRect(tool, &work)) return FALSE;
  const POINT p = pt;
  return ZN_PtInRect(&work, &p) ? TRUE : FALSE;
}

BOOL SendObject(const CCursor& tool, int nKind, std::vector<CPoint> points, const char* pszText, int nAngle,
                UINT nCommand) {
  CBriselDoc* doc = ToolDocument(tool);
  if (!doc || points.empty()) return FALSE;
  // The vector is the function's own copy, so converting in place does not disturb the caller's
  // points.
  doc->LogicToVirtualHalf(points.data(), UINT(points.size()));
  // The record only points at these locals, so they have to live until SendCommand returns.
  std::vector<POINT> sent(points.begin(), points.end());
  std::string text = pszText ? pszText : "";
  SDecorData rec;
  rec.kind = nKind;
  rec.count = int(sent.size());
  rec.points = sent.data();
  // A null text stays distinct from an empty one for the receiver.
  rec.text = pszText ? text.data() : nullptr;
  rec.angle = nAngle;
  return CCursor::SendCommand(nCommand ? nCommand : ID_BRISEL_CREATE, &rec);
}

BOOL GuardClick(BOOL bValid) {
  if (!bValid) ::MessageBeep(MB_ICONEXCLAMATION);
  return bValid;
}

FeedbackPen::FeedbackPen(CDC* pDC, COLORREF colour, int nStyle) : m_pDC(pDC), m_pen(nStyle, 0, colour) {
  // By handle: the pen replaced need not have been made as a CPen.
  m_oldPen = C_extended_dc::selectObject(pDC, HGDIOBJ(m_pen.m_hObject));
  m_oldBrush = C_extended_dc::selectStockObject(pDC, NULL_BRUSH);
}

FeedbackPen::~FeedbackPen() {
  // Both old objects go back before m_pen is destroyed, since a pen must not be deleted while
  // selected in a context.
  C_extended_dc::selectObject(m_pDC, m_oldBrush);
  C_extended_dc::selectObject(m_pDC, m_oldPen);
}

void Line(CDC* pDC, const CPoint& a, const CPoint& b) {
  C_extended_dc::moveTo(pDC, a.x, a.y);
  C_extended_dc::lineTo(pDC, b.x, b.y);
}

}  // namespace plandor
