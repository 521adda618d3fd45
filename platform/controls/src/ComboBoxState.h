#pragma once
// The "ComboBox" control: a selection field (an "Edit" child, id 1001, for
// CBS_SIMPLE and CBS_DROPDOWN; drawn by the combo box for CBS_DROPDOWNLIST)
// and a "ComboLBox" list holding the items (a child below the field for
// CBS_SIMPLE, else a pop-up shown under the field). ComboBox.cpp answers the
// messages, ComboBoxDrop.cpp opens and closes the list and handles keys,
// ComboBoxPaint.cpp draws.
#include <windows.h>

#include <string>

namespace tv::combo {

constexpr int kEditId = 1001;
constexpr int kListId = 1000;

struct ComboBox {
  HWND hwnd = nullptr;
  HWND list = nullptr;
  HWND edit = nullptr;
  WNDPROC editProc = nullptr;  // the edit's own procedure, under ours
  HFONT font = nullptr;
  int fieldItemHeight = 0;  // the height of item -1: the selection field's
  int dropHeight = 0;       // the pop-up list's greatest height
  int droppedWidth = 0;
  bool dropped = false;
  bool focused = false;
  bool extendedUI = false;
  bool listScrolls = false;  // created with WS_VSCROLL: the list has the bar
  bool sizingSelf = false;
  bool settingEditText = false;
  int selectionAtDrop = -1;
  int lastNotified = -1;  // the selection CBN_SELCHANGE last told
};

ComboBox* StateOf(HWND hwnd);
DWORD Style(const ComboBox& cb);
int Kind(const ComboBox& cb);  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
bool IsOwnerDrawn(const ComboBox& cb);
void Notify(const ComboBox& cb, UINT code);

// ---- layout ----
int FieldHeight(const ComboBox& cb);  // the window's height when closed
RECT ButtonRect(const ComboBox& cb);  // client coordinates; empty for CBS_SIMPLE
RECT FieldRect(const ComboBox& cb);   // inside the edge, left of the button
void Layout(ComboBox& cb);

// ---- the list and the field ----
int CurrentSelection(const ComboBox& cb);
// An item's text; empty for none and for lists without strings.
std::string ItemText(const ComboBox& cb, int index);
// The field shows the list's selection (the edit's text, or a repaint).
void ShowSelectionInField(ComboBox& cb);
// The list's selection changed under the user's hand.
void SelectionChangedByUser(ComboBox& cb);

// ---- dropping ----
void OpenList(ComboBox& cb, bool trackMouse);
// accept: CBN_SELENDOK (else CBN_SELENDCANCEL); quiet: neither (CB_SHOWDROPDOWN).
void CloseList(ComboBox& cb, bool accept, bool quiet = false);
void ToggleList(ComboBox& cb);
// A key for the combo box (from itself or its edit); TRUE when used.
bool OnKey(ComboBox& cb, UINT vk, bool alt);
void SubclassEdit(ComboBox& cb);

// ---- painting ----
void Paint(ComboBox& cb);

}  // namespace tv::combo
