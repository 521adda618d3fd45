// What the common dialogs share (CommonDialogSupport.h) and their extended
// error.
#include "CommonDialogSupport.h"

#include <windows.h>

#include "win32/WinModule.h"

namespace tv::cdlg {

namespace {

// One value per thread, so a dialog failing on one thread does not change what another reads from
// CommDlgExtendedError.
thread_local DWORD lastError = 0;
constexpr const char* kStateProperty = "tv.CommonDialogState";

}  // namespace

void SetError(DWORD code) { lastError = code; }
DWORD LastError() { return lastError; }

bool KnownSize(DWORD size, std::initializer_list<size_t> versions) {
  for (size_t version : versions)
    if (size == version) return true;
  return false;
}

TemplateSource OwnTemplate(int ordinal) { return {tv::ThisModule(), MAKEINTRESOURCE(ordinal), nullptr}; }

const DLGTEMPLATE* LoadTemplate(const TemplateSource& source) {
  // A template in memory wins: module and name are not looked at, so they may be null here.
  if (source.memory) return static_cast<const DLGTEMPLATE*>(source.memory);
  if (!source.module) {
    SetError(CDERR_NOHINSTANCE);
    return nullptr;
  }
  if (!source.name) {
    SetError(CDERR_NOTEMPLATE);
    return nullptr;
  }
  HRSRC found = FindResource(source.module, source.name, RT_DIALOG);
  if (!found) {
    SetError(CDERR_FINDRESFAILURE);
    return nullptr;
  }
  HGLOBAL loaded = LoadResource(source.module, found);
  if (!loaded) {
    SetError(CDERR_LOADRESFAILURE);
    return nullptr;
  }
  const void* bytes = LockResource(loaded);
  // No early return is needed, since the null pointer itself goes back to the caller with the
  // error set.
  if (!bytes) SetError(CDERR_LOCKRESFAILURE);
  return static_cast<const DLGTEMPLATE*>(bytes);
}

INT_PTR RunDialog(const TemplateSource& source, HWND owner, DLGPROC proc, LPARAM state) {
  const DLGTEMPLATE* dialogTemplate = LoadTemplate(source);
  // Leaves before CDERR_DIALOGFAILURE can be set, so the more exact code from LoadTemplate
  // survives.
  if (!dialogTemplate) return -1;
  // A template in memory may come without a module; this layer's own then stands in as the
  // instance.
  const HINSTANCE module = source.module ? source.module : tv::ThisModule();
  const INT_PTR result = DialogBoxIndirectParam(module, dialogTemplate, owner, proc, state);
  if (result == -1) SetError(CDERR_DIALOGFAILURE);
  return result;
}

void AttachState(HWND dialog, void* state) { SetProp(dialog, kStateProperty, static_cast<HANDLE>(state)); }

void* StateOf(HWND dialog) { return GetProp(dialog, kStateProperty); }

bool HookTakes(Hook hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return hook && hook(dialog, msg, wParam, lParam) != 0;
}

INT_PTR FinishInit(HWND dialog, void* state, Hook hook, WPARAM wParam, const void* record) {
  // Attached before the hook runs, because the hook may touch controls and so send messages to a
  // dialog procedure that needs its state.
  AttachState(dialog, state);
  if (!hook) return TRUE;
  // The hook's answer becomes that of WM_INITDIALOG, where FALSE means that the hook has set the
  // focus itself.
  return INT_PTR(hook(dialog, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(record)));
}

void ShowControl(HWND dialog, int id, bool show) {
  if (HWND control = GetDlgItem(dialog, id)) {
    ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    // A control that is only hidden can still be reached by its mnemonic, so it is disabled too.
    EnableWindow(control, show);
  }
}

void EnableControl(HWND dialog, int id, bool enable) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, enable);
}

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return {};
  // One character more than the length, for the null that GetWindowText writes. For "abc" the
  // buffer has 4, the call returns 3, and the resize drops the null.
  std::string text(size_t(GetWindowTextLength(control)) + 1, '\0');
  text.resize(size_t(GetWindowText(control, text.data(), int(text.size()))));
  return text;
}

void SendHelp(HWND owner, HWND dialog, LPARAM record) {
  static const UINT helpMessage = RegisterWindowMessage(HELPMSGSTRING);
  if (owner) SendMessage(owner, helpMessage, reinterpret_cast<WPARAM>(dialog), record);
}

int Ask(HWND dialog, const std::string& text, UINT type) {
  char title[256] = {};
  // Captions longer than 255 characters are cut to fit the buffer with its null.
  GetWindowText(dialog, title, sizeof title);
  return MessageBox(dialog, text.c_str(), title, type);
}

int AddComboItem(HWND dialog, int id, const std::string& text, LPARAM data) {
  HWND combo = GetDlgItem(dialog, id);
  if (!combo) return CB_ERR;
  const int index = int(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  // A sorted combo box may insert anywhere, so the data goes to the index returned. A negative
  // index is an error and is passed on as it is.
  if (index >= 0) SendMessage(combo, CB_SETITEMDATA, WPARAM(index), data);
  return index;
}

LPARAM ComboData(HWND dialog, int id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  // Refusing negative indexes lets a caller hand over ComboSelection's result unchecked when
  // nothing is selected.
  if (!combo || index < 0) return CB_ERR;
  return LPARAM(SendMessage(combo, CB_GETITEMDATA, WPARAM(index), 0));
}

int ComboSelection(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  return combo ? int(SendMessage(combo, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

void DrawItemText(const DRAWITEMSTRUCT& item, const std::string& text) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  RECT r = item.rcItem;
  // System colour brushes belong to the system, so this one is not deleted.
  HBRUSH back = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  FillRect(item.hDC, &r, back);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // Only the copy is indented by 2 pixels; the focus rectangle below uses the untouched rcItem and
  // spans the whole item.
  r.left += 2;
  // DT_NOPREFIX draws an "&" in the text as it stands instead of underlining the next letter.
  DrawText(item.hDC, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // DrawFocusRect works by XOR, so it relies on the fresh fill above; drawn twice over the same
  // pixels it would vanish.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace tv::cdlg

DWORD CommDlgExtendedError() { return tv::cdlg::LastError(); }
