// The "ComboBox" class: creation, its children, the CB_ messages (most of
// them the list's LB_ messages under another number) and the notifications
// of its children turned into CBN_ codes for the parent.
#include "ComboBoxState.h"

#include <algorithm>
#include <string>

#include "ListBoxState.h"
#include "StdControlHelpers.h"
#include "controls/WinStdControls.h"
#include "win32/SystemClasses.h"

namespace tv::combo {

// Runs the combo box window, whose state struct hangs on the handle from WM_NCCREATE to
// WM_NCDESTROY. ComboBoxProc offers each message first to ComboMessage, which answers the CB_
// range mostly by asking the list child, then to WindowMessage for the ordinary window messages.
// The children report back through WM_COMMAND, and ChildCommand turns their codes into CBN_ codes
// for the parent. Two flags in the state, sizingSelf and settingEditText, mark changes the control
// makes itself, so that its own handlers don't take them for the user's or the program's. The
// list's selection is the truth; lastNotified remembers what the parent was last told or set
// itself.
ComboBox* StateOf(HWND hwnd) { return tv::ctl::StateOf<ComboBox>(hwnd); }
DWORD Style(const ComboBox& cb) { return tv::ctl::StyleOf(cb.hwnd); }

// The low two style bits hold the kind. Neither bit set counts as CBS_DROPDOWN, so callers only
// ever see three values.
int Kind(const ComboBox& cb) {
  const int kind = static_cast<int>(Style(cb) & 3);
  return kind == 0 ? CBS_DROPDOWN : kind;
}

bool IsOwnerDrawn(const ComboBox& cb) { return Style(cb) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

void Notify(const ComboBox& cb, UINT code) { tv::ctl::NotifyParent(cb.hwnd, code); }

int CurrentSelection(const ComboBox& cb) {
  return cb.list ? static_cast<int>(SendMessage(cb.list, LB_GETCURSEL, 0, 0)) : -1;
}

// A negative index never reaches the list, and an LB_ERR length returns before the list's state is
// looked up. The buffer has one char more than the length for the terminator LB_GETTEXT writes;
// the resize drops it again.
std::string ItemText(const ComboBox& cb, int index) {
  const LRESULT length = index >= 0 ? SendMessage(cb.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) : LB_ERR;
  if (length == LB_ERR || !tv::lists::HasStrings(*tv::lists::StateOf(cb.list))) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(cb.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

void ShowSelectionInField(ComboBox& cb) {
  if (!cb.edit) {
    InvalidateRect(cb.hwnd, nullptr, FALSE);
    return;
  }
  const std::string text = ItemText(cb, CurrentSelection(cb));
  // Setting the text makes the edit send EN_UPDATE and EN_CHANGE. The flag keeps these from the
  // parent, and keeps EditChanged from searching the list and moving the selection to the first
  // item with that beginning.
  cb.settingEditText = true;
  SetWindowText(cb.edit, text.c_str());
  if (GetFocus() == cb.edit) SendMessage(cb.edit, EM_SETSEL, 0, -1);
  cb.settingEditText = false;
}

void SelectionChangedByUser(ComboBox& cb) {
  const int sel = CurrentSelection(cb);
  ShowSelectionInField(cb);
  // The field is refreshed even when the selection is the one already told, but the parent hears
  // of it only once. lastNotified is set before the notification goes out, so a handler that leads
  // back here doesn't cause a second one.
  if (sel == cb.lastNotified) return;
  cb.lastNotified = sel;
  Notify(cb, CBN_SELCHANGE);
}

// ---- layout ----

int FieldHeight(const ComboBox& cb) { return cb.fieldItemHeight + 8; }

RECT ButtonRect(const ComboBox& cb) {
  if (Kind(cb) == CBS_SIMPLE) return RECT{};
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  // With an edge of 2, a scroll bar width of 16, a field item height of 16 and a client area of
  // 100 by 24, this gives {82, 2, 98, 22}. In a very narrow window the left side stops at the
  // edge.
  return RECT{std::max(edge, client.right - edge - GetSystemMetrics(SM_CXVSCROLL)), edge, client.right - edge,
              std::min<LONG>(client.bottom, FieldHeight(cb)) - edge};
}

RECT FieldRect(const ComboBox& cb) {
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  RECT r{edge, edge, client.right - edge, std::min<LONG>(client.bottom, FieldHeight(cb)) - edge};
  // The field ends where the button begins; a simple combo box has no button and keeps the full
  // width.
  if (Kind(cb) != CBS_SIMPLE) r.right = ButtonRect(cb).left;
  return r;
}

// The edit sits one pixel inside the field: a field of {2, 2, 82, 22} puts it at 3, 3 with size 78
// by 18. Sizes are held at zero or more for windows smaller than their edges. A pop-up list is not
// placed here but each time it opens.
void Layout(ComboBox& cb) {
  const RECT field = FieldRect(cb);
  if (cb.edit)
    SetWindowPos(cb.edit, nullptr, field.left + 1, field.top + 1, std::max<LONG>(0, field.right - field.left - 2),
                 std::max<LONG>(0, field.bottom - field.top - 2), SWP_NOZORDER | SWP_NOACTIVATE);
  if (cb.list && Kind(cb) == CBS_SIMPLE) {
    RECT client{};
    GetClientRect(cb.hwnd, &client);
    const int top = FieldHeight(cb);
    SetWindowPos(cb.list, nullptr, 0, top, client.right, std::max<LONG>(0, client.bottom - top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace tv::combo

namespace {

using tv::combo::ComboBox;
namespace C = tv::combo;


// Item -1 is the selection field; the owner sizes it.
int MeasureField(ComboBox& cb, int height) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_COMBOBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(cb.hwnd));
  mis.itemID = static_cast<UINT>(-1);
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  mis.itemWidth = static_cast<UINT>(client.right);
  // The height passed in is the default and stands when there is no parent or the parent leaves
  // the struct alone.
  mis.itemHeight = static_cast<UINT>(height);
  if (HWND parent = GetParent(cb.hwnd)) SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return std::max(1, static_cast<int>(mis.itemHeight));
}

DWORD ListStyle(const ComboBox& cb) {
  const DWORD style = C::Style(cb);
  // The scroll bar choice comes from listScrolls, because ComboBoxProc has already taken
  // WS_VSCROLL off the combo box's own style. LBS_NOTIFY makes the list report the selection
  // changes that ChildCommand waits for.
  DWORD ls = LBS_COMBOBOX | LBS_NOTIFY | (cb.listScrolls ? WS_VSCROLL : 0);
  if (style & CBS_SORT) ls |= LBS_SORT;
  if (style & CBS_OWNERDRAWFIXED) ls |= LBS_OWNERDRAWFIXED;
  if (style & CBS_OWNERDRAWVARIABLE) ls |= LBS_OWNERDRAWVARIABLE;
  if (style & CBS_HASSTRINGS) ls |= LBS_HASSTRINGS;
  if (style & CBS_NOINTEGRALHEIGHT) ls |= LBS_NOINTEGRALHEIGHT;
  if (style & CBS_DISABLENOSCROLL) ls |= LBS_DISABLENOSCROLL;
  if (C::Kind(cb) == CBS_SIMPLE) return ls | WS_CHILD | WS_VISIBLE;
  return ls | WS_POPUP | WS_BORDER;
}

void CreateChildren(ComboBox& cb, const CREATESTRUCT& cs) {
  const bool simple = C::Kind(cb) == CBS_SIMPLE;
  // Only the child list gets an id; for a pop-up window that argument would be a menu handle. The
  // combo box's handle also goes along as the creation parameter.
  cb.list = CreateWindowEx(simple ? WS_EX_CLIENTEDGE : WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "",
                           ListStyle(cb), 0, cs.cy, cs.cx, 0, cb.hwnd,
                           simple ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(C::kListId)) : nullptr,
                           cs.hInstance, cb.hwnd);
  // A drop-down list never gets an edit. The rest of the code tests cb.edit, not the kind, to
  // decide who shows the text.
  if (C::Kind(cb) == CBS_DROPDOWNLIST) return;
  DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
  const DWORD style = C::Style(cb);
  if (style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
  if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
  if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
  if (style & CBS_OEMCONVERT) editStyle |= ES_OEMCONVERT;
  // The edit takes the window's initial text and starts with no size; Layout gives it one. Until
  // this call returns cb.edit is null, so ChildCommand ignores what the edit sends meanwhile.
  cb.edit = CreateWindowEx(0, "Edit", cs.lpszName ? cs.lpszName : "", editStyle, 0, 0, 0, 0, cb.hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(C::kEditId)), cs.hInstance, nullptr);
  if (cb.edit) C::SubclassEdit(cb);
}

// A drop-down combo box is as high as its field; the height it was given
// is the field and the dropped list together.
void FitHeight(ComboBox& cb, int givenHeight) {
  if (C::Kind(cb) == CBS_SIMPLE) {
    C::Layout(cb);
    return;
  }
  // Given 150 with a field item height of 16, the field takes 24 and the list may have 126. Given
  // only 24, the list still gets 18: one row of the field's height and 2 for its border.
  cb.dropHeight = std::max(givenHeight - C::FieldHeight(cb), cb.fieldItemHeight + 2);
  RECT window{};
  GetWindowRect(cb.hwnd, &window);
  // Without the flag, WM_WINDOWPOSCHANGING would read the closed height as field and list together
  // and cut dropHeight to its minimum.
  cb.sizingSelf = true;
  SetWindowPos(cb.hwnd, nullptr, 0, 0, window.right - window.left, C::FieldHeight(cb),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  cb.sizingSelf = false;
  // Called directly because a window that already has this size gets no WM_SIZE.
  C::Layout(cb);
}

// The order matters: the field's height must be known, by font or by owner, before FitHeight
// splits the given height, and the children must exist before it lays them out. Returning -1 when
// there is no list makes the window's creation fail.
LRESULT Create(ComboBox& cb, const CREATESTRUCT& cs) {
  cb.fieldItemHeight = tv::lists::FontHeight(cb.font);
  if (C::IsOwnerDrawn(cb)) cb.fieldItemHeight = MeasureField(cb, cb.fieldItemHeight);
  CreateChildren(cb, cs);
  if (!cb.list) return -1;
  FitHeight(cb, cs.cy);
  return 0;
}

void SetFont(ComboBox& cb, WPARAM wp, LPARAM lp) {
  cb.font = reinterpret_cast<HFONT>(wp);
  if (cb.edit) SendMessage(cb.edit, WM_SETFONT, wp, lp);
  SendMessage(cb.list, WM_SETFONT, wp, lp);
  if (!C::IsOwnerDrawn(cb)) {
    RECT window{};
    GetWindowRect(cb.hwnd, &window);
    // The total is taken before the field's height changes, so that field and list together stay
    // as high as they were. If the item height goes from 16 to 20 in a total of 150, the field
    // grows from 24 to 28 and the list's share shrinks from 126 to 122. An owner-drawn field keeps
    // the height its owner gave.
    const int total = C::Kind(cb) == CBS_SIMPLE ? window.bottom - window.top : C::FieldHeight(cb) + cb.dropHeight;
    cb.fieldItemHeight = tv::lists::FontHeight(cb.font);
    FitHeight(cb, total);
  }
  if (lp) InvalidateRect(cb.hwnd, nullptr, TRUE);
}

LRESULT SetItemHeight(ComboBox& cb, WPARAM wp, LPARAM lp) {
  // Only item -1 is the field; other indexes are the list's rows.
  if (static_cast<int>(wp) != -1) return SendMessage(cb.list, LB_SETITEMHEIGHT, wp, lp);
  const int height = LOWORD(lp);
  // Heights of 1 to 255 are taken; others change nothing.
  if (height <= 0 || height > 255) return CB_ERR;
  RECT window{};
  GetWindowRect(cb.hwnd, &window);
  const int total = C::Kind(cb) == CBS_SIMPLE ? window.bottom - window.top : C::FieldHeight(cb) + cb.dropHeight;
  cb.fieldItemHeight = height;
  FitHeight(cb, total);
  InvalidateRect(cb.hwnd, nullptr, TRUE);
  return CB_OKAY;
}

// ---- texts ----

LRESULT GetText(ComboBox& cb, UINT msg, WPARAM wp, LPARAM lp) {
  if (cb.edit) return SendMessage(cb.edit, msg, wp, lp);
  // Without an edit, the window's text is the selected item's, or empty when nothing is selected.
  const std::string text = C::ItemText(cb, C::CurrentSelection(cb));
  if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
  auto* out = reinterpret_cast<char*>(lp);
  if (!out || wp == 0) return 0;
  // The caller's size counts the terminator: "Green" into a buffer of 4 gives "Gre" and returns 3.
  const size_t n = std::min(text.size(), static_cast<size_t>(wp) - 1);
  text.copy(out, n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT SetText(ComboBox& cb, LPARAM lp) {
  if (cb.edit) return SendMessage(cb.edit, WM_SETTEXT, 0, lp);
  // Without an edit, setting the text means selecting the item that has exactly this text; if
  // there is none, the selection stays. Recording it in lastNotified keeps a program's own choice
  // from being reported later as the user's.
  const LRESULT found = SendMessage(cb.list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lp);
  if (found == LB_ERR) return CB_ERR;
  SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  cb.lastNotified = static_cast<int>(found);
  C::ShowSelectionInField(cb);
  return TRUE;
}

// ---- the CB_ messages ----

UINT ListMessageFor(UINT msg) {
  // Messages listed here go to the list with their parameters unchanged, and its answer is
  // returned as it is, since LB_ERR and CB_ERR are the same value. Zero means there is no plain
  // counterpart. CB_SETCURSEL and others that also affect the field are left to SelectionMessage.
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETTOPINDEX: return LB_GETTOPINDEX;
    case CB_SETTOPINDEX: return LB_SETTOPINDEX;
    case CB_GETHORIZONTALEXTENT: return LB_GETHORIZONTALEXTENT;
    case CB_SETHORIZONTALEXTENT: return LB_SETHORIZONTALEXTENT;
    case CB_INITSTORAGE: return LB_INITSTORAGE;
    case CB_SETLOCALE: return LB_SETLOCALE;
    case CB_GETLOCALE: return LB_GETLOCALE;
    case CB_GETCURSEL: return LB_GETCURSEL;
  }
  return 0;
}

LRESULT SelectionMessage(ComboBox& cb, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = CB_ERR;
  switch (msg) {
    case CB_SETCURSEL:
      result = SendMessage(cb.list, LB_SETCURSEL, wp, 0);
      break;
    case CB_SELECTSTRING:
      result = SendMessage(cb.list, LB_SELECTSTRING, wp, lp);
      // A failed search leaves the selection, the field and lastNotified as they were.
      if (result == LB_ERR) return CB_ERR;
      break;
    case CB_DELETESTRING:
      result = SendMessage(cb.list, LB_DELETESTRING, wp, 0);
      break;
    case CB_RESETCONTENT:
      SendMessage(cb.list, LB_RESETCONTENT, 0, 0);
      result = CB_OKAY;
      break;
  }
  // Changes made by message send no CBN_SELCHANGE, so the remembered index is brought up to date
  // here. A deletion can also shift it: with item 3 selected, removing item 1 leaves the selection
  // at 2.
  cb.lastNotified = C::CurrentSelection(cb);
  if (msg == CB_RESETCONTENT && cb.edit) {
    cb.settingEditText = true;
    SetWindowText(cb.edit, "");
    cb.settingEditText = false;
  } else if (msg != CB_DELETESTRING || cb.lastNotified < 0) {
    // After a deletion the field is renewed only if no selection is left; otherwise the selected
    // item is still the same one.
    C::ShowSelectionInField(cb);
  }
  return result;
}

LRESULT DroppedControlRect(const ComboBox& cb, LPARAM lp) {
  auto* out = reinterpret_cast<RECT*>(lp);
  if (!out) return CB_ERR;
  RECT window{};
  GetWindowRect(cb.hwnd, &window);
  // Worked out from the combo box's own window, so it can be answered while the list is closed.
  // The rectangle includes the field and uses the greatest list height, though a list with few
  // items opens shorter.
  const int width = std::max<int>(cb.droppedWidth, window.right - window.left);
  *out = RECT{window.left, window.top, window.left + width, window.top + C::FieldHeight(cb) + cb.dropHeight};
  return TRUE;
}

LRESULT EditMessage(ComboBox& cb, UINT msg, WPARAM wp, LPARAM lp) {
  if (!cb.edit) return CB_ERR;
  switch (msg) {
    case CB_LIMITTEXT: SendMessage(cb.edit, EM_LIMITTEXT, wp, 0); return TRUE;
    case CB_SETEDITSEL:
      // The start is in the low word and the end in the high word. The casts through short keep
      // the sign, so a word of 0xFFFF arrives as -1: start 0 with end -1 selects the whole text.
      SendMessage(cb.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lp))),
                  static_cast<LPARAM>(static_cast<short>(HIWORD(lp))));
      return TRUE;
    case CB_GETEDITSEL: return SendMessage(cb.edit, EM_GETSEL, wp, lp);
  }
  return CB_ERR;
}

bool ComboMessage(ComboBox& cb, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  // Returns whether the message was answered, with the answer in result. Anything outside the CB_
  // numbers goes on to WindowMessage.
  if (msg < CB_GETEDITSEL || msg > CB_INITSTORAGE) return false;
  if (UINT listMsg = ListMessageFor(msg)) {
    *result = SendMessage(cb.list, listMsg, wp, lp);
    return true;
  }
  switch (msg) {
    case CB_SETCURSEL: case CB_SELECTSTRING: case CB_DELETESTRING: case CB_RESETCONTENT:
      *result = SelectionMessage(cb, msg, wp, lp);
      return true;
    case CB_LIMITTEXT: case CB_SETEDITSEL: case CB_GETEDITSEL: *result = EditMessage(cb, msg, wp, lp); return true;
    case CB_SHOWDROPDOWN:
      // Closing by message is quiet: the parent gets CBN_CLOSEUP but neither CBN_SELENDOK nor
      // CBN_SELENDCANCEL.
      if (wp) C::OpenList(cb, false);
      else C::CloseList(cb, false, true);
      *result = TRUE;
      return true;
    case CB_GETDROPPEDSTATE: *result = cb.dropped; return true;
    case CB_GETDROPPEDCONTROLRECT: *result = DroppedControlRect(cb, lp); return true;
    case CB_SETDROPPEDWIDTH:
    case CB_GETDROPPEDWIDTH: {
      // The width is a minimum: 80 set on a window 100 wide answers 100. An open list keeps its
      // size until it is next dropped.
      if (msg == CB_SETDROPPEDWIDTH) cb.droppedWidth = static_cast<int>(wp);
      RECT window{};
      GetWindowRect(cb.hwnd, &window);
      *result = std::max<LRESULT>(cb.droppedWidth, window.right - window.left);
      return true;
    }
    case CB_SETITEMHEIGHT: *result = SetItemHeight(cb, wp, lp); return true;
    case CB_GETITEMHEIGHT:
      *result = static_cast<int>(wp) == -1 ? cb.fieldItemHeight : SendMessage(cb.list, LB_GETITEMHEIGHT, wp, 0);
      return true;
    case CB_SETEXTENDEDUI: cb.extendedUI = wp != 0; *result = CB_OKAY; return true;
    case CB_GETEXTENDEDUI: *result = cb.extendedUI; return true;
    case CB_DIR: *result = CB_ERR; return true;
  }
  return false;
}

// ---- children's notifications ----

bool FocusInside(const ComboBox& cb, HWND focus) {
  return focus && (focus == cb.hwnd || focus == cb.edit || focus == cb.list);
}

void FocusGained(ComboBox& cb) {
  // Reached from WM_SETFOCUS without an edit and from EN_SETFOCUS with one; the flag makes it one
  // CBN_SETFOCUS per stay.
  if (cb.focused) return;
  cb.focused = true;
  InvalidateRect(cb.hwnd, nullptr, FALSE);
  Notify(cb, CBN_SETFOCUS);
}

void FocusLost(ComboBox& cb, HWND newFocus) {
  // Focus passing between the combo box, its edit and its list is not a loss. A real loss closes
  // the list as cancelled, so CBN_SELENDCANCEL and CBN_CLOSEUP come before CBN_KILLFOCUS.
  if (!cb.focused || FocusInside(cb, newFocus)) return;
  cb.focused = false;
  if (cb.dropped) C::CloseList(cb, false);
  InvalidateRect(cb.hwnd, nullptr, FALSE);
  Notify(cb, CBN_KILLFOCUS);
}

// Typing in a dropped list's edit shows the first item it begins.
void EditChanged(ComboBox& cb) {
  if (cb.settingEditText) return;
  Notify(cb, CBN_EDITCHANGE);
  if (!cb.dropped) return;
  const int n = GetWindowTextLength(cb.edit);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowText(cb.edit, text.data(), n + 1);
  const LRESULT found = SendMessage(cb.list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  // lastNotified is left alone, so accepting the list later still reports this selection, and
  // cancelling puts the old one back.
  if (found != LB_ERR) SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void ChildCommand(ComboBox& cb, WPARAM wp, LPARAM lp) {
  HWND from = reinterpret_cast<HWND>(lp);
  const UINT code = HIWORD(wp);
  if (from == cb.list) {
    if (code == LBN_SELCHANGE) C::SelectionChangedByUser(cb);
    else if (code == LBN_DBLCLK) Notify(cb, CBN_DBLCLK);
    return;
  }
  if (from != cb.edit) return;
  switch (code) {
    case EN_CHANGE: EditChanged(cb); break;
    case EN_UPDATE:
      if (!cb.settingEditText) Notify(cb, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      FocusGained(cb);
      SendMessage(cb.edit, EM_SETSEL, 0, -1);
      break;
    // EN_KILLFOCUS doesn't say where the focus went, so it is asked for.
    case EN_KILLFOCUS: FocusLost(cb, GetFocus()); break;
  }
}

// The edit's and the list's colours are the parent's to give.
LRESULT ForwardColors(ComboBox& cb, UINT msg, WPARAM wp, LPARAM lp) {
  HWND parent = GetParent(cb.hwnd);
  LRESULT brush = parent ? SendMessage(parent, msg, wp, lp) : 0;
  // No brush from the parent, or no parent, means the default colours.
  return brush ? brush : DefWindowProc(cb.hwnd, msg, wp, lp);
}

void OnButtonDown(ComboBox& cb, POINT pt) {
  HWND focusTarget = cb.edit ? cb.edit : cb.hwnd;
  if (GetFocus() != focusTarget) SetFocus(focusTarget);
  if (!IsWindow(cb.hwnd) || C::Kind(cb) == CBS_SIMPLE) return;
  const RECT button = C::ButtonRect(cb);
  // A drop-down list answers a click anywhere on it; with an edit, only the button does. Clicking
  // while the list is down closes it and accepts its selection.
  if (C::Kind(cb) == CBS_DROPDOWNLIST || PtInRect(&button, pt)) {
    if (cb.dropped) C::CloseList(cb, true);
    else C::OpenList(cb, true);
  }
}

LRESULT WindowMessage(ComboBox& cb, UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = cb.hwnd;
  switch (msg) {
    case WM_CREATE: return Create(cb, *reinterpret_cast<const CREATESTRUCT*>(lp));
    case WM_DESTROY:
      // The pop-up list is owned, not a child, so it is destroyed here explicitly. With the handle
      // cleared, CurrentSelection answers -1 and OpenList does nothing.
      if (cb.list) DestroyWindow(cb.list);
      cb.list = nullptr;
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      // A new height from outside means field and list together. With a field of 24, a request for
      // 200 keeps 176 for the list and makes the window 24 high.
      if (pos && !(pos->flags & SWP_NOSIZE) && !cb.sizingSelf && C::Kind(cb) != CBS_SIMPLE) {
        cb.dropHeight = std::max(pos->cy - C::FieldHeight(cb), cb.fieldItemHeight + 2);
        pos->cy = C::FieldHeight(cb);
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    }
    case WM_SIZE: C::Layout(cb); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT: SetFont(cb, wp, lp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(cb.font);
    case WM_SETTEXT: return SetText(cb, lp);
    case WM_GETTEXT: case WM_GETTEXTLENGTH: return GetText(cb, msg, wp, lp);
    case WM_ENABLE:
      if (cb.edit) EnableWindow(cb.edit, static_cast<BOOL>(wp));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: C::Paint(cb); return 0;
    case WM_SETFOCUS:
      // The edit takes over the focus, and its EN_SETFOCUS then leads to FocusGained.
      if (cb.edit) SetFocus(cb.edit);
      else FocusGained(cb);
      return 0;
    case WM_KILLFOCUS: FocusLost(cb, reinterpret_cast<HWND>(wp)); return 0;
    // While the list is down all keys are claimed, so that Enter and Escape close the list instead
    // of working the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (cb.dropped ? DLGC_WANTMESSAGE : 0);
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: OnButtonDown(cb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_KEYDOWN: C::OnKey(cb, static_cast<UINT>(wp), false); return 0;
    case WM_SYSKEYDOWN:
      // Unused Alt keys must go on to the default procedure, or menu shortcuts would stop working
      // here.
      if (C::OnKey(cb, static_cast<UINT>(wp), true)) return 0;
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_CHAR:
      // Type-ahead is the list's work; with an edit, the characters go to the edit itself.
      if (!cb.edit) SendMessage(cb.list, WM_CHAR, wp, lp);
      return 0;
    case WM_COMMAND: ChildCommand(cb, wp, lp); return 0;
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORSTATIC: return ForwardColors(cb, msg, wp, lp);
    case WM_DRAWITEM: case WM_MEASUREITEM: case WM_DELETEITEM: case WM_COMPAREITEM:
      // The list sends its owner-draw messages to the combo box, which passes them on unchanged
      // with the parent's answer.
      if (HWND parent = GetParent(hwnd)) return SendMessage(parent, msg, wp, lp);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cb = tv::ctl::MakeState<ComboBox>(hwnd);
    cb->hwnd = hwnd;
    // The scroll bar styles are the list's; the combo box draws its own edge.
    const DWORD style = tv::ctl::StyleOf(hwnd);
    // Remembered before the style is stripped on the next line, since ListStyle needs it in
    // WM_CREATE.
    cb->listScrolls = style & WS_VSCROLL;
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER)));
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ComboBox* cb = C::StateOf(hwnd);
  // Messages that arrive before WM_NCCREATE find no state and get the default treatment.
  if (!cb) return DefWindowProc(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    tv::ctl::FreeState<ComboBox>(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  LRESULT result = 0;
  if (ComboMessage(*cb, msg, wp, lp, &result)) return result;
  return WindowMessage(*cb, msg, wp, lp);
}

void RegisterComboBoxClass() {
  // CS_DBLCLKS delivers the second of two quick clicks as WM_LBUTTONDBLCLK, which WindowMessage
  // treats as another press.
  tv::ctl::RegisterControlClass("ComboBox", &ComboBoxProc, CS_DBLCLKS | CS_PARENTDC | CS_VREDRAW | CS_HREDRAW, IDC_ARROW);
}

// The initialiser runs for its effect, handing over the registrar during static initialisation.
const bool kComboBoxClassRegistered = tv::AddSystemClassRegistrar(&RegisterComboBoxClass);

}  // namespace
