// The edit control's drawing, caret and scrolling.
#include <algorithm>

#include "EditState.h"
#include "StdControlHelpers.h"
#include "controls/WinScrollBars.h"

namespace tv::edit {

namespace {

// Draws the edit's visible lines, maps between character indexes and client pixels, and scrolls to
// keep the caret in view. Painting, PosFromChar and CharFromPos all place text through LineLeft
// and Width, so what is drawn, where the caret stands and what a point hits agree. Lines are
// indexed directly, so the layout must have filled s.lines before a position is asked for.
// Scrolling changes firstLine or xOffset first, then updates the bars, repaints and moves the
// caret, because these steps read the new values.
int Width(HDC hdc, const EditState& s, int from, int to) { return TextWidth(hdc, s, from, to); }

// The x of a line's first character: ES_CENTER and ES_RIGHT move it.
int LineLeft(HDC hdc, HWND hwnd, const EditState& s, const Line& l) {
  // Centred text 40 wide in a room of 100 starts 30 in; text wider than the room starts at the
  // left edge. ES_RIGHT wins over ES_CENTER, and only left-aligned lines follow xOffset.
  const DWORD style = StyleOf(hwnd);
  const int room = s.format.right - s.format.left;
  const int w = Width(hdc, s, l.start, l.end);
  if (style & ES_CENTER && !(style & ES_RIGHT)) return s.format.left + std::max(0, (room - w) / 2);
  if (style & ES_RIGHT) return s.format.left + std::max(0, room - w);
  return s.format.left - s.xOffset;
}

// Holds a window DC with the edit's font selected for one scope. hdc must be declared before old,
// since the font is selected into it during initialisation.
struct FontDC {
  HWND hwnd;
  HDC hdc;
  HGDIOBJ old;
  FontDC(HWND h, const EditState& s) : hwnd(h), hdc(GetDC(h)), old(tv::ctl::UseFont(hdc, s.font)) {}
  ~FontDC() {
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
  }
};

void DrawSpan(HDC hdc, const EditState& s, int x, int y, int from, int to, bool selected, COLORREF text,
              COLORREF back) {
  const std::string shown = DisplayText(s, from, to);
  SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  SetBkColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
  SetBkMode(hdc, OPAQUE);
  TextOut(hdc, x, y, shown.c_str(), static_cast<int>(shown.size()));
}

}  // namespace

// Counts whole lines only: a height of 60 with lines of 13 gives 4. The result is at least 1, even
// for an empty format rectangle.
int VisibleLines(const EditState& s) {
  return std::max(1, (s.format.bottom - s.format.top) / std::max(1, s.lineHeight));
}

void Paint(HWND hwnd, HDC hdc) {
  auto* s = StateOf(hwnd);
  if (!s) return;
  const DWORD style = StyleOf(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  HGDIOBJ oldFont = tv::ctl::UseFont(hdc, s->font);
  // Read-only and disabled edits are coloured as statics.
  const UINT msg = (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  HBRUSH brush = tv::ctl::ParentColors(hwnd, hdc, msg);
  if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  // Read once, after the parent and the grey text have set them, because DrawSpan overwrites the
  // DC's colours for selected text.
  const COLORREF text = GetTextColor(hdc), back = GetBkColor(hdc);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  const int saved = SaveDC(hdc);
  IntersectClipRect(hdc, s->format.left, s->format.top, s->format.right, s->format.bottom);
  const bool showSel = s->focus || (style & ES_NOHIDESEL);
  const int selMin = SelMin(*s), selMax = SelMax(*s);
  // One line more than fits whole is drawn, so a partly visible bottom line appears; the clip
  // region trims it.
  const int last = std::min(static_cast<int>(s->lines.size()), s->firstLine + VisibleLines(*s) + 1);
  for (int i = s->firstLine; i < last; ++i) {
    const Line& l = s->lines[static_cast<size_t>(i)];
    const int y = s->format.top + (i - s->firstLine) * s->lineHeight;
    int x = LineLeft(hdc, hwnd, *s, l);
    const int a = showSel ? std::clamp(selMin, l.start, l.end) : l.end;
    const int b = showSel ? std::clamp(selMax, l.start, l.end) : l.end;
    const int cuts[4] = {l.start, a, b, l.end};
    for (int k = 0; k < 3; ++k) {
      if (cuts[k + 1] <= cuts[k]) continue;
      DrawSpan(hdc, *s, x, y, cuts[k], cuts[k + 1], k == 1, text, back);
      x += Width(hdc, *s, cuts[k], cuts[k + 1]);
    }
  }
  RestoreDC(hdc, saved);
  SelectObject(hdc, oldFont);
}

// Paints at once instead of waiting for WM_PAINT. HideCaret and ShowCaret count their calls, so
// they must stay paired.
void Redraw(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  HideCaret(hwnd);
  HDC hdc = GetDC(hwnd);
  Paint(hwnd, hdc);
  ReleaseDC(hwnd, hdc);
  ShowCaret(hwnd);
}

POINT PosFromChar(HWND hwnd, EditState& s, int index) {
  const int line = LineOfChar(s, index);
  const Line& l = s.lines[static_cast<size_t>(line)];
  FontDC dc(hwnd, s);
  const int x = LineLeft(dc.hdc, hwnd, s, l) + Width(dc.hdc, s, l.start, std::clamp(index, l.start, l.end));
  return POINT{x, s.format.top + (line - s.firstLine) * s.lineHeight};
}

int CharFromPos(HWND hwnd, EditState& s, POINT p) {
  int line = s.firstLine + (p.y - s.format.top) / std::max(1, s.lineHeight);
  // Division rounds towards zero, so a point just above the rectangle would otherwise land on the
  // first visible line instead of the one before it.
  if (p.y < s.format.top) line = s.firstLine - 1;
  line = std::clamp(line, 0, static_cast<int>(s.lines.size()) - 1);
  const Line& l = s.lines[static_cast<size_t>(line)];
  FontDC dc(hwnd, s);
  const int left = LineLeft(dc.hdc, hwnd, s, l);
  // Finds the nearest character boundary; on a tie the earlier one stays.
  int best = l.start, bestDistance = std::abs(p.x - left);
  for (int i = l.start + 1; i <= l.end; ++i) {
    const int d = std::abs(p.x - (left + Width(dc.hdc, s, l.start, i)));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void PlaceCaret(HWND hwnd, EditState& s) {
  if (!s.focus) return;
  const POINT p = PosFromChar(hwnd, s, s.caret);
  SetCaretPos(p.x, p.y);
}

void UpdateScrollBars(HWND hwnd, EditState& s) {
  const DWORD style = StyleOf(hwnd);
  if (!(style & ES_MULTILINE)) return;
  if (style & WS_VSCROLL) {
    // The edit keeps its bars and greys them when everything shows.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                  std::max(0, static_cast<int>(s.lines.size()) - 1), static_cast<UINT>(VisibleLines(s)), s.firstLine, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  }
  if (style & WS_HSCROLL) {
    const int width = s.format.right - s.format.left;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, std::max(width, 0),
                  static_cast<UINT>(std::max(width, 1)), s.xOffset, 0};
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
  }
}

void ShowCaretPlace(HWND hwnd, EditState& s) {
  const DWORD style = StyleOf(hwnd);
  const bool multi = style & ES_MULTILINE;
  if (multi) {
    const int line = LineOfChar(s, s.caret);
    if (line < s.firstLine) s.firstLine = line;
    else if (line >= s.firstLine + VisibleLines(s)) s.firstLine = line - VisibleLines(s) + 1;
  }
  if (!(style & (ES_CENTER | ES_RIGHT)) && (!multi || (style & (ES_AUTOHSCROLL | WS_HSCROLL)))) {
    const int width = s.format.right - s.format.left;
    const Line& l = s.lines[static_cast<size_t>(LineOfChar(s, s.caret))];
    FontDC dc(hwnd, s);
    // Measured from the line's start, without scrolling. With a width of 90 and xOffset 0, a caret
    // at 100 moves xOffset to 40, leaving it 60 from the left edge.
    const int x = Width(dc.hdc, s, l.start, std::clamp(s.caret, l.start, l.end));
    // Scroll by a third of the width, as the original jumps ahead.
    if (x < s.xOffset) s.xOffset = std::max(0, x - width / 3);
    else if (x > s.xOffset + width - 1) s.xOffset = x - width + width / 3;
  }
  UpdateScrollBars(hwnd, s);
  Redraw(hwnd);
  PlaceCaret(hwnd, s);
}

void ScrollLines(HWND hwnd, EditState& s, int lines) {
  const int maxFirst = std::max(0, static_cast<int>(s.lines.size()) - 1);
  const int first = std::clamp(s.firstLine + lines, 0, maxFirst);
  if (first == s.firstLine) return;
  s.firstLine = first;
  UpdateScrollBars(hwnd, s);
  Redraw(hwnd);
  PlaceCaret(hwnd, s);
}

}  // namespace tv::edit
