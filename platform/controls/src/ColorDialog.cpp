// The colour dialog: 48 basic and 16 custom swatches, and with the full-open
// part a hue/saturation field, a luminance bar, the current colour and its
// hue, saturation, luminance, red, green and blue in edits. The swatches,
// field and bar are painted by the dialog in the places of hidden statics.
#include <windows.h>

#include "ColorDialogModel.h"
#include "CommonDialogSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tv::cdlg {

namespace {

// Runs the modal colour picker behind ChooseColor. One ColorDialog, living on that call's stack,
// holds the chosen colour both as RGB and as hue, saturation and luminance, and the window
// procedure passes it to the painting, mouse and command helpers. Swatch clicks, drags, typed
// numbers and the SETRGBSTRING message all end in SetCurrent, which rewrites the edits and asks
// for a repaint. Painting and hit tests share the same rectangle helpers. The result is stored for
// the caller only on OK, while custom swatches go into the caller's array at once.
constexpr int kColumns = 8;
enum class Drag { none, field, bar };

// For basic and custom, -1 means none; clicks and adds set one and clear the other. While updating
// is true, edit changes come from the dialog itself.
struct ColorDialog {
  CHOOSECOLOR* cc = nullptr;
  COLORREF current = 0;
  Hsl hsl;
  int basic = -1;       // the selected basic swatch
  int custom = -1;      // the selected custom swatch
  int nextCustom = 0;   // where "add" puts the colour when none is selected
  bool full = false;
  bool updating = false;
  Drag drag = Drag::none;
};

// Gives a control's rectangle in the dialog's client coordinates. A missing id gives an empty
// rectangle, which no hit test matches.
RECT PlaceOf(HWND dialog, int id) {
  RECT r{};
  if (HWND control = GetDlgItem(dialog, id)) {
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

// Integer division drops the remainder: a box 140 wide gives cells of 17, and the last 4 pixels
// belong to no cell, so CellAt returns -1 there.
RECT Cell(const RECT& box, int rows, int index) {
  const int width = (box.right - box.left) / kColumns, height = (box.bottom - box.top) / rows;
  const int x = box.left + (index % kColumns) * width, y = box.top + (index / kColumns) * height;
  return {x, y, x + width, y + height};
}

int CellAt(const RECT& box, int rows, POINT p) {
  if (!PtInRect(&box, p)) return -1;
  for (int i = 0; i < kColumns * rows; ++i) {
    const RECT cell = Cell(box, rows, i);
    if (PtInRect(&cell, p)) return i;
  }
  return -1;
}

void PaintSwatch(HDC dc, RECT cell, COLORREF colour, bool selected) {
  InflateRect(&cell, -2, -2);
  if (selected) FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&cell, -1, -1);
  RECT edge = cell;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &edge, brush);
  DeleteObject(brush);
}

void PaintSwatches(HWND dialog, HDC dc, const ColorDialog& state) {
  const RECT basic = PlaceOf(dialog, COLOR_BOX1);
  for (int i = 0; i < 48; ++i) PaintSwatch(dc, Cell(basic, 6, i), BasicColours()[size_t(i)], i == state.basic);
  const RECT custom = PlaceOf(dialog, COLOR_CUSTOM1);
  for (int i = 0; i < 16; ++i) PaintSwatch(dc, Cell(custom, 2, i), state.cc->lpCustColors[i], i == state.custom);
}

// Hue runs left to right, saturation from full at the top to none.
Hsl FieldHsl(const RECT& field, POINT p, int luminance) {
  // Using width - 1 lets the last column reach the highest hue, and the max avoids dividing by
  // zero. In a field 200 wide, 100 pixels in gives 100 * 239 / 199 = hue 120, with kHslMax at 240.
  const int width = std::max(1, int(field.right - field.left - 1)), height = std::max(1, int(field.bottom - field.top - 1));
  Hsl hsl;
  hsl.hue = std::clamp(int((p.x - field.left) * (kHslMax - 1) / width), 0, kHslMax - 1);
  hsl.saturation = std::clamp(int(kHslMax - (p.y - field.top) * kHslMax / height), 0, kHslMax);
  hsl.luminance = luminance;
  return hsl;
}

void PaintField(HDC dc, const RECT& field, const ColorDialog& state) {
  const int width = field.right - field.left, height = field.bottom - field.top;
  if (width <= 0 || height <= 0) return;
  std::vector<DWORD> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = RgbOfHsl(FieldHsl(field, {field.left + x, field.top + y}, kHslMax / 2));
      // A COLORREF keeps red in its low byte but a 32-bit DIB pixel keeps blue there, so the
      // channels are reordered.
      pixels[size_t(y) * size_t(width) + size_t(x)] = DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c);
    }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, field.left, field.top, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels.data(), &info,
                    DIB_RGB_COLORS);
  // The cross at the current hue and saturation.
  const int x = field.left + state.hsl.hue * (width - 1) / (kHslMax - 1);
  const int y = field.top + (kHslMax - state.hsl.saturation) * (height - 1) / kHslMax;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (RECT arm : {RECT{x - 8, y - 1, x - 2, y + 1}, RECT{x + 3, y - 1, x + 9, y + 1}, RECT{x - 1, y - 8, x + 1, y - 2},
                   RECT{x - 1, y + 3, x + 1, y + 9}}) {
    IntersectRect(&arm, &arm, &field);
    FillRect(dc, &arm, black);
  }
}

// The colour strip takes the left three fifths and the rest is for the arrow: of 20 pixels, 12 and
// 8. A press anywhere in the whole bar still counts.
RECT BarPart(const RECT& bar) { return {bar.left, bar.top, bar.left + (bar.right - bar.left) * 3 / 5, bar.bottom}; }

// The top is kHslMax and the bottom 0. In a bar 101 high, 25 rows down gives 240 - 25 * 240 / 100
// = 180, and PaintBar puts the arrow for 180 back on row 25.
int BarLuminance(const RECT& bar, POINT p) {
  const int height = std::max(1, int(bar.bottom - bar.top - 1));
  return std::clamp(int(kHslMax - (p.y - bar.top) * kHslMax / height), 0, kHslMax);
}

void PaintBar(HDC dc, const RECT& bar, const ColorDialog& state) {
  const RECT part = BarPart(bar);
  for (int y = part.top; y < part.bottom; y += 2) {
    Hsl hsl = state.hsl;
    hsl.luminance = BarLuminance(bar, {part.left, y});
    HBRUSH brush = CreateSolidBrush(RgbOfHsl(hsl));
    RECT band{part.left, y, part.right, std::min(y + 2, int(part.bottom))};
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
  const int y = bar.top + (kHslMax - state.hsl.luminance) * (bar.bottom - bar.top - 1) / kHslMax;
  const POINT arrow[3] = {{part.right + 1, y}, {bar.right, y - 4}, {bar.right, y + 4}};
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, arrow, 3);
  SelectObject(dc, oldBrush);
}

void PaintCurrent(HDC dc, RECT box, COLORREF colour) {
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

// BeginPaint and EndPaint clear the update region; without them WM_PAINT would keep coming.
void Paint(HWND dialog, const ColorDialog& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  PaintSwatches(dialog, dc, state);
  if (state.full) {
    PaintField(dc, PlaceOf(dialog, COLOR_RAINBOW), state);
    PaintBar(dc, PlaceOf(dialog, COLOR_LUMSCROLL), state);
    PaintCurrent(dc, PlaceOf(dialog, COLOR_CURRENT), state.current);
  }
  EndPaint(dialog, &ps);
}

// SetDlgItemInt sends EN_CHANGE before it returns, and that comes back through OnCommand to
// OnNumber. The raised flag makes OnNumber ignore it; otherwise a rewritten edit would be taken as
// typing and change the colour again.
void ShowNumbers(HWND dialog, ColorDialog& state) {
  state.updating = true;
  SetDlgItemInt(dialog, COLOR_HUE, UINT(state.hsl.hue), FALSE);
  SetDlgItemInt(dialog, COLOR_SAT, UINT(state.hsl.saturation), FALSE);
  SetDlgItemInt(dialog, COLOR_LUM, UINT(state.hsl.luminance), FALSE);
  SetDlgItemInt(dialog, COLOR_RED, GetRValue(state.current), FALSE);
  SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(state.current), FALSE);
  SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(state.current), FALSE);
  state.updating = false;
}

// Pass keepHsl when hsl has just been set. Recomputing it from RGB loses detail: at luminance 0
// the colour is black, HslOfRgb would put in the grey hue, and dragging back up the bar would not
// restore the old colour.
void SetCurrent(HWND dialog, ColorDialog& state, COLORREF colour, bool keepHsl = false) {
  state.current = colour & 0xFFFFFF;
  if (!keepHsl) state.hsl = HslOfRgb(state.current);
  ShowNumbers(dialog, state);
  InvalidateRect(dialog, nullptr, FALSE);
}

void SetHsl(HWND dialog, ColorDialog& state, const Hsl& hsl) {
  state.hsl = hsl;
  SetCurrent(dialog, state, RgbOfHsl(hsl), true);
}

void ShowFull(HWND dialog, ColorDialog& state, bool full) {
  state.full = full;
  const RECT field = PlaceOf(dialog, COLOR_RAINBOW);
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int frame = (window.right - window.left) - client.right;
  RECT wide{0, 0, 306, 0};  // the template's full width
  MapDialogRect(dialog, &wide);
  // The short form ends just left of the field, so the full-open controls are cut off by the
  // window edge, not hidden.
  const int width = full ? wide.right : field.left - 2;
  SetWindowPos(dialog, nullptr, 0, 0, width + frame, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
  // Controls beyond the edge still exist, so they are disabled to keep the keyboard out of them.
  for (int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_ADD})
    EnableControl(dialog, id, full);
  EnableControl(dialog, COLOR_MIX, !full && !(state.cc->Flags & CC_PREVENTFULLOPEN));
  InvalidateRect(dialog, nullptr, TRUE);
}

void Init(HWND dialog, ColorDialog& state) {
  const CHOOSECOLOR& cc = *state.cc;
  ShowControl(dialog, pshHelp, (cc.Flags & CC_SHOWHELP) != 0);
  const COLORREF start = (cc.Flags & CC_RGBINIT) ? cc.rgbResult & 0xFFFFFF : RGB(0, 0, 0);
  const auto& basic = BasicColours();
  if (auto it = std::find(basic.begin(), basic.end(), start); it != basic.end()) state.basic = int(it - basic.begin());
  // Custom swatches are searched only when no basic one matches. The loop does not stop at a
  // match, so the last of several equal slots is selected.
  if (state.basic < 0)
    for (int i = 0; i < 16; ++i)
      if ((cc.lpCustColors[i] & 0xFFFFFF) == start) state.custom = i;
  SetCurrent(dialog, state, start);
  ShowFull(dialog, state, (cc.Flags & CC_FULLOPEN) && !(cc.Flags & CC_PREVENTFULLOPEN));
}

// Overwrites the selected custom slot, or uses nextCustom. The slot stays selected, so with none
// selected at first, two adds both go to slot 0; only after a click on a basic swatch does the
// next go to slot 1. Slot 15 is followed by 0.
void AddCustom(HWND dialog, ColorDialog& state) {
  const int slot = state.custom >= 0 ? state.custom : state.nextCustom;
  state.cc->lpCustColors[slot] = state.current;
  state.nextCustom = (slot + 1) % 16;
  state.custom = slot;
  state.basic = -1;
  InvalidateRect(dialog, nullptr, FALSE);
}

void OnNumber(HWND dialog, ColorDialog& state, int id) {
  if (state.updating || !state.full) return;
  BOOL ok = FALSE;
  const int value = int(GetDlgItemInt(dialog, id, &ok, FALSE));
  // An empty edit holds no number, so the colour stays as it was while the user retypes.
  if (!ok) return;
  if (id == COLOR_HUE || id == COLOR_SAT || id == COLOR_LUM) {
    // Changes one part and keeps the others exact. Hue stops at kHslMax - 1, because kHslMax would
    // be hue 0 again.
    Hsl hsl = state.hsl;
    (id == COLOR_HUE ? hsl.hue : id == COLOR_SAT ? hsl.saturation : hsl.luminance) =
        std::clamp(value, 0, id == COLOR_HUE ? kHslMax - 1 : kHslMax);
    state.updating = true;
    SetHsl(dialog, state, hsl);
    state.updating = false;
    return;
  }
  // Channel edits go through RGB, so hsl is worked out afresh. Typing 300 for red gives 255, and
  // the edit is rewritten to match.
  int r = GetRValue(state.current), g = GetGValue(state.current), b = GetBValue(state.current);
  (id == COLOR_RED ? r : id == COLOR_GREEN ? g : b) = std::clamp(value, 0, 255);
  state.updating = true;
  SetCurrent(dialog, state, RGB(r, g, b));
  state.updating = false;
}

// Swatches are tried first and return at once. A press in the field or bar starts a drag and then
// falls through, so the press sets the colour by the same code as later moves.
void OnMouse(HWND dialog, ColorDialog& state, POINT p, bool press) {
  if (press) {
    if (int i = CellAt(PlaceOf(dialog, COLOR_BOX1), 6, p); i >= 0) {
      state.basic = i;
      state.custom = -1;
      SetCurrent(dialog, state, BasicColours()[size_t(i)]);
      return;
    }
    if (int i = CellAt(PlaceOf(dialog, COLOR_CUSTOM1), 2, p); i >= 0) {
      state.custom = i;
      state.basic = -1;
      SetCurrent(dialog, state, state.cc->lpCustColors[i]);
      return;
    }
    const RECT field = PlaceOf(dialog, COLOR_RAINBOW), bar = PlaceOf(dialog, COLOR_LUMSCROLL);
    state.drag = !state.full ? Drag::none : PtInRect(&field, p) ? Drag::field : PtInRect(&bar, p) ? Drag::bar : Drag::none;
    // Capture keeps moves and the button release coming when the pointer leaves the dialog;
    // FieldHsl and BarLuminance clamp such points.
    if (state.drag != Drag::none) SetCapture(dialog);
  }
  if (state.drag == Drag::field) SetHsl(dialog, state, FieldHsl(PlaceOf(dialog, COLOR_RAINBOW), p, state.hsl.luminance));
  if (state.drag == Drag::bar) {
    Hsl hsl = state.hsl;
    hsl.luminance = BarLuminance(PlaceOf(dialog, COLOR_LUMSCROLL), p);
    SetHsl(dialog, state, hsl);
  }
}

void OnCommand(HWND dialog, ColorDialog& state, int id, int code) {
  switch (id) {
    case IDOK:
      state.cc->rgbResult = state.current;
      EndDialog(dialog, 1);
      break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case pshHelp: SendHelp(state.cc->hwndOwner, dialog, reinterpret_cast<LPARAM>(state.cc)); break;
    case COLOR_MIX: ShowFull(dialog, state, true); break;
    case COLOR_ADD: AddCustom(dialog, state); break;
    default:
      if (code == EN_CHANGE) OnNumber(dialog, state, id);
      break;
  }
}

// The casts to short keep the sign: a captured pointer left of the client area can give 0xFFFB,
// which must read as -5, not 65531.
POINT PointOf(LPARAM lParam) { return {short(LOWORD(lParam)), short(HIWORD(lParam))}; }

INT_PTR CALLBACK ColorDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const UINT setRgb = RegisterWindowMessage(SETRGBSTRING);
  if (msg == WM_INITDIALOG) {
    auto* state = reinterpret_cast<ColorDialog*>(lParam);
    Init(dialog, *state);
    return FinishInit(dialog, state, (state->cc->Flags & CC_ENABLEHOOK) ? state->cc->lpfnHook : nullptr, wParam,
                      state->cc);
  }
  auto* state = static_cast<ColorDialog*>(StateOf(dialog));
  // Messages that arrive before WM_INITDIALOG find no state and get the default handling.
  if (!state) return FALSE;
  if ((state->cc->Flags & CC_ENABLEHOOK) && HookTakes(state->cc->lpfnHook, dialog, msg, wParam, lParam)) return TRUE;
  if (msg == setRgb) {
    SetCurrent(dialog, *state, COLORREF(lParam));
    return TRUE;
  }
  switch (msg) {
    case WM_COMMAND: OnCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_PAINT: Paint(dialog, *state); return TRUE;
    case WM_LBUTTONDOWN: OnMouse(dialog, *state, PointOf(lParam), true); return TRUE;
    case WM_MOUSEMOVE:
      if (state->drag != Drag::none) OnMouse(dialog, *state, PointOf(lParam), false);
      return TRUE;
    case WM_LBUTTONUP:
      if (state->drag != Drag::none) ReleaseCapture();
      state->drag = Drag::none;
      return TRUE;
    default: return FALSE;
  }
}

// A template handle wins over a named template when both flags are set. hInstance holds the
// template in the first case and the module in the second.
TemplateSource TemplateOf(const CHOOSECOLOR& cc) {
  if (cc.Flags & CC_ENABLETEMPLATEHANDLE) return {nullptr, nullptr, cc.hInstance};
  if (cc.Flags & CC_ENABLETEMPLATE) return {reinterpret_cast<HINSTANCE>(cc.hInstance), cc.lpTemplateName, nullptr};
  return OwnTemplate(DLG_COLOR);
}

}  // namespace

}  // namespace tv::cdlg

BOOL ChooseColor(LPCHOOSECOLOR lpcc) {
  using namespace tv::cdlg;
  SetError(0);
  if (!lpcc) return FALSE;
  if (!KnownSize(lpcc->lStructSize, {sizeof(CHOOSECOLOR)})) return SetError(CDERR_STRUCTSIZE), FALSE;
  // The painting and swatch code indexes lpCustColors without a check, so a null array has to be
  // stopped here.
  if (!lpcc->lpCustColors) return SetError(CDERR_INITIALIZATION), FALSE;
  if ((lpcc->Flags & CC_ENABLEHOOK) && !lpcc->lpfnHook) return SetError(CDERR_NOHOOK), FALSE;
  ColorDialog state;
  state.cc = lpcc;
  // The state can live on the stack because the dialog is over when RunDialog returns. Only the 1
  // that IDOK passes to EndDialog counts as TRUE.
  return RunDialog(TemplateOf(*lpcc), lpcc->hwndOwner, &ColorDialogProc, reinterpret_cast<LPARAM>(&state)) == 1;
}
