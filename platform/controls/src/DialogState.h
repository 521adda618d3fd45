#pragma once
// What the dialog manager keeps of each dialog window, shared by its
// creation, default procedure, navigation and modal loop.
#include <windows.h>

#include <memory>
#include <span>
#include <vector>

namespace tv::dlg {

struct DialogState {
  HFONT font = nullptr;     // the template's font (null: the system font)
  bool ownsFont = false;
  int unitX = 8;            // pixels per 4 horizontal dialog units
  int unitY = 16;           // pixels per 8 vertical dialog units
  WORD defId = 0;           // the default push button's id, 0 for none
  HWND focus = nullptr;     // the control that had the focus last
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND disabledOwner = nullptr;  // the owner a modal dialog disabled
  int templateId = 0;
};

// Null for a window that is not a dialog of this manager.
std::shared_ptr<DialogState> FindDialog(HWND hDlg);
void AddDialog(HWND hDlg, std::shared_ptr<DialogState> state);
void ForgetDialog(HWND hDlg);

// Dialog units of a font: the average width of the 52 letters and the
// height of its cell, in pixels.
void DialogUnitsOf(HFONT font, const char* face, int pointSize, int& unitX, int& unitY);

// Moves the focus to a control as the dialog manager does: an edit's text
// selected, the default push button following the focus.
void SetDialogFocus(HWND hDlg, HWND hCtl);
// Gives the default look to the push button that the focus (or else the
// dialog's default id) makes the default one, and takes it from the others.
void UpdateDefaultButton(HWND hDlg, HWND focus);

// The dialog's controls in dialog order, descending into control parents
// (all of them, or only those visible and enabled).
std::vector<HWND> DialogControls(HWND hDlg, bool all);

// Set while the driver ends a window unattended (a box then gives its
// default button for Esc).
bool EndingUnattended();

// Creates a dialog from a read template (the creation of every entry point).
HWND CreateFromBytes(HINSTANCE instance, std::span<const uint8_t> bytes, HWND parent, DLGPROC proc,
                     LPARAM param, bool modal, int templateId);
// The bytes an indirect template may span (its global block when it is one).
size_t IndirectTemplateSize(const void* p);
// Runs a modal dialog made by CreateFromBytes, then destroys it.
INT_PTR RunModalDialog(HWND hDlg, HWND owner, UINT filter);
// The window a modal window disables: the parent's top-level window.
HWND OwnerOf(HWND parent);
// The procedure of the dialog being created on this thread, taken once.
DLGPROC TakePendingDialogProc();

}  // namespace tv::dlg
