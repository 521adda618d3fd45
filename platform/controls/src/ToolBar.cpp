// The toolbar control: the buttons and their states, and the message
// dispatch. A click (press and release inside an enabled button) sends
// WM_COMMAND with the button's command id to the parent, or to the window
// given by TB_SETPARENT; notifications (TBN_*, NM_*) go to the same window.
#include "ToolBarState.h"

#include "win32/SystemClasses.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tv::tb {

ToolBar::ToolBar(HWND hwnd, const CREATESTRUCT& cs) : hwnd_(hwnd) { notify_ = cs.hwndParent; }

// Only strip_ belongs to the control; the lists given by TB_SETIMAGELIST and its hot and disabled
// forms are left to the program.
ToolBar::~ToolBar() {
  if (strip_) ImageList_Destroy(strip_);
}

// Messages name a button either by command id, which goes through IndexOf, or by position, which
// is checked with Valid; mixing the two up would touch the wrong button. Changes that can move
// buttons call Relayout and then invalidate the whole window, while changes of look alone
// invalidate just the button.
LRESULT ToolBar::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_CREATE: if (Style() & TBSTYLE_TOOLTIPS) CreateOwnTips(); return 0;
    case WM_NCCALCSIZE: {
      const LRESULT r = DefWindowProc(hwnd_, msg, wp, lp);
      // The default procedure first works out the client area, then its top moves down so that the
      // divider's strip becomes part of the non-client area. lp points to a RECT or to
      // NCCALCSIZE_PARAMS, which begins with one, so the same cast serves both forms of the
      // message.
      if (!(Style() & CCS_NODIVIDER) && lp) reinterpret_cast<RECT*>(lp)->top += kDividerHeight;
      return r;
    }
    // The divider lies outside the client area, so it is drawn here and not in WM_PAINT, after the
    // default frame.
    case WM_NCPAINT: DefWindowProc(hwnd_, msg, wp, lp); PaintDivider(); return 0;
    case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wp); if (LOWORD(lp)) InvalidateRect(hwnd_, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    // AutoSize is skipped while sizing_ is set or when the style forbids resizing; the buttons are
    // laid out again in either case.
    case WM_SIZE: if (!sizing_ && !(Style() & CCS_NORESIZE)) AutoSize(); Relayout(); return 0;
    case WM_STYLECHANGED: Relayout(); InvalidateRect(hwnd_, nullptr, TRUE); return 0;
    // Only a tooltip window the control made itself is destroyed. The exchange clears tips_ first,
    // so no message arriving during the destruction finds the dying handle.
    case WM_DESTROY: if (ownTips_ && tips_) DestroyWindow(std::exchange(tips_, nullptr)); return 0;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(lp));
    // The class has CS_DBLCLKS, so the second press of a fast pair arrives as a double-click.
    // Treating it as a press keeps quick repeated clicks from losing every other one.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      RelayToTips(msg, wp, lp);
      OnButtonDown({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSEMOVE:
      RelayToTips(msg, wp, lp);
      OnMouseMove({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, wp);
      return 0;
    case WM_LBUTTONUP: RelayToTips(msg, wp, lp); OnButtonUp({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_RBUTTONDOWN: RelayToTips(msg, wp, lp); return 0;
    case WM_RBUTTONUP: RelayToTips(msg, wp, lp); OnRightUp({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    // lp is the window that gains the capture; if that is the toolbar itself, the press goes on.
    case WM_CAPTURECHANGED: if (reinterpret_cast<HWND>(lp) != hwnd_) CancelPress(); return 0;
    case WM_CANCELMODE: CancelPress(); return 0;

    case TB_BUTTONSTRUCTSIZE: return 0;  // every caller is built on this layer's TBBUTTON
    case TB_ADDBUTTONS: return AddButtons(static_cast<int>(wp), reinterpret_cast<const TBBUTTON*>(lp));
    case TB_INSERTBUTTON: return InsertButton(static_cast<int>(wp), reinterpret_cast<const TBBUTTON*>(lp));
    case TB_DELETEBUTTON: return DeleteButton(static_cast<int>(wp));
    case TB_GETBUTTON: return GetButton(static_cast<int>(wp), reinterpret_cast<TBBUTTON*>(lp));
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(buttons_.size());
    case TB_COMMANDTOINDEX: return IndexOf(static_cast<int>(wp));
    case TB_MOVEBUTTON: return MoveButton(static_cast<int>(wp), static_cast<int>(lp));
    case TB_SETCMDID:
      // TB_SETCMDID takes a position, not an id, unlike the state messages below.
      if (!Valid(static_cast<int>(wp))) return FALSE;
      buttons_[wp].id = static_cast<int>(lp);
      SyncTools();
      return TRUE;
    // Only the low word of lp is read as the on or off value.
    case TB_ENABLEBUTTON: return ChangeState(static_cast<int>(wp), TBSTATE_ENABLED, LOWORD(lp) != 0);
    case TB_CHECKBUTTON: return ChangeState(static_cast<int>(wp), TBSTATE_CHECKED, LOWORD(lp) != 0);
    case TB_PRESSBUTTON: return ChangeState(static_cast<int>(wp), TBSTATE_PRESSED, LOWORD(lp) != 0);
    case TB_HIDEBUTTON: return ChangeState(static_cast<int>(wp), TBSTATE_HIDDEN, LOWORD(lp) != 0);
    case TB_INDETERMINATE: return ChangeState(static_cast<int>(wp), TBSTATE_INDETERMINATE, LOWORD(lp) != 0);
    case TB_MARKBUTTON: return ChangeState(static_cast<int>(wp), TBSTATE_MARKED, LOWORD(lp) != 0);
    case TB_ISBUTTONENABLED: return IsState(static_cast<int>(wp), TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED: return IsState(static_cast<int>(wp), TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED: return IsState(static_cast<int>(wp), TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return IsState(static_cast<int>(wp), TBSTATE_HIDDEN);
    case TB_ISBUTTONINDETERMINATE: return IsState(static_cast<int>(wp), TBSTATE_INDETERMINATE);
    case TB_ISBUTTONHIGHLIGHTED: return IsState(static_cast<int>(wp), TBSTATE_MARKED);
    case TB_SETSTATE: return SetState(static_cast<int>(wp), static_cast<BYTE>(LOWORD(lp)));
    case TB_GETSTATE: {
      const int i = IndexOf(static_cast<int>(wp));
      return i < 0 ? -1 : buttons_[i].state;
    }
    case TB_GETBUTTONINFO: return GetButtonInfo(static_cast<int>(wp), reinterpret_cast<TBBUTTONINFOA*>(lp));
    case TB_SETBUTTONINFO: return SetButtonInfo(static_cast<int>(wp), reinterpret_cast<const TBBUTTONINFOA*>(lp));
    case TB_ADDSTRING: return AddString(reinterpret_cast<HINSTANCE>(wp), lp);
    case TB_GETBUTTONTEXT: return GetButtonText(static_cast<int>(wp), reinterpret_cast<LPSTR>(lp));

    case TB_ADDBITMAP: return AddBitmap(static_cast<int>(wp), reinterpret_cast<const TBADDBITMAP*>(lp));
    case TB_REPLACEBITMAP: return ReplaceBitmap(reinterpret_cast<const TBREPLACEBITMAP*>(lp));
    case TB_SETBITMAPSIZE: return SetBitmapSize(LOWORD(lp), HIWORD(lp));
    case TB_GETBITMAPFLAGS: return 0;
    case TB_CHANGEBITMAP: {
      const int i = IndexOf(static_cast<int>(wp));
      if (i < 0) return FALSE;
      // The cast to short keeps negative image numbers: a low word of 0xFFFF becomes -1 and not
      // 65535.
      buttons_[i].image = static_cast<short>(LOWORD(lp));
      InvalidateButton(i);
      return TRUE;
    }
    case TB_GETBITMAP: {
      const int i = IndexOf(static_cast<int>(wp));
      return i < 0 ? -1 : buttons_[i].image;
    }
    // The previous list returns to the caller, who stays responsible for it. The repaint happens
    // at a later WM_PAINT and so uses the new list.
    case TB_SETIMAGELIST: InvalidateRect(hwnd_, nullptr, TRUE); return reinterpret_cast<LRESULT>(std::exchange(images_, reinterpret_cast<HIMAGELIST>(lp)));
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
    case TB_SETDISABLEDIMAGELIST: return reinterpret_cast<LRESULT>(std::exchange(disabledImages_, reinterpret_cast<HIMAGELIST>(lp)));
    case TB_GETDISABLEDIMAGELIST: return reinterpret_cast<LRESULT>(disabledImages_);
    case TB_SETHOTIMAGELIST: return reinterpret_cast<LRESULT>(std::exchange(hotImages_, reinterpret_cast<HIMAGELIST>(lp)));
    case TB_GETHOTIMAGELIST: return reinterpret_cast<LRESULT>(hotImages_);

    case TB_SETBUTTONSIZE: {
      // A size of 0 keeps that dimension's default.
      buttonSize_ = SIZE{LOWORD(lp) ? LOWORD(lp) : kDefaultButton.cx, HIWORD(lp) ? HIWORD(lp) : kDefaultButton.cy};
      Relayout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETBUTTONSIZE: return MAKELONG(buttonSize_.cx, buttonSize_.cy);
    case TB_SETINDENT: indent_ = static_cast<int>(wp); Relayout(); InvalidateRect(hwnd_, nullptr, TRUE); return TRUE;
    case TB_GETITEMRECT: return GetItemRect(static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    case TB_GETRECT: return GetItemRect(IndexOf(static_cast<int>(wp)), reinterpret_cast<RECT*>(lp));
    case TB_HITTEST: return HitTest(reinterpret_cast<const POINT*>(lp));
    case TB_AUTOSIZE: AutoSize(); return 0;
    case TB_SETROWS: return SetRows(LOWORD(wp), HIWORD(wp) != 0, reinterpret_cast<RECT*>(lp));
    case TB_GETROWS: return GetRows();
    case TB_GETMAXSIZE: return GetMaxSize(reinterpret_cast<SIZE*>(lp));
    case TB_SETSTYLE:
      SetWindowLong(hwnd_, GWL_STYLE, static_cast<LONG>(lp));
      Relayout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TB_GETSTYLE: return Style();
    case TB_SETEXTENDEDSTYLE: {
      const DWORD old = std::exchange(exStyle_, static_cast<DWORD>(lp));
      Relayout();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case TB_GETEXTENDEDSTYLE: return exStyle_;
    case TB_GETHOTITEM: return hot_;
    case TB_SETHOTITEM: return SetHotItem(static_cast<int>(wp));

    // Changes only where commands and notifications go; the window's real parent stays the same.
    case TB_SETPARENT: return reinterpret_cast<LRESULT>(std::exchange(notify_, reinterpret_cast<HWND>(wp)));
    case TB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(tips_);
    case TB_SETTOOLTIPS:
      // A tooltip window of the control's own is destroyed when another replaces it. With ownTips_
      // then false, WM_DESTROY leaves the window given here to its owner.
      if (ownTips_ && tips_ && tips_ != reinterpret_cast<HWND>(wp)) DestroyWindow(tips_);
      ownTips_ = false;
      tips_ = reinterpret_cast<HWND>(wp);
      SyncTools();
      return 0;
  }
  return DefWindowProc(hwnd_, msg, wp, lp);
}

// Returns the first match, so if two buttons share an id, messages that go by id reach only the
// earlier one. An unknown id gives -1.
int ToolBar::IndexOf(int id) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Copies the program's record into the toolbar's own form. TBBUTTON has no field for a width; that
// comes through TBIF_SIZE in SetButtonInfo.
Button FromRecord(const TBBUTTON& in) {
  Button b;
  b.image = in.iBitmap;
  b.id = in.idCommand;
  b.state = in.fsState;
  b.style = in.fsStyle;
  b.data = in.dwData;
  b.string = in.iString;
  return b;
}

}  // namespace

LRESULT ToolBar::AddButtons(int count, const TBBUTTON* in) {
  // A count of 0 is accepted even with a null array; a null array with a positive count adds
  // nothing.
  if (count < 0 || (count > 0 && !in)) return FALSE;
  for (int i = 0; i < count; ++i) buttons_.push_back(FromRecord(in[i]));
  Relayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT ToolBar::InsertButton(int index, const TBBUTTON* in) {
  if (!in) return FALSE;
  // -1 (or any place past the end) appends.
  if (index < 0 || index > static_cast<int>(buttons_.size())) index = static_cast<int>(buttons_.size());
  buttons_.insert(buttons_.begin() + index, FromRecord(*in));
  // pressed_ and hot_ are positions, so they follow their buttons: an insertion at 2 moves a hot
  // button from 2 to 3. The value -1 for none is below any index and stays as it is.
  if (pressed_ >= index) ++pressed_;
  if (hot_ >= index) ++hot_;
  Relayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT ToolBar::DeleteButton(int index) {
  if (!Valid(index)) return FALSE;
  // The handle is copied because the notification below may destroy the window, and then hwnd_ can
  // no longer be read from this object.
  const HWND self = hwnd_;
  NotifyToolbar(TBN_DELETINGBUTTON, index);
  // The receiver may also have removed buttons while handling the notification, so the index is
  // checked a second time before the erase.
  if (!IsWindow(self) || !Valid(index)) return FALSE;
  buttons_.erase(buttons_.begin() + index);
  auto shift = [index](int& i) {
    if (i == index) i = -1;
    else if (i > index) --i;
  };
  if (pressed_ == index && GetCapture() == hwnd_) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; CancelPress then runs
    // with no button marked as pressed.
    pressed_ = -1;
    ReleaseCapture();
  }
  // After deleting button 2, a position of 4 becomes 3, and a position of 2 becomes -1.
  shift(pressed_);
  shift(hot_);
  Relayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT ToolBar::GetButton(int index, TBBUTTON* out) const {
  if (!Valid(index) || !out) return FALSE;
  const Button& b = buttons_[index];
  *out = TBBUTTON{};
  out->iBitmap = b.image;
  out->idCommand = b.id;
  out->fsState = b.state;
  out->fsStyle = b.style;
  out->dwData = b.data;
  out->iString = b.string;
  return TRUE;
}

// Works out the new state byte and leaves the rest to SetState, so that single-bit messages get
// the same layout and press handling as TB_SETSTATE. Checking an enabled button turns 4 into 4 | 1
// = 5.
LRESULT ToolBar::ChangeState(int id, BYTE bit, bool on) {
  const int i = IndexOf(id);
  if (i < 0) return FALSE;
  const BYTE state = on ? (buttons_[i].state | bit) : (buttons_[i].state & ~bit);
  return SetState(id, state);
}

LRESULT ToolBar::IsState(int id, BYTE bit) const {
  const int i = IndexOf(id);
  // An unknown id answers FALSE, the same as a bit that is not set.
  return i >= 0 && (buttons_[i].state & bit) ? TRUE : FALSE;
}

LRESULT ToolBar::SetState(int id, BYTE state) {
  const int i = IndexOf(id);
  if (i < 0) return FALSE;
  Button& b = buttons_[i];
  const BYTE old = std::exchange(b.state, state);
  // The exclusive or leaves the bits that differ, so this holds only when the button goes from
  // enabled to disabled. A disabled button may be neither hot nor pressed, so both are given up
  // here.
  if ((old ^ state) & TBSTATE_ENABLED && !(state & TBSTATE_ENABLED)) {
    if (hot_ == i) SetHot(-1, HICF_OTHER);
    if (pressed_ == i) CancelPress();
  }
  // Hiding a button or changing its wrap moves other buttons, which needs a new layout. Other bits
  // change only the button's look, and an unchanged state repaints nothing.
  if ((old ^ state) & (TBSTATE_HIDDEN | TBSTATE_WRAP)) {
    Relayout();
    InvalidateRect(hwnd_, nullptr, TRUE);
  } else if (old != state) {
    InvalidateButton(i);
  }
  return TRUE;
}

// Fills only the fields named in dwMask and returns the button's position, or -1 for a short
// structure or an unknown button. With TBIF_BYINDEX the first argument is a position, otherwise a
// command id.
LRESULT ToolBar::GetButtonInfo(int idOrIndex, TBBUTTONINFOA* info) const {
  if (!info || info->cbSize < sizeof(TBBUTTONINFOA)) return -1;
  const int i = (info->dwMask & TBIF_BYINDEX) ? idOrIndex : IndexOf(idOrIndex);
  if (!Valid(i)) return -1;
  const Button& b = buttons_[i];
  if (info->dwMask & TBIF_COMMAND) info->idCommand = b.id;
  if (info->dwMask & TBIF_IMAGE) info->iImage = b.image;
  if (info->dwMask & TBIF_STATE) info->fsState = b.state;
  if (info->dwMask & TBIF_STYLE) info->fsStyle = b.style;
  if (info->dwMask & TBIF_LPARAM) info->lParam = b.data;
  // The width reported is that of the laid out rectangle, not the cx stored by SetButtonInfo.
  if (info->dwMask & TBIF_SIZE) info->cx = static_cast<WORD>(b.rect.right - b.rect.left);
  if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
    // A string number outside strings_ reads as an empty text, so the caller's buffer still gets
    // its terminator.
    const std::string text = b.string >= 0 && b.string < static_cast<INT_PTR>(strings_.size())
                                 ? strings_[static_cast<size_t>(b.string)]
                                 : std::string();
    // One character is kept for the terminator, so cchText 1 yields just the zero.
    const size_t n = std::min(text.size(), static_cast<size_t>(info->cchText - 1));
    text.copy(info->pszText, n);
    info->pszText[n] = '\0';
  }
  return i;
}

LRESULT ToolBar::SetButtonInfo(int idOrIndex, const TBBUTTONINFOA* info) {
  if (!info || info->cbSize < sizeof(TBBUTTONINFOA)) return FALSE;
  const int i = (info->dwMask & TBIF_BYINDEX) ? idOrIndex : IndexOf(idOrIndex);
  if (!Valid(i)) return FALSE;
  // This reference stays valid to the end because nothing below adds or removes buttons; strings_
  // may grow, but it is a separate list.
  Button& b = buttons_[i];
  if (info->dwMask & TBIF_COMMAND) b.id = info->idCommand;
  if (info->dwMask & TBIF_IMAGE) b.image = info->iImage;
  if (info->dwMask & TBIF_STATE) b.state = info->fsState;
  if (info->dwMask & TBIF_STYLE) b.style = info->fsStyle;
  if (info->dwMask & TBIF_LPARAM) b.data = info->lParam;
  if (info->dwMask & TBIF_SIZE) b.cx = info->cx;
  if ((info->dwMask & TBIF_TEXT) && info->pszText) {
    // The new text is appended and the old entry left alone, since other buttons may refer to it
    // by number.
    strings_.emplace_back(info->pszText);
    b.string = static_cast<INT_PTR>(strings_.size() - 1);
  }
  Relayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT ToolBar::MoveButton(int from, int to) {
  if (!Valid(from) || !Valid(to)) return FALSE;
  // Copied before the erase, which destroys the entry. The target counts positions in the
  // shortened list: moving 0 to 2 in A B C D gives B C D first, then B C A D.
  Button b = buttons_[from];
  buttons_.erase(buttons_.begin() + from);
  buttons_.insert(buttons_.begin() + to, b);
  Relayout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Texts come as a string resource (hinst and an id) or as a list of texts
// each ended by a zero, the list ended by a second zero.
LRESULT ToolBar::AddString(HINSTANCE hinst, LPARAM lp) {
  // The result is the number of the first text added, which the program then uses as iString. With
  // 3 texts stored, a list of "Open" and "Save" returns 3, and "Save" gets 4.
  const int first = static_cast<int>(strings_.size());
  if (hinst) {
    char buffer[512] = {};
    // The buffer holds 511 characters and the terminator; a longer resource is cut. A missing or
    // empty one gives -1 and adds nothing.
    if (LoadString(hinst, static_cast<UINT>(lp), buffer, sizeof(buffer)) <= 0) return -1;
    strings_.emplace_back(buffer);
    return first;
  }
  const char* p = reinterpret_cast<const char*>(lp);
  if (!p) return -1;
  while (*p) {
    // An empty text cannot occur within a list, as its zero would end the loop.
    strings_.emplace_back(p);
    p += std::strlen(p) + 1;
  }
  return first;
}

LRESULT ToolBar::GetButtonText(int id, LPSTR out) const {
  const int i = IndexOf(id);
  if (i < 0) return -1;
  const INT_PTR s = buttons_[i].string;
  if (s < 0 || s >= static_cast<INT_PTR>(strings_.size())) return -1;
  const std::string& text = strings_[static_cast<size_t>(s)];
  // The message carries no buffer size, so out must have room for the text and its terminator. A
  // caller can pass null first to learn the length, which does not count the terminator.
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

// A group is the run of TBSTYLE_GROUP buttons round the index, bounded by
// separators and by buttons without the style.
void ToolBar::CheckInGroup(int index) {
  // Valid comes first, so the searches below stop at both ends of the list without reading outside
  // it.
  auto inGroup = [this](int i) {
    return Valid(i) && (buttons_[i].style & TBSTYLE_GROUP) && !(buttons_[i].style & TBSTYLE_SEP);
  };
  // The search starts from index without testing it, so the caller must pass a valid position of a
  // group button.
  int first = index, last = index;
  while (inGroup(first - 1)) --first;
  while (inGroup(last + 1)) ++last;
  for (int i = first; i <= last; ++i) {
    const bool on = i == index;
    // Only buttons whose check differs from the wanted one are flipped and repainted. In a group
    // from 2 to 4 with 2 checked, choosing 3 clears 2, sets 3 and leaves 4 untouched.
    if (((buttons_[i].state & TBSTATE_CHECKED) != 0) != on) {
      buttons_[i].state ^= TBSTATE_CHECKED;
      InvalidateButton(i);
    }
  }
}

namespace {

void RegisterToolBarClass() {
  tv::cc::RegisterControlClass(TOOLBARCLASSNAME, &tv::cc::ControlProc<ToolBar>, CS_DBLCLKS, nullptr);
}

// Registration is arranged by this initialiser during static initialisation; the constant itself
// is not read.
const bool kToolBarClassRegistered = tv::AddSystemClassRegistrar(&RegisterToolBarClass);

}  // namespace

}  // namespace tv::tb
