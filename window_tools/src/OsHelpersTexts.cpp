// The OS_ texts: centred, engraved or embossed strings, word-wrapped texts
// and window texts.
#include "ostrel/OsFunctions.h"

#include <algorithm>
#include <cstring>

namespace {

// Selects a font for a scope; a null font leaves the current one.
class FontScope {
 public:
  // A null font gives a null old_, which tells the destructor that nothing was selected and
  // nothing needs restoring.
  FontScope(HDC dc, HFONT font) : dc_(dc), old_(font ? SelectObject(dc, font) : nullptr) {}
  ~FontScope() {
    if (old_) SelectObject(dc_, old_);
  }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Transparent text in one colour for a scope.
class TextScope {
 public:
  // Saves the background mode and text colour before the callers change them, so the context
  // returns to its former state on leaving the scope. The colour itself is set afterwards, by
  // TextAt or by the caller.
  explicit TextScope(HDC dc) : dc_(dc), mode_(SetBkMode(dc, TRANSPARENT)), colour_(GetTextColor(dc)) {}
  ~TextScope() {
    SetTextColor(dc_, colour_);
    SetBkMode(dc_, mode_);
  }
  TextScope(const TextScope&) = delete;
  TextScope& operator=(const TextScope&) = delete;

 private:
  HDC dc_;
  int mode_;
  COLORREF colour_;
};

// Leaves its colour set in the context; OS_DrawString holds a TextScope around its calls, which
// restores the earlier one.
void TextAt(HDC dc, int x, int y, const char* text, COLORREF colour) {
  SetTextColor(dc, colour);
  TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

// Shared by measuring and drawing, so that both break the lines in the same places.
constexpr UINT kBroken = DT_WORDBREAK | DT_CENTER;

}  // namespace

// Measures the text as a single line in the given font and stores the top left corner at which to
// draw it. Nothing is drawn here.
int OS_CenterText(HDC hdc, HFONT hFont, RECT* lpRect, const char* lpszText, POINT* lpPosition) {
  if (!lpRect || !lpszText || !lpPosition) return 0;
  FontScope font(hdc, hFont);
  SIZE extent{};
  GetTextExtentPoint32(hdc, lpszText, static_cast<int>(std::strlen(lpszText)), &extent);
  const LONG width = lpRect->right - lpRect->left;
  const LONG height = lpRect->bottom - lpRect->top;
  // Between 10 and 110, a text 40 wide starts at 10 + (100 - 40) / 2 = 40. One 140 wide would
  // start at -10, so the maximum moves it back to 10 and it runs over at the right instead.
  lpPosition->x = std::max(lpRect->left, lpRect->left + (width - extent.cx) / 2);
  lpPosition->y = std::max(lpRect->top, lpRect->top + (height - extent.cy) / 2);
  return 1;
}

int OS_DrawString(const char* lpszText, HDC hdc, int x, int y, HFONT hFont, COLORREF crColor, int nFlags) {
  if (!lpszText) return 0;
  FontScope font(hdc, hFont);
  TextScope scope(hdc);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  // Bit 1 is tested first, so flags of 3 draw the same as 1. The two bits differ in which side
  // gets the shadow colour and which the highlight.
  if (nFlags & 1) {
    TextAt(hdc, x - 1, y - 1, lpszText, shadow);
    TextAt(hdc, x + 1, y + 1, lpszText, highlight);
  } else if (nFlags & 2) {
    TextAt(hdc, x - 1, y - 1, lpszText, highlight);
    TextAt(hdc, x + 1, y + 1, lpszText, shadow);
  }
  // Drawn last, so that the text in its own colour lies over the two shifted copies.
  TextAt(hdc, x, y, lpszText, crColor);
  return 1;
}

int OS_GetBrokenStrSize(HDC hdc, const char* lpszText, RECT* lpRect, HFONT hFont, SIZE* lpSize) {
  if (!lpszText || !lpRect || !lpSize) return 0;
  FontScope font(hdc, hFont);
  const LONG width = lpRect->right - lpRect->left;
  const LONG height = lpRect->bottom - lpRect->top;
  RECT needed{0, 0, width, 0};
  // DT_CALCRECT draws nothing and changes the rectangle to fit the text. A word wider than the
  // rectangle can widen it, hence the limit to the given width and height below.
  DrawText(hdc, lpszText, -1, &needed, kBroken | DT_CALCRECT);
  lpSize->cx = std::min(needed.right - needed.left, width);
  lpSize->cy = std::min(needed.bottom - needed.top, height);
  return 1;
}

int OS_DrawBrokenStr(HDC hdc, const char* lpszText, RECT* lpRect, HFONT hFont, COLORREF crColor) {
  SIZE size{};
  // This call also rejects a null text or rectangle before either is used below. Its own font
  // scope has ended on return, so the font is selected again for drawing.
  if (!OS_GetBrokenStrSize(hdc, lpszText, lpRect, hFont, &size)) return 0;
  FontScope font(hdc, hFont);
  TextScope scope(hdc);
  SetTextColor(hdc, crColor);
  // Centred across by the drawing, down by starting lower.
  RECT area = *lpRect;
  // With a rectangle from 0 to 100 and a text 40 high, drawing starts at 30.
  area.top = std::max(lpRect->top, lpRect->top + (lpRect->bottom - lpRect->top - size.cy) / 2);
  DrawText(hdc, lpszText, -1, &area, kBroken);
  return 1;
}

// The caller owns the returned block and releases it with OS_FreeWndText. An empty window text
// gives null, just like a failed allocation.
char* OS_GetWndText(HWND hWnd) {
  const int length = GetWindowTextLength(hWnd);
  if (length <= 0) return nullptr;
  auto* text = static_cast<char*>(LocalAlloc(LMEM_FIXED, static_cast<SIZE_T>(length) + 1));
  if (!text) return nullptr;
  GetWindowText(hWnd, text, length + 1);
  return text;
}

int OS_FreeWndText(const char* lpszText) {
  if (!lpszText) return 0;
  // A fixed local block: its pointer is its handle.
  LocalFree(reinterpret_cast<HLOCAL>(const_cast<char*>(lpszText)));
  return 1;
}

int OS_DrawWndText(HWND hWnd, HDC hdc, RECT* lpRect, HFONT hFont, COLORREF crColor, int nFlags) {
  char* text = OS_GetWndText(hWnd);
  if (!text) return 0;
  POINT position{};
  // A failed centring, as with a null rectangle, skips the drawing; the text is released below in
  // either case.
  const int result = OS_CenterText(hdc, hFont, lpRect, text, &position) &&
                     OS_DrawString(text, hdc, position.x, position.y, hFont, crColor, nFlags);
  OS_FreeWndText(text);
  return result;
}
