// The reference property sheet, opened by DisplayProperties on sample
// articles: every page's values, the behaviour and characteristic lists,
// and the "Format" page's order, ticks and Apply.
#include "KelvaneWindows.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/ReferenceOleDataSource.h"
#include "kelvane/ReferencePropertySheet.h"
#include "kelvane/SimpleReference.h"

#include <afxole.h>

#include "win32/WinClipboard.h"

#include <vector>

namespace {

using namespace kelvanetest;

// Opens the modeless property sheet of a reference, turns to one page and compares its controls,
// found by id, with what the sample databases hold. The enumerators are the zero-based indexes
// passed to PSM_SETCURSEL, so their order must match the order of the sheet's pages. Tests load a
// reference where they need its data, call Open() and then ask PageOf() for the active page. The
// format tests also write registry values before opening the sheet, and Apply changes static
// settings that TearDown() resets.
enum Page { GENERAL, CATALOG, SERVICE, SCHEME, BEHAV, CHARACT, TRADING, FORMAT };

class ReferenceSheet : public SampleDatabases {
 protected:
  // Both members are static and outlive the reference of a test. Left as they are, a format or
  // clipboard mode set by one test would decide the strings of the next.
  void TearDown() override {
    CReference::static_saPropertiesFormat.RemoveAll();
    CReferenceOleDataSource::m_static_nClipboardText = 0;
    SampleDatabases::TearDown();
  }
  // Opens the reference's sheet on a page; its window.
  HWND Open(CReference& reference, Page page) {
    reference.DisplayProperties();
    Pump();
    CReferencePropertySheet* sheet = reference.GetPropertySheet();
    EXPECT_NE(sheet, nullptr);
    // EXPECT_NE does not leave the function, so a missing sheet is returned as null and the
    // caller's ASSERT_NE ends the test.
    if (!sheet || !sheet->m_hWnd) return nullptr;
    ::SendMessage(sheet->m_hWnd, PSM_SETCURSEL, page, 0);
    Pump();
    return sheet->m_hWnd;
  }
  // The handle belongs to the page active at the time of the call; fetch it again after each
  // change of page.
  HWND PageOf(CReference& reference) { return reference.GetPropertySheet()->GetActivePage()->m_hWnd; }
};

TEST_F(ReferenceSheet, TheGeneralPageOfASampleArticle) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(reference.Get());
  reference.SetStatus(0x0A);
  reference.SetCount(static_cast<short>(-1), 2);
  HWND sheet = Open(reference, GENERAL);
  ASSERT_NE(sheet, nullptr);
  char caption[128] = {};
  ::GetWindowText(sheet, caption, sizeof caption);
  // The caption may hold more than the name, hence a search instead of a comparison.
  EXPECT_NE(std::string(caption).find("KM-KLEMME"), std::string::npos) << caption;
  HWND page = PageOf(reference);
  EXPECT_EQ(TextOf(page, 26116), "50");
  // Visible() reads the control's own WS_VISIBLE style, so the answer does not depend on whether
  // the sheet or page is showing.
  EXPECT_FALSE(Visible(page, 26102)) << "the id's label is hidden";
  EXPECT_FALSE(Visible(page, 26103));
  EXPECT_EQ(TextOf(page, 26117), "KM-KLEMME");
  EXPECT_EQ(TextOf(page, 26115), "Klemmerekke med endeplate");
  EXPECT_EQ(TextOf(page, 26118), "70311");
  EXPECT_EQ(TextOf(page, 26106), "7501");
  EXPECT_EQ(TextOf(page, 26112), "2");
  EXPECT_EQ(TextOf(page, 26114), "50.00");
  EXPECT_EQ(TextOf(page, 26129), "0");
  EXPECT_EQ(TextOf(page, 26130), "Ubestemte artikler i gruppen") << "0x8 is tested after 0x2";
  EXPECT_EQ(TextOf(page, 26131), "");
  EXPECT_EQ(TextOf(page, 26105), "Produkt");
  EXPECT_EQ(TextOf(page, 26133), "0") << "no substitute";
  EXPECT_EQ(TextOf(page, 26135), "km_klemme.bmp");
  EXPECT_EQ(TextOf(page, 26136), "q60.htm");
  SavePng(sheet, "kelvane-reference-general");
  // A second DisplayProperties brings the same sheet forward.
  reference.DisplayProperties();
  EXPECT_EQ(reference.GetPropertySheet()->m_hWnd, sheet);
}

TEST_F(ReferenceSheet, AUserReferenceIsDefinedAsBruker) {
  CSimpleReference reference(admin_.get(), static_cast<short>(13));
  ASSERT_TRUE(reference.Load());
  // 0x11 combines the bits 0x10 and 0x01 and fills both status texts, whereas 0x0A in the test
  // above leaves 26131 empty.
  reference.SetStatus(0x11);
  HWND sheet = Open(reference, GENERAL);
  ASSERT_NE(sheet, nullptr);
  HWND page = PageOf(reference);
  EXPECT_EQ(TextOf(page, 26105), "Bruker");
  EXPECT_EQ(TextOf(page, 26130), "Hovedartikkel i funksjonsgruppen");
  EXPECT_EQ(TextOf(page, 26131), "Aktive artikler i gruppen");
}

TEST_F(ReferenceSheet, CatalogServiceSchemeAndTradingPages) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(1));
  ASSERT_TRUE(reference.Get());
  HWND sheet = Open(reference, CATALOG);
  ASSERT_NE(sheet, nullptr);
  HWND page = PageOf(reference);
  EXPECT_EQ(TextOf(page, 26116), "1");
  EXPECT_EQ(TextOf(page, 26113), "Quenor");
  EXPECT_EQ(TextOf(page, 26110), "Quenor");
  EXPECT_EQ(TextOf(page, 26111), "12");
  EXPECT_NE(TextOf(page, 26119).find('.'), std::string::npos) << "the version as %f";
  SavePng(sheet, "kelvane-reference-catalog");

  ::SendMessage(sheet, PSM_SETCURSEL, SERVICE, 0);
  Pump();
  // Control ids such as 26116 and 26117 recur on several pages, so an old handle would silently
  // read the page that was left.
  page = PageOf(reference);
  EXPECT_EQ(TextOf(page, 26117), "MODUL");
  EXPECT_EQ(TextOf(page, 26122), std::string(reference.GetService(SERV_MOUNTING_COST)));
  SavePng(sheet, "kelvane-reference-service");

  ::SendMessage(sheet, PSM_SETCURSEL, SCHEME, 0);
  Pump();
  page = PageOf(reference);
  EXPECT_EQ(TextOf(page, 26116), "1");
  EXPECT_EQ(TextOf(page, 26124), "QDISJ1M");
  EXPECT_EQ(TextOf(page, 26125), "QDISJ1U");
  SavePng(sheet, "kelvane-reference-scheme");

  ::SendMessage(sheet, PSM_SETCURSEL, TRADING, 0);
  Pump();
  page = PageOf(reference);
  EXPECT_EQ(TextOf(page, 26134), "DISJ");
  EXPECT_EQ(TextOf(page, 26117), std::string(reference.GetProductFamilyName()));
  // Without this check two empty texts would satisfy the comparison above.
  EXPECT_FALSE(TextOf(page, 26117).empty());
  SavePng(sheet, "kelvane-reference-trading");
}

TEST_F(ReferenceSheet, ABehaviourWithThreeTerminalsGivesThreeRows) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(1));
  ASSERT_TRUE(reference.Get());
  reference.GetBehavStartPosition(TRUE);  // the catalogue's behaviours first
  // Three calls with the same id 99 add one terminal each; the rows are expected next to each
  // other in the order of the calls.
  for (const char* terminal : {"1", "2", "3"}) reference.AddBehav(99, "KLEMME3", "Tre klemmer", terminal);
  HWND sheet = Open(reference, BEHAV);
  ASSERT_NE(sheet, nullptr);
  HWND list = ::GetDlgItem(PageOf(reference), 26127);
  const std::string rows = Rows(list);
  // The text is searched for, not compared whole, because the catalogue's own behaviours may be
  // listed as well.
  EXPECT_NE(rows.find("99\tKLEMME3\tTre klemmer\t1\n99\tKLEMME3\tTre klemmer\t2\n99\tKLEMME3\tTre klemmer\t3\n"),
            std::string::npos)
      << rows;
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), 0) << "the id column is hidden";
  EXPECT_EQ(ListView_GetColumnWidth(list, 1), 100);
  SavePng(sheet, "kelvane-reference-behaviours");
}

TEST_F(ReferenceSheet, CharacteristicsAppearWhenTheBoxIsTicked) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(reference.Get());
  HWND sheet = Open(reference, CHARACT);
  ASSERT_NE(sheet, nullptr);
  HWND page = PageOf(reference);
  HWND list = ::GetDlgItem(page, 26128);
  EXPECT_EQ(Rows(list), "") << "empty until the box is ticked";
  ::SendDlgItemMessage(page, 26104, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK changes the mark without telling the page, and Click() sends the command without
  // changing the mark. Both are needed, in this order, since the page has to find the new state
  // when it handles the command.
  Click(page, 26104);
  const std::string rows = Rows(list);
  EXPECT_NE(rows.find("KLengde\tLengder\t/100/200/300/400/500/600/700/800/900/1000/1100/1200/1300/1400/1500/"
                      "1600/1700/1800/1900/2000  mm\t2\n"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("KTempOmr\tTemperaturområde\t10 til 20  °C\t1\n"), std::string::npos) << rows;
  // Value and unit are parted by two blanks even when the unit is empty, so this cell ends in
  // blanks before the tab.
  EXPECT_NE(rows.find("KModuler\tModulbredder\t1/2/5  \t3\n"), std::string::npos) << rows;
  SavePng(sheet, "kelvane-reference-characteristics");
  ::SendDlgItemMessage(page, 26104, BM_SETCHECK, BST_UNCHECKED, 0);
  Click(page, 26104);
  EXPECT_EQ(Rows(list), "");
}

class FormatPage : public ReferenceSheet {
 protected:
  // Call this before Open(), so that the page finds the values when it fills its list. A failing
  // ASSERT in here leaves just this helper, and the test itself goes on.
  void Store(std::initializer_list<std::pair<const char*, DWORD>> values) {
    CRWXRegistryAccess key(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Displayed Properties");
    ASSERT_NE(key.OpenKey(1), nullptr);
    for (const auto& [name, data] : values) ASSERT_TRUE(key.SetValueData(name, data));
  }
  std::string Keywords(HWND page) {
    HWND list = ::GetDlgItem(page, 26139);
    std::string out;
    const int count = (int)::SendMessage(list, LB_GETCOUNT, 0, 0);
    // The cast holds because the page has attached a CCheckListBox to this control, and FromHandle
    // returns that object. The ticks are kept by the class, so a plain list box message would not
    // give them.
    auto* box = static_cast<CCheckListBox*>(CWnd::FromHandle(list));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      ::SendMessage(list, LB_GETTEXT, i, (LPARAM)text);
      out += std::string(text) + (box->GetCheck(i) ? "+" : "-") + " ";
    }
    return out;
  }
  // Setting the selection by message raises no LBN_SELCHANGE; it is sent here so that the page
  // updates its up and down buttons.
  void Select(HWND page, int row) {
    ::SendDlgItemMessage(page, 26139, LB_SETCURSEL, row, 0);
    ::SendMessage(page, WM_COMMAND, MAKEWPARAM(26139, LBN_SELCHANGE), (LPARAM)::GetDlgItem(page, 26139));
    Pump();
  }
};

TEST_F(FormatPage, StoredKeywordsAreListedByPositionAndMovedUpAndDown) {
  // The high word is the tick and the low word the position: Name is ticked at 0, Count unticked
  // at 1. Label asks for position 9 among three values and is dropped.
  Store({{"Name", 0x00010000}, {"Count", 0x00000001}, {"Label", 0x00010009}});
  CExtendedReference reference(catalogue_.get(), static_cast<short>(1));
  HWND sheet = Open(reference, FORMAT);
  ASSERT_NE(sheet, nullptr);
  HWND page = PageOf(reference);
  EXPECT_EQ(Keywords(page), "Name+ Count- ") << "a position past the values is left out";
  EXPECT_TRUE(Visible(page, 26142)) << "Apply is shown on a modeless sheet";
  EXPECT_TRUE(Enabled(page, 26139));
  EXPECT_FALSE(Enabled(page, 26145));
  EXPECT_FALSE(Enabled(page, 26140)) << "no selection";
  EXPECT_FALSE(Enabled(page, 26141));
  Select(page, 0);
  EXPECT_FALSE(Enabled(page, 26140)) << "up on the first row";
  EXPECT_TRUE(Enabled(page, 26141));
  SavePng(sheet, "kelvane-reference-format");
  Click(page, 26141);
  EXPECT_EQ(Keywords(page), "Count- Name+ ") << "the mark goes with the row";
  EXPECT_EQ(::SendDlgItemMessage(page, 26139, LB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(Enabled(page, 26140));
  EXPECT_FALSE(Enabled(page, 26141)) << "down on the last row";
  Click(page, 26140);
  EXPECT_EQ(Keywords(page), "Name+ Count- ");
  // Moved down once more, so that Apply has an order to write that differs from the stored one.
  Click(page, 26141);

  // Name is the one ticked keyword in either order, so the string is the same before and after
  // Apply.
  EXPECT_STREQ(reference.GetString(), "Q60C10-1");
  Click(page, 26142);
  const std::string exported = Export("Software\\Quenor\\TovrenPlan\\Kelvane\\Reference\\Displayed Properties");
  // Count is now first and unticked, 0 and 0; Name is second and ticked, giving 0x00010001. Label
  // was not in the list, and Apply removes its value from the key.
  EXPECT_NE(exported.find("\"Count\"=dword:00000000"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"Name\"=dword:00010001"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("\"Label\""), std::string::npos) << exported;
  EXPECT_EQ(CReference::static_saPropertiesFormat.GetSize(), 0) << "read again by the next GetString";
  EXPECT_STREQ(reference.GetString(), "Q60C10-1");
}

TEST_F(FormatPage, ApplyWithThePredefinedFormatPutsTheKeyOnTheClipboard) {
  // The OLE clipboard works only on a thread where OLE has been initialised.
  ASSERT_TRUE(AfxOleInit());
  Store({{"Name", 0x00010000}});
  CExtendedReference reference(catalogue_.get(), static_cast<short>(2));
  ASSERT_TRUE(reference.Get());
  HWND sheet = Open(reference, FORMAT);
  ASSERT_NE(sheet, nullptr);
  HWND page = PageOf(reference);
  ::SendDlgItemMessage(page, 26143, BM_SETCHECK, BST_UNCHECKED, 0);
  ::SendDlgItemMessage(page, 26144, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK does not clear the other button of a group, so both marks are set by hand before
  // the page is told.
  Click(page, 26144);
  EXPECT_FALSE(Enabled(page, 26139));
  EXPECT_TRUE(Enabled(page, 26145));
  SavePng(sheet, "kelvane-reference-format-predefined");
  Click(page, 26142);
  EXPECT_EQ(CReferenceOleDataSource::m_static_nClipboardText, 1);
  reference.CopyToClipboard(TRUE);
  // The terminating zero is part of the clipboard data and is therefore added to the expected
  // text.
  EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("Quenor/Quenor/Q60C16-1") + '\0');
  CloseClipboard();
  // OLE and the clipboard are shared by the whole process and TearDown() does not reset them, so
  // the test does it itself.
  AfxOleTerm(FALSE);
  tv::ResetOle();
  tv::ResetClipboard();
}

}  // namespace
