#pragma once
// The "ListBox" control and the "ComboLBox" list of a combo box: the items,
// the selection, the view, and the owner that draws, measures, compares and
// deletes items. ListBox.cpp answers the messages, ListBoxPaint.cpp draws,
// ListBoxInput.cpp handles the mouse and the keyboard.
#include <windows.h>

#include <string>
#include <vector>

namespace tv::lists {

struct Item {
  std::string text;   // lists with strings only
  ULONG_PTR data = 0;  // item data (the whole item for lists without strings)
  bool selected = false;  // multiple- and extended-selection lists
  int height = 0;         // variable-height owner-drawn lists
};

enum class SelectionKind { kSingle, kMultiple, kExtended, kNone };

struct ListBox {
  HWND hwnd = nullptr;
  HWND combo = nullptr;  // the combo box this list belongs to, or null
  std::vector<Item> items;
  int top = 0;          // first visible item
  int caret = -1;       // the focus item
  int anchor = -1;      // where an extended range starts
  int current = -1;     // single selection: the selected item
  int itemHeight = 0;   // fixed height (also the default of variable lists)
  int horizontalExtent = 0;
  int horizontalPos = 0;
  HFONT font = nullptr;
  bool redraw = true;
  bool focused = false;
  bool tracking = false;         // the left button went down and is held
  bool selectionMoved = false;   // since the button went down
  bool syncingBars = false;      // SyncScrollBars is changing the frame
  bool wantsVScroll = false;     // created with WS_VSCROLL / WS_HSCROLL: the
  bool wantsHScroll = false;     // bars come and go with the need for them
  bool sizing = false;           // keeping the integral height
  std::vector<int> tabStops;     // in pixels
  bool tabStopsSet = false;
};

ListBox* StateOf(HWND hwnd);

// ---- style ----
DWORD Style(const ListBox& lb);
SelectionKind Selection(const ListBox& lb);
bool IsOwnerDrawn(const ListBox& lb);
bool IsVariable(const ListBox& lb);
bool HasStrings(const ListBox& lb);
bool Notifies(const ListBox& lb);

// ---- the owner ----
// Where WM_DRAWITEM and its kin go: the parent, or the combo box's parent.
HWND OwnerWindow(const ListBox& lb);
// The control the owner knows: the list, or its combo box.
HWND ItemWindow(const ListBox& lb);
UINT OwnerCtlType(const ListBox& lb);
UINT OwnerCtlId(const ListBox& lb);
// LBN_ notifications: to the parent, or to the combo box.
void Notify(const ListBox& lb, UINT code);

// The height of a line of text in `font` (the default GUI font for null).
int FontHeight(HFONT font);

// ---- geometry ----
int ItemHeightOf(const ListBox& lb, int index);
RECT ItemRect(const ListBox& lb, int index);  // client coordinates, may lie outside
int VisibleRows(const ListBox& lb);           // whole rows that fit from the top index
int ItemAtPoint(const ListBox& lb, POINT pt, bool* outside);
void EnsureVisible(ListBox& lb, int index);
void SetTop(ListBox& lb, int top);
int MaxTop(const ListBox& lb);
void SyncScrollBars(ListBox& lb);

// ---- selection ----
bool IsSelected(const ListBox& lb, int index);
// Selects one item (single selection) or sets one item's state (others);
// redraws what changed. TRUE when something changed.
bool SetCurrent(ListBox& lb, int index);
bool SetItemSelected(ListBox& lb, int index, bool select);
bool SelectRange(ListBox& lb, int first, int last, bool select);
bool SelectOnly(ListBox& lb, int index);  // multi kinds: this one, no other
void SetCaret(ListBox& lb, int index);

// ---- painting ----
void Invalidate(ListBox& lb);
void InvalidateItem(ListBox& lb, int index);
void Paint(ListBox& lb);
// Owner-drawn lists: WM_DRAWITEM at once (selection or focus changes).
void DrawItemNow(ListBox& lb, int index, UINT action);
void PaintNonClient(ListBox& lb);

// ---- input ----
void OnButtonDown(ListBox& lb, POINT pt, WPARAM keys, bool doubleClick);
void OnMouseMove(ListBox& lb, POINT pt);
void OnButtonUp(ListBox& lb, POINT pt);
void OnKeyDown(ListBox& lb, UINT vk);
void OnChar(ListBox& lb, char ch);
void OnVScroll(ListBox& lb, int code);
void OnHScroll(ListBox& lb, int code, int pos);
// A key that moves the caret to `index`, as the selection kind does it.
void MoveByKey(ListBox& lb, int index);

// The combo box behind a "ComboLBox": told when the user picks or cancels.
void ComboListPicked(HWND combo, bool accept);

}  // namespace tv::lists
