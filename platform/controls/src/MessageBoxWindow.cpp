// Message boxes shown as "#32770" windows: the icon, the text wrapped, the
// buttons of the box type in the original's order with Norwegian captions.
// The presenter also answers boxes from the answers file, and gives the
// default button when box windows are not shown.
#include "DialogAnswers.h"
#include "DialogState.h"

#include "controls/DialogDriver.h"
#include "display/Display.h"
#include "win32/ByteIO.h"
#include "win32/WinMessageBox.h"
#include "win32/WinText.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// Answers message box requests, either without any window or with a modal dialog built from an
// in-memory template. Present is registered as the presenter during static initialisation and
// tries the answers file first, then a window if this flag is set, then the default button. For a
// window, ShowBoxWindow fills a Box, BoxTemplate measures the text and stores its place there, and
// BoxProc paints from that Box and turns button commands into the dialog's result. The Box lives
// on ShowBoxWindow's stack, so it is valid only while the modal loop runs.
std::atomic<bool> boxWindowsShown{false};

// Pixels of the box, laid out with "MS Sans Serif" 8 (6 x 13 dialog units).
constexpr int kUnitX = 6, kUnitY = 13;
constexpr int kMargin = 11, kIconSize = 32, kIconGap = 11;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
constexpr int kMaxTextWidth = 420;

// textRect is in client pixels; BoxTemplate sets it and PaintBox reads it. defaultAnswer serves as
// the default button, the initial focus and the result when no window can be created.
struct Box {
  std::string text;
  UINT type = 0;
  HWND owner = nullptr;
  std::vector<int> buttons;
  int defaultAnswer = IDOK;
  RECT textRect{};
  bool hasIcon = false;
};

const char* ButtonCaption(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Avbryt";
    case IDABORT: return "&Avbryt";
    case IDRETRY: return "&Prøv igjen";
    case IDIGNORE: return "&Ignorer";
    case IDYES: return "&Ja";
    case IDNO: return "&Nei";
    case IDTRYAGAIN: return "&Prøv igjen";
    case IDCONTINUE: return "&Fortsett";
    case IDHELP: return "Hjelp";
    default: return "";
  }
}

// A height of -11 is 8 points at 96 dpi, matching the size and face written into the template, so
// the measured text fits what the dialog's font draws. The caller deletes the font.
HFONT BoxFont() {
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

SIZE MeasureText(const std::string& text) {
  HDC dc = GetDC(nullptr);
  HFONT font = BoxFont();
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, kMaxTextWidth, 0};
  // The flags other than DT_CALCRECT must stay the same as in PaintBox, or the text would wrap
  // differently from its measured size. The height grows with the lines, and a single word wider
  // than the limit widens the rectangle.
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Dialog templates hold zero-terminated UTF-16 strings, so an empty text still writes its
// terminator.
void Text(tv::ByteWriter& out, const std::string& ansi) {
  for (char c : ansi) out.U16(static_cast<uint16_t>(tv::AnsiToUnicode(c)));
  out.U16(0);
}

// Converts pixels to dialog units, rounding up so that the box never comes out smaller than its
// contents: 200 pixels across give (200 * 4 + 5) / 6 = 134 units.
short Du(int pixels, int unit, int per) { return static_cast<short>((pixels * per + unit - 1) / unit); }

// The box as a standard dialog template, its size in dialog units.
std::vector<uint8_t> BoxTemplate(Box& box, const std::string& caption) {
  const SIZE text = MeasureText(box.text);
  // With an icon the text starts at 11 + 32 + 11 = 54 pixels, otherwise at 11.
  const int textLeft = kMargin + (box.hasIcon ? kIconSize + kIconGap : 0);
  // Text shorter than the icon is centred beside it: 13 pixels high starts at 11 + 19 / 2 = 20.
  const int textTop = kMargin + (box.hasIcon && text.cy < kIconSize ? (kIconSize - text.cy) / 2 : 0);
  box.textRect = {textLeft, textTop, textLeft + text.cx, textTop + text.cy};
  // The last button has no gap after it, so two buttons take 2 * 81 - 6 = 156 pixels.
  const int buttonsWidth = static_cast<int>(box.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  const int contentBottom = std::max(textTop + text.cy, box.hasIcon ? kMargin + kIconSize : 0);
  const int width = std::max(textLeft + text.cx + kMargin, buttonsWidth + 2 * kMargin);
  const int buttonsTop = contentBottom + kMargin + 4;
  const int height = buttonsTop + kButtonHeight + kMargin;

  std::vector<uint8_t> bytes;
  tv::ByteWriter out(bytes);
  // The fields from here on follow the fixed order of a dialog template. DS_SETFONT is what makes
  // the point size and face name after the caption part of it.
  out.U32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE);
  out.U32(0);
  // Must equal the number of controls the loop below writes.
  out.U16(static_cast<uint16_t>(box.buttons.size()));
  // The position stays 0, 0 because DS_CENTER places the box.
  out.I16(0);
  out.I16(0);
  out.I16(Du(width, kUnitX, 4));
  out.I16(Du(height, kUnitY, 8));
  out.U16(0);  // no menu
  out.U16(0);  // the dialog class
  Text(out, caption);
  out.U16(8);
  Text(out, "MS Sans Serif");
  int x = (width - buttonsWidth) / 2;
  // Each control entry must start on a 4-byte boundary, hence the padding first. The strings
  // before it can end on any even offset.
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    while (bytes.size() % 4) out.U8(0);
    const int id = box.buttons[i];
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == box.defaultAnswer ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // Only the first button opens a group, so the arrow keys move among all of them.
    if (i == 0) style |= WS_GROUP;
    out.U32(style);
    out.U32(0);
    // Positions and button sizes round down, unlike the box size: 75 pixels give exactly 50 units,
    // 23 pixels give 14.
    out.I16(static_cast<short>(x * 4 / kUnitX));
    out.I16(static_cast<short>(buttonsTop * 8 / kUnitY));
    out.I16(static_cast<short>(kButtonWidth * 4 / kUnitX));
    out.I16(static_cast<short>(kButtonHeight * 8 / kUnitY));
    out.U16(static_cast<uint16_t>(id));
    out.U16(0xFFFF);
    out.U16(0x80);  // Button
    Text(out, ButtonCaption(id));
    out.U16(0);  // no creation data
    x += kButtonWidth + kButtonGap;
  }
  return bytes;
}

// --- The classic icons, drawn in 32 x 32 --------------------------------------------
void Balloon(HDC dc, COLORREF fill) {
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Ellipse(dc, 1, 1, 31, 31);
  // The brush has to be deselected before it is deleted. The pen is a stock object and is not
  // deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void Glyph(HDC dc, const char* glyph, COLORREF colour, RECT r) {
  LOGFONTA lf{};
  lf.lfHeight = -22;
  lf.lfWeight = FW_BOLD;
  lstrcpynA(lf.lfFaceName, "Times New Roman", LF_FACESIZE);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawText(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  DeleteObject(font);
}

// Draws at 0, 0 to 32, 32; PaintBox moves the viewport origin to put the icon in place. An unknown
// icon value draws nothing.
void DrawBoxIcon(HDC dc, UINT icon) {
  switch (icon) {
    case MB_ICONHAND:
      Balloon(dc, RGB(255, 0, 0));
      Glyph(dc, "X", RGB(255, 255, 255), RECT{0, 0, 32, 32});
      break;
    case MB_ICONQUESTION:
      Balloon(dc, RGB(255, 255, 255));
      Glyph(dc, "?", RGB(0, 0, 255), RECT{0, 0, 32, 32});
      break;
    case MB_ICONEXCLAMATION: {
      const POINT triangle[] = {{16, 1}, {31, 30}, {1, 30}};
      HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      Polygon(dc, triangle, 3);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
      // The rectangle starts 6 pixels lower so that the mark sits in the wide part of the
      // triangle.
      Glyph(dc, "!", RGB(0, 0, 0), RECT{0, 6, 32, 32});
      break;
    }
    case MB_ICONASTERISK:
      Balloon(dc, RGB(255, 255, 255));
      Glyph(dc, "i", RGB(0, 0, 255), RECT{0, 0, 32, 32});
      break;
    default: break;
  }
}

void PaintBox(HWND hDlg, const Box& box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hDlg, &ps);
  if (box.hasIcon) {
    SetViewportOrgEx(dc, kMargin, kMargin, nullptr);
    DrawBoxIcon(dc, box.type & MB_ICONMASK);
    SetViewportOrgEx(dc, 0, 0, nullptr);
  }
  // WM_GETFONT returns the dialog's own font, so it is only deselected here and not deleted.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(hDlg, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT r = box.textRect;
  DrawText(dc, box.text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  EndPaint(hDlg, &ps);
}

bool HasButton(const Box& box, int id) { return std::find(box.buttons.begin(), box.buttons.end(), id) != box.buttons.end(); }

// The box stays open after help, and without an owner nothing is sent.
void SendHelp(HWND hDlg, const Box& box) {
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.hItemHandle = hDlg;
  GetCursorPos(&info.MousePos);
  if (box.owner) SendMessage(box.owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Esc without a Cancel button: OK when there is one, else nothing (the
// driver's unattended end gives the default button).
void Command(HWND hDlg, const Box& box, int id) {
  // Help is tested first, because the next branch would close the box with IDHELP as its result.
  if (id == IDHELP && HasButton(box, IDHELP)) {
    SendHelp(hDlg, box);
  } else if (HasButton(box, id)) {
    EndDialog(hDlg, id);
  } else if (id == IDCANCEL && tv::dlg::EndingUnattended()) {
    EndDialog(hDlg, box.defaultAnswer);
  } else if (id == IDCANCEL && HasButton(box, IDOK)) {
    // In a box with only OK, Esc arrives as IDCANCEL and returns IDOK. With only Yes and No no
    // branch matches, and the box stays open.
    EndDialog(hDlg, IDOK);
  }
}

INT_PTR CALLBACK BoxProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  // Null until WM_INITDIALOG stores the pointer, which is why the later cases test it.
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtr(hDlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(hDlg, DWLP_USER, lp);
      box = reinterpret_cast<Box*>(lp);
      SendMessage(hDlg, DM_SETDEFID, static_cast<WPARAM>(box->defaultAnswer), 0);
      if (HWND button = GetDlgItem(hDlg, box->defaultAnswer)) {
        tv::dlg::SetDialogFocus(hDlg, button);
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose
        // the first control.
        return FALSE;
      }
      return TRUE;
    }
    case WM_PAINT:
      if (!box) return FALSE;
      PaintBox(hDlg, *box);
      return TRUE;
    case WM_COMMAND:
      if (box) Command(hDlg, *box, LOWORD(wp));
      return TRUE;
    default:
      return FALSE;
  }
}

int ShowBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  Box box;
  box.text = text;
  box.type = type;
  box.owner = tv::dlg::OwnerOf(owner);
  box.buttons = tv::MessageBoxButtons(type);
  box.defaultAnswer = tv::MessageBoxDefaultAnswer(type);
  // MB_USERICON counts as no icon, so no space is reserved for it.
  box.hasIcon = (type & MB_ICONMASK) != 0 && (type & MB_ICONMASK) != MB_USERICON;
  const std::vector<uint8_t> bytes = BoxTemplate(box, caption);
  HWND hDlg = tv::dlg::CreateFromBytes(tv::ThisModule(), bytes, box.owner, BoxProc, reinterpret_cast<LPARAM>(&box),
                                       true, 0);
  // Falling back to the default button gives the caller a usable answer even though nothing was
  // shown.
  if (!hDlg) return box.defaultAnswer;
  if (type & (MB_SYSTEMMODAL | MB_TOPMOST)) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return static_cast<int>(tv::dlg::RunModalDialog(hDlg, box.owner, MSGF_MESSAGEBOX));
}

// The answers file wins even when box windows are shown. With neither, the call returns at once
// with the default button.
int Present(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (auto answer = tv::dlg::TakeAnswersFileBoxAnswer(text)) return *answer;
  if (boxWindowsShown) return ShowBoxWindow(owner, text, caption, type);
  return tv::MessageBoxDefaultAnswer(type);
}

// The comma expression exists for its side effect: initialising this constant registers Present at
// program start, with no call needed from elsewhere.
const bool kInstalled = (tv::SetMessageBoxPresenter(&Present), true);

}  // namespace

namespace tv {

// Read once per box in Present, so a change affects later boxes and not one already open.
void ShowMessageBoxWindows(bool show) { boxWindowsShown = show; }

// Only reports whether windows are wanted and switches nothing itself. An empty TOVREN_ANSWERS
// counts as not set.
bool MessageBoxWindowsWanted() {
  const char* answers = std::getenv("TOVREN_ANSWERS");
  return std::strcmp(DisplayBackend(), "x11") == 0 && !(answers && *answers);
}

}  // namespace tv
