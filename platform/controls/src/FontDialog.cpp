// The font dialog: face (cmb1), style (cmb2), size (cmb3, the point size as
// item data), effects (chx1 strike-out, chx2 underline, cmb4 the colour),
// script (cmb5) and the sample painted in stc5's place. A caller's template
// (CF_ENABLETEMPLATE) keeps these ids; a control it made something else of
// (cmb5 as an owner-drawn list of its own) is left to the caller.
#include <windows.h>

#include "CommonDialogSupport.h"
#include "FontDialogFaces.h"

#include <cstring>

namespace tv::cdlg {

namespace {

// Lets the user pick a font and writes it back into the caller's CHOOSEFONT. ChooseFont checks the
// record, copies the caller's font into initial and runs the dialog with this state. FillLists and
// ShowInitialFont set up the controls, which then hold the current choice; CurrentFont rebuilds a
// LOGFONT from them for the sample, for WM_CHOOSEFONT_GETLOGFONT and for OK. The initial style and
// size are remembered so that untouched values can be told from chosen ones. The caller's record
// is written in OnOk, after Validate passes, so cancelling leaves it alone.
struct FontDialog {
  CHOOSEFONT* cf = nullptr;
  std::vector<DialogFace> faces;
  LOGFONT initial{};
  bool hasInitial = false;
  int initialStyle = -1;     // the style shown at the start
  std::string initialSize;   // the size text shown at the start
  bool ownsScripts = false;  // cmb5 is the dialog's script list
};

// The script list is the dialog's only when it is a plain combo box.
bool IsScriptList(HWND dialog) {
  HWND control = GetDlgItem(dialog, cmb5);
  if (!control) return false;
  // Starts zeroed, so a failed GetClassName leaves an empty name that does not match.
  char name[32] = {};
  GetClassName(control, name, sizeof name);
  const LONG style = GetWindowLong(control, GWL_STYLE);
  return tv::AnsiCompareNoCase(name, "ComboBox") == 0 && !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE));
}

int FindExact(HWND dialog, int id, const std::string& text) {
  // The start index -1 makes the search begin with the first item. A negative result means the
  // text is not in the list.
  return int(SendDlgItemMessage(dialog, id, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

void Select(HWND dialog, int id, int index) { SendDlgItemMessage(dialog, id, CB_SETCURSEL, WPARAM(index), 0); }

int FindData(HWND dialog, int id, LPARAM data) {
  const int count = int(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ComboData(dialog, id, i) == data) return i;
  return CB_ERR;
}

void FillLists(HWND dialog, FontDialog& state) {
  const CHOOSEFONT& cf = *state.cf;
  // The item data is the face's index in state.faces. The lists below store the style index, the
  // point size, the colour and the character set in the same way.
  for (size_t i = 0; i < state.faces.size(); ++i) AddComboItem(dialog, cmb1, state.faces[i].name, LPARAM(i));
  const auto& styles = DialogStyles();
  for (size_t i = 0; i < styles.size(); ++i) AddComboItem(dialog, cmb2, styles[i].name, LPARAM(i));
  for (int points : DialogPointSizes()) {
    if ((cf.Flags & CF_LIMITSIZE) && (points < cf.nSizeMin || points > cf.nSizeMax)) continue;
    AddComboItem(dialog, cmb3, std::to_string(points), points);
  }
  for (const auto& colour : DialogColours()) AddComboItem(dialog, cmb4, colour.name, LPARAM(colour.colour));
  // Must be settled before cmb5 is filled, and ShowInitialFont, Init and CurrentFont rely on it
  // later to leave a caller's own control alone.
  state.ownsScripts = IsScriptList(dialog);
  if (state.ownsScripts)
    for (const auto& script : DialogScripts()) AddComboItem(dialog, cmb5, script.name, script.charSet);
}

// The result serves both as a position in cmb2 and as an index into DialogStyles, so both must
// keep the order regular, italic, bold, bold italic. A weight of 700 with italic gives 3.
int StyleIndex(LONG weight, bool italic) {
  const bool bold = weight >= FW_SEMIBOLD;
  return (bold ? 2 : 0) + (italic ? 1 : 0);
}

// Turns tenths of a point into text with a decimal comma: 100 becomes "10" and 105 becomes "10,5".
std::string SizeText(int tenths) {
  if (tenths % 10 == 0) return std::to_string(tenths / 10);
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

void ShowInitialFont(HWND dialog, FontDialog& state) {
  const CHOOSEFONT& cf = *state.cf;
  LOGFONT lf{};
  std::strcpy(lf.lfFaceName, "Arial");
  lf.lfHeight = HeightOfPointTenths(100);
  lf.lfWeight = FW_NORMAL;
  if (state.hasInitial) lf = state.initial;
  const int face = FindExact(dialog, cmb1, lf.lfFaceName);
  if (face >= 0)
    Select(dialog, cmb1, face);
  else
    SetDlgItemText(dialog, cmb1, lf.lfFaceName);
  state.initialStyle = StyleIndex(lf.lfWeight, lf.lfItalic != 0);
  if ((cf.Flags & CF_USESTYLE) && cf.lpszStyle) {
    const int named = FindExact(dialog, cmb2, std::string(cf.lpszStyle, strnlen(cf.lpszStyle, LF_FACESIZE)));
    if (named >= 0) state.initialStyle = named;
  }
  Select(dialog, cmb2, state.initialStyle);
  const int tenths = PointTenthsOfHeight(lf);
  // Rounds to whole points: 98 tenths gives 103 / 10 * 10 = 100 and shows "10", while 94 shows
  // "9". The exact height is not lost, because SizeUnchanged compares with this text later.
  state.initialSize = SizeText((tenths + 5) / 10 * 10);
  const int size = FindExact(dialog, cmb3, state.initialSize);
  if (size >= 0) Select(dialog, cmb3, size);
  // Set even after a selection, since the size may not be in the list, for example when
  // CF_LIMITSIZE left it out.
  SetDlgItemText(dialog, cmb3, state.initialSize.c_str());
  CheckDlgButton(dialog, chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  // The top byte is masked off so that the value can equal a list colour. A colour that is not
  // listed leaves cmb4 unselected, and CurrentColour then returns the caller's value.
  const int colour = FindData(dialog, cmb4, LPARAM(cf.rgbColors & 0xFFFFFF));
  if (colour >= 0) Select(dialog, cmb4, colour);
  if (state.ownsScripts) {
    const int script = FindData(dialog, cmb5, lf.lfCharSet);
    Select(dialog, cmb5, script >= 0 ? script : 0);
  }
}

void Init(HWND dialog, FontDialog& state) {
  const CHOOSEFONT& cf = *state.cf;
  FillLists(dialog, state);
  const bool effects = (cf.Flags & CF_EFFECTS) != 0;
  for (int id : {grp1, chx1, chx2, stc4, cmb4}) ShowControl(dialog, id, effects);
  ShowControl(dialog, psh3, (cf.Flags & CF_APPLY) != 0);
  ShowControl(dialog, pshHelp, (cf.Flags & CF_SHOWHELP) != 0);
  if (state.ownsScripts && (cf.Flags & CF_NOSCRIPTSEL)) EnableControl(dialog, cmb5, false);
  ShowInitialFont(dialog, state);
}

BYTE PitchAndFamilyOf(const FontDialog& state, const std::string& face) {
  for (const auto& known : state.faces)
    if (tv::AnsiCompareNoCase(known.name, face) == 0) return known.pitchAndFamily;
  // Used for a typed face name that is not among the listed faces.
  return VARIABLE_PITCH | FF_SWISS;
}

// Compares text and not numbers, because the shown size may be a rounding of the real one. Typing
// the same text again also counts as unchanged.
bool SizeUnchanged(HWND dialog, const FontDialog& state) {
  return state.hasInitial && ControlText(dialog, cmb3) == state.initialSize;
}

// The font the dialog shows now. What the user left as it was keeps the
// caller's value (a height of -13 stays -13, a weight of 600 stays 600).
LOGFONT CurrentFont(HWND dialog, const FontDialog& state) {
  LOGFONT lf{};
  if (state.hasInitial) lf = state.initial;
  lf.lfCharSet = state.hasInitial ? lf.lfCharSet : BYTE(ANSI_CHARSET);
  const std::string face = ControlText(dialog, cmb1);
  if (!face.empty()) {
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    // At most LF_FACESIZE - 1 bytes are copied over the zeroed field, so the name stays
    // terminated. An empty box keeps the name that lf already has.
    std::memcpy(lf.lfFaceName, face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
  }
  const int style = ComboSelection(dialog, cmb2);
  // With a caller's font the style is applied only if it differs from the one first shown: a
  // weight of 600 is shown as bold and would otherwise turn into the list's bold weight.
  if (style >= 0 && (!state.hasInitial || style != state.initialStyle)) {
    lf.lfWeight = DialogStyles()[size_t(style)].weight;
    lf.lfItalic = DialogStyles()[size_t(style)].italic;
  } else if (!state.hasInitial) {
    lf.lfWeight = FW_NORMAL;
  }
  const int tenths = ParsePointTenths(ControlText(dialog, cmb3));
  // Half-typed or unreadable text gives no positive size and leaves the height as it is, which
  // matters because the sample is redrawn while the user types.
  if (tenths > 0 && !SizeUnchanged(dialog, state)) lf.lfHeight = HeightOfPointTenths(tenths);
  // Without CF_EFFECTS the two boxes are hidden, and the caller's strike-out and underline flags
  // pass through.
  if (state.cf->Flags & CF_EFFECTS) {
    lf.lfStrikeOut = IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
    lf.lfUnderline = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
  }
  const int script = state.ownsScripts ? ComboSelection(dialog, cmb5) : CB_ERR;
  if (script >= 0) lf.lfCharSet = BYTE(ComboData(dialog, cmb5, script));
  // These fields are set the same way whatever the caller passed in.
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = PitchAndFamilyOf(state, lf.lfFaceName);
  return lf;
}

COLORREF CurrentColour(HWND dialog, const FontDialog& state) {
  const int index = ComboSelection(dialog, cmb4);
  return index >= 0 ? COLORREF(ComboData(dialog, cmb4, index)) : state.cf->rgbColors;
}

int CurrentTenths(HWND dialog, const FontDialog& state, const LOGFONT& lf) {
  // Takes the size from the height that was kept, so iPointSize agrees with the returned LOGFONT
  // and not with the rounded text.
  if (SizeUnchanged(dialog, state)) return PointTenthsOfHeight(lf);
  return ParsePointTenths(ControlText(dialog, cmb3));
}

RECT SampleRect(HWND dialog) {
  RECT r{};
  if (HWND sample = GetDlgItem(dialog, stc5)) {
    GetWindowRect(sample, &r);
    // GetWindowRect gives screen coordinates, and painting needs the dialog's own. Without stc5
    // the rectangle stays empty and PaintSample draws nothing.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

void PaintSample(HWND dialog, const FontDialog& state) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when there is no sample, since the pair is what marks the
  // area as painted and stops further WM_PAINT messages.
  HDC dc = BeginPaint(dialog, &ps);
  RECT r = SampleRect(dialog);
  if (r.right > r.left) {
    const LOGFONT lf = CurrentFont(dialog, state);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (state.cf->Flags & CF_EFFECTS) ? CurrentColour(dialog, state) : RGB(0, 0, 0));
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    DrawText(dc, "AaBbYyZz", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  EndPaint(dialog, &ps);
}

void RepaintSample(HWND dialog) {
  const RECT r = SampleRect(dialog);
  InvalidateRect(dialog, &r, TRUE);
}

// Stops at the first problem and tells the user. An unknown face passes unless CF_FORCEFONTEXIST
// is set.
bool Validate(HWND dialog, const FontDialog& state) {
  const CHOOSEFONT& cf = *state.cf;
  const std::string face = ControlText(dialog, cmb1);
  if (face.empty() || ((cf.Flags & CF_FORCEFONTEXIST) && FindExact(dialog, cmb1, face) < 0)) {
    Ask(dialog, "Det finnes ingen skrift med dette navnet.\nVelg en skrift fra listen over skrifter.",
        MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const int tenths = ParsePointTenths(ControlText(dialog, cmb3));
  if (tenths <= 0) {
    Ask(dialog, "Størrelsen må være et tall.", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The limits are whole points and the entered size is in tenths: with a minimum of 8, a size of
  // 75 tenths is refused because it is below 80.
  if ((cf.Flags & CF_LIMITSIZE) && (tenths < cf.nSizeMin * 10 || tenths > cf.nSizeMax * 10)) {
    Ask(dialog, "Størrelsen må være mellom " + std::to_string(cf.nSizeMin) + " og " + std::to_string(cf.nSizeMax) +
                    " punkter.",
        MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return true;
}

void OnOk(HWND dialog, FontDialog& state) {
  if (!Validate(dialog, state)) return;
  CHOOSEFONT& cf = *state.cf;
  const LOGFONT lf = CurrentFont(dialog, state);
  *cf.lpLogFont = lf;
  cf.iPointSize = CurrentTenths(dialog, state, lf);
  if (cf.Flags & CF_EFFECTS) cf.rgbColors = CurrentColour(dialog, state);
  const bool bold = lf.lfWeight >= FW_SEMIBOLD;
  // The font counts as a printer font only when CF_PRINTERFONTS is given without CF_SCREENFONTS;
  // with neither flag it is a screen font.
  cf.nFontType = WORD((bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) | (lf.lfItalic ? ITALIC_FONTTYPE : 0) |
                      ((cf.Flags & CF_SCREENFONTS) || !(cf.Flags & CF_PRINTERFONTS) ? SCREEN_FONTTYPE : PRINTER_FONTTYPE));
  if ((cf.Flags & CF_USESTYLE) && cf.lpszStyle) {
    const std::string style = DialogStyles()[size_t(StyleIndex(lf.lfWeight, lf.lfItalic != 0))].name;
    // The caller's buffer must have room for the style name and its terminator.
    std::memcpy(cf.lpszStyle, style.c_str(), style.size() + 1);
  }
  EndDialog(dialog, 1);
}

void MeasureItem(MEASUREITEMSTRUCT& item) {
  if (item.CtlType == ODT_COMBOBOX || item.CtlType == ODT_LISTBOX) item.itemHeight = 14;
}

std::string ItemText(HWND control, UINT item) {
  const LRESULT length = SendMessage(control, CB_GETLBTEXTLEN, item, 0);
  // Covers both an error, which is negative, and an empty text. The buffer has one extra byte for
  // the terminator, which the resize then removes.
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  SendMessage(control, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return text;
}

// The colour list's items: a swatch and the colour's name. The item's own
// data is the colour, so a caller's list that forwards its drawing here
// gets the same swatches.
void DrawColourItem(const DRAWITEMSTRUCT& item) {
  DrawItemText(item, "");
  // An item number of -1 means there is no item to show, as in an empty list, so just the blank
  // item is drawn.
  if (item.itemID == UINT(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  RECT swatch = item.rcItem;
  swatch.left += 2;
  swatch.top += 2;
  swatch.bottom -= 2;
  // Twice as wide as it is high. An item 14 high whose left and top are 0 gets a swatch from 2 to
  // 22 across and 2 to 12 down, and its text starts at 26.
  swatch.right = swatch.left + 2 * (swatch.bottom - swatch.top);
  HBRUSH brush = CreateSolidBrush(COLORREF(item.itemData));
  FillRect(item.hDC, &swatch, brush);
  DeleteObject(brush);
  FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT text = item.rcItem;
  text.left = swatch.right + 4;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawText(item.hDC, ItemText(item.hwndItem, item.itemID).c_str(), -1, &text,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID == cmb4)
    DrawColourItem(item);
  else
    DrawItemText(item, item.itemID == UINT(-1) ? std::string() : ItemText(item.hwndItem, item.itemID));
}

void OnCommand(HWND dialog, FontDialog& state, int id) {
  switch (id) {
    case IDOK: OnOk(dialog, state); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case pshHelp: SendHelp(state.cf->hwndOwner, dialog, reinterpret_cast<LPARAM>(state.cf)); break;
    // The notification code is not looked at, so typing, choosing and clicking all refresh the
    // sample; a needless repaint does no harm.
    case cmb1:
    case cmb2:
    case cmb3:
    case cmb4:
    case cmb5:
    case chx1:
    case chx2: RepaintSample(dialog); break;
    default: break;
  }
}

INT_PTR Answer(HWND dialog, LRESULT result) {
  SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MEASUREITEM) {  // also while the controls are made, before any state
    MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (msg == WM_INITDIALOG) {
    auto* state = reinterpret_cast<FontDialog*>(lParam);
    Init(dialog, *state);
    // FinishInit is given the hook, if CF_ENABLEHOOK is set, after Init has filled the controls
    // and shown the initial font.
    return FinishInit(dialog, state, (state->cf->Flags & CF_ENABLEHOOK) ? state->cf->lpfnHook : nullptr, wParam,
                      state->cf);
  }
  auto* state = static_cast<FontDialog*>(StateOf(dialog));
  if (!state) return FALSE;
  // The hook comes before the dialog's own handling, and a message it takes goes no further.
  if ((state->cf->Flags & CF_ENABLEHOOK) && HookTakes(state->cf->lpfnHook, dialog, msg, wParam, lParam)) return TRUE;
  switch (msg) {
    case WM_COMMAND: OnCommand(dialog, *state, LOWORD(wParam)); return TRUE;
    case WM_DRAWITEM: DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_PAINT: PaintSample(dialog, *state); return TRUE;
    // Lets a hook or a program read the current choice while the dialog is still open; the
    // caller's record is not touched.
    case WM_CHOOSEFONT_GETLOGFONT:
      if (lParam) *reinterpret_cast<LOGFONT*>(lParam) = CurrentFont(dialog, *state);
      return Answer(dialog, TRUE);
    default: return FALSE;
  }
}

// Each refusal but that of a null record sets its own error code. Equal size limits are accepted
// and allow a single size.
bool CheckRecord(const CHOOSEFONT* cf) {
  if (!cf) return false;
  if (!KnownSize(cf->lStructSize, {sizeof(CHOOSEFONT)})) return SetError(CDERR_STRUCTSIZE), false;
  if (!cf->lpLogFont) return SetError(CDERR_INITIALIZATION), false;
  if ((cf->Flags & CF_ENABLEHOOK) && !cf->lpfnHook) return SetError(CDERR_NOHOOK), false;
  if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin) return SetError(CFERR_MAXLESSTHANMIN), false;
  return true;
}

TemplateSource TemplateOf(const CHOOSEFONT& cf) {
  // With this flag hInstance holds the template's memory and not a module, so it goes into the
  // last field. The handle flag wins when both are set.
  if (cf.Flags & CF_ENABLETEMPLATEHANDLE) return {nullptr, nullptr, cf.hInstance};
  if (cf.Flags & CF_ENABLETEMPLATE) return {cf.hInstance, cf.lpTemplateName, nullptr};
  return OwnTemplate(FONTDLGORD);
}

}  // namespace

}  // namespace tv::cdlg

BOOL ChooseFont(LPCHOOSEFONT lpcf) {
  using namespace tv::cdlg;
  // Clears the code of an earlier call, so a plain cancel is not taken for that old failure.
  SetError(0);
  if (!CheckRecord(lpcf)) return FALSE;
  FontDialog state;
  state.cf = lpcf;
  state.faces = DialogFaces(lpcf->Flags);
  if (state.faces.empty()) {
    SetError(CFERR_NOFONTS);
    return FALSE;
  }
  state.hasInitial = (lpcf->Flags & CF_INITTOLOGFONTSTRUCT) != 0;
  // A copy, so the comparisons with the starting font do not depend on the caller's structure
  // while the dialog runs.
  if (state.hasInitial) state.initial = *lpcf->lpLogFont;
  return RunDialog(TemplateOf(*lpcf), lpcf->hwndOwner, &FontDialogProc, reinterpret_cast<LPARAM>(&state)) == 1;
}
