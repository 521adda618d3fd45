// The combo box's list dropping down and closing (CBN_DROPDOWN, then
// CBN_SELCHANGE / CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP), its
// keys (F4, Alt+Down, arrows, Enter, Escape, type-ahead) and the edit child
// that hands those keys to it.
#include "ComboBoxState.h"

#include <algorithm>
#include <string>

#include "ListBoxState.h"
#include "controls/WinStdControls.h"

namespace tv::combo {

namespace {

// The list's height: its items, at most the drop height, whole items only
// unless CBS_NOINTEGRALHEIGHT.
int DroppedListHeight(const ComboBox& cb) {
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  const int count = static_cast<int>(SendMessage(cb.list, LB_GETCOUNT, 0, 0));
  const int itemHeight = std::max(1, static_cast<int>(SendMessage(cb.list, LB_GETITEMHEIGHT, 0, 0)));
  int items = 0;
  for (int i = 0; i < count; ++i) items += static_cast<int>(SendMessage(cb.list, LB_GETITEMHEIGHT, i, 0));
  int limit = std::max(cb.dropHeight, itemHeight + border);
  if (!(Style(cb) & CBS_NOINTEGRALHEIGHT) && !(Style(cb) & CBS_OWNERDRAWVARIABLE))
    limit = (limit - border) / itemHeight * itemHeight + border;
  return std::max(std::min(items + border, limit), itemHeight + border);
}

void PlaceList(ComboBox& cb) {
  RECT window{};
  GetWindowRect(cb.hwnd, &window);
  const int width = std::max<int>(cb.droppedWidth, window.right - window.left);
  const int height = DroppedListHeight(cb);
  int y = window.bottom;
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = window.top - height;  // no room below: above
  SetWindowPos(cb.list, HWND_TOPMOST, window.left, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Repaint(ComboBox& cb) { InvalidateRect(cb.hwnd, nullptr, FALSE); }

// The list opens on the first item that the edit's text begins, without
// telling: the text is already what the user sees.
void SelectWhatTheEditHolds(ComboBox& cb) {
  const int n = GetWindowTextLength(cb.edit);
  if (n == 0) return;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowText(cb.edit, text.data(), n + 1);
  const LRESULT found = SendMessage(cb.list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (found == LB_ERR) return;
  SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  cb.lastNotified = static_cast<int>(found);
}

}  // namespace

void OpenList(ComboBox& cb, bool trackMouse) {
  if (cb.dropped || Kind(cb) == CBS_SIMPLE || !cb.list) return;
  Notify(cb, CBN_DROPDOWN);
  if (!IsWindow(cb.hwnd)) return;
  cb.dropped = true;
  if (cb.edit) SelectWhatTheEditHolds(cb);
  cb.selectionAtDrop = CurrentSelection(cb);
  PlaceList(cb);
  const int sel = CurrentSelection(cb);
  if (sel >= 0) SendMessage(cb.list, LB_SETTOPINDEX, static_cast<WPARAM>(sel), 0);
  SetCapture(cb.list);
  if (auto* lb = tv::lists::StateOf(cb.list)) lb->tracking = trackMouse;
  Repaint(cb);
}

void CloseList(ComboBox& cb, bool accept, bool quiet) {
  if (!cb.dropped) return;
  cb.dropped = false;
  if (!quiet) {
    if (accept) {
      SelectionChangedByUser(cb);
      Notify(cb, CBN_SELENDOK);
    } else {
      // What the pointer only passed over is not chosen.
      if (cb.lastNotified == cb.selectionAtDrop && CurrentSelection(cb) != cb.selectionAtDrop)
        SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(cb.selectionAtDrop), 0);
      Notify(cb, CBN_SELENDCANCEL);
    }
  }
  if (!IsWindow(cb.hwnd)) return;
  if (GetCapture() == cb.list) ReleaseCapture();
  ShowWindow(cb.list, SW_HIDE);
  Notify(cb, CBN_CLOSEUP);
  if (IsWindow(cb.hwnd)) Repaint(cb);
}

void ToggleList(ComboBox& cb) {
  if (cb.dropped) CloseList(cb, true);
  else OpenList(cb, false);
}

bool OnKey(ComboBox& cb, UINT vk, bool alt) {
  if (Kind(cb) == CBS_SIMPLE) {
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT) {
      SendMessage(cb.list, WM_KEYDOWN, vk, 0);
      return true;
    }
    return false;
  }
  if (vk == VK_F4 || (alt && (vk == VK_UP || vk == VK_DOWN))) {
    ToggleList(cb);
    return true;
  }
  if (alt) return false;
  if (cb.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
    CloseList(cb, vk == VK_RETURN);
    return true;
  }
  if (cb.extendedUI && !cb.dropped && vk == VK_DOWN) {
    OpenList(cb, false);
    return true;
  }
  switch (vk) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
      SendMessage(cb.list, WM_KEYDOWN, vk, 0);
      return true;
    case VK_HOME: case VK_END:
      if (cb.edit) return false;  // the edit's own caret keys
      SendMessage(cb.list, WM_KEYDOWN, vk, 0);
      return true;
  }
  return false;
}

namespace {

// The edit of a combo box gives the combo box its keys first.
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  HWND combo = GetParent(hwnd);
  ComboBox* cb = combo ? StateOf(combo) : nullptr;
  if (!cb || cb->edit != hwnd) return DefWindowProc(hwnd, msg, wp, lp);
  const WNDPROC editProc = cb->editProc;
  switch (msg) {
    case WM_KEYDOWN:
      if (OnKey(*cb, static_cast<UINT>(wp), false)) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (OnKey(*cb, static_cast<UINT>(wp), true)) return 0;
      break;
    case WM_CHAR:
      if (cb->dropped && (wp == '\r' || wp == 27)) return 0;
      break;
    case WM_GETDLGCODE: {
      const LRESULT code = CallWindowProc(editProc, hwnd, msg, wp, lp);
      return cb->dropped ? (code | DLGC_WANTMESSAGE) : code;
    }
  }
  return CallWindowProc(editProc, hwnd, msg, wp, lp);
}

}  // namespace

void SubclassEdit(ComboBox& cb) {
  cb.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(cb.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
}

}  // namespace tv::combo

namespace tv::lists {

void ComboListPicked(HWND combo, bool accept) {
  auto* cb = tv::combo::StateOf(combo);
  if (!cb) return;
  if (tv::combo::Kind(*cb) == CBS_SIMPLE) {
    tv::combo::SelectionChangedByUser(*cb);
    return;
  }
  tv::combo::CloseList(*cb, accept);
}

}  // namespace tv::lists
