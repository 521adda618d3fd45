#pragma once
// What the common dialogs share: the extended error of the thread, their
// templates (the layer's own or the caller's), the modal run, and the hook
// that sees each message first.
#include <windows.h>

#include "controls/CommonDialogIds.h"
#include "controls/CommonDialogs.h"

#include <string>
#include <vector>

namespace tv::cdlg {

// The thread's CommDlgExtendedError.
void SetError(DWORD code);
DWORD LastError();

// A record's size field holds one of its known versions.
bool KnownSize(DWORD size, std::initializer_list<size_t> versions);

// Where a dialog's template comes from: the layer's own ordinal, or the
// caller's (module and name, or a template in memory) when its flag asks.
struct TemplateSource {
  HINSTANCE module = nullptr;
  LPCSTR name = nullptr;
  const void* memory = nullptr;
};
TemplateSource OwnTemplate(int ordinal);
// Fails with the extended error set (CDERR_NOHINSTANCE, CDERR_NOTEMPLATE,
// CDERR_FINDRESFAILURE ...) and null.
const DLGTEMPLATE* LoadTemplate(const TemplateSource& source);

// Runs the dialog modally; 1 for OK, 0 for Cancel, -1 when it could not be
// made (CDERR_DIALOGFAILURE set).
INT_PTR RunDialog(const TemplateSource& source, HWND owner, DLGPROC proc, LPARAM state);

// The state object a dialog procedure keeps on its window.
void AttachState(HWND dialog, void* state);
void* StateOf(HWND dialog);

// The hook's turn at a message (after WM_INITDIALOG has reached it): TRUE
// when the hook took it, so the dialog does nothing more.
using Hook = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
bool HookTakes(Hook hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Ends WM_INITDIALOG once the dialog is set up: the state goes on the window
// only now (so the hook hears nothing before WM_INITDIALOG), and the hook,
// when there is one, gets WM_INITDIALOG with the record and gives the answer.
INT_PTR FinishInit(HWND dialog, void* state, Hook hook, WPARAM wParam, const void* record);

// Shows or hides (and enables or disables) a control when it exists.
void ShowControl(HWND dialog, int id, bool show);
void EnableControl(HWND dialog, int id, bool enable);
std::string ControlText(HWND dialog, int id);

// The owner's help message (HELPMSGSTRING) with the dialog's record.
void SendHelp(HWND owner, HWND dialog, LPARAM record);

// A message box over the dialog with the dialog's caption.
int Ask(HWND dialog, const std::string& text, UINT type);

// Combo box helpers that answer CB_ERR when the control is missing.
int AddComboItem(HWND dialog, int id, const std::string& text, LPARAM data);
LPARAM ComboData(HWND dialog, int id, int index);
int ComboSelection(HWND dialog, int id);

// Paints an owner-drawn list or combo item's text (the classic look, with
// the selection's colours) for controls of a caller's template.
void DrawItemText(const DRAWITEMSTRUCT& item, const std::string& text);

}  // namespace tv::cdlg
