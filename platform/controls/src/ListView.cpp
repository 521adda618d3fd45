// The list view's model and its messages: items and sub-items, columns and
// the header, states with their notifications, sorting and finding.
#include "ListViewState.h"
#include "win32/SystemClasses.h"

#include <algorithm>
#include <cstring>

namespace tv::lv {

namespace {

// The length test comes first, so substr(0, n) covers exactly the part to compare. With prefix
// set, "Report.txt" matches "rep" through its first three characters; without it the sizes 10 and
// 3 differ and the answer is false at once. An empty b with prefix set matches whatever a holds.
bool EqualNoCase(const std::string& a, const char* b, bool prefix) {
  const size_t n = std::strlen(b);
  if (prefix ? a.size() < n : a.size() != n) return false;
  return lstrcmpi(a.substr(0, n).c_str(), b) == 0;
}

// Cuts the text to size - 1 characters and terminates it: "Hello" into a buffer of 4 becomes
// "Hel". A null buffer or a size of zero or less leaves the output untouched, so callers that read
// it back must test for that first.
void CopyText(const std::string& text, LPSTR out, int size) {
  if (!out || size <= 0) return;
  const size_t n = std::min(text.size(), size_t(size - 1));
  text.copy(out, n);
  out[n] = '\0';
}

}  // namespace

// The system colours are read once here; later changes come through the LVM_SET...COLOR messages.
// The header does not exist yet, WM_CREATE makes it, which is why other methods test header_
// before using it.
ListView::ListView(HWND hwnd, const CREATESTRUCT&)
    : hwnd_(hwnd),
      bk_(GetSysColor(COLOR_WINDOW)),
      text_(GetSysColor(COLOR_WINDOWTEXT)),
      textBk_(GetSysColor(COLOR_WINDOW)) {}

// The control owns the image lists it was given unless LVS_SHAREIMAGELISTS says the parent keeps
// them. checkImages_ can also sit in images_ as the state list, so the loop passes over it and it
// is destroyed once, below, whatever the style.
ListView::~ListView() {
  if (!(Style() & LVS_SHAREIMAGELISTS))
    for (HIMAGELIST list : images_)
      if (list && list != checkImages_) ImageList_Destroy(list);
  if (checkImages_) ImageList_Destroy(checkImages_);
}

// Returns the parent's answer, which callers read as a veto for LVN_ITEMCHANGING and as "no notice
// per item" for LVN_DELETEALLITEMS. The item's lParam is looked up here, so an item must still be
// in items_ when its notification goes out; index -1 sends 0.
LRESULT ListView::NotifyListView(UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                                 POINT pt) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.ptAction = pt;
  nm.lParam = item >= 0 && item < Count() ? items_[size_t(item)].lParam : 0;
  return tv::cc::Notify(hwnd_, code, &nm.hdr);
}

// Returns the stored text, or asks the parent with LVN_GETDISPINFO when the text is marked as a
// callback. Sub-item k lives at slot k - 1 of subTexts and subCallbacks, since the text of column
// 0 is Item::text. A bad index or a sub-item past the stored slots gives an empty string.
std::string ListView::TextOf(int index, int subItem) {
  if (index < 0 || index >= Count()) return {};
  Item& item = items_[size_t(index)];
  const bool callback = subItem == 0 ? item.textCallback
                                     : size_t(subItem) <= item.subCallbacks.size() && item.subCallbacks[size_t(subItem - 1)];
  if (!callback) {
    if (subItem == 0) return item.text;
    return size_t(subItem) <= item.subTexts.size() ? item.subTexts[size_t(subItem - 1)] : std::string();
  }
  char buffer[260] = "";
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  info.item.iSubItem = subItem;
  info.item.pszText = buffer;
  info.item.cchTextMax = sizeof buffer;
  info.item.lParam = item.lParam;
  tv::cc::Notify(hwnd_, LVN_GETDISPINFOA, &info.hdr);
  // The parent may point at a text of its own instead of filling the buffer.
  // A parent that fills the whole buffer without a terminator gets its
  // text cut at the buffer's end, not read past it.
  std::string text;
  if (info.item.pszText == buffer) text.assign(buffer, strnlen(buffer, sizeof buffer - 1));
  else if (info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACKA) text = info.item.pszText;
  // With LVIF_DI_SETITEM the parent asks the list to keep the answer, so the callback mark is
  // cleared and later calls no longer ask. The item is looked up again because the parent may have
  // added or removed items during the notification, which can move the vector's storage.
  if ((info.item.mask & LVIF_DI_SETITEM) && index < Count()) {
    Item& stored = items_[size_t(index)];
    if (subItem == 0) {
      stored.text = text;
      stored.textCallback = false;
    } else if (size_t(subItem) <= stored.subTexts.size()) {
      stored.subTexts[size_t(subItem - 1)] = text;
      stored.subCallbacks[size_t(subItem - 1)] = false;
    }
  }
  return text;
}

// Gives the stored image index, or the parent's answer for I_IMAGECALLBACK. The request starts out
// with -1, so a parent that does not answer leaves the item without an image.
int ListView::ImageOf(int index) {
  if (index < 0 || index >= Count()) return -1;
  if (items_[size_t(index)].image != I_IMAGECALLBACK) return items_[size_t(index)].image;
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_IMAGE;
  info.item.iItem = index;
  info.item.lParam = items_[size_t(index)].lParam;
  info.item.iImage = -1;
  tv::cc::Notify(hwnd_, LVN_GETDISPINFOA, &info.hdr);
  if ((info.item.mask & LVIF_DI_SETITEM) && index < Count()) items_[size_t(index)].image = info.item.iImage;
  return info.item.iImage;
}

// Gives the place for a new text in a sorted list, or -1 when neither sort style is set. The scan
// stops at the first item that must come after the text, so equal texts keep their order of
// insertion: "b" into "a", "b", "c" lands at 2. If both styles are set, descending wins.
int ListView::SortedPosition(const std::string& text) const {
  const DWORD style = Style();
  if (!(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) return -1;
  const bool down = style & LVS_SORTDESCENDING;
  int pos = 0;
  for (; pos < Count(); ++pos) {
    const int c = lstrcmpi(text.c_str(), items_[size_t(pos)].text.c_str());
    if (down ? c > 0 : c < 0) break;
  }
  return pos;
}

// Builds the item aside, inserts it, then notifies, so the parent finds the item in place when
// LVN_INSERTITEM arrives. Returns the index where the item really landed, which can differ from
// iItem, or -1 for a null pointer, a negative index or a sub-item.
int ListView::InsertItem(const LVITEMA* in) {
  if (!in || in->iSubItem != 0 || in->iItem < 0) return -1;
  Item item;
  if (in->mask & LVIF_TEXT) {
    if (in->pszText == LPSTR_TEXTCALLBACKA) item.textCallback = true;
    else if (in->pszText) item.text = in->pszText;
  }
  if (in->mask & LVIF_IMAGE) item.image = in->iImage;
  if (in->mask & LVIF_PARAM) item.lParam = in->lParam;
  if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
  UINT state = 0;
  // Focus and selection are held back here and go through ChangeState after the insertion, so that
  // the parent is notified and the previous focus or single selection is given up first.
  if (in->mask & LVIF_STATE) state = in->state & in->stateMask & ~UINT(LVIS_FOCUSED | LVIS_SELECTED);
  // With check boxes on, an item that brings no state image of its own gets image 1, the unchecked
  // box.
  if (exStyle_ & LVS_EX_CHECKBOXES && !(state & LVIS_STATEIMAGEMASK)) state |= INDEXTOSTATEIMAGEMASK(1);
  item.state = state;
  // One slot for each column after the first: three columns give two sub-texts. Both vectors must
  // keep the same length, as other methods check one and index the other.
  item.subTexts.resize(columns_.empty() ? 0 : columns_.size() - 1);
  item.subCallbacks.resize(item.subTexts.size(), false);
  // An index past the end appends: 100 in a list of 5 items becomes 5.
  int index = std::min(in->iItem, Count());
  // The text of a callback item is not known here, so such an item keeps the requested place even
  // in a sorted list.
  const int sorted = item.textCallback ? -1 : SortedPosition(item.text);
  if (sorted >= 0) index = sorted;
  items_.insert(items_.begin() + index, item);
  // Focus and mark are indices, so they move along with the items behind the new one. The value -1
  // for "none" is below any valid index and stays as it is.
  if (focus_ >= index) ++focus_;
  if (mark_ >= index) ++mark_;
  NotifyListView(LVN_INSERTITEM, index, 0, 0, 0, 0, POINT{0, 0});
  // Focus and selection given at insertion go through the usual change.
  if ((in->mask & LVIF_STATE) && (in->stateMask & in->state & (LVIS_FOCUSED | LVIS_SELECTED)) && index < Count())
    ChangeState(index, in->state & (LVIS_FOCUSED | LVIS_SELECTED), in->stateMask & (LVIS_FOCUSED | LVIS_SELECTED));
  UpdateLayout();
  return index;
}

// The order matters: an open edit of this item is cancelled, the parent is told while the item and
// its lParam still exist, and then the item is erased. No other item gets the focus or the
// selection in its place.
BOOL ListView::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return FALSE;
  if (edit_ && editItem_ == index) EndEdit(false);
  NotifyListView(LVN_DELETEITEM, index, 0, 0, 0, 0, POINT{0, 0});
  // The parent may have deleted items while it handled the notification, so the index is checked
  // once more before the erase.
  if (index >= Count()) return FALSE;
  items_.erase(items_.begin() + index);
  // The indices kept outside items_ must follow the erase. With the focus on 5, deleting item 2
  // moves it to 4, while deleting item 5 itself leaves no focus.
  if (focus_ == index) focus_ = -1;
  else if (focus_ > index) --focus_;
  if (mark_ == index) mark_ = -1;
  else if (mark_ > index) --mark_;
  if (editItem_ > index) --editItem_;
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

BOOL ListView::DeleteAllItems() {
  if (edit_) EndEdit(false);
  // A parent that answers TRUE to LVN_DELETEALLITEMS wants no notification
  // per item.
  const bool each = !NotifyListView(LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, POINT{0, 0});
  // The items stay in place during this loop so that each notification can carry its item's
  // lParam, which parents commonly use to free their own data. The vector is emptied afterwards.
  if (each)
    for (int i = 0; i < Count(); ++i) NotifyListView(LVN_DELETEITEM, i, 0, 0, 0, 0, POINT{0, 0});
  items_.clear();
  focus_ = mark_ = -1;
  top_ = scrollX_ = scrollY_ = 0;
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Fills just the fields named in mask. Sub-items have text but no image of their own, so their
// image is reported as -1, while lParam, state and indent come from the whole item.
BOOL ListView::GetItem(LVITEMA* out) {
  if (!out || out->iItem < 0 || out->iItem >= Count() || out->iSubItem < 0) return FALSE;
  const Item& item = items_[size_t(out->iItem)];
  if (out->iSubItem > 0 && size_t(out->iSubItem) > item.subTexts.size()) return FALSE;
  if (out->mask & LVIF_TEXT) {
    const bool callback = out->iSubItem == 0 ? item.textCallback : bool(item.subCallbacks[size_t(out->iSubItem - 1)]);
    // LVIF_NORECOMPUTE asks for what is stored: a callback text is then reported by its marker,
    // and the parent is not asked for it.
    if (callback && (out->mask & LVIF_NORECOMPUTE)) out->pszText = LPSTR_TEXTCALLBACKA;
    else CopyText(TextOf(out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  }
  if (out->mask & LVIF_IMAGE) out->iImage = out->iSubItem == 0 ? ImageOf(out->iItem) : -1;
  if (out->mask & LVIF_PARAM) out->lParam = item.lParam;
  if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
  if (out->mask & LVIF_INDENT) out->iIndent = item.indent;
  return TRUE;
}

// Text, image and lParam are compared first, and a single LVN_ITEMCHANGING / LVN_ITEMCHANGED pair
// covers those that differ. Setting equal values sends nothing. For a sub-item the text is the one
// field that is set; other fields are ignored and the call still succeeds.
BOOL ListView::SetItem(const LVITEMA* in) {
  if (!in || in->iItem < 0 || in->iItem >= Count() || in->iSubItem < 0) return FALSE;
  if (in->iSubItem > 0) {
    if (!(in->mask & LVIF_TEXT)) return TRUE;
    return SetItemText(in->iItem, in);
  }
  Item& item = items_[size_t(in->iItem)];
  UINT changed = 0;
  if ((in->mask & LVIF_TEXT) &&
      (in->pszText == LPSTR_TEXTCALLBACKA ? !item.textCallback : (item.textCallback || item.text != (in->pszText ? in->pszText : ""))))
    changed |= LVIF_TEXT;
  if ((in->mask & LVIF_IMAGE) && item.image != in->iImage) changed |= LVIF_IMAGE;
  if ((in->mask & LVIF_PARAM) && item.lParam != in->lParam) changed |= LVIF_PARAM;
  if (changed) {
    // A nonzero answer refuses the whole call: FALSE is returned before the indent and the state
    // are looked at.
    if (NotifyListView(LVN_ITEMCHANGING, in->iItem, 0, item.state, item.state, changed, POINT{0, 0})) return FALSE;
    Item& target = items_[size_t(in->iItem)];
    if (changed & LVIF_TEXT) {
      target.textCallback = in->pszText == LPSTR_TEXTCALLBACKA;
      target.text = target.textCallback || !in->pszText ? std::string() : std::string(in->pszText);
    }
    if (changed & LVIF_IMAGE) target.image = in->iImage;
    if (changed & LVIF_PARAM) target.lParam = in->lParam;
    NotifyListView(LVN_ITEMCHANGED, in->iItem, 0, target.state, target.state, changed, POINT{0, 0});
  }
  if (in->mask & LVIF_INDENT) items_[size_t(in->iItem)].indent = in->iIndent;
  // The state goes through ChangeState, which sends its own pair of notifications, so one call
  // that sets both text and state can notify twice. A refused state change does not alter the
  // result.
  if (in->mask & LVIF_STATE) ChangeState(in->iItem, in->state, in->stateMask);
  InvalidateItem(in->iItem);
  return TRUE;
}

// Returns the length of what was copied, not of the full text: "Hello" with cchTextMax 4 gives 3.
int ListView::GetItemText(int index, LVITEMA* out) {
  if (!out || index < 0 || index >= Count() || !out->pszText || out->cchTextMax <= 0) return 0;
  CopyText(TextOf(index, out->iSubItem), out->pszText, out->cchTextMax);
  return int(std::strlen(out->pszText));
}

// Sub-item 0 is passed to SetItem, on a copy whose mask is cut to LVIF_TEXT so that other fields
// of the caller's structure have no effect. SetItem sends sub-items above 0 back here, so the two
// methods never call each other in a circle. A sub-item text is stored without notifying the
// parent.
BOOL ListView::SetItemText(int index, const LVITEMA* in) {
  if (!in || index < 0 || index >= Count() || in->iSubItem < 0) return FALSE;
  if (in->iSubItem == 0) {
    LVITEMA item = *in;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    return SetItem(&item);
  }
  Item& item = items_[size_t(index)];
  if (size_t(in->iSubItem) > item.subTexts.size()) return FALSE;
  const bool callback = in->pszText == LPSTR_TEXTCALLBACKA;
  item.subCallbacks[size_t(in->iSubItem - 1)] = callback;
  item.subTexts[size_t(in->iSubItem - 1)] = callback || !in->pszText ? std::string() : std::string(in->pszText);
  InvalidateItem(index);
  return TRUE;
}

// The common path for focus and selection: the bits in mask are taken from state, the others are
// kept. With old state 3 (focused and selected), state 0 and mask 2, the result is 1. Returns true
// only when the state was changed, false when nothing differs, the index is bad or the parent
// refuses.
bool ListView::ChangeState(int index, UINT state, UINT mask) {
  if (index < 0 || index >= Count()) return false;
  if (Style() & LVS_SINGLESEL && (mask & state & LVIS_SELECTED)) {
    // One selection at a time: the others give theirs up first.
    for (int i = 0; i < Count(); ++i)
      if (i != index && (items_[size_t(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
  }
  // The focus leaves the old item first, with notifications of its own. That inner call passes
  // state 0, so it meets neither this test nor the single-selection one and goes no deeper.
  if ((mask & state & LVIS_FOCUSED) && focus_ >= 0 && focus_ != index) ChangeState(focus_, 0, LVIS_FOCUSED);
  const UINT old = items_[size_t(index)].state;
  const UINT next = (old & ~mask) | (state & mask);
  if (next == old) return false;
  if (NotifyListView(LVN_ITEMCHANGING, index, 0, next, old, LVIF_STATE, POINT{0, 0})) return false;
  // The parent may have deleted items while it answered, so the index is tested again before it is
  // used.
  if (index >= Count()) return false;
  items_[size_t(index)].state = next;
  // focus_ mirrors the LVIS_FOCUSED bit of the items. Code that changes this bit or moves items
  // has to keep the two in step.
  if (next & LVIS_FOCUSED) focus_ = index;
  else if (focus_ == index) focus_ = -1;
  InvalidateItem(index);
  NotifyListView(LVN_ITEMCHANGED, index, 0, next, old, LVIF_STATE, POINT{0, 0});
  return true;
}

// Returns TRUE for a valid request even if the parent refuses the change. Index -1 addresses the
// whole list; in a single-selection list that selects one item after another, each taking the
// selection from the one before.
BOOL ListView::SetItemState(int index, const LVITEMA* in) {
  if (!in) return FALSE;
  if (index == -1) {
    // Every item; focus can go to one item only.
    for (int i = 0; i < Count(); ++i) ChangeState(i, in->state, in->stateMask & ~UINT(LVIS_FOCUSED));
    return TRUE;
  }
  if (index < 0 || index >= Count()) return FALSE;
  ChangeState(index, in->state, in->stateMask);
  return TRUE;
}

// The other items are deselected before the new one is selected. A negative index just clears the
// selection and leaves mark_ alone; otherwise mark_ moves to the item, even if the parent refuses
// the selection.
void ListView::SelectOnly(int index, bool focus) {
  for (int i = 0; i < Count(); ++i)
    if (i != index && (items_[size_t(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
  if (index >= 0) {
    const UINT bits = LVIS_SELECTED | (focus ? LVIS_FOCUSED : 0);
    ChangeState(index, bits, bits);
    mark_ = index;
  }
}

// Moves the focus without touching the selection; ChangeState takes it from the item that had it.
// A negative index is ignored.
void ListView::SetFocusItem(int index) {
  if (index >= 0) ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
}

// The search begins after start, so -1 begins at the first item. An item must have all the wanted
// bits; with no state flag given, the next item in the chosen direction matches. The LVNI_ state
// flags have the same values as the LVIS_ bits, which allows the direct comparison.
int ListView::NextItem(int start, UINT flags) const {
  const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  auto matches = [&](int i) { return (items_[size_t(i)].state & want) == want; };
  const UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
  if (direction) {
    // Report and list views are one column of rows or columns of rows;
    // the neighbours are taken in index order.
    const bool back = direction & (LVNI_ABOVE | LVNI_TOLEFT);
    // The step is the distance in index order to the neighbour on screen. In a list view with 10
    // rows per column, the item to the left of 13 is 3; in the icon views, up and down move by one
    // row of icons. The search keeps this stride until an item matches or the list ends.
    int step = 1;
    if (View() == LVS_LIST && (direction & (LVNI_TOLEFT | LVNI_TORIGHT))) step = std::max(1, RowsPerColumn());
    if ((View() == LVS_ICON || View() == LVS_SMALLICON) && (direction & (LVNI_ABOVE | LVNI_BELOW)))
      step = std::max(1, ColumnsPerRow());
    for (int i = start + (back ? -step : step); i >= 0 && i < Count(); i += back ? -step : step)
      if (matches(i)) return i;
    return -1;
  }
  for (int i = start + 1; i < Count(); ++i)
    if (matches(i)) return i;
  return -1;
}

// start itself is not tried first: with 5 items and start 2, the items 3 and 4 are tested, and
// with LVFI_WRAP also 0, 1 and 2. LVFI_PARAM takes precedence over a text search. Texts come from
// TextOf, so callback items ask the parent during the search.
int ListView::FindItem(int start, const LVFINDINFOA* info) {
  if (!info || Count() == 0) return -1;
  const int first = start + 1;
  // Without wrapping, this is the number of items left from first on; a start at or past the last
  // item makes it zero or less, and the loop does not run.
  const int limit = (info->flags & LVFI_WRAP) ? Count() : Count() - std::max(0, first);
  for (int n = 0; n < limit; ++n) {
    const int i = (std::max(0, first) + n) % Count();
    if (info->flags & LVFI_PARAM) {
      if (items_[size_t(i)].lParam == info->lParam) return i;
    } else if ((info->flags & (LVFI_STRING | LVFI_PARTIAL)) && info->psz) {
      if (EqualNoCase(TextOf(i, 0), info->psz, info->flags & LVFI_PARTIAL)) return i;
    }
  }
  return -1;
}

// The comparison function gets the two items' lParam values, not their indices or texts. The sort
// is stable, so items it calls equal keep their order.
BOOL ListView::SortItems(PFNLVCOMPARE compare, LPARAM data) {
  if (!compare) return FALSE;
  if (edit_) EndEdit(false);
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const Item& a, const Item& b) { return compare(a.lParam, b.lParam, data) < 0; });
  // The state bits travelled with the items, so the focus index is found again from the bit.
  focus_ = -1;
  for (int i = 0; i < Count(); ++i)
    if (items_[size_t(i)].state & LVIS_FOCUSED) focus_ = i;
  // LVM_SETITEMPOSITION sets placed for a position given by the parent; the new order drops that
  // mark before the layout is made.
  for (Item& item : items_) item.placed = false;
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// ---- columns

std::vector<int> ListView::ColumnOrder() const {
  std::vector<int> order(columns_.size());
  // Index order is the answer when there is no header. Otherwise the header overwrites it with its
  // display order, where entry k is the column shown at place k from the left.
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  if (header_ && !order.empty()) SendMessage(header_, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  return order;
}

// Copies the column's text, width and alignment to the header item, so the caller must have
// updated columns_ first. Of the format bits just the justification is passed on. The const_cast
// is there because HDITEMA has one pointer type for both reading and setting.
void ListView::SyncHeaderItem(int index) {
  if (!header_ || index < 0 || index >= int(columns_.size())) return;
  const Column& c = columns_[size_t(index)];
  HDITEMA hd{};
  hd.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
  hd.pszText = const_cast<LPSTR>(c.text.c_str());
  hd.cxy = c.width;
  hd.fmt = HDF_STRING | (c.fmt & LVCFMT_JUSTIFYMASK);
  SendMessage(header_, HDM_SETITEMA, index, reinterpret_cast<LPARAM>(&hd));
}

// Keeps three things in step: columns_, the sub-text slots of the items, and the header's items.
// Returns the index used, which is cut to the end of the list: 9 with two columns becomes 2.
int ListView::InsertColumn(int index, const LVCOLUMNA* in) {
  if (!in || index < 0) return -1;
  Column c;
  if (in->mask & LVCF_FMT) c.fmt = in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = in->cx;
  if ((in->mask & LVCF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACKA) c.text = in->pszText;
  if (in->mask & LVCF_IMAGE) c.image = in->iImage;
  index = std::min(index, int(columns_.size()));
  c.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : index;
  // The first column is always left-aligned, as in the original.
  if (index == 0) c.fmt &= ~LVCFMT_JUSTIFYMASK;
  columns_.insert(columns_.begin() + index, c);
  // The very first column adds no slot, since its text is Item::text. After that, a column
  // inserted at 2 opens slot 1 in each item. One inserted at 0 opens slot 0, and the item text
  // stays with column 0.
  if (columns_.size() > 1) {
    // Sub-item texts belong to sub-item numbers, which follow the columns.
    const size_t at = size_t(std::max(0, index - 1));
    for (Item& item : items_) {
      item.subTexts.insert(item.subTexts.begin() + ptrdiff_t(std::min(at, item.subTexts.size())), std::string());
      item.subCallbacks.insert(item.subCallbacks.begin() + ptrdiff_t(std::min(at, item.subCallbacks.size())), false);
    }
  }
  if (header_) {
    HDITEMA hd{};
    hd.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    hd.pszText = const_cast<LPSTR>(c.text.c_str());
    hd.cxy = c.width;
    hd.fmt = HDF_STRING | (c.fmt & LVCFMT_JUSTIFYMASK);
    // The display order is kept by the header alone; columns_ stays in index order.
    if (in->mask & LVCF_ORDER) {
      hd.mask |= HDI_ORDER;
      hd.iOrder = in->iOrder;
    }
    SendMessage(header_, HDM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&hd));
  }
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return index;
}

BOOL ListView::DeleteColumn(int index) {
  if (index < 0 || index >= int(columns_.size())) return FALSE;
  if (edit_) EndEdit(false);
  columns_.erase(columns_.begin() + index);
  // The texts after the deleted column move down one slot, in step with the columns. If the
  // deleted column was the only one, there are no sub-texts to move up and the items keep their
  // text.
  for (Item& item : items_) {
    if (index == 0) {
      // The first column's texts go with it; the next column's become the
      // item texts.
      if (!item.subTexts.empty()) {
        item.text = item.subTexts.front();
        item.textCallback = item.subCallbacks.front();
        item.subTexts.erase(item.subTexts.begin());
        item.subCallbacks.erase(item.subCallbacks.begin());
      }
    } else if (size_t(index) <= item.subTexts.size()) {
      // Column k has its text at slot k - 1, so deleting column 2 erases slot 1 in both vectors.
      item.subTexts.erase(item.subTexts.begin() + index - 1);
      item.subCallbacks.erase(item.subCallbacks.begin() + index - 1);
    }
  }
  if (header_) SendMessage(header_, HDM_DELETEITEM, index, 0);
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

BOOL ListView::GetColumn(int index, LVCOLUMNA* out) const {
  if (!out || index < 0 || index >= int(columns_.size())) return FALSE;
  const Column& c = columns_[size_t(index)];
  if (out->mask & LVCF_FMT) out->fmt = c.fmt;
  if (out->mask & LVCF_WIDTH) out->cx = c.width;
  if (out->mask & LVCF_TEXT) CopyText(c.text, out->pszText, out->cchTextMax);
  if (out->mask & LVCF_SUBITEM) out->iSubItem = c.subItem;
  if (out->mask & LVCF_IMAGE) out->iImage = c.image;
  if (out->mask & LVCF_ORDER) {
    // Turns the order array round: with the order {2, 0, 1}, column 0 is found at place 1.
    const auto order = ColumnOrder();
    out->iOrder = int(std::find(order.begin(), order.end(), index) - order.begin());
  }
  return TRUE;
}

// Takes over the fields named in mask and then passes the column on to the header. Column 0 stays
// left-aligned here as well. A null or callback text leaves the old title in place.
BOOL ListView::SetColumn(int index, const LVCOLUMNA* in) {
  if (!in || index < 0 || index >= int(columns_.size())) return FALSE;
  Column& c = columns_[size_t(index)];
  if (in->mask & LVCF_FMT) c.fmt = index == 0 ? (in->fmt & ~LVCFMT_JUSTIFYMASK) : in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = in->cx;
  if ((in->mask & LVCF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACKA) c.text = in->pszText;
  if (in->mask & LVCF_SUBITEM) c.subItem = in->iSubItem;
  if (in->mask & LVCF_IMAGE) c.image = in->iImage;
  SyncHeaderItem(index);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// A list view has one width shared by its columns and reports it for index 0. The icon views have
// no column widths and give 0.
int ListView::ColumnWidth(int index) const {
  if (View() == LVS_LIST) return index == 0 ? ListColumnWidth() : 0;
  if (View() != LVS_REPORT || index < 0 || index >= int(columns_.size())) return 0;
  return columns_[size_t(index)].width;
}

BOOL ListView::SetColumnWidth(int index, int width) {
  if (View() == LVS_LIST) {
    if (index != 0 || width < 0) return FALSE;
    listColumnWidth_ = width;
    UpdateLayout();
    InvalidateRect(hwnd_, nullptr, TRUE);
    return TRUE;
  }
  if (View() != LVS_REPORT || index < 0 || index >= int(columns_.size())) return FALSE;
  // The two autosize requests are negative numbers, so they must be turned into a real width
  // before negative widths are refused below. The list view branch above takes no autosize
  // requests.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) width = AutoWidth(index, width == LVSCW_AUTOSIZE_USEHEADER);
  if (width < 0) return FALSE;
  columns_[size_t(index)].width = width;
  if (header_) {
    HDITEMA hd{};
    hd.mask = HDI_WIDTH;
    hd.cxy = width;
    SendMessage(header_, HDM_SETITEMA, index, reinterpret_cast<LPARAM>(&hd));
  }
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT ListView::OnHeaderNotify(NMHDR* hdr) {
  auto* nm = reinterpret_cast<NMHEADERA*>(hdr);
  // The header's notifications reach the list's parent too, as they come.
  NMHEADERA copy = *nm;
  // The parent hears of it before the list acts, and its answer is what the header gets back. It
  // receives a copy of the structure, so changes to the copy's own fields do not reach the switch
  // below; pitem still points at the same header item.
  const LRESULT answer = SendMessage(GetParent(hwnd_), WM_NOTIFY, copy.hdr.idFrom, reinterpret_cast<LPARAM>(&copy));
  switch (hdr->code) {
    case HDN_ITEMCHANGEDA:
      // When a width changes in the header, by dragging for instance, it is taken into columns_.
      // Nothing is sent back to the header, which has the new width already.
      if (nm->pitem && (nm->pitem->mask & HDI_WIDTH) && nm->iItem >= 0 && nm->iItem < int(columns_.size())) {
        columns_[size_t(nm->iItem)].width = nm->pitem->cxy;
        if (edit_) EndEdit(true);
        UpdateLayout();
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      break;
    case HDN_ITEMCLICKA:
      // The clicked column travels in iSubItem, with -1 as the item.
      NotifyListView(LVN_COLUMNCLICK, -1, nm->iItem, 0, 0, 0, POINT{0, 0});
      break;
    case HDN_DIVIDERDBLCLICKA:
      SetColumnWidth(nm->iItem, LVSCW_AUTOSIZE);
      break;
    default:
      break;
  }
  return answer;
}

// Gives the previous list back to the caller, who has to deal with it from then on. An unknown
// kind gives null and changes nothing.
HIMAGELIST ListView::SetImageList(int kind, HIMAGELIST list) {
  if (kind < LVSIL_NORMAL || kind > LVSIL_STATE) return nullptr;
  HIMAGELIST old = images_[kind];
  images_[kind] = list;
  // The check box images belong to the control, so when another state list replaces them they are
  // destroyed here. The caller then gets null, because the old handle is no longer valid.
  if (kind == LVSIL_STATE && old == checkImages_ && list != checkImages_) {
    ImageList_Destroy(checkImages_);
    checkImages_ = nullptr;
    old = nullptr;
  }
  if (kind == LVSIL_SMALL && header_) {
    // The header takes the small images for its column images.
    SendMessage(header_, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  }
  UpdateLayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return old;
}

HIMAGELIST ListView::ImageList(int kind) const {
  return kind >= LVSIL_NORMAL && kind <= LVSIL_STATE ? images_[kind] : nullptr;
}

LRESULT ListView::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      const DWORD headerStyle = WS_CHILD | HDS_HORZ | ((Style() & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS) |
                                ((Style() & LVS_NOCOLUMNHEADER) || View() != LVS_REPORT ? HDS_HIDDEN : 0) |
                                (View() == LVS_REPORT && !(Style() & LVS_NOCOLUMNHEADER) ? WS_VISIBLE : 0);
      // The header is created in every view, hidden where it is not shown, so that columns can be
      // set up before a change to the report view; WM_STYLECHANGED then shows it.
      header_ = CreateWindowEx(0, WC_HEADERA, "", headerStyle, 0, 0, 0, 0, hwnd_, nullptr, nullptr, nullptr);
      if (View() == LVS_REPORT && (Style() & LVS_OWNERDRAWFIXED)) {
        // The parent tells the row height of a fixed owner-drawn report.
        MEASUREITEMSTRUCT mis{ODT_LISTVIEW, UINT(GetDlgCtrlID(hwnd_)), 0, 0, UINT(RowHeight()), 0};
        // itemHeight goes in with the current row height, so a parent that leaves the structure
        // alone keeps that height.
        SendMessage(GetParent(hwnd_), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        ownerDrawHeight_ = int(mis.itemHeight);
      }
      UpdateLayout();
      return 0;
    }
    case WM_DESTROY:
      if (edit_) EndEdit(false);
      // This happens while the window still exists, so the parent gets its delete notifications
      // and can release the data behind the items.
      DeleteAllItems();
      return 0;
    case WM_NCDESTROY: return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wp);
      if (header_) SendMessage(header_, WM_SETFONT, wp, lp);
      UpdateLayout();
      if (LOWORD(lp)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE: UpdateLayout(); return 0;
    case WM_STYLECHANGED: {
      const bool report = View() == LVS_REPORT;
      if (header_) {
        const LONG hs = GetWindowLong(header_, GWL_STYLE);
        const bool hidden = !report || (Style() & LVS_NOCOLUMNHEADER);
        SetWindowLong(header_, GWL_STYLE, hidden ? (hs | HDS_HIDDEN) : (hs & ~HDS_HIDDEN));
        ShowWindow(header_, hidden ? SW_HIDE : SW_SHOWNA);
      }
      for (Item& item : items_) item.placed = false;
      // The scroll values mean different things in different views: top_ counts rows in the report
      // view and columns in the list view. They cannot be carried over when the style changes.
      top_ = scrollX_ = scrollY_ = 0;
      UpdateLayout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    // Reports the background as erased without drawing, which leaves it to the painting code.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // A caller may hand in its own device context, with WM_PRINTCLIENT or in wParam of WM_PAINT.
      // The whole client area is then drawn into it without BeginPaint, which would supply a
      // different context limited to the invalid region.
      if (msg == WM_PRINTCLIENT || wp) {
        RECT client;
        GetClientRect(hwnd_, &client);
        Paint(reinterpret_cast<HDC>(wp), client);
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr && hdr->hwndFrom == header_) return OnHeaderNotify(hdr);
      return 0;
    }
    case WM_VSCROLL: OnScroll(SB_VERT, wp); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, wp); return 0;
    case WM_MOUSEWHEEL: {
      // One notch is a delta of 120 and scrolls three rows. Turning the wheel away from the user
      // gives a positive delta, hence the minus sign: 240 scrolls six rows up.
      const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      Scroll(0, -notches * 3 * RowHeight());
      return 0;
    }
    // The casts to short keep the sign. Coordinates can be negative while the mouse is captured
    // and moves above or to the left of the client area.
    case WM_LBUTTONDOWN: ButtonDown(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, false, wp, false); return 0;
    case WM_LBUTTONDBLCLK: ButtonDown(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, false, wp, true); return 0;
    case WM_RBUTTONDOWN: ButtonDown(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, true, wp, false); return 0;
    case WM_RBUTTONDBLCLK: ButtonDown(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, true, wp, true); return 0;
    case WM_MOUSEMOVE: MouseMove(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, wp); return 0;
    case WM_LBUTTONUP: ButtonUp(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, false); return 0;
    case WM_RBUTTONUP: ButtonUp(POINT{short(LOWORD(lp)), short(HIWORD(lp))}, true); return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window that gains the capture. If that is another window, the button-up
      // may not arrive here, so the tracking ends now.
      if (reinterpret_cast<HWND>(lp) != hwnd_) tracking_ = false;
      return 0;
    case WM_KEYDOWN: KeyDown(UINT(wp), lp); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      hasFocus_ = true;
      tv::cc::NotifySimple(hwnd_, NM_SETFOCUS);
      if (focus_ >= 0) InvalidateItem(focus_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      hasFocus_ = false;
      tv::cc::NotifySimple(hwnd_, NM_KILLFOCUS);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_TIMER:
      if (wp == 1) {
        // Windows timers repeat until they are killed, so this makes the delayed label edit happen
        // once. If editPending_ was cleared in the meantime or there is no focus item, no edit
        // starts.
        KillTimer(hwnd_, 1);
        if (editPending_ && focus_ >= 0) EditLabel(focus_);
        editPending_ = false;
      }
      return 0;
    case WM_COMMAND:
      // The label editor's own notifications.
      if (edit_ && reinterpret_cast<HWND>(lp) == edit_) return 0;
      // Commands from other child windows are passed on, so the parent sees them as if they were
      // its own controls.
      return SendMessage(GetParent(hwnd_), msg, wp, lp);

    case LVM_GETBKCOLOR: return bk_;
    case LVM_SETBKCOLOR:
      bk_ = COLORREF(lp);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTCOLOR: return text_;
    case LVM_SETTEXTCOLOR: text_ = COLORREF(lp); InvalidateRect(hwnd_, nullptr, FALSE); return TRUE;
    case LVM_GETTEXTBKCOLOR: return textBk_;
    case LVM_SETTEXTBKCOLOR: textBk_ = COLORREF(lp); InvalidateRect(hwnd_, nullptr, FALSE); return TRUE;
    case LVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(ImageList(int(wp)));
    case LVM_SETIMAGELIST: return reinterpret_cast<LRESULT>(SetImageList(int(wp), reinterpret_cast<HIMAGELIST>(lp)));
    case LVM_GETITEMCOUNT: return Count();
    case LVM_GETITEMA: return GetItem(reinterpret_cast<LVITEMA*>(lp));
    case LVM_SETITEMA: return SetItem(reinterpret_cast<const LVITEMA*>(lp));
    case LVM_INSERTITEMA: return InsertItem(reinterpret_cast<const LVITEMA*>(lp));
    case LVM_DELETEITEM: return DeleteItem(int(wp));
    case LVM_DELETEALLITEMS: return DeleteAllItems();
    case LVM_GETCALLBACKMASK: return callbackMask_;
    case LVM_SETCALLBACKMASK: callbackMask_ = UINT(wp); return TRUE;
    case LVM_GETNEXTITEM: return NextItem(int(wp), LOWORD(lp));
    case LVM_FINDITEMA: return FindItem(int(wp), reinterpret_cast<const LVFINDINFOA*>(lp));
    case LVM_GETITEMRECT: return ItemRect(int(wp), reinterpret_cast<RECT*>(lp));
    case LVM_GETSUBITEMRECT: return SubItemRect(int(wp), reinterpret_cast<RECT*>(lp));
    case LVM_GETITEMPOSITION: {
      auto* p = reinterpret_cast<POINT*>(lp);
      // ItemRect reads the wanted part of the item from the left field before it fills in the
      // rectangle, as LVM_GETITEMRECT does.
      RECT rc{LVIR_BOUNDS, 0, 0, 0};
      if (!p || !ItemRect(int(wp), &rc)) return FALSE;
      *p = POINT{rc.left, rc.top};
      return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
      const int i = int(wp);
      if (i < 0 || i >= Count() || (View() != LVS_ICON && View() != LVS_SMALLICON)) return FALSE;
      // LVM_SETITEMPOSITION packs two signed 16-bit coordinates into lParam; the 32 form passes a
      // pointer to a POINT.
      POINT p = msg == LVM_SETITEMPOSITION ? POINT{short(LOWORD(lp)), short(HIWORD(lp))} : *reinterpret_cast<POINT*>(lp);
      // Positions are stored relative to the scrolled view, not the window: x 10 with scrollX_ at
      // 50 is stored as 60, so the item keeps its place in the view when it scrolls.
      items_[size_t(i)].position = POINT{p.x + scrollX_, p.y + scrollY_};
      items_[size_t(i)].placed = true;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETSTRINGWIDTHA: return lp ? TextWidth(reinterpret_cast<LPCSTR>(lp)) : 0;
    case LVM_HITTEST: return HitTest(reinterpret_cast<LVHITTESTINFO*>(lp), false);
    case LVM_SUBITEMHITTEST: return HitTest(reinterpret_cast<LVHITTESTINFO*>(lp), true);
    case LVM_ENSUREVISIBLE: return EnsureVisible(int(wp), BOOL(LOWORD(lp)));
    case LVM_SCROLL: return Scroll(int(wp), int(lp));
    case LVM_REDRAWITEMS:
      for (int i = std::max(0, int(wp)); i <= int(lp) && i < Count(); ++i) InvalidateItem(i);
      return TRUE;
    case LVM_UPDATE:
      InvalidateItem(int(wp));
      return TRUE;
    case LVM_ARRANGE: ArrangeIcons(); return TRUE;
    // A negative index ends an edit in progress without starting another, and null is returned.
    case LVM_EDITLABELA: return reinterpret_cast<LRESULT>(int(wp) < 0 ? (EndEdit(false), nullptr) : EditLabel(int(wp)));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(edit_);
    case LVM_GETCOLUMNA: return GetColumn(int(wp), reinterpret_cast<LVCOLUMNA*>(lp));
    case LVM_SETCOLUMNA: return SetColumn(int(wp), reinterpret_cast<const LVCOLUMNA*>(lp));
    case LVM_INSERTCOLUMNA: return InsertColumn(int(wp), reinterpret_cast<const LVCOLUMNA*>(lp));
    case LVM_DELETECOLUMN: return DeleteColumn(int(wp));
    case LVM_GETCOLUMNWIDTH: return ColumnWidth(int(wp));
    // The width is the signed low word, so 0xFFFF arrives as -1 and the autosize requests keep
    // their meaning.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(int(wp), short(LOWORD(lp)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(header_);
    case LVM_CREATEDRAGIMAGE: return reinterpret_cast<LRESULT>(CreateDragImage(int(wp), reinterpret_cast<POINT*>(lp)));
    case LVM_GETVIEWRECT: {
      auto* rc = reinterpret_cast<RECT*>(lp);
      if (!rc || View() == LVS_REPORT || View() == LVS_LIST) return FALSE;
      *rc = ViewRect();
      return TRUE;
    }
    // In a list view top_ counts columns, so it is multiplied up to an item index: top_ 2 with 10
    // rows per column gives item 20. The icon views have no top item and report 0.
    case LVM_GETTOPINDEX: return (View() == LVS_REPORT || View() == LVS_LIST) ? (View() == LVS_LIST ? top_ * RowsPerColumn() : top_) : 0;
    case LVM_GETCOUNTPERPAGE:
      if (View() == LVS_REPORT) return VisibleRows();
      if (View() == LVS_LIST) {
        RECT client;
        GetClientRect(hwnd_, &client);
        // Counts the whole columns that fit, and at least one: a client width of 350 and columns
        // of 100 give 3 columns. The inner max also keeps a column width of 0 from being a
        // divisor.
        return std::max(1, RowsPerColumn()) * std::max(1, int(client.right) / std::max(1, ListColumnWidth()));
      }
      return Count();
    case LVM_GETORIGIN: {
      auto* p = reinterpret_cast<POINT*>(lp);
      if (!p || View() == LVS_REPORT || View() == LVS_LIST) return FALSE;
      *p = POINT{scrollX_, scrollY_};
      return TRUE;
    }
    case LVM_SETITEMSTATE: return SetItemState(int(wp), reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMSTATE:
      return int(wp) >= 0 && int(wp) < Count() ? items_[size_t(wp)].state & UINT(lp) : 0;
    case LVM_GETITEMTEXTA: return GetItemText(int(wp), reinterpret_cast<LVITEMA*>(lp));
    case LVM_SETITEMTEXTA: return SetItemText(int(wp), reinterpret_cast<const LVITEMA*>(lp));
    // This just reserves memory; the number of items does not change. The limit keeps a very large
    // count from asking for memory that may not be needed.
    case LVM_SETITEMCOUNT: items_.reserve(std::min<size_t>(size_t(wp), 100000)); return TRUE;
    case LVM_SORTITEMS: return SortItems(reinterpret_cast<PFNLVCOMPARE>(lp), LPARAM(wp));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(items_.begin(), items_.end(), [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETITEMSPACING: {
      const SIZE cell = IconCell();
      if (wp) return MAKELONG(SmallCellWidth(), RowHeight());
      return MAKELONG(cell.cx, cell.cy);
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = exStyle_;
      // A zero mask means that the whole style is replaced. Otherwise just the masked bits change:
      // style 0x21 with mask 4 and value 4 becomes 0x25, and the old style is returned.
      const DWORD mask = wp ? DWORD(wp) : 0xFFFFFFFF;
      exStyle_ = (exStyle_ & ~mask) | (DWORD(lp) & mask);
      // Runs when check boxes are switched on, not when they were on already. Items that have no
      // state image yet get the unchecked box; those inserted later get it in InsertItem.
      if ((exStyle_ & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
        images_[LVSIL_STATE] = CheckBoxImages();
        for (Item& item : items_)
          if (!(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1);
      }
      // The exclusive or is nonzero only if this bit really changed, so the header's style is left
      // alone otherwise.
      if (header_ && ((exStyle_ ^ old) & LVS_EX_HEADERDRAGDROP)) {
        const LONG hs = GetWindowLong(header_, GWL_STYLE);
        SetWindowLong(header_, GWL_STYLE, (exStyle_ & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~HDS_DRAGDROP));
      }
      UpdateLayout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return exStyle_;
    case LVM_SETCOLUMNORDERARRAY:
      if (!header_) return FALSE;
      {
        const LRESULT ok = SendMessage(header_, HDM_SETORDERARRAY, wp, lp);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return ok;
      }
    case LVM_GETCOLUMNORDERARRAY: return header_ ? SendMessage(header_, HDM_GETORDERARRAY, wp, lp) : FALSE;
    case LVM_GETSELECTIONMARK: return mark_;
    case LVM_SETSELECTIONMARK: {
      const int old = mark_;
      // An index past the end clears the mark; -1 passes the test and clears it too.
      mark_ = int(lp) < Count() ? int(lp) : -1;
      return old;
    }
    case LVM_GETHOTITEM: return -1;
    case LVM_SETHOTITEM: return -1;
    // The text messages handled above are the ANSI forms, so a request for Unicode changes nothing
    // and the format is reported as ANSI.
    case CCM_SETUNICODEFORMAT: return FALSE;
    case CCM_GETUNICODEFORMAT: return FALSE;
    case CCM_SETVERSION: return 5;
    case CCM_GETVERSION: return 5;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

// The label editor is a direct child of the list view, so the list is found through the editor's
// parent. Gives null when the window has no parent.
ListView* FromEdit(HWND edit) {
  HWND parent = GetParent(edit);
  return parent ? tv::cc::StateOf<ListView>(parent) : nullptr;
}

namespace {

void RegisterListViewClass() {
  // Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK,
  // and the double-click cases in Handle would not be reached.
  tv::cc::RegisterControlClass(WC_LISTVIEWA, &tv::cc::ControlProc<ListView>, CS_DBLCLKS, nullptr);
}

// The variable exists for its initializer, which hands the registration function over during
// static initialization, before main runs.
const bool kListViewClassRegistered = tv::AddSystemClassRegistrar(&RegisterListViewClass);

}  // namespace

}  // namespace tv::lv
