// Creating dialogs from templates: the font and its dialog units, the
// window's place and styles, the controls in template order, WM_INITDIALOG
// and the first focus.
#include "DialogState.h"
#include "DialogTemplate.h"

#include "win32/WinText.h"

#include <cstring>

namespace tv::dlg {
namespace {

constexpr size_t kUnboundedTemplate = 0x10000;  // an indirect template of unknown size
constexpr int kScreenDpi = 96;

// Set for the window being created, so that DefDlgProc can give the dialog
// procedure its window word before WM_CREATE.
thread_local DLGPROC pendingProc = nullptr;

bool IsMsSansSerif(const char* face) {
  static constexpr char kFace[] = "ms sans serif";
  if (!face || std::strlen(face) != sizeof kFace - 1) return false;
  for (size_t i = 0; kFace[i]; ++i)
    if (AnsiToLower(face[i]) != kFace[i]) return false;
  return true;
}

HFONT CreateTemplateFont(const DialogTemplate& t) {
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(t.pointSize, kScreenDpi, 72);
  lf.lfWeight = t.extended && t.weight ? t.weight : FW_NORMAL;
  lf.lfItalic = t.extended ? t.italic : 0;
  lf.lfCharSet = t.extended ? t.charset : DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, t.typeface.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

RECT UnitsToPixels(const DialogState& s, short x, short y, short cx, short cy) {
  return RECT{MulDiv(x, s.unitX, 4), MulDiv(y, s.unitY, 8), MulDiv(x + cx, s.unitX, 4), MulDiv(y + cy, s.unitY, 8)};
}

DWORD WindowStyle(const DialogTemplate& t) {
  DWORD style = t.style & ~WS_VISIBLE;
  if (t.style & DS_CONTROL) style = (style & ~(WS_CAPTION | WS_SYSMENU)) | WS_CHILD;
  return style;
}

DWORD WindowExStyle(const DialogTemplate& t) {
  DWORD exStyle = t.exStyle;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
  if (t.style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
  return exStyle;
}

// The window's rectangle: the template gives the client area's size and the
// window's place, relative to the parent's client area (a child or a popup
// without DS_ABSALIGN) or centred on the screen with DS_CENTER.
RECT WindowRect(const DialogTemplate& t, const DialogState& s, DWORD style, DWORD exStyle, HWND parent,
                bool hasMenu) {
  RECT client = UnitsToPixels(s, 0, 0, t.cx, t.cy);
  AdjustWindowRectEx(&client, style, hasMenu, exStyle);
  const int cx = client.right - client.left, cy = client.bottom - client.top;
  POINT at{MulDiv(t.x, s.unitX, 4), MulDiv(t.y, s.unitY, 8)};
  if (t.style & (DS_CENTER | DS_CENTERMOUSE)) {
    at = {(GetSystemMetrics(SM_CXSCREEN) - cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - cy) / 2};
    if (style & WS_CHILD) ScreenToClient(parent, &at);
  } else if (!(style & WS_CHILD) && parent && !(t.style & DS_ABSALIGN)) {
    ClientToScreen(parent, &at);
  }
  return RECT{at.x, at.y, at.x + cx, at.y + cy};
}

// An ordinal title travels as 0xFF and the ordinal's two bytes.
std::string ItemTitle(const NameOrOrdinal& title) {
  if (!title.present) return {};
  if (!title.isOrdinal) return title.text;
  return std::string{'\xFF', static_cast<char>(title.ordinal & 0xFF), static_cast<char>(title.ordinal >> 8)};
}

// The controls' Z order is the template's (the tab order); a control that
// the window tree linked elsewhere is moved below the one before it.
void KeepTemplateOrder(HWND ctl, HWND previous) {
  if (GetWindow(ctl, GW_HWNDPREV) == previous) return;
  SetWindowPos(ctl, previous ? previous : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

bool CreateItems(HWND hDlg, HINSTANCE instance, const DialogTemplate& t, const DialogState& s) {
  HWND previous = nullptr;
  for (const ItemTemplate& item : t.items) {
    const RECT r = UnitsToPixels(s, item.x, item.y, item.cx, item.cy);
    const std::string title = ItemTitle(item.title);
    const std::string cls = ItemClassName(item.windowClass);
    void* data = item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data());
    HWND ctl = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), title.c_str(),
                              item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, hDlg,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, data);
    if (!ctl) {
      if (!(t.style & DS_NOFAILCREATE)) return false;
      continue;
    }
    KeepTemplateOrder(ctl, previous);
    previous = ctl;
    if (s.font) SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
  }
  return true;
}

// The template's first default push button is the dialog's default.
WORD TemplateDefaultId(HWND hDlg) {
  for (HWND ctl : DialogControls(hDlg, true))
    if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return static_cast<WORD>(GetDlgCtrlID(ctl));
  return 0;
}

HMENU TemplateMenu(HINSTANCE instance, const NameOrOrdinal& menu) {
  if (!menu.present) return nullptr;
  return LoadMenu(instance, menu.isOrdinal ? MAKEINTRESOURCE(menu.ordinal) : menu.text.c_str());
}

}  // namespace

size_t IndirectTemplateSize(const void* p) {
  if (HGLOBAL block = GlobalHandle(p)) {
    const void* start = GlobalLock(block);
    GlobalUnlock(block);
    if (start == p) return GlobalSize(block);
  }
  return kUnboundedTemplate;
}

DLGPROC TakePendingDialogProc() {
  DLGPROC proc = pendingProc;
  pendingProc = nullptr;
  return proc;
}

void DialogUnitsOf(HFONT font, const char* face, int pointSize, int& unitX, int& unitY) {
  // The original's "MS Sans Serif" is a bitmap face with these cells at
  // 96 dots per inch; its stand-in's letters are a little wider. Sizes
  // below 8 points are drawn at 8, the face's smallest.
  if (IsMsSansSerif(face) && pointSize <= 8) {
    unitX = 6;
    unitY = 13;
    return;
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE size{};
  GetTextExtentPoint32(dc, kLetters, 52, &size);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  unitX = (size.cx + 26) / 52;
  unitY = tm.tmHeight;
}

HWND CreateFromBytes(HINSTANCE instance, std::span<const uint8_t> bytes, HWND parent, DLGPROC proc, LPARAM param,
                     bool modal, int templateId) {
  const std::optional<DialogTemplate> t = ReadDialogTemplate(bytes);
  if (!t) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto state = std::make_shared<DialogState>();
  state->modal = modal;
  state->templateId = templateId;
  if (t->hasFont) {
    state->font = CreateTemplateFont(*t);
    state->ownsFont = state->font != nullptr;
    DialogUnitsOf(state->font, t->typeface.c_str(), t->pointSize, state->unitX, state->unitY);
  } else {
    const LONG units = GetDialogBaseUnits();
    state->unitX = LOWORD(units);
    state->unitY = HIWORD(units);
  }
  const DWORD style = WindowStyle(*t);
  const DWORD exStyle = WindowExStyle(*t);
  HMENU menu = (style & WS_CHILD) ? nullptr : TemplateMenu(instance, t->menu);
  const RECT r = WindowRect(*t, *state, style, exStyle, parent, menu != nullptr);
  const std::string cls = t->windowClass.present ? ItemClassName(t->windowClass) : "#32770";

  pendingProc = proc;
  HWND hDlg = CreateWindowEx(exStyle, cls.c_str(), t->caption.c_str(), style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, menu, instance, nullptr);
  pendingProc = nullptr;
  if (!hDlg) {
    if (state->ownsFont) DeleteObject(state->font);
    return nullptr;
  }
  AddDialog(hDlg, state);
  if (proc && !GetWindowLongPtr(hDlg, DWLP_DLGPROC)) SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (state->font) SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  if (!CreateItems(hDlg, instance, *t, *state)) {
    DestroyWindow(hDlg);
    return nullptr;
  }
  state->defId = TemplateDefaultId(hDlg);

  HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  const LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hDlg)) return nullptr;
  if (setFocus && first && IsWindow(first)) SetDialogFocus(hDlg, first);
  // A modal dialog is shown by its loop, once its owner is disabled.
  if ((t->style & WS_VISIBLE) && !modal) ShowWindow(hDlg, SW_SHOWNORMAL);
  return hDlg;
}

}  // namespace tv::dlg

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  HRSRC res = FindResource(hInstance, lpTemplateName, RT_DIALOG);
  const void* bytes = res ? LockResource(LoadResource(hInstance, res)) : nullptr;
  if (!bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const int id = IS_INTRESOURCE(lpTemplateName) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(lpTemplateName)) : 0;
  return tv::dlg::CreateFromBytes(hInstance,
                                  {static_cast<const uint8_t*>(bytes), SizeofResource(hInstance, res)},
                                  hWndParent, lpDialogFunc, dwInitParam, false, id);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  if (!lpTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(lpTemplate);
  return tv::dlg::CreateFromBytes(hInstance, {bytes, tv::dlg::IndirectTemplateSize(lpTemplate)}, hWndParent,
                                  lpDialogFunc, dwInitParam, false, 0);
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  auto state = tv::dlg::FindDialog(hDlg);
  if (!state || !lpRect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  lpRect->left = MulDiv(lpRect->left, state->unitX, 4);
  lpRect->right = MulDiv(lpRect->right, state->unitX, 4);
  lpRect->top = MulDiv(lpRect->top, state->unitY, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, state->unitY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  // The original's system font at 96 dots per inch.
  return MAKELONG(8, 16);
}
