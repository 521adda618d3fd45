// The header control: items side by side in their display order, drawn as
// raised buttons; a click on an item reports it, a drag of the divider at
// an item's right edge sizes the item.
#include "CommonControlsSupport.h"
#include "win32/SystemClasses.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps a row of column items, paints them as buttons and turns mouse input into HDN_
// notifications. Items are stored by index, while a separate order list holds those indexes in
// display order; rectangles are not stored but summed from the widths in that order whenever
// painting or hit testing needs them. A press starts either a divider drag or a button press under
// mouse capture. Moves update it, and release or loss of capture ends it. The window class is
// registered through a static initialiser at the end.
constexpr int kDividerSlop = 4;  // pixels either side of a divider that grab it

// One column, without its display position, which lives in Header::order_. Apply writes only the
// masked fields, so an inserted item keeps these defaults for the rest.
struct HeaderItem {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int image = -1;
  HBITMAP bitmap = nullptr;
};

class Header {
 public:
  Header(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {}

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case HDM_GETITEMCOUNT: return LRESULT(items_.size());
      case HDM_INSERTITEMA: return Insert(int(wp), reinterpret_cast<const HDITEMA*>(lp));
      case HDM_DELETEITEM: return Delete(int(wp));
      case HDM_GETITEMA: return Get(int(wp), reinterpret_cast<HDITEMA*>(lp));
      case HDM_SETITEMA: return Set(int(wp), reinterpret_cast<const HDITEMA*>(lp), true);
      case HDM_LAYOUT: return Layout(reinterpret_cast<HDLAYOUT*>(lp));
      case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lp);
        if (!info) return -1;
        HitTest(*info);
        return info->iItem;
      }
      case HDM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lp);
        if (!rc || int(wp) < 0 || int(wp) >= int(items_.size())) return FALSE;
        *rc = ItemRect(int(wp));
        return TRUE;
      }
      case HDM_SETIMAGELIST: {
        HIMAGELIST old = images_;
        images_ = reinterpret_cast<HIMAGELIST>(lp);
        return reinterpret_cast<LRESULT>(old);
      }
      case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
      // A position out of range is returned unchanged.
      case HDM_ORDERTOINDEX: return int(wp) >= 0 && int(wp) < int(order_.size()) ? order_[size_t(wp)] : int(wp);
      case HDM_GETORDERARRAY: return GetOrder(int(wp), reinterpret_cast<int*>(lp));
      case HDM_SETORDERARRAY: return SetOrder(int(wp), reinterpret_cast<const int*>(lp));
      case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        if (LOWORD(lp)) InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
      case WM_PAINT: Paint(); return 0;
      // Claims the background as erased, since Paint covers the items and the rest of the bar;
      // erasing first would flicker.
      case WM_ERASEBKGND: return 1;
      case WM_LBUTTONDOWN: ButtonDown(Point(lp)); return 0;
      case WM_LBUTTONDBLCLK: DoubleClick(Point(lp)); return 0;
      case WM_MOUSEMOVE: MouseMove(Point(lp)); return 0;
      case WM_LBUTTONUP: ButtonUp(Point(lp)); return 0;
      case WM_CAPTURECHANGED:
        // ReleaseCapture leads here too, with no new capture window. Code that ends a drag or
        // press normally must therefore clear tracking_ or pressed_ before releasing, or
        // CancelMouse would run for it as well.
        if (reinterpret_cast<HWND>(lp) != hwnd_) CancelMouse();
        return 0;
      case WM_KEYDOWN:
        // Releasing the capture is enough: the WM_CAPTURECHANGED that follows does the cancelling.
        if (wp == VK_ESCAPE && (tracking_ >= 0 || pressed_ >= 0)) ReleaseCapture();
        return 0;
      case WM_SETCURSOR: {
        // This message carries no coordinates, so the pointer position is fetched and converted
        // for the hit test.
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        HDHITTESTINFO info{p, 0, -1};
        HitTest(info);
        if (tracking_ >= 0 || (info.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
          SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
          return TRUE;
        }
        return DefWindowProc(hwnd_, msg, wp, lp);
      }
      default: return DefWindowProc(hwnd_, msg, wp, lp);
    }
  }

 private:
  // The casts keep the sign: during a captured drag left of the window the low word 0xFFFB must
  // read as -5, not 65531.
  static POINT Point(LPARAM lp) { return POINT{short(LOWORD(lp)), short(HIWORD(lp))}; }

  int Insert(int index, const HDITEMA* item) {
    if (!item) return -1;
    // A negative index inserts at the front, one past the end appends.
    index = std::clamp(index, 0, int(items_.size()));
    HeaderItem added;
    Apply(added, *item);
    items_.insert(items_.begin() + index, added);
    // Existing indexes from the insertion point on move up by one before the new one joins. With
    // order {1, 0}, inserting at index 1 gives {2, 0}, then {2, 0, 1} when no HDI_ORDER is given.
    for (int& o : order_)
      if (o >= index) ++o;
    int position = (item->mask & HDI_ORDER) ? std::clamp(item->iOrder, 0, int(order_.size())) : int(order_.size());
    order_.insert(order_.begin() + position, index);
    InvalidateRect(hwnd_, nullptr, TRUE);
    return index;
  }

  BOOL Delete(int index) {
    if (index < 0 || index >= int(items_.size())) return FALSE;
    items_.erase(items_.begin() + index);
    order_.erase(std::find(order_.begin(), order_.end(), index));
    // Closes the gap in the numbering: deleting item 1 from {2, 0, 1} leaves {2, 0}, which becomes
    // {1, 0}.
    for (int& o : order_)
      if (o > index) --o;
    InvalidateRect(hwnd_, nullptr, TRUE);
    return TRUE;
  }

  // Copies only what the mask names. HDI_ORDER is left to Insert and Set, because the position is
  // not part of the item. LPSTR_TEXTCALLBACKA is a marker value rather than a string and must not
  // be read, so the old text stays.
  static void Apply(HeaderItem& target, const HDITEMA& item) {
    if (item.mask & HDI_WIDTH) target.width = item.cxy;
    if ((item.mask & HDI_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACKA) target.text = item.pszText;
    if (item.mask & HDI_FORMAT) target.fmt = item.fmt;
    if (item.mask & HDI_LPARAM) target.lParam = item.lParam;
    if (item.mask & HDI_IMAGE) target.image = item.iImage;
    if (item.mask & HDI_BITMAP) target.bitmap = item.hbm;
  }

  BOOL Get(int index, HDITEMA* out) const {
    if (!out || index < 0 || index >= int(items_.size())) return FALSE;
    const HeaderItem& item = items_[size_t(index)];
    if (out->mask & HDI_WIDTH) out->cxy = item.width;
    if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
      // One byte is kept for the terminator: a buffer of 4 receives "Nam" from "Name".
      const size_t n = std::min(item.text.size(), size_t(out->cchTextMax - 1));
      item.text.copy(out->pszText, n);
      out->pszText[n] = '\0';
    }
    if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
    if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
    if (out->mask & HDI_IMAGE) out->iImage = item.image;
    if (out->mask & HDI_BITMAP) out->hbm = item.bitmap;
    // order_ maps position to index, so the reverse needs a search.
    if (out->mask & HDI_ORDER) out->iOrder = int(std::find(order_.begin(), order_.end(), index) - order_.begin());
    return TRUE;
  }

  // A change the parent may refuse (HDN_ITEMCHANGING), then reported.
  BOOL Set(int index, const HDITEMA* item, bool notify) {
    if (!item || index < 0 || index >= int(items_.size())) return FALSE;
    // The parent is given this copy, while Apply reads the caller's structure; edits the parent
    // makes to the notification do not reach the item.
    HDITEMA copy = *item;
    if (notify && SendItemNotify(HDN_ITEMCHANGINGA, index, &copy)) return FALSE;
    Apply(items_[size_t(index)], *item);
    // The position counts after the item is taken out: moving item 0 of {0, 1, 2} to 2 gives {1,
    // 2}, then {1, 2, 0}. An order out of range is ignored here, whereas Insert clamps it.
    if ((item->mask & HDI_ORDER) && item->iOrder >= 0 && item->iOrder < int(order_.size())) {
      order_.erase(std::find(order_.begin(), order_.end(), index));
      order_.insert(order_.begin() + item->iOrder, index);
    }
    if (notify) SendItemNotify(HDN_ITEMCHANGEDA, index, &copy);
    InvalidateRect(hwnd_, nullptr, TRUE);
    return TRUE;
  }

  // Returns the parent's answer. Set, ButtonDown and MouseMove read a nonzero one as a refusal of
  // the change, the start of a drag, or its continuation.
  LRESULT SendItemNotify(UINT code, int index, HDITEMA* item, int button = 0) {
    NMHEADERA nm{};
    nm.iItem = index;
    nm.iButton = button;
    nm.pitem = item;
    return tv::cc::Notify(hwnd_, code, &nm.hdr);
  }

  int Height() const { return tv::cc::ControlFontHeight(hwnd_, font_) + 6; }

  // Moves nothing itself: it fills in the position for the caller to apply and takes the header's
  // height off the rectangle. The position has to be written before rc.top changes. A rectangle
  // with top 0 and a height of 20 gives a window at 0 and leaves the rest from 20 down; with
  // HDS_HIDDEN the rectangle stays whole.
  BOOL Layout(HDLAYOUT* layout) {
    if (!layout || !layout->prc || !layout->pwpos) return FALSE;
    RECT& rc = *layout->prc;
    const int height = (GetWindowLong(hwnd_, GWL_STYLE) & HDS_HIDDEN) ? 0 : Height();
    *layout->pwpos = WINDOWPOS{hwnd_, nullptr, rc.left, rc.top, rc.right - rc.left, height, SWP_NOZORDER};
    rc.top += height;
    return TRUE;
  }

  // Adds up the widths of the items displayed before this one, counting negative widths as 0. With
  // order {1, 0} and widths 50 for item 0 and 80 for item 1, item 0 spans 80 to 130. An index not
  // in the order gives an empty rectangle.
  RECT ItemRect(int index) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    int x = 0;
    for (int i : order_) {
      const int w = std::max(0, items_[size_t(i)].width);
      if (i == index) return RECT{x, 0, x + w, client.bottom};
      x += w;
    }
    return RECT{0, 0, 0, 0};
  }

  void HitTest(HDHITTESTINFO& info) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    info.iItem = -1;
    info.flags = 0;
    const POINT p = info.pt;
    if (p.y < client.top) info.flags |= HHT_ABOVE;
    if (p.y >= client.bottom) info.flags |= HHT_BELOW;
    if (p.x < client.left) info.flags |= HHT_TOLEFT;
    if (p.x >= client.right) info.flags |= HHT_TORIGHT;
    if (info.flags) return;
    // A divider wins over the items beside it; of dividers that lie on one
    // another (zero-width items) the last one is taken, so that a hidden
    // column can be pulled open.
    int x = 0;
    for (int i : order_) {
      x += std::max(0, items_[size_t(i)].width);
      // There is no break, so a later match replaces an earlier one. With widths 100 and 0 both
      // dividers lie at 100, and x = 102 reports the second item as HHT_ONDIVOPEN.
      if (std::abs(p.x - x) <= kDividerSlop) {
        info.iItem = i;
        info.flags = items_[size_t(i)].width <= 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
      }
    }
    if (info.iItem >= 0) return;
    for (int i : order_) {
      const RECT r = ItemRect(i);
      if (p.x >= r.left && p.x < r.right) {
        info.iItem = i;
        info.flags = HHT_ONHEADER;
        return;
      }
    }
    info.flags = HHT_NOWHERE;
  }

  BOOL GetOrder(int count, int* out) const {
    // The count must match exactly, as the whole order is copied out.
    if (!out || count != int(order_.size())) return FALSE;
    std::copy(order_.begin(), order_.end(), out);
    return TRUE;
  }

  BOOL SetOrder(int count, const int* in) {
    if (!in || count != int(order_.size())) return FALSE;
    std::vector<int> next(in, in + count), sorted = next;
    // Once sorted, a valid order reads 0, 1, 2 and so on. {0, 2, 2} fails at position 1, so
    // neither duplicates nor gaps get into order_, where Delete, Set and the painting rely on
    // finding each index once.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < count; ++i)
      if (sorted[size_t(i)] != i) return FALSE;
    order_ = next;
    InvalidateRect(hwnd_, nullptr, TRUE);
    return TRUE;
  }

  void ButtonDown(POINT p) {
    HDHITTESTINFO info{p, 0, -1};
    HitTest(info);
    if (info.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
      HDITEMA item{};
      item.mask = HDI_WIDTH;
      item.cxy = items_[size_t(info.iItem)].width;
      if (SendItemNotify(HDN_BEGINTRACKA, info.iItem, &item)) return;
      tracking_ = info.iItem;
      trackStartX_ = p.x;
      // Read after the notification, so a parent that changed cxy in HDN_BEGINTRACK sets the
      // starting width.
      trackStartWidth_ = item.cxy;
      trackWidth_ = item.cxy;
      // Capture keeps moves and the release coming when the pointer leaves the narrow bar.
      SetCapture(hwnd_);
      return;
    }
    // Without HDS_BUTTONS no press begins, and so no HDN_ITEMCLICK follows either.
    if ((info.flags & HHT_ONHEADER) && (GetWindowLong(hwnd_, GWL_STYLE) & HDS_BUTTONS)) {
      pressed_ = info.iItem;
      pressedDown_ = true;
      SetCapture(hwnd_);
      InvalidateRect(hwnd_, nullptr, FALSE);
    }
  }

  void MouseMove(POINT p) {
    if (tracking_ >= 0) {
      // Measured from the start of the drag, not from the last move, so clamping loses nothing:
      // from width 100 at x = 240, moving to 90 gives 0 and moving back to 200 gives 60.
      trackWidth_ = std::max(0, trackStartWidth_ + p.x - trackStartX_);
      HDITEMA item{};
      item.mask = HDI_WIDTH;
      item.cxy = trackWidth_;
      // A parent that answers TRUE stops the tracking where it is.
      if (SendItemNotify(HDN_TRACKA, tracking_, &item)) {
        EndTracking(false);
        return;
      }
      // Full drag resizes on each move through Set, where the parent can refuse it. Otherwise the
      // item keeps its width until ButtonUp.
      if (GetWindowLong(hwnd_, GWL_STYLE) & HDS_FULLDRAG) Set(tracking_, &item, true);
      return;
    }
    if (pressed_ >= 0) {
      const RECT r = ItemRect(pressed_);
      const bool inside = PtInRect(&r, p);
      // Repaints only when the pointer crosses the item's edge, not on each move.
      if (inside != pressedDown_) {
        pressedDown_ = inside;
        InvalidateRect(hwnd_, &r, FALSE);
      }
    }
  }

  void EndTracking(bool apply) {
    const int index = tracking_;
    // Cleared before the capture is released; otherwise CancelMouse would find the drag still
    // running and send a second HDN_ENDTRACK.
    tracking_ = -1;
    if (GetCapture() == hwnd_) ReleaseCapture();
    // The item may have been deleted while the drag was running.
    if (index < 0 || index >= int(items_.size())) return;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = trackWidth_;
    SendItemNotify(HDN_ENDTRACKA, index, &item);
    // A full drag may already have set this width, in which case no further change is reported.
    if (apply && items_[size_t(index)].width != trackWidth_) Set(index, &item, true);
  }

  void ButtonUp(POINT p) {
    if (tracking_ >= 0) {
      EndTracking(true);
      return;
    }
    if (pressed_ >= 0) {
      const int index = pressed_;
      const RECT r = ItemRect(index);
      // Cleared before the release for the same reason as in EndTracking.
      pressed_ = -1;
      if (GetCapture() == hwnd_) ReleaseCapture();
      InvalidateRect(hwnd_, &r, FALSE);
      // Letting go outside the item abandons the click. The notification comes last, so nothing
      // here depends on items the parent may change in answer.
      if (PtInRect(&r, p)) SendItemNotify(HDN_ITEMCLICKA, index, nullptr);
    }
  }

  void CancelMouse() {
    if (tracking_ >= 0) {
      const int index = tracking_;
      tracking_ = -1;
      HDITEMA item{};
      item.mask = HDI_WIDTH;
      // Reports the width the item really has, not the one dragged to. After a full drag that is
      // the last width applied; the starting width is not restored.
      item.cxy = items_[size_t(index)].width;
      SendItemNotify(HDN_ENDTRACKA, index, &item);
    }
    if (pressed_ >= 0) {
      pressed_ = -1;
      InvalidateRect(hwnd_, nullptr, FALSE);
    }
  }

  // The class has CS_DBLCLKS, so the second press arrives here instead of in ButtonDown and starts
  // neither a drag nor a press.
  void DoubleClick(POINT p) {
    HDHITTESTINFO info{p, 0, -1};
    HitTest(info);
    if (info.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) SendItemNotify(HDN_DIVIDERDBLCLICKA, info.iItem, nullptr);
    else if (info.flags & HHT_ONHEADER) SendItemNotify(HDN_ITEMDBLCLICKA, info.iItem, nullptr);
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    HGDIOBJ oldFont = SelectObject(dc, tv::cc::ControlFont(font_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int x = 0;
    for (int i : order_) {
      const RECT r = ItemRect(i);
      PaintItem(dc, i, r);
      x = r.right;
    }
    // The rest of the bar is one empty raised button.
    RECT rest{x, 0, std::max(x, int(client.right)), client.bottom};
    if (rest.right > rest.left) {
      FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd_, &ps);
  }

  void PaintItem(HDC dc, int index, RECT r) {
    if (r.right <= r.left) return;
    const HeaderItem& item = items_[size_t(index)];
    const bool down = index == pressed_ && pressedDown_;
    // An owner-drawn item is left entirely to the parent, background included. itemID is the item
    // index, not the display position.
    if (item.fmt & HDF_OWNERDRAW) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_HEADER;
      dis.CtlID = UINT(GetDlgCtrlID(hwnd_));
      dis.itemID = UINT(index);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = down ? ODS_SELECTED : 0;
      dis.hwndItem = hwnd_;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = ULONG_PTR(item.lParam);
      SendMessage(GetParent(hwnd_), WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
      return;
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    if (down) {
      FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    RECT text{r.left + 6, r.top + 1, r.right - 6, r.bottom - 1};
    if (down) OffsetRect(&text, 1, 1);
    int imageWidth = 0, imageHeight = 0;
    // The image is dropped unless the text area is wider than it. In an item 100 wide the area is
    // 88, so a 16 pixel image fits and the text then starts 28 from the item's left edge.
    if ((item.fmt & HDF_IMAGE) && images_ && item.image >= 0 && ImageList_GetIconSize(images_, &imageWidth, &imageHeight) &&
        text.right - text.left > imageWidth) {
      ImageList_Draw(images_, item.image, dc, text.left, (r.top + r.bottom - imageHeight) / 2, ILD_TRANSPARENT);
      text.left += imageWidth + 6;
    }
    UINT align = DT_LEFT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
    // The margins can use up a narrow item: at width 10 the text would run from 6 to 4.
    if (text.right > text.left)
      DrawText(dc, item.text.c_str(), int(item.text.size()), &text,
               align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }

  HWND hwnd_;
  HFONT font_ = nullptr;
  HIMAGELIST images_ = nullptr;
  std::vector<HeaderItem> items_;
  // Holds each index from 0 to items_.size() - 1 exactly once; whatever adds or removes items must
  // renumber it in the same step.
  std::vector<int> order_;  // display position -> item index
  // An item index, not a display position; -1 while no divider is dragged.
  int tracking_ = -1;
  int trackStartX_ = 0;
  int trackStartWidth_ = 0;
  int trackWidth_ = 0;
  int pressed_ = -1;
  // Whether the pointer is over the pressed item; only then is it drawn sunken.
  bool pressedDown_ = false;
};

void RegisterHeaderClass() {
  tv::cc::RegisterControlClass(WC_HEADERA, &tv::cc::ControlProc<Header>, CS_DBLCLKS, nullptr);
}

// The constant exists for its initialiser, which hands over the registration function during
// static initialisation.
const bool kHeaderClassRegistered = tv::AddSystemClassRegistrar(&RegisterHeaderClass);

}  // namespace
