// The OS_ boxes: frame rings in the window-frame colour, then raised,
// checked or pushed 3-D lines. Each line ends one pixel before its end point.
#include "ostrel/OsFunctions.h"

namespace {

// Draws boxes out of one-pixel GDI lines, from the outside inwards. A Lines object serves one box:
// Colour picks the pen for the lines that follow, and the destructor restores the context's first
// pen. FrameRings draws the outer frame, and the 3-D lines start inside it, on four sides in
// OS_DrawBox and on two in DrawSunkenLines.
class Lines {
 public:
  explicit Lines(HDC dc) : dc_(dc), old_(SelectObject(dc, GetStockObject(BLACK_PEN))) {}
  ~Lines() {
    SelectObject(dc_, old_);
    if (pen_) DeleteObject(pen_);
  }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  void Colour(COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    // The new pen is selected first, as a pen still in use cannot be deleted.
    SelectObject(dc_, pen);
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
  }
  void Line(LONG x1, LONG y1, LONG x2, LONG y2) {
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
  HPEN pen_ = nullptr;
};

void FrameRings(Lines& lines, const RECT& r, int frame) {
  lines.Colour(GetSysColor(COLOR_WINDOWFRAME));
  // The lines stop short of the corners, leaving the four corner pixels of the rectangle
  // unpainted.
  for (int i = 0; i < frame; ++i) {
    lines.Line(r.left + 1, r.top + i, r.right - 1, r.top + i);
    lines.Line(r.right - i - 1, r.top + 1, r.right - i - 1, r.bottom - 1);
    lines.Line(r.right - 2, r.bottom - i - 1, r.left, r.bottom - i - 1);
    lines.Line(r.left + i, r.bottom - 2, r.left + i, r.top);
  }
}

// Checked and pushed: lines along the top and left only, ending frame
// pixels before the right and bottom edges.
int DrawSunkenLines(HDC hdc, const RECT* rect, COLORREF colour, int lineCount, int frame) {
  if (!rect) return 0;
  const RECT& r = *rect;
  Lines lines(hdc);
  FrameRings(lines, r, frame);
  lines.Colour(colour);
  for (int i = frame; i < frame + lineCount; ++i) {
    lines.Line(r.left + i, r.top + i, r.right - frame, r.top + i);
    lines.Line(r.left + i, r.top + i, r.left + i, r.bottom - frame);
  }
  return 1;
}

}  // namespace

int OS_DrawBox(HDC hdc, RECT* lpRect, COLORREF crLight, COLORREF crDark, int nWidth, int nFrame) {
  if (!lpRect) return 0;
  const RECT& r = *lpRect;
  Lines lines(hdc);
  FrameRings(lines, r, nFrame);
  for (int i = nFrame; i < nFrame + nWidth; ++i) {
    lines.Colour(crLight);
    lines.Line(r.left + i, r.top + i, r.right - i - 1, r.top + i);
    lines.Line(r.left + i, r.top + i, r.left + i, r.bottom - i - 1);
    lines.Colour(crDark);
    lines.Line(r.right - i - 1, r.bottom - i - 1, r.left + i - 1, r.bottom - i - 1);
    lines.Line(r.right - i - 1, r.bottom - i - 1, r.right - i - 1, r.top + i - 1);
  }
  return 1;
}

int OS_DrawBoxChecked(HDC hdc, RECT* lpRect, COLORREF, COLORREF crColor, int nWidth, int nFrame) {
  // One line fewer than the pushed box: a width of 2 gives one line, a width of 1 none.
  return DrawSunkenLines(hdc, lpRect, crColor, nWidth - 1, nFrame);
}

int OS_DrawBoxPushed(HDC hdc, RECT* lpRect, COLORREF, COLORREF crColor, int nWidth, int nFrame) {
  return DrawSunkenLines(hdc, lpRect, crColor, nWidth, nFrame);
}
