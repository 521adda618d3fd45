// Property sheets driven as a person would: tabs clicked, keys pressed,
// buttons pushed; the pages' notifications compared as sequences.
#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "../support/ControlTests.h"
#include "PropertySheetIds.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <string>
#include <vector>

namespace property_sheet_test {

namespace {

// PageProc writes one "page:notification" entry here per message it handles. Tests add "--"
// themselves to split a sequence into phases, and SetUp clears the list between tests.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// How a test page answers the sheet.
struct PageScript {
  // Prefixes the page's log entries, so names must differ within a sheet for the sequences to be
  // readable.
  std::string name;
  // PageProc reads the answers at each notification, so a test can change them while the sheet is
  // open. The page record carries a pointer to this struct, which must therefore outlive the
  // sheet.
  bool refuseKillActive = false;
  bool refuseSetActive = false;
  bool refuseCancel = false;
  // Returned as it stands for PSN_APPLY, so it takes a PSNRET_ value instead of a yes or no.
  LRESULT applyAnswer = PSNRET_NOERROR;
  bool applyIsDefault = false;  // on its showing, the page makes Apply the default button
  // Filled in at WM_INITDIALOG. It stays null until the page is first shown, because the sheet
  // makes page windows only then.
  HWND hwnd = nullptr;
};

// For PSN_APPLY, lParam tells OK (nonzero, the sheet is closing) from Apply (zero, it stays open).
// Codes not listed become "?", so they still show up in a compared sequence.
std::string CodeName(UINT code, LPARAM lParam) {
  switch (code) {
    case PSN_SETACTIVE: return "SETACTIVE";
    case PSN_KILLACTIVE: return "KILLACTIVE";
    case PSN_APPLY: return lParam ? "APPLY(closing)" : "APPLY";
    case PSN_RESET: return "RESET";
    case PSN_QUERYCANCEL: return "QUERYCANCEL";
    case PSN_HELP: return "HELP";
    default: return "?";
  }
}

// A shown main window, active, that owns the sheet: the sheet's first focus
// waits for its showing, as it does over the program's main window.
HWND ShownOwner() {
  // STATIC is a system class, so no window class has to be registered. The caller destroys the
  // window after the sheet has ended.
  HWND owner = CreateWindowEx(0, "STATIC", "Eier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, GetModuleHandle(nullptr), nullptr);
  SetForegroundWindow(owner);
  SetFocus(owner);
  return owner;
}

// As a sheet's owner may: its Apply button, enabled, takes the default border.
void MakeApplyTheDefault(HWND sheet) {
  HWND apply = GetDlgItem(sheet, 0x3021);
  EnableWindow(apply, TRUE);
  // OK gives up the default border before Apply takes it, so that two buttons never show it at
  // once.
  SendMessage(GetDlgItem(sheet, IDOK), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendMessage(apply, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// Dialog procedure shared by the test pages. It finds its PageScript through DWLP_USER, logs each
// notification and answers as the script says, which makes the log a record of what the sheet sent
// and in which order.
INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* psp = reinterpret_cast<PROPSHEETPAGE*>(lParam);
    // At WM_INITDIALOG lParam points to the page's record, and the record's own lParam is the
    // script pointer that PageRecord stored.
    auto* script = reinterpret_cast<PageScript*>(psp->lParam);
    script->hwnd = hwnd;
    SetWindowLongPtr(hwnd, DWLP_USER, psp->lParam);
    Log().push_back(script->name + ":INITDIALOG");
    return TRUE;
  }
  auto* script = reinterpret_cast<PageScript*>(GetWindowLongPtr(hwnd, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no script pointer is stored yet.
  if (msg != WM_NOTIFY || !script) return FALSE;
  auto* n = reinterpret_cast<PSHNOTIFY*>(lParam);
  Log().push_back(script->name + ":" + CodeName(n->hdr.code, n->lParam));
  LRESULT answer = 0;
  switch (n->hdr.code) {
    case PSN_SETACTIVE:
      // For PSN_SETACTIVE, 0 accepts and -1 refuses; any other value would name a page template to
      // go to instead. The two refusals below are plain TRUE or FALSE.
      answer = script->refuseSetActive ? -1 : 0;
      if (script->applyIsDefault) MakeApplyTheDefault(GetParent(hwnd));
      break;
    case PSN_KILLACTIVE: answer = script->refuseKillActive; break;
    case PSN_APPLY: answer = script->applyAnswer; break;
    case PSN_QUERYCANCEL: answer = script->refuseCancel; break;
    default: break;
  }
  // A dialog procedure's return value only says that the message was handled; the sheet reads the
  // answer from DWLP_MSGRESULT. It is stored last because messages handled in between can
  // overwrite it.
  SetWindowLongPtr(hwnd, DWLP_MSGRESULT, answer);
  return TRUE;
}

// The record keeps the script's address, not a copy, and PageProc gets it back at WM_INITDIALOG.
PROPSHEETPAGE PageRecord(int templateId, PageScript* script) {
  PROPSHEETPAGE p{};
  p.dwSize = 52;  // the 32-bit record's size, as the system's pages give it
  p.hInstance = GetModuleHandle(nullptr);
  p.pszTemplate = MAKEINTRESOURCE(templateId);
  p.pfnDlgProc = &PageProc;
  p.lParam = reinterpret_cast<LPARAM>(script);
  return p;
}

// Three scripted pages with a header ready for PropertySheet. The records point at the scripts and
// the header points into the vector, so the object must stay where it was built: a copy would
// still refer to the original, and growing the vector would leave ppsp behind.
struct TestSheet {
  PageScript general{"General"}, catalog{"Catalog"}, third{"Third"};
  std::vector<PROPSHEETPAGE> records;
  PROPSHEETHEADER header{};

  explicit TestSheet(DWORD flags, HWND owner = nullptr) {
    records = {PageRecord(IDD_PAGE_GENERAL, &general), PageRecord(IDD_PAGE_CATALOG, &catalog),
               PageRecord(IDD_PAGE_THIRD, &third)};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE makes the sheet read the array of records in ppsp instead of page handles.
    // Without PSH_MODELESS in flags the sheet is modal.
    header.dwFlags = PSH_PROPSHEETPAGE | flags;
    header.hwndParent = owner;
    header.hInstance = GetModuleHandle(nullptr);
    header.pszCaption = MAKEINTRESOURCE(IDS_SHEET_CAPTION);
    header.nPages = static_cast<UINT>(records.size());
    header.ppsp = records.data();
  }
};

// Stands in for the owner's message loop, which a modeless sheet depends on. It returns when the
// queue is empty and does not wait for later input; the repeated rounds pick up messages posted
// after an earlier round found nothing.
void Pump() {
  MSG msg;
  for (int round = 0; round < 20; ++round) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      HWND top = GetAncestor(msg.hwnd, GA_ROOT);
      // The sheet gets each message first, since this is how it handles its keys, such as
      // Ctrl+Tab. What it takes must not be dispatched again.
      if (top && SendMessage(top, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&msg))) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

void ClickTab(HWND sheet, int index) {
  HWND tab = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETTABCONTROL, 0, 0));
  RECT r{};
  SendMessage(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // TCM_GETITEMRECT answers in the tab control's client coordinates, but the mouse is driven in
  // screen ones.
  ClientToScreen(tab, &centre);
  tv::headless::ClickMouse(centre.x, centre.y);
}

// Asks for the current page's window and turns that into an index, so the result is the page
// really in place and not merely the selected tab.
int CurrentIndex(HWND sheet) {
  HWND page = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  return static_cast<int>(SendMessage(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
}

using ctltest::SavePng;

using Lines = std::vector<std::string>;

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    tv::ResetDialogDriver();
  }
};

TEST_F(PropertySheetTest, ModalSheetTurnsPagesAppliesAndClosesWithOk) {
  TestSheet t(0);
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    SavePng(sheet, "sheet-modal");
    // Pages are made when they are first shown.
    EXPECT_NE(SendMessage(sheet, PSM_INDEXTOHWND, 0, 0), 0);
    // Page 1 has no window yet, so its handle is 0; a later PSM_INDEXTOHWND can thus tell whether
    // a page was ever shown.
    EXPECT_EQ(SendMessage(sheet, PSM_INDEXTOHWND, 1, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, 0x3021)));
    ClickTab(sheet, 1);
  });
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    EXPECT_EQ(CurrentIndex(sheet), 1);
    // Apply starts disabled and is enabled only when a page reports a change; the next action
    // finds it disabled again after the pages have been applied.
    SendMessage(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(t.catalog.hwnd), 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, 0x3021)));
    SavePng(sheet, "sheet-second-page");
    tv::ClickControl(sheet, 0x3021);  // Bruk
  });
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, 0x3021)));
    Log().push_back("--");
    tv::ClickControl(sheet, IDOK);
  });
  const INT_PTR result = PropertySheet(&t.header);
  EXPECT_EQ(result, 1);
  // Apply and OK both ask the current page with KILLACTIVE first, then send APPLY to the pages
  // that have been made. Third was never shown and gets nothing. After Apply the sheet stays open,
  // so Catalog becomes active again; after OK it does not.
  EXPECT_EQ(Log(), (Lines{"General:INITDIALOG", "General:SETACTIVE",
                          "General:KILLACTIVE", "Catalog:INITDIALOG", "Catalog:SETACTIVE",
                          "Catalog:KILLACTIVE", "General:APPLY", "Catalog:APPLY", "Catalog:SETACTIVE",
                          "--", "Catalog:KILLACTIVE", "General:APPLY(closing)", "Catalog:APPLY(closing)"}));
}

// Once shown, with the focus on the page's first control, OK is the sheet's
// default button: it alone has the default border, and Enter presses it.
TEST_F(PropertySheetTest, ShownSheetHasOkAsItsDefaultButtonAndEnterPressesIt) {
  HWND owner = ShownOwner();
  TestSheet t(0, owner);
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    // The low word of DM_GETDEFID is the button's id and the high word is DC_HASDEFID, so both are
    // compared at once.
    EXPECT_EQ(SendMessage(sheet, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_EQ(GetFocus(), GetNextDlgTabItem(t.general.hwnd, nullptr, FALSE));
    EXPECT_TRUE(SendMessage(GetDlgItem(sheet, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendMessage(GetDlgItem(sheet, IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    Log().push_back("--");
    // The key goes through the focused control on the page, not to the OK button itself, so this
    // checks that the sheet turns Enter into OK.
    tv::headless::PressKey(VK_RETURN);
    tv::headless::ReleaseKey(VK_RETURN);
  });
  EXPECT_EQ(PropertySheet(&t.header), 1);
  EXPECT_EQ(Log(), (Lines{"General:INITDIALOG", "General:SETACTIVE", "--", "General:KILLACTIVE",
                          "General:APPLY(closing)"}));
  DestroyWindow(owner);
}

// The focus coming to the page's first control when the sheet is shown is
// no move between push buttons: the default button the page chose stays.
TEST_F(PropertySheetTest, DefaultButtonAPageChoseStaysWhenTheSheetIsShown) {
  HWND owner = ShownOwner();
  TestSheet t(0, owner);
  // Must be set before the sheet is made, because the first SETACTIVE arrives while PropertySheet
  // is still setting it up.
  t.general.applyIsDefault = true;
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    EXPECT_EQ(GetFocus(), GetNextDlgTabItem(t.general.hwnd, nullptr, FALSE));
    EXPECT_TRUE(SendMessage(GetDlgItem(sheet, 0x3021), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendMessage(GetDlgItem(sheet, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    // A push button with the focus is the default one while it has it.
    SendMessage(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(sheet, IDCANCEL)), TRUE);
    EXPECT_TRUE(SendMessage(GetDlgItem(sheet, IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendMessage(GetDlgItem(sheet, 0x3021), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    // Focus has just moved to Cancel, yet the sheet is closed by a click, so the result of 0 does
    // not depend on the default button.
    tv::ClickControl(sheet, IDCANCEL);
  });
  EXPECT_EQ(PropertySheet(&t.header), 0);
  DestroyWindow(owner);
}

TEST_F(PropertySheetTest, PageRefusingToBeLeftKeepsItsTab) {
  TestSheet t(0);
  t.general.refuseKillActive = true;
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) { ClickTab(sheet, 2); });
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    EXPECT_EQ(CurrentIndex(sheet), 0);
    HWND tab = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);
    // The refusal comes before the target page is made, so page 2 still has no window.
    EXPECT_EQ(SendMessage(sheet, PSM_INDEXTOHWND, 2, 0), 0);
    t.general.refuseKillActive = false;
    tv::ClickControl(sheet, IDCANCEL);
  });
  EXPECT_EQ(PropertySheet(&t.header), 0);
  // One KILLACTIVE comes from the refused click. Cancel sends QUERYCANCEL and RESET but no
  // KILLACTIVE, and no other page appears because none was made.
  EXPECT_EQ(Log(), (Lines{"General:INITDIALOG", "General:SETACTIVE", "General:KILLACTIVE",
                          "General:QUERYCANCEL", "General:RESET"}));
}

TEST_F(PropertySheetTest, ApplyRefusedByAPageShowsThatPageAndKeepsTheSheet) {
  TestSheet t(0);
  // General is refused while Catalog is on top: PSNRET_INVALID stops OK and brings the refusing
  // page forward, so the current index goes from 1 back to 0.
  t.general.applyAnswer = PSNRET_INVALID;
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) { ClickTab(sheet, 1); });
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) { tv::ClickControl(sheet, IDOK); });
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    EXPECT_EQ(CurrentIndex(sheet), 0);  // the page that refused
    EXPECT_TRUE(IsWindow(sheet));
    t.general.applyAnswer = PSNRET_NOERROR;
    t.catalog.refuseCancel = true;
    tv::ClickControl(sheet, IDCANCEL);
  });
  tv::QueueDialogAction("Artikkel", [&](HWND sheet) {
    EXPECT_NE(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);  // Cancel refused
    t.general.refuseCancel = false;
    tv::ClickControl(sheet, IDCANCEL);
  });
  EXPECT_EQ(PropertySheet(&t.header), 0);
}

TEST_F(PropertySheetTest, ModelessSheetStaysAfterOkAndTurnsPagesByKeys) {
  TestSheet t(PSH_MODELESS | PSH_NOAPPLYNOW | PSH_HASHELP);
  // With PSH_MODELESS the return value is the sheet's window handle, not a result, and the call
  // returns at once. Messages are then handled only when Pump runs.
  HWND sheet = reinterpret_cast<HWND>(PropertySheet(&t.header));
  ASSERT_TRUE(IsWindow(sheet));
  Pump();
  // PSH_NOAPPLYNOW leaves the Apply button out, so there is no such control to find.
  EXPECT_EQ(GetDlgItem(sheet, 0x3021), nullptr);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(sheet, IDHELP)));
  SavePng(sheet, "sheet-modeless");

  // The keys go to the focused window, so the focus is put on a control inside the page, where a
  // user would be typing.
  SetFocus(GetDlgItem(t.general.hwnd, IDC_NAME));
  // Control stays down through both presses of Tab. The first turns from page 0 to page 1; with
  // Shift added, the second turns back to 0.
  tv::headless::PressKey(VK_CONTROL);
  tv::headless::PressKey(VK_TAB);
  tv::headless::ReleaseKey(VK_TAB);
  tv::headless::PressKey(VK_SHIFT);
  tv::headless::PressKey(VK_TAB);
  tv::headless::ReleaseKey(VK_TAB);
  tv::headless::ReleaseKey(VK_SHIFT);
  tv::headless::ReleaseKey(VK_CONTROL);
  Pump();
  EXPECT_EQ(CurrentIndex(sheet), 0);
  // Skips the two entries from opening, General:INITDIALOG and General:SETACTIVE, and compares the
  // next four, indices 2 to 5. Catalog is made on the way forward and left again on the way back.
  EXPECT_EQ((Lines{Log().begin() + 2, Log().begin() + 6}),
            (Lines{"General:KILLACTIVE", "Catalog:INITDIALOG", "Catalog:SETACTIVE", "Catalog:KILLACTIVE"}));

  SendMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_TRUE(IsWindow(sheet));
  // OK does not destroy a modeless sheet made this way. A current page handle of 0 tells the owner
  // that it has ended; the owner then reads the result and destroys the window.
  EXPECT_EQ(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
  EXPECT_EQ(SendMessage(sheet, PSM_GETRESULT, 0, 0), 1);
  DestroyWindow(sheet);
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedKeepTheirCallbacksInOrder) {
  // Static because the callback below captures nothing, which is what lets the lambda convert to a
  // plain function pointer. It is cleared by hand, since SetUp empties only Log().
  static std::vector<std::string> calls;
  calls.clear();
  PageScript script{"Extra"};
  PROPSHEETPAGE record = PageRecord(IDD_PAGE_THIRD, &script);
  record.dwFlags |= PSP_USECALLBACK;
  record.pfnCallback = [](HWND, UINT msg, PROPSHEETPAGE*) -> UINT {
    calls.push_back(msg == PSPCB_ADDREF ? "addref" : msg == PSPCB_CREATE ? "create" : "release");
    // Nonzero lets the page be made when the message is PSPCB_CREATE; 0 would prevent it. The
    // other messages ignore the value.
    return 1;
  };
  HPROPSHEETPAGE page = CreatePropertySheetPage(&record);
  ASSERT_NE(page, nullptr);

  TestSheet t(PSH_MODELESS);
  HWND sheet = reinterpret_cast<HWND>(PropertySheet(&t.header));
  ASSERT_TRUE(SendMessage(sheet, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(page)));
  // The sheet already has pages 0 to 2, so the added one is placed last, at index 3.
  EXPECT_EQ(SendMessage(sheet, PSM_PAGETOINDEX, 0, reinterpret_cast<LPARAM>(page)), 3);
  // The page handle in lParam decides which page is selected, although the index in wParam is 0.
  EXPECT_TRUE(SendMessage(sheet, PSM_SETCURSEL, 0, reinterpret_cast<LPARAM>(page)));
  EXPECT_TRUE(IsWindowVisible(script.hwnd));
  SendMessage(sheet, PSM_REMOVEPAGE, 3, 0);
  EXPECT_EQ(CurrentIndex(sheet), 2);  // the neighbour takes over
  // "addref" comes with the page handle, "create" when the page is first shown and "release" when
  // it is removed. Removal frees the handle, so it must not be used for a page again.
  EXPECT_EQ(calls, (Lines{"addref", "create", "release"}));
  // A handle that is gone is refused.
  EXPECT_FALSE(SendMessage(sheet, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(page)));
  DestroyWindow(sheet);
}

TEST_F(PropertySheetTest, UnattendedSheetIsCancelledAndRecorded) {
  // PSH_PROPTITLE adds the system's own wording around the caption, which is why the recorded
  // title is longer than "Artikkel".
  TestSheet t(PSH_PROPTITLE);
  // No action is queued, so the driver cancels the sheet by itself, which gives 0 and a final
  // RESET, as a click on Cancel would.
  EXPECT_EQ(PropertySheet(&t.header), 0);
  const auto shown = tv::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().caption, "Egenskaper for Artikkel");
  EXPECT_TRUE(shown.back().unattended);
  EXPECT_EQ(Log().back(), "General:RESET");
}

}  // namespace

}  // namespace property_sheet_test
