// The list view's mouse and keyboard: selection with Ctrl and Shift, click
// and drag notifications, keyboard movement, and editing a label in place
// with an "Edit" child.
#include "ListViewState.h"

#include <algorithm>
#include <cstring>

namespace tv::lv {

namespace {

// The high bit of GetKeyState is set while a key is down. It tells the state as of the message
// being handled, so the flags match the click that is reported and not a key pressed since.
UINT KeyFlags() {
  return ((GetKeyState(VK_MENU) & 0x8000) ? LVKF_ALT : 0) | ((GetKeyState(VK_CONTROL) & 0x8000) ? LVKF_CONTROL : 0) |
         ((GetKeyState(VK_SHIFT) & 0x8000) ? LVKF_SHIFT : 0);
}

// ButtonUp starts this timer and the next ButtonDown kills it, so both must use the same id.
constexpr UINT_PTR kEditTimer = 1;

}  // namespace

// The item may be -1 for a click on empty space, and the list may have shrunk between press and
// release. The index is therefore checked against Count() before items_ is read, and lParam is 0
// when it doesn't fit.
void ListView::SendActivate(UINT code, int item, int subItem, POINT p) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.ptAction = p;
  nm.lParam = item >= 0 && item < Count() ? items_[size_t(item)].lParam : 0;
  nm.uKeyFlags = KeyFlags();
  tv::cc::Notify(hwnd_, code, &nm.hdr);
}

// Ends a running edit, hit-tests, changes check state or selection, and then arms the tracking
// that MouseMove and ButtonUp finish. A press only prepares: the drag or click notification comes
// later, from whichever of those two sees its condition first.
void ListView::ButtonDown(POINT p, bool right, WPARAM keys, bool doubleClick) {
  if (edit_) EndEdit(true);
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  // Any new press cancels a waiting label edit. This is what keeps the second press of a double
  // click from opening the editor.
  KillTimer(hwnd_, kEditTimer);
  const bool wasPending = editPending_;
  editPending_ = false;
  LVHITTESTINFO hit{p, 0, -1, 0};
  const int item = HitTest(&hit, false);
  // Two tests with different rules: the first finds the item by the strict rule, the second
  // accepts the whole row in report view so that the column under the mouse is known. A press
  // right of the label may thus give item -1 together with a sub-item above 0.
  LVHITTESTINFO sub{p, 0, -1, 0};
  HitTest(&sub, true);
  if (doubleClick) {
    if (!right && item >= 0 && (hit.flags & LVHT_ONITEMSTATEICON) && (exStyle_ & LVS_EX_CHECKBOXES)) {
      // State image 1 is the empty box and 2 the checked one, held in bits 12 to 15. A state of
      // 0x2000 gives 2 and turns into 1; 1, or 0 for no image yet, turns into 2.
      const UINT checked = ((items_[size_t(item)].state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 2;
      ChangeState(item, INDEXTOSTATEIMAGEMASK(checked), LVIS_STATEIMAGEMASK);
    }
    SendActivate(right ? NM_RDBLCLK : NM_DBLCLK, item, sub.iSubItem, p);
    if (!right && item >= 0) NotifyListView(LVN_ITEMACTIVATE, item, 0, 0, 0, 0, p);
    // Returning here leaves selection and tracking alone, so the release after a double click has
    // no newly tracked press to report as a click.
    return;
  }
  (void)wasPending;
  const bool multi = !(Style() & LVS_SINGLESEL);
  // With LVS_SINGLESEL both modifiers are ignored, and the press falls through to the plain
  // selection below.
  const bool control = multi && (keys & MK_CONTROL), shift = multi && (keys & MK_SHIFT);
  deferredSelect_ = -1;
  // A press on the check box changes only the check state; selection and focus stay as they are.
  if (item >= 0 && !right && (hit.flags & LVHT_ONITEMSTATEICON) && (exStyle_ & LVS_EX_CHECKBOXES)) {
    const UINT checked = ((items_[size_t(item)].state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 2;
    ChangeState(item, INDEXTOSTATEIMAGEMASK(checked), LVIS_STATEIMAGEMASK);
  } else if (item < 0) {
    // A press on empty space with Ctrl or Shift held keeps the selection, so a near miss doesn't
    // lose a selection being built up.
    if (!control && !shift) SelectOnly(-1, false);
  } else if (control) {
    const bool selected = items_[size_t(item)].state & LVIS_SELECTED;
    ChangeState(item, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    mark_ = item;
  } else if (shift) {
    // The range runs from mark_, which isn't moved here, so repeated Shift clicks pivot on the
    // same item. With mark_ 3, a click on 6 selects 3 to 6, and a following one on 1 selects 1 to
    // 3 and drops 4 to 6.
    const int anchor = mark_ >= 0 ? mark_ : item;
    const int lo = std::min(anchor, item), hi = std::max(anchor, item);
    for (int i = 0; i < Count(); ++i)
      if ((i < lo || i > hi) && (items_[size_t(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
    for (int i = lo; i <= hi; ++i) ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
    SetFocusItem(item);
  } else {
    // Both values must be read before SelectOnly runs below. Otherwise the click that first
    // selects an item would already look like a click on a selected one and start an edit.
    const bool selected = items_[size_t(item)].state & LVIS_SELECTED;
    const int selectedCount = int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.state & LVIS_SELECTED; }));
    // A click on the focused, selected item's label starts editing it once
    // the double-click time has passed without a second click.
    if (!right && selected && item == focus_ && (Style() & LVS_EDITLABELS) && (hit.flags & LVHT_ONITEMLABEL) &&
        selectedCount == 1)
      editPending_ = true;
    if (selected && (right || selectedCount > 1)) {
      // Keeps the selection for a drag; a plain release selects this one.
      if (!right) deferredSelect_ = item;
      SetFocusItem(item);
    } else {
      SelectOnly(item, true);
    }
  }
  // Tracking starts even when no item was hit, so that ButtonUp can still report a click on empty
  // space; MouseMove ignores that case.
  tracking_ = true;
  trackRight_ = right;
  dragSent_ = false;
  trackItem_ = item;
  trackSubItem_ = sub.iSubItem;
  trackStart_ = p;
  // The capture brings the release here even if it happens outside the window.
  SetCapture(hwnd_);
}

// Turns a tracked press into a drag once the mouse has moved further than the system's drag
// distance on either axis. With a distance of 4, a move of 4 pixels is still a click and 5 starts
// the drag.
void ListView::MouseMove(POINT p, WPARAM) {
  if (!tracking_ || dragSent_ || trackItem_ < 0) return;
  const int dx = std::max(1, GetSystemMetrics(SM_CXDRAG)), dy = std::max(1, GetSystemMetrics(SM_CYDRAG));
  if (std::abs(p.x - trackStart_.x) <= dx && std::abs(p.y - trackStart_.y) <= dy) return;
  dragSent_ = true;
  // All press state is cleared and the capture released before the parent is told, because its
  // handler may capture the mouse for the drag. The later release then finds tracking_ false and
  // sends no click.
  tracking_ = false;
  editPending_ = false;
  deferredSelect_ = -1;
  if (GetCapture() == hwnd_) ReleaseCapture();
  // The drag is reported at the point of the press, not where the threshold was crossed, so the
  // parent can work out the offset within the item.
  NotifyListView(trackRight_ ? LVN_BEGINRDRAG : LVN_BEGINDRAG, trackItem_, 0, 0, 0, 0, trackStart_);
}

// Only the button that began the tracking can end it. No drag happened if this point is reached,
// so a selection change put off by ButtonDown is made now, before the parent hears of the click.
void ListView::ButtonUp(POINT p, bool right) {
  if (!tracking_ || right != trackRight_) return;
  tracking_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (deferredSelect_ >= 0) SelectOnly(deferredSelect_, true);
  deferredSelect_ = -1;
  SendActivate(right ? NM_RCLICK : NM_CLICK, trackItem_, trackSubItem_, p);
  if (right) {
    POINT screen = p;
    ClientToScreen(hwnd_, &screen);
    SendMessage(GetParent(hwnd_), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
  }
  // The wait is the double-click time, so a second press arrives first and kills the timer.
  if (editPending_) SetTimer(hwnd_, kEditTimer, GetDoubleClickTime(), nullptr);
}

// Returns the index a key leads to, or -1 for no move. In report view Left and Right scroll by 16
// pixels as a side effect and return -1. With no current item, every key gives item 0 in a list
// that isn't empty.
int ListView::Neighbour(int index, UINT vk) {
  const int last = Count() - 1;
  if (last < 0) return -1;
  if (index < 0) return 0;
  int step = 1;
  switch (View()) {
    case LVS_REPORT:
      if (vk == VK_LEFT || vk == VK_RIGHT) {
        Scroll(vk == VK_LEFT ? -16 : 16, 0);
        return -1;
      }
      // One row less than a page, so a row of the old page stays in view: with 10 visible rows,
      // Page Down goes from item 4 to 13.
      step = std::max(1, VisibleRows() - 1);
      break;
    case LVS_LIST:
      // Items run down the columns here, so a sideways step is a whole column. With 10 rows and 15
      // items, Right from item 7 gives 17, clamped to 14.
      if (vk == VK_LEFT || vk == VK_RIGHT) return std::clamp(index + (vk == VK_LEFT ? -1 : 1) * RowsPerColumn(), 0, last);
      step = std::max(1, RowsPerColumn());
      break;
    default:
      // These views fill row by row, so Up and Down jump by a row's worth of items and must be
      // answered before the second switch, which would step by one.
      if (vk == VK_UP || vk == VK_DOWN) return std::clamp(index + (vk == VK_UP ? -1 : 1) * ColumnsPerRow(), 0, last);
      if (vk == VK_LEFT || vk == VK_RIGHT) return std::clamp(index + (vk == VK_LEFT ? -1 : 1), 0, last);
      step = std::max(1, ColumnsPerRow());
      break;
  }
  switch (vk) {
    case VK_UP: return std::max(0, index - 1);
    case VK_DOWN: return std::min(last, index + 1);
    case VK_PRIOR: return std::max(0, index - step);
    case VK_NEXT: return std::min(last, index + step);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
  }
}

// Ctrl is tested first and moves the focus alone, so Ctrl with Shift doesn't extend the range.
// Shift selects from mark_ to the new item without moving mark_, as in ButtonDown.
void ListView::MoveFocusTo(int index, bool shift, bool control) {
  if (index < 0 || index >= Count()) return;
  const bool multi = !(Style() & LVS_SINGLESEL);
  if (multi && control) {
    SetFocusItem(index);
  } else if (multi && shift) {
    const int anchor = mark_ >= 0 ? mark_ : index;
    const int lo = std::min(anchor, index), hi = std::max(anchor, index);
    for (int i = 0; i < Count(); ++i)
      if ((i < lo || i > hi) && (items_[size_t(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
    for (int i = lo; i <= hi; ++i) ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
    SetFocusItem(index);
  } else {
    SelectOnly(index, true);
  }
  EnsureVisible(index, FALSE);
}

void ListView::KeyDown(UINT vk, LPARAM lp) {
  NMLVKEYDOWN nm{};
  nm.wVKey = WORD(vk);
  nm.flags = UINT(HIWORD(lp));
  // The parent hears of the key before the list acts on it, and its answer isn't used. focus_ is
  // read only afterwards, so a change made by the handler counts.
  tv::cc::Notify(hwnd_, LVN_KEYDOWN, &nm.hdr);
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000, control = GetKeyState(VK_CONTROL) & 0x8000;
  switch (vk) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: {
      const int next = Neighbour(focus_, vk);
      if (next >= 0) MoveFocusTo(next, shift, control);
      break;
    }
    case VK_SPACE:
      if (focus_ < 0) break;
      if (exStyle_ & LVS_EX_CHECKBOXES) {
        const UINT checked = ((items_[size_t(focus_)].state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 2;
        ChangeState(focus_, INDEXTOSTATEIMAGEMASK(checked), LVIS_STATEIMAGEMASK);
      } else if (control && !(Style() & LVS_SINGLESEL)) {
        const bool selected = items_[size_t(focus_)].state & LVIS_SELECTED;
        ChangeState(focus_, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      } else {
        ChangeState(focus_, LVIS_SELECTED, LVIS_SELECTED);
      }
      break;
    case VK_F2:
      if ((Style() & LVS_EDITLABELS) && focus_ >= 0) EditLabel(focus_);
      break;
    case VK_RETURN:
      tv::cc::NotifySimple(hwnd_, NM_RETURN);
      if (focus_ >= 0) NotifyListView(LVN_ITEMACTIVATE, focus_, 0, 0, 0, 0, POINT{0, 0});
      break;
    default:
      break;
  }
}

// Returns the edit child, or null if the index is bad, the parent refuses or the window can't be
// made. edit_ is set only once the window exists, so the early returns leave no edit to end.
HWND ListView::EditLabel(int index) {
  if (edit_) EndEdit(true);
  if (index < 0 || index >= Count()) return nullptr;
  EnsureVisible(index, FALSE);
  const std::string text = TextOf(index, 0);
  std::string buffer = text;
  // Gives the parent a writable buffer of at least 260 characters, terminator included. The child
  // is filled from text, not from this buffer.
  buffer.resize(std::max<size_t>(text.size() + 1, 260));
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  info.item.iItem = index;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = int(buffer.size());
  info.item.lParam = items_[size_t(index)].lParam;
  info.item.state = items_[size_t(index)].state;
  // A nonzero answer from the parent forbids the edit.
  if (tv::cc::Notify(hwnd_, LVN_BEGINLABELEDITA, &info.hdr)) return nullptr;
  // The rectangle is read after EnsureVisible, which may have scrolled the item.
  RECT r = Parts(index).label;
  if (View() == LVS_REPORT) r.right = std::max(r.right, LONG(r.left + TextWidth(text) + 16));
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT;
  HWND edit = CreateWindowEx(0, "Edit", text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd_,
                             nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(tv::cc::ControlFont(font_)), FALSE);
  edit_ = edit;
  editItem_ = index;
  editOldProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
  SendMessage(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return edit;
}

// Closes the edit once, whatever ended it. The parent's handler, SetFocus or DestroyWindow can
// take the focus from the child and so call this again through WM_KILLFOCUS; editEnding_ turns
// that nested call away.
void ListView::EndEdit(bool save) {
  if (!edit_ || editEnding_) return;
  editEnding_ = true;
  HWND edit = edit_;
  const int index = editItem_;
  const int length = GetWindowTextLength(edit);
  std::string text(size_t(std::max(0, length)) + 1, '\0');
  GetWindowText(edit, text.data(), int(text.size()));
  text.resize(std::strlen(text.c_str()));
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  // A null text tells the parent that the edit was cancelled.
  info.item.pszText = save ? text.data() : nullptr;
  info.item.cchTextMax = save ? int(text.size()) + 1 : 0;
  info.item.lParam = index >= 0 && index < Count() ? items_[size_t(index)].lParam : 0;
  const bool hadFocus = GetFocus() == edit;
  const LRESULT accepted = tv::cc::Notify(hwnd_, LVN_ENDLABELEDITA, &info.hdr);
  // The index is checked again because the parent's handler may have removed items. Callback items
  // are skipped, since their text is the parent's to keep.
  if (save && accepted && index >= 0 && index < Count() && !items_[size_t(index)].textCallback) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = text.data();
    SetItem(&item);
  }
  // The old procedure goes back in before the window is destroyed, so the messages of its
  // destruction no longer pass through EditProc.
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editOldProc_));
  edit_ = nullptr;
  editItem_ = -1;
  // The focus returns to the list only if the edit had it. When the user went to another window,
  // taking it back would undo that.
  if (hadFocus) SetFocus(hwnd_);
  DestroyWindow(edit);
  editEnding_ = false;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK ListView::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ListView* lv = FromEdit(hwnd);
  if (!lv || lv->edit_ != hwnd) return DefWindowProc(hwnd, msg, wp, lp);
  WNDPROC old = lv->editOldProc_;
  switch (msg) {
    // Asks for all keys so that a dialog around the list doesn't take Return and Escape for its
    // default and cancel buttons.
    case WM_GETDLGCODE: return CallWindowProc(old, hwnd, msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wp == VK_RETURN || wp == VK_ESCAPE) {
        lv->EndEdit(wp == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == '\r' || wp == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The old procedure must handle the message first, because EndEdit destroys this window.
      // Losing the focus saves the text, like Return.
      const LRESULT r = CallWindowProc(old, hwnd, msg, wp, lp);
      lv->EndEdit(true);
      return r;
    }
    default: break;
  }
  return CallWindowProc(old, hwnd, msg, wp, lp);
}

}  // namespace tv::lv
