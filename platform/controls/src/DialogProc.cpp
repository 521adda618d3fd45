// The dialog class "#32770" and its default procedure, the dialogs' state,
// the focus and default push button, and the item helpers.
#include "DialogState.h"
#include "WindowState.h"

#include "controls/DialogDriver.h"
#include "win32/SystemClasses.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>

namespace tv::dlg {
namespace {

// The mutex guards the map, not the states in it: FindDialog hands out a shared_ptr, and the
// fields are then read and written without this lock.
struct Dialogs {
  std::mutex mutex;
  std::map<HWND, std::shared_ptr<DialogState>> all;
};

Dialogs& State() {
  static auto* dialogs = new Dialogs;
  return *dialogs;
}

LRESULT CALLBACK DialogClassProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) { return DefDlgProc(hDlg, msg, wp, lp); }

void RegisterDialogClass() {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = DialogClassProc;
  // Room for DWLP_DLGPROC and DWLP_MSGRESULT, which DefDlgProc reads and writes in each dialog
  // window.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = tv::ThisModule();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
  wc.lpszClassName = "#32770";
  RegisterClassEx(&wc);
}

const bool kDialogClassRegistered = tv::AddSystemClassRegistrar(&RegisterDialogClass);

LRESULT DialogCode(HWND ctl) { return ctl ? SendMessage(ctl, WM_GETDLGCODE, 0, 0) : 0; }

bool IsControlParent(HWND w) { return GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT; }

// The window's own WS_VISIBLE: a dialog's controls count while the dialog
// itself is still hidden (WM_INITDIALOG, the first focus).
bool ShowsItself(HWND w) { return GetWindowLongPtr(w, GWL_STYLE) & WS_VISIBLE; }

void CollectControls(HWND parent, bool all, std::vector<HWND>& out) {
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (IsControlParent(w)) {
      // A control parent is replaced by its children and is never listed itself. Without all, a
      // hidden or disabled one drops its whole subtree; other controls are listed whatever their
      // state, so the tab and mnemonic searches test that themselves.
      if (all || (ShowsItself(w) && IsWindowEnabled(w))) CollectControls(w, all, out);
      continue;
    }
    out.push_back(w);
  }
}

// These messages answer with the dialog procedure's own return value.
bool AnswersDirectly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

LRESULT FaceColours(HDC dc) {
  SetBkColor(dc, GetSysColor(COLOR_3DFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
}

LRESULT EraseBackground(HWND hDlg, HDC dc) {
  // Asks the dialog itself, so that its procedure may choose the brush; a null answer falls back
  // to the face colour.
  auto brush = reinterpret_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(hDlg)));
  if (!brush) brush = GetSysColorBrush(COLOR_3DFACE);
  RECT r{};
  GetClientRect(hDlg, &r);
  FillRect(dc, &r, brush);
  return 1;
}

// WM_CLOSE is the Cancel button's click (nothing when it is disabled).
void CloseAsCancel(HWND hDlg) {
  HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  // Posted, so WM_CLOSE has returned before the command runs and perhaps destroys the window.
  PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

bool IsOwnControl(HWND hDlg, HWND w) { return w && IsWindow(w) && IsChild(hDlg, w); }

bool IsPushButton(HWND w) { return w && (DialogCode(w) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)); }

void RestoreFocus(HWND hDlg) {
  auto s = FindDialog(hDlg);
  // The focus set while the dialog was hidden (in WM_INITDIALOG) or that it
  // had when it lost the activation, else its own record, else the first stop.
  HWND target = tv::wm::FocusToRestore(hDlg);
  // The recorded control may have been destroyed since, or moved out of the dialog, hence the
  // check before it is used.
  if (!target) target = s && IsOwnControl(hDlg, s->focus) ? s->focus : GetNextDlgTabItem(hDlg, nullptr, FALSE);
  if (target) SetDialogFocus(hDlg, target);
}

LRESULT DefaultDialogMessage(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return EraseBackground(hDlg, reinterpret_cast<HDC>(wp));
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX: return FaceColours(reinterpret_cast<HDC>(wp));
    case WM_CLOSE: CloseAsCancel(hDlg); return 0;
    case WM_NEXTDLGCTL: {
      // A nonzero low word of lp means that wp is the control's handle; otherwise wp is the
      // direction, nonzero for the previous tab stop.
      HWND target = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hDlg, GetFocus(), wp != 0);
      if (target) SetDialogFocus(hDlg, target);
      return 0;
    }
    case DM_GETDEFID: {
      auto s = FindDialog(hDlg);
      // An id of 0 means none, and the answer without DC_HASDEFID makes PressEnter fall back to
      // IDOK.
      return s && s->defId ? MAKELRESULT(s->defId, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
      if (auto s = FindDialog(hDlg)) s->defId = static_cast<WORD>(wp);
      UpdateDefaultButton(hDlg, GetFocus());
      return TRUE;
    }
    case DM_REPOSITION: return 0;
    case WM_GETFONT: {
      auto s = FindDialog(hDlg);
      return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    }
    case WM_SETFOCUS: RestoreFocus(hDlg); return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        if (auto s = FindDialog(hDlg); s && IsOwnControl(hDlg, GetFocus())) s->focus = GetFocus();
        return 0;
      }
      if (!IsOwnControl(hDlg, GetFocus())) RestoreFocus(hDlg);
      return 0;
    case WM_NCDESTROY: {
      DefWindowProc(hDlg, msg, wp, lp);
      // The state is still needed here for its font, so ForgetDialog comes last. RunModalDialog
      // holds its own shared_ptr and can read the result after this.
      if (auto s = FindDialog(hDlg); s && s->ownsFont) DeleteObject(s->font);
      ForgetDialog(hDlg);
      return 0;
    }
    default: return DefWindowProc(hDlg, msg, wp, lp);
  }
}

}  // namespace

std::shared_ptr<DialogState> FindDialog(HWND hDlg) {
  std::lock_guard lock(State().mutex);
  auto it = State().all.find(hDlg);
  return it == State().all.end() ? nullptr : it->second;
}

void AddDialog(HWND hDlg, std::shared_ptr<DialogState> state) {
  std::lock_guard lock(State().mutex);
  State().all[hDlg] = std::move(state);
}

void ForgetDialog(HWND hDlg) {
  std::lock_guard lock(State().mutex);
  State().all.erase(hDlg);
}

std::vector<HWND> DialogControls(HWND hDlg, bool all) {
  std::vector<HWND> out;
  CollectControls(hDlg, all, out);
  return out;
}

void SetDialogFocus(HWND hDlg, HWND hCtl) {
  // Read before SetFocus changes it: the check below needs to know whether a push button lost the
  // focus.
  const HWND previous = GetFocus();
  if (DialogCode(hCtl) & DLGC_HASSETSEL) SendMessage(hCtl, EM_SETSEL, 0, -1);
  if (auto s = FindDialog(hDlg)) s->focus = hCtl;
  SetFocus(hCtl);
  // The default border moves only when the focus comes to or leaves one of
  // the dialog's push buttons: between other controls (or when the focus
  // comes back on activation) it stays on the button the dialog gave it.
  if (IsPushButton(hCtl) || (IsOwnControl(hDlg, previous) && IsPushButton(previous))) UpdateDefaultButton(hDlg, hCtl);
}

void UpdateDefaultButton(HWND hDlg, HWND focus) {
  HWND wanted = nullptr;
  if (DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    wanted = focus;
  } else {
    // Asked by message, so a dialog procedure can supply its own default id.
    const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) wanted = tv::FindDialogControl(hDlg, LOWORD(def));
  }
  for (HWND ctl : DialogControls(hDlg, false)) {
    const LRESULT code = DialogCode(ctl);
    // Keeps the button's low style bits except its type: 0x0301 (centred, default) becomes 0x0300,
    // to which the new type is added.
    const auto style = static_cast<WPARAM>(GetWindowLongPtr(ctl, GWL_STYLE) & 0xFFFF & ~BS_TYPEMASK);
    // Only a button whose look must change gets a message, so a repeated call does not restyle the
    // others.
    if (ctl == wanted && (code & DLGC_UNDEFPUSHBUTTON)) {
      SendMessage(ctl, BM_SETSTYLE, style | BS_DEFPUSHBUTTON, TRUE);
    } else if (ctl != wanted && (code & DLGC_DEFPUSHBUTTON)) {
      SendMessage(ctl, BM_SETSTYLE, style | BS_PUSHBUTTON, TRUE);
    }
  }
}

}  // namespace tv::dlg

LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // The procedure is stored before the later messages of the creation, so it sees those;
    // WM_NCCREATE itself does not reach it.
    if (DLGPROC proc = tv::dlg::TakePendingDialogProc())
      SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    return DefWindowProc(hDlg, msg, wp, lp);
  }
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC))) {
    // Cleared first, so a procedure that reports a message handled without setting a result
    // answers 0 instead of a value left by an earlier message.
    SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hDlg, msg, wp, lp);
    // The procedure may have destroyed the window, and its extra bytes can then no longer be read.
    if (!IsWindow(hDlg)) return handled;
    // For the messages of AnswersDirectly the value is the answer itself, such as the brush for
    // WM_CTLCOLORDLG; elsewhere nonzero only means handled and the answer lies in DWLP_MSGRESULT.
    if (handled) return tv::dlg::AnswersDirectly(msg) ? handled : GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
  }
  return tv::dlg::DefaultDialogMessage(hDlg, msg, wp, lp);
}

// ------------------------------------------------------------------ items

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  if (!item) {
    // A missing item leaves an empty string, so the caller does not read an unset buffer.
    if (lpString && cchMax > 0) lpString[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, lpString, cchMax));
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? SetWindowText(item, lpString) : FALSE;
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  if (lpTranslated) *lpTranslated = FALSE;
  char text[64] = {};
  if (!GetDlgItemText(hDlg, nIDDlgItem, text, sizeof text)) return 0;
  const char* p = text;
  while (*p == ' ') ++p;
  const char* end = p;
  while (*end) ++end;
  while (end > p && end[-1] == ' ') --end;
  const bool negative = *p == '-';
  if (negative && !bSigned) return 0;
  if (negative) ++p;
  unsigned long long value = 0;
  auto [stop, error] = std::from_chars(p, end, value);
  // The whole trimmed text must be a number: "12a" stops early, "+5" does not start, and both give
  // 0. Since 0 is also a valid value, only lpTranslated tells failure from zero.
  if (error != std::errc{} || stop != end || p == end) return 0;
  // A negative number may reach 0x80000000, one more than a positive one, so with bSigned
  // -2147483648 is accepted and 2147483648 is not.
  if (bSigned ? value > (negative ? 0x80000000ull : 0x7FFFFFFFull) : value > 0xFFFFFFFFull) return 0;
  if (lpTranslated) *lpTranslated = TRUE;
  // For "-5" the value is 5 and the result 0xFFFFFFFB, which is -5 again once cast to int.
  return negative ? static_cast<UINT>(0u - static_cast<UINT>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  // The longest text, "-2147483648", takes 12 bytes with its terminator.
  char text[16];
  if (bSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
  } else {
    std::snprintf(text, sizeof text, "%u", uValue);
  }
  return SetDlgItemText(hDlg, nIDDlgItem, text);
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? SendMessage(item, Msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND item = GetDlgItem(hDlg, nIDButton);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  // A missing button reads as 0, the same as BST_UNCHECKED.
  return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // Ids without a control are skipped. For 100 to 102 with 101 chosen, 101 is checked and the
  // other two are cleared; a chosen id outside the range clears them all.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    if (HWND item = GetDlgItem(hDlg, id))
      SendMessage(item, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
