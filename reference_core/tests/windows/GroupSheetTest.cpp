// The functional group's property sheet: its three pages read the group
// when they become active; one sheet per group; the characteristic list's
// column widths outlive the sheet.
#include "GroupDb.h"
#include "KelvaneWindows.h"
#include "kelvane/FunctGrpPropertySheet.h"

namespace {

using namespace kelvanetest;

class GroupSheet : public GroupDatabases {
 protected:
  // Opens the sheet and turns to the page asked for. Fatal assertions need a void function, so a
  // missing sheet is reported with EXPECT and returned as nullptr, which the callers assert on.
  HWND Open(CFunctGrp& group, int page) {
    group.DisplayProperties();
    Pump();
    CFunctGrpPropertySheet* sheet = group.GetPropertySheet();
    EXPECT_NE(sheet, nullptr);
    if (!sheet || !sheet->m_hWnd) return nullptr;
    ::SendMessage(sheet->m_hWnd, PSM_SETCURSEL, page, 0);
    // Messages set off by the page change are handled before the caller looks at any control.
    Pump();
    return sheet->m_hWnd;
  }
  // Needs a sheet that is already open, since neither pointer is checked. Ask again after a page
  // change, because the handle belongs to whichever page is active.
  HWND ActivePage(CFunctGrp& group) { return group.GetPropertySheet()->GetActivePage()->m_hWnd; }
};

TEST_F(GroupSheet, TheGeneralPageShowsCompositionCountPanelsAndCatalogue) {
  std::unique_ptr<CFunctGrp> group(Quenor("2/KM-KLEMME:1(KE-PLATE:1)"));
  HWND sheet = Open(*group, 0);
  ASSERT_NE(sheet, nullptr);
  char caption[128] = {};
  ::GetWindowText(sheet, caption, sizeof caption);
  EXPECT_NE(std::string(caption).find("Funksjonsgruppe"), std::string::npos) << caption;
  HWND page = ActivePage(*group);
  EXPECT_EQ(TextOf(page, 26101), std::string(group->GetLabel()));
  // The count is the number before the slash in the label given above, 2/KM-KLEMME.
  EXPECT_EQ(TextOf(page, 26112), "2");
  EXPECT_EQ(TextOf(page, 26105), "Artikkelen i funksjonsgruppen blir holdt tilbake av leverandørkatalogen.");
  SavePng(sheet, "kelvane-group-general");
  // A second DisplayProperties brings the same sheet forward.
  group->DisplayProperties();
  // An unchanged window handle shows that no second sheet was made for the group.
  EXPECT_EQ(group->GetPropertySheet()->m_hWnd, sheet);
  // The page reads the group again whenever it becomes active.
  group->SetCount(5);
  ::SendMessage(sheet, PSM_SETCURSEL, 1, 0);
  ::SendMessage(sheet, PSM_SETCURSEL, 0, 0);
  Pump();
  EXPECT_EQ(TextOf(ActivePage(*group), 26112), "5");
}

TEST_F(GroupSheet, AUserGroupNamesTheUserCatalogue) {
  auto group = std::make_unique<CFunctGrp>(catalogue_.get(), "Quenor", "Quenor", "");
  // Set before the sheet opens, because the page reads the group when it becomes active. The flag
  // changes the sentence from the supplier's catalogue to the user's.
  group->SetUserDefined(TRUE);
  HWND sheet = Open(*group, 0);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(TextOf(ActivePage(*group), 26105),
            "Artikkelen i funksjonsgruppen blir holdt tilbake av brukerkatalogen.");
}

TEST_F(GroupSheet, TheCatalogPageShowsTheVersionAsAFloat) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1"));
  group->SetCatalogVersion(1.5f);
  HWND sheet = Open(*group, 1);
  ASSERT_NE(sheet, nullptr);
  HWND page = ActivePage(*group);
  // The version appears with six decimals, as %f prints it; 1.5 has an exact float value, so no
  // rounding digits appear.
  EXPECT_EQ(TextOf(page, 26119), "1.500000");
  EXPECT_EQ(TextOf(page, 26113), "Quenor");
  EXPECT_EQ(TextOf(page, 26110), "Quenor");
  EXPECT_EQ(TextOf(page, 26116), std::to_string(group->GetCatId()));
  SavePng(sheet, "kelvane-group-catalog");
}

TEST_F(GroupSheet, CharacteristicsFollowTheBoxAndTheColumnWidthsAreKept) {
  std::unique_ptr<CFunctGrp> group(Quenor("1/KM-KLEMME:1"));
  HWND sheet = Open(*group, 2);
  ASSERT_NE(sheet, nullptr);
  HWND page = ActivePage(*group);
  HWND list = ::GetDlgItem(page, 26128);
  EXPECT_EQ(Rows(list), "");
  ::SendDlgItemMessage(page, 26104, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK changes the mark without notifying the parent, so the click is what makes the page
  // fill or empty the list.
  Click(page, 26104);
  // Columns are separated by tabs and rows end with a newline. The row is searched for within the
  // text, so other characteristics may stand beside it.
  EXPECT_NE(Rows(list).find("KTempOmr\tTemperaturområde\t10 til 20  °C\t1\n"), std::string::npos) << Rows(list);
  SavePng(sheet, "kelvane-group-characteristics");
  ::SendDlgItemMessage(page, 26104, BM_SETCHECK, BST_UNCHECKED, 0);
  Click(page, 26104);
  EXPECT_EQ(Rows(list), "") << "empty again when the box is cleared";
  // Widths set by the user are stored when the sheet closes and used by the next.
  EXPECT_EQ(ListView_GetColumnWidth(list, 1), 300);
  // 222 differs from the 300 checked just before, so finding it in the next sheet proves that it
  // was stored and not a default.
  ListView_SetColumnWidth(list, 1, 222);
  ::SendMessage(sheet, WM_CLOSE, 0, 0);
  Pump();
  // If closing left the window alive, it is destroyed here, so that the next Open has to build a
  // new list. The old list handle is dead from then on and is fetched again below.
  if (group->GetPropertySheet()->m_hWnd) group->GetPropertySheet()->DestroyWindow();
  const std::string exported =
      Export("Software\\Quenor\\TovrenPlan\\Kelvane\\Functional Group\\Properties\\CharacteristicPage\\Rowlex");
  // This checks that something was stored under the key; the value itself is checked through the
  // reopened list.
  EXPECT_FALSE(exported.empty());
  sheet = Open(*group, 2);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(ListView_GetColumnWidth(::GetDlgItem(ActivePage(*group), 26128), 1), 222);
}

}  // namespace
