// The "Button" control: push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons, in the classic unthemed look.
#include <windows.h>

#include <algorithm>
#include <string>
#include <strings.h>

#include "StdControlHelpers.h"
#include "win32/SystemClasses.h"

namespace {

using tv::ctl::StateOf;

// State kept for each button. captured and pushed differ while the mouse is dragged off a held
// button: captured stays true and pushed turns false. The font and image handles are borrowed from
// the application and are not deleted here.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;    // drawn pressed
  bool focus = false;
  bool captured = false;  // the left button went down on it
  bool spaceDown = false;
  HFONT font = nullptr;
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
};

// Width and height of the check box square; the offsets in DrawCheckMark and DrawRadio are chosen
// to fit inside it.
constexpr int kBoxSize = 13;

UINT TypeOf(DWORD style) { return style & BS_TYPEMASK; }
bool IsCheckType(UINT t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(UINT t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
// Check boxes and radio buttons count as push buttons when BS_PUSHLIKE is set. Group boxes and
// owner-drawn buttons answer false, so Paint has to sort those out first.
bool IsPushLook(DWORD style) {
  const UINT t = TypeOf(style);
  return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_PUSHBOX ||
         ((IsCheckType(t) || IsRadioType(t)) && (style & BS_PUSHLIKE));
}

std::string TextOf(HWND hwnd) { return tv::ctl::WindowTextOf(hwnd); }

// DrawText flags of the button's alignment; push buttons centre by default,
// the others sit on the left, vertically centred.
UINT TextFormat(DWORD style) {
  UINT f = 0;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask too; 0 means that no
  // alignment was asked for. BS_VCENTER below is built the same way from top and bottom.
  const DWORD h = style & BS_CENTER;
  if (h == BS_CENTER || (h == 0 && IsPushLook(style))) f |= DT_CENTER;
  else if (h == BS_RIGHT) f |= DT_RIGHT;
  if (style & BS_MULTILINE) {
    // DrawText obeys its vertical flags only for single lines, so PlaceText does that part for
    // wrapped text.
    f |= DT_WORDBREAK;
  } else {
    f |= DT_SINGLELINE;
    const DWORD v = style & BS_VCENTER;
    if (v == BS_TOP) f |= DT_TOP;
    else if (v == BS_BOTTOM) f |= DT_BOTTOM;
    else f |= DT_VCENTER;
  }
  return f;
}

// Where text of this format lands in r (DrawText places multi-line text at
// the top; a button centres it vertically unless told otherwise).
RECT PlaceText(HDC hdc, const std::string& text, RECT r, UINT format, DWORD style) {
  if (!(format & DT_WORDBREAK)) return r;
  RECT calc = r;
  // DT_CALCRECT measures the wrapped text without drawing it.
  DrawText(hdc, text.c_str(), -1, &calc, format | DT_CALCRECT);
  const int h = calc.bottom - calc.top, room = r.bottom - r.top;
  const DWORD v = style & BS_VCENTER;
  if (v == BS_TOP) return r;
  // With 40 pixels of room and text 26 high, the top moves down by 7 when centred and by 14 at the
  // bottom.
  r.top += v == BS_BOTTOM ? room - h : (room - h) / 2;
  return r;
}

// The text's own extent inside r, for the focus rectangle.
RECT TextExtent(HDC hdc, const std::string& text, const RECT& r, UINT format, DWORD style) {
  RECT placed = PlaceText(hdc, text, r, format, style);
  RECT calc = placed;
  // Alignment flags are taken out so that just the size is measured; the position is then worked
  // out by hand below, following the same flags.
  DrawText(hdc, text.c_str(), -1, &calc, (format & ~(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  const int w = std::min(calc.right - calc.left, r.right - r.left), h = calc.bottom - calc.top;
  int x = placed.left;
  // Text 40 wide in a space of 100 starts 30 from the left.
  if (format & DT_CENTER) x = placed.left + (placed.right - placed.left - w) / 2;
  else if (format & DT_RIGHT) x = placed.right - w;
  int y = placed.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = placed.top + (placed.bottom - placed.top - h) / 2;
    else if (format & DT_BOTTOM) y = placed.bottom - h;
  }
  return RECT{x, y, x + w, y + h};
}

void DrawLabel(HDC hdc, HWND hwnd, const ButtonState& s, const RECT& r, bool enabled) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  // An image replaces the text only when both the style asks for it and a handle has been set;
  // otherwise the text is drawn. If both images qualify, the icon wins.
  const bool iconFace = (style & BS_ICON) && s.icon;
  const bool bitmapFace = (style & BS_BITMAP) && s.bitmap;
  if (iconFace || bitmapFace) {
    const UINT type = iconFace ? IMAGE_ICON : IMAGE_BITMAP;
    HANDLE image = iconFace ? static_cast<HANDLE>(s.icon) : static_cast<HANDLE>(s.bitmap);
    const SIZE size = tv::ctl::ImageSize(image, type);
    tv::ctl::DrawImage(hdc, image, type, r.left + (r.right - r.left - size.cx) / 2,
                       r.top + (r.bottom - r.top - size.cy) / 2);
    return;
  }
  const std::string text = TextOf(hwnd);
  const UINT format = TextFormat(style);
  const RECT placed = PlaceText(hdc, text, r, format, style);
  if (!enabled) {
    tv::ctl::DrawGrayText(hdc, text.c_str(), placed, format);
    return;
  }
  SetBkMode(hdc, TRANSPARENT);
  RECT out = placed;
  DrawText(hdc, text.c_str(), -1, &out, format);
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& s, RECT r, bool enabled) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  tv::ctl::ParentColors(hwnd, hdc, WM_CTLCOLORBTN);
  // Set after ParentColors, so that the label has the system's button text colour whatever was
  // selected before.
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  const bool isDefault = TypeOf(style) == BS_DEFPUSHBUTTON;
  // Only a push-like check box or radio button can stay down; while it does, it has a sunken edge
  // and a lighter face.
  const bool checked = (style & BS_PUSHLIKE) && s.check != BST_UNCHECKED;
  FillRect(hdc, &r, GetSysColorBrush(checked && !s.pushed ? COLOR_3DLIGHT : COLOR_BTNFACE));
  // The default button's dark frame takes one pixel on each side, and everything after it is drawn
  // inside the smaller rectangle.
  if (isDefault) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (s.pushed) {
    // The classic pressed look: a dark frame and a shadow inside it.
    if (!isDefault) {
      // A default button already has this dark frame from above; drawing it here as well would
      // make it two pixels thick.
      FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&r, -1, -1);
    }
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else if (checked) {
    DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT);
  } else {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
  }
  RECT content = r;
  InflateRect(&content, -3, -3);
  // Shifting the label by one pixel makes the button seem to move. The focus rectangle is taken
  // from r and stays in place.
  if (s.pushed || checked) OffsetRect(&content, 1, 1);
  DrawLabel(hdc, hwnd, s, content, enabled);
  if (s.focus) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(hdc, &focus);
  }
}

// Draws the mark from one-pixel-wide bars, so its shape does not depend on a symbol font.
void DrawCheckMark(HDC hdc, const RECT& box, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  // Seven columns: down two steps, then up five, three pixels tall each.
  const int x0 = box.left + 3, y0 = box.top + 5;
  for (int i = 0; i < 7; ++i) {
    // For i from 0 to 6 the offsets from y0 are 0, 1, 2, 1, 0, -1, -2. The mark thus covers
    // columns 3 to 9 and rows 3 to 9 of the 13-pixel box, which centres it.
    const int y = i < 3 ? y0 + i : y0 + 2 - (i - 2);
    RECT px{x0 + i, y, x0 + i + 1, y + 3};
    FillRect(hdc, &px, brush);
  }
  DeleteObject(brush);
}

void DrawCheckBox(HDC hdc, const RECT& box, const ButtonState& s, bool enabled) {
  RECT r = box;
  // BF_ADJUST shrinks r to the inside of the edge, so the fill below does not paint over it. The
  // check mark still uses the outer box.
  DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // The grey inside shows a pressed or disabled box, and also marks the third state, which has a
  // grey check mark too.
  const bool dim = s.pushed || !enabled || s.check == BST_INDETERMINATE;
  FillRect(hdc, &r, GetSysColorBrush(dim ? COLOR_BTNFACE : COLOR_WINDOW));
  if (s.check == BST_CHECKED) DrawCheckMark(hdc, box, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  if (s.check == BST_INDETERMINATE) DrawCheckMark(hdc, box, GetSysColor(COLOR_GRAYTEXT));
}

// The old pen goes back into the DC before the new one is deleted, since a selected pen must not
// be deleted. The brushes are system or stock objects and are left alone.
void Disc(HDC hdc, RECT r, int colour, bool fill) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, fill ? static_cast<HGDIOBJ>(GetSysColorBrush(colour)) : GetStockObject(NULL_BRUSH));
  Ellipse(hdc, r.left, r.top, r.right, r.bottom);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
}

// Builds the circle from the outside in, each disc covering part of the one before, so the order
// matters. The shadow ring is one pixel smaller than the highlight disc, which leaves a light rim
// at the lower right. The dot takes pixels 4 to 7 of 12, the middle.
void DrawRadio(HDC hdc, const RECT& box, const ButtonState& s, bool enabled) {
  RECT r{box.left, box.top, box.left + 12, box.top + 12};
  Disc(hdc, r, COLOR_BTNHIGHLIGHT, true);
  RECT outer{r.left, r.top, r.right - 1, r.bottom - 1};
  Disc(hdc, outer, COLOR_BTNSHADOW, false);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Disc(hdc, inner, s.pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW, true);
  RECT ring{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
  Disc(hdc, ring, COLOR_3DDKSHADOW, false);
  if (s.check) {
    RECT dot{r.left + 4, r.top + 4, r.left + 8, r.top + 8};
    Disc(hdc, dot, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, true);
  }
}

void PaintCheckOrRadio(HWND hwnd, HDC hdc, const ButtonState& s, RECT r, bool enabled) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  HBRUSH brush = tv::ctl::ParentColors(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &r, brush);
  const bool boxRight = style & BS_LEFTTEXT;
  // Centres the box: in a button 21 pixels high it starts at (21 - 13) / 2 = 4.
  int top = r.top + (r.bottom - r.top - kBoxSize) / 2;
  if ((style & BS_VCENTER) == BS_TOP) top = r.top;
  else if ((style & BS_VCENTER) == BS_BOTTOM) top = r.bottom - kBoxSize;
  const int left = boxRight ? r.right - kBoxSize : r.left;
  const RECT box{left, top, left + kBoxSize, top + kBoxSize};
  if (IsRadioType(TypeOf(style))) DrawRadio(hdc, box, s, enabled);
  else DrawCheckBox(hdc, box, s, enabled);
  // The label gets what the box leaves over, with a gap of 4 pixels between them.
  RECT text = r;
  if (boxRight) text.right = box.left - 4;
  else text.left = box.right + 4;
  DrawLabel(hdc, hwnd, s, text, enabled);
  // The focus rectangle surrounds the text, so a button without text shows none.
  if (s.focus && GetWindowTextLength(hwnd) > 0) {
    RECT focus = TextExtent(hdc, TextOf(hwnd), text, TextFormat(style), style);
    InflateRect(&focus, 1, 1);
    // Widening by a pixel may reach past the client area, so the rectangle is cut back to it.
    IntersectRect(&focus, &focus, &r);
    DrawFocusRect(hdc, &focus);
  }
}

void PaintGroup(HWND hwnd, HDC hdc, const ButtonState& s, RECT r, bool enabled) {
  // The box leaves its inside to the parent and the controls it frames.
  HBRUSH brush = tv::ctl::ParentColors(hwnd, hdc, WM_CTLCOLORSTATIC);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  RECT frame = r;
  // Starting half a text line down makes the top edge run through the middle of the caption.
  frame.top += tm.tmHeight / 2;
  DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
  const std::string text = TextOf(hwnd);
  if (text.empty()) return;
  RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  DrawText(hdc, text.c_str(), -1, &label, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
  // A caption that is too long is cut so the frame's right corner stays visible.
  label.right = std::min(label.right, r.right - 8);
  RECT gap{label.left - 2, label.top, label.right + 2, label.bottom};
  // Blanks the piece of edge behind the caption, with 2 pixels to spare on each side. This has to
  // come after the edge and before the text.
  FillRect(hdc, &gap, brush);
  if (!enabled) tv::ctl::DrawGrayText(hdc, text.c_str(), label, DT_SINGLELINE | DT_LEFT);
  else {
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text.c_str(), -1, &label, DT_SINGLELINE | DT_LEFT);
  }
  (void)s;
}

// The parent does the drawing. The background is filled only for a complete redraw; for a change
// of selection or focus the parent finds its earlier picture still there.
void PaintOwnerDraw(HWND hwnd, HDC hdc, const ButtonState& s, const RECT& r, bool enabled, UINT action) {
  HBRUSH brush = tv::ctl::ParentColors(hwnd, hdc, WM_CTLCOLORBTN);
  if (action == ODA_DRAWENTIRE) FillRect(hdc, &r, brush);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = action;
  dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = r;
  // Must be a direct send and not a post: dis lives on this stack frame, and the DC is good only
  // during the call.
  if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The one way into drawing, for WM_PAINT, WM_PRINTCLIENT and Redraw alike. The action matters to
// owner-drawn buttons only; the other kinds are drawn in full each time.
void Paint(HWND hwnd, HDC hdc, UINT action) {
  auto* s = StateOf<ButtonState>(hwnd);
  if (!s) return;
  RECT r{};
  GetClientRect(hwnd, &r);
  const DWORD style = tv::ctl::StyleOf(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  HGDIOBJ oldFont = tv::ctl::UseFont(hdc, s->font);
  const UINT type = TypeOf(style);
  if (type == BS_OWNERDRAW) PaintOwnerDraw(hwnd, hdc, *s, r, enabled, action);
  else if (type == BS_GROUPBOX) PaintGroup(hwnd, hdc, *s, r, enabled);
  else if (IsPushLook(style)) PaintPush(hwnd, hdc, *s, r, enabled);
  else PaintCheckOrRadio(hwnd, hdc, *s, r, enabled);
  // The DC belongs to the caller, so it gets its former font back.
  SelectObject(hdc, oldFont);
}

// Draws at once, as a state change does on the original.
void Redraw(HWND hwnd, UINT action = ODA_DRAWENTIRE) {
  // A hidden button needs no drawing; it is painted when it is shown.
  if (!IsWindowVisible(hwnd)) return;
  HDC hdc = GetDC(hwnd);
  Paint(hwnd, hdc, action);
  ReleaseDC(hwnd, hdc);
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
  // Mouse moves call this again and again while the button is held, so an unchanged state must not
  // redraw.
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Redraw(hwnd, ODA_SELECT);
}

// Looks at the class name as well as the style, because the same low style bits mean other things
// on other controls. A name too long for the buffer is cut off and still cannot equal "Button".
bool IsAutoRadio(HWND hwnd) {
  char name[16] = {};
  GetClassName(hwnd, name, sizeof name);
  return strcasecmp(name, "Button") == 0 && TypeOf(tv::ctl::StyleOf(hwnd)) == BS_AUTORADIOBUTTON;
}

// Unchecks the other automatic radio buttons of the button's group: the
// siblings from the last WS_GROUP window before it up to the next one.
void UncheckGroup(HWND hwnd) {
  HWND first = hwnd;
  // Walks back until a window with WS_GROUP or the first sibling; a button that has WS_GROUP
  // itself starts its own group.
  while (!(tv::ctl::StyleOf(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    // The first window is exempt, as it normally has WS_GROUP itself. With siblings A (group), B,
    // C, D (group), a click on B visits A, B and C and stops at D.
    if (w != first && (tv::ctl::StyleOf(w) & WS_GROUP)) break;
    if (w != hwnd && IsAutoRadio(w)) SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Only the automatic kinds change their own check; for the others the parent decides when it gets
// BN_CLICKED. The change goes through BM_SETCHECK as a message, so a subclassed window procedure
// sees it.
void Click(HWND hwnd, ButtonState& s) {
  switch (TypeOf(tv::ctl::StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, s.check ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // Goes from unchecked to checked to indeterminate and back: 0, 1, 2, 0.
    case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
      SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      UncheckGroup(hwnd);
      break;
  }
  // Sent last, so that a parent asking for BM_GETCHECK in its handler finds the new state.
  tv::ctl::NotifyParent(hwnd, BN_CLICKED);
}

// Tells the dialog manager what kind of button this is. It uses the default and non-default codes
// to move the heavy frame, and the radio code for the arrow keys.
LRESULT DialogCode(HWND hwnd) {
  const UINT type = TypeOf(tv::ctl::StyleOf(hwnd));
  switch (type) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: case BS_USERBUTTON: case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT SetCheck(HWND hwnd, ButtonState& s, WPARAM wp) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  const UINT type = TypeOf(style);
  if (!IsCheckType(type) && !IsRadioType(type)) return 0;
  UINT check = static_cast<UINT>(wp) & 3;
  // Kinds with two states cannot show the third, so a request for it counts as checked.
  if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
  if (IsRadioType(type)) {
    // The checked radio button of a group is the one the Tab key reaches.
    const DWORD wanted = check ? style | WS_TABSTOP : style & ~WS_TABSTOP;
    // The style is written only when the tab stop really changes. This happens even if the check
    // itself stays the same, so repeating a check also restores the tab stop.
    if (wanted != style) SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  }
  if (check != s.check) {
    s.check = check;
    Redraw(hwnd, ODA_SELECT);
  }
  return 0;
}

// Hands back the previous handle, so the caller can free it. Icons and cursors share one slot, and
// an unknown type changes nothing.
LRESULT SetImage(HWND hwnd, ButtonState& s, WPARAM type, LPARAM image) {
  HANDLE old = nullptr;
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    old = s.icon;
    s.icon = reinterpret_cast<HICON>(image);
  } else if (type == IMAGE_BITMAP) {
    old = s.bitmap;
    s.bitmap = reinterpret_cast<HBITMAP>(image);
  } else {
    return 0;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT Mouse(HWND hwnd, ButtonState& s, UINT msg, LPARAM lp) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  const UINT type = TypeOf(style);
  RECT r{};
  GetClientRect(hwnd, &r);
  // The coordinates are signed: with the mouse captured, a point left of or above the button is
  // negative.
  const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_LBUTTONDBLCLK:
      // These kinds report the second click of a double click as such, and since nothing is
      // captured the following button-up is ignored. Other kinds treat it as an ordinary press, so
      // fast clicking loses none.
      if (IsRadioType(type) || type == BS_OWNERDRAW || (style & BS_NOTIFY)) {
        tv::ctl::NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      // Capture brings the moves and the release here even when the mouse has left the button.
      SetCapture(hwnd);
      s.captured = true;
      SetPushed(hwnd, s, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button shows it released, and dragging back presses it again; only the
      // place of the release decides about the click.
      if (s.captured) SetPushed(hwnd, s, PtInRect(&r, p));
      return 0;
    case WM_LBUTTONUP: {
      if (!s.captured) return 0;
      const bool inside = PtInRect(&r, p);
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler would
      // otherwise take this for a lost capture.
      s.captured = false;
      ReleaseCapture();
      SetPushed(hwnd, s, false);
      // Comes last, because the parent's handler may do anything, even destroy the button.
      if (inside) Click(hwnd, s);
      return 0;
    }
  }
  return 0;
}

LRESULT Key(HWND hwnd, ButtonState& s, UINT msg, WPARAM wp) {
  if (wp != VK_SPACE || TypeOf(tv::ctl::StyleOf(hwnd)) == BS_GROUPBOX) return 0;
  // A held key repeats WM_KEYDOWN, and spaceDown lets only the first one through.
  if (msg == WM_KEYDOWN && !s.spaceDown) {
    s.spaceDown = true;
    SetPushed(hwnd, s, true);
  } else if (msg == WM_KEYUP && s.spaceDown) {
    s.spaceDown = false;
    // The press may have been taken back in the meantime, for instance by BM_SETSTATE; then
    // letting go of the key does not click.
    const bool was = s.pushed;
    SetPushed(hwnd, s, false);
    if (was) Click(hwnd, s);
  }
  return 0;
}

// Losing the focus abandons a press begun by mouse or key, without a click. pushed is set directly
// rather than through SetPushed because the Redraw below shows both changes in one go.
void Focus(HWND hwnd, ButtonState& s, bool gained) {
  s.focus = gained;
  if (!gained) {
    s.spaceDown = false;
    if (s.captured) {
      s.captured = false;
      ReleaseCapture();
    }
    s.pushed = false;
  }
  Redraw(hwnd, ODA_FOCUS);
  // Focus changes are reported only to parents that asked for them with BS_NOTIFY.
  if (tv::ctl::StyleOf(hwnd) & BS_NOTIFY) tv::ctl::NotifyParent(hwnd, gained ? BN_SETFOCUS : BN_KILLFOCUS);
}

void PaintEntire(HWND hwnd, HDC hdc) { Paint(hwnd, hdc, ODA_DRAWENTIRE); }

LRESULT Message(HWND hwnd, ButtonState& state, UINT msg, WPARAM wp, LPARAM lp) {
  ButtonState* s = &state;
  switch (msg) {
    case WM_PAINT: tv::ctl::PaintWith(hwnd, &PaintEntire); return 0;
    case WM_PRINTCLIENT: Paint(hwnd, reinterpret_cast<HDC>(wp), ODA_DRAWENTIRE); return 0;
    // Claims the erasing as done. The painting code fills what it needs, and a group box has to
    // leave its inside untouched.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_SETTEXT: {
      // The default procedure stores the text first; the redraw after it reads the new text back
      // from the window.
      const LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      Redraw(hwnd);
      return r;
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wp);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_NCHITTEST:
      // A group box lets the mouse through to the controls it frames.
      if (TypeOf(tv::ctl::StyleOf(hwnd)) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_MOUSEMOVE: case WM_LBUTTONUP:
      return Mouse(hwnd, *s, msg, lp);
    case WM_CAPTURECHANGED:
      // lp is the window that takes the capture. Losing it to another one cancels the press
      // without a click.
      if (s->captured && reinterpret_cast<HWND>(lp) != hwnd) {
        s->captured = false;
        SetPushed(hwnd, *s, false);
      }
      return 0;
    case WM_KEYDOWN: case WM_KEYUP: return Key(hwnd, *s, msg, wp);
    case WM_SETFOCUS: Focus(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, *s, false); return 0;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: return SetCheck(hwnd, *s, wp);
    // The check value sits in the low two bits with the flags above it: checked, pressed and
    // focused gives 1 + 4 + 8 = 13.
    case BM_GETSTATE: return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focus ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, *s, wp != 0); return 0;
    case BM_SETSTYLE: {
      const DWORD style = tv::ctl::StyleOf(hwnd);
      // Replaces the type bits alone; alignment and the other style bits stay, whatever wp holds.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wp & BS_TYPEMASK)));
      if (lp) {
        InvalidateRect(hwnd, nullptr, TRUE);
        Redraw(hwnd);
      }
      return 0;
    }
    case BM_CLICK:
      if (!IsWindowEnabled(hwnd)) return 0;
      // Runs the same path as a real click, focus and capture included. The position 0 is the
      // client area's top-left corner, which lies inside the button, so the release counts as a
      // click.
      SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;
    case BM_SETIMAGE: return SetImage(hwnd, *s, wp, lp);
    case BM_GETIMAGE:
      if (wp == IMAGE_ICON || wp == IMAGE_CURSOR) return reinterpret_cast<LRESULT>(s->icon);
      return wp == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterButtonClass() {
  // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, which Mouse relies on.
  tv::ctl::RegisterControlClass("Button", &tv::ctl::StateProc<ButtonState, &Message>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW);
}

// Evaluated while static objects are set up, which passes the registration function on without a
// call from elsewhere.
const bool kButtonClassRegistered = tv::AddSystemClassRegistrar(&RegisterButtonClass);

}  // namespace
