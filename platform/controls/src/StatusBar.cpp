// The status bar control: parts given by their right edges (-1: to the
// right end), each a text in a sunken frame (SBT_POPOUT raised,
// SBT_NOBORDERS none) or drawn by the parent (SBT_OWNERDRAW, WM_DRAWITEM
// with the part's value), or in simple mode one text across. Unless
// CCS_NORESIZE, the bar keeps itself along its parent's bottom edge (CCS_TOP:
// the top) whenever it gets WM_SIZE, at the height of its font.
#include "CommonControlsSupport.h"

#include "win32/SystemClasses.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// SB_GETBORDERS: no horizontal border, 2 pixels above and below the parts,
// 2 between them.
constexpr int kBorderX = 0, kBorderY = 2, kSpacing = 2;
// SB_SETPARTS refuses a larger count outright instead of cutting it down.
constexpr int kMaxParts = 256;

// Holds either a text or an owner's value: SetText clears both and then sets the one that the type
// calls for.
struct Part {
  int right = -1;
  std::string text;
  UINT type = 0;  // SBT_ bits
  LPARAM data = 0;  // SBT_OWNERDRAW: the owner's value
};

// Setters store the new state and invalidate; drawing happens later in Paint. GetRect is the one
// source of part geometry for painting, invalidating and mouse hits, so a layout change made there
// keeps the three in step. parts_ is never empty: it starts with one part and SetParts refuses a
// count of zero, which is why parts_[0] can be used unchecked.
class StatusBar {
 public:
  StatusBar(HWND hwnd, const CREATESTRUCT& cs) : hwnd_(hwnd), parts_(1) {
    // A window name can be an ordinal instead of a pointer, and reading that as a string would
    // fault.
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName)) parts_[0].text = cs.lpszName;
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_CREATE: FitToParent(); return 0;
      case WM_PAINT: Paint(); return 0;
      case WM_ERASEBKGND: return 1;
      // The SetWindowPos in FitToParent sends WM_SIZE back here before it returns. sizing_ stops
      // that inner message from fitting again, while the repaint still takes place.
      case WM_SIZE: if (!sizing_) FitToParent(); InvalidateRect(hwnd_, nullptr, TRUE); return 0;
      case WM_SETFONT: font_ = reinterpret_cast<HFONT>(wp); if (LOWORD(lp)) InvalidateRect(hwnd_, nullptr, TRUE); return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
      case WM_SETTEXT: SetText(0, 0, lp); return TRUE;
      case WM_GETTEXT: return CopyText(parts_[0].text, reinterpret_cast<LPSTR>(lp), wp);
      case WM_GETTEXTLENGTH: return static_cast<LRESULT>(parts_[0].text.size());
      // Answering HTBOTTOMRIGHT turns a press on the grip into WM_NCLBUTTONDOWN, handled below.
      // Everywhere else HTCLIENT lets the ordinary mouse messages through to NotifyMouse.
      case WM_NCHITTEST: return HitGrip(lp) ? HTBOTTOMRIGHT : HTCLIENT;
      case WM_NCLBUTTONDOWN: if (wp == HTBOTTOMRIGHT) SizeParent(lp); return 0;
      case WM_LBUTTONUP: NotifyMouse(NM_CLICK, lp); return 0;
      case WM_LBUTTONDBLCLK: NotifyMouse(NM_DBLCLK, lp); return 0;
      case WM_RBUTTONUP: NotifyMouse(NM_RCLICK, lp); return 0;
      case WM_RBUTTONDBLCLK: NotifyMouse(NM_RDBLCLK, lp); return 0;
      case SB_SETPARTS: return SetParts(static_cast<int>(wp), reinterpret_cast<const int*>(lp));
      case SB_GETPARTS: return GetParts(static_cast<int>(wp), reinterpret_cast<int*>(lp));
      // wParam packs the part in its low byte and the SBT_ bits in the next: 0x0201 is part 1 with
      // SBT_POPOUT.
      case SB_SETTEXT: return SetText(static_cast<int>(wp & 0xFF), static_cast<UINT>(wp & 0xFF00), lp);
      case SB_GETTEXT: return GetText(static_cast<int>(wp & 0xFF), reinterpret_cast<LPSTR>(lp));
      case SB_GETTEXTLENGTH: return GetTextLength(static_cast<int>(wp & 0xFF));
      case SB_GETBORDERS: return GetBorders(reinterpret_cast<int*>(lp));
      // Only stored here; the height changes at the next FitToParent, so the sender follows up
      // with WM_SIZE.
      case SB_SETMINHEIGHT: minHeight_ = std::max(0, static_cast<int>(wp)); return 0;
      case SB_SIMPLE: SetSimple(wp != 0); return 0;
      case SB_ISSIMPLE: return simple_;
      case SB_GETRECT: return GetRect(static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
      case SB_SETBKCOLOR: InvalidateRect(hwnd_, nullptr, TRUE); return std::exchange(back_, static_cast<COLORREF>(lp));
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
  }

 private:
  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }
  bool ValidPart(int i) const { return i >= 0 && i < static_cast<int>(parts_.size()); }

  // The bar's height: the font's text in its frame, or the minimum height
  // of the drawing area, with the borders above and below.
  int Height() const {
    // With a font 13 high the text needs 17 and the bar is 21 high; a minimum height of 30 makes
    // it 34.
    const int text = tv::cc::ControlFontHeight(hwnd_, font_) + 4;
    return std::max(text, minHeight_) + 2 * kBorderY;
  }

  void FitToParent() {
    const DWORD style = Style();
    HWND parent = GetParent(hwnd_);
    // Without a parent there is no edge to follow, so the bar keeps the size it was given.
    if ((style & CCS_NORESIZE) || !parent) return;
    RECT area, window;
    GetClientRect(parent, &area);
    GetWindowRect(hwnd_, &window);
    POINT at{window.left, window.top};
    // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect answers
    // in screen coordinates.
    ScreenToClient(parent, &at);
    const int cy = Height();
    int x = at.x, y = at.y, cx = area.right;
    if (!(style & CCS_NOPARENTALIGN)) {
      x = 0;
      // CCS_BOTTOM is both bits together, so the masked value must be compared whole; testing the
      // CCS_TOP bit alone would send a bottom bar to the top. No bits at all also means the
      // bottom, and CCS_NOMOVEY alone keeps the present y.
      const DWORD edge = style & (CCS_TOP | CCS_NOMOVEY);
      if (edge == CCS_TOP) y = 0;
      else if (edge != CCS_NOMOVEY) y = area.bottom - cy;
    } else {
      // CCS_NOPARENTALIGN keeps position and width, so only the height is adjusted.
      cx = window.right - window.left;
    }
    sizing_ = true;
    SetWindowPos(hwnd_, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    sizing_ = false;
  }

  LRESULT SetParts(int count, const int* rights) {
    if (count <= 0 || count > kMaxParts || !rights) return FALSE;
    // Parts that remain keep their text and type, those past the new count are lost, and added
    // ones start empty.
    parts_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) parts_[i].right = rights[i];
    InvalidateRect(hwnd_, nullptr, TRUE);
    return TRUE;
  }

  // Copies at most count edges but returns the number of parts there are, so a caller can ask with
  // a null array first and size its buffer from the answer.
  LRESULT GetParts(int count, int* rights) const {
    if (rights) {
      for (int i = 0; i < std::min(count, static_cast<int>(parts_.size())); ++i) rights[i] = parts_[i].right;
    }
    return static_cast<LRESULT>(parts_.size());
  }

  // The simple text lives outside parts_, so switching modes loses neither it nor the parts. Null
  // means that there is no such part, and callers must test for it.
  Part* PartOf(int index) {
    if (index == SB_SIMPLEID) return &simpleText_;
    return ValidPart(index) ? &parts_[index] : nullptr;
  }
  const Part* PartOf(int index) const { return const_cast<StatusBar*>(this)->PartOf(index); }

  LRESULT SetText(int index, UINT type, LPARAM lp) {
    Part* part = PartOf(index);
    if (!part) return FALSE;
    // The same text drawn the same way changes no pixel: nothing to repaint.
    if (!(type & SBT_OWNERDRAW) && part->type == type && lp && part->text == reinterpret_cast<LPCSTR>(lp))
      return TRUE;
    part->type = type;
    part->data = 0;
    part->text.clear();
    if (type & SBT_OWNERDRAW) part->data = lp;
    else if (lp) part->text = reinterpret_cast<LPCSTR>(lp);
    // Keeps the window's own text equal to part 0. When the owner draws part 0, its text is empty
    // and so is the window's.
    if (index == 0) DefWindowProc(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(part->text.c_str()));
    RECT rc;
    // GetRect fails for the simple text while the parts are showing, so that text is stored
    // without a repaint. In simple mode it gives the whole bar for any index.
    if (GetRect(index, &rc)) InvalidateRect(hwnd_, &rc, TRUE);
    return TRUE;
  }

  // size counts the terminator: "Ready" into a buffer of 4 becomes "Rea" and returns 3.
  static LRESULT CopyText(const std::string& text, LPSTR out, size_t size) {
    if (!out || size == 0) return 0;
    const size_t n = std::min(text.size(), size - 1);
    text.copy(out, n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
  }

  // The text into a buffer the caller made big enough (SB_GETTEXTLENGTH),
  // or an owner-drawn part's value.
  LRESULT GetText(int index, LPSTR out) const {
    const Part* part = PartOf(index);
    if (!part) return 0;
    if (part->type & SBT_OWNERDRAW) return part->data;
    if (out) std::memcpy(out, part->text.c_str(), part->text.size() + 1);
    // The length is in the low word and the type in the high one: "Ready" with SBT_POPOUT (0x0200)
    // returns 0x02000005.
    return MAKELONG(part->text.size(), part->type);
  }

  LRESULT GetTextLength(int index) const {
    const Part* part = PartOf(index);
    if (!part) return 0;
    return MAKELONG(part->text.size(), part->type);
  }

  static LRESULT GetBorders(int* out) {
    if (!out) return FALSE;
    out[0] = kBorderX;
    out[1] = kBorderY;
    out[2] = kSpacing;
    return TRUE;
  }

  void SetSimple(bool on) {
    // Asking for the mode already in force neither repaints nor notifies the parent.
    if (on == simple_) return;
    simple_ = on;
    InvalidateRect(hwnd_, nullptr, TRUE);
    tv::cc::NotifySimple(hwnd_, SBN_SIMPLEMODECHANGE);
  }

  // Works out a part from its neighbour's right edge. In a 300x21 client area with edges 100, 200
  // and -1, the parts run from 0 to 100, 102 to 200 and 202 to 300, each from 2 down to 19.
  LRESULT GetRect(int index, RECT* out) const {
    if (!out) return FALSE;
    RECT client;
    GetClientRect(hwnd_, &client);
    if (simple_ || index == SB_SIMPLEID) {
      if (!simple_ && index == SB_SIMPLEID) return FALSE;
      *out = RECT{kBorderX, kBorderY, client.right - kBorderX, client.bottom - kBorderY};
      return TRUE;
    }
    if (!ValidPart(index)) return FALSE;
    const int left = index == 0 ? kBorderX : PartRight(index - 1, client) + kSpacing;
    *out = RECT{left, kBorderY, PartRight(index, client), client.bottom - kBorderY};
    return TRUE;
  }

  int PartRight(int index, const RECT& client) const {
    const int right = parts_[index].right;
    // Worked out anew at each call, so a part with edge -1 follows the bar's width without its
    // stored value changing.
    return right < 0 ? client.right - kBorderX : right;
  }

  // ---- the size grip ----
  bool HasGrip() const {
    if (!(Style() & SBARS_SIZEGRIP)) return false;
    HWND parent = GetParent(hwnd_);
    // A maximised parent has no grip, neither drawn nor hit.
    return !parent || !IsZoomed(parent);
  }

  RECT GripRect() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    // A square as wide as a vertical scroll bar, but no taller than the bar itself.
    const int size = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.bottom);
    return RECT{client.right - size, client.bottom - size, client.right, client.bottom};
  }

  bool HitGrip(LPARAM lp) const {
    if (!HasGrip()) return false;
    // WM_NCHITTEST gives screen coordinates, which can be negative on a second monitor; the GET_
    // macros keep the sign where LOWORD would lose it.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(hwnd_, &pt);
    const RECT grip = GripRect();
    return PtInRect(&grip, pt) != 0;
  }

  // Dragging the grip sizes the top-level window the bar belongs to.
  void SizeParent(LPARAM lp) {
    HWND top = GetAncestor(hwnd_, GA_ROOT);
    if (top) SendMessage(top, WM_SYSCOMMAND, SC_SIZE + 8, lp);
  }

  void NotifyMouse(UINT code, LPARAM lp) {
    NMMOUSE nm{};
    nm.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // Stays -1 when the click falls in the gap between parts or past the last one.
    nm.dwItemSpec = static_cast<DWORD_PTR>(-1);
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
      RECT rc;
      if (!simple_ && GetRect(i, &rc) && PtInRect(&rc, nm.pt)) nm.dwItemSpec = static_cast<DWORD_PTR>(i);
    }
    if (simple_) nm.dwItemSpec = SB_SIMPLEID;
    tv::cc::Notify(hwnd_, code, &nm.hdr);
  }

  // ---- drawing ----
  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    if (back_ == CLR_DEFAULT) {
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    } else {
      HBRUSH brush = CreateSolidBrush(back_);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
    }
    HGDIOBJ oldFont = SelectObject(dc, tv::cc::ControlFont(font_));
    SetBkMode(dc, TRANSPARENT);
    // Set before the parts are drawn because DrawStatusText chooses no font or text colour of its
    // own.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (simple_) {
      RECT rc;
      GetRect(SB_SIMPLEID, &rc);
      DrawPart(dc, SB_SIMPLEID, simpleText_, rc);
    } else {
      // A text part outside the area being painted would change no pixel
      // (the context is clipped to that area, and its frame and text stay
      // inside the part): one pane's new text repaints that pane alone. An
      // owner draws where it likes, so its parts are always asked.
      for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
        RECT rc, shown;
        GetRect(i, &rc);
        const bool owner = (parts_[i].type & SBT_OWNERDRAW) != 0;
        // A part that starts at or past the right end is skipped, even an owner-drawn one: after
        // an edge of -1 in a bar 300 wide, the next part would start at 302.
        if (rc.left < client.right && (owner || IntersectRect(&shown, &rc, &ps.rcPaint))) DrawPart(dc, i, parts_[i], rc);
      }
    }
    // Drawn last, so that it lies on top of the part in the corner.
    if (HasGrip()) DrawGrip(dc);
    SelectObject(dc, oldFont);
    EndPaint(hwnd_, &ps);
  }

  // rc is a copy because the frame shrinks it, and the owner gets what is left inside. Text parts
  // go through DrawStatusText, which draws its own frame.
  void DrawPart(HDC dc, int index, const Part& part, RECT rc) {
    if (!(part.type & SBT_OWNERDRAW)) {
      DrawStatusText(dc, &rc, part.text.c_str(), part.type);
      return;
    }
    if (!(part.type & SBT_NOBORDERS))
      DrawEdge(dc, &rc, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    DRAWITEMSTRUCT dis{};
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = hwnd_;
    dis.hDC = dc;
    dis.rcItem = rc;
    dis.itemData = static_cast<ULONG_PTR>(part.data);
    HWND parent = GetParent(hwnd_);
    // Whatever font, colours or clipping the owner leaves in the context is undone here, so that
    // the next part is not drawn with them.
    const int saved = SaveDC(dc);
    if (parent) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(dc, saved);
  }

  // Three diagonal ridges in the bottom right corner.
  void DrawGrip(HDC dc) {
    const RECT grip = GripRect();
    const int size = grip.right - grip.left;
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(dc, light);
    // Each ridge takes three diagonals and a gap of one: a grip 15 wide gives k = 1, 5 and 9, each
    // with one light line nearest the corner and two shadow lines.
    for (int k = 1; k + 3 <= size; k += 4) {
      for (int line = 0; line < 3; ++line) {
        SelectObject(dc, line == 0 ? light : shadow);
        const int d = k + line;
        MoveToEx(dc, grip.right - d - 1, grip.bottom - 1, nullptr);
        // LineTo leaves out its end point, so the end lies one pixel past the right edge and the
        // last pixel drawn is on it.
        LineTo(dc, grip.right, grip.bottom - d - 2);
      }
    }
    // The pens must be out of the context before they are deleted.
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(shadow);
  }

  HWND hwnd_;
  std::vector<Part> parts_;
  Part simpleText_;
  bool simple_ = false;
  HFONT font_ = nullptr;
  int minHeight_ = 0;
  COLORREF back_ = CLR_DEFAULT;
  bool sizing_ = false;
};

void RegisterStatusBarClass() {
  tv::cc::RegisterControlClass(STATUSCLASSNAME, &tv::cc::ControlProc<StatusBar>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                               nullptr);
}

// Evaluated for its side effect: the call hands over the registrar during static initialisation.
const bool kStatusBarClassRegistered = tv::AddSystemClassRegistrar(&RegisterStatusBarClass);

// The pieces of a text: before the first tab left-aligned, after it
// centred, after the second right-aligned.
struct Pieces {
  std::string left, centre, right;
};

// "a\tb\tc" gives a, b and c. Without a tab everything goes left, and tabs after the second stay
// in the right piece.
Pieces Split(const std::string& text, bool parseTabs) {
  Pieces out;
  if (!parseTabs) {
    out.left = text;
    return out;
  }
  const size_t first = text.find('\t');
  out.left = text.substr(0, first);
  if (first == std::string::npos) return out;
  const size_t second = text.find('\t', first + 1);
  out.centre = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (second != std::string::npos) out.right = text.substr(second + 1);
  return out;
}

}  // namespace

HWND CreateStatusWindow(LONG style, LPCSTR lpszText, HWND hwndParent, UINT wID) {
  // Created with no size, because WM_CREATE fits the bar to its parent. The style is used as
  // given, so the caller must include WS_CHILD for wID to count as a child's identifier.
  return CreateWindowEx(0, STATUSCLASSNAME, lpszText, static_cast<DWORD>(style), 0, 0, 0, 0, hwndParent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(wID)), nullptr, nullptr);
}

void DrawStatusText(HDC hDC, LPCRECT lprc, LPCSTR pszText, UINT uFlags) {
  if (!hDC || !lprc) return;
  RECT rc = *lprc;
  if (!(uFlags & SBT_NOBORDERS))
    DrawEdge(hDC, &rc, (uFlags & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // An empty text still gets its frame, drawn above.
  if (!pszText || !*pszText) return;
  InflateRect(&rc, -2, 0);
  const Pieces pieces = Split(pszText, !(uFlags & SBT_NOTABPARSING));
  const int mode = SetBkMode(hDC, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  // All three pieces share the full rectangle, so the middle one is centred in the part rather
  // than in the space left over, and long pieces can overlap.
  auto draw = [&](const std::string& s, UINT align) {
    if (!s.empty()) DrawText(hDC, s.c_str(), static_cast<int>(s.size()), &rc, format | align);
  };
  draw(pieces.left, DT_LEFT);
  draw(pieces.centre, DT_CENTER);
  draw(pieces.right, DT_RIGHT);
  SetBkMode(hDC, mode);
}
