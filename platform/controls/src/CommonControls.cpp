/*
 * Gives the common controls their start-up calls and a small set of shared helpers. Both init
 * functions lead to EnsureSystemClasses, while the tv::cc helpers register a control class, send
 * WM_NOTIFY from a control and choose or measure its font. NotifySimple goes through Notify, and
 * ControlFontHeight through ControlFont, so the parent lookup and the font fallback are each kept
 * in one place.
 */
#include "CommonControlsSupport.h"

#include "win32/SystemClasses.h"

void InitCommonControls() { tv::EnsureSystemClasses(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  // Every class is there from the start; the record is only checked for
  // presence, any size being taken.
  if (!picce) return FALSE;
  tv::EnsureSystemClasses();
  return TRUE;
}

namespace tv::cc {

void RegisterControlClass(LPCSTR name, WNDPROC proc, UINT style, HBRUSH background) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  // Room for one pointer at offset 0, where ControlProc stores the state object and StateOf reads
  // it.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = nullptr;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassEx(&wc);
}

LRESULT Notify(HWND hwnd, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  hdr->code = code;
  HWND parent = GetParent(hwnd);
  // GetParent gives nothing for an owned overlapped window, so the owner is asked before the
  // notification is dropped with 0.
  if (!parent) parent = GetWindow(hwnd, GW_OWNER);
  if (!parent) return 0;
  return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT NotifySimple(HWND hwnd, UINT code) {
  NMHDR hdr{};
  return Notify(hwnd, code, &hdr);
}

HFONT ControlFont(HFONT chosen) {
  return chosen ? chosen : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int ControlFontHeight(HWND hwnd, HFONT chosen) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(chosen));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight;
}

}  // namespace tv::cc
