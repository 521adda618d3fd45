// The toolbar's mouse: a button held down shows pressed while the pointer
// is on it and clicks when released there; drop-down buttons ask the owner
// first (TBN_DROPDOWN); flat toolbars track the hot button (refusable
// through TBN_HOTITEMCHANGE). Tips: one tool per button in the toolbar's
// tooltip control, whose text requests go on to the owner.
//
// A notification or command may destroy the toolbar (a command that closes
// its frame): after each one the handlers check that the window is still
// there before they touch the state again.
#include "ToolBarState.h"

#include "controls/ToolTip.h"

#include <map>

namespace tv::tb {

HWND ToolBar::Target() const {
  if (notify_ && IsWindow(notify_)) return notify_;
  return GetParent(hwnd_);
}

LRESULT ToolBar::NotifyToolbar(UINT code, int index) {
  NMTOOLBAR nm{};
  if (Valid(index)) {
    nm.iItem = buttons_[index].id;
    GetButton(index, &nm.tbButton);
    nm.rcButton = buttons_[index].rect;
  }
  nm.hdr = NMHDR{hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_)), code};
  HWND target = Target();
  return target ? SendMessage(target, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

namespace {

LRESULT NotifyMouse(HWND self, HWND target, UINT code, DWORD_PTR item, DWORD_PTR data, POINT pt) {
  NMMOUSE nm{};
  nm.hdr = NMHDR{self, static_cast<UINT_PTR>(GetDlgCtrlID(self)), code};
  nm.dwItemSpec = item;
  nm.dwItemData = data;
  nm.pt = pt;
  return target ? SendMessage(target, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

}  // namespace

void ToolBar::OnButtonDown(POINT pt) {
  const int i = static_cast<int>(HitTest(&pt));
  if (i < 0 || !Enabled(i)) return;
  const Button& b = buttons_[i];
  if (b.style & TBSTYLE_DROPDOWN) {
    const RECT arrow = ArrowRect(i);
    const bool whole = !(exStyle_ & TBSTYLE_EX_DRAWDDARROWS) || (b.style & BTNS_WHOLEDROPDOWN);
    if (whole || PtInRect(&arrow, pt)) {
      const HWND self = hwnd_;
      const LRESULT answer = DropDown(i);
      if (!IsWindow(self) || answer != TBDDRET_TREATPRESSED) return;
    }
  }
  pressed_ = i;
  pressedInside_ = true;
  SetCapture(hwnd_);
  InvalidateButton(i);
  NotifyToolbar(TBN_BEGINDRAG, i);
}

// The button shows pressed while its owner handles the drop-down.
LRESULT ToolBar::DropDown(int index) {
  const HWND self = hwnd_;
  buttons_[index].state |= TBSTATE_PRESSED;
  InvalidateButton(index);
  UpdateWindow(hwnd_);
  const LRESULT answer = NotifyToolbar(TBN_DROPDOWN, index);
  if (!IsWindow(self) || !Valid(index)) return answer;
  buttons_[index].state &= ~TBSTATE_PRESSED;
  InvalidateButton(index);
  return answer;
}

void ToolBar::OnMouseMove(POINT pt, WPARAM) {
  if (pressed_ >= 0) {
    const bool inside = PtInRect(&buttons_[pressed_].rect, pt) != 0;
    if (inside != pressedInside_) {
      pressedInside_ = inside;
      InvalidateButton(pressed_);
    }
    return;
  }
  if (!Flat()) return;
  int i = static_cast<int>(HitTest(&pt));
  if (i >= 0 && !Enabled(i)) i = -1;
  SetHot(i, HICF_MOUSE);
  // The pointer can leave for a window that tells the toolbar nothing: the
  // window manager tells it instead (WM_MOUSELEAVE) while a button is hot.
  if (hot_ >= 0 && !tracking_) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd_, 0};
    tracking_ = TrackMouseEvent(&tme) != FALSE;
  }
}

void ToolBar::OnMouseLeave() {
  tracking_ = false;
  if (hot_ >= 0 && pressed_ < 0) SetHot(-1, HICF_MOUSE | HICF_LEAVING);
}

void ToolBar::SetHot(int index, DWORD reason) {
  if (!Flat()) index = -1;
  if (index == hot_) return;
  NMTBHOTITEM nm{};
  nm.hdr = NMHDR{hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_)), TBN_HOTITEMCHANGE};
  nm.idOld = Valid(hot_) ? buttons_[hot_].id : 0;
  nm.idNew = Valid(index) ? buttons_[index].id : 0;
  nm.dwFlags = reason | (hot_ < 0 ? HICF_ENTERING : 0) | (index < 0 ? HICF_LEAVING : 0);
  const HWND self = hwnd_;
  HWND target = Target();
  const LRESULT refused = target ? SendMessage(target, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
  if (!IsWindow(self)) return;
  // Leaving cannot be refused: the pointer has gone.
  if (refused && index >= 0) return;
  const int old = hot_;
  hot_ = index;
  InvalidateButton(old);
  InvalidateButton(index);
}

LRESULT ToolBar::SetHotItem(int index) {
  const int old = hot_;
  SetHot(Valid(index) && !IsSeparator(index) && Enabled(index) ? index : -1, HICF_OTHER);
  return old;
}

void ToolBar::OnButtonUp(POINT pt) {
  if (pressed_ < 0) return;
  const int i = pressed_;
  const bool inside = Valid(i) && PtInRect(&buttons_[i].rect, pt);
  pressed_ = -1;
  pressedInside_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  InvalidateButton(i);
  const HWND self = hwnd_;
  NotifyToolbar(TBN_ENDDRAG, i);
  if (!IsWindow(self)) return;
  if (inside && Enabled(i)) Click(i);
}

// Check buttons toggle, group buttons check themselves and uncheck their
// group; then NM_CLICK and the command itself, last.
void ToolBar::Click(int index) {
  Button& b = buttons_[index];
  if ((b.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) CheckInGroup(index);
  else if (b.style & TBSTYLE_CHECK) b.state ^= TBSTATE_CHECKED, InvalidateButton(index);
  const int id = b.id;
  const HWND self = hwnd_;
  POINT pt{(b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2};
  NotifyMouse(self, Target(), NM_CLICK, static_cast<DWORD_PTR>(id), b.data, pt);
  if (!IsWindow(self)) return;
  HWND target = Target();
  if (target) SendMessage(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(self));
}

void ToolBar::OnRightUp(POINT pt) {
  const int i = static_cast<int>(HitTest(&pt));
  const bool on = i >= 0;
  NotifyMouse(hwnd_, Target(), NM_RCLICK, on ? static_cast<DWORD_PTR>(buttons_[i].id) : static_cast<DWORD_PTR>(-1),
              on ? buttons_[i].data : 0, pt);
}

void ToolBar::CancelPress() {
  if (pressed_ < 0) return;
  const int i = pressed_;
  pressed_ = -1;
  pressedInside_ = false;
  InvalidateButton(i);
  if (GetCapture() == hwnd_) ReleaseCapture();
}

// ---- tips ----
void ToolBar::CreateOwnTips() {
  tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd_, nullptr, nullptr,
                         nullptr);
  ownTips_ = tips_ != nullptr;
  SyncTools();
}

void ToolBar::RelayToTips(UINT msg, WPARAM wp, LPARAM lp) {
  if (!tips_) return;
  MSG m{};
  m.hwnd = hwnd_;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = static_cast<DWORD>(GetMessageTime());
  GetCursorPos(&m.pt);
  SendMessage(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

// One rectangle tool per visible button, its id the command id and its
// text asked for each time; kept in step with the layout.
void ToolBar::SyncTools() {
  if (!tips_ || !IsWindow(tips_)) return;
  std::map<UINT_PTR, RECT> wanted;
  for (const Button& b : buttons_) {
    if (!(b.style & TBSTYLE_SEP) && !(b.state & TBSTATE_HIDDEN)) wanted.emplace(static_cast<UINT_PTR>(b.id), b.rect);
  }
  std::vector<UINT_PTR> stale;
  const int count = static_cast<int>(SendMessage(tips_, TTM_GETTOOLCOUNT, 0, 0));
  for (int k = 0; k < count; ++k) {
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    if (!SendMessage(tips_, TTM_ENUMTOOLS, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&ti))) continue;
    if (ti.hwnd != hwnd_ || (ti.uFlags & TTF_IDISHWND)) continue;
    auto it = wanted.find(ti.uId);
    if (it == wanted.end()) {
      stale.push_back(ti.uId);
      continue;
    }
    ti.rect = it->second;
    SendMessage(tips_, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
    wanted.erase(it);
  }
  for (UINT_PTR id : stale) {
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hwnd_;
    ti.uId = id;
    SendMessage(tips_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  }
  for (const auto& [id, rect] : wanted) {
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hwnd_;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    SendMessage(tips_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

// The tooltip asks the toolbar (the tools' window); the owner answers.
LRESULT ToolBar::OnNotify(NMHDR* hdr) {
  if (!hdr || !tips_ || hdr->hwndFrom != tips_) return 0;
  HWND target = Target();
  return target ? SendMessage(target, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

}  // namespace tv::tb
