/*
 * Implements small button, edit, label and logging window classes, and the helpers that inject
 * keys into dialogs built from them. A control keeps its state on its own window: the check in
 * GWLP_USERDATA, the font and the selection mark in properties, the kind of button in the style.
 * Buttons, edits and labels tell the dialog manager how to treat them through WM_GETDLGCODE, and a
 * click reaches the parent as WM_COMMAND. RegisterTestClasses must run before a template that
 * names these classes is created.
 */
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include "display/Headless.h"

namespace dlgtest {
namespace {

UINT ButtonType(HWND w) { return static_cast<UINT>(GetWindowLongPtr(w, GWL_STYLE) & BS_TYPEMASK); }
bool IsRadio(HWND w) { return ButtonType(w) == BS_RADIOBUTTON || ButtonType(w) == BS_AUTORADIOBUTTON; }
bool IsPush(HWND w) { return ButtonType(w) == BS_PUSHBUTTON || ButtonType(w) == BS_DEFPUSHBUTTON; }

void Notify(HWND w, WORD code) {
  SendMessage(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), code), reinterpret_cast<LPARAM>(w));
}

// An auto radio button checks itself and clears the others of its group.
void CheckInGroup(HWND w) {
  HWND first = w;
  // Walks back to the control that opens the group, or to the first sibling if none has WS_GROUP.
  while (!(GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP) && GetWindow(first, GW_HWNDPREV))
    first = GetWindow(first, GW_HWNDPREV);
  for (HWND s = first; s; s = GetWindow(s, GW_HWNDNEXT)) {
    // The next WS_GROUP starts another group, whose checks must stay.
    if (s != first && (GetWindowLongPtr(s, GWL_STYLE) & WS_GROUP)) break;
    if (IsRadio(s)) SendMessage(s, BM_SETCHECK, s == w ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void PaintFace(HWND w, bool sunken) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT r{};
  GetClientRect(w, &r);
  FillRect(dc, &r, GetSysColorBrush(sunken ? COLOR_WINDOW : COLOR_3DFACE));
  if (sunken || IsPush(w)) DrawEdge(dc, &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (!sunken && ButtonType(w) == BS_DEFPUSHBUTTON) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(w, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  const std::string text = Text(w);
  RECT t = r;
  InflateRect(&t, -3, -1);
  // Only a radio button or check box shows a mark; push buttons and edits never do.
  const bool check = !sunken && !IsPush(w) && GetWindowLongPtr(w, GWLP_USERDATA);
  DrawText(dc, ((check ? "(x) " : "") + text).c_str(), -1, &t,
           (IsPush(w) ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : DT_LEFT) | (sunken ? DT_NOPREFIX : 0));
  if (GetFocus() == w) DrawFocusRect(dc, &t);
  EndPaint(w, &ps);
}

LRESULT CALLBACK ButtonProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_GETDLGCODE:
      // The dialog manager reads this answer to find the button that is the default and to move
      // that role with BM_SETSTYLE.
      if (IsPush(w)) return DLGC_BUTTON | (ButtonType(w) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return DLGC_BUTTON | (IsRadio(w) ? DLGC_RADIOBUTTON : 0);
    case BM_SETSTYLE:
      // Replaces the low word, where the button kind is, and keeps the WS_ bits above it, such as
      // WS_GROUP and WS_TABSTOP.
      SetWindowLongPtr(w, GWL_STYLE, (GetWindowLongPtr(w, GWL_STYLE) & ~0xFFFF) | LOWORD(wp));
      InvalidateRect(w, nullptr, TRUE);
      return 0;
    case BM_GETCHECK: return GetWindowLongPtr(w, GWLP_USERDATA);
    case BM_SETCHECK:
      SetWindowLongPtr(w, GWLP_USERDATA, static_cast<LONG_PTR>(wp));
      InvalidateRect(w, nullptr, TRUE);
      return 0;
    case BM_CLICK:
      // The check changes before the parent is told, so a handler of BN_CLICKED reads the new
      // state.
      if (ButtonType(w) == BS_AUTORADIOBUTTON) CheckInGroup(w);
      if (ButtonType(w) == BS_AUTOCHECKBOX) SendMessage(w, BM_SETCHECK, !GetWindowLongPtr(w, GWLP_USERDATA), 0);
      Notify(w, BN_CLICKED);
      return 0;
    case WM_LBUTTONUP:
      SetFocus(w);
      SendMessage(w, BM_CLICK, 0, 0);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(w, nullptr, TRUE); return 0;
    case WM_SETFONT: SetProp(w, "font", reinterpret_cast<HANDLE>(wp)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetProp(w, "font"));
    case WM_PAINT: PaintFace(w, false); return 0;
    default: return DefWindowProc(w, m, wp, lp);
  }
}

bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

LRESULT CALLBACK EditProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  const bool multiLine = GetWindowLongPtr(w, GWL_STYLE) & ES_MULTILINE;
  switch (m) {
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (!multiLine) return code;
      const auto* msg = reinterpret_cast<const MSG*>(lp);
      // lParam is null when the dialog asks in general and not about one message.
      const bool key = msg && msg->message == WM_KEYDOWN;
      // Enter without Ctrl and Esc are the dialog's.
      if (key && ((msg->wParam == VK_RETURN && !CtrlDown()) || msg->wParam == VK_ESCAPE)) return code;
      return code | DLGC_WANTALLKEYS;
    }
    case WM_CHAR: {
      std::string text = Text(w);
      if (wp == '\r' || wp == '\n') {  // Ctrl+Enter types a line feed
        if (multiLine) text += "\r\n";
      } else if (wp >= 0x20) {
        // Text is added at the end, one byte of the ANSI code page at a time; other control
        // characters are dropped.
        text += static_cast<char>(wp);
      }
      SetWindowText(w, text.c_str());
      return 0;
    }
    case EM_SETSEL:
      // From 0 to -1 means the whole text. The property is nonzero only then, and the Tab test
      // reads it.
      SetProp(w, "selectAll", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(wp == 0 && lp == -1)));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(w, nullptr, TRUE); return 0;
    case WM_SETFONT: SetProp(w, "font", reinterpret_cast<HANDLE>(wp)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetProp(w, "font"));
    case WM_PAINT: PaintFace(w, true); return 0;
    default: return DefWindowProc(w, m, wp, lp);
  }
}

LRESULT CALLBACK LabelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT: SetProp(w, "font", reinterpret_cast<HANDLE>(wp)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetProp(w, "font"));
    case WM_PAINT: PaintFace(w, false); return 0;
    default: return DefWindowProc(w, m, wp, lp);
  }
}

LRESULT CALLBACK LoggedProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CREATE || m == WM_SETFONT) Log().push_back({w, m, wp, lp});
  return DefWindowProc(w, m, wp, lp);
}

// Every SetUp registers the same names again. The result is ignored because a repeated
// registration just fails and the first one stays in force.
void Register(const char* name, WNDPROC proc) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassEx(&wc);
}

// A modifier of 0 means none, and no key is sent.
UINT Modifier(UINT modifier, bool down) {
  if (modifier) down ? tv::headless::PressKey(modifier) : tv::headless::ReleaseKey(modifier);
  return modifier;
}

}  // namespace

void RegisterTestClasses() {
  Register("TestButton", ButtonProc);
  Register("TestEdit", EditProc);
  Register("TestLabel", LabelProc);
  Register("TestLogged", LoggedProc);
}

std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

void Key(HWND dialog, UINT vk, UINT modifier) {
  // The modifier is held around the whole keystroke, and the dialog is pumped only after its
  // release.
  Modifier(modifier, true);
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
  Modifier(modifier, false);
  Pump(dialog);
}

void Type(HWND dialog, const std::string& text, UINT modifier) {
  Modifier(modifier, true);
  tv::headless::TypeKeys(text);
  Modifier(modifier, false);
  Pump(dialog);
}

int FocusId() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

std::string Text(HWND w) {
  // Longer text is cut to 511 characters and the terminator.
  char text[512] = {};
  GetWindowText(w, text, sizeof text);
  return text;
}

}  // namespace dlgtest
