// The selection road through the sheet: modal and modeless, with a caller's
// own page, the result codes, notifications, tabs, buttons and count field.
#include "SelectFixture.h"

#include <string>

#include "select/ExtendedReference.h"

#include <filesystem>
#include <memory>

namespace {

using namespace selecttest;

HWND Control(HWND sheet, int id) { return tv::FindDialogControl(sheet, id); }

// The buffer starts zeroed, so a null window handle or a failed read gives an empty string; text
// longer than 255 bytes is cut. The bytes stay in the ANSI code page, which is why the tests
// compare accented letters as escapes such as \xE9.
std::string TextOf(HWND window) {
  char text[256] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

// Presses the caller's page's "Velg" (as its click would reach the page).
// The caller's page is the last tab; its window comes with its first showing.
void PressValidate(HWND sheet) {
  // A null result here usually means that the page has not been shown yet, so the button's window
  // does not exist and the tab has to be turned first.
  HWND button = Control(sheet, kValidateId);
  if (!button) {
    // PSM_SETCURSEL takes a zero-based index, hence the item count minus one: with two tabs it
    // selects index 1. Selecting the page creates its window, and the second lookup can then find
    // the button.
    HWND tabs = ::GetDlgItem(sheet, 0x3020);
    ::SendMessage(sheet, PSM_SETCURSEL, ::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0) - 1, 0);
    button = Control(sheet, kValidateId);
  }
  // ASSERT_NE returns from this helper only; the calling test goes on. The click goes to the
  // button's parent, the page, whose OnCommand runs Validate before SendMessage returns.
  ASSERT_NE(button, nullptr);
  ::SendMessage(::GetParent(button), WM_COMMAND, MAKEWPARAM(kValidateId, BN_CLICKED), (LPARAM)button);
}

// Makes a window the application's main window for a test's length.
class MainWindowAs {
 public:
  // The old main window is remembered here and put back by the destructor, so the application does
  // not keep a pointer to a window that the test is about to destroy. A null application is
  // tolerated: both steps are then skipped.
  explicit MainWindowAs(CWnd* window) : app_(AfxGetApp()), before_(app_ ? app_->m_pMainWnd : nullptr) {
    if (app_) app_->m_pMainWnd = window;
  }
  ~MainWindowAs() {
    if (app_) app_->m_pMainWnd = before_;
  }

 private:
  CWinApp* app_;
  CWnd* before_;
};

// The whole modal road: Select blocks in the sheet, the queued action presses the caller's button,
// Validate stores its group as the static output, and Select hands that group back through the
// reference argument.
TEST_F(SelectTest, AModalSelectionValidatedByTheCallersPageHandsBackItsGroup) {
  ASSERT_NE(AfxGetApp(), nullptr);
  MainWindowAs main(&recorder);  // the notifications that go to the main window come here too
  CFunctGrp validated;
  callerPage.validates = &validated;
  CFunctGrp* group = nullptr;
  std::string png;
  // The controls exist only while the sheet is open, so their state is copied into this struct
  // inside the action and checked after Run has returned.
  struct Seen {
    bool okHidden = false, applyShown = false, helpShown = false;
    std::string apply, cancel, count, unit;
    bool pictureButton = false, countField = false;
  } seen;
  // The action has to be queued before Run, because a modal Run returns only once the sheet has
  // closed. Capturing locals by reference works for the same reason: they outlive the call.
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheet) {
    seen.okHidden = !::IsWindowVisible(Control(sheet, IDOK));
    seen.applyShown = ::IsWindowVisible(Control(sheet, ID_APPLY_NOW));
    seen.helpShown = ::IsWindowVisible(Control(sheet, IDHELP));
    seen.apply = TextOf(Control(sheet, ID_APPLY_NOW));
    seen.cancel = TextOf(Control(sheet, IDCANCEL));
    seen.count = TextOf(Control(sheet, IDC_SELECT_COUNT));
    seen.unit = TextOf(Control(sheet, IDC_SELECT_UNIT));
    seen.pictureButton = Control(sheet, IDC_SELECT_PICTURE) != nullptr;
    seen.countField = Control(sheet, IDC_SELECT_COUNT) != nullptr;
    png = rowlextest::SaveAndCompare(sheet, "select-modal-sheet");
    // The press comes last, since the validation ends the modal sheet and its controls can no
    // longer be read afterwards.
    PressValidate(sheet);
  });
  EXPECT_EQ(Run(0x40, 0, group), SELECT_OK);
  EXPECT_EQ(group, &validated);
  EXPECT_EQ(callerPage.validations, 1);
  EXPECT_TRUE(seen.okHidden);
  EXPECT_TRUE(seen.applyShown);
  EXPECT_TRUE(seen.helpShown);
  EXPECT_EQ(seen.apply, "Legg til");
  EXPECT_EQ(seen.cancel, "Lukk");
  EXPECT_EQ(seen.count, "1");
  EXPECT_EQ(seen.unit, "unit\xE9");
  EXPECT_TRUE(seen.pictureButton && seen.countField);
  // The validation to the owner, then the sheet's destruction twice to the
  // thread's main window (the owner is the only one here).
  ASSERT_GE(recorder.notes.size(), 1u);
  // The first note carries code 0 and the validated group's address, exactly what Validate passes
  // to SendSelectionNotify.
  EXPECT_EQ(recorder.notes[0], std::make_pair(WPARAM(0), reinterpret_cast<LPARAM>(&validated)));
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{0, SELECT_CLOSED, SELECT_CLOSED}));
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_HIERARCHICAL);
  EXPECT_FALSE(png.empty());
}

// The sheet lives on between calls; each modal run is owned by the window
// that asked for it, also once the first caller's window is gone.
TEST_F(SelectTest, EachModalRunIsOwnedByItsOwnCaller) {
  HWND ownerSeen = nullptr;
  auto cancelNoting = [&](HWND sheet) {
    // The owner can only be asked for while the sheet's window exists, so it is noted before the
    // cancel ends the dialog.
    ownerSeen = ::GetWindow(sheet, GW_OWNER);
    tv::EndDialogWith(sheet, IDCANCEL);
  };
  CFunctGrp* group = nullptr;
  // Held by pointer so that this owner can be destroyed in the middle of the test while the sheet
  // object lives on.
  auto first = std::make_unique<CRecorder>();
  first->Open();
  CRecorder second;
  second.Open();
  tv::QueueDialogAction("Produktutvalg", cancelNoting);
  // Select is called directly because Run passes the fixture's recorder as owner, and here the
  // owner is what varies.
  EXPECT_EQ(Select(0x40, 0, &callerPage, group, first.get(), 1, nullptr, nullptr, nullptr, 1, 1, 0), SELECT_CLOSED);
  EXPECT_EQ(ownerSeen, first->m_hWnd);
  tv::QueueDialogAction("Produktutvalg", cancelNoting);
  EXPECT_EQ(Select(0x40, 0, &callerPage, group, &second, 1, nullptr, nullptr, nullptr, 1, 1, 0), SELECT_CLOSED);
  EXPECT_EQ(ownerSeen, second.m_hWnd);
  // The first caller's window object goes; the next run must not reach it.
  first->DestroyWindow();
  first.reset();
  // Cleared because the previous run left the second window's handle here, the very value expected
  // below; without this the last check would pass even if the action never ran.
  ownerSeen = nullptr;
  tv::QueueDialogAction("Produktutvalg", cancelNoting);
  EXPECT_EQ(Select(0x40, 0, &callerPage, group, &second, 1, nullptr, nullptr, nullptr, 1, 1, 0), SELECT_CLOSED);
  EXPECT_EQ(ownerSeen, second.m_hWnd);
  second.DestroyWindow();
}

TEST_F(SelectTest, OutcomeFiveGivesNullCancelLeavesTheGroupAndNoStaleGroupComesBack) {
  // Set for this test only; the fixture's TearDown puts the static pointer back to null before the
  // recorder's window is destroyed.
  CSelectPropertyPage::m_pStaticWnd = &recorder;
  CFunctGrp first;
  CFunctGrp mine("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);  // a catalogue group that filters clean
  callerPage.validates = &first;
  // The group argument works both ways: it is the group to select for on entry and the result on
  // return. Starting with a known address shows whether a cancel leaves it alone.
  CFunctGrp* group = &mine;
  // Cancel: 0x20000000, the group stays.
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) { tv::EndDialogWith(sheet, IDCANCEL); });
  EXPECT_EQ(Run(0x41, 0, group), SELECT_CLOSED);
  EXPECT_EQ(group, &mine);
  // A validation by the caller's page with outcome 5: no group.
  callerPage.outcome = SELECT_CALLER;
  // Each queued action serves one run, so it is queued again before every modal call.
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) { PressValidate(sheet); });
  EXPECT_EQ(Run(0x41, 0, group), SELECT_CALLER_PAGE);
  // Validate did store the first group as output, so the null shows that this outcome overrides a
  // stored group.
  EXPECT_EQ(group, nullptr);
  // A validation that sets no output group after one that did: null, never
  // the earlier (perhaps freed) group.
  callerPage.outcome = SELECT_MACRO;
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) { PressValidate(sheet); });
  // Emptied first, so that the address found after the run can only have come from the validation
  // and not from the value passed in.
  group = nullptr;
  EXPECT_EQ(Run(0x41, 0, group), SELECT_MACRO_PAGE);
  EXPECT_EQ(group, &first);
  // From here Validate skips SetStaticOutputFunctGrp, while the notification still carries the
  // group. The null expected below therefore shows that the output of the previous run was dropped
  // when this one began or ended.
  callerPage.setsOutput = false;
  callerPage.outcome = SELECT_USER;
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) { PressValidate(sheet); });
  group = nullptr;
  EXPECT_EQ(Run(0x41, 0, group), SELECT_USER_PAGE);
  EXPECT_EQ(group, nullptr);
}

TEST_F(SelectTest, AModelessSheetStaysOpenNotifiesAndClosesOnRequest) {
  CSelectPropertyPage::m_pStaticWnd = &recorder;  // every notification comes here
  CFunctGrp validated;
  callerPage.validates = &validated;
  CFunctGrp* group = nullptr;
  // A modeless Run returns while the sheet is still open, so the test can act on the window
  // directly and needs no queued action.
  EXPECT_EQ(Run(0x40, 1, group), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->m_hWnd, nullptr);
  rowlextest::Pump();
  EXPECT_TRUE(sheet->IsWindowVisible());
  EXPECT_TRUE(::IsWindowVisible(Control(sheet->m_hWnd, ID_APPLY_NOW)));
  EXPECT_EQ(TextOf(Control(sheet->m_hWnd, ID_APPLY_NOW)), "Legg til");
  EXPECT_TRUE(::IsWindowVisible(Control(sheet->m_hWnd, IDCANCEL)));
  rowlextest::SavePng(sheet->m_hWnd, "select-modeless-sheet");
  PressValidate(sheet->m_hWnd);
  EXPECT_NE(sheet->m_hWnd, nullptr) << "a modeless sheet stays open";
  // Validate sets the count to 3, and the sheet's field shows it because the sheet stays open
  // after the validation.
  EXPECT_EQ(sheet->GetCountText(), "3");
  ASSERT_EQ(recorder.notes.size(), 1u);
  EXPECT_EQ(recorder.notes[0].second, reinterpret_cast<LPARAM>(&validated));
  // Shown again while open: restored, 0.
  EXPECT_EQ(Run(0x40, 1, group), SELECT_OK);
  // Closed on request: 0, the destruction's notifications and the request's own.
  EXPECT_EQ(Run(0, 0, group), SELECT_OK);
  EXPECT_EQ(sheet->m_hWnd, nullptr);
  // In order: 0 from the validation, two from the destruction of the window and one from the close
  // request. Showing the open sheet a second time adds nothing.
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{0, SELECT_CLOSED, SELECT_CLOSED, SELECT_CLOSED}));
  EXPECT_EQ(GetFrameSheet(), sheet) << "the sheet object outlives its window";
}

// With no sheet open, a close request still succeeds and sends its single note, against three when
// a window has to be destroyed. The null sheet at the end shows that the request does not create
// one.
TEST_F(SelectTest, CloseRequestWithoutASheetAndSheetlessQueries) {
  CSelectPropertyPage::m_pStaticWnd = &recorder;
  EXPECT_EQ(GetSelectionOccuredPage(), SELECT_NONE);
  CFunctGrp* group = nullptr;
  EXPECT_EQ(Run(0, 0, group), SELECT_OK);
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{SELECT_CLOSED}));
  EXPECT_EQ(GetFrameSheet(), nullptr);
}

// A plain TEST, since the start tab is worked out from the mask and the page count alone and needs
// neither catalogue nor sheet.
TEST(SelectStartTab, ShowFirstBitsCountThePagesBeforeTheAskedOne) {
  struct Case {
    unsigned long pages;
    int pageCount;
    int tab;
  };
  // The low word holds the pages, the high word the show-first bits. For 0x06 with 0x04 asked
  // first, one lower page (0x02) is present, so the tab is 1. With both 0x02 and 0x04 asked, 0x02
  // wins and only 0x01 precedes it: again 1. For 0x03 with 0x80 asked, two pages precede it, but
  // tab 2 does not exist among two pages, so the result falls back to 0.
  const std::vector<Case> cases = {
      {0x06 | (0x04 << 16), 2, 1},            // search and accessories, accessories first
      {0x04 | (0x04 << 16), 1, 0},            // accessories alone, first
      {0x07 | (0x02 << 16) | (0x04 << 16), 3, 1},  // the lowest show-first bit wins
      {0x07, 3, 0},                           // no show-first bit
      {0x03 | (0x80 << 16), 2, 0},            // the tab counted does not exist
      {0x80000000 | 0x06 | (0x04 << 16), 2, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SelectStartTab(c.pages, c.pageCount), c.tab) << std::hex << c.pages;
}

TEST_F(SelectTest, TheGroupsFilterRoutesTheSelectionWithMessagesOrLogLines) {
  CSelectPropertyPage::m_pStaticWnd = &recorder;
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  // No family has the behaviour: 26226, then the user-defined path, which
  // the mask (no user page) refuses.
  CFunctGrp noFamily("Quenor", "Quenor", "NOPE:1", "", TRUE, -1);
  CFunctGrp* group = &noFamily;
  EXPECT_EQ(Run(0x41, 0, group), SELECT_ERROR);
  auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("nødvendige funksjoner"), std::string::npos);
  // The type also carries the button flags, so the icon is masked out before it is compared.
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{SELECT_ERROR}));
  // A catalogue group with a mask of no catalogue page: refused at once.
  recorder.notes.clear();
  // The group is still the one without a family; only the mask has changed. The notes were cleared
  // so that the single error code below belongs to this run.
  EXPECT_EQ(Run(0x08, 0, group), SELECT_ERROR);
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{SELECT_ERROR}));
  // A user-defined group with no user page in the mask.
  CFunctGrp user;
  user.SetUserDefined(1);
  group = &user;
  recorder.notes.clear();
  EXPECT_EQ(Run(0x07, 0, group), SELECT_ERROR);
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{SELECT_ERROR}));
  // With messages off the text goes to the log only.
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 0);
  // The boxes shown so far are kept in a list, so it is emptied here; otherwise the check that no
  // box appeared would see the earlier ones.
  tv::ResetMessageBoxes();
  SetMachineDWord(kProgramKey, "UserLogLevel", 1);
  const std::string log = mainPath_ + "/select-test.log";
  CLogFile::SetFileName(log.c_str());
  // The user-defined group was refused for its mask, so the group without a family is put back to
  // bring up the same message text as before, this time in the log.
  group = &noFamily;
  EXPECT_EQ(Run(0x41, 0, group), SELECT_ERROR);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  std::ifstream in(log);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("nødvendige funksjoner"), std::string::npos) << written;
  // A database error: 26228 with the stop icon, and no notification.
  SetMachineDWord(kSelectKey, "dwAfficherMessage", 1);
  // Dropping the connections makes the filter's database access fail, which is a different road
  // from a filter that runs and finds nothing.
  ResetSelectConnections();
  recorder.notes.clear();
  EXPECT_EQ(Run(0x41, 0, group), SELECT_ERROR);
  boxes = tv::ShownMessageBoxes();
  // An assertion rather than an expectation, because back() on an empty list is undefined.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Feil med tilgang til databank!");
  EXPECT_EQ(boxes.back().type & MB_ICONMASK, UINT(MB_ICONSTOP));
  EXPECT_TRUE(recorder.notes.empty());
}

TEST_F(SelectTest, AGroupThatFiltersCleanGoesToTheCallersPageFirstTab) {
  CFunctGrp good("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  // Filter answers 0 when the group passes, the precondition for Select to go on to the sheet
  // instead of reporting an error.
  ASSERT_EQ(good.Filter(), 0);
  callerPage.validates = &good;
  CFunctGrp* group = &good;
  tv::QueueDialogAction("Produktutvalg", [](HWND sheet) { PressValidate(sheet); });
  // The mask holds the pages 0x01 and 0x40, and the shifted 0x40 asks for the caller's page first.
  // One page precedes it, so the start tab is 1.
  EXPECT_EQ(Run(0x41 | (0x40 << 16), 0, group), SELECT_OK);
  EXPECT_EQ(group, &good);
  EXPECT_EQ(CSelectPropertyPage::GetStaticFunctGrp(), &good);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetPageChange(0), -1) << "the tree page, shown first, consumed its change";
  EXPECT_EQ(sheet->GetPageChange(1), 3);
  // Cleared before marking, so that the 1 read back comes from MarkPagesChanged alone and not from
  // the 3 that was pending.
  sheet->ClearPageChange(1);
  sheet->MarkPagesChanged(1);
  EXPECT_EQ(sheet->GetPageChange(1), 1);
  // An index past the last page gives -1, the same answer as a page with no change pending.
  EXPECT_EQ(sheet->GetPageChange(7), -1);
  // Only the pages remain in the mask; the show-first bits of the high word are not part of it.
  EXPECT_EQ(sheet->GetPageMask(), 0x41u);
  EXPECT_EQ(sheet->GetPageCount(), 2) << "the tree page and the caller's";
  // Comes last because it replaces the pages examined above. 0x9F is the value the fixture writes
  // to dwProfilePages in SetUp.
  EXPECT_EQ(sheet->RebuildPages(0x8000, nullptr), 0x9Fu) << "the profile's pages";
}

TEST_F(SelectTest, TheCatalogueListPutsQuenorFirstAndZarnikSecond) {
  // A copy of the sample with the catalogues the order rule names.
  ResetSelectConnections();
  const std::string path = CopySampleCatalogue("order");
  {
    ASSERT_NE(Connect(nullptr, nullptr, const_cast<char*>(path.c_str()), nullptr, const_cast<char*>("5.2.07")), 0);
    // The query object is confined to this block, so it is gone before GetCatalogs reads the
    // changed tables.
    CQuery q(GetConnection());
    ASSERT_EQ(q.Query("DELETE FROM Catalog WHERE nIdCat <> 1"), 1);
    // The names and labels are chosen so that plain sorting fails: by name Alpha would come first,
    // by label Zarnik. The expected order Quenor, Zarnik, Alpha fits neither.
    ASSERT_EQ(q.Query("UPDATE Catalog SET szCatName = 'Quenor', szCatLabel = 'C Quenor' WHERE nIdCat = 1"), 1);
    ASSERT_EQ(q.Query("INSERT INTO Catalog VALUES (7, 'Zarnik', 'A Zarnik', 1, '', 0, 'Zarnik', "
                      "'2026-01-02 03:04:05')"),
              1);
    ASSERT_EQ(q.Query("INSERT INTO Catalog VALUES (8, 'Alpha', 'B Alpha', 1, '', 0, 'Alfa', '2025-06-07 08:09:10')"),
              1);
  }
  CStringArray providers, names, labels;
  CArray<CTime, CTime> dates;
  EXPECT_EQ(GetCatalogs(providers, names, labels, &dates), 3);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_STREQ(names[0], "Quenor");
  EXPECT_STREQ(names[1], "Zarnik");
  EXPECT_STREQ(names[2], "Alpha");
  EXPECT_EQ(dates[1].GetYear(), 2026);
  EXPECT_EQ(dates[1].GetMonth(), 1) << "the month field (0 is January) plus 1";
  EXPECT_EQ(dates[1].GetDay(), 2);
  EXPECT_EQ(dates[1].GetSecond(), 5);
  // The arrays are not emptied by the call: three entries from before plus three new ones make
  // six. The date array is optional and may be null.
  EXPECT_EQ(GetCatalogs(providers, names, labels, nullptr), 6) << "appended twice";
  CStringArray only;
  // Written in lower case on purpose: the match with the catalogue name Zarnik ignores case.
  only.Add("zarnik");
  EnableProviders(only);
  // No selection has been run in this test, so the sheet object must already have been made by the
  // catalogue calls. Its enabled flags follow the list order above: 0 is Quenor, 1 is Zarnik.
  CFrameSheet* sheet = GetFrameSheet();
  EXPECT_EQ(sheet->m_enabled[0], 0);
  EXPECT_EQ(sheet->m_enabled[1], 1);
  EnableAllProviders();
  EXPECT_EQ(sheet->m_enabled[0], 1);
}

TEST_F(SelectTest, TheCountFieldRuleFollowsTheArticlesBehaviours) {
  CSelectPropertyPage::m_pStaticWnd = &recorder;
  CFunctGrp* group = nullptr;
  // Select is called directly because Run passes 1 as the sixth argument and this test needs 0.
  EXPECT_EQ(Select(0x40, 1, &callerPage, group, &recorder, 0, nullptr, nullptr, nullptr, 1, 1, 0), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_TRUE(sheet && sheet->m_hWnd);
  HWND count = Control(sheet->m_hWnd, IDC_SELECT_COUNT);
  struct Case {
    std::vector<const char*> behaviours;
    bool enabled;
  };
  // -BusBar alone opens the field and -Repart beside it closes it again, but -Termin opens it
  // whatever else is present. An article with none of these leaves it closed.
  const std::vector<Case> cases = {
      {{"-BusBar"}, true},
      {{"-BusBar", "-Repart"}, false},
      {{"-Termin"}, true},
      {{"-BusBar", "-Repart", "-Termin"}, true},
      {{"DISJ"}, false},
  };
  // Runs on across the cases, so no two behaviours share an id.
  short id = 1;
  for (const auto& c : cases) {
    CExtendedReference article(GetConnection(), 1);
    for (const char* name : c.behaviours) article.AddBehav(id++, name, name);
    ::SetWindowText(count, "7");
    sheet->CheckCountField(&article);
    EXPECT_EQ(::IsWindowEnabled(count) != 0, c.enabled) << c.behaviours.size();
    // The field was filled with 7 before the check: an open field keeps what was typed, a closed
    // one is set back to 1.
    EXPECT_EQ(TextOf(count), c.enabled ? "7" : "1");
  }
  sheet->SetUnitText(1);
  EXPECT_EQ(TextOf(Control(sheet->m_hWnd, IDC_SELECT_UNIT)), "M\xE5ler");
  // An index without a unit blanks the text instead of leaving the previous unit standing.
  sheet->SetUnitText(9);
  EXPECT_EQ(TextOf(Control(sheet->m_hWnd, IDC_SELECT_UNIT)), "");
}

TEST_F(SelectTest, TheSheetsPositionAndOptionsAreKeptForTheUser) {
  CFunctGrp* group = nullptr;
  EXPECT_EQ(Run(0x40, 1, group), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_TRUE(sheet && sheet->m_hWnd);
  CRect window;
  sheet->GetWindowRect(&window);
  EXPECT_EQ(window.TopLeft(), CPoint(0, 0)) << "first opening: 0,0";
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSelectKey, 0, KEY_READ, &key), 0);
  // The value starts at 99 so that a query that writes nothing cannot pass for the expected 0. The
  // size is both input and output, which is why it is set to 4 again before each later query.
  DWORD value = 99, size = 4;
  // Read while the sheet is still open, so the position is already stored on opening and not just
  // on closing.
  EXPECT_EQ(RegQueryValueEx(key, "dwMainWndX", nullptr, nullptr, (LPBYTE)&value, &size), 0);
  EXPECT_EQ(value, 0u);
  RegCloseKey(key);
  sheet->ShowPicture(TRUE, TRUE);
  // The first argument shows the picture and the second fixes that choice, giving two separate
  // option bits; the stored value checked below keeps just the first.
  EXPECT_EQ(sheet->GetOptions(), OPTION_PICTURE | OPTION_PICTURE_FIXED);
  EXPECT_FALSE(::IsWindowEnabled(Control(sheet->m_hWnd, IDC_SELECT_PICTURE))) << "fixed by a page";
  sheet->MoveWindow(40, 30, window.Width(), window.Height());
  EXPECT_EQ(Run(0, 0, group), SELECT_OK);
  ResetSelectModule();  // the sheet goes: its options are written
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSelectKey, 0, KEY_READ, &key), 0);
  size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "dwOptions", nullptr, nullptr, (LPBYTE)&value, &size), 0);
  EXPECT_EQ(value, DWORD(OPTION_PICTURE)) << "never the fixed bits";
  size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "dwMainWndX", nullptr, nullptr, (LPBYTE)&value, &size), 0);
  EXPECT_EQ(value, 40u);
  RegCloseKey(key);
}

TEST_F(SelectTest, TheSheetsButtonsTellTheirNamesAsTips) {
  CFunctGrp* group = nullptr;
  ASSERT_EQ(Run(0x40, 1, group), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_TRUE(sheet && sheet->m_hWnd);
  // The three buttons answer with their names. The count field and the cancel button expect an
  // empty text, which is also what TipOf returns when its zeroed request goes unanswered.
  const struct {
    UINT id;
    const char* tip;
  } cases[] = {{IDC_SELECT_PICTURE, "Bilder"}, {IDC_SELECT_CHARACT, "Egenskaper"}, {IDC_SELECT_TECHDOC, "Tekniske data"},
               {IDC_SELECT_COUNT, ""}, {IDCANCEL, ""}};
  for (const auto& c : cases) {
    HWND control = Control(sheet->m_hWnd, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(TipOf(*sheet, control, TTN_NEEDTEXTA), c.tip) << c.id;
    EXPECT_EQ(TipOf(*sheet, control, TTN_NEEDTEXTW), c.tip) << c.id;
  }
  // The wide tip reads the text in the module's code page: "€" and "–" too.
  HWND picture = Control(sheet->m_hWnd, IDC_SELECT_PICTURE);
  ::SetWindowText(picture, "Pris \x80 \x96");
  // The request is built by hand because TipOf narrows each wide character to one byte and would
  // lose U+20AC.
  CWnd tips;
  tips.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
  TOOLTIPTEXTW request{};
  request.hdr = {tips.m_hWnd, reinterpret_cast<UINT_PTR>(picture), UINT(TTN_NEEDTEXTW)};
  // This flag says that idFrom holds a window handle rather than a control id, so the sheet has to
  // find the button by its handle.
  request.uFlags = TTF_IDISHWND;
  sheet->SendMessage(WM_NOTIFY, 0, (LPARAM)&request);
  tips.DestroyWindow();
  // In Windows-1252 the byte 0x80 is U+20AC and 0x96 is U+2013. Widening the bytes one by one
  // would give U+0080 and U+0096 instead, so this tells a real conversion from a cast.
  EXPECT_EQ(std::wstring(request.szText), std::wstring(L"Pris \u20AC \u2013"));
  EXPECT_EQ(Run(0, 0, group), SELECT_OK);
}

TEST_F(SelectTest, AnUnreadableUserKeyCostsTheSheetOnlyItsPosition) {
  // The user's hive replaced by a folder: nothing of it reads or writes.
  const std::string hive = tv::RegistryFolder() + "/HKEY_CURRENT_USER.reg";
  std::filesystem::remove(hive);
  // A folder now stands where the hive's file should be, and its child keeps it from being empty,
  // so a plain remove of that name fails too.
  std::filesystem::create_directories(hive + "/blocked");
  HKEY key = nullptr;
  // Shows that the obstruction works before the sheet is tried; otherwise the rest could pass with
  // a readable key.
  ASSERT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, kSelectKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  CFunctGrp* group = nullptr;
  ASSERT_EQ(Run(0x40, 1, group), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_TRUE(sheet && sheet->m_hWnd);
  CRect window;
  sheet->GetWindowRect(&window);
  EXPECT_EQ(window.TopLeft(), CPoint(0, 0));
  EXPECT_NE(Control(sheet->m_hWnd, IDC_SELECT_COUNT), nullptr) << "the count field is still made";
  EXPECT_NE(Control(sheet->m_hWnd, IDC_SELECT_PICTURE), nullptr);
  CTabCtrl* tabs = sheet->GetTabControl();
  ASSERT_NE(tabs, nullptr);
  EXPECT_NE(tabs->GetImageList(), nullptr) << "the tab images are still made";
  TCITEM item{};
  // GetItem fills only the fields named in the mask, so iImage would stay 0 without this.
  item.mask = TCIF_IMAGE;
  ASSERT_TRUE(tabs->GetItem(0, &item));
  // The caller's page is the sole tab here, and its image index equals its outcome value.
  EXPECT_EQ(item.iImage, int(SELECT_CALLER));
  // The sheet is closed while the key is still blocked, so closing is tried under the same
  // condition as opening.
  EXPECT_EQ(Run(0, 0, group), SELECT_OK);
  std::filesystem::remove_all(hive);
}

}  // namespace
