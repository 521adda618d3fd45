// The print dialog (printer, range, copies) and the print set-up dialog
// (printer, paper, orientation) over the layer's printer (gdi/WinPrint.h).
// The settings go back as DEVMODE and DEVNAMES blocks in global memory,
// reused from call to call.
#include <windows.h>

#include "CommonDialogSupport.h"
#include "PrintDialogSettings.h"

#include <string>

namespace tv::cdlg {

namespace {

// The state of one call, kept on the stack of PrintDlg and passed to the dialog procedure as the
// WM_INITDIALOG parameter. The handlers change mode here, and StoreSettings copies it to the
// caller's blocks after OK.
struct PrintDialog {
  PRINTDLG* pd = nullptr;
  DEVMODE mode{};
  PrinterNames names;
  bool setup = false;
  // Stays true until the fields are filled, so that OnCommand does not take an EN_CHANGE caused by
  // the filling for typing.
  bool initialising = true;
};

struct Paper {
  const char* name;
  short size;
};
// The size travels as the data of the combo item, and OnSetupOk reads it back from there, so
// entries can be added or reordered without touching the handlers.
const Paper kPapers[] = {{"A4 210 x 297 mm", DMPAPER_A4},
                         {"A3 297 x 420 mm", DMPAPER_A3},
                         {"A5 148 x 210 mm", DMPAPER_A5},
                         {"Letter 8 1/2 x 11 tommer", DMPAPER_LETTER},
                         {"Legal 8 1/2 x 14 tommer", DMPAPER_LEGAL}};
constexpr short kAutomaticBin = 7;

bool Flag(const PrintDialog& state, DWORD flag) { return (state.pd->Flags & flag) != 0; }

// A null result means no hook. The flag decides, so a pointer left in the structure without its
// flag is ignored.
LPSETUPHOOKPROC HookOf(const PrintDialog& state) {
  if (state.setup) return Flag(state, PD_ENABLESETUPHOOK) ? state.pd->lpfnSetupHook : nullptr;
  return Flag(state, PD_ENABLEPRINTHOOK) ? state.pd->lpfnPrintHook : nullptr;
}

// Fills the controls from the caller's flags and numbers. A flag that forbids a choice disables
// its controls and also keeps that choice from being preselected below.
void InitPrint(HWND dialog, PrintDialog& state) {
  const PRINTDLG& pd = *state.pd;
  AddComboItem(dialog, cmb4, state.names.device, 0);
  SendDlgItemMessage(dialog, cmb4, CB_SETCURSEL, 0, 0);
  if (Flag(state, PD_HIDEPRINTTOFILE)) ShowControl(dialog, chx1, false);
  if (Flag(state, PD_DISABLEPRINTTOFILE)) EnableControl(dialog, chx1, false);
  CheckDlgButton(dialog, chx1, Flag(state, PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
  if (Flag(state, PD_NOSELECTION)) EnableControl(dialog, rad2, false);
  if (Flag(state, PD_NOPAGENUMS))
    for (int id : {rad3, edt1, edt2, stc2, stc3}) EnableControl(dialog, id, false);
  // Falls through from pages to selection to everything: PD_PAGENUMS together with PD_NOPAGENUMS
  // and no PD_SELECTION ends at rad1.
  const int range = Flag(state, PD_PAGENUMS) && !Flag(state, PD_NOPAGENUMS) ? rad3
                    : Flag(state, PD_SELECTION) && !Flag(state, PD_NOSELECTION) ? rad2
                                                                                : rad1;
  CheckRadioButton(dialog, rad1, rad3, range);
  if (!Flag(state, PD_NOPAGENUMS)) {
    SetDlgItemInt(dialog, edt1, pd.nFromPage, FALSE);
    SetDlgItemInt(dialog, edt2, pd.nToPage, FALSE);
  }
  // The count comes from the same place OnPrintOk will write it to, the DEVMODE or nCopies. Zero
  // or a negative count is shown as 1, which OnPrintOk accepts.
  const int copies = Flag(state, PD_USEDEVMODECOPIES) ? state.mode.dmCopies : pd.nCopies;
  SetDlgItemInt(dialog, edt3, UINT(copies > 0 ? copies : 1), FALSE);
  CheckDlgButton(dialog, chx2, Flag(state, PD_COLLATE) ? BST_CHECKED : BST_UNCHECKED);
}

void InitSetup(HWND dialog, PrintDialog& state) {
  AddComboItem(dialog, cmb1, state.names.device, 0);
  SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, 0, 0);
  for (const Paper& paper : kPapers) {
    const int index = AddComboItem(dialog, cmb2, paper.name, paper.size);
    // A paper that is not in the table leaves the combo without a selection, and OnSetupOk then
    // keeps dmPaperSize as it was.
    if (paper.size == state.mode.dmPaperSize) SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, WPARAM(index), 0);
  }
  AddComboItem(dialog, cmb3, "Automatisk", kAutomaticBin);
  SendDlgItemMessage(dialog, cmb3, CB_SETCURSEL, 0, 0);
  CheckRadioButton(dialog, rad1, rad2, state.mode.dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
}

void Warn(HWND dialog, const std::string& text, int focus) {
  Ask(dialog, text, MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, focus));
}

// The page range typed, checked against nMinPage..nMaxPage.
bool ReadRange(HWND dialog, PrintDialog& state, WORD& from, WORD& to) {
  // The fields are read as unsigned numbers, so an empty first page, a minus sign or other text
  // makes the conversion fail and the range is refused.
  const PRINTDLG& pd = *state.pd;
  BOOL fromOk = FALSE, toOk = FALSE;
  const UINT first = GetDlgItemInt(dialog, edt1, &fromOk, FALSE);
  UINT last = GetDlgItemInt(dialog, edt2, &toOk, FALSE);
  // An empty last page means a single page: 5 and nothing gives 5 to 5. Text that is no number is
  // still refused, because the field is then not empty.
  if (!toOk && ControlText(dialog, edt2).empty()) last = first, toOk = fromOk;
  const UINT low = pd.nMinPage, high = pd.nMaxPage;
  if (!fromOk || !toOk || first < low || last > high || first > last) {
    Warn(dialog, "Sidetallene må være mellom " + std::to_string(low) + " og " + std::to_string(high) + ".", edt1);
    return false;
  }
  // The check above keeps both numbers at or below nMaxPage, itself a WORD, so the casts lose
  // nothing.
  from = WORD(first);
  to = WORD(last);
  return true;
}

// All input is checked before the caller's structure is changed, so a refused value leaves the
// dialog open and the structure as it was.
void OnPrintOk(HWND dialog, PrintDialog& state) {
  PRINTDLG& pd = *state.pd;
  BOOL copiesOk = FALSE;
  const UINT copies = GetDlgItemInt(dialog, edt3, &copiesOk, FALSE);
  if (!copiesOk || copies < 1 || copies > 9999) {
    Warn(dialog, "Antall kopier må være mellom 1 og 9999.", edt3);
    return;
  }
  const bool pages = IsDlgButtonChecked(dialog, rad3) == BST_CHECKED;
  WORD from = pd.nFromPage, to = pd.nToPage;
  if (pages && !ReadRange(dialog, state, from, to)) return;
  // The result flags are cleared first because they also carried the caller's initial choices; the
  // other flags, such as those for hooks and templates, stay.
  pd.Flags &= ~DWORD(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
  if (pages) {
    pd.Flags |= PD_PAGENUMS;
    pd.nFromPage = from;
    pd.nToPage = to;
  }
  if (IsDlgButtonChecked(dialog, rad2) == BST_CHECKED) pd.Flags |= PD_SELECTION;
  if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED) pd.Flags |= PD_PRINTTOFILE;
  const bool collate = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
  // The caller chose where copies and collation are reported. In the DEVMODE case nCopies becomes
  // 1, so that a program using both values does not multiply them. The limit of 9999 also fits the
  // short.
  if (Flag(state, PD_USEDEVMODECOPIES)) {
    state.mode.dmCopies = short(copies);
    state.mode.dmCollate = collate ? 1 : 0;
    state.mode.dmFields |= DM_COPIES | DM_COLLATE;
    pd.nCopies = 1;
  } else {
    pd.nCopies = WORD(copies);
    if (collate) pd.Flags |= PD_COLLATE;
  }
  EndDialog(dialog, 1);
}

void OnSetupOk(HWND dialog, PrintDialog& state) {
  const int paper = ComboSelection(dialog, cmb2);
  if (paper >= 0) state.mode.dmPaperSize = short(ComboData(dialog, cmb2, paper));
  state.mode.dmOrientation = IsDlgButtonChecked(dialog, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  state.mode.dmDefaultSource = kAutomaticBin;
  state.mode.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
  EndDialog(dialog, 1);
}

// The setup dialog and the print dialog share this handler, and state.setup picks the one whose OK
// is carried out.
void OnCommand(HWND dialog, PrintDialog& state, int id, int code) {
  switch (id) {
    case IDOK: state.setup ? OnSetupOk(dialog, state) : OnPrintOk(dialog, state); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case pshHelp: SendHelp(state.pd->hwndOwner, dialog, reinterpret_cast<LPARAM>(state.pd)); break;
    case edt1:
    case edt2:
      // Typing a page chooses the page range.
      if (code == EN_CHANGE && !state.setup && !state.initialising && GetFocus() == GetDlgItem(dialog, id))
        CheckRadioButton(dialog, rad1, rad3, rad3);
      break;
    default: break;
  }
}

// The state arrives with WM_INITDIALOG; messages that come before it find no state and are left to
// the dialog manager.
INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* state = reinterpret_cast<PrintDialog*>(lParam);
    state->setup ? InitSetup(dialog, *state) : InitPrint(dialog, *state);
    ShowControl(dialog, pshHelp, Flag(*state, PD_SHOWHELP));
    state->initialising = false;
    return FinishInit(dialog, state, HookOf(*state), wParam, state->pd);
  }
  auto* state = static_cast<PrintDialog*>(StateOf(dialog));
  if (!state) return FALSE;
  // The caller's hook sees the message first, and one it takes does not reach OnCommand.
  if (HookTakes(HookOf(*state), dialog, msg, wParam, lParam)) return TRUE;
  if (msg == WM_COMMAND) {
    OnCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// A template handle wins over a template name when both flags are set, and without either flag the
// layer's own template is used.
TemplateSource TemplateOf(const PrintDialog& state) {
  const PRINTDLG& pd = *state.pd;
  if (state.setup) {
    if (pd.Flags & PD_ENABLESETUPTEMPLATEHANDLE) return {nullptr, nullptr, pd.hSetupTemplate};
    if (pd.Flags & PD_ENABLESETUPTEMPLATE) return {pd.hInstance, pd.lpSetupTemplateName, nullptr};
    return OwnTemplate(PRNSETUPDLGORD);
  }
  if (pd.Flags & PD_ENABLEPRINTTEMPLATEHANDLE) return {nullptr, nullptr, pd.hPrintTemplate};
  if (pd.Flags & PD_ENABLEPRINTTEMPLATE) return {pd.hInstance, pd.lpPrintTemplateName, nullptr};
  return OwnTemplate(PRINTDLGORD);
}

// The caller's blocks, or the printer's defaults when there are none.
bool LoadSettings(PrintDialog& state) {
  const PRINTDLG& pd = *state.pd;
  // The defaults are set first so that a caller who passes just one of the two blocks still gets a
  // complete pair.
  tv::DefaultDevMode(&state.mode);
  state.names = DefaultPrinterNames();
  if (pd.hDevMode) {
    auto mode = ReadDevMode(pd.hDevMode);
    if (!mode) return SetError(PDERR_INITFAILURE), false;
    state.mode = *mode;
  }
  if (pd.hDevNames) {
    auto names = ReadDevNames(pd.hDevNames);
    if (!names) return SetError(PDERR_INITFAILURE), false;
    state.names = *names;
  }
  return true;
}

// Writes the settings to global memory and makes the device context if one was asked for. It runs
// after OK or for PD_RETURNDEFAULT, so Cancel leaves the caller's blocks alone.
bool StoreSettings(PrintDialog& state) {
  PRINTDLG& pd = *state.pd;
  HGLOBAL mode = WriteDevMode(pd.hDevMode, state.mode);
  HGLOBAL names = WriteDevNames(pd.hDevNames, state.names);
  // Each handle is stored even if the other write failed, because writing may have given the block
  // a new handle that the caller has to know.
  if (mode) pd.hDevMode = mode;
  if (names) pd.hDevNames = names;
  if (!mode || !names) return SetError(CDERR_MEMALLOCFAILURE), false;
  if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
    // CreateDC and CreateIC take the same arguments, so one call serves both; PD_RETURNDC wins
    // when both flags are set.
    const auto make = (pd.Flags & PD_RETURNDC) ? &CreateDC : &CreateIC;
    pd.hDC = make(state.names.driver.c_str(), state.names.device.c_str(), state.names.port.c_str(), &state.mode);
    if (!pd.hDC) return SetError(PDERR_CREATEICFAILURE), false;
  }
  return true;
}

}  // namespace

}  // namespace tv::cdlg

// Checks the structure, loads the settings, runs the dialog and stores the outcome. A plain Cancel
// returns FALSE with the error still at the 0 set here, which is how a caller tells it from a
// failure.
BOOL PrintDlg(LPPRINTDLG lppd) {
  using namespace tv::cdlg;
  SetError(0);
  if (!lppd) return FALSE;
  if (!KnownSize(lppd->lStructSize, {sizeof(PRINTDLG)})) return SetError(CDERR_STRUCTSIZE), FALSE;
  PrintDialog state;
  state.pd = lppd;
  state.setup = (lppd->Flags & PD_PRINTSETUP) != 0;
  if (lppd->Flags & PD_RETURNDEFAULT) {
    // No dialog: the default printer's settings, into blocks of our own.
    if (lppd->hDevMode || lppd->hDevNames) return SetError(PDERR_RETDEFFAILURE), FALSE;
    // The result needs no check: loading fails on an unreadable caller's block, and both handles
    // are null here.
    LoadSettings(state);
    return StoreSettings(state);
  }
  if ((lppd->Flags & PD_ENABLEPRINTHOOK) && !lppd->lpfnPrintHook) return SetError(CDERR_NOHOOK), FALSE;
  if ((lppd->Flags & PD_ENABLESETUPHOOK) && !lppd->lpfnSetupHook) return SetError(CDERR_NOHOOK), FALSE;
  if (!LoadSettings(state)) return FALSE;
  // OnPrintOk and OnSetupOk end the dialog with 1 and Cancel ends it with 0; any result other than
  // 1 leaves without storing.
  if (RunDialog(TemplateOf(state), lppd->hwndOwner, &PrintDialogProc, reinterpret_cast<LPARAM>(&state)) != 1)
    return FALSE;
  return StoreSettings(state);
}
