// The tree view's mouse and keyboard: a press on a +/- button toggles the
// branch; a click on an item selects it (at the release, after NM_CLICK, as
// the original tracks the press first); moving the pressed pointer starts a
// drag (TVN_BEGINDRAG); arrows, Home/End, Page keys, +/-/* and typed
// prefixes move the selection; F2 or a second click on the selected label
// edits it in an "Edit" control.
#include "TreeViewState.h"

#include "CommonControlsSupport.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tv::cc {

namespace {

// The macros keep the sign: with the mouse captured, a point left of or above the window has
// negative coordinates, which LOWORD would turn into values near 65535.
POINT PointOf(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// Tells whether a hit counts as the item itself. The +/- button does not; the indent and the space
// to the right do so with TVS_FULLROWSELECT.
bool OnItemProper(UINT flags, DWORD style) {
  if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) return true;
  return (style & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT));
}

void ExpandAll(TreeView& tree, TreeNode* node) {
  tree.Expand(node, TVE_EXPAND, true);
  // The size is read again on each turn and an index is used, because the parent may add children
  // while the branches expand, which would invalidate iterators.
  for (size_t i = 0; i < node->children.size(); ++i) ExpandAll(tree, node->children[i]);
}

}  // namespace

void TreeView::OnButtonDown(LPARAM lp, bool dblclk) {
  // Done before the hit test, since ending the edit can change the text and the layout.
  if (edit_) EndEdit(false);
  SetFocus(hwnd_);
  UINT flags = 0;
  TreeNode* node = HitTest(PointOf(lp), &flags);
  if (dblclk) {
    // A nonzero answer to NM_DBLCLK keeps the item from being toggled.
    if (!NotifySimple(hwnd_, NM_DBLCLK) && node && OnItemProper(flags, Style())) Expand(node, TVE_TOGGLE, true);
    return;
  }
  if (node && (flags & TVHT_ONITEMBUTTON)) {
    Expand(node, TVE_TOGGLE, true);
    return;
  }
  // A new press calls off a label edit that is still waiting from the last click.
  KillTimer(hwnd_, kEditTimer);
  pressed_ = true;
  pressPoint_ = PointOf(lp);
  pressItem_ = node;
  pressFlags_ = flags;
  // Recorded at the press, because the release needs to know whether to select the item or to edit
  // its label.
  pressWasSelected_ = node && node == caret_;
  // With the capture the release arrives here even when the pointer has left the window.
  SetCapture(hwnd_);
}

void TreeView::OnMouseMove(LPARAM lp) {
  if (!pressed_ || !pressItem_ || (Style() & TVS_DISABLEDRAGDROP)) return;
  const POINT pt = PointOf(lp);
  // The press stays a click while both distances are below the system's limits: with limits of 4,
  // a move of 3 pixels is ignored and one of 4 starts the drag.
  if (std::abs(pt.x - pressPoint_.x) < GetSystemMetrics(SM_CXDRAG) &&
      std::abs(pt.y - pressPoint_.y) < GetSystemMetrics(SM_CYDRAG))
    return;
  if (!OnItemProper(pressFlags_, Style())) return;
  // Cleared first, so further moves start no second drag and the release does not count as a
  // click.
  pressed_ = false;
  ReleaseCapture();
  NMTREEVIEW nm{};
  nm.action = TVC_BYMOUSE;
  FillNotifyItem(pressItem_, nm.itemNew);
  // The drag is reported from where the button went down, not from where the pointer is now.
  nm.ptDrag = pressPoint_;
  Notify(TVN_BEGINDRAG, &nm.hdr);
}

void TreeView::OnButtonUp(LPARAM) {
  if (!pressed_) return;
  pressed_ = false;
  ReleaseCapture();
  TreeNode* node = pressItem_;
  if (NotifySimple(hwnd_, NM_CLICK)) return;
  if (!node || !OnItemProper(pressFlags_, Style())) return;
  // A click on the label of an item that was already selected starts the timer; WM_TIMER in
  // Handle() then opens the edit on the item selected at that moment.
  if (pressWasSelected_ && (Style() & TVS_EDITLABELS) && (pressFlags_ & TVHT_ONITEMLABEL)) {
    SetTimer(hwnd_, kEditTimer, GetDoubleClickTime(), nullptr);
    return;
  }
  Select(node, TVC_BYMOUSE);
}

void TreeView::OnRightButtonUp(LPARAM lp) {
  // A nonzero answer to NM_RCLICK suppresses the context menu message.
  if (NotifySimple(hwnd_, NM_RCLICK)) return;
  POINT screen = PointOf(lp);
  // WM_CONTEXTMENU carries screen coordinates, while the mouse message came with client ones.
  ClientToScreen(hwnd_, &screen);
  SendMessage(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
}

void TreeView::OnKeyDown(UINT vk) {
  NMTVKEYDOWN key{};
  key.wVKey = static_cast<WORD>(vk);
  // The parent sees each key first and can swallow it with a nonzero answer.
  if (Notify(TVN_KEYDOWN, &key.hdr)) return;
  const auto& list = Visible();
  if (list.empty()) return;
  const int count = static_cast<int>(list.size());
  const int index = caret_ ? VisibleIndex(caret_) : -1;
  // Clamped, so moves past either end stop at the first or last row. Without a selection the index
  // is -1, and VK_DOWN goes to row 0.
  auto go = [&](int i) { Select(list[std::clamp(i, 0, count - 1)], TVC_BYKEYBOARD); };
  // One row less than a page, so that a row of the old page stays in view: with 10 rows, Page Down
  // moves from row 3 to row 12.
  const int page = std::max(1, PageItems() - 1);
  switch (vk) {
    case VK_UP: go(index < 0 ? 0 : index - 1); break;
    case VK_DOWN: go(index + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(count - 1); break;
    case VK_PRIOR: go(index - page); break;
    case VK_NEXT: go(index + page); break;
    // The first press closes an open branch, the next one moves to its parent. VK_RIGHT mirrors
    // this by opening first and then going to the first child.
    case VK_LEFT:
      if (!caret_) break;
      if (caret_->state & TVIS_EXPANDED) Expand(caret_, TVE_COLLAPSE, true);
      else if (caret_->parent != &root_) Select(caret_->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!caret_ || !HasChildren(caret_)) break;
      if (!(caret_->state & TVIS_EXPANDED)) Expand(caret_, TVE_EXPAND, true);
      else if (!caret_->children.empty()) Select(caret_->children.front(), TVC_BYKEYBOARD);
      break;
    case VK_ADD: if (caret_) Expand(caret_, TVE_EXPAND, true); break;
    case VK_SUBTRACT: if (caret_) Expand(caret_, TVE_COLLAPSE, true); break;
    case VK_MULTIPLY: if (caret_) ExpandAll(*this, caret_); break;
    case VK_F2: if (caret_ && (Style() & TVS_EDITLABELS)) EditLabel(caret_); break;
    case VK_RETURN: NotifySimple(hwnd_, NM_RETURN); break;
  }
}

// Typed characters pick the next shown item whose text starts with what
// was typed in quick succession, without regard to case.
void TreeView::OnChar(char ch) {
  // The cast matters where char is signed: characters above 127 would be negative and be dropped
  // as control characters.
  if (static_cast<unsigned char>(ch) < ' ') return;
  const DWORD now = GetTickCount();
  // With a double-click time of 500 ms, a pause of more than 1000 ms starts a new prefix. The
  // unsigned subtraction stays right when the tick count wraps.
  if (now - searchTime_ > 2 * GetDoubleClickTime()) search_.clear();
  searchTime_ = now;
  search_ += ch;
  const auto& list = Visible();
  if (list.empty()) return;
  const int count = static_cast<int>(list.size());
  const int start = caret_ ? VisibleIndex(caret_) : -1;
  // A longer prefix may still match the current item; a fresh one moves on.
  const int first = search_.size() > 1 ? std::max(start, 0) : start + 1;
  // Each row is tried once, wrapping at the end: with row 4 of 10 selected, a single letter tries
  // rows 5 to 9, then 0 to 4.
  for (int k = 0; k < count; ++k) {
    TreeNode* node = list[(first + k) % count];
    const std::string text = TextOf(node);
    if (text.size() >= search_.size() && lstrcmpi(text.substr(0, search_.size()).c_str(), search_.c_str()) == 0) {
      Select(node, TVC_BYKEYBOARD);
      return;
    }
  }
}

void TreeView::OnVScroll(int code) {
  const int page = std::max(1, PageItems());
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_TRACKPOS;
  switch (code) {
    case SB_LINEUP: ScrollTo(top_ - 1); break;
    case SB_LINEDOWN: ScrollTo(top_ + 1); break;
    case SB_PAGEUP: ScrollTo(top_ - page); break;
    case SB_PAGEDOWN: ScrollTo(top_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(static_cast<int>(Visible().size())); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION:
      // The track position is fetched because the one in the message has just 16 bits.
      GetScrollInfo(hwnd_, SB_VERT, &si);
      ScrollTo(si.nTrackPos);
      break;
  }
}

// ---- label editing ----

namespace {

LRESULT CALLBACK EditLabelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  HWND treeWindow = GetParent(hwnd);
  auto* tree = StateOf<TreeView>(treeWindow);
  if (!tree || !tree->editProc_) return DefWindowProc(hwnd, msg, wp, lp);
  // Kept locally, since EndEdit() clears editProc_.
  const WNDPROC previous = tree->editProc_;
  switch (msg) {
    // Claims Enter and Escape too, which a dialog would otherwise take for its default and cancel
    // buttons.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wp == VK_RETURN || wp == VK_ESCAPE) {
        tree->EndEdit(wp == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // The keys were dealt with at WM_KEYDOWN; passing on their characters would make the edit
      // control beep.
      if (wp == '\r' || wp == 27) return 0;
      break;
    case WM_KILLFOCUS:
      // EndEdit() itself takes the focus away, and ending_ keeps that from ending the edit a
      // second time. The control's own handling runs first because EndEdit() destroys the window.
      if (!tree->ending_) {
        const LRESULT r = CallWindowProc(previous, hwnd, msg, wp, lp);
        tree->EndEdit(false);
        return r;
      }
      break;
  }
  return CallWindowProc(previous, hwnd, msg, wp, lp);
}

}  // namespace

HWND TreeView::EditLabel(TreeNode* node) {
  if (!node) return nullptr;
  if (edit_) EndEdit(false);
  NMTVDISPINFO info{};
  FillNotifyItem(node, info.item);
  std::string text = TextOf(node);
  info.item.mask |= TVIF_TEXT;
  info.item.pszText = text.data();
  // A nonzero answer forbids the edit, before a window has been created.
  if (Notify(TVN_BEGINLABELEDIT, &info.hdr)) return nullptr;
  // Comes before LabelRect(), as scrolling or expanding moves the label.
  EnsureVisible(node);
  RECT rc = LabelRect(node);
  RECT client;
  GetClientRect(hwnd_, &client);
  // Leaves room to type: a label from 20 to 50 gets an edit from 20 to max(90, 80) = 90, cut at
  // the window's right edge.
  rc.right = std::min<LONG>(std::max<LONG>(rc.right + 40, rc.left + 60), client.right);
  edit_ = CreateWindowEx(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc.left, rc.top,
                         rc.right - rc.left, rc.bottom - rc.top, hwnd_, nullptr, nullptr, nullptr);
  if (!edit_) return nullptr;
  editItem_ = node;
  SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(font_)), FALSE);
  editProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditLabelProc)));
  SendMessage(edit_, EM_SETSEL, 0, -1);
  ShowWindow(edit_, SW_SHOW);
  SetFocus(edit_);
  return edit_;
}

// The parent gets the new text (null when cancelled) and keeps it by
// answering nonzero.
bool TreeView::EndEdit(bool cancel) {
  if (!edit_ || ending_) return false;
  ending_ = true;
  // Both members are emptied before the parent is notified, so a call that comes in meanwhile
  // finds no open edit.
  HWND edit = std::exchange(edit_, nullptr);
  TreeNode* node = std::exchange(editItem_, nullptr);
  const int length = GetWindowTextLength(edit);
  // One character more than the text for the terminator, which the resize below removes again.
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowText(edit, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(length, 0)));
  if (node) {
    NMTVDISPINFO info{};
    FillNotifyItem(node, info.item);
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    if (Notify(TVN_ENDLABELEDIT, &info.hdr) && !cancel) {
      node->text = text;
      node->textCallback = false;
    }
  }
  // The control gets its own procedure back before it is destroyed, so its last messages do not
  // pass through EditLabelProc.
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc_));
  editProc_ = nullptr;
  // Asked before DestroyWindow(), which takes the focus from the control. The tree gets it only if
  // the edit had it, so a click into another window is not undone.
  const bool hadFocus = GetFocus() == edit;
  DestroyWindow(edit);
  if (hadFocus) SetFocus(hwnd_);
  ending_ = false;
  Changed();
  return true;
}

}  // namespace tv::cc
