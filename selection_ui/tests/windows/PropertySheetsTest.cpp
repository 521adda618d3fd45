// The read-only property sheets of an article and of a functional group on
// the sample catalogue, opened modeless by DisplayProperties: the values of
// their pages, the characteristic list that fills only on request, and the
// sheets shown again after their windows were closed.
#include "SelectFixture.h"

#include "select/ExtendedReference.h"
#include "select/FunctGrpPropertySheet.h"
#include "select/ReferencePropertyPages.h"
#include "select/ReferencePropertySheet.h"

#include <string>

namespace selection_uitest::propertysheets {

using namespace selecttest;

// An article whose type a test chooses, with its kept sheet in view.
class CTypedReference : public CExtendedReference {
 public:
  CTypedReference(short id, int type) : CExtendedReference(GetConnection(), id), m_nTestType(type) {}
  // 99 stands for the article's own type. Other numbers are cast unchecked, so a test can also
  // give a value that has no name, such as 7.
  ReferenceType GetType() override {
    return m_nTestType == 99 ? CExtendedReference::GetType() : static_cast<ReferenceType>(m_nTestType);
  }
  // Makes the sheet that the article keeps readable for the tests, which look at it after
  // DisplayProperties.
  CReferencePropertySheet* Sheet() const { return static_cast<CReferencePropertySheet*>(m_pPropertySheet); }
  int m_nTestType;
};

// Fixture for the property sheet tests. The readers work on the active page, because a page's
// window normally exists only once the page has been activated. A test therefore switches to a
// page first and then reads its fields, lists and check box.
class PropertySheets : public SampleConnected {
 protected:
  // A page without a window gives an empty string. The same id may stand on several pages, as
  // 26177 does, so the active page decides which field is read.
  static std::string Text(CPropertySheet& sheet, UINT id) {
    CPropertyPage* page = sheet.GetActivePage();
    CString text;
    if (page && page->m_hWnd) page->GetDlgItemText(id, text);
    return std::string(text);
  }
  // The page stays active afterwards, so Text calls that follow read from it without naming it
  // again.
  static std::string TextOn(CPropertySheet& sheet, int pageIndex, UINT id) {
    EXPECT_TRUE(sheet.SetActivePage(pageIndex)) << pageIndex;
    return Text(sheet, id);
  }
  static CListCtrl* List(CPropertySheet& sheet, UINT id) {
    return static_cast<CListCtrl*>(sheet.GetActivePage()->GetDlgItem(id));
  }
  // "Vis alle kjennemerker" clicked by the user.
  static void Tick(CPropertySheet& sheet) {
    CWnd* page = sheet.GetActivePage();
    CWnd* box = page->GetDlgItem(26064);
    // BM_SETCHECK changes the mark without telling the page. The mark is set first and the click
    // reported after it, so the page finds the new state when it handles the command.
    box->SendMessage(BM_SETCHECK, box->SendMessage(BM_GETCHECK) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(26064, BN_CLICKED), (LPARAM)box->m_hWnd);
  }
  static std::string Caption(CWnd& window) {
    CString text;
    window.GetWindowText(text);
    return std::string(text);
  }
};

TEST_F(PropertySheets, AnArticlesSheetShowsItsValuesAndIsShownAgainAfterClosing) {
  CTypedReference article(2, 99);  // Q60C16-1
  // Main (0x01) and component (0x04) are set together to see which one the page names; 0x10 makes
  // the article active.
  article.SetStatus(0x01 | 0x04 | 0x10);
  article.DisplayProperties();
  CReferencePropertySheet* sheet = article.Sheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->m_hWnd, nullptr);
  EXPECT_TRUE(sheet->IsWindowVisible()) << "modeless, without a parent";
  EXPECT_EQ(sheet->GetParent(), nullptr);
  EXPECT_EQ(Caption(*sheet), "Egenskaper for Q60C16-1");
  EXPECT_EQ(sheet->GetPageCount(), 7);
  EXPECT_EQ(sheet->GetPageObject(0)->m_psp.dwSize, PROPSHEETPAGE_V1_SIZE);
  EXPECT_EQ(Text(*sheet, 26176), "2");
  EXPECT_EQ(Text(*sheet, 26177), "Q60C16-1");
  EXPECT_EQ(Text(*sheet, 26175), "Automatsikring C16 1-polet 6 kA");
  EXPECT_EQ(Text(*sheet, 26178), "70311");
  EXPECT_EQ(Text(*sheet, 26068), "4102");
  EXPECT_EQ(Text(*sheet, 26192), std::to_string(article.GetHalfModuleNb()));
  EXPECT_EQ(Text(*sheet, 26205), "q60_1p.bmp");
  EXPECT_EQ(Text(*sheet, 26207), "") << "the technical document is never named here";
  EXPECT_EQ(Text(*sheet, 26468), "12");
  EXPECT_EQ(Text(*sheet, 26469), "1");
  EXPECT_EQ(Text(*sheet, 26194), "Bestanddel i funktionsgruppe") << "a component wins over main";
  EXPECT_EQ(Text(*sheet, 26196), "Aktive artikler i gruppen");
  rowlextest::SavePng(sheet->m_hWnd, "select-reference-sheet");

  EXPECT_EQ(TextOn(*sheet, 1, 26087), std::string(article.GetProviderName()));
  EXPECT_EQ(Text(*sheet, 26077), std::to_string(article.GetCatalogPage()));
  EXPECT_EQ(TextOn(*sheet, 2, 26177), std::string(article.GetServiceName()));
  EXPECT_EQ(Text(*sheet, 26071), std::string(article.GetService(SERV_STUDY)));
  CString multiLine, singleLine;
  article.GetSymbol(multiLine, singleLine);
  EXPECT_EQ(TextOn(*sheet, 3, 26184), std::string(multiLine));
  EXPECT_EQ(Text(*sheet, 26185), std::string(singleLine));
  EXPECT_FALSE(multiLine.IsEmpty());
  int terminals = 0;
  // The terminals are added up over all behaviours, since one behaviour may bring several rows.
  // GetNextBehav moves the position on, and a null position ends the loop.
  for (POSITION pos = article.GetBehavStartPosition(); pos;) {
    CString name;
    SBehTerm* behaviour = nullptr;
    article.GetNextBehav(pos, name, behaviour);
    terminals += static_cast<int>(behaviour->aTerminals.GetSize());
  }
  ASSERT_TRUE(sheet->SetActivePage(4));
  EXPECT_GT(terminals, 0);
  EXPECT_EQ(List(*sheet, 26187)->GetItemCount(), terminals) << "one row per terminal";
  EXPECT_EQ(TextOn(*sheet, 6, 26203), "DISJ");
  EXPECT_EQ(Text(*sheet, 26175), "") << "the product family's description stays empty";

  // The characteristic list is empty until the box is ticked.
  ASSERT_TRUE(sheet->SetActivePage(5));
  CListCtrl* list = List(*sheet, 26189);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 0);
  Tick(*sheet);
  const int characteristics = list->GetItemCount();
  EXPECT_GT(characteristics, 0);
  // The second tick takes the mark away again, and the list must be emptied with it.
  Tick(*sheet);
  EXPECT_EQ(list->GetItemCount(), 0);

  // A second call only brings the open sheet forward.
  const HWND first = sheet->m_hWnd;
  article.DisplayProperties();
  EXPECT_EQ(article.Sheet(), sheet);
  EXPECT_EQ(sheet->m_hWnd, first);
  // Closed and shown again: the same object, a new window, pages filled anew.
  sheet->DestroyWindow();
  EXPECT_EQ(sheet->m_hWnd, nullptr);
  // The status changes while no window is open, so the texts below can only be right if the pages
  // read the article again and do not repeat the former values.
  article.SetStatus(0x02 | 0x20);
  article.DisplayProperties();
  EXPECT_EQ(article.Sheet(), sheet);
  ASSERT_NE(sheet->m_hWnd, nullptr);
  EXPECT_EQ(Text(*sheet, 26194), "Tilbehør til funksjonsgruppen");
  EXPECT_EQ(Text(*sheet, 26196), "Inaktive artikler i gruppen");
}

TEST_F(PropertySheets, TheArticleTypeNamesItsKindAndAnUnknownTypeNamesNone) {
  // 0 to 4 and -1 have names of their own. 7 is outside them and must leave the field empty.
  const struct {
    int type;
    const char* text;
  } rows[] = {{0, "Produkt"}, {1, "Tilleggsutstyr"}, {2, "Systemmodul"}, {3, "Makro"},
              {4, "Bruker"},  {-1, "Ikke definert"}, {7, ""}};
  for (const auto& row : rows) {
    // A new article for each row also means a new sheet, so no text is left over from the row
    // before. No status is set, and the page shows the one the article starts with.
    CTypedReference article(19, row.type);  // QH11
    article.DisplayProperties();
    ASSERT_NE(article.Sheet(), nullptr);
    EXPECT_EQ(Text(*article.Sheet(), 26065), row.text) << row.type;
    EXPECT_EQ(Text(*article.Sheet(), 26194), "Ubestemte artikler i gruppen") << "status 0x08";
  }
}

TEST_F(PropertySheets, AGroupsPagesShowWhatChangedBetweenTwoActivations) {
  CFunctGrp group("Quenor", "Quenor", "DISJ:1", "", TRUE, -1);
  CReference* main = new CExtendedReference(GetConnection(), 2);
  // 17 is 0x01 for main plus 0x10 for active.
  main->SetStatus(17);
  ASSERT_TRUE(CSelectPropertyPage::AddToGroup(group, main, 15) & 0x01);
  group.DisplayProperties();
  // The sheet is found by its caption. FromHandlePermanent gives back an existing MFC object or
  // null and makes no temporary one, and the cast gives null for another class, so the check below
  // covers all these cases.
  auto* sheet = DYNAMIC_DOWNCAST(CFunctGrpPropertySheet,
                                 CWnd::FromHandlePermanent(::FindWindow(nullptr, "Egenskaper for Funksjonsgruppe")));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetFunctGrp(), &group);
  EXPECT_EQ(sheet->GetPageCount(), 3);
  EXPECT_EQ(Text(*sheet, 26219), "2");
  EXPECT_EQ(Text(*sheet, 26081), "1");
  EXPECT_EQ(Text(*sheet, 26065), "Artikkelen i funksjonsgruppen kommer fra Produsentkatalogen.");
  EXPECT_EQ(Text(*sheet, 26221), "Tilbehørreglene vil ved hver endring lastes ned.");
  EXPECT_EQ(TextOn(*sheet, 1, 26176), std::to_string(group.GetCatId()));
  EXPECT_EQ(Text(*sheet, 26075), std::string(group.GetCatalogName()));

  // The group changes while page 1 is active. Page 0 already has its window, so the new values
  // appear only if the page fills its fields at each activation and not just when it is created.
  group.SetCount(5);
  group.SetUserDefined(1);
  group.EnableUpdateMounting(FALSE);
  EXPECT_EQ(TextOn(*sheet, 0, 26081), "5");
  EXPECT_EQ(Text(*sheet, 26065), "Artikkelen i funksjonsgruppen kommer fra Brukerkatalogen.");
  EXPECT_EQ(Text(*sheet, 26221), "Tilbehørreglene vil kun lastes ned på oppfordring.");
  rowlextest::SavePng(sheet->m_hWnd, "select-group-sheet");

  ASSERT_TRUE(sheet->SetActivePage(2));
  CListCtrl* list = List(*sheet, 26189);
  EXPECT_EQ(list->GetItemCount(), 0);
  Tick(*sheet);
  EXPECT_GT(list->GetItemCount(), 0);

  // Closed and shown again, on the page it was made with.
  sheet->DestroyWindow();
  group.SetCount(7);
  group.DisplayProperties();
  ASSERT_NE(sheet->m_hWnd, nullptr);
  // Page 2 was active when the window closed. The field of page 0 can be read here because the new
  // window starts on the first page again.
  EXPECT_EQ(Text(*sheet, 26081), "7");
}

}  // namespace selection_uitest::propertysheets
