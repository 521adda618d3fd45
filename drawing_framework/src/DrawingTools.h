#pragma once
// What the drawing tools share: their document, the work-rectangle
// test of a click, the record of command 51300 and the feedback pen.
#include <afxwin.h>

#include <vector>

class CBriselDoc;
class CCursor;

namespace plandor {

// The document of the tool's view when it is a drawing document.
CBriselDoc* ToolDocument(const CCursor& tool);
// The drawing's work rectangle in the view's logical coordinates; false
// without a drawing.
bool WorkRect(CBriselDoc* doc, CRect* pOut);
bool WorkRect(const CCursor& tool, CRect* pOut);
// A click of the family is valid inside the work rectangle.
BOOL PointInWork(const CCursor& tool, const CPoint& pt);
// The object sent with 51300 (or `nCommand`): the points converted by the
// document; the document's answer.
BOOL SendObject(const CCursor& tool, int nKind, std::vector<CPoint> points, const char* pszText = nullptr,
                int nAngle = 0, UINT nCommand = 0);
// The click of a tool that failed its test beeps; TRUE when it may go on.
BOOL GuardClick(BOOL bValid);

// A feedback pen of width 0 (red and solid unless told) and the null brush
// on a context while it lives.
class FeedbackPen {
 public:
  explicit FeedbackPen(CDC* pDC, COLORREF colour = RGB(255, 0, 0), int nStyle = PS_SOLID);
  ~FeedbackPen();
  FeedbackPen(const FeedbackPen&) = delete;
  FeedbackPen& operator=(const FeedbackPen&) = delete;

 private:
  CDC* m_pDC;
  CPen m_pen;
  HGDIOBJ m_oldPen;
  HGDIOBJ m_oldBrush;
};

void Line(CDC* pDC, const CPoint& a, const CPoint& b);

}  // namespace plandor
