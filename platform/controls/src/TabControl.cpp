// The tab control: tabs in one row (or several with TCS_MULTILINE, the row
// of the selected tab always next to the display area), drawn as classic
// tabs or, with TCS_BUTTONS, as push buttons. The selection changes by
// mouse, arrows and Ctrl+Tab, each time asking the parent first with
// TCN_SELCHANGING (a nonzero answer keeps the tab) and telling it after
// with TCN_SELCHANGE.
#include "TabControlLayout.h"

#include "CommonControlsSupport.h"
#include "win32/SystemClasses.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using tv::cc::TabLayout;

// One tab as the program described it. An image of -1 means no image, and param is handed back
// unchanged by TCM_GETITEM.
struct TabItem {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

// One object serves one window. Positions are not stored: painting, hit testing and the rectangle
// queries each build a fresh TabLayout from the items, font, padding and client size, so a change
// to any of these only has to invalidate the window through Changed.
class TabControl {
 public:
  TabControl(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT: Paint(); return 0;
      // Paint fills the whole client area itself, so a separate erase would only add flicker.
      case WM_ERASEBKGND: return 1;
      case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wp); Changed(); return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
      case WM_SIZE: Changed(); return 0;
      // Without this answer a dialog would take the arrow keys to move between its controls, and
      // OnKeyDown would not see them.
      case WM_GETDLGCODE: return DLGC_WANTARROWS;
      // The focus rectangle is drawn only while the control has the keyboard focus, so gaining or
      // losing it needs a repaint.
      case WM_SETFOCUS: case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
      case WM_LBUTTONDOWN: OnButtonDown(lp); return 0;
      case WM_LBUTTONUP: tv::cc::NotifySimple(hwnd_, NM_CLICK); return 0;
      case WM_RBUTTONUP: tv::cc::NotifySimple(hwnd_, NM_RCLICK); return 0;
      case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wp)); return 0;
      case TCM_GETITEMCOUNT: return static_cast<LRESULT>(items_.size());
      case TCM_INSERTITEM: return Insert(static_cast<int>(wp), reinterpret_cast<const TCITEM*>(lp));
      case TCM_DELETEITEM: return Delete(static_cast<int>(wp));
      case TCM_DELETEALLITEMS: items_.clear(); cur_ = focus_ = -1; Changed(); return TRUE;
      case TCM_GETITEM: return GetItem(static_cast<int>(wp), reinterpret_cast<TCITEM*>(lp));
      case TCM_SETITEM: return SetItem(static_cast<int>(wp), reinterpret_cast<const TCITEM*>(lp));
      case TCM_GETCURSEL: return cur_;
      case TCM_SETCURSEL: return SetCurSel(static_cast<int>(wp));
      case TCM_GETCURFOCUS: return focus_;
      case TCM_SETCURFOCUS: SetCurSel(static_cast<int>(wp)); return 0;
      case TCM_GETITEMRECT: return GetItemRect(static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
      case TCM_HITTEST: return HitTest(reinterpret_cast<TCHITTESTINFO*>(lp));
      case TCM_ADJUSTRECT: AdjustRect(wp != 0, reinterpret_cast<RECT*>(lp)); return 0;
      case TCM_SETITEMSIZE: return SetItemSize(LOWORD(lp), HIWORD(lp));
      case TCM_SETPADDING: padding_ = SIZE{LOWORD(lp), HIWORD(lp)}; Changed(); return 0;
      case TCM_GETROWCOUNT: return Layout().rows;
      // Invalidating before the exchange does no harm, since painting waits for a later WM_PAINT.
      // The previous list goes back to the caller and is not destroyed here.
      case TCM_SETIMAGELIST: Changed(); return reinterpret_cast<LRESULT>(std::exchange(images_, reinterpret_cast<HIMAGELIST>(lp)));
      case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
      case TCM_REMOVEIMAGE: RemoveImage(static_cast<int>(wp)); return 0;
      case TCM_SETITEMEXTRA: return items_.empty();
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
  }

 private:
  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }
  bool Valid(int i) const { return i >= 0 && i < static_cast<int>(items_.size()); }
  void Changed() { InvalidateRect(hwnd_, nullptr, TRUE); }

  // Measures every tab with the control's font and lays them out.
  TabLayout Layout() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    HDC dc = GetDC(hwnd_);
    // Text is measured with the font selected into the DC, so the font goes in before the first
    // measurement and the old one comes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, tv::cc::ControlFont(font_));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int imageCx = 0, imageCy = 0;
    if (images_) ImageList_GetIconSize(images_, &imageCx, &imageCy);
    std::vector<int> widths;
    for (const TabItem& item : items_) {
      SIZE text{};
      GetTextExtentPoint32(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
      int width = text.cx + 2 * padding_.cx;
      // The 3 pixels are the gap between image and text; DrawItem uses the same number, and the
      // two must stay equal or the label will not fit its tab.
      if (images_ && item.image >= 0) width += imageCx + 3;
      // A fixed width replaces the measured one altogether, with 96 pixels when none was set.
      if (Style() & TCS_FIXEDWIDTH) width = fixedSize_.cx > 0 ? fixedSize_.cx : 96;
      widths.push_back(width);
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // The taller of font and image decides: a 13 pixel font, 16 pixel images and a vertical
    // padding of 3 give 16 + 6 = 22. A height set with TCM_SETITEMSIZE overrides this, with or
    // without TCS_FIXEDWIDTH.
    int height = std::max<int>(tm.tmHeight, imageCy) + 2 * padding_.cy;
    if (fixedSize_.cy > 0) height = fixedSize_.cy;
    return TabLayout::Make(widths, height, client, Style(), cur_);
  }

  LRESULT Insert(int index, const TCITEM* in) {
    if (!in) return -1;
    // An index out of range is moved to the nearest end, so -1 inserts at the front and a large
    // one appends.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + index, TabItem{});
    Apply(items_[index], in);
    // With nothing selected, tab 0 becomes the selection without a notification. Otherwise the
    // index moves along with its tab: with tab 1 selected, an insertion at 1 makes the selection
    // 2, still the same tab.
    if (cur_ < 0) cur_ = 0;
    else if (index <= cur_) ++cur_;
    if (focus_ < 0) focus_ = cur_;
    else if (index <= focus_) ++focus_;
    Changed();
    return index;
  }

  LRESULT Delete(int index) {
    if (!Valid(index)) return FALSE;
    items_.erase(items_.begin() + index);
    // Keeps an index on its tab after the erase: deleting tab 1 turns 3 into 2. If the tab itself
    // goes, the index becomes -1, so deleting the selected tab leaves no selection until one is
    // set or a tab is inserted.
    auto shift = [index](int& sel) {
      if (sel == index) sel = -1;
      else if (sel > index) --sel;
    };
    shift(cur_);
    shift(focus_);
    Changed();
    return TRUE;
  }

  // Copies only the fields named in the mask, so TCM_SETITEM can change one property and leave the
  // rest. A null text pointer with TCIF_TEXT empties the label.
  static void Apply(TabItem& item, const TCITEM* in) {
    if (in->mask & TCIF_TEXT) item.text = in->pszText ? in->pszText : "";
    if (in->mask & TCIF_IMAGE) item.image = in->iImage;
    if (in->mask & TCIF_PARAM) item.param = in->lParam;
    // Only bits in dwStateMask change: a state of 1 with mask 2 and new state 3 becomes 3, while
    // bit 1 would survive even if the new state lacked it.
    if (in->mask & TCIF_STATE) item.state = (item.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
  }

  LRESULT GetItem(int index, TCITEM* out) const {
    if (!Valid(index) || !out) return FALSE;
    const TabItem& item = items_[index];
    if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
      // One place is kept for the terminator, so cchTextMax 4 turns "Files" into "Fil" and a zero.
      const size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
      item.text.copy(out->pszText, n);
      out->pszText[n] = '\0';
    }
    if (out->mask & TCIF_IMAGE) out->iImage = item.image;
    if (out->mask & TCIF_PARAM) out->lParam = item.param;
    if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
    return TRUE;
  }

  LRESULT SetItem(int index, const TCITEM* in) {
    if (!Valid(index) || !in) return FALSE;
    Apply(items_[index], in);
    Changed();
    return TRUE;
  }

  // Selection by the program: unlike ChangeSelection it neither asks nor tells the parent. It
  // returns the previous index, and -1 if there was none or the new index is invalid.
  LRESULT SetCurSel(int index) {
    if (!Valid(index)) return -1;
    const int old = cur_;
    cur_ = focus_ = index;
    Changed();
    return old;
  }

  LRESULT SetItemSize(int cx, int cy) {
    const LRESULT old = MAKELONG(fixedSize_.cx, fixedSize_.cy);
    fixedSize_ = SIZE{cx, cy};
    Changed();
    return old;
  }

  void RemoveImage(int image) {
    for (TabItem& item : items_) {
      if (item.image == image) item.image = -1;
      else if (item.image > image) --item.image;
    }
    Changed();
  }

  LRESULT GetItemRect(int index, RECT* out) const {
    if (!Valid(index) || !out) return FALSE;
    *out = Layout().items[index];
    return TRUE;
  }

  LRESULT HitTest(TCHITTESTINFO* info) const {
    if (!info) return -1;
    const TabLayout layout = Layout();
    for (size_t i = 0; i < layout.items.size(); ++i) {
      // PtInRect leaves out the right and bottom edges, so a point on the border of two adjoining
      // tabs belongs to just one of them.
      if (PtInRect(&layout.items[i], info->pt)) {
        info->flags = TCHT_ONITEMLABEL;
        return static_cast<LRESULT>(i);
      }
    }
    info->flags = TCHT_NOWHERE;
    return -1;
  }

  void AdjustRect(bool larger, RECT* rc) const {
    if (!rc) return;
    // The height of the tab area comes from the present client width when rows can wrap, so the
    // answer holds only for the control's current size.
    Layout().Adjust(larger, rc, Style());
  }

  // Asks the parent, then moves the selection; false when it refused.
  bool ChangeSelection(int index) {
    // Choosing the current tab again stops here, so the parent gets no notification for it.
    if (!Valid(index) || index == cur_) return false;
    // The parent is asked while cur_ still holds the old tab, so TCM_GETCURSEL answers the old
    // index during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
    if (tv::cc::NotifySimple(hwnd_, TCN_SELCHANGING)) return false;
    cur_ = focus_ = index;
    Changed();
    tv::cc::NotifySimple(hwnd_, TCN_SELCHANGE);
    return true;
  }

  void OnButtonDown(LPARAM lp) {
    TCHITTESTINFO hit{{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, 0};
    const int index = static_cast<int>(HitTest(&hit));
    if (index < 0) return;
    // With TCS_FOCUSNEVER a click still selects the tab but leaves the keyboard focus where it
    // was.
    if (!(Style() & TCS_FOCUSNEVER)) SetFocus(hwnd_);
    ChangeSelection(index);
  }

  void OnKeyDown(UINT vk) {
    NMTCKEYDOWN key{};
    key.wVKey = static_cast<WORD>(vk);
    // The parent hears of the key before the control acts on it. The tabs are counted only
    // afterwards, as its handler may have added or deleted some.
    tv::cc::Notify(hwnd_, TCN_KEYDOWN, &key.hdr);
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (vk == VK_TAB && ctrl) {
      // Adding count - 1 is one step back modulo count. With 3 tabs, Shift from tab 0 gives (0 +
      // 2) % 3 = 2, and forward from tab 2 gives 3 % 3 = 0. The arrow keys below stop at the ends
      // instead of wrapping.
      ChangeSelection(((cur_ < 0 ? 0 : cur_) + (shift ? count - 1 : 1)) % count);
    } else if (vk == VK_LEFT || vk == VK_UP) {
      if (cur_ > 0) ChangeSelection(cur_ - 1);
    } else if (vk == VK_RIGHT || vk == VK_DOWN) {
      if (cur_ + 1 < count) ChangeSelection(cur_ + 1);
    } else if (vk == VK_HOME) {
      ChangeSelection(0);
    } else if (vk == VK_END) {
      ChangeSelection(count - 1);
    }
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    const TabLayout layout = Layout();
    const bool buttons = (Style() & TCS_BUTTONS) != 0;
    // The frame comes before the tabs so that they can cover its upper edge.
    if (!buttons) layout.DrawFrame(dc, client);
    HGDIOBJ oldFont = SelectObject(dc, tv::cc::ControlFont(font_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      if (i != cur_ || buttons) DrawItem(dc, layout, i, buttons);
    }
    // The selected tab is drawn last because DrawItem enlarges it over its neighbours and the
    // frame. Buttons keep their size, so the loop above draws them all in order.
    if (Valid(cur_) && !buttons) DrawItem(dc, layout, cur_, false);
    SelectObject(dc, oldFont);
    EndPaint(hwnd_, &ps);
  }

  void DrawItem(HDC dc, const TabLayout& layout, int index, bool buttons) {
    const bool selected = index == cur_;
    RECT rc = layout.items[index];
    if (buttons) {
      DrawEdge(dc, &rc, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    } else {
      // Two pixels on each side: {40, 2, 100, 21} becomes {38, 0, 102, 23}. The lower two cover
      // the frame's edge, so the tab seems to open into the display area. Only the drawing grows;
      // hit testing keeps the laid out rectangle.
      if (selected) InflateRect(&rc, 2, 0), rc.top -= 2, rc.bottom += 2;
      TabLayout::DrawTab(dc, rc);
    }
    RECT label = rc;
    InflateRect(&label, -padding_.cx / 2, 0);
    const TabItem& item = items_[index];
    int imageCx = 0, imageCy = 0;
    if (images_ && item.image >= 0 && ImageList_GetIconSize(images_, &imageCx, &imageCy)) {
      SIZE text{};
      GetTextExtentPoint32(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
      // Image, gap and text are centred as one block. In a label from 10 to 110, a 16 pixel image
      // and 40 pixels of text make 59, so the image starts at 30 and the text runs from 49 to 89.
      // The max above the label's left edge keeps a block that is too wide from starting outside
      // it.
      const int total = imageCx + 3 + text.cx;
      const int x = std::max<int>(label.left, (label.left + label.right - total) / 2);
      ImageList_Draw(images_, item.image, dc, x, (rc.top + rc.bottom - imageCy) / 2, ILD_TRANSPARENT);
      label.left = x + imageCx + 3;
      label.right = label.left + text.cx;
    }
    DrawText(dc, item.text.c_str(), static_cast<int>(item.text.size()), &label,
             DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    if (selected && GetFocus() == hwnd_) {
      RECT focus = rc;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
  }

  HWND hwnd_;
  HFONT font_ = nullptr;
  // Set by the program through TCM_SETIMAGELIST and not destroyed by this class.
  HIMAGELIST images_ = nullptr;
  std::vector<TabItem> items_;
  // Either -1 for no selection or a valid index into items_; code that adds or removes tabs has to
  // keep it so, and focus_ likewise.
  int cur_ = -1;
  int focus_ = -1;
  // Added on both sides of the content: cx left and right, cy above and below.
  SIZE padding_{6, 3};
  // From TCM_SETITEMSIZE; 0 leaves that dimension to the control.
  SIZE fixedSize_{0, 0};
};

void RegisterTabControlClass() {
  tv::cc::RegisterControlClass(WC_TABCONTROL, &tv::cc::ControlProc<TabControl>,
                               CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr);
}

// Initialising this constant is what hands the registrar over; its value is not read afterwards.
const bool kTabControlClassRegistered = tv::AddSystemClassRegistrar(&RegisterTabControlClass);

}  // namespace
