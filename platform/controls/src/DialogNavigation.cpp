// The dialog's keyboard: Tab through the tab stops (into nested control
// parents), arrows within groups, mnemonics, Enter, Esc and F1.
#include "DialogState.h"

#include "controls/DialogDriver.h"
#include "win32/WinText.h"

#include <algorithm>

namespace {

using tv::dlg::DialogControls;

// The window's own WS_VISIBLE: the controls count while the dialog is hidden.
bool ShowsItself(HWND w) { return GetWindowLongPtr(w, GWL_STYLE) & WS_VISIBLE; }

bool IsTabStop(HWND w) {
  return ShowsItself(w) && IsWindowEnabled(w) && (GetWindowLongPtr(w, GWL_STYLE) & WS_TABSTOP);
}

bool CanTakeFocus(HWND w) { return ShowsItself(w) && IsWindowEnabled(w); }

// With a message the control can answer for that key alone; without one it gives its general code.
// A null window answers 0, which has no flag set.
LRESULT DialogCode(HWND w, const MSG* msg = nullptr) {
  return w ? SendMessage(w, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

// The control of the dialog that holds (or is) the window.
HWND ControlOf(HWND hDlg, HWND w, const std::vector<HWND>& controls) {
  // Climbs from an inner window, such as the edit inside a combo box, to the listed control around
  // it.
  for (HWND p = w; p && p != hDlg; p = GetParent(p))
    if (std::find(controls.begin(), controls.end(), p) != controls.end()) return p;
  return nullptr;
}

bool IsGroupStart(HWND w) { return GetWindowLongPtr(w, GWL_STYLE) & WS_GROUP; }

// The siblings of a control from its group's WS_GROUP control up to the next one.
std::vector<HWND> GroupOf(HWND ctl) {
  std::vector<HWND> siblings;
  for (HWND w = GetWindow(ctl, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) siblings.push_back(w);
  const auto at = std::find(siblings.begin(), siblings.end(), ctl);
  if (at == siblings.end()) return {ctl};
  // Take siblings 1 to 5 with WS_GROUP on 2 and 4: from 3 the walk goes back to 2 and forward up
  // to 4, so the group is 2 and 3. Without any WS_GROUP all the siblings form one group.
  auto first = at;
  while (first != siblings.begin() && !IsGroupStart(*first)) --first;
  auto last = at + 1;
  while (last != siblings.end() && !IsGroupStart(*last)) ++last;
  return {first, last};
}

void SendCommand(HWND hDlg, int id, HWND ctl) {
  SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

// Enter: the focused push button, else the default id, else IDOK.
void PressEnter(HWND hDlg, HWND focus) {
  int id = IDOK;
  if (DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    id = GetDlgCtrlID(focus);
  } else if (const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0); HIWORD(def) == DC_HASDEFID) {
    id = LOWORD(def);
  }
  // A default id without a control still sends its command, with a null handle; only a disabled
  // button stops it.
  HWND button = tv::FindDialogControl(hDlg, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendCommand(hDlg, id, button);
}

void PressEscape(HWND hDlg) {
  HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  SendCommand(hDlg, IDCANCEL, cancel);
}

void PressHelp(HWND hDlg, HWND focus) {
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = focus ? GetDlgCtrlID(focus) : 0;
  info.hItemHandle = focus ? focus : hDlg;
  GetCursorPos(&info.MousePos);
  SendMessage(hDlg, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void MoveInGroup(HWND hDlg, HWND focus, bool previous) {
  HWND next = GetNextDlgGroupItem(hDlg, focus, previous);
  if (!next || next == focus) return;
  tv::dlg::SetDialogFocus(hDlg, next);
  const LRESULT code = DialogCode(next);
  // An automatic radio button is clicked so that the check follows the arrows; a plain one only
  // receives the focus.
  if ((code & DLGC_RADIOBUTTON) && (GetWindowLongPtr(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
    SendMessage(next, BM_CLICK, 0, 0);
}

// The character after the single '&' of a text, 0 when none.
char MnemonicOf(const std::string& text) {
  // For "Save && &Close" the pair is skipped as a literal ampersand and the result is 'C'. A lone
  // '&' at the end has nothing after it and gives 0.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;
  }
  return 0;
}

std::string TextOf(HWND w) {
  char text[512] = {};
  GetWindowText(w, text, sizeof text);
  return text;
}

// A static without prefixes shows its '&' as it is.
bool HasNoPrefix(HWND w) {
  char cls[16] = {};
  GetClassName(w, cls, sizeof cls);
  std::string name = cls;
  for (char& c : name) c = tv::AnsiToLower(c);
  return name == "static" && (GetWindowLongPtr(w, GWL_STYLE) & SS_NOPREFIX);
}

void ActivateMnemonic(HWND hDlg, HWND w, LRESULT code) {
  if (code & DLGC_STATIC) {
    // A label does not take the focus itself, so its mnemonic goes to the next tab stop after it.
    HWND next = GetNextDlgTabItem(hDlg, w, FALSE);
    if (next && next != w) tv::dlg::SetDialogFocus(hDlg, next);
  } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    // A push button is clicked without SetDialogFocus here; check boxes and radio buttons get the
    // focus first.
    SendMessage(w, BM_CLICK, 0, 0);
  } else if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
    tv::dlg::SetDialogFocus(hDlg, w);
    SendMessage(w, BM_CLICK, 0, 0);
  } else {
    tv::dlg::SetDialogFocus(hDlg, w);
  }
}

// The next control after the focus whose mnemonic is the character, by
// letter case folded as the code page folds it (æ/Æ, ø/Ø, å/Å too).
bool HandleMnemonic(HWND hDlg, HWND focus, char ch) {
  const std::vector<HWND> controls = DialogControls(hDlg, false);
  if (controls.empty()) return false;
  const char wanted = tv::AnsiToLower(ch);
  const HWND from = ControlOf(hDlg, focus, controls);
  // The search starts after the focused control and wraps, so controls that share a letter take
  // turns. With three controls and the focus on the last, start is 3 and the first index is 3 % 3
  // = 0; the focused control itself is tried last.
  const size_t start = from ? static_cast<size_t>(std::find(controls.begin(), controls.end(), from) - controls.begin()) + 1 : 0;
  for (size_t k = 0; k < controls.size(); ++k) {
    HWND w = controls[(start + k) % controls.size()];
    if (!ShowsItself(w)) continue;
    const LRESULT code = DialogCode(w);
    // A disabled label still counts, as it only points at another control.
    if (!(code & DLGC_STATIC) && !IsWindowEnabled(w)) continue;
    if (HasNoPrefix(w)) continue;
    const char m = MnemonicOf(TextOf(w));
    if (!m || tv::AnsiToLower(m) != wanted) continue;
    ActivateMnemonic(hDlg, w, code);
    return true;
  }
  return false;
}

bool HandleKeyDown(HWND hDlg, const MSG& msg) {
  const LRESULT code = DialogCode(msg.hwnd, &msg);
  // False sends the key on to the control: IsDialogMessage then translates and dispatches it.
  if (code & DLGC_WANTALLKEYS) return false;
  HWND focus = msg.hwnd;
  switch (msg.wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(hDlg, focus, GetKeyState(VK_SHIFT) < 0);
      if (next) tv::dlg::SetDialogFocus(hDlg, next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      MoveInGroup(hDlg, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
      return true;
    case VK_RETURN: PressEnter(hDlg, focus); return true;
    case VK_ESCAPE: PressEscape(hDlg); return true;
    case VK_F1: PressHelp(hDlg, focus == hDlg ? nullptr : focus); return true;
    default: return false;
  }
}

bool HandleChar(HWND hDlg, const MSG& msg, bool alt) {
  const LRESULT code = DialogCode(msg.hwnd, &msg);
  // With Alt held the letter is a mnemonic even in a control that wants characters, such as an
  // edit.
  if (!alt && (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) return false;
  const char ch = static_cast<char>(msg.wParam);
  // The cast matters where char is signed: code page letters such as æ would be negative and be
  // dropped as control characters.
  if (static_cast<unsigned char>(ch) < 0x20) return false;
  return HandleMnemonic(hDlg, msg.hwnd, ch);
}

}  // namespace

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  const std::vector<HWND> controls = DialogControls(hDlg, false);
  if (controls.empty()) return nullptr;
  const HWND from = hCtl ? ControlOf(hDlg, hCtl, controls) : nullptr;
  const auto n = static_cast<ptrdiff_t>(controls.size());
  // Starting values for no current control: forward, -1 + 1 gives index 0; backward with four
  // controls, (0 - 1) % 4 is -1, and adding 4 gives 3, the last.
  const ptrdiff_t at = from ? std::find(controls.begin(), controls.end(), from) - controls.begin() : (bPrevious ? 0 : -1);
  // From a known control the last step, k = n, comes back to it, so a sole tab stop is returned
  // itself.
  for (ptrdiff_t k = 1; k <= n; ++k) {
    const ptrdiff_t i = (((at + (bPrevious ? -k : k)) % n) + n) % n;
    if (IsTabStop(controls[static_cast<size_t>(i)])) return controls[static_cast<size_t>(i)];
  }
  return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!hCtl) return GetNextDlgTabItem(hDlg, nullptr, bPrevious);
  const std::vector<HWND> group = GroupOf(hCtl);
  const auto n = static_cast<ptrdiff_t>(group.size());
  const ptrdiff_t at = std::find(group.begin(), group.end(), hCtl) - group.begin();
  // Stops before n, so the control itself is not tested; getting it back from the end of the
  // function means there is nowhere to move.
  for (ptrdiff_t k = 1; k < n; ++k) {
    const ptrdiff_t i = (((at + (bPrevious ? -k : k)) % n) + n) % n;
    HWND w = group[static_cast<size_t>(i)];
    // A nested control parent (a page) is no member of the group.
    if (CanTakeFocus(w) && !(GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return w;
  }
  return hCtl;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
  if (!hDlg || !lpMsg) return FALSE;
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  if (CallMsgFilter(lpMsg, MSGF_DIALOGBOX)) return TRUE;
  bool handled = false;
  switch (lpMsg->message) {
    case WM_KEYDOWN: handled = HandleKeyDown(hDlg, *lpMsg); break;
    case WM_CHAR: handled = HandleChar(hDlg, *lpMsg, false); break;
    case WM_SYSCHAR: handled = HandleChar(hDlg, *lpMsg, true); break;
    default: break;
  }
  // A handled key is not translated, so Tab, Enter or Esc gives no WM_CHAR afterwards. TRUE either
  // way tells the caller that the message is done; dispatching it again would deliver it twice.
  if (!handled) {
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
  }
  return TRUE;
}
