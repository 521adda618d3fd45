// CPropertySheet and CPropertyPage: the pages' virtual operations behind the
// sheet's buttons and tabs, modal and modeless.
#include <afxdlgs.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "../support/ControlTests.h"
#include "PropertySheetIds.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"

#include <string>
#include <vector>

namespace {

// Shared by the page classes, which append one entry per virtual call, so a test can compare the
// order of calls across pages. SetUp empties it, because the static outlives each test.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class CNamePage : public CPropertyPage {
 public:
  CNamePage() : CPropertyPage(IDD_PAGE_GENERAL) { m_psp.dwSize = 52; }
  // DoDataExchange moves this into the control and back. The cancel test relies on it keeping the
  // starting text when the edited control is dropped.
  CString m_strName = "Bryter";
  BOOL m_bShowAll = TRUE;
  // Tests flip this while the sheet is open. OnKillActive reads it at each call, so a change takes
  // effect at the next attempt to leave the page.
  BOOL m_bRefuseLeave = FALSE;

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Check(pDX, IDC_SHOW_ALL, m_bShowAll);
  }
  BOOL OnSetActive() override {
    Calls().push_back("Name:OnSetActive");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    Calls().push_back("Name:OnKillActive");
    // A refusal short-circuits before the base class is reached. The base call is what copies the
    // controls into the members, so a refused leave transfers nothing.
    return !m_bRefuseLeave && CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    Calls().push_back("Name:OnApply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { Calls().push_back("Name:OnReset"); }
};

// Does not record OnKillActive, so leaving this page adds nothing to Calls(); expected sequences
// have no such entry for it.
class CLabelPage : public CPropertyPage {
 public:
  CLabelPage() : CPropertyPage(IDD_PAGE_CATALOG) { m_psp.dwSize = 52; }
  CString m_strLabel;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_LABEL, m_strLabel); }
  BOOL OnSetActive() override {
    Calls().push_back("Label:OnSetActive");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnApply() override {
    Calls().push_back("Label:OnApply");
    return CPropertyPage::OnApply();
  }
};

// dx moves the click off the previous one, which would make a double click.
void ClickTab(HWND sheet, int index, int dx = 0) {
  HWND tab = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETTABCONTROL, 0, 0));
  RECT r{};
  // The rectangle is in the tab control's client coordinates while the click takes screen ones,
  // hence the conversion below. A tab from 10 to 70 with dx 12 is clicked at 40 + 12 = 52.
  SendMessage(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  POINT centre = {(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
  ClientToScreen(tab, &centre);
  tv::headless::ClickMouse(centre.x, centre.y);
}

class FrameworkSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    tv::ResetDialogDriver();
  }
};

using Lines = std::vector<std::string>;

TEST_F(FrameworkSheetTest, DoModalExchangesDataAndAppliesEachPageOnce) {
  CNamePage name;
  CLabelPage label;
  CPropertySheet sheet("Artikkel");
  sheet.AddPage(&name);
  sheet.AddPage(&label);
  tv::QueueDialogAction("Artikkel", [&](HWND hwnd) {
    EXPECT_EQ(sheet.GetSafeHwnd(), hwnd);
    EXPECT_EQ(IsDlgButtonChecked(name.GetSafeHwnd(), IDC_SHOW_ALL), BST_CHECKED);
    tv::SetControlText(hwnd, IDC_NAME, "Vern");
    // Set before the click so that the page answers FALSE when the sheet asks to leave it. The
    // outcome is checked in the next queued action, once the click has been handled.
    name.m_bRefuseLeave = TRUE;
    ClickTab(hwnd, 1);
  });
  tv::QueueDialogAction("Artikkel", [&](HWND hwnd) {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);  // the page would not be left
    name.m_bRefuseLeave = FALSE;
    ClickTab(hwnd, 1, 12);
  });
  tv::QueueDialogAction("Artikkel", [&](HWND hwnd) {
    EXPECT_EQ(sheet.GetActivePage(), &label);
    label.SetModified();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, 0x3021)));
    tv::SetControlText(hwnd, IDC_LABEL, "Hovedkatalog");
    // Separates the calls made by turning pages from those made by OK in the comparison at the
    // end.
    Calls().push_back("--");
    tv::ClickControl(hwnd, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(name.m_strName, "Vern");
  EXPECT_EQ(label.m_strLabel, "Hovedkatalog");
  // The first OnKillActive is the refused click and the second the accepted one, which alone is
  // followed by Label:OnSetActive. After the marker, OK applies each page once, in the order they
  // were added.
  EXPECT_EQ(Calls(), (Lines{"Name:OnSetActive", "Name:OnKillActive", "Name:OnKillActive", "Label:OnSetActive",
                            "--", "Name:OnApply", "Label:OnApply"}));
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(FrameworkSheetTest, CancelResetsThePagesAndGivesCancel) {
  CNamePage name;
  CPropertySheet sheet("Artikkel");
  sheet.AddPage(&name);
  tv::QueueDialogAction("Artikkel", [&](HWND hwnd) {
    tv::SetControlText(hwnd, IDC_NAME, "Forkastet");
    tv::ClickControl(hwnd, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // OK would have copied the typed text into the member; Cancel leaves the value it had before the
  // sheet opened.
  EXPECT_EQ(name.m_strName, "Bryter");
  EXPECT_EQ(Calls().back(), "Name:OnReset");
}

TEST_F(FrameworkSheetTest, ModelessSheetLosesItsButtonRow) {
  CNamePage modalName, modelessName;
  CPropertySheet modal("Artikkel"), modeless("Artikkel");
  modal.AddPage(&modalName);
  modeless.AddPage(&modelessName);
  RECT modalRect{};
  tv::QueueDialogAction("Artikkel", [&](HWND hwnd) {
    // The modal sheet runs first, with the same kind of page, to give the size the modeless one is
    // measured against.
    GetWindowRect(hwnd, &modalRect);
    tv::ClickControl(hwnd, IDCANCEL);
  });
  modal.DoModal();

  ASSERT_TRUE(modeless.Create());
  HWND hwnd = modeless.GetSafeHwnd();
  // The buttons still exist as windows; they are hidden and disabled, so code that looks them up
  // by id keeps working.
  for (int id : {IDOK, IDCANCEL, 0x3021, IDHELP}) {
    HWND button = GetDlgItem(hwnd, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(IsWindowVisible(button)) << id;
    EXPECT_FALSE(IsWindowEnabled(button)) << id;
  }
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, modalRect.right - modalRect.left);
  // The width is equal and the height drops by more than 20 pixels: against a modal sheet 400
  // high, the modeless one must be under 380.
  EXPECT_LT(r.bottom - r.top, modalRect.bottom - modalRect.top - 20);
  ctltest::SavePng(hwnd, "framework-modeless");

  // OK by message ends a modeless sheet, which then goes.
  SendMessage(hwnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(modeless.GetSafeHwnd(), nullptr);
}

TEST_F(FrameworkSheetTest, PagesAddedToAShownSheetAreShownOnRequest) {
  CNamePage name;
  CLabelPage label;
  // Declared after the pages, so it is destroyed before them; the sheet holds pointers to the page
  // objects, not copies.
  CPropertySheet sheet("Artikkel", nullptr, 0);
  sheet.AddPage(&name);
  ASSERT_TRUE(sheet.Create());
  sheet.AddPage(&label);
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_TRUE(sheet.SetActivePage(&label));
  EXPECT_EQ(sheet.GetActivePage(), &label);
  EXPECT_TRUE(IsWindowVisible(label.GetSafeHwnd()));
  // Removing the active page destroys its window and makes the remaining page active, while the
  // CLabelPage object itself lives on in the test.
  sheet.RemovePage(&label);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(label.GetSafeHwnd(), nullptr);
}

// A sheet that ends itself while it is made gives that result, without a
// modal loop and without being shown.
TEST_F(FrameworkSheetTest, EndDialogInOnInitDialogEndsTheModalSheet) {
  class EndingSheet : public CPropertySheet {
   public:
    using CPropertySheet::CPropertySheet;
    BOOL OnInitDialog() override {
      CPropertySheet::OnInitDialog();
      // IDOK is 1 and IDCANCEL is 2, so a DoModal result of 3 can come only from this call, not
      // from a button.
      EndDialog(3);
      return FALSE;
    }
  };
  CNamePage name;
  EndingSheet sheet("Slutt", nullptr, 0);
  sheet.AddPage(&name);
  EXPECT_EQ(sheet.DoModal(), 3);
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  for (const auto& shown : tv::ShownDialogs()) EXPECT_NE(shown.caption, "Slutt");
}

}  // namespace
