// The list box's selection and its mouse and keyboard: single selection,
// LBS_MULTIPLESEL (a click toggles), LBS_EXTENDEDSEL (Shift ranges from the
// anchor, Ctrl toggles), type-ahead by first letter, and the "ComboLBox"
// list that picks for its combo box.
#include "ListBoxState.h"

#include <algorithm>

#include "controls/WinStdControls.h"
#include "win32/NonClientScrollBars.h"
#include "win32/WinText.h"

namespace tv::lists {

namespace {

int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }

// GetKeyState reports the key as of the message being handled and sets the high bit while it is
// down; the low toggle bit is masked away.
bool KeyDown(int vk) { return GetKeyState(vk) & 0x8000; }

// Call it after the state has changed: an owner-drawn item is drawn at once, and its ODS_SELECTED
// flag is worked out from the state at that moment.
void RedrawSelection(ListBox& lb, int index) {
  if (IsOwnerDrawn(lb)) DrawItemNow(lb, index, ODA_SELECT);
  else InvalidateItem(lb, index);
}

// Extended selection: the range from the anchor to `index`; without Ctrl
// nothing else stays selected.
bool ExtendTo(ListBox& lb, int index, bool keepOthers) {
  // With no anchor yet, the range is just `index`; the anchor itself is not stored here. Anchor 5
  // and index 2 give the range 2 to 5.
  const int anchor = lb.anchor >= 0 ? lb.anchor : index;
  const int first = std::min(anchor, index), last = std::max(anchor, index);
  bool changed = false;
  for (int i = 0; i < Count(lb); ++i) {
    const bool inRange = i >= first && i <= last;
    // `|=` does not short-circuit, so SetItemSelected still runs for the remaining items once
    // `changed` is true. It redraws an item just when its state really flips, so growing a range
    // by one row repaints one row.
    if (inRange) changed |= SetItemSelected(lb, i, true);
    else if (!keepOthers) changed |= SetItemSelected(lb, i, false);
  }
  return changed;
}

bool ToggleItem(ListBox& lb, int index) { return SetItemSelected(lb, index, !IsSelected(lb, index)); }

// A click or drag on `index` as the selection kind does it.
bool SelectByMouse(ListBox& lb, int index, WPARAM keys, bool pressed) {
  switch (Selection(lb)) {
    case SelectionKind::kSingle: return SetCurrent(lb, index);
    // A drag must not toggle here, or each mouse move over the same item would flip it again.
    case SelectionKind::kMultiple: return pressed ? ToggleItem(lb, index) : false;
    case SelectionKind::kExtended:
      if (!pressed) return ExtendTo(lb, index, keys & MK_CONTROL);
      // Shift leaves the anchor where it was, so a later Shift+click ranges from the same item.
      // The other presses below move the anchor to the clicked item first, and a following drag
      // extends from there.
      if (keys & MK_SHIFT) return ExtendTo(lb, index, keys & MK_CONTROL);
      lb.anchor = index;
      if (keys & MK_CONTROL) return ToggleItem(lb, index);
      return SelectOnly(lb, index);
    case SelectionKind::kNone: return false;
  }
  return false;
}

// Tests against the whole window rectangle, frame and scroll bars included, which GetWindowRect
// gives in screen coordinates; hence the conversion of the client point.
bool InWindow(HWND hwnd, POINT client) {
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  RECT r{};
  GetWindowRect(hwnd, &r);
  return PtInRect(&r, screen);
}

// The combo box's list: a press outside closes it, a press on its scroll bar
// scrolls, a press on an item starts tracking.
void ComboListButtonDown(ListBox& lb, POINT pt) {
  if (!InWindow(lb.hwnd, pt)) {
    ComboListPicked(lb.combo, false);
    return;
  }
  bool outside = false;
  const int index = ItemAtPoint(lb, pt, &outside);
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  // Inside the window but outside the client area means the frame or a bar. Right of the client
  // area counts as the vertical bar, the rest as the horizontal one. `tracking` is not set on this
  // path, so the button release picks nothing.
  if (!PtInRect(&client, pt)) {
    POINT screen = pt;
    ClientToScreen(lb.hwnd, &screen);
    const auto& bars = tv::GetNonClientScrollBars();
    const int hit = pt.x >= client.right ? HTVSCROLL : HTHSCROLL;
    if (bars.track) bars.track(lb.hwnd, hit, screen);
    SetCapture(lb.hwnd);  // tracking the bar took it
    return;
  }
  lb.tracking = true;
  if (Style(lb) & WS_CHILD) {  // the list of a CBS_SIMPLE combo box: the focus goes to the combo box
    // The focus is left alone when the combo box or one of its children, such as an edit field,
    // already has it.
    if (GetFocus() != lb.combo && !IsChild(lb.combo, GetFocus())) SetFocus(lb.combo);
    SetCapture(lb.hwnd);
  }
  if (index >= 0 && !outside) {
    // No notification is sent from here; the combo box hears of the choice in OnButtonUp, through
    // ComboListPicked.
    SetCurrent(lb, index);
    SetCaret(lb, index);
  }
}

// Type-ahead: the next item whose text begins with `ch`, case folded.
int NextStartingWith(const ListBox& lb, char ch) {
  const int n = Count(lb);
  const char folded = tv::AnsiToLower(ch);
  for (int k = 1; k <= n; ++k) {
    // The search starts after the caret and wraps, trying the caret's own item last: with 5 items
    // and the caret on 3 the order is 4, 0, 1, 2, 3. Without a caret (-1) it starts at 0. An empty
    // list never enters the loop, so there is no modulo by zero.
    const int i = (std::max(lb.caret, -1) + k) % n;
    const std::string& text = lb.items[static_cast<size_t>(i)].text;
    if (!text.empty() && tv::AnsiToLower(text[0]) == folded) return i;
  }
  return -1;
}

// Gives the item a navigation key leads to, before any range check: Up on item 0 yields -1 and
// Down on the last item yields the count, which MoveByKey clamps. -2 stands for a key that does
// not navigate.
int KeyTarget(const ListBox& lb, UINT vk) {
  const int n = Count(lb);
  const int caret = lb.caret;
  // A page is one row less than fits, so one row stays in view as context: 6 visible rows give a
  // step of 5. It is at least 1, so that paging still moves in a very low window.
  const int page = std::max(1, VisibleRows(lb) - 1);
  switch (vk) {
    case VK_UP: case VK_LEFT: return caret < 0 ? 0 : caret - 1;
    case VK_DOWN: case VK_RIGHT: return caret < 0 ? 0 : caret + 1;
    case VK_PRIOR: return std::max(caret, 0) - page;
    case VK_NEXT: return std::max(caret, 0) + page;
    case VK_HOME: return 0;
    case VK_END: return n - 1;
  }
  return -2;
}

}  // namespace

// ---- selection ----

bool IsSelected(const ListBox& lb, int index) {
  // Single selection lives in lb.current, the other kinds in the items' `selected` flags, so the
  // kind decides which of the two is read.
  switch (Selection(lb)) {
    case SelectionKind::kSingle: return index >= 0 && index == lb.current;
    case SelectionKind::kMultiple:
    case SelectionKind::kExtended:
      return index >= 0 && index < Count(lb) && lb.items[static_cast<size_t>(index)].selected;
    case SelectionKind::kNone: return false;
  }
  return false;
}

// Passing -1 clears the selection. Returns true just when the current item changed; the other
// selection kinds are refused.
bool SetCurrent(ListBox& lb, int index) {
  if (Selection(lb) != SelectionKind::kSingle || index == lb.current) return false;
  const int old = lb.current;
  // Stored before either redraw, so that the old item is drawn as unselected and the new one as
  // selected.
  lb.current = index;
  if (old >= 0) RedrawSelection(lb, old);
  if (index >= 0) RedrawSelection(lb, index);
  return true;
}

bool SetItemSelected(ListBox& lb, int index, bool select) {
  if (index < 0 || index >= Count(lb)) return false;
  // In single selection, deselecting has an effect only on the current item; for another item it
  // returns false and leaves the current one alone.
  if (Selection(lb) == SelectionKind::kSingle) return select ? SetCurrent(lb, index) : (index == lb.current && SetCurrent(lb, -1));
  if (Selection(lb) == SelectionKind::kNone) return false;
  Item& item = lb.items[static_cast<size_t>(index)];
  if (item.selected == select) return false;
  item.selected = select;
  RedrawSelection(lb, index);
  return true;
}

// Both ends are included. Indexes outside the list are ignored by SetItemSelected, and a `first`
// above `last` changes nothing.
bool SelectRange(ListBox& lb, int first, int last, bool select) {
  bool changed = false;
  for (int i = first; i <= last; ++i) changed |= SetItemSelected(lb, i, select);
  return changed;
}

// The others are cleared first, then `index` is selected. An `index` outside the list therefore
// just clears the selection.
bool SelectOnly(ListBox& lb, int index) {
  bool changed = false;
  for (int i = 0; i < Count(lb); ++i)
    if (i != index) changed |= SetItemSelected(lb, i, false);
  changed |= SetItemSelected(lb, index, true);
  return changed;
}

void SetCaret(ListBox& lb, int index) {
  if (index == lb.caret) return;
  const int old = lb.caret;
  lb.caret = index;
  // Without the focus no focus mark is drawn, so moving the caret needs no repaint.
  if (!lb.focused) return;
  // The new caret is already stored, so the old item is drawn without its focus mark and the new
  // one with it. -1, no caret, is skipped.
  for (int i : {old, index}) {
    if (i < 0) continue;
    if (IsOwnerDrawn(lb)) DrawItemNow(lb, i, ODA_FOCUS);
    else InvalidateItem(lb, i);
  }
}

// ---- mouse ----

void OnButtonDown(ListBox& lb, POINT pt, WPARAM keys, bool doubleClick) {
  if (lb.combo) {
    ComboListButtonDown(lb, pt);
    return;
  }
  if (GetFocus() != lb.hwnd) SetFocus(lb.hwnd);
  // SetFocus sends messages synchronously, and a handler may have destroyed the window by the time
  // it returns.
  if (!IsWindow(lb.hwnd)) return;
  // A press outside the client area (a subclass may answer HTCLIENT for a
  // strip of its frame) leaves the selection alone.
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  if (!PtInRect(&client, pt)) return;
  bool outside = false;
  const int index = ItemAtPoint(lb, pt, &outside);
  // The capture brings later moves and the release here even when the pointer leaves the window.
  SetCapture(lb.hwnd);
  lb.tracking = true;
  // Collects changes from the press and the drag, so the owner gets one LBN_SELCHANGE on release
  // instead of one per item passed.
  lb.selectionMoved = false;
  // A press below the last item changes nothing.
  if (index < 0 || (outside && pt.y >= ItemRect(lb, index).bottom)) return;
  lb.selectionMoved = SelectByMouse(lb, index, keys, true);
  SetCaret(lb, index);
  if (doubleClick) {
    // The double click ends tracking at once, so OnButtonUp will send nothing. That is why a
    // pending LBN_SELCHANGE goes out here, ahead of LBN_DBLCLK.
    lb.tracking = false;
    ReleaseCapture();
    if (lb.selectionMoved) Notify(lb, LBN_SELCHANGE);
    Notify(lb, LBN_DBLCLK);
  }
}

void OnMouseMove(ListBox& lb, POINT pt) {
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  if (lb.combo) {
    bool outside = false;
    const int index = ItemAtPoint(lb, pt, &outside);
    // The combo box's list follows the pointer without a pressed button, as long as it holds the
    // capture; outside the client area the last item stays highlighted.
    if (index >= 0 && PtInRect(&client, pt) && GetCapture() == lb.hwnd) {
      SetCurrent(lb, index);
      SetCaret(lb, index);
    }
    return;
  }
  if (!lb.tracking || Selection(lb) == SelectionKind::kMultiple) return;
  bool outside = false;
  int index = ItemAtPoint(lb, pt, &outside);
  if (index < 0) return;
  // Dragging past an edge scrolls one item.
  if (pt.y < 0 && lb.top > 0) index = lb.top - 1;
  else if (pt.y >= client.bottom) index = std::min(Count(lb) - 1, lb.top + VisibleRows(lb));
  // With top 5 and 10 visible rows, a drag below the edge takes item 15, the first one out of
  // view, and this call scrolls it in before it is selected.
  EnsureVisible(lb, index);
  lb.selectionMoved |= SelectByMouse(lb, index, (GetKeyState(VK_CONTROL) & 0x8000) ? MK_CONTROL : 0, false);
  SetCaret(lb, index);
}

void OnButtonUp(ListBox& lb, POINT pt) {
  if (lb.combo) {
    RECT client{};
    GetClientRect(lb.hwnd, &client);
    bool outside = false;
    const int index = ItemAtPoint(lb, pt, &outside);
    // `tracking` requires that the press also began in the list, so a release whose press happened
    // elsewhere does not pick.
    const bool picked = lb.tracking && index >= 0 && !outside && PtInRect(&client, pt);
    lb.tracking = false;
    // Only a WS_CHILD list took the capture on the press and gives it back here; for the other
    // kind the capture is left as it is.
    if ((Style(lb) & WS_CHILD) && GetCapture() == lb.hwnd) ReleaseCapture();
    if (picked) ComboListPicked(lb.combo, true);
    return;
  }
  if (!lb.tracking) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED before it returns.
  lb.tracking = false;
  if (GetCapture() == lb.hwnd) ReleaseCapture();
  if (lb.selectionMoved) Notify(lb, LBN_SELCHANGE);
}

// ---- keyboard ----

void MoveByKey(ListBox& lb, int index) {
  if (lb.items.empty()) return;
  // Takes unclamped targets: -1 becomes the first item, a value past the end the last one.
  index = std::clamp(index, 0, Count(lb) - 1);
  bool changed = false;
  switch (Selection(lb)) {
    case SelectionKind::kSingle: changed = SetCurrent(lb, index); break;
    case SelectionKind::kMultiple: case SelectionKind::kNone: break;
    case SelectionKind::kExtended:
      // Shift extends from the unchanged anchor; Ctrl alone moves just the caret, so that
      // Ctrl+Space can then toggle a distant item.
      if (KeyDown(VK_SHIFT)) {
        changed = ExtendTo(lb, index, KeyDown(VK_CONTROL));
      } else if (!KeyDown(VK_CONTROL)) {
        lb.anchor = index;
        changed = SelectOnly(lb, index);
      }
      break;
  }
  SetCaret(lb, index);
  EnsureVisible(lb, index);
  // Sent last, so the owner finds selection, caret and scroll position already updated.
  if (changed) Notify(lb, LBN_SELCHANGE);
}

void OnKeyDown(ListBox& lb, UINT vk) {
  if ((Style(lb) & LBS_WANTKEYBOARDINPUT) && !lb.combo) {
    const LRESULT answer = SendMessage(OwnerWindow(lb), WM_VKEYTOITEM, MAKEWPARAM(vk, std::max(lb.caret, 0)),
                                       reinterpret_cast<LPARAM>(lb.hwnd));
    // -2 means that the owner handled the key completely. The window is checked too, since the
    // owner may destroy it while answering. With -1 the key goes on to the normal handling below.
    if (answer == -2 || !IsWindow(lb.hwnd)) return;
    if (answer >= 0 && answer < Count(lb)) SetCaret(lb, static_cast<int>(answer));
  }
  if (vk == VK_SPACE && lb.caret >= 0) {
    const SelectionKind kind = Selection(lb);
    bool changed = false;
    if (kind == SelectionKind::kMultiple || (kind == SelectionKind::kExtended && KeyDown(VK_CONTROL))) {
      changed = ToggleItem(lb, lb.caret);
      // The toggled item becomes the anchor, so a following Shift+arrow ranges from it.
      lb.anchor = lb.caret;
    } else if (kind == SelectionKind::kExtended) {
      lb.anchor = lb.caret;
      changed = SelectOnly(lb, lb.caret);
    }
    if (changed) Notify(lb, LBN_SELCHANGE);
    return;
  }
  const int target = KeyTarget(lb, vk);
  if (target != -2) MoveByKey(lb, target);
}

void OnChar(ListBox& lb, char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  // Control characters are no type-ahead, and the space bar is handled in OnKeyDown. The unsigned
  // copy keeps characters from 0x80 up from comparing as negative.
  if (byte < ' ' || ch == ' ') return;
  // Without stored strings there is no text to search, so the owner is asked for the item,
  // provided the style wants it. A negative answer moves nothing.
  if (!HasStrings(lb)) {
    if (!(Style(lb) & LBS_WANTKEYBOARDINPUT)) return;
    const LRESULT answer = SendMessage(OwnerWindow(lb), WM_CHARTOITEM, MAKEWPARAM(byte, std::max(lb.caret, 0)),
                                       reinterpret_cast<LPARAM>(lb.hwnd));
    if (answer >= 0 && IsWindow(lb.hwnd)) MoveByKey(lb, static_cast<int>(answer));
    return;
  }
  const int found = NextStartingWith(lb, ch);
  if (found >= 0) MoveByKey(lb, found);
}

// ---- scroll bars ----

void OnVScroll(ListBox& lb, int code) {
  // SetTop clamps, so the cases below may go past either end; SB_BOTTOM passes the item count and
  // lands on the last valid top.
  const int page = std::max(1, VisibleRows(lb) - 1);
  switch (code) {
    case SB_LINEUP: SetTop(lb, lb.top - 1); break;
    case SB_LINEDOWN: SetTop(lb, lb.top + 1); break;
    case SB_PAGEUP: SetTop(lb, lb.top - page); break;
    case SB_PAGEDOWN: SetTop(lb, lb.top + page); break;
    case SB_TOP: SetTop(lb, 0); break;
    case SB_BOTTOM: SetTop(lb, Count(lb)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is asked from the bar as a full 32-bit value, where the scroll message itself
      // carries just 16 bits.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      if (GetScrollInfo(lb.hwnd, SB_VERT, &si)) SetTop(lb, si.nTrackPos);
      break;
    }
  }
}

void OnHScroll(ListBox& lb, int code, int pos) {
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  const int line = 8;
  int target = lb.horizontalPos;
  switch (code) {
    case SB_LINELEFT: target -= line; break;
    case SB_LINERIGHT: target += line; break;
    case SB_PAGELEFT: target -= client.right; break;
    case SB_PAGERIGHT: target += client.right; break;
    case SB_LEFT: target = 0; break;
    case SB_RIGHT: target = lb.horizontalExtent; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: target = pos; break;
    default: return;
  }
  // The last position puts the right end of the extent at the client's right edge: extent 300 and
  // width 200 allow 0 to 100, so SB_RIGHT's 300 becomes 100. An extent narrower than the client
  // leaves 0.
  target = std::clamp(target, 0, std::max(0, lb.horizontalExtent - client.right));
  if (target == lb.horizontalPos) return;
  lb.horizontalPos = target;
  SyncScrollBars(lb);
  Invalidate(lb);
}

}  // namespace tv::lists
