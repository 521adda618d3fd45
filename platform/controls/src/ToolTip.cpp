// The tooltip control. Tools are windows or rectangles of windows; the
// control learns where the pointer is from relayed mouse messages
// (TTM_RELAYEVENT, or by itself with TTF_SUBCLASS). Resting on a tool for
// the initial delay shows the tip, a top-level pop-up in the info colours,
// below the pointer; it goes after the auto-pop delay, when the pointer
// leaves the tool or on a click. A text can be given, a string id of a
// module, or asked of the tool's window each time (TTN_NEEDTEXTA, and
// TTN_NEEDTEXTW to a window that answers WM_NOTIFYFORMAT with NFR_UNICODE).
#include "CommonControlsSupport.h"
#include "ToolTipSubclass.h"

#include "win32/SystemClasses.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <cwchar>
#include <vector>

namespace {

// This timer also serves the reshow delay: OnPointer picks the length and OnTimer treats both
// alike. The three ids belong to the control's own window, so setting one that is already running
// restarts it.
constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kAutoPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;
// Milliseconds between two looks at the real pointer position while a tip is shown or waiting.
constexpr UINT kLeaveCheck = 100;
// The callback record's buffer holds 79 characters and the terminator.
constexpr size_t kDispInfoChars = 79;
// Pixels from the pointer position down to the top of the tip, so that the cursor image does not
// cover the text.
constexpr int kCursorGap = 20;

// One registered tool, held by value. Its text has one of three forms, tested in this order:
// callback, then a nonzero stringId, then text. SetText resets all three together, so no earlier
// form is left behind.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  // Client coordinates of hwnd. ToolAt ignores it for TTF_IDISHWND tools, where the whole window
  // counts.
  RECT rect{};
  HINSTANCE hinst = nullptr;
  bool callback = false;
  UINT stringId = 0;  // a string of hinst, when not 0
  std::string text;
  LPARAM param = 0;
};

// The pair of window and id is a tool's identity throughout. Flags, rectangle and text may differ
// between two copies of the same tool.
bool SameTool(const Tool& tool, HWND hwnd, UINT_PTR id) { return tool.hwnd == hwnd && tool.id == id; }

// Tools of a record: any cbSize at least that of the first version.
bool ReadableToolInfo(const TOOLINFO* ti) { return ti && ti->cbSize >= TTTOOLINFOA_V1_SIZE; }

// A tool moves through three optional slots. Relayed pointer moves put it in pending_, the initial
// timer passes it to Show, which fills shown_, and a click or the auto-pop timer notes it in
// clicked_, which keeps it quiet until the pointer is over something else. Tracking tips skip
// pending_ and go from TrackActivate straight to Show. Text is fetched in Show and kept in text_,
// which Paint and TrackPosition reuse without asking the tool's window again.
class ToolTip {
 public:
  ToolTip(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {
    // Always a top-level pop-up over every other window; the control draws
    // its one-pixel frame itself, so that the whole window is client area.
    SetWindowLong(hwnd_, GWL_STYLE, (GetWindowLong(hwnd_, GWL_STYLE) & ~(WS_CHILD | WS_CAPTION)) | WS_POPUP);
    SetWindowLong(hwnd_, GWL_EXSTYLE, GetWindowLong(hwnd_, GWL_EXSTYLE) | WS_EX_TOPMOST);
    // Replaces the field defaults with values based on the user's double-click time.
    SetDelays(TTDT_AUTOMATIC, -1);
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      // The relays refer to this window by handle, so they are removed while it is being
      // destroyed.
      case WM_NCDESTROY: DetachAll(); return 0;
      case WM_PAINT: Paint(); return 0;
      // Paint fills the whole client area, so erasing first would only add flicker.
      case WM_ERASEBKGND: return 1;
      case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wp); return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      // The tip itself can end up under the pointer, for example when Place pushes it up from the
      // screen's bottom edge; it then gives way at the first mouse message.
      case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: Hide(); return 0;
      case WM_TIMER: OnTimer(wp); return 0;
      case TTM_ACTIVATE: Activate(wp != 0); return 0;
      case TTM_ADDTOOL: return AddTool(reinterpret_cast<const TOOLINFO*>(lp));
      case TTM_DELTOOL: DelTool(reinterpret_cast<const TOOLINFO*>(lp)); return 0;
      case TTM_NEWTOOLRECT: return NewToolRect(reinterpret_cast<const TOOLINFO*>(lp));
      case TTM_UPDATETIPTEXT: return UpdateText(reinterpret_cast<const TOOLINFO*>(lp));
      case TTM_GETTEXT: return GetText(wp, reinterpret_cast<TOOLINFO*>(lp));
      case TTM_GETTOOLINFO: return GetToolInfo(reinterpret_cast<TOOLINFO*>(lp));
      case TTM_SETTOOLINFO: return SetToolInfo(reinterpret_cast<const TOOLINFO*>(lp));
      case TTM_ENUMTOOLS: return EnumTools(static_cast<size_t>(wp), reinterpret_cast<TOOLINFO*>(lp));
      case TTM_GETCURRENTTOOL: return GetCurrentTool(reinterpret_cast<TOOLINFO*>(lp));
      case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(tools_.size());
      case TTM_HITTEST: return HitTest(reinterpret_cast<TTHITTESTINFO*>(lp));
      case TTM_RELAYEVENT: Relay(reinterpret_cast<const MSG*>(lp)); return 0;
      // The delay is a signed 16-bit value: 0xFFFF reads as -1, and like other negative values
      // asks for the default. The largest delay that can be set is 32767 ms.
      case TTM_SETDELAYTIME: SetDelays(static_cast<int>(wp), static_cast<short>(LOWORD(lp))); return 0;
      case TTM_GETDELAYTIME: return GetDelay(static_cast<int>(wp));
      case TTM_POP: Hide(); return 0;
      case TTM_UPDATE: if (shown_) Show(*shown_); return 0;
      // The reply is the previous width. A value of zero or less means one line without wrapping.
      case TTM_SETMAXTIPWIDTH: return std::exchange(maxWidth_, static_cast<int>(lp));
      case TTM_GETMAXTIPWIDTH: return maxWidth_;
      case TTM_SETTIPBKCOLOR: back_ = static_cast<COLORREF>(wp); InvalidateRect(hwnd_, nullptr, TRUE); return 0;
      case TTM_SETTIPTEXTCOLOR: fore_ = static_cast<COLORREF>(wp); InvalidateRect(hwnd_, nullptr, TRUE); return 0;
      case TTM_GETTIPBKCOLOR: return BackColour();
      case TTM_GETTIPTEXTCOLOR: return TextColour();
      case TTM_SETMARGIN: if (lp) margin_ = *reinterpret_cast<const RECT*>(lp); return 0;
      case TTM_GETMARGIN: if (lp) *reinterpret_cast<RECT*>(lp) = margin_; return 0;
      case TTM_WINDOWFROMPOINT: return reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<POINT*>(lp)));
      case TTM_TRACKACTIVATE: TrackActivate(wp != 0, reinterpret_cast<const TOOLINFO*>(lp)); return 0;
      case TTM_TRACKPOSITION: TrackPosition(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
  }

 private:
  // ---- tools ----
  Tool* Find(HWND hwnd, UINT_PTR id) {
    // The pointer returned points into tools_, so adding or erasing a tool makes it invalid.
    auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return SameTool(t, hwnd, id); });
    return it == tools_.end() ? nullptr : &*it;
  }
  Tool* Find(const TOOLINFO* ti) { return ReadableToolInfo(ti) ? Find(ti->hwnd, ti->uId) : nullptr; }

  // Sorts the three meanings of a text pointer. The callback marker is compared first because it
  // is not a readable address, and small integers are string ids. A null pointer leaves the text
  // empty, and Show displays no tip for an empty text.
  static void SetText(Tool& tool, HINSTANCE hinst, LPCSTR text) {
    tool.hinst = hinst;
    tool.callback = text == LPSTR_TEXTCALLBACK;
    tool.stringId = 0;
    tool.text.clear();
    if (tool.callback) return;
    if (text && IS_INTRESOURCE(text)) tool.stringId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text));
    else if (text) tool.text = text;
  }

  static Tool FromInfo(const TOOLINFO* ti) {
    Tool tool;
    tool.flags = ti->uFlags;
    tool.hwnd = ti->hwnd;
    tool.id = ti->uId;
    tool.rect = ti->rect;
    SetText(tool, ti->hinst, ti->lpszText);
    // Records of the first version end before lParam, so it is read only when cbSize covers it.
    if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) tool.param = ti->lParam;
    return tool;
  }

  // The window whose mouse messages concern the tool.
  static HWND ToolWindow(const Tool& tool) {
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
  }

  LRESULT AddTool(const TOOLINFO* ti) {
    // A second tool with the same window and id is refused and the first one stays unchanged.
    if (!ReadableToolInfo(ti) || Find(ti)) return FALSE;
    tools_.push_back(FromInfo(ti));
    if (ti->uFlags & TTF_SUBCLASS) tv::cc::AttachToolTipRelay(ToolWindow(tools_.back()), hwnd_);
    return TRUE;
  }

  void DelTool(const TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool) return;
    if (IsCurrent(*tool)) Hide();
    if (pending_ && SameTool(*pending_, tool->hwnd, tool->id)) CancelPending();
    // Window and flag are read before the erase, after which the pointer no longer refers to this
    // tool.
    const HWND window = ToolWindow(*tool);
    const bool subclassed = (tool->flags & TTF_SUBCLASS) != 0;
    tools_.erase(tools_.begin() + (tool - tools_.data()));
    // Several tools can share one window, such as the rectangles of one toolbar. The relay goes
    // only with the last subclassed tool on that window; detaching earlier would silence the
    // others.
    if (subclassed && std::none_of(tools_.begin(), tools_.end(), [&](const Tool& t) {
          return (t.flags & TTF_SUBCLASS) && ToolWindow(t) == window;
        }))
      tv::cc::DetachToolTipRelay(window, hwnd_);
  }

  void DetachAll() {
    for (const Tool& tool : tools_) {
      if (tool.flags & TTF_SUBCLASS) tv::cc::DetachToolTipRelay(ToolWindow(tool), hwnd_);
    }
    tools_.clear();
  }

  LRESULT NewToolRect(const TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool) return FALSE;
    tool->rect = ti->rect;
    return TRUE;
  }

  LRESULT UpdateText(const TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool) return FALSE;
    SetText(*tool, ti->hinst, ti->lpszText);
    if (IsCurrent(*tool)) Show(*tool);
    return TRUE;
  }

  // Copies a tool's fixed text into a caller's buffer of `size` characters
  // (the original's 80 when the caller gives none).
  void CopyText(const Tool& tool, LPSTR out, size_t size) const {
    if (!out || size == 0) return;
    if (tool.callback) {
      // The caller learns that the text is asked for each time.
      return;
    }
    const std::string text = FixedText(tool);
    // One character is kept back for the terminator: with size 80, a text of 100 characters is cut
    // to 79.
    const size_t n = std::min(text.size(), size - 1);
    text.copy(out, n);
    out[n] = '\0';
  }

  LRESULT GetText(WPARAM size, TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool || !ti->lpszText) return 0;
    CopyText(*tool, ti->lpszText, size ? size : kDispInfoChars + 1);
    return static_cast<LRESULT>(std::strlen(ti->lpszText));
  }

  // For a fixed text, lpszText is an input: null to skip the text, or a buffer with room for 80
  // characters. For callback and string id tools the pointer itself is overwritten with the marker
  // or the id.
  void FillInfo(const Tool& tool, TOOLINFO* ti) const {
    ti->uFlags = tool.flags;
    ti->hwnd = tool.hwnd;
    ti->uId = tool.id;
    ti->rect = tool.rect;
    ti->hinst = tool.hinst;
    if (tool.callback) ti->lpszText = LPSTR_TEXTCALLBACK;
    else if (tool.stringId) ti->lpszText = MAKEINTRESOURCE(tool.stringId);
    else CopyText(tool, ti->lpszText, kDispInfoChars + 1);
    if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) ti->lParam = tool.param;
  }

  LRESULT GetToolInfo(TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool) return FALSE;
    FillInfo(*tool, ti);
    return TRUE;
  }

  LRESULT SetToolInfo(const TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool) return 0;
    // The relay is attached in AddTool and removed in DelTool, so this flag must keep telling what
    // was done then. The new record's TTF_SUBCLASS is therefore ignored.
    const UINT subclass = tool->flags & TTF_SUBCLASS;
    *tool = FromInfo(ti);
    tool->flags = (tool->flags & ~TTF_SUBCLASS) | subclass;
    return 0;
  }

  LRESULT EnumTools(size_t index, TOOLINFO* ti) const {
    if (index >= tools_.size() || !ReadableToolInfo(ti)) return FALSE;
    FillInfo(tools_[index], ti);
    return TRUE;
  }

  LRESULT GetCurrentTool(TOOLINFO* ti) {
    if (!shown_) return FALSE;
    // shown_ is a copy made when the tip appeared, so the answer comes from the list and includes
    // later changes. A null record is allowed and just asks whether there is a current tool.
    Tool* tool = Find(shown_->hwnd, shown_->id);
    if (!tool) return FALSE;
    if (ReadableToolInfo(ti)) FillInfo(*tool, ti);
    return TRUE;
  }

  // The tool under a point of window `hwnd` (client coordinates).
  std::optional<Tool> ToolAt(HWND hwnd, POINT pt) const {
    // The first match in the order of adding wins where tools overlap. Tracking tools are skipped
    // because their owner shows and places them.
    for (const Tool& tool : tools_) {
      if (tool.flags & TTF_TRACK) continue;
      if (tool.flags & TTF_IDISHWND) {
        const HWND window = reinterpret_cast<HWND>(tool.id);
        // Messages from child windows count too, so a tool made of a window with children covers
        // them all. A rectangle tool needs its exact window, as the point is in that window's
        // coordinates.
        if (hwnd == window || IsChild(window, hwnd)) return tool;
      } else if (hwnd == tool.hwnd && PtInRect(&tool.rect, pt)) {
        return tool;
      }
    }
    return std::nullopt;
  }

  LRESULT HitTest(TTHITTESTINFO* info) {
    if (!info) return FALSE;
    auto tool = ToolAt(info->hwnd, info->pt);
    if (!tool) return FALSE;
    if (ReadableToolInfo(&info->ti)) FillInfo(*tool, &info->ti);
    return TRUE;
  }

  // ---- timing ----
  void SetDelays(int which, int ms) {
    const int automatic = ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms;
    switch (which) {
      case TTDT_AUTOMATIC:
        initial_ = automatic;
        autoPop_ = automatic * 10;
        reshow_ = automatic / 5;
        break;
      case TTDT_INITIAL: initial_ = ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms; break;
      case TTDT_AUTOPOP: autoPop_ = ms < 0 ? static_cast<int>(GetDoubleClickTime()) * 10 : ms; break;
      case TTDT_RESHOW: reshow_ = ms < 0 ? static_cast<int>(GetDoubleClickTime()) / 5 : ms; break;
    }
  }

  LRESULT GetDelay(int which) const {
    switch (which) {
      case TTDT_INITIAL: return initial_;
      case TTDT_AUTOPOP: return autoPop_;
      case TTDT_RESHOW: return reshow_;
    }
    // TTDT_AUTOMATIC is not stored as a delay of its own, so asking for it gives 0.
    return 0;
  }

  void Activate(bool on) {
    active_ = on;
    if (!on) {
      Hide();
      CancelPending();
    }
  }

  bool MayShow(const Tool& tool) const {
    if (!active_) return false;
    if (GetWindowLong(hwnd_, GWL_STYLE) & TTS_ALWAYSTIP) return true;
    // Without TTS_ALWAYSTIP only the active window's tools show tips.
    const HWND active = GetActiveWindow();
    // GetActiveWindow knows only the calling thread's windows, so it gives null, and no tip
    // appears, while another thread's window is active.
    return active && (active == tool.hwnd || IsChild(active, tool.hwnd));
  }

  void Relay(const MSG* msg) {
    if (!msg || !IsWindow(msg->hwnd)) return;
    switch (msg->message) {
      // The coordinates are taken as signed, since a window that has captured the mouse gets
      // negative ones left of or above its client area.
      case WM_MOUSEMOVE: OnPointer(msg->hwnd, {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)}); break;
      case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
      case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
        // A click ends the tip; it comes back only on another tool.
        if (shown_) clicked_ = shown_;
        else if (pending_) clicked_ = pending_;
        // clicked_ is set before this call because Hide empties shown_.
        Hide();
        CancelPending();
        break;
    }
  }

  // Called for each relayed move, so it must leave a tool that is already shown or waiting alone.
  // Restarting the timer here would keep the tip from appearing while the pointer moves slightly.
  void OnPointer(HWND hwnd, POINT pt) {
    auto tool = ToolAt(hwnd, pt);
    if (!tool) {
      clicked_.reset();
      Hide();
      CancelPending();
      return;
    }
    // The tool was clicked or its tip timed out. It stays quiet until the pointer is on no tool or
    // on a different one.
    if (clicked_ && SameTool(*clicked_, tool->hwnd, tool->id)) return;
    clicked_.reset();
    if (shown_ && SameTool(*shown_, tool->hwnd, tool->id)) return;
    if (pending_ && SameTool(*pending_, tool->hwnd, tool->id)) return;
    if (!MayShow(*tool)) return;
    // From one tip to the next the reshow delay applies.
    const bool wasShown = shown_.has_value();
    Hide();
    pending_ = tool;
    SetTimer(hwnd_, kInitialTimer, static_cast<UINT>(wasShown ? reshow_ : initial_), nullptr);
    SetTimer(hwnd_, kLeaveTimer, kLeaveCheck, nullptr);
  }

  void CancelPending() {
    pending_.reset();
    KillTimer(hwnd_, kInitialTimer);
    // The leave timer is shared with a visible tip, so it stops here only when none is shown.
    if (!shown_) KillTimer(hwnd_, kLeaveTimer);
  }

  void OnTimer(WPARAM id) {
    if (id == kInitialTimer) {
      KillTimer(hwnd_, kInitialTimer);
      // pending_ is emptied before Show, whose messages can lead back into this control. The tool
      // is then looked up again, because it may have been removed or changed during the delay.
      auto tool = std::exchange(pending_, std::nullopt);
      if (tool && Find(tool->hwnd, tool->id) && active_) Show(*Find(tool->hwnd, tool->id));
    } else if (id == kAutoPopTimer) {
      // Marked like a click; otherwise the next small move over the same tool would bring the
      // timed-out tip straight back.
      if (shown_) clicked_ = shown_;
      Hide();
    } else if (id == kLeaveTimer) {
      CheckPointerStillOnTool();
    }
  }

  // The pointer can leave a tool for a window that relays nothing.
  void CheckPointerStillOnTool() {
    // A visible tip takes precedence over a waiting one. Hide leaves this timer running, so when
    // both slots are empty the next tick stops it.
    const std::optional<Tool>& watched = shown_ ? shown_ : pending_;
    if (!watched || tracking_) {
      if (!shown_ && !pending_) KillTimer(hwnd_, kLeaveTimer);
      return;
    }
    POINT screen;
    GetCursorPos(&screen);
    HWND under = WindowFromPoint(screen);
    // The tip covers the pointer, so what lies beneath cannot be told from this window and the
    // state is left as it is.
    if (under == hwnd_) return;
    POINT client = screen;
    if (under) ScreenToClient(under, &client);
    auto tool = under ? ToolAt(under, client) : std::nullopt;
    if (!tool || !SameTool(*tool, watched->hwnd, watched->id)) {
      Hide();
      CancelPending();
    }
  }

  // ---- the text ----
  std::string FixedText(const Tool& tool) const {
    if (tool.stringId) {
      char buffer[1024] = {};
      LoadString(tool.hinst, tool.stringId, buffer, sizeof(buffer));
      return buffer;
    }
    return tool.text;
  }

  // Turns the reply to a text request into a string. No pointer, or the callback marker, means no
  // text; a string id needs a module and gives an empty text without one.
  static std::string TextOfReply(HINSTANCE hinst, LPCSTR text, const char* buffer) {
    if (!text || text == LPSTR_TEXTCALLBACK) return {};
    if (IS_INTRESOURCE(text)) {
      char loaded[1024] = {};
      if (hinst) LoadString(hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), loaded, sizeof(loaded));
      return loaded;
    }
    // The record's own buffer: 79 characters at most, terminated or not.
    if (buffer && text == buffer) return std::string(buffer, strnlen(buffer, kDispInfoChars));
    return text;
  }

  std::string AskAnsi(Tool& tool) {
    NMTTDISPINFOA info{};
    info.lpszText = info.szText;
    info.uFlags = tool.flags;
    info.lParam = tool.param;
    info.hdr = NMHDR{hwnd_, tool.id, TTN_NEEDTEXTA};
    SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    std::string text = TextOfReply(info.hinst, info.lpszText, info.szText);
    // The window asks for its answer to be kept. The tool becomes one with fixed text and is not
    // asked again. stringId is already 0 for a callback tool, so FixedText will use this text.
    if (info.uFlags & TTF_DI_SETITEM) {
      tool.callback = false;
      tool.text = text;
    }
    return text;
  }

  std::string AskWide(Tool& tool) {
    NMTTDISPINFOW info{};
    info.lpszText = info.szText;
    info.uFlags = tool.flags;
    info.lParam = tool.param;
    info.hdr = NMHDR{hwnd_, tool.id, TTN_NEEDTEXTW};
    SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (!info.lpszText || IS_INTRESOURCE(info.lpszText)) {
      return TextOfReply(info.hinst, reinterpret_cast<LPCSTR>(info.lpszText), nullptr);
    }
    const size_t length = info.lpszText == info.szText ? std::wcslen(info.szText) : std::wcslen(info.lpszText);
    const int count = static_cast<int>(info.lpszText == info.szText ? std::min(length, kDispInfoChars) : length);
    // Room for two bytes per UTF-16 unit and one spare: 10 units get 21 bytes. The count is passed
    // explicitly, so no terminator is written, and a conversion that fails leaves an empty text.
    std::string text(static_cast<size_t>(count) * 2 + 1, '\0');
    const int n = WideCharToMultiByte(CP_ACP, 0, info.lpszText, count, text.data(), static_cast<int>(text.size()),
                                      nullptr, nullptr);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
  }

  std::string TextOf(Tool& tool) {
    if (!tool.callback) return FixedText(tool);
    std::string text = AskAnsi(tool);
    // callback is tested again because AskAnsi may have cleared it: an empty answer that the
    // window asked to keep is final and is not followed by a Unicode request.
    if (text.empty() && tool.callback &&
        SendMessage(tool.hwnd, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd_), NF_QUERY) == NFR_UNICODE)
      text = AskWide(tool);
    return text;
  }

  // ---- showing ----
  bool IsCurrent(const Tool& tool) const { return shown_ && SameTool(*shown_, tool.hwnd, tool.id); }

  // Gives the window size for a text. Font and format flags must match those in Paint, or the text
  // would wrap differently from what was measured. Text of 100 by 13 without margins gives 106 by
  // 17; Paint's insets then leave 102 by 15 for it.
  SIZE Measure(const std::string& text) const {
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, tv::cc::ControlFont(font_));
    RECT rc{0, 0, maxWidth_ > 0 ? maxWidth_ : 0x7FFF, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    format |= maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // Border, padding and margins around the text.
    return SIZE{rc.right - rc.left + 6 + margin_.left + margin_.right,
                rc.bottom - rc.top + 4 + margin_.top + margin_.bottom};
  }

  POINT Place(const Tool& tool, SIZE size) const {
    POINT pt;
    if (tool.flags & TTF_TRACK) {
      // The position last given by TTM_TRACKPOSITION, in screen coordinates, moved down two pixels
      // unless TTF_ABSOLUTE asks for the exact point.
      pt = track_;
      if (!(tool.flags & TTF_ABSOLUTE)) pt.y += 2;
    } else if (tool.flags & TTF_CENTERTIP) {
      RECT rc = tool.rect;
      if (tool.flags & TTF_IDISHWND) GetWindowRect(reinterpret_cast<HWND>(tool.id), &rc);
      else MapWindowPoints(tool.hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
      // Centred under the tool: for a tool from 100 to 200 and a tip 60 wide, x is (100 + 200 -
      // 60) / 2 = 120.
      pt = POINT{(rc.left + rc.right - size.cx) / 2, rc.bottom + 2};
    } else {
      GetCursorPos(&pt);
      pt.y += kCursorGap;
    }
    // Kept on the screen.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // The upper limit is applied first and 0 last, so a tip larger than the screen keeps its left
    // and top edges visible. On a screen 768 high, a tip 17 high wanted at 780 goes to 751.
    pt.x = std::max(0, std::min<int>(pt.x, cxScreen - size.cx));
    pt.y = std::max(0, std::min<int>(pt.y, cyScreen - size.cy));
    return pt;
  }

  void Show(Tool& tool) {
    text_ = TextOf(tool);
    if (text_.empty()) {
      Hide();
      return;
    }
    // The window text shows what the tip says, as a screen reader would read it.
    DefWindowProc(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_.c_str()));
    const SIZE size = Measure(text_);
    const POINT pt = Place(tool, size);
    // Set before TTN_SHOW is sent, so that a handler asking for the current tool already gets this
    // one.
    shown_ = tool;
    SetWindowPos(hwnd_, HWND_TOPMOST, pt.x, pt.y, size.cx, size.cy, SWP_NOACTIVATE);
    NMHDR hdr{hwnd_, tool.id, TTN_SHOW};
    SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
    // Shown in a second step that neither moves nor sizes, so a position the TTN_SHOW handler has
    // set for the window is kept.
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd_, nullptr, TRUE);
    if (!(tool.flags & TTF_TRACK)) {
      // Each Show starts the full auto-pop time again, also when only the text was updated. The
      // minimum of 1 guards against a zero or negative delay.
      SetTimer(hwnd_, kAutoPopTimer, static_cast<UINT>(std::max(autoPop_, 1)), nullptr);
      SetTimer(hwnd_, kLeaveTimer, kLeaveCheck, nullptr);
    }
  }

  void Hide() {
    KillTimer(hwnd_, kAutoPopTimer);
    if (!shown_) return;
    // The slot is emptied before anything is sent, so a Hide called from the TTN_POP handler
    // returns at once and the notice is not repeated. The copy keeps window and id usable whatever
    // the handler does to the list.
    const Tool tool = *std::exchange(shown_, std::nullopt);
    tracking_ = false;
    ShowWindow(hwnd_, SW_HIDE);
    NMHDR hdr{hwnd_, tool.id, TTN_POP};
    // The tool's window may already be destroyed while its tip was still up.
    if (IsWindow(tool.hwnd)) SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
  }

  void TrackActivate(bool on, const TOOLINFO* ti) {
    Tool* tool = Find(ti);
    if (!tool) return;
    if (!on) {
      if (IsCurrent(*tool)) Hide();
      return;
    }
    // Hide clears tracking_ when it closes a tip, so it has to run before the flag is set.
    Hide();
    CancelPending();
    tracking_ = true;
    Show(*tool);
  }

  void TrackPosition(int x, int y) {
    // Stored even when nothing is shown, so that a position sent before TTM_TRACKACTIVATE is used
    // when the tip appears.
    track_ = POINT{x, y};
    if (tracking_ && shown_) {
      const SIZE size = Measure(text_);
      const POINT pt = Place(*shown_, size);
      SetWindowPos(hwnd_, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  // CLR_DEFAULT is resolved at each use, so an unset colour follows the system colours when they
  // change.
  COLORREF BackColour() const { return back_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : back_; }
  COLORREF TextColour() const { return fore_ == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : fore_; }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    HBRUSH back = CreateSolidBrush(BackColour());
    FillRect(dc, &rc, back);
    DeleteObject(back);
    FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    HGDIOBJ old = SelectObject(dc, tv::cc::ControlFont(font_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour());
    // These insets and the margins must stay within what Measure adds: 4 of its 6 pixels across
    // and 2 of its 4 down are used here.
    rc.left += 2 + margin_.left;
    rc.top += 1 + margin_.top;
    rc.right -= 2 + margin_.right;
    rc.bottom -= 1 + margin_.bottom;
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    format |= maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &rc, format);
    SelectObject(dc, old);
    EndPaint(hwnd_, &ps);
  }

  HWND hwnd_;
  HFONT font_ = nullptr;
  std::vector<Tool> tools_;
  // Copies, not pointers into tools_, so they survive its growth and erasures. Changes to a listed
  // tool do not reach them; they are matched by window and id.
  std::optional<Tool> shown_, pending_, clicked_;
  std::string text_;
  bool active_ = true;
  bool tracking_ = false;
  POINT track_{0, 0};
  int initial_ = 500, autoPop_ = 5000, reshow_ = 100;
  // Also the limit for wrapping: above zero the text breaks at this width in pixels, otherwise it
  // stays on one line.
  int maxWidth_ = -1;
  COLORREF back_ = CLR_DEFAULT, fore_ = CLR_DEFAULT;
  RECT margin_{0, 0, 0, 0};
};

void RegisterToolTipClass() {
  // CS_SAVEBITS lets the system restore the screen under the tip when it goes, which suits a small
  // window shown briefly.
  tv::cc::RegisterControlClass(TOOLTIPS_CLASS, &tv::cc::ControlProc<ToolTip>, CS_SAVEBITS | CS_DBLCLKS, nullptr);
}

// The constant exists for its initialiser, which hands over the registration function during
// static initialisation.
const bool kToolTipClassRegistered = tv::AddSystemClassRegistrar(&RegisterToolTipClass);

}  // namespace
