// The "Static" control: texts, icons, bitmaps, frames and rectangles,
// etched lines and owner-drawn statics, in the classic unthemed look.
#include <windows.h>

#include <string>

#include "StdControlHelpers.h"
#include "win32/SystemClasses.h"

namespace {

using tv::ctl::StateOf;

// One slot for each kind of image. The style, not the last message, decides which one is painted:
// an icon set on an SS_BITMAP static is stored and can be read back, but is not drawn. SetImage
// hands a replaced handle back to the sender instead of destroying it.
struct StaticState {
  HFONT font = nullptr;
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
  HENHMETAFILE metafile = nullptr;
};

// The type is a number in the low style bits, not a set of flags, so compare it with ==: SS_ICON
// (3) has the bits of both SS_CENTER (1) and SS_RIGHT (2).
UINT TypeOf(HWND hwnd) { return tv::ctl::StyleOf(hwnd) & SS_TYPEMASK; }

bool IsTextType(UINT t) {
  return t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT || t == SS_SIMPLE || t == SS_LEFTNOWORDWRAP;
}

// Builds the DrawText flags in the order type, prefix, centring, ellipsis. The later steps take
// DT_WORDBREAK out again and force one line, so SS_CENTER with SS_CENTERIMAGE ends as
// DT_EXPANDTABS, DT_CENTER, DT_SINGLELINE and DT_VCENTER.
UINT TextFormat(DWORD style) {
  UINT f = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigned rather than added, which also drops DT_EXPANDTABS.
    case SS_SIMPLE: f = DT_SINGLELINE | DT_LEFT; break;
    // Without DT_WORDBREAK a long line is cut at the edge, while line breaks in the text still
    // start new lines.
    case SS_LEFTNOWORDWRAP: break;
    default: f |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
  // DrawText honours DT_VCENTER only together with DT_SINGLELINE.
  if (style & SS_CENTERIMAGE) f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // An ellipsis keeps the text on one line.
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_WORD_ELLIPSIS; break;
  }
  return f;
}

std::string TextOf(HWND hwnd) { return tv::ctl::WindowTextOf(hwnd); }

void PaintText(HWND hwnd, HDC hdc, const RECT& r) {
  const std::string text = TextOf(hwnd);
  const UINT format = TextFormat(tv::ctl::StyleOf(hwnd));
  if (!IsWindowEnabled(hwnd)) {
    tv::ctl::DrawGrayText(hdc, text.c_str(), r, format);
    return;
  }
  RECT out = r;
  DrawText(hdc, text.c_str(), -1, &out, format);
}

void PaintImage(HWND hwnd, HDC hdc, const StaticState& s, const RECT& r) {
  const DWORD style = tv::ctl::StyleOf(hwnd);
  const bool icon = (style & SS_TYPEMASK) == SS_ICON;
  HANDLE image = icon ? static_cast<HANDLE>(s.icon) : static_cast<HANDLE>(s.bitmap);
  if (!image) return;
  SIZE size = tv::ctl::ImageSize(image, icon ? IMAGE_ICON : IMAGE_BITMAP);
  // Icons are drawn at the system icon size unless SS_REALSIZEIMAGE asks for their own. FitToImage
  // applies the same rule; change both together, or window and picture differ in size.
  if (icon && !(style & SS_REALSIZEIMAGE)) size = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
  int x = r.left, y = r.top;
  // A 32x32 icon in a 100x60 area is moved by 34 and 14. An image larger than the area gets a
  // negative offset and is cut on both sides: 32 in 20 starts at -6.
  if (style & SS_CENTERIMAGE) {
    x += (r.right - r.left - size.cx) / 2;
    y += (r.bottom - r.top - size.cy) / 2;
  }
  if (icon) DrawIconEx(hdc, x, y, s.icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
  else tv::ctl::DrawImage(hdc, image, IMAGE_BITMAP, x, y);
}

// The owner has to cover the whole rectangle: Paint fills no background for this type, and
// WM_ERASEBKGND is answered without erasing. With no parent nothing is drawn.
void PaintOwnerDraw(HWND hwnd, HDC hdc, const RECT& r) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_STATIC;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = r;
  if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The colour of a frame or rectangle style.
int ShapeColour(UINT type) {
  switch (type) {
    case SS_BLACKRECT: case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT: case SS_GRAYFRAME: return COLOR_BTNSHADOW;
    // Paint asks only for the rectangle and frame types, so what arrives here is SS_WHITERECT or
    // SS_WHITEFRAME.
    default: return COLOR_BTNHIGHLIGHT;
  }
}

// Serves WM_PAINT and also WM_PRINTCLIENT, where the context belongs to the sender, so the old
// font is selected back at the end.
void Paint(HWND hwnd, HDC hdc) {
  auto* s = StateOf<StaticState>(hwnd);
  if (!s) return;
  RECT r{};
  GetClientRect(hwnd, &r);
  const UINT type = TypeOf(hwnd);
  HGDIOBJ oldFont = tv::ctl::UseFont(hdc, s->font);
  if (type == SS_OWNERDRAW) {
    PaintOwnerDraw(hwnd, hdc, r);
  } else {
    HBRUSH brush = tv::ctl::ParentColors(hwnd, hdc, WM_CTLCOLORSTATIC);
    switch (type) {
      case SS_BLACKRECT: case SS_GRAYRECT: case SS_WHITERECT:
        FillRect(hdc, &r, GetSysColorBrush(ShapeColour(type)));
        break;
      case SS_BLACKFRAME: case SS_GRAYFRAME: case SS_WHITEFRAME:
        FrameRect(hdc, &r, GetSysColorBrush(ShapeColour(type)));
        break;
      case SS_ETCHEDHORZ: DrawEdge(hdc, &r, EDGE_ETCHED, BF_TOP); break;
      case SS_ETCHEDVERT: DrawEdge(hdc, &r, EDGE_ETCHED, BF_LEFT); break;
      case SS_ETCHEDFRAME: DrawEdge(hdc, &r, EDGE_ETCHED, BF_RECT); break;
      default: {
        FillRect(hdc, &r, brush);
        // BF_ADJUST shrinks r by the edge, so the text or image drawn next stays inside it.
        if (tv::ctl::StyleOf(hwnd) & SS_SUNKEN) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        if (IsTextType(type)) PaintText(hwnd, hdc, r);
        else if (type == SS_ICON || type == SS_BITMAP) PaintImage(hwnd, hdc, *s, r);
        else if (type == SS_ENHMETAFILE && s->metafile) PlayEnhMetaFile(hdc, s->metafile, &r);
      }
    }
  }
  SelectObject(hdc, oldFont);
}

// An icon or bitmap static takes its image's size unless told to keep its own.
void FitToImage(HWND hwnd) {
  auto* s = StateOf<StaticState>(hwnd);
  const DWORD style = tv::ctl::StyleOf(hwnd);
  if (!s || (style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) return;
  const bool icon = (style & SS_TYPEMASK) == SS_ICON;
  HANDLE image = icon ? static_cast<HANDLE>(s->icon) : static_cast<HANDLE>(s->bitmap);
  // Clearing the image leaves the window at its last size.
  if (!image) return;
  SIZE size = tv::ctl::ImageSize(image, icon ? IMAGE_ICON : IMAGE_BITMAP);
  if (icon && !(style & SS_REALSIZEIMAGE)) size = SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window text of an icon or bitmap static names its resource; a
// template gives an ordinal as 0xFF and the number.
LPCSTR ResourceName(LPCSTR text) {
  if (!text || !*text) return nullptr;
  if (IS_INTRESOURCE(text)) return text;
  // Read as unsigned, because where plain char is signed the byte 0xFF would compare as -1 and the
  // ordinal form would be missed.
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  // The low byte comes first: FF 2C 01 gives 0x012C, resource 300.
  if (b[0] == 0xFF) return MAKEINTRESOURCE(b[1] | (b[2] << 8));
  return text;
}

void LoadImageOfText(HWND hwnd, const CREATESTRUCT& cs) {
  auto* s = StateOf<StaticState>(hwnd);
  LPCSTR name = ResourceName(cs.lpszName);
  if (!s || !name) return;
  const UINT type = static_cast<DWORD>(cs.style) & SS_TYPEMASK;
  if (type == SS_ICON) {
    s->icon = LoadIcon(cs.hInstance, name);
    // A name the module lacks is looked up among the system's own icons, which a null instance
    // selects.
    if (!s->icon) s->icon = LoadIcon(nullptr, name);
  } else if (type == SS_BITMAP) {
    s->bitmap = LoadBitmap(cs.hInstance, name);
  }
  FitToImage(hwnd);
}

// Swaps the handle in the slot for its kind and returns the old one, which the sender may then
// have to free. A null image empties the slot. Icons and cursors share a slot, so setting one
// replaces the other.
LRESULT SetImage(HWND hwnd, StaticState& s, WPARAM type, LPARAM image) {
  HANDLE old = nullptr;
  switch (type) {
    case IMAGE_ICON: case IMAGE_CURSOR:
      old = s.icon;
      s.icon = reinterpret_cast<HICON>(image);
      break;
    case IMAGE_BITMAP:
      old = s.bitmap;
      s.bitmap = reinterpret_cast<HBITMAP>(image);
      break;
    case IMAGE_ENHMETAFILE:
      old = s.metafile;
      s.metafile = reinterpret_cast<HENHMETAFILE>(image);
      break;
    // An unknown kind changes nothing, so there is no resize or repaint either.
    default: return 0;
  }
  FitToImage(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT GetImage(const StaticState& s, WPARAM type) {
  switch (type) {
    case IMAGE_ICON: case IMAGE_CURSOR: return reinterpret_cast<LRESULT>(s.icon);
    case IMAGE_BITMAP: return reinterpret_cast<LRESULT>(s.bitmap);
    case IMAGE_ENHMETAFILE: return reinterpret_cast<LRESULT>(s.metafile);
  }
  return 0;
}

LRESULT Message(HWND hwnd, StaticState& state, UINT msg, WPARAM wp, LPARAM lp) {
  StaticState* s = &state;
  const bool notify = tv::ctl::StyleOf(hwnd) & SS_NOTIFY;
  switch (msg) {
    case WM_CREATE: LoadImageOfText(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lp)); return 0;
    case WM_PAINT: tv::ctl::PaintWith(hwnd, &Paint); return 0;
    case WM_PRINTCLIENT: Paint(hwnd, reinterpret_cast<HDC>(wp)); return 0;
    // Claims the erase as done, since Paint does its own filling; erasing first would only
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (notify) tv::ctl::NotifyParent(hwnd, wp ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_SETTEXT: {
      // The default procedure stores the text, and PaintText reads it back from the window. Images
      // are loaded from the text at WM_CREATE only, so a later text does not change the picture.
      const LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wp);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
      // Only a notifying static takes the mouse; others let it through.
      return notify ? DefWindowProc(hwnd, msg, wp, lp) : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      // Sent on the press, not on the release.
      if (notify) tv::ctl::NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (notify) tv::ctl::NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    // STM_SETICON carries the handle in wParam, whereas STM_SETIMAGE has the kind there and the
    // handle in lParam.
    case STM_SETICON: return SetImage(hwnd, *s, IMAGE_ICON, static_cast<LPARAM>(wp));
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    case STM_SETIMAGE: return SetImage(hwnd, *s, wp, lp);
    case STM_GETIMAGE: return GetImage(*s, wp);
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterStaticClass() {
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would never be
  // sent.
  tv::ctl::RegisterControlClass("Static", &tv::ctl::StateProc<StaticState, &Message>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW);
}

// The flag exists for its initialiser, which hands over the registrar during static
// initialisation.
const bool kStaticClassRegistered = tv::AddSystemClassRegistrar(&RegisterStaticClass);

}  // namespace
