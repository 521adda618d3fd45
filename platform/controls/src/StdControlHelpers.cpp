/*
 * Registers window classes for a family of controls and does work they share: choosing a font,
 * asking the parent for colours, reporting to it, reading text, and drawing greyed text and
 * images. Nothing is kept here between calls; a control's own state hangs off its window, and
 * drawing happens on the caller's device context. ParentColors and UseFont leave their choices set
 * in that context for the drawing that follows, while DrawGrayText restores what it changed.
 */
#include "StdControlHelpers.h"

#include "controls/WinStdControls.h"
#include "gdi/GdiSupport.h"

namespace tv::ctl {

void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  // Room for the state pointer that StateOf and MakeState keep at offset 0; without it their
  // window-long calls would fail.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClassEx(&wc);
}

HFONT FontOrDefault(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HGDIOBJ UseFont(HDC hdc, HFONT font) { return SelectObject(hdc, FontOrDefault(font)); }

void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // SendMessage returns only after the parent has handled the code, so the parent may have changed
  // or destroyed the control by then.
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH ParentColors(HWND hwnd, HDC hdc, UINT msg, HWND target) {
  // The parent starts from the system's colours and may change them.
  const bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(hdc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(hdc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
  HWND parent = target ? target : GetParent(hwnd);
  HBRUSH brush = nullptr;
  if (parent) brush = reinterpret_cast<HBRUSH>(SendMessage(parent, msg, reinterpret_cast<WPARAM>(hdc),
                                                           reinterpret_cast<LPARAM>(hwnd)));
  // With no parent, or a parent that answers 0, the default procedure supplies the brush.
  if (!brush) brush = reinterpret_cast<HBRUSH>(DefWindowProc(hwnd, msg, reinterpret_cast<WPARAM>(hdc),
                                                             reinterpret_cast<LPARAM>(hwnd)));
  return brush;
}

std::string WindowTextOf(HWND hwnd) {
  // One extra character leaves room for the terminator: for "OK" the buffer is 3 long,
  // GetWindowText copies 2, and the resize cuts the string to those 2.
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

void DrawGrayText(HDC hdc, const char* text, RECT r, UINT format) {
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
  // The highlight copy goes one pixel right and down and is drawn first, so that the grey text
  // lies on top of it.
  RECT shifted = r;
  OffsetRect(&shifted, 1, 1);
  DrawText(hdc, text, -1, &shifted, format);
  SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(hdc, text, -1, &r, format);
  SetTextColor(hdc, old);
  SetBkMode(hdc, mode);
}

SIZE ImageSize(HANDLE image, UINT type) {
  SIZE size{0, 0};
  if (!image) return size;
  if (type != IMAGE_BITMAP) {
    if (!tv::IconSize(static_cast<HICON>(image), &size)) size = SIZE{0, 0};
    return size;
  }
  BITMAP bm{};
  if (GetObject(static_cast<HBITMAP>(image), sizeof bm, &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
  return size;
}

void DrawImage(HDC hdc, HANDLE image, UINT type, int x, int y) {
  if (!image) return;
  if (type != IMAGE_BITMAP) {
    // Zero width and height without DI_DEFAULTSIZE make DrawIconEx use the icon's own size.
    DrawIconEx(hdc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
    return;
  }
  const SIZE size = ImageSize(image, type);
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, image);
  BitBlt(hdc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC before that is deleted; it stays the caller's and can
  // then be selected elsewhere.
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace tv::ctl
