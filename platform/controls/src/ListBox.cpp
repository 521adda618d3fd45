// The "ListBox" and "ComboLBox" classes: creation, the item model and the
// LB_ messages. Drawing is in ListBoxPaint.cpp, input in ListBoxInput.cpp.
#include "ListBoxState.h"

#include <algorithm>
#include <cstring>

#include "StdControlHelpers.h"
#include "controls/WinStdControls.h"
#include "win32/SystemClasses.h"
#include "win32/WinText.h"

namespace tv::lists {

// Keeps the items, selection and geometry of list box windows and answers their messages. A
// window's state is made at WM_NCCREATE and freed at WM_NCDESTROY; in between, ListBoxProc offers
// a message to the item, selection and view handlers and last to the window handler, and the first
// to claim it gives the result. Items are added and removed through Insert, Delete and DeleteAll,
// which keep the current, caret and anchor indexes in step with the vector before they update the
// scroll bars and invalidate the window. Owners are asked and told by SendMessage, so their code
// runs in the middle of these methods.
ListBox* StateOf(HWND hwnd) { return tv::ctl::StateOf<ListBox>(hwnd); }

DWORD Style(const ListBox& lb) { return tv::ctl::StyleOf(lb.hwnd); }

// The order of the tests is the precedence: LBS_NOSEL beats the rest, and a list with both
// LBS_EXTENDEDSEL and LBS_MULTIPLESEL counts as extended.
SelectionKind Selection(const ListBox& lb) {
  const DWORD style = Style(lb);
  if (style & LBS_NOSEL) return SelectionKind::kNone;
  if (style & LBS_EXTENDEDSEL) return SelectionKind::kExtended;
  if (style & LBS_MULTIPLESEL) return SelectionKind::kMultiple;
  return SelectionKind::kSingle;
}

bool IsOwnerDrawn(const ListBox& lb) { return Style(lb) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool IsVariable(const ListBox& lb) { return Style(lb) & LBS_OWNERDRAWVARIABLE; }
// LBS_HASSTRINGS matters only for owner-drawn lists; other lists hold strings without it. When
// this is false, an item is just the value the caller passed, kept in `data`.
bool HasStrings(const ListBox& lb) { return !IsOwnerDrawn(lb) || (Style(lb) & LBS_HASSTRINGS); }
bool Notifies(const ListBox& lb) { return Style(lb) & LBS_NOTIFY; }

// For a combo box's list the owner is the parent of the combo, not the combo itself. Owner-draw
// messages go there, whereas Notify sends to the combo.
HWND OwnerWindow(const ListBox& lb) { return GetParent(lb.combo ? lb.combo : lb.hwnd); }
HWND ItemWindow(const ListBox& lb) { return lb.combo ? lb.combo : lb.hwnd; }
UINT OwnerCtlType(const ListBox& lb) { return lb.combo ? ODT_COMBOBOX : ODT_LISTBOX; }
UINT OwnerCtlId(const ListBox& lb) { return static_cast<UINT>(GetDlgCtrlID(ItemWindow(lb))); }

// Measured on a memory context of the screen's: the same font and metrics
// as on the screen, without composing the screen's picture for it.
int FontHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = tv::ctl::UseFont(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The font must be out of the context before the context is deleted, as it belongs to someone
  // else.
  SelectObject(dc, old);
  DeleteDC(dc);
  // At least 1, so the result can serve as an item height to divide by.
  return std::max<int>(1, tm.tmHeight);
}

void Notify(const ListBox& lb, UINT code) {
  // The two focus codes are sent even without LBS_NOTIFY; all others need that style.
  const bool always = code == static_cast<UINT>(LBN_SETFOCUS) || code == static_cast<UINT>(LBN_KILLFOCUS);
  if (!always && !Notifies(lb)) return;
  HWND target = lb.combo ? lb.combo : GetParent(lb.hwnd);
  if (target)
    SendMessage(target, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(lb.hwnd), code), reinterpret_cast<LPARAM>(lb.hwnd));
}

}  // namespace tv::lists

namespace {

using tv::lists::Item;
using tv::lists::ListBox;
using tv::lists::SelectionKind;
namespace L = tv::lists;

// The index is compared unsigned, so a negative one passed as WPARAM turns into a huge number and
// fails the same single test.
bool Valid(const ListBox& lb, WPARAM index) { return static_cast<size_t>(index) < lb.items.size(); }
int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }


// The average character width the original takes for dialog units.
int AverageCharWidth(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = tv::ctl::UseFont(dc, font);
  SIZE size{};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32(dc, kLetters, 52, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Adding half of 52 rounds to the nearest pixel: a width of 340 gives 366 / 52 = 7, where plain
  // division would give 6.
  return std::max<int>(1, (size.cx + 26) / 52);
}

// ---- the owner's callbacks ----

UINT Measure(ListBox& lb, int index, ULONG_PTR data, UINT height) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = L::OwnerCtlType(lb);
  mis.CtlID = L::OwnerCtlId(lb);
  mis.itemID = static_cast<UINT>(index);
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  mis.itemWidth = static_cast<UINT>(client.right);
  // Set before sending, so that an owner that does not answer, or a missing owner, leaves the
  // caller's height in force.
  mis.itemHeight = height;
  mis.itemData = data;
  if (HWND owner = L::OwnerWindow(lb)) SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return mis.itemHeight;
}

// Owner-drawn lists tell the owner of every item; others only of items
// that carry data.
void TellDeleted(ListBox& lb, int index) {
  // The item must still be in the vector, as its data goes into the message; callers erase it
  // afterwards.
  const Item& item = lb.items[static_cast<size_t>(index)];
  if (!L::IsOwnerDrawn(lb) && item.data == 0) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = L::OwnerCtlType(lb);
  dis.CtlID = L::OwnerCtlId(lb);
  dis.itemID = static_cast<UINT>(index);
  dis.hwndItem = L::ItemWindow(lb);
  dis.itemData = item.data;
  if (HWND owner = L::OwnerWindow(lb)) SendMessage(owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

int CompareByOwner(ListBox& lb, ULONG_PTR data, int index) {
  COMPAREITEMSTRUCT cis{};
  cis.CtlType = L::OwnerCtlType(lb);
  cis.CtlID = L::OwnerCtlId(lb);
  cis.hwndItem = L::ItemWindow(lb);
  // The new item is not in the list yet, so it has no index and is identified by -1 and its data.
  // It takes the first place, so a negative answer means it goes before the item at `index`.
  cis.itemID1 = static_cast<UINT>(-1);
  cis.itemData1 = data;
  cis.itemID2 = static_cast<UINT>(index);
  cis.itemData2 = lb.items[static_cast<size_t>(index)].data;
  cis.dwLocaleId = GetUserDefaultLCID();
  HWND owner = L::OwnerWindow(lb);
  // Without an owner everything compares equal, and SortedPosition then ends at the end of the
  // list.
  return owner ? static_cast<int>(SendMessage(owner, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis))) : 0;
}

// Where a new item goes in a sorted list: after the items that equal it.
int SortedPosition(ListBox& lb, const Item& item) {
  // A binary search, which relies on the items being in order already. Adding b to a, b, b, c
  // looks at index 2 (equal, so lo becomes 3), then at index 3 (smaller, so hi becomes 3), and
  // returns 3.
  int lo = 0, hi = Count(lb);
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const int cmp = L::HasStrings(lb) ? lstrcmpi(item.text.c_str(), lb.items[static_cast<size_t>(mid)].text.c_str())
                                      : CompareByOwner(lb, item.data, mid);
    if (cmp < 0) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

// ---- adding and removing ----

Item MakeItem(const ListBox& lb, LPARAM lp) {
  Item item;
  // A null string pointer is taken as an empty text. In a list without strings the LPARAM is the
  // item's data.
  if (L::HasStrings(lb)) item.text = lp ? reinterpret_cast<const char*>(lp) : "";
  else item.data = static_cast<ULONG_PTR>(lp);
  return item;
}

// An index equal to the insert position moves too, as its item has been pushed down by one. An
// unset index of -1 stays put because `index` is never negative here.
void ShiftIndexesAfterInsert(ListBox& lb, int index) {
  for (int* i : {&lb.current, &lb.caret, &lb.anchor})
    if (*i >= index) ++*i;
}

void ShiftIndexesAfterDelete(ListBox& lb, int index) {
  for (int* i : {&lb.current, &lb.caret, &lb.anchor}) {
    // An index that named the deleted item becomes unset, while those behind it follow their items
    // down.
    if (*i == index) *i = -1;
    else if (*i > index) --*i;
  }
  // Outside single selection, an unset caret moves to the item that took the deleted one's place,
  // or to the new last item: deleting index 4 of 5 items puts it on 3.
  if (lb.caret < 0 && L::Selection(lb) != SelectionKind::kSingle && !lb.items.empty())
    lb.caret = std::min(index, Count(lb) - 1);
}

LRESULT Insert(ListBox& lb, int index, LPARAM lp) {
  Item item = MakeItem(lb, lp);
  // Anything out of range, including the customary -1, means append.
  if (index < 0 || index > Count(lb)) index = Count(lb);
  try {
    lb.items.insert(lb.items.begin() + index, item);
  } catch (const std::bad_alloc&) {
    // The code reaches the owner only with LBS_NOTIFY set; the caller gets LB_ERRSPACE in any
    // case.
    L::Notify(lb, static_cast<UINT>(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  // Must directly follow the insertion: Measure below sends a message to the owner, whose code may
  // query this list.
  ShiftIndexesAfterInsert(lb, index);
  if (L::IsVariable(lb))
    lb.items[static_cast<size_t>(index)].height =
        static_cast<int>(Measure(lb, index, static_cast<ULONG_PTR>(lp), static_cast<UINT>(lb.itemHeight)));
  L::SyncScrollBars(lb);
  L::Invalidate(lb);
  return index;
}

LRESULT Add(ListBox& lb, LPARAM lp) {
  int index = Count(lb);
  // The temporary item serves only for comparing; Insert builds its own from the same lp.
  // LB_INSERTSTRING calls Insert directly and so skips the sorting, even in an LBS_SORT list.
  if (L::Style(lb) & LBS_SORT) index = SortedPosition(lb, MakeItem(lb, lp));
  return Insert(lb, index, lp);
}

LRESULT Delete(ListBox& lb, WPARAM index) {
  if (!Valid(lb, index)) return LB_ERR;
  const int i = static_cast<int>(index);
  // The owner is told before the erase, while the index and the data still name the item.
  TellDeleted(lb, i);
  lb.items.erase(lb.items.begin() + i);
  ShiftIndexesAfterDelete(lb, i);
  // The list is shorter now, so the old top may lie too far down; setting it again passes it
  // through SetTop once more.
  L::SetTop(lb, lb.top);
  L::SyncScrollBars(lb);
  L::Invalidate(lb);
  return Count(lb);
}

void DeleteAll(ListBox& lb) {
  // The owner hears of the items in ascending order while they are all still present, so each
  // reported index is the item's real one.
  for (int i = 0; i < Count(lb); ++i) TellDeleted(lb, i);
  lb.items.clear();
  lb.top = 0;
  lb.current = lb.caret = lb.anchor = -1;
  lb.horizontalPos = 0;
  L::SyncScrollBars(lb);
  L::Invalidate(lb);
}

// ---- finding ----

bool Matches(const ListBox& lb, int index, LPARAM lp, bool exact) {
  const Item& item = lb.items[static_cast<size_t>(index)];
  // Without strings the item's data is compared with lp, and `exact` makes no difference.
  if (!L::HasStrings(lb)) return item.data == static_cast<ULONG_PTR>(lp);
  const std::string_view wanted = lp ? reinterpret_cast<const char*>(lp) : "";
  std::string_view text = item.text;
  // Cuts the text to the length of the wanted prefix. An empty prefix thus matches any item, while
  // a text shorter than the prefix stays unequal to it.
  if (!exact) text = text.substr(0, std::min(text.size(), wanted.size()));
  return tv::AnsiCompareNoCase(text, wanted) == 0;
}

// From the item after `start` (the first item for -1) round to `start`.
LRESULT Find(const ListBox& lb, WPARAM start, LPARAM lp, bool exact) {
  const int n = Count(lb);
  if (n == 0) return LB_ERR;
  int from = static_cast<int>(start);
  // A start outside the list searches from the top.
  if (from < -1 || from >= n) from = -1;
  for (int k = 1; k <= n; ++k) {
    // With 4 items and a start of 2 the order is 3, 0, 1, 2: the start item is tried last, so
    // repeating a search with the last hit steps through all matches. A start of -1 gives 0 first.
    const int i = (from + k) % n;
    if (Matches(lb, i, lp, exact)) return i;
  }
  return LB_ERR;
}

LRESULT SelectString(ListBox& lb, WPARAM start, LPARAM lp) {
  const LRESULT found = Find(lb, start, lp, false);
  if (found == LB_ERR) return LB_ERR;
  const int index = static_cast<int>(found);
  // A single selection moves to the found item, while in a multiple one the item is added to those
  // selected. With LBS_NOSEL just the caret moves and the item is scrolled into view.
  if (L::Selection(lb) == SelectionKind::kSingle) L::SetCurrent(lb, index);
  else if (L::Selection(lb) != SelectionKind::kNone) L::SetItemSelected(lb, index, true);
  L::SetCaret(lb, index);
  L::EnsureVisible(lb, index);
  return found;
}

// ---- texts and data ----

LRESULT GetText(const ListBox& lb, WPARAM index, LPARAM lp) {
  // The buffer's size is not passed in this message, so the caller must provide room for the
  // length from LB_GETTEXTLEN plus the terminating zero.
  if (!Valid(lb, index) || !lp) return LB_ERR;
  const Item& item = lb.items[index];
  if (!L::HasStrings(lb)) {
    // A list without strings hands out the item's data itself, and the result is its size in
    // bytes.
    std::memcpy(reinterpret_cast<void*>(lp), &item.data, sizeof item.data);
    return sizeof item.data;
  }
  std::memcpy(reinterpret_cast<char*>(lp), item.text.c_str(), item.text.size() + 1);
  return static_cast<LRESULT>(item.text.size());
}

LRESULT GetTextLength(const ListBox& lb, WPARAM index) {
  if (!Valid(lb, index)) return LB_ERR;
  return L::HasStrings(lb) ? static_cast<LRESULT>(lb.items[index].text.size()) : sizeof(ULONG_PTR);
}

// ---- selection messages ----

bool IsMulti(const ListBox& lb) {
  const SelectionKind kind = L::Selection(lb);
  return kind == SelectionKind::kMultiple || kind == SelectionKind::kExtended;
}

LRESULT SetCurSel(ListBox& lb, WPARAM index) {
  if (L::Selection(lb) != SelectionKind::kSingle) return LB_ERR;
  const int i = static_cast<int>(index);
  // Passing -1 is how a caller clears the selection, and LB_ERR comes back in that case too.
  if (i < 0 || i >= Count(lb)) {
    L::SetCurrent(lb, -1);
    return LB_ERR;
  }
  L::SetCurrent(lb, i);
  L::SetCaret(lb, i);
  L::EnsureVisible(lb, i);
  return i;
}

LRESULT GetCurSel(const ListBox& lb) {
  // An unset `current` is -1, the same value as LB_ERR, so it can be returned as it is.
  if (L::Selection(lb) == SelectionKind::kSingle) return lb.current;
  // With several items selectable there is no single current one, so the caret's item is reported,
  // whether or not it is selected.
  return lb.caret >= 0 ? lb.caret : LB_ERR;
}

LRESULT SetSel(ListBox& lb, WPARAM select, LPARAM index) {
  if (!IsMulti(lb)) return LB_ERR;
  const int i = static_cast<int>(index);
  // An index of -1 applies the change to all items; on an empty list that succeeds and does
  // nothing.
  if (i == -1) {
    if (!lb.items.empty()) L::SelectRange(lb, 0, Count(lb) - 1, select != 0);
    return LB_OKAY;
  }
  if (i < 0 || i >= Count(lb)) return LB_ERR;
  L::SetItemSelected(lb, i, select != 0);
  return LB_OKAY;
}

LRESULT GetSelItems(const ListBox& lb, WPARAM max, LPARAM lp) {
  if (!IsMulti(lb)) return LB_ERR;
  auto* out = reinterpret_cast<int*>(lp);
  int n = 0;
  // Stops at `max` entries, the caller's array size. The indexes come out in ascending order, and
  // with a null array they are just counted up to that limit.
  for (int i = 0; i < Count(lb) && n < static_cast<int>(max); ++i)
    if (lb.items[static_cast<size_t>(i)].selected) {
      if (out) out[n] = i;
      ++n;
    }
  return n;
}

LRESULT GetSelCount(const ListBox& lb) {
  if (!IsMulti(lb)) return LB_ERR;
  return std::count_if(lb.items.begin(), lb.items.end(), [](const Item& item) { return item.selected; });
}

LRESULT SelectItemRange(ListBox& lb, int first, int last, bool select) {
  if (!IsMulti(lb)) return LB_ERR;
  // The ends may come in either order and may reach past the list. They are swapped and clamped,
  // and a range that is then empty, as in an empty list, still returns LB_OKAY.
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count(lb) - 1);
  if (first <= last) L::SelectRange(lb, first, last, select);
  return LB_OKAY;
}

// ---- geometry messages ----

LRESULT SetItemHeight(ListBox& lb, WPARAM index, LPARAM lp) {
  const int height = LOWORD(lp);
  if (height <= 0 || height > 255) return LB_ERR;
  // With variable heights the message changes the one item named; otherwise `index` is ignored and
  // the height holds for the whole list.
  if (L::IsVariable(lb)) {
    if (!Valid(lb, index)) return LB_ERR;
    lb.items[index].height = height;
  } else {
    lb.itemHeight = height;
  }
  L::SyncScrollBars(lb);
  L::Invalidate(lb);
  return LB_OKAY;
}

LRESULT GetItemHeight(const ListBox& lb, WPARAM index) {
  if (L::IsVariable(lb)) return Valid(lb, index) ? lb.items[index].height : LB_ERR;
  return lb.itemHeight;
}

LRESULT ItemFromPoint(const ListBox& lb, LPARAM lp) {
  bool outside = false;
  const int index = L::ItemAtPoint(lb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
  // The low word is the index and the high word is 1 when the point is outside. With no item found
  // the index is reported as 0, since a word cannot carry -1.
  return MAKELRESULT(std::max(index, 0), outside ? 1 : 0);
}

LRESULT SetTabStops(ListBox& lb, WPARAM count, LPARAM lp) {
  if (!(L::Style(lb) & LBS_USETABSTOPS)) return FALSE;
  const int unit = AverageCharWidth(lb.font);
  lb.tabStops.clear();
  const int* stops = reinterpret_cast<const int*>(lp);
  // Tab stops arrive in dialog units, each a quarter of the average character width: 32 units at a
  // width of 7 make 32 * 7 / 4 = 56 pixels. They are converted with the font set at this moment.
  for (WPARAM i = 0; stops && i < count; ++i) lb.tabStops.push_back(stops[i] * unit / 4);
  // Recorded separately from the vector, so that a call with no stops at all can be told from
  // never having set any.
  lb.tabStopsSet = true;
  L::Invalidate(lb);
  return TRUE;
}

// A list whose items all have one height shows whole items only: the window
// loses what is left below the last whole one.
void KeepIntegralHeight(ListBox& lb) {
  // Does nothing for a combo's list, and `sizing` stops the nested call that the resize below
  // brings about.
  if ((L::Style(lb) & LBS_NOINTEGRALHEIGHT) || L::IsVariable(lb) || lb.combo || lb.itemHeight <= 0 || lb.sizing)
    return;
  RECT client{};
  GetClientRect(lb.hwnd, &client);
  // The strip below the last whole item: a client height of 100 with items of 16 leaves 4 pixels,
  // which are taken off the window's height.
  const int extra = client.bottom % lb.itemHeight;
  // A window lower than one item is left alone, since cutting it would shrink the client area to
  // nothing.
  if (extra == 0 || client.bottom < lb.itemHeight) return;
  RECT window{};
  GetWindowRect(lb.hwnd, &window);
  // SetWindowPos sends WM_SIZE before it returns, and its handler calls this method again; the
  // flag makes that inner call return at once.
  lb.sizing = true;
  SetWindowPos(lb.hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  lb.sizing = false;
}

// ---- creation ----

void Create(ListBox& lb) {
  lb.itemHeight = L::FontHeight(lb.font);
  // A fixed owner-drawn list asks its owner once, here, for the height of all items; a variable
  // one asks for each item in Insert. The font's height is the proposal in the message.
  if (L::IsOwnerDrawn(lb) && !L::IsVariable(lb))
    lb.itemHeight = std::max(1, static_cast<int>(Measure(lb, 0, 0, static_cast<UINT>(lb.itemHeight))));
  if (L::Selection(lb) != SelectionKind::kSingle) lb.caret = -1;
  KeepIntegralHeight(lb);
  L::SyncScrollBars(lb);
}

void SetFont(ListBox& lb, WPARAM wp, LPARAM lp) {
  lb.font = reinterpret_cast<HFONT>(wp);
  // An owner-drawn list keeps the height its owner gave, whatever the font.
  if (!L::IsOwnerDrawn(lb)) lb.itemHeight = L::FontHeight(lb.font);
  L::SyncScrollBars(lb);
  // lp is the sender's redraw flag; without it the new font shows at the next paint.
  if (lp) L::Invalidate(lb);
}

LRESULT HandleFocus(ListBox& lb, bool gained) {
  // Set before any drawing, so that drawing code reading the flag sees the new state.
  lb.focused = gained;
  if (lb.caret >= 0) {
    // The owner draws the focus change at once, and ODA_FOCUS tells it that only the focus has
    // changed; other lists wait for the next paint.
    if (L::IsOwnerDrawn(lb)) L::DrawItemNow(lb, lb.caret, ODA_FOCUS);
    else L::InvalidateItem(lb, lb.caret);
  } else {
    L::Invalidate(lb);
  }
  // A combo's list keeps its own focus changes to itself.
  if (!lb.combo) L::Notify(lb, static_cast<UINT>(gained ? LBN_SETFOCUS : LBN_KILLFOCUS));
  return 0;
}

// Returns through `handled` whether the message was one of its own, since 0 is a valid result and
// cannot serve as a sign. SelectionMessage and ViewMessage follow the same pattern.
LRESULT ItemMessage(ListBox& lb, UINT msg, WPARAM wp, LPARAM lp, bool* handled) {
  *handled = true;
  switch (msg) {
    case LB_ADDSTRING: return Add(lb, lp);
    case LB_INSERTSTRING: return Insert(lb, static_cast<int>(wp), lp);
    case LB_DELETESTRING: return Delete(lb, wp);
    case LB_RESETCONTENT: DeleteAll(lb); return 0;
    case LB_GETCOUNT: return Count(lb);
    case LB_GETTEXT: return GetText(lb, wp, lp);
    case LB_GETTEXTLEN: return GetTextLength(lb, wp);
    case LB_GETITEMDATA: return Valid(lb, wp) ? static_cast<LRESULT>(lb.items[wp].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!Valid(lb, wp)) return LB_ERR;
      lb.items[wp].data = static_cast<ULONG_PTR>(lp);
      return TRUE;
    case LB_FINDSTRING: return Find(lb, wp, lp, false);
    case LB_FINDSTRINGEXACT: return Find(lb, wp, lp, true);
    case LB_SELECTSTRING: return SelectString(lb, wp, lp);
    // wp counts the items to come on top of the present ones. The answer is the total capacity,
    // which may exceed what was asked for.
    case LB_INITSTORAGE: lb.items.reserve(lb.items.size() + wp); return static_cast<LRESULT>(lb.items.capacity());
  }
  *handled = false;
  return 0;
}

LRESULT SelectionMessage(ListBox& lb, UINT msg, WPARAM wp, LPARAM lp, bool* handled) {
  *handled = true;
  switch (msg) {
    case LB_SETCURSEL: return SetCurSel(lb, wp);
    case LB_GETCURSEL: return GetCurSel(lb);
    case LB_SETSEL: return SetSel(lb, wp, lp);
    case LB_GETSEL:
      if (!Valid(lb, wp)) return LB_ERR;
      return L::IsSelected(lb, static_cast<int>(wp)) ? 1 : 0;
    case LB_GETSELCOUNT: return GetSelCount(lb);
    case LB_GETSELITEMS: return GetSelItems(lb, wp, lp);
    // Both ends are packed into lp, the first in the low word and the last in the high word, which
    // limits this form to indexes up to 65535. LB_SELITEMRANGEEX passes full integers.
    case LB_SELITEMRANGE: return SelectItemRange(lb, LOWORD(lp), HIWORD(lp), wp != 0);
    case LB_SELITEMRANGEEX:
      // The order of the ends carries the command: 2 to 5 selects these items, 5 to 2 deselects
      // them.
      return SelectItemRange(lb, static_cast<int>(wp), static_cast<int>(lp), static_cast<int>(wp) <= static_cast<int>(lp));
    case LB_SETANCHORINDEX:
      if (!Valid(lb, wp)) return LB_ERR;
      lb.anchor = static_cast<int>(wp);
      return LB_OKAY;
    case LB_GETANCHORINDEX: return lb.anchor;
    case LB_SETCARETINDEX:
      if (!Valid(lb, wp)) return LB_ERR;
      L::SetCaret(lb, static_cast<int>(wp));
      L::EnsureVisible(lb, static_cast<int>(wp));
      return LB_OKAY;
    // An unset caret is reported as 0, unlike the anchor above, which is returned as -1.
    case LB_GETCARETINDEX: return lb.caret >= 0 ? lb.caret : 0;
  }
  *handled = false;
  return 0;
}

LRESULT ViewMessage(ListBox& lb, UINT msg, WPARAM wp, LPARAM lp, bool* handled) {
  *handled = true;
  switch (msg) {
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted in an empty list too, although no item has it.
      if (!Valid(lb, wp) && !(wp == 0 && lb.items.empty())) return LB_ERR;
      L::SetTop(lb, static_cast<int>(wp));
      return LB_OKAY;
    case LB_GETITEMRECT:
      if (!Valid(lb, wp) || !lp) return LB_ERR;
      *reinterpret_cast<RECT*>(lp) = L::ItemRect(lb, static_cast<int>(wp));
      return 1;
    case LB_ITEMFROMPOINT: return ItemFromPoint(lb, lp);
    case LB_SETITEMHEIGHT: return SetItemHeight(lb, wp, lp);
    case LB_GETITEMHEIGHT: return GetItemHeight(lb, wp);
    case LB_SETTABSTOPS: return SetTabStops(lb, wp, lp);
    case LB_SETHORIZONTALEXTENT:
      lb.horizontalExtent = static_cast<int>(wp);
      L::SyncScrollBars(lb);
      L::Invalidate(lb);
      return 0;
    case LB_GETHORIZONTALEXTENT: return lb.horizontalExtent;
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_SETLOCALE: return static_cast<LRESULT>(GetUserDefaultLCID());
    case LB_GETLOCALE: return static_cast<LRESULT>(GetUserDefaultLCID());
    case LB_SETCOUNT: case LB_DIR: case LB_ADDFILE: return LB_ERR;
  }
  *handled = false;
  return 0;
}

LRESULT WindowMessage(ListBox& lb, UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = lb.hwnd;
  switch (msg) {
    case WM_CREATE: Create(lb); return 0;
    // The items are deleted here and not at WM_NCDESTROY, because TellDeleted needs the window and
    // its owner to send WM_DELETEITEM.
    case WM_DESTROY: DeleteAll(lb); return 0;
    case WM_SETFONT: SetFont(lb, wp, lp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lb.font);
    case WM_SETREDRAW:
      lb.redraw = wp != 0;
      // Turning redrawing back on catches up with changes made in the meantime: the scroll bars
      // first, then the whole window.
      if (lb.redraw) {
        L::SyncScrollBars(lb);
        L::Invalidate(lb);
      }
      return 0;
    case WM_SIZE:
      // Comes first because it may shrink the window; the steps after it then work with the final
      // size.
      KeepIntegralHeight(lb);
      L::SetTop(lb, lb.top);
      L::SyncScrollBars(lb);
      L::Invalidate(lb);
      return 0;
    // Reports the background as done, so Windows does not clear the window ahead of WM_PAINT,
    // which would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: L::Paint(lb); return 0;
    case WM_NCPAINT: L::PaintNonClient(lb); return 0;
    case WM_ENABLE: L::Invalidate(lb); return 0;
    case WM_SETFOCUS: return HandleFocus(lb, true);
    case WM_KILLFOCUS: return HandleFocus(lb, false);
    // Asks a dialog to leave arrow keys and characters to the list; otherwise arrows would move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Clicking a combo's list must not activate it, so that activation stays with the window the
    // combo belongs to.
    case WM_MOUSEACTIVATE: return lb.combo ? MA_NOACTIVATE : DefWindowProc(hwnd, msg, wp, lp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      L::OnButtonDown(lb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, wp, msg == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE: L::OnMouseMove(lb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_LBUTTONUP: L::OnButtonUp(lb, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_CAPTURECHANGED:
      // Capture may be taken away without a button-up message, so tracking has to end here as
      // well.
      lb.tracking = false;
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      // Three items per notch, with a forward turn positive: a delta of 240 is 2 notches and moves
      // the top up by 6.
      L::SetTop(lb, lb.top - notches * 3);
      return 0;
    }
    case WM_KEYDOWN: L::OnKeyDown(lb, static_cast<UINT>(wp)); return 0;
    case WM_CHAR: L::OnChar(lb, static_cast<char>(wp)); return 0;
    case WM_VSCROLL: L::OnVScroll(lb, LOWORD(wp)); return 0;
    case WM_HSCROLL: L::OnHScroll(lb, LOWORD(wp), HIWORD(wp)); return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // WM_NCCREATE is the first message that needs the state, so WM_CREATE and all later ones find
    // it.
    auto* lb = tv::ctl::MakeState<ListBox>(hwnd);
    lb->hwnd = hwnd;
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    // With LBS_COMBOBOX the creation parameter is taken as the combo's window. The creator must
    // pass it there, as `combo` decides who owns the list and who gets its notifications.
    if (cs && (cs->style & LBS_COMBOBOX)) lb->combo = static_cast<HWND>(cs->lpCreateParams);
    lb->wantsVScroll = cs && (cs->style & WS_VSCROLL);
    lb->wantsHScroll = cs && (cs->style & WS_HSCROLL);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ListBox* lb = L::StateOf(hwnd);
  // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE; without a state
  // they get the default handling.
  if (!lb) return DefWindowProc(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // The last message a window gets, so the state can go. `lb` dangles from here on, which is why
    // the method returns without touching it.
    tv::ctl::FreeState<ListBox>(hwnd);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  bool handled = false;
  // LB_ messages are tried first in three groups; WindowMessage comes last because it has no
  // `handled` flag and passes what it does not know to DefWindowProc.
  LRESULT result = ItemMessage(*lb, msg, wp, lp, &handled);
  if (!handled) result = SelectionMessage(*lb, msg, wp, lp, &handled);
  if (!handled) result = ViewMessage(*lb, msg, wp, lp, &handled);
  if (!handled) result = WindowMessage(*lb, msg, wp, lp);
  return result;
}

void RegisterListBoxClasses() {
  // Both classes share one procedure, and what sets a combo's list apart is its LBS_COMBOBOX
  // style. CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
  tv::ctl::RegisterControlClass("ListBox", &ListBoxProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW);
  tv::ctl::RegisterControlClass("ComboLBox", &ListBoxProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
}

// Initialised for its side effect: the call hands over the registrar during static initialisation,
// without anyone having to call into this code.
const bool kListBoxClassesRegistered = tv::AddSystemClassRegistrar(&RegisterListBoxClasses);

}  // namespace
