// The tree view's items and messages. Item handles are numbers handed out
// once per process; a handle that names no item of this control fails the
// call.
#include "TreeViewState.h"

#include "CommonControlsSupport.h"
#include "win32/SystemClasses.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace tv::cc {

namespace {

// Starts at 1 because a null handle means "no item".
std::atomic<UINT_PTR> gNextItemId{1};

bool IsSpecial(HTREEITEM item) {
  return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST || item == TVI_SORT;
}

}  // namespace

TreeView::TreeView(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

// Looks the handle up as a number and never casts it to a node pointer, so the handle of a deleted
// item gives null here instead of a dangling pointer.
TreeNode* TreeView::Node(HTREEITEM item) const {
  if (!item || IsSpecial(item)) return nullptr;
  auto it = nodes_.find(reinterpret_cast<UINT_PTR>(item));
  return it == nodes_.end() ? nullptr : it->second.get();
}

// The root node is not in nodes_, so null and TVI_ROOT are mapped to it here. TVI_FIRST, TVI_LAST
// and TVI_SORT are no parents and come back null from Node().
TreeNode* TreeView::ParentOf(HTREEITEM parent) {
  if (!parent || parent == TVI_ROOT) return &root_;
  return Node(parent);
}

LRESULT TreeView::Notify(UINT code, NMHDR* hdr) const { return tv::cc::Notify(hwnd_, code, hdr); }

// Accepts a null node, which Select() passes when there is no old or no new selection; state and
// param are then zero.
void TreeView::FillNotifyItem(TreeNode* node, TVITEM& item) const {
  item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  item.hItem = ItemHandle(node);
  item.state = node ? node->state : 0;
  item.stateMask = 0xFFFF;
  item.lParam = node ? node->param : 0;
}

// Real children decide first, then the count the program gave, and for I_CHILDRENCALLBACK the
// parent's answer. An item inserted with cChildren = 1 and no children yet thus counts as having
// some, which lets Expand() go on to TVN_ITEMEXPANDING, where the parent can insert them.
bool TreeView::HasChildren(TreeNode* node) {
  if (!node->children.empty()) return true;
  if (!node->childrenSet) return false;
  if (node->cChildren != I_CHILDRENCALLBACK) return node->cChildren != 0;
  NMTVDISPINFO info{};
  info.item.mask = TVIF_CHILDREN;
  info.item.hItem = ItemHandle(node);
  info.item.lParam = node->param;
  info.item.state = node->state;
  Notify(TVN_GETDISPINFO, &info.hdr);
  return info.item.cChildren != 0;
}

std::string TreeView::TextOf(TreeNode* node) {
  if (!node->textCallback) return node->text;
  char buffer[260] = {};
  NMTVDISPINFO info{};
  info.item.mask = TVIF_TEXT;
  info.item.hItem = ItemHandle(node);
  info.item.lParam = node->param;
  info.item.state = node->state;
  info.item.pszText = buffer;
  info.item.cchTextMax = sizeof(buffer);
  Notify(TVN_GETDISPINFO, &info.hdr);
  // The parent may fill the buffer or point pszText at a string of its own; both are copied at
  // once, since neither is known to outlive this call. The buffer is read for at most 259
  // characters, so an unterminated answer does not run past its end.
  if (!info.item.pszText || info.item.pszText == LPSTR_TEXTCALLBACK) return {};
  std::string text = info.item.pszText == buffer ? std::string(buffer, strnlen(buffer, sizeof(buffer) - 1))
                                                 : std::string(info.item.pszText);
  // With TVIF_DI_SETITEM the parent asks for its answer to be kept, so later calls return the
  // stored text without a notification.
  if (info.item.mask & TVIF_DI_SETITEM) {
    node->text = text;
    node->textCallback = false;
  }
  return text;
}

// A callback image is asked for at each call and the answer is not stored in the node.
int TreeView::ImageOf(TreeNode* node, bool selected) {
  const int image = selected ? node->selectedImage : node->image;
  if (image != I_IMAGECALLBACK) return image;
  NMTVDISPINFO info{};
  info.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
  info.item.hItem = ItemHandle(node);
  info.item.lParam = node->param;
  info.item.state = node->state;
  Notify(TVN_GETDISPINFO, &info.hdr);
  return selected ? info.item.iSelectedImage : info.item.iImage;
}

// Items at the top level have depth 0, as the hidden root is not counted.
int TreeView::Depth(const TreeNode* node) const {
  int depth = 0;
  for (const TreeNode* p = node->parent; p && p != &root_; p = p->parent) ++depth;
  return depth;
}

// Marks the row list as stale without rebuilding it. The next Visible() does that, so a hundred
// inserts in a row cost one walk.
void TreeView::Changed() {
  visibleDirty_ = true;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Rows are listed parent before child, going down only into expanded items. The reference is to
// the member itself, so its contents change when a later call rebuilds the list.
const std::vector<TreeNode*>& TreeView::Visible() {
  if (!visibleDirty_) return visible_;
  visible_.clear();
  auto walk = [this](auto&& self, TreeNode* parent) -> void {
    for (TreeNode* child : parent->children) {
      visible_.push_back(child);
      if (child->state & TVIS_EXPANDED) self(self, child);
    }
  };
  walk(walk, &root_);
  // Cleared before the scroll bar is updated, so that a call back into Visible() from there
  // returns at once and does not start another walk.
  visibleDirty_ = false;
  // Keeps the last page full after rows have gone: with 30 rows, 10 to a page and top_ at 25, top_
  // becomes 20. With fewer rows than a page it becomes 0.
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(visible_.size()) - PageItems()));
  UpdateScrollBar();
  return visible_;
}

// Gives -1 for an item below a collapsed ancestor. The search is linear in the number of rows.
int TreeView::VisibleIndex(TreeNode* node) {
  const auto& list = Visible();
  auto it = std::find(list.begin(), list.end(), node);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

namespace {

// Copies just the fields named in the mask, so the others keep their values when an existing item
// is changed.
void ApplyItem(TreeNode& node, const TVITEM& in) {
  if (in.mask & TVIF_TEXT) {
    // LPSTR_TEXTCALLBACK is a marker value and not a readable string, so it must be told apart
    // before pszText is copied.
    node.textCallback = in.pszText == LPSTR_TEXTCALLBACK;
    node.text = (!in.pszText || node.textCallback) ? "" : in.pszText;
  }
  if (in.mask & TVIF_IMAGE) node.image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) node.selectedImage = in.iSelectedImage;
  if (in.mask & TVIF_PARAM) node.param = in.lParam;
  if (in.mask & TVIF_CHILDREN) {
    node.cChildren = in.cChildren;
    node.childrenSet = true;
  }
  // Bits outside stateMask survive: with a node state of 0x20, a mask of 0x10 and a new state of
  // 0x10, the result is 0x30.
  if (in.mask & TVIF_STATE) node.state = (node.state & ~in.stateMask) | (in.state & in.stateMask);
}

}  // namespace

namespace {

// Carries out the TVM_ messages that need more than a line or two. It holds nothing but the
// reference to the tree, so Handle() and Expand() can build one on the stack whenever they need
// it.
struct Messages {
  TreeView& tree;

  // Returns the new item's handle, or 0 when the structure is null or the parent names no item.
  LRESULT Insert(const TVINSERTSTRUCT* is) {
    if (!is) return 0;
    TreeNode* parent = tree.ParentOf(is->hParent);
    if (!parent) return 0;
    auto owned = std::make_unique<TreeNode>();
    TreeNode* node = owned.get();
    node->id = gNextItemId++;
    node->parent = parent;
    TVITEM item = is->item;
    // The control keeps its own selection and expansion states.
    item.stateMask &= ~(TVIS_SELECTED | TVIS_EXPANDEDONCE);
    ApplyItem(*node, item);
    auto& siblings = parent->children;
    // The end serves TVI_LAST and also an hInsertAfter that names no child of this parent.
    auto where = siblings.end();
    if (is->hInsertAfter == TVI_FIRST) {
      where = siblings.begin();
    } else if (is->hInsertAfter == TVI_SORT) {
      // Goes in front of the first sibling with a greater text, so an equal text lands after those
      // already there: a new "b" among a, b, c goes between b and c. This relies on the siblings
      // being in order already.
      const std::string text = tree.TextOf(node);
      where = std::find_if(siblings.begin(), siblings.end(),
                           [&](TreeNode* s) { return lstrcmpi(tree.TextOf(s).c_str(), text.c_str()) > 0; });
    } else if (TreeNode* after = tree.Node(is->hInsertAfter); after && after->parent == parent) {
      where = std::find(siblings.begin(), siblings.end(), after) + 1;
    }
    siblings.insert(where, node);
    // nodes_ owns the node from here on; the children lists, caret_ and the other members hold
    // plain pointers that Remove() has to clear.
    tree.nodes_.emplace(node->id, std::move(owned));
    tree.Changed();
    return reinterpret_cast<LRESULT>(TreeView::ItemHandle(node));
  }

  // A node counts as its own ancestor, so Delete() needs one test for "this item or something
  // below it".
  bool Contains(TreeNode* ancestor, TreeNode* node) const {
    for (TreeNode* p = node; p; p = p->parent)
      if (p == ancestor) return true;
    return false;
  }

  // Children first, each with TVN_DELETEITEM before it goes.
  void Remove(TreeNode* node) {
    while (!node->children.empty()) Remove(node->children.back());
    // The notification goes out while the node is still in nodes_, so the parent can use the
    // handle one last time, for instance to free what lParam refers to.
    NMTREEVIEW nm{};
    nm.action = TVC_UNKNOWN;
    nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    nm.itemOld.hItem = TreeView::ItemHandle(node);
    nm.itemOld.lParam = node->param;
    tree.Notify(TVN_DELETEITEM, &nm.hdr);
    // Pointers to this node are dropped before it is freed. A press in progress on it is given up
    // too, so the button's release does not act on a missing item.
    if (tree.caret_ == node) tree.caret_ = nullptr;
    if (tree.dropHilite_ == node) tree.dropHilite_ = nullptr;
    if (tree.pressItem_ == node) tree.pressItem_ = nullptr, tree.pressed_ = false;
    // Has to come before the erase from nodes_, which destroys the node and with it the parent
    // pointer read here.
    std::erase(node->parent->children, node);
    tree.nodes_.erase(node->id);
  }

  // A null handle means the same as TVI_ROOT and empties the whole control. That path sends
  // TVN_DELETEITEM for each item but no selection notifications.
  LRESULT Delete(HTREEITEM item) {
    if (!item || item == TVI_ROOT) {
      if (tree.editItem_) tree.EndEdit(true);
      while (!tree.root_.children.empty()) Remove(tree.root_.children.back());
      tree.caret_ = nullptr;
      tree.top_ = 0;
      tree.Changed();
      return TRUE;
    }
    TreeNode* node = tree.Node(item);
    if (!node) return FALSE;
    // The edit is cancelled while its item still exists, because EndEdit() reports that item to
    // the parent.
    if (tree.editItem_ && Contains(node, tree.editItem_)) tree.EndEdit(true);
    // A deleted selection moves to a neighbour, as a selection by the program.
    TreeNode* next = nullptr;
    // Picked before the removal, while the node still has its place among its siblings. Of a, b,
    // c, deleting b selects c and deleting c selects b; an only child hands the selection to its
    // parent, and an only top-level item leaves none.
    if (tree.caret_ && Contains(node, tree.caret_)) {
      auto& siblings = node->parent->children;
      auto it = std::find(siblings.begin(), siblings.end(), node);
      if (it + 1 != siblings.end()) next = *(it + 1);
      else if (it != siblings.begin()) next = *(it - 1);
      else if (node->parent != &tree.root_) next = node->parent;
    }
    // Saved now, as node is gone after Remove().
    TreeNode* parent = node->parent;
    Remove(node);
    // A branch that has lost its last child is no longer expanded; otherwise children inserted
    // later would show at once.
    if (parent != &tree.root_ && parent->children.empty()) parent->state &= ~TVIS_EXPANDED;
    tree.Changed();
    // Remove() has already cleared caret_, so the selection notifications describe no old item.
    if (next) tree.Select(next, TVC_UNKNOWN);
    return TRUE;
  }

  LRESULT GetItem(TVITEM* out) {
    if (!out) return FALSE;
    TreeNode* node = tree.Node(out->hItem);
    if (!node) return FALSE;
    // The text is cut to fit and always terminated: with cchTextMax at 5, "Folder" is returned as
    // "Fold" and a zero.
    if ((out->mask & TVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
      const std::string text = tree.TextOf(node);
      const size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
      text.copy(out->pszText, n);
      out->pszText[n] = '\0';
    }
    if (out->mask & TVIF_IMAGE) out->iImage = node->image;
    if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = node->selectedImage;
    if (out->mask & TVIF_STATE) out->state = node->state & out->stateMask;
    if (out->mask & TVIF_PARAM) out->lParam = node->param;
    if (out->mask & TVIF_CHILDREN) {
      // Without a count from the program the answer comes from the real children; a count that was
      // set is returned as stored, I_CHILDRENCALLBACK included.
      out->cChildren = node->childrenSet ? node->cChildren : (node->children.empty() ? 0 : 1);
    }
    return TRUE;
  }

  LRESULT SetItem(const TVITEM* in) {
    if (!in) return FALSE;
    TreeNode* node = tree.Node(in->hItem);
    if (!node) return FALSE;
    TVITEM item = *in;
    // The selected bit changes through Select(), which keeps it in step with caret_ and notifies
    // the parent. Setting it here could mark two items as selected.
    item.stateMask &= ~TVIS_SELECTED;
    ApplyItem(*node, item);
    tree.Changed();
    return TRUE;
  }

  // Steps through the shown rows across branches, where Sibling() stays within one parent. A
  // hidden node or a step past either end gives null.
  TreeNode* NextVisible(TreeNode* node, int step) {
    const int index = tree.VisibleIndex(node);
    const auto& list = tree.Visible();
    if (index < 0 || index + step < 0 || index + step >= static_cast<int>(list.size())) return nullptr;
    return list[index + step];
  }

  TreeNode* Sibling(TreeNode* node, int step) {
    auto& siblings = node->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), node);
    const long index = (it - siblings.begin()) + step;
    if (index < 0 || index >= static_cast<long>(siblings.size())) return nullptr;
    return siblings[static_cast<size_t>(index)];
  }

  LRESULT GetNext(UINT code, HTREEITEM item) {
    TreeNode* node = tree.Node(item);
    TreeNode* found = nullptr;
    switch (code) {
      case TVGN_ROOT: found = tree.root_.children.empty() ? nullptr : tree.root_.children.front(); break;
      case TVGN_CARET: found = tree.caret_; break;
      case TVGN_DROPHILITE: found = tree.dropHilite_; break;
      case TVGN_FIRSTVISIBLE: {
        // Visible() has to run before top_ is read, because a rebuild may move top_.
        const auto& list = tree.Visible();
        found = tree.top_ < static_cast<int>(list.size()) ? list[tree.top_] : nullptr;
        break;
      }
      // This is the last row of the whole expanded tree, not the last one that fits in the window.
      case TVGN_LASTVISIBLE: {
        const auto& list = tree.Visible();
        found = list.empty() ? nullptr : list.back();
        break;
      }
      case TVGN_CHILD: {
        // A handle that names no item leaves parent null and so finds nothing; it does not fall
        // back to the top level.
        TreeNode* parent = (!item || item == TVI_ROOT) ? &tree.root_ : node;
        if (parent && !parent->children.empty()) found = parent->children.front();
        break;
      }
      case TVGN_NEXT: if (node) found = Sibling(node, 1); break;
      case TVGN_PREVIOUS: if (node) found = Sibling(node, -1); break;
      // For a top-level item the answer is null, so the hidden root is not given out as a parent.
      case TVGN_PARENT: if (node && node->parent != &tree.root_) found = node->parent; break;
      case TVGN_NEXTVISIBLE: if (node) found = NextVisible(node, 1); break;
      case TVGN_PREVIOUSVISIBLE: if (node) found = NextVisible(node, -1); break;
    }
    return reinterpret_cast<LRESULT>(TreeView::ItemHandle(found));
  }

  LRESULT SelectItem(UINT code, HTREEITEM item) {
    TreeNode* node = tree.Node(item);
    // A null handle is a valid request to clear the selection or the drop highlight; a handle that
    // names nothing fails.
    if (item && !node) return FALSE;
    switch (code) {
      case TVGN_CARET: return tree.Select(node, TVC_UNKNOWN);
      case TVGN_DROPHILITE:
        // The old item's bit is cleared before the pointer moves, so that at most the item in
        // dropHilite_ is drawn as the drop target.
        if (tree.dropHilite_) tree.dropHilite_->state &= ~TVIS_DROPHILITED;
        tree.dropHilite_ = node;
        if (node) node->state |= TVIS_DROPHILITED;
        tree.Changed();
        return TRUE;
      case TVGN_FIRSTVISIBLE:
        if (!node) return FALSE;
        // The ancestors are expanded first, since an item without a row has no index to scroll to.
        tree.EnsureVisible(node);
        tree.ScrollTo(tree.VisibleIndex(node));
        return TRUE;
    }
    return FALSE;
  }

  LRESULT ItemRect(BOOL labelOnly, RECT* rc) {
    if (!rc) return FALSE;
    // The item comes in the first field of the rectangle.
    HTREEITEM item;
    // Read before the rectangle is overwritten. A 64-bit handle covers both left and top, and
    // memcpy avoids reading a pointer from a RECT, which is aligned for 32-bit values.
    std::memcpy(&item, rc, sizeof(item));
    TreeNode* node = tree.Node(item);
    if (!node || tree.VisibleIndex(node) < 0) return FALSE;
    *rc = labelOnly ? tree.LabelRect(node) : tree.RowRect(node);
    return TRUE;
  }

  LRESULT HitTest(TVHITTESTINFO* info) {
    if (!info) return 0;
    TreeNode* node = tree.HitTest(info->pt, &info->flags);
    info->hItem = TreeView::ItemHandle(node);
    return reinterpret_cast<LRESULT>(info->hItem);
  }

  // The sort is stable, so items that compare equal keep their order. With recurse set, each level
  // below is sorted by the same rule.
  template <typename Less>
  void SortChildren(TreeNode* parent, bool recurse, Less less) {
    std::stable_sort(parent->children.begin(), parent->children.end(), less);
    if (recurse)
      for (TreeNode* child : parent->children) SortChildren(child, true, less);
  }

  LRESULT Sort(HTREEITEM item, bool recurse) {
    TreeNode* parent = tree.ParentOf(item);
    if (!parent) return FALSE;
    SortChildren(parent, recurse, [this](TreeNode* a, TreeNode* b) {
      return lstrcmpi(tree.TextOf(a).c_str(), tree.TextOf(b).c_str()) < 0;
    });
    tree.Changed();
    return TRUE;
  }

  // The program's function compares the items' lParam values, not their handles or texts.
  LRESULT SortCallback(const TVSORTCB* sort, bool recurse) {
    if (!sort || !sort->lpfnCompare) return FALSE;
    TreeNode* parent = tree.ParentOf(sort->hParent);
    if (!parent) return FALSE;
    SortChildren(parent, recurse, [sort](TreeNode* a, TreeNode* b) {
      return sort->lpfnCompare(a->param, b->param, sort->lParam) < 0;
    });
    tree.Changed();
    return TRUE;
  }

  // The old list goes back to the caller and is not destroyed here. Any kind other than
  // TVSIL_STATE uses the normal slot.
  LRESULT SetImageList(WPARAM which, HIMAGELIST list) {
    HIMAGELIST& slot = which == TVSIL_STATE ? tree.state_ : tree.normal_;
    HIMAGELIST old = std::exchange(slot, list);
    tree.Changed();
    return reinterpret_cast<LRESULT>(old);
  }

  // Callers use -1 for the default colour, which is stored as CLR_DEFAULT. The way back needs the
  // signed cast: the 32-bit value 0xFFFFFFFF widened to a 64-bit LRESULT would be 4294967295 and
  // not -1.
  LRESULT SetColour(COLORREF& colour, COLORREF value) {
    const COLORREF old = colour;
    colour = value == static_cast<COLORREF>(-1) ? CLR_DEFAULT : value;
    tree.Changed();
    return old == CLR_DEFAULT ? static_cast<LRESULT>(-1) : static_cast<LRESULT>(old);
  }
};

}  // namespace

bool TreeView::Expand(TreeNode* node, UINT code, bool byUser) {
  if (!node) return false;
  const bool expanded = (node->state & TVIS_EXPANDED) != 0;
  // The low two bits hold the action and the flags lie above them: TVE_COLLAPSE |
  // TVE_COLLAPSERESET is 0x8001 and gives TVE_COLLAPSE.
  UINT action = code & 0x3;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action != TVE_EXPAND && action != TVE_COLLAPSE) return false;
  if (action == TVE_EXPAND && !HasChildren(node)) return false;
  // Once an item has been expanded, TVM_EXPAND from the program changes it
  // without asking the parent again.
  const bool notify = byUser || !(node->state & TVIS_EXPANDEDONCE);
  if (action == TVE_EXPAND && expanded) return true;
  // A collapse with reset goes on even when the item is already collapsed, because its children
  // still have to be deleted.
  if (action == TVE_COLLAPSE && !expanded && !(code & TVE_COLLAPSERESET)) return true;
  NMTREEVIEW nm{};
  nm.action = action;
  FillNotifyItem(node, nm.itemNew);
  // A nonzero answer forbids the change, and nothing has been altered up to this point.
  if (notify && Notify(TVN_ITEMEXPANDING, &nm.hdr)) return false;
  if (action == TVE_EXPAND) {
    node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    node->state &= ~TVIS_EXPANDED;
    // A selection inside the collapsed branch would have no row, so it moves up to the collapsed
    // item. The parent is asked as for any other selection.
    if (caret_ && caret_ != node) {
      for (TreeNode* p = caret_->parent; p; p = p->parent)
        if (p == node) {
          Select(node, TVC_UNKNOWN);
          break;
        }
    }
    if (code & TVE_COLLAPSERESET) {
      Messages m{*this};
      while (!node->children.empty()) m.Remove(node->children.back());
      // Makes the next expansion by the program notify again, so the parent can supply the deleted
      // children anew.
      node->state &= ~TVIS_EXPANDEDONCE;
    }
  }
  Changed();
  if (notify) {
    // Filled again so that TVN_ITEMEXPANDED carries the state after the change.
    FillNotifyItem(node, nm.itemNew);
    Notify(TVN_ITEMEXPANDED, &nm.hdr);
  }
  return true;
}

bool TreeView::Select(TreeNode* node, UINT action) {
  // Selecting the current item again sends no notifications and just scrolls it into view.
  if (node == caret_) {
    if (node) EnsureVisible(node);
    return true;
  }
  NMTREEVIEW nm{};
  nm.action = action;
  FillNotifyItem(caret_, nm.itemOld);
  FillNotifyItem(node, nm.itemNew);
  // The parent can refuse here, before caret_ or a state bit has changed.
  if (Notify(TVN_SELCHANGING, &nm.hdr)) return false;
  if (caret_) caret_->state &= ~TVIS_SELECTED;
  caret_ = node;
  if (node) {
    node->state |= TVIS_SELECTED;
    EnsureVisible(node);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  // itemNew is refilled to show the selected bit; itemOld keeps the state from before the change.
  FillNotifyItem(caret_, nm.itemNew);
  Notify(TVN_SELCHANGED, &nm.hdr);
  return true;
}

void TreeView::EnsureVisible(TreeNode* node) {
  for (TreeNode* p = node->parent; p && p != &root_; p = p->parent) {
    // Expanded as by the program, so the parent is asked only on an item's first expansion. If it
    // refuses, the item has no row and the index below is -1.
    if (!(p->state & TVIS_EXPANDED)) Expand(p, TVE_EXPAND, false);
  }
  const int index = VisibleIndex(node);
  if (index < 0) return;
  // Scrolls by the least that is needed: with 10 rows to a page and top_ at 0, row 12 gives a new
  // top of 12 - 10 + 1 = 3. The page counts as at least one row, even in a very low window.
  if (index < top_) ScrollTo(index);
  else if (index >= top_ + std::max(1, PageItems())) ScrollTo(index - std::max(1, PageItems()) + 1);
}

LRESULT TreeView::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  Messages m{*this};
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wp); Changed(); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE: Changed(); return 0;
    // Inside a dialog this keeps arrow keys and typed characters coming to the tree instead of
    // moving between controls or triggering mnemonics.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: InvalidateRect(hwnd_, nullptr, TRUE); NotifySimple(hwnd_, NM_SETFOCUS); return 0;
    case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, TRUE); NotifySimple(hwnd_, NM_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(lp, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(lp, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(lp); return 0;
    case WM_LBUTTONUP: OnButtonUp(lp); return 0;
    case WM_RBUTTONDOWN: SetFocus(hwnd_); return 0;
    case WM_RBUTTONUP: OnRightButtonUp(lp); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wp)); return 0;
    case WM_CHAR: OnChar(static_cast<char>(wp)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wp)); return 0;
    // Three rows per wheel notch, upwards for a positive delta. Multiplying first keeps part of a
    // notch: a delta of 60 still gives 180 / 120 = 1 row.
    case WM_MOUSEWHEEL: ScrollTo(top_ - 3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA); return 0;
    case WM_TIMER:
      if (wp == kEditTimer) {
        // Windows timers repeat, so this one is stopped before the edit opens.
        KillTimer(hwnd_, kEditTimer);
        if (caret_) EditLabel(caret_);
      }
      return 0;
    // Emptying the tree here lets the parent receive TVN_DELETEITEM for the remaining items while
    // the window still exists.
    case WM_DESTROY: m.Delete(TVI_ROOT); return 0;
    case WM_NCDESTROY: return 0;
    case TVM_INSERTITEM: return m.Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lp));
    case TVM_DELETEITEM: return m.Delete(reinterpret_cast<HTREEITEM>(lp));
    case TVM_EXPAND: return Expand(Node(reinterpret_cast<HTREEITEM>(lp)), static_cast<UINT>(wp), false);
    case TVM_GETITEMRECT: return m.ItemRect(static_cast<BOOL>(wp), reinterpret_cast<RECT*>(lp));
    case TVM_GETCOUNT: return static_cast<LRESULT>(nodes_.size());
    case TVM_GETINDENT: return indent_;
    case TVM_SETINDENT: indent_ = std::max(static_cast<int>(wp), 5); Changed(); return TRUE;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wp == TVSIL_STATE ? state_ : normal_);
    case TVM_SETIMAGELIST: return m.SetImageList(wp, reinterpret_cast<HIMAGELIST>(lp));
    case TVM_GETNEXTITEM: return m.GetNext(static_cast<UINT>(wp), reinterpret_cast<HTREEITEM>(lp));
    case TVM_SELECTITEM: return m.SelectItem(static_cast<UINT>(wp), reinterpret_cast<HTREEITEM>(lp));
    case TVM_GETITEM: return m.GetItem(reinterpret_cast<TVITEM*>(lp));
    case TVM_SETITEM: return m.SetItem(reinterpret_cast<const TVITEM*>(lp));
    case TVM_GETITEMSTATE: {
      TreeNode* node = Node(reinterpret_cast<HTREEITEM>(wp));
      return node ? static_cast<LRESULT>(node->state & static_cast<UINT>(lp)) : 0;
    }
    case TVM_EDITLABEL: return reinterpret_cast<LRESULT>(EditLabel(Node(reinterpret_cast<HTREEITEM>(lp))));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(edit_);
    case TVM_ENDEDITLABELNOW: return EndEdit(wp != 0);
    case TVM_GETVISIBLECOUNT: return PageItems();
    case TVM_HITTEST: return m.HitTest(reinterpret_cast<TVHITTESTINFO*>(lp));
    case TVM_CREATEDRAGIMAGE: return reinterpret_cast<LRESULT>(CreateDragImage(Node(reinterpret_cast<HTREEITEM>(lp))));
    case TVM_SORTCHILDREN: return m.Sort(reinterpret_cast<HTREEITEM>(lp), wp != 0);
    case TVM_SORTCHILDRENCB: return m.SortCallback(reinterpret_cast<const TVSORTCB*>(lp), wp != 0);
    case TVM_ENSUREVISIBLE: {
      TreeNode* node = Node(reinterpret_cast<HTREEITEM>(lp));
      if (!node) return FALSE;
      EnsureVisible(node);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      const int old = ItemHeight();
      // Zero and negative heights are all stored as -1.
      itemHeight_ = static_cast<int>(wp) <= 0 ? -1 : static_cast<int>(wp);
      Changed();
      return old;
    }
    case TVM_GETITEMHEIGHT: return ItemHeight();
    case TVM_SETBKCOLOR: return m.SetColour(back_, static_cast<COLORREF>(lp));
    case TVM_SETTEXTCOLOR: return m.SetColour(fore_, static_cast<COLORREF>(lp));
    case TVM_GETBKCOLOR: return back_ == CLR_DEFAULT ? static_cast<LRESULT>(-1) : static_cast<LRESULT>(back_);
    case TVM_GETTEXTCOLOR: return fore_ == CLR_DEFAULT ? static_cast<LRESULT>(-1) : static_cast<LRESULT>(fore_);
  }
  return DefWindowProc(hwnd_, msg, wp, lp);
}

namespace {

void RegisterTreeViewClass() {
  // Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
  RegisterControlClass(WC_TREEVIEW, &ControlProc<TreeView>, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr);
}

// Exists for its initializer, which hands over the registration function during static
// initialization.
const bool kTreeViewClassRegistered = tv::AddSystemClassRegistrar(&RegisterTreeViewClass);

}  // namespace

}  // namespace tv::cc
