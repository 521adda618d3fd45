// Property sheets: the sheet is a dialog of its own with a tab control, the
// pages are dialogs from their templates made children of the sheet the
// first time they are shown, and the buttons turn into the PSN_
// notifications that the pages answer through DWLP_MSGRESULT.
#include <commctrl.h>
#include <windows.h>

#include "PropertySheetTemplate.h"
#include "controls/DialogDriver.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The object behind a page handle: a copy of the caller's record. Strings, templates and other
// things the record points to are not copied, so they must stay valid while the page lives; titles
// and templates are read from them later.
struct _PSP {
  PROPSHEETPAGEA psp{};
};

namespace {

constexpr int kTabId = 0x3020;
constexpr int kApplyId = ID_APPLY_NOW;
constexpr UINT kMaxPages = 100;
// Sheet layout in dialog units: margins, buttons and the gap between them.
constexpr int kMargin = 4, kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;
// A sheet whose pages have no size still shows a usable area.
constexpr SIZE kMinPage = {212, 114};

// --- Page handles: only handles made here are followed --------------------------

std::mutex& HandleMutex() {
  static std::mutex m;
  return m;
}
std::set<HPROPSHEETPAGE>& Handles() {
  static std::set<HPROPSHEETPAGE> handles;
  return handles;
}
// Looks the handle up without following it, so a foreign or already released handle is simply
// answered with false.
bool IsPageHandle(HPROPSHEETPAGE page) {
  std::lock_guard lock(HandleMutex());
  return page && Handles().count(page) > 0;
}

HPROPSHEETPAGE NewPage(const PROPSHEETPAGEA& record) {
  auto* page = new _PSP;
  page->psp = record;  // our record, whatever version its dwSize names
  {
    // The lock ends before the page's callback runs. The mutex is not recursive, so a callback
    // that creates or destroys a page would otherwise block itself.
    std::lock_guard lock(HandleMutex());
    Handles().insert(page);
  }
  if ((page->psp.dwFlags & PSP_USECALLBACK) && page->psp.pfnCallback)
    page->psp.pfnCallback(nullptr, PSPCB_ADDREF, &page->psp);
  return page;
}

void ReleasePage(HPROPSHEETPAGE page) {
  {
    std::lock_guard lock(HandleMutex());
    // Removing the handle from the set decides who releases the page; a second release finds
    // nothing and returns before touching the record.
    if (!Handles().erase(page)) return;
  }
  if ((page->psp.dwFlags & PSP_USECALLBACK) && page->psp.pfnCallback)
    page->psp.pfnCallback(nullptr, PSPCB_RELEASE, &page->psp);
  delete page;
}

// A text given as a string or as a string id of the module.
std::string TextOf(HINSTANCE module, LPCSTR text) {
  if (!text) return {};
  // A pointer value below 0x10000 is a string id and must not be read as text. A missing string
  // gives an empty text.
  if (IS_INTRESOURCE(text)) {
    char buffer[512] = {};
    LoadString(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, sizeof buffer);
    return buffer;
  }
  return text;
}

std::string SheetTitle(DWORD flags, const std::string& caption) {
  return (flags & PSH_PROPTITLE) ? "Egenskaper for " + caption : caption;
}

// --- The sheet ---------------------------------------------------------------------

struct PageState {
  HPROPSHEETPAGE page = nullptr;
  HWND hwnd = nullptr;
  bool changed = false;
};

// Entry i of pages belongs to tab i, so adding and removing must change both together. The value
// -1 in current means that no page is shown, and ended means that a button has finished the sheet,
// though its window may still exist.
struct Sheet {
  PROPSHEETHEADERA header{};
  std::string caption;
  bool modal = false;
  HWND hwnd = nullptr, tab = nullptr;
  HWND ok = nullptr, cancel = nullptr, apply = nullptr, help = nullptr;
  HHOOK keyHook = nullptr;
  std::vector<PageState> pages;
  SIZE pageSize{};  // pixels
  int current = -1;
  bool ended = false;
  bool applied = false;
  INT_PTR restart = 0;  // ID_PSRESTARTWINDOWS / ID_PSREBOOTSYSTEM asked by a page
  INT_PTR result = 0;
};

// Finds the sheet for a window without owning it. A modeless sheet is owned by the map below, a
// modal one by the running PropertySheet call.
std::map<HWND, Sheet*>& Sheets() {
  static std::map<HWND, Sheet*> sheets;
  return sheets;
}
std::map<HWND, std::unique_ptr<Sheet>>& ModelessSheets() {
  static std::map<HWND, std::unique_ptr<Sheet>> sheets;
  return sheets;
}
Sheet* SheetOf(HWND hwnd) {
  auto it = Sheets().find(hwnd);
  return it == Sheets().end() ? nullptr : it->second;
}

// A page without a window cannot be asked and answers 0, which the callers take as consent. For
// other pages the answer is what the page set in DWLP_MSGRESULT.
LRESULT Notify(Sheet& s, int index, UINT code, LPARAM lParam) {
  HWND page = s.pages[index].hwnd;
  if (!page) return 0;
  PSHNOTIFY n{};
  n.hdr.hwndFrom = s.hwnd;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lParam = lParam;
  return SendMessage(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// Accepts the page's window or a control inside it, at any depth.
int IndexOfWindow(const Sheet& s, HWND page) {
  for (size_t i = 0; i < s.pages.size(); ++i)
    if (s.pages[i].hwnd && (s.pages[i].hwnd == page || IsChild(s.pages[i].hwnd, page))) return static_cast<int>(i);
  return -1;
}
int IndexOfPage(const Sheet& s, HPROPSHEETPAGE page) {
  for (size_t i = 0; i < s.pages.size(); ++i)
    if (s.pages[i].page == page) return static_cast<int>(i);
  return -1;
}

// The page's template, whole, as a child of the sheet.
std::optional<tv::sheet::TemplateBytes> PageTemplate(const PROPSHEETPAGEA& psp) {
  // A template in memory comes without a size, so a fixed bound is passed for it; a resource is
  // read with its real size.
  if (psp.dwFlags & PSP_DLGINDIRECT) return tv::sheet::ReadTemplate(psp.pResource, 0x10000);
  HRSRC found = FindResource(psp.hInstance, psp.pszTemplate, RT_DIALOG);
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(psp.hInstance, found);
  return tv::sheet::ReadTemplate(LockResource(loaded), SizeofResource(psp.hInstance, found));
}

// Without PSP_USETITLE the caption in the page's template is the title, and a template that cannot
// be read gives an empty one.
std::string PageTitle(const PROPSHEETPAGEA& psp) {
  if (psp.dwFlags & PSP_USETITLE) return TextOf(psp.hInstance, psp.pszTitle);
  auto t = PageTemplate(psp);
  return t ? t->caption : std::string();
}

// Where the pages go, in the sheet's client coordinates.
RECT PageRect(const Sheet& s) {
  RECT r{};
  GetWindowRect(s.tab, &r);
  MapWindowPoints(nullptr, s.hwnd, reinterpret_cast<POINT*>(&r), 2);
  // The tab control turns its own window rectangle, with its corner at 0,0, into the area below
  // the tabs; the result is then moved to the control's place in the sheet.
  RECT display = {0, 0, r.right - r.left, r.bottom - r.top};
  SendMessage(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  OffsetRect(&display, r.left, r.top);
  return display;
}

// Makes the page's window on first use and leaves it hidden for Activate to show. A failure leaves
// hwnd null, so the next activation tries again.
bool CreatePageWindow(Sheet& s, int index) {
  PageState& state = s.pages[index];
  if (state.hwnd) return true;
  PROPSHEETPAGEA& psp = state.page->psp;
  auto t = PageTemplate(psp);
  if (!t) return false;
  tv::sheet::MakeChildPage(*t);
  // The page's callback may forbid the page by answering 0 to PSPCB_CREATE.
  if ((psp.dwFlags & PSP_USECALLBACK) && psp.pfnCallback && psp.pfnCallback(nullptr, PSPCB_CREATE, &psp) == 0)
    return false;
  HGLOBAL block = tv::sheet::TemplateBlock(t->bytes);
  if (!block) return false;
  auto* bytes = static_cast<const DLGTEMPLATE*>(GlobalLock(block));
  // The page gets a pointer to the sheet's own record as its WM_INITDIALOG parameter. The record
  // is a separate heap object, so it keeps its address when the pages vector grows.
  HWND page = CreateDialogIndirectParam(psp.hInstance, bytes, s.hwnd, psp.pfnDlgProc, reinterpret_cast<LPARAM>(&psp));
  GlobalUnlock(block);
  GlobalFree(block);
  if (!page) return false;
  state.hwnd = page;
  const RECT r = PageRect(s);
  SetWindowPos(page, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_HIDEWINDOW);
  return true;
}

// Asks the shown page whether it may be left; any answer other than FALSE refuses. With no page
// shown there is nobody to object.
bool KillActive(Sheet& s) {
  if (s.current < 0) return true;
  return Notify(s, s.current, PSN_KILLACTIVE, 0) == FALSE;
}

void FocusPage(Sheet& s) {
  if (s.current < 0) return;
  // A null start gives the page's first tab stop. A page without one leaves the focus on the tab
  // control.
  HWND first = GetNextDlgTabItem(s.pages[s.current].hwnd, nullptr, FALSE);
  SetFocus(first ? first : s.tab);
}

// Shows page `index`; the page may refuse (PSN_SETACTIVE answering -1), and
// the page shown before may refuse to go (PSN_KILLACTIVE) when askCurrent.
bool Activate(Sheet& s, int index, bool askCurrent) {
  if (index < 0 || index >= static_cast<int>(s.pages.size())) return false;
  // Choosing the shown page again succeeds without sending it any notification.
  if (index == s.current) return true;
  if (askCurrent && !KillActive(s)) return false;
  // The window must exist before PSN_SETACTIVE, since Notify skips pages that have none.
  if (!CreatePageWindow(s, index)) return false;
  if (Notify(s, index, PSN_SETACTIVE, 0) == -1) {
    // After a click the tab control has already moved to the new tab, so its selection is set
    // back. TCM_SETCURSEL sends no TCN_ notifications, so this does not start another change.
    if (s.current >= 0) SendMessage(s.tab, TCM_SETCURSEL, s.current, 0);
    return false;
  }
  const int previous = s.current;
  s.current = index;
  SendMessage(s.tab, TCM_SETCURSEL, index, 0);
  ShowWindow(s.pages[index].hwnd, SW_SHOW);
  if (previous >= 0 && s.pages[previous].hwnd) ShowWindow(s.pages[previous].hwnd, SW_HIDE);
  return true;
}

void UpdateApplyButton(Sheet& s) {
  if (!s.apply) return;
  const bool any = std::any_of(s.pages.begin(), s.pages.end(), [](const PageState& p) { return p.changed; });
  EnableWindow(s.apply, any);
}

// PSN_APPLY to every page made so far, once each; a page that refuses stops
// it (PSNRET_INVALID shows that page, PSNRET_INVALID_NOCHANGEPAGE keeps the
// current one).
bool ApplyAll(Sheet& s, bool closing) {
  // Pages that were never shown have no window and are passed over, since the user cannot have
  // changed them.
  for (size_t i = 0; i < s.pages.size(); ++i) {
    if (!s.pages[i].hwnd) continue;
    const LRESULT r = Notify(s, static_cast<int>(i), PSN_APPLY, closing);
    if (r == PSNRET_INVALID) {
      // The current page is not asked again, because PressOk and PressApply got its consent before
      // coming here.
      Activate(s, static_cast<int>(i), false);
      return false;
    }
    if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
  }
  // Stays set for the rest of the sheet's life, so that a Cancel after a successful Apply still
  // reports a change.
  s.applied = true;
  for (auto& p : s.pages) p.changed = false;
  UpdateApplyButton(s);
  return true;
}

void End(Sheet& s, int button) {
  s.ended = true;
  // A restart request outranks the rest. Otherwise OK, or Apply followed by Cancel, gives 1, and
  // Cancel alone gives 0.
  s.result = s.restart ? s.restart : (s.applied || button == IDOK ? 1 : 0);
  // Hiding is enough for a modal sheet, because RunModal sees ended and destroys the window. A
  // modeless sheet stays until its owner destroys it.
  if (s.modal) ShowWindow(s.hwnd, SW_HIDE);
}

// PSN_KILLACTIVE comes first so that the shown page can check its input before any page is told to
// save.
void PressOk(Sheet& s) {
  if (!KillActive(s)) return;
  if (!ApplyAll(s, true)) return;
  End(s, IDOK);
}

bool PressApply(Sheet& s) {
  if (!KillActive(s)) return false;
  const bool done = ApplyAll(s, false);
  // The page that was left for the apply is entered again.
  if (s.current >= 0) Notify(s, s.current, PSN_SETACTIVE, 0);
  return done;
}

void PressCancel(Sheet& s) {
  // The shown page may refuse the cancel; once it agrees, each page that has a window is told to
  // drop its changes.
  if (s.current >= 0 && Notify(s, s.current, PSN_QUERYCANCEL, 0) != 0) return;
  for (size_t i = 0; i < s.pages.size(); ++i) Notify(s, static_cast<int>(i), PSN_RESET, 0);
  End(s, IDCANCEL);
}

void PressHelp(Sheet& s) {
  if (s.current >= 0) Notify(s, s.current, PSN_HELP, 0);
}

bool PressButton(Sheet& s, int button) {
  switch (button) {
    case PSBTN_OK: PressOk(s); return true;
    case PSBTN_APPLYNOW: PressApply(s); return true;
    case PSBTN_CANCEL: PressCancel(s); return true;
    case PSBTN_HELP: PressHelp(s); return true;
    default: return false;
  }
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the pages.
bool TurnPageKey(Sheet& s, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
  // The hook sees the messages of the whole thread, so keys meant for windows outside this sheet
  // are let through.
  if (msg.hwnd != s.hwnd && !IsChild(s.hwnd, msg.hwnd)) return false;
  int step = 0;
  if (msg.wParam == VK_TAB) step = (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1;
  if (msg.wParam == VK_NEXT) step = 1;
  if (msg.wParam == VK_PRIOR) step = -1;
  if (step == 0 || s.pages.empty()) return false;
  const int n = static_cast<int>(s.pages.size());
  // Adding n keeps the sum from going negative: with 3 pages, stepping back from page 0 gives (0 -
  // 1 + 3) % 3 = 2. The key counts as used even when the page refuses to turn.
  if (Activate(s, ((s.current < 0 ? 0 : s.current) + step + n) % n, true)) FocusPage(s);
  return true;
}

LRESULT CALLBACK TurnPageHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  // A message that is merely peeked at comes by again when it is removed, so acting on PM_REMOVE
  // alone turns the page once.
  if (code == HC_ACTION && wParam == PM_REMOVE && msg) {
    for (auto& [hwnd, s] : Sheets()) {
      if (!s->ended && TurnPageKey(*s, *msg)) {
        // Blanking the message keeps the key from the focused control. It also stops the hooks of
        // other open sheets, which act on WM_KEYDOWN, from turning a page for the same key.
        msg->message = WM_NULL;
        break;
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// --- Pages added and removed -----------------------------------------------------

void InsertTab(Sheet& s, int index) {
  const std::string title = PageTitle(s.pages[index].page->psp);
  TCITEM item{};
  item.mask = TCIF_TEXT;
  // The structure wants a non-const pointer, but the tab control just copies the text when
  // inserting.
  item.pszText = const_cast<char*>(title.c_str());
  SendMessage(s.tab, TCM_INSERTITEM, index, reinterpret_cast<LPARAM>(&item));
}

bool InsertPage(Sheet& s, int index, HPROPSHEETPAGE page) {
  if (!IsPageHandle(page) || s.pages.size() >= kMaxPages) return false;
  index = std::clamp(index, 0, static_cast<int>(s.pages.size()));
  s.pages.insert(s.pages.begin() + index, PageState{page});
  // The shown page keeps its identity when something is put before it: with page 2 shown, an
  // insert at 1 makes it page 3.
  if (s.current >= index) ++s.current;
  InsertTab(s, index);
  // A sheet that shows no page at all shows the new one.
  if (s.current < 0) Activate(s, index, false);
  return true;
}

void RemovePage(Sheet& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.pages.size())) return;
  // Copied because the entry is erased below. The window goes before the record, as the page was
  // given a pointer to that record.
  PageState state = s.pages[index];
  if (state.hwnd) DestroyWindow(state.hwnd);
  ReleasePage(state.page);
  s.pages.erase(s.pages.begin() + index);
  SendMessage(s.tab, TCM_DELETEITEM, index, 0);
  if (index == s.current) {
    // Cleared before the next activation, so that Activate neither takes the new page at this
    // index for the shown one nor tries to hide the destroyed window.
    s.current = -1;
    // The page that moved into the gap is shown, or the new last one: removing page 2 of 0 to 2
    // shows page 1.
    if (!s.pages.empty()) Activate(s, std::min(index, static_cast<int>(s.pages.size()) - 1), false);
  } else if (index < s.current) {
    --s.current;
  }
  UpdateApplyButton(s);
}

// --- Start-up --------------------------------------------------------------------

SIZE LargestPage(const Sheet& s) {
  SIZE largest{0, 0};
  for (const auto& p : s.pages) {
    if (auto t = PageTemplate(p.page->psp)) {
      largest.cx = std::max(largest.cx, t->size.cx);
      largest.cy = std::max(largest.cy, t->size.cy);
    }
  }
  if (largest.cx <= 0 || largest.cy <= 0) largest = kMinPage;
  return largest;
}

// The size is a placeholder until Layout runs. The font is taken from the sheet, as plain child
// windows do not inherit it.
HWND MakeChild(Sheet& s, LPCSTR cls, LPCSTR text, DWORD style, int id) {
  HWND child = CreateWindowEx(0, cls, text, WS_CHILD | style, 0, 0, 10, 10, s.hwnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessage(child, WM_SETFONT, SendMessage(s.hwnd, WM_GETFONT, 0, 0), FALSE);
  return child;
}

void Layout(Sheet& s) {
  // MapDialogRect scales left and right by the horizontal unit and top and bottom by the vertical
  // one, so one rectangle converts margins and button size together.
  RECT units = {kMargin, kMargin, kButtonWidth, kButtonHeight};
  MapDialogRect(s.hwnd, &units);
  const int margin = units.left, gapY = units.top, bw = units.right, bh = units.bottom;
  RECT gap = {kButtonGap, 0, 0, 0};
  MapDialogRect(s.hwnd, &gap);

  RECT tab = {0, 0, s.pageSize.cx, s.pageSize.cy};
  // TRUE asks the reverse question: how large the tab control must be to hold a page of this size.
  // The answer can begin at negative coordinates, so it is moved to the margin.
  SendMessage(s.tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
  OffsetRect(&tab, margin - tab.left, margin - tab.top);
  MoveWindow(s.tab, tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top, FALSE);

  // The buttons right-aligned under the tab control, hidden ones taking no room.
  int x = tab.right;
  const int y = tab.bottom + gapY;
  // Placed from the right edge leftwards, which gives OK, Cancel, Apply, Help on screen.
  for (HWND button : {s.help, s.apply, s.cancel, s.ok}) {
    // The style bit is tested because IsWindowVisible would answer no for every button while the
    // sheet itself is hidden.
    if (!button || !(GetWindowLong(button, GWL_STYLE) & WS_VISIBLE)) continue;
    x -= bw;
    MoveWindow(button, x, y, bw, bh, FALSE);
    x -= gap.left;
  }
  RECT window = {0, 0, tab.right + margin, y + bh + margin};
  AdjustWindowRectEx(&window, GetWindowLong(s.hwnd, GWL_STYLE), FALSE, GetWindowLong(s.hwnd, GWL_EXSTYLE));
  SetWindowPos(s.hwnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Over the owner, else in the middle of the screen.
void Centre(Sheet& s) {
  RECT area{};
  HWND owner = GetWindow(s.hwnd, GW_OWNER);
  if (!owner || !GetWindowRect(owner, &area) || IsIconic(owner))
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT r{};
  GetWindowRect(s.hwnd, &r);
  // An owner from 100 to 500 and a sheet 200 wide give x = (600 - 200) / 2 = 200. The lower limit
  // of 0 keeps the top left corner on the screen.
  const int x = std::max(0, (area.left + area.right - (r.right - r.left)) / 2);
  const int y = std::max(0, (area.top + area.bottom - (r.bottom - r.top)) / 2);
  SetWindowPos(s.hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int StartPage(const Sheet& s) {
  // The start page can be named by its title, compared without regard to case; a title or number
  // that matches no page gives the first page.
  if (s.header.dwFlags & PSH_USEPSTARTPAGE) {
    const std::string wanted = TextOf(s.header.hInstance, s.header.pStartPage);
    for (size_t i = 0; i < s.pages.size(); ++i)
      if (lstrcmpi(PageTitle(s.pages[i].page->psp).c_str(), wanted.c_str()) == 0) return static_cast<int>(i);
    return 0;
  }
  return s.header.nStartPage < s.pages.size() ? static_cast<int>(s.header.nStartPage) : 0;
}

void Initialise(Sheet& s) {
  s.tab = MakeChild(s, WC_TABCONTROL, "", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, kTabId);
  // Tabs go in before Layout, which asks the tab control how much room they take.
  for (size_t i = 0; i < s.pages.size(); ++i) InsertTab(s, static_cast<int>(i));
  s.ok = MakeChild(s, "Button", "OK", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, IDOK);
  s.cancel = MakeChild(s, "Button", "Avbryt", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);
  if (!(s.header.dwFlags & PSH_NOAPPLYNOW))
    s.apply = MakeChild(s, "Button", "&Bruk", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, kApplyId);
  const bool help = (s.header.dwFlags & PSH_HASHELP) != 0;
  // The help button is made in any case, but without PSH_HASHELP it is hidden, and Layout gives it
  // no room.
  s.help = MakeChild(s, "Button", "Hjelp", (help ? WS_VISIBLE : 0) | WS_TABSTOP | BS_PUSHBUTTON, IDHELP);
  // The buttons are made after the dialog looked for its default one in the
  // (empty) template: OK is named the default here, so it keeps the default
  // border and Enter whenever the focus is on a control that is no button.
  SendMessage(s.hwnd, DM_SETDEFID, IDOK, 0);

  RECT page = {0, 0, LargestPage(s).cx, LargestPage(s).cy};
  MapDialogRect(s.hwnd, &page);
  s.pageSize = {page.right, page.bottom};
  Layout(s);
  Centre(s);
  SetWindowText(s.hwnd, SheetTitle(s.header.dwFlags, s.caption).c_str());
  if ((s.header.dwFlags & PSH_USECALLBACK) && s.header.pfnCallback)
    s.header.pfnCallback(s.hwnd, PSCB_INITIALIZED, 0);

  const int start = StartPage(s);
  if (!Activate(s, start, false)) {
    // When the wanted page refuses or cannot be made, the others are tried in order until one is
    // shown.
    for (int i = 0; i < static_cast<int>(s.pages.size()) && s.current < 0; ++i)
      if (i != start) Activate(s, i, false);
  }
  FocusPage(s);
  s.keyHook = SetWindowsHookEx(WH_GETMESSAGE, &TurnPageHook, nullptr, GetCurrentThreadId());
}

// Also runs when the sheet could not be created. Emptying the list makes a second call harmless,
// since no page is left to release.
void ReleaseAll(Sheet& s) {
  if (s.keyHook) UnhookWindowsHookEx(s.keyHook);
  s.keyHook = nullptr;
  for (auto& p : s.pages) {
    if (p.hwnd) DestroyWindow(p.hwnd);
    ReleasePage(p.page);
  }
  s.pages.clear();
}

// --- Messages to the sheet ----------------------------------------------------------

LRESULT SheetMessage(Sheet& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PSM_SETCURSEL: {
      // A page handle in lParam wins over the index. An unknown handle becomes -1, which Activate
      // turns down.
      const int index = lParam ? IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam);
      return Activate(s, index, true);
    }
    // Template ids are compared as pointer values, so a template given by name matches only
    // through the very same pointer.
    case PSM_SETCURSELID:
      for (size_t i = 0; i < s.pages.size(); ++i)
        if (s.pages[i].page->psp.pszTemplate == reinterpret_cast<LPCSTR>(lParam)) return Activate(s, static_cast<int>(i), true);
      return FALSE;
    case PSM_ADDPAGE: return InsertPage(s, static_cast<int>(s.pages.size()), reinterpret_cast<HPROPSHEETPAGE>(lParam));
    case PSM_INSERTPAGE: {
      int index = static_cast<int>(wParam);
      // A value above 0xFFFF is a page handle and the new page goes after it; an unknown handle
      // gives -1 + 1 = 0, the front.
      if (wParam > 0xFFFF) index = IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(wParam)) + 1;
      return InsertPage(s, index, reinterpret_cast<HPROPSHEETPAGE>(lParam));
    }
    case PSM_REMOVEPAGE: {
      const int index = lParam ? IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam);
      RemovePage(s, index);
      return TRUE;
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED: {
      const int index = IndexOfWindow(s, reinterpret_cast<HWND>(wParam));
      if (index >= 0) s.pages[index].changed = msg == PSM_CHANGED;
      UpdateApplyButton(s);
      return TRUE;
    }
    case PSM_CANCELTOCLOSE:
      SetWindowText(s.ok, "Lukk");
      EnableWindow(s.cancel, FALSE);
      return TRUE;
    case PSM_QUERYSIBLINGS:
      // The first page with a nonzero answer ends the round, and its answer is returned.
      for (auto& p : s.pages)
        if (p.hwnd)
          if (LRESULT r = SendMessage(p.hwnd, PSM_QUERYSIBLINGS, wParam, lParam)) return r;
      return 0;
    case PSM_APPLY: return PressApply(s);
    case PSM_SETTITLE:
      s.caption = TextOf(s.header.hInstance, reinterpret_cast<LPCSTR>(lParam));
      SetWindowText(s.hwnd, SheetTitle(static_cast<DWORD>(wParam), s.caption).c_str());
      return TRUE;
    case PSM_PRESSBUTTON: return PressButton(s, static_cast<int>(wParam));
    // The requests are combined with OR, and since the reboot value contains the restart bit, a
    // reboot request wins in either order.
    case PSM_RESTARTWINDOWS: s.restart |= ID_PSRESTARTWINDOWS; return TRUE;
    case PSM_REBOOTSYSTEM: s.restart |= ID_PSREBOOTSYSTEM; return TRUE;
    case PSM_GETTABCONTROL: return reinterpret_cast<LRESULT>(s.tab);
    case PSM_GETCURRENTPAGEHWND:
      // Zero after the sheet has ended tells the owner of a modeless sheet that it is time to
      // destroy it.
      return s.ended || s.current < 0 ? 0 : reinterpret_cast<LRESULT>(s.pages[s.current].hwnd);
    case PSM_ISDIALOGMESSAGE: {
      auto* m = reinterpret_cast<MSG*>(lParam);
      if (!m) return FALSE;
      // Page turning is tried first, because IsDialogMessage would handle the Tab key itself.
      return TurnPageKey(s, *m) || IsDialogMessage(s.hwnd, m);
    }
    case PSM_HWNDTOINDEX: return IndexOfWindow(s, reinterpret_cast<HWND>(wParam));
    case PSM_INDEXTOHWND:
      return wParam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wParam].hwnd) : 0;
    case PSM_PAGETOINDEX: return IndexOfPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam));
    case PSM_INDEXTOPAGE:
      return wParam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wParam].page) : 0;
    case PSM_IDTOINDEX:
      for (size_t i = 0; i < s.pages.size(); ++i)
        if (s.pages[i].page->psp.pszTemplate == reinterpret_cast<LPCSTR>(lParam)) return static_cast<LRESULT>(i);
      return -1;
    case PSM_INDEXTOID:
      return wParam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wParam].page->psp.pszTemplate) : 0;
    case PSM_GETRESULT: return s.ended ? s.result : -1;
    case PSM_RECALCPAGESIZES: return TRUE;
    default: return 0;
  }
}

bool IsSheetMessage(UINT msg) { return msg >= PSM_SETCURSEL && msg <= PSM_RECALCPAGESIZES; }

INT_PTR CALLBACK SheetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* s = reinterpret_cast<Sheet*>(lParam);
    s->hwnd = hwnd;
    // Registered before Initialise, as the pages made there may send messages to the sheet, and
    // these are looked up in this map.
    Sheets()[hwnd] = s;
    Initialise(*s);
    return FALSE;  // the focus is set
  }
  Sheet* s = SheetOf(hwnd);
  if (!s) return FALSE;
  if (IsSheetMessage(msg)) {
    // A dialog procedure's own return value just says that the message was handled; the sender
    // receives what is stored here.
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, SheetMessage(*s, msg, wParam, lParam));
    return TRUE;
  }
  switch (msg) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: PressOk(*s); return TRUE;
        case IDCANCEL: PressCancel(*s); return TRUE;
        case kApplyId: PressApply(*s); return TRUE;
        case IDHELP: PressHelp(*s); return TRUE;
        default: return FALSE;
      }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (!hdr || hdr->hwndFrom != s->tab) return FALSE;
      if (hdr->code == TCN_SELCHANGING) {
        // For TCN_SELCHANGING a TRUE result stops the change, hence the negation of the page's
        // consent.
        SetWindowLongPtr(hwnd, DWLP_MSGRESULT, !KillActive(*s));
        return TRUE;
      }
      if (hdr->code == TCN_SELCHANGE) {
        const int wanted = static_cast<int>(SendMessage(s->tab, TCM_GETCURSEL, 0, 0));
        // The page being left has already agreed during TCN_SELCHANGING, so it is not asked twice.
        if (Activate(*s, wanted, false)) FocusPage(*s);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE: PressCancel(*s); return TRUE;
    case WM_DESTROY:
      // WM_DESTROY reaches the sheet before its children are destroyed, so the pages can still be
      // taken down in order, window first and record after.
      ReleaseAll(*s);
      return FALSE;
    case WM_NCDESTROY:
      Sheets().erase(hwnd);
      // For a modeless sheet this deletes the object that s points to, so nothing may use it
      // afterwards. A modal sheet is not in this map.
      ModelessSheets().erase(hwnd);  // the sheet's object goes with its window
      return FALSE;
    default: return FALSE;
  }
}

// The sheet's pages from the header: records (PSH_PROPSHEETPAGE, laid out at
// our record's size whatever their dwSize says) or handles made before.
bool TakePages(Sheet& s, const PROPSHEETHEADERA& h) {
  if (h.nPages > kMaxPages) return false;
  for (UINT i = 0; i < h.nPages; ++i) {
    if (h.dwFlags & PSH_PROPSHEETPAGE) {
      if (!h.ppsp) return false;
      s.pages.push_back(PageState{NewPage(h.ppsp[i])});
    } else {
      // Stops at the first handle that is not a live page; PropertySheet then releases what has
      // been made from records.
      if (!h.phpage || !IsPageHandle(h.phpage[i])) return false;
      s.pages.push_back(PageState{h.phpage[i]});
    }
  }
  return true;
}

HWND CreateSheetWindow(Sheet& s) {
  auto bytes = tv::sheet::SheetTemplate(SheetTitle(s.header.dwFlags, s.caption), false);
  // The callback gets the template before it is copied for the window, so changes it makes there
  // take effect.
  if ((s.header.dwFlags & PSH_USECALLBACK) && s.header.pfnCallback)
    s.header.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(bytes.data()));
  HGLOBAL block = tv::sheet::TemplateBlock(bytes);
  if (!block) return nullptr;
  auto* t = static_cast<const DLGTEMPLATE*>(GlobalLock(block));
  HWND hwnd = CreateDialogIndirectParam(s.header.hInstance, t, s.header.hwndParent, &SheetProc,
                                        reinterpret_cast<LPARAM>(&s));
  GlobalUnlock(block);
  GlobalFree(block);
  return hwnd;
}

INT_PTR RunModal(Sheet& s) {
  HWND owner = s.header.hwndParent;
  // An owner that was already disabled must stay so afterwards, hence the note of its earlier
  // state.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(s.hwnd, SW_SHOW);
  tv::ModalLoop loop;
  loop.window = s.hwnd;
  loop.owner = owner;
  loop.running = [&s] { return !s.ended && IsWindow(s.hwnd); };
  tv::RunModalLoop(loop);
  // The loop also stops when the window is destroyed from outside; no button ended the sheet then,
  // and the result is -1.
  if (!s.ended) s.result = -1;
  // The owner is enabled before the sheet is destroyed, because Windows would otherwise activate
  // some other window.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  const INT_PTR result = s.result;
  tv::ModalLoopEnded(s.hwnd, result);
  if (owner) SetActiveWindow(owner);
  DestroyWindow(s.hwnd);
  return result;
}

}  // namespace

HPROPSHEETPAGE CreatePropertySheetPage(LPCPROPSHEETPAGEA page) {
  if (!page) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewPage(*page);
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  if (!IsPageHandle(page)) return FALSE;
  ReleasePage(page);
  return TRUE;
}

INT_PTR PropertySheet(LPCPROPSHEETHEADERA header) {
  if (!header || (header->dwFlags & PSH_WIZARD)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  auto sheet = std::make_unique<Sheet>();
  sheet->header = *header;
  // The caption is copied into a string of the sheet, since a modeless sheet outlives this call.
  sheet->caption = TextOf(header->hInstance, header->pszCaption);
  sheet->modal = !(header->dwFlags & PSH_MODELESS);
  if (!TakePages(*sheet, *header)) {
    for (auto& p : sheet->pages)
      if (header->dwFlags & PSH_PROPSHEETPAGE) ReleasePage(p.page);
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  Sheet& s = *sheet;
  if (!s.modal) {
    HWND hwnd = CreateSheetWindow(s);
    if (!hwnd) {
      ReleaseAll(s);
      return 0;
    }
    // The map takes over the ownership after the window exists, and WM_NCDESTROY gives it up.
    // Moving the pointer leaves the object where it is, so the address stored in Sheets stays
    // valid.
    ModelessSheets()[hwnd] = std::move(sheet);
    ShowWindow(hwnd, SW_SHOW);
    return reinterpret_cast<INT_PTR>(hwnd);
  }
  if (!CreateSheetWindow(s)) {
    ReleaseAll(s);
    return -1;
  }
  return RunModal(s);
}
