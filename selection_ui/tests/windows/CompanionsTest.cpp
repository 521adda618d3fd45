// A reference list of sample articles and the three companions that follow
// its selection: the picture window, the characteristic window and the
// technical-document view.
#include "SelectFixture.h"

#include "select/DisplayFlags.h"
#include "select/ExtendedReference.h"
#include "select/ImageWnd.h"
#include "select/PropertyWnd.h"
#include "select/ReferenceListCtrl.h"
#include "select/TechnicalDocumentView.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace selecttest;

// Reads a DWORD straight from the user's registry key, so the tests see what was really stored. A
// missing key or value gives the fallback, whose default 0xFFFFFFFF differs from the values the
// tests expect.
DWORD UserValue(const char* name, DWORD missing = 0xFFFFFFFF) {
  HKEY key = nullptr;
  DWORD value = missing, size = 4;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kSelectKey, 0, KEY_READ, &key) != 0) return missing;
  if (RegQueryValueEx(key, name, nullptr, nullptr, (LPBYTE)&value, &size) != 0) value = missing;
  RegCloseKey(key);
  return value;
}

// The window holding the lists: records the commands they pass on.
class CListOwner : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word is the command id, the high word the notification code. The id is recorded
    // before the base class handles the message, so it counts whether or not anything acts on it.
    commands.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

// Lists are kept on the heap so that the references OpenList returns stay valid when a second list
// makes the vector grow. The articles are members too, because the rows and the characteristic
// window refer to them by pointer and TearDown destroys those windows while the articles still
// exist.
class Companions : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    // The Norwegian locale gives values a decimal comma, which the characteristic window test
    // expects in "104,00".
    setenv("LC_ALL", "nb_NO.UTF-8", 1);
    SetMachineValue("Software\\Quenor", "ImagePath", tvtest::SourceDir() + "/data/images");
    std::filesystem::create_directories(mainPath_ + "/apps");
    // copy_file throws if the target exists, so each test needs a main folder of its own without
    // this bitmap.
    std::filesystem::copy_file(tvtest::SourceDir() + "/data/images/Default.bmp", mainPath_ + "/apps/Default.bmp");
    SetMachineDWord(kProgramKey, "TechDocInstalled", 0);
    SetMachineValue(kProgramKey, "TechnicalDocumentPath", tvtest::Folder("docs"));
    // The tests fetch the frame sheet to set its display flags, some before they open a list, so
    // it has to exist from the start.
    EnsureFrameSheet("", &recorder);
  }
  void TearDown() override {
    // Lists are destroyed before their owner, and both before the base fixture's teardown. The
    // document view hangs on a static pointer and is closed separately, or its window could last
    // into the next test.
    for (auto& list : lists) {
      if (list->m_hWnd) list->DestroyWindow();
    }
    if (owner.m_hWnd) owner.DestroyWindow();
    if (CTechnicalDocumentView::m_staticWnd && CTechnicalDocumentView::m_staticWnd->m_hWnd)
      CTechnicalDocumentView::m_staticWnd->DestroyWindow();
    SelectTest::TearDown();
  }
  // Attaches a list to the shared owner window, which the first call creates. Lists are 140 high,
  // so two fit at y 5 and 160 without overlapping.
  CReferenceListCtrl& OpenList(const char* persistName, int y) {
    if (!owner.m_hWnd)
      owner.CreateEx(0, AfxRegisterWndClass(0), "Side", WS_POPUP | WS_VISIBLE | WS_CAPTION, 600, 40, 540, 330,
                     nullptr, nullptr);
    lists.push_back(std::make_unique<CReferenceListCtrl>());
    CReferenceListCtrl& list = *lists.back();
    // The name has to be set before SubclassWindow: under it the list finds its stored column set,
    // or writes the default one, as soon as it is attached.
    list.SetPersistName(persistName);
    // The size is taken after the push, so the lists get the ids 1001, 1002 and so on. Distinct
    // ids keep their notifications to the owner apart.
    HWND hwnd = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 5, y, 520, 140,
                                 owner.m_hWnd, (HMENU)(1000 + lists.size()), nullptr, nullptr);
    list.SubclassWindow(hwnd);
    return list;
  }
  CListOwner owner;
  std::vector<std::unique_ptr<CReferenceListCtrl>> lists;
  std::vector<std::unique_ptr<CExtendedReference>> articles;
};

TEST_F(Companions, TheThreeCompanionsFollowTheArticleSelectedInAList) {
  CFrameSheet* sheet = GetFrameSheet();
  sheet->ShowPicture(TRUE, FALSE);
  sheet->ShowCharacteristics(TRUE, FALSE);
  sheet->SetTechnicalData(TRUE, FALSE);
  CReferenceListCtrl& list = OpenList("dwSelectTestList", 5);
  EXPECT_EQ(UserValue("dwSelectTestList"), 37u) << "a missing column set is written as 37";
  // 0x25 is 0x01 + 0x04 + 0x20, the bits for reference number, description and count. The menu
  // test below switches bit 0x10 for EAN on and 0x04 off.
  EXPECT_EQ(list.GetColumnSet(), 0x25);
  for (short id : {1, 3, 5}) {
    articles.push_back(std::make_unique<CExtendedReference>(GetConnection(), id));
    ASSERT_NE(articles.back()->Get(), 0);
    articles.back()->SetStatus(0x01);
    ASSERT_EQ(list.InsertReference(articles.back().get(), 0), 1);
  }
  EXPECT_STREQ(list.GetItemText(1, 0), "Q60B16-1");
  EXPECT_STREQ(list.GetItemText(1, 1), "Automatsikring B16 1-polet 6 kA");
  // Selecting the row is the only trigger; nothing here calls the companions directly. Pump then
  // lets queued messages run before their state is checked.
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  rowlextest::Pump();

  CImageWnd* picture = GetImageWnd();
  ASSERT_TRUE(picture && picture->m_hWnd);
  EXPECT_TRUE(picture->IsWindowVisible());
  EXPECT_NE(std::string(picture->GetDrawingFile()).find("q60_1p_tegning.bmp"), std::string::npos);
  EXPECT_NE(std::string(picture->GetPictureFile()).find("q60_1p.bmp"), std::string::npos);
  EXPECT_NE(picture->GetDrawing(), nullptr);
  EXPECT_NE(picture->GetPicture(), nullptr);
  CRect client;
  picture->GetClientRect(&client);
  EXPECT_EQ(client.Height(), 60 + 90) << "both pictures, one above the other";
  rowlextest::SaveAndCompare(picture->m_hWnd, "select-picture-window");

  CPropertyWnd* charact = GetPropertyWnd();
  ASSERT_TRUE(charact && charact->m_hWnd);
  EXPECT_TRUE(charact->IsWindowVisible());
  // The window holds the very article object that was inserted, not a copy, so that object has to
  // outlive the display.
  EXPECT_EQ(charact->GetReference(), articles[1].get());
  // An assertion and not an expectation, because the next line reads row 0.
  ASSERT_GT(charact->GetList().GetItemCount(), 1);
  EXPECT_STREQ(charact->GetList().GetItemText(0, 2).Left(6), "104,00");
  rowlextest::SaveAndCompare(charact->m_hWnd, "select-characteristic-window");

  ASSERT_TRUE(CTechnicalDocumentView::_IsVisible());
  CTreeCtrl& tree = CTechnicalDocumentView::m_staticWnd->GetTree();
  EXPECT_EQ(tree.GetCount(), 7u) << "the head item and six documents";
  rowlextest::SaveAndCompare(CTechnicalDocumentView::m_staticWnd->m_hWnd, "select-document-view");
}

TEST_F(Companions, ListsKeepTheCompanionObjectsAndShareTheirWidths) {
  CReferenceListCtrl& first = OpenList("dwSelectFirst", 5);
  CReferenceListCtrl& second = OpenList("dwSelectSecond", 160);
  second.m_nSelectionList = 0;
  EXPECT_EQ(CReferenceListCtrl::ListCount(), 2);
  CImageWnd* picture = GetImageWnd();
  ASSERT_TRUE(picture && picture->m_hWnd);
  first.SetFocus();
  // Only the first list is resized. The width becomes the shared one as the focus moves, and the
  // second list takes it over when it gains the focus, so the SetFocus calls are part of what is
  // tested.
  first.SetColumnWidth(1, 300);  // the label column
  second.SetFocus();
  EXPECT_EQ(CReferenceListCtrl::SharedWidth(REFCOL_LABEL), 300);
  EXPECT_EQ(second.GetColumnWidth(1), 300) << "the shared width on gaining the focus";
  // The stored width is still 362 after this, although the shared one is already 300; the second
  // destruction, which brings the list count to 0, writes it.
  first.DestroyWindow();
  EXPECT_EQ(UserValue("dwReferenceLabelWidth"), 362u) << "written by the last list only";
  second.DestroyWindow();
  EXPECT_EQ(UserValue("dwReferenceLabelWidth"), 300u);
  EXPECT_EQ(CReferenceListCtrl::ListCount(), 0);
  // The companions' windows went with their owner; the objects stay and the
  // next list makes the windows again.
  EXPECT_EQ(GetImageWnd(), picture);
  OpenList("dwSelectThird", 5);
  EXPECT_NE(GetImageWnd()->m_hWnd, nullptr);
  EXPECT_NE(GetPropertyWnd()->m_hWnd, nullptr);
}

TEST_F(Companions, ThePictureWindowHidesWithItsFlagOffAndShowsTheDefaultForAMissingDrawing) {
  CReferenceListCtrl& list = OpenList("dwSelectPictures", 5);
  CImageWnd* picture = GetImageWnd();
  ASSERT_TRUE(picture && picture->m_hWnd);
  EXPECT_FALSE(picture->IsWindowVisible()) << "flag 0x4 off";
  // The fallback is 1 here, so the check holds when no position has been stored.
  EXPECT_EQ(UserValue("dwImageWndX", 1), 1u);
  CExtendedReference article(GetConnection(), 8);
  ASSERT_NE(article.Get(), 0);
  // Clears the name in this article object only, so that Display finds a drawing but no product
  // picture.
  article.SetImageFileName("");
  picture->ShowWindow(SW_SHOW);
  picture->Display(&article, TRUE);
  EXPECT_TRUE(picture->GetPictureFile().IsEmpty()) << "an article without a picture: its drawing only";
  EXPECT_EQ(picture->GetPicture(), nullptr);
  EXPECT_NE(picture->GetDrawing(), nullptr);
  // Activating the owner takes the activation from the picture window, which hides itself while
  // its flag is off. The same steps are repeated below with the flag on, and then it stays.
  owner.SetActiveWindow();
  rowlextest::Pump();
  EXPECT_FALSE(picture->IsWindowVisible()) << "hidden when another window is activated";
  GetFrameSheet()->ShowPicture(TRUE, FALSE);
  picture->ShowWindow(SW_SHOW);
  owner.SetActiveWindow();
  rowlextest::Pump();
  EXPECT_TRUE(picture->IsWindowVisible());
  (void)list;
}

TEST_F(Companions, ALeftClickReloadsThePictures) {
  // The pictures of article 3 in a folder of the test's own.
  const std::string images = tvtest::Folder("images");
  for (const char* file : {"q60_1p.bmp", "q60_1p_tegning.bmp"})
    std::filesystem::copy_file(tvtest::SourceDir() + "/data/images/" + file, images + "/" + file);
  // Replaces the path from SetUp, and does so before the list and the picture window exist, so
  // that they load from the copies.
  SetMachineValue("Software\\Quenor", "ImagePath", images);
  GetFrameSheet()->ShowPicture(TRUE, FALSE);
  OpenList("dwSelectReload", 5);
  CImageWnd* picture = GetImageWnd();
  ASSERT_TRUE(picture && picture->m_hWnd);
  CExtendedReference article(GetConnection(), 3);
  ASSERT_NE(article.Get(), 0);
  picture->Display(&article, TRUE);
  ASSERT_NE(picture->GetPicture(), nullptr);
  CRect client;
  picture->GetClientRect(&client);
  EXPECT_EQ(client.Height(), 60 + 90);
  // The product picture goes away on disk; the click reads the files again.
  std::filesystem::remove(images + "/q60_1p.bmp");
  EXPECT_NE(picture->GetPicture(), nullptr) << "nothing read before the click";
  rowlextest::Pump();
  CRect window;
  // The position is taken before the click, because the reload changes the window's height from
  // 150 to 60 and should leave its top left corner in place.
  picture->GetWindowRect(&window);
  CPoint inside(10, 10);
  // The click is given in screen coordinates, so the point 10,10 inside the window is converted
  // first.
  picture->ClientToScreen(&inside);
  tv::headless::ClickMouse(inside.x, inside.y);
  rowlextest::Pump();
  EXPECT_EQ(picture->GetPicture(), nullptr) << "a file that cannot be read gives no picture";
  EXPECT_NE(picture->GetDrawing(), nullptr);
  picture->GetClientRect(&client);
  EXPECT_EQ(client.Height(), 60) << "the drawing alone";
  CRect after;
  picture->GetWindowRect(&after);
  EXPECT_EQ(after.TopLeft(), window.TopLeft()) << "the position is kept";
}

// The characteristic window of article 3 (it has characteristics of every type).
class CharacteristicWindow : public Companions {
 protected:
  // Opening a list is what creates the characteristic window. An ASSERT cannot be used in a
  // function that returns a value, so a failure is only noted here and callers check the pointer
  // themselves.
  CPropertyWnd* Open() {
    OpenList("dwSelectCharact", 5);
    CPropertyWnd* charact = GetPropertyWnd();
    EXPECT_TRUE(charact && charact->m_hWnd);
    return charact;
  }
  static std::vector<std::string> Rows(CPropertyWnd& window) {
    std::vector<std::string> rows;
    for (int i = 0; i < window.GetList().GetItemCount(); ++i)
      rows.push_back(std::string(window.GetList().GetItemText(i, 0)));
    return rows;
  }
};

TEST_F(CharacteristicWindow, ShowAllAddsTheHiddenKindsAndTogglingTwiceKeepsTheRows) {
  CPropertyWnd* charact = Open();
  ASSERT_NE(charact, nullptr);
  CExtendedReference article(GetConnection(), 3);
  ASSERT_NE(article.Get(), 0);
  ASSERT_TRUE(charact->ShowReference(&article));
  EXPECT_TRUE(charact->IsDlgButtonChecked(26064)) << "show all after construction";
  const auto all = Rows(*charact);
  // CheckDlgButton changes the tick without telling the dialog, so the click notification is sent
  // by hand. The tick is changed first, as with a real click, where the box has its new state when
  // the dialog hears of it.
  auto toggle = [&] {
    HWND box = charact->GetDlgItem(26064)->m_hWnd;
    charact->CheckDlgButton(26064, charact->IsDlgButtonChecked(26064) ? BST_UNCHECKED : BST_CHECKED);
    charact->SendMessage(WM_COMMAND, MAKEWPARAM(26064, BN_CLICKED), (LPARAM)box);
  };
  toggle();
  const auto some = Rows(*charact);
  EXPECT_LT(some.size(), all.size()) << "kinds 0x2 and 0x4 only with show all";
  // The shorter list has to be a part of the full one: switching off may only take rows away.
  for (const auto& row : some) EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row;
  toggle();
  // Compares the order as well as the names, so rows that come back in another place would also
  // fail.
  EXPECT_EQ(Rows(*charact), all) << "no duplicates after toggling twice";
  // rfind from position 0 can match only at the start: it gives 0 for "-BaseRep" and npos for a
  // name with a later hyphen.
  for (const auto& row : all) EXPECT_NE(row.rfind("-", 0), 0u) << "names beginning with '-' never show: " << row;
}

TEST_F(CharacteristicWindow, ClosingItClearsTheSheetsButton) {
  CFunctGrp* group = nullptr;
  ASSERT_EQ(Run(0x40, 1, group), SELECT_OK);
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_TRUE(sheet && sheet->m_hWnd);
  sheet->ShowCharacteristics(TRUE, FALSE);
  // The button is looked up in the sheet's window, so Run and the check of the sheet's handle have
  // to come first.
  HWND button = tv::FindDialogControl(sheet->m_hWnd, IDC_SELECT_CHARACT);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(::SendMessage(button, BM_GETCHECK, 0, 0), BST_CHECKED);
  CPropertyWnd* charact = Open();
  ASSERT_NE(charact, nullptr);
  charact->ShowWindow(SW_SHOW);
  // The same message the window's close box sends. The flag is kept in several places, so the
  // button, the global query and the sheet's option bit are each checked afterwards.
  charact->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  rowlextest::Pump();
  EXPECT_FALSE(charact->IsWindowVisible());
  EXPECT_NE(charact->m_hWnd, nullptr) << "hidden, not destroyed";
  EXPECT_EQ(::SendMessage(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsShowCharacteristics());
  EXPECT_EQ(sheet->GetOptions() & OPTION_CHARACT, 0);
  EXPECT_EQ(Run(0, 0, group), SELECT_OK);
}

// Returns a row's icon index. The item starts zeroed, so a row that does not exist also gives 0.
int ImageOf(CListCtrl& list, int row) {
  LVITEM item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  list.GetItem(&item);
  return item.iImage;
}

TEST_F(Companions, RowIconsByRoleStateCheckAndMark) {
  CReferenceListCtrl& list = OpenList("dwSelectIcons", 5);
  CExtendedReference main(GetConnection(), 1), accessory(GetConnection(), 3), plain(GetConnection(), 5);
  for (CExtendedReference* article : {&main, &accessory, &plain}) ASSERT_NE(article->Get(), 0);
  main.SetStatus(0x01);
  accessory.SetStatus(0x02);
  // 0x10 stands for neither of the two roles, main (0x01) or accessory (0x02), and falls back to
  // the icon of a main article.
  plain.SetStatus(0x10);
  for (CExtendedReference* article : {&main, &accessory, &plain}) ASSERT_EQ(list.InsertReference(article, 0), 1);
  EXPECT_EQ(ImageOf(list, 0), 0);
  EXPECT_EQ(ImageOf(list, 1), 1);
  EXPECT_EQ(ImageOf(list, 2), 0) << "no role: icon 0";
  EXPECT_EQ(list.GetImageIndex(nullptr, 0), -1);
  EXPECT_EQ(list.GetImageIndex(&main, 7), -1);
  // Clearing the check also disables the article itself, and icon 7 then takes the place of the
  // role icon.
  list.CheckReference(0, FALSE);
  EXPECT_EQ(ImageOf(list, 0), 7);
  EXPECT_EQ(main.IsEnable(), 0);
  list.MarkReference(0, TRUE);
  EXPECT_EQ(ImageOf(list, 0), 7) << "a disabled article is not marked";
  list.CheckReference(0, TRUE);
  const int state = static_cast<int>(main.GetState());
  // Checking again does not bring back role icon 0: a checked row shows 4, 5 or 6 by the article's
  // state. The state comes from the catalogue, so the expected icon is worked out from it.
  EXPECT_EQ(ImageOf(list, 0), state == 1 ? 5 : state == 2 ? 6 : 4);
  list.MarkReference(0, TRUE);
  // Marking moves the icon up by four: 4 becomes 8, 5 becomes 9 and 6 becomes 10. For any other
  // state it stays at 4.
  EXPECT_EQ(ImageOf(list, 0), state == 0 ? 8 : state == 1 ? 9 : state == 2 ? 10 : 4);
  EXPECT_EQ(list.FindReference(&accessory), 1);
  EXPECT_EQ(list.GetReference(3), nullptr);
  // The articles are locals of this test while the list lives until TearDown, so the rows are
  // removed before the objects they refer to go.
  EXPECT_EQ(list.DeleteAllRows(), 1);
  EXPECT_EQ(list.GetItemCount(), 0);
}

}  // namespace

namespace {

std::vector<std::string> Texts(const std::vector<tv::ShownMenuItem>& items) {
  std::vector<std::string> out;
  // An entry with neither text nor submenu is a separator and is written as "-".
  for (const auto& item : items) out.push_back(item.text.empty() && item.subItems.empty() ? "-" : item.text);
  return out;
}

// Searches depth first, so entries inside submenus are found too. The result points into the given
// vector and is valid only while that vector lives unchanged.
const tv::ShownMenuItem* ItemOf(const std::vector<tv::ShownMenuItem>& items, UINT id) {
  for (const auto& item : items) {
    if (item.id == id) return &item;
    if (const tv::ShownMenuItem* inner = ItemOf(item.subItems, id)) return inner;
  }
  return nullptr;
}

// An id that is not in the menu gives false, the same as an enabled entry.
bool Greyed(const std::vector<tv::ShownMenuItem>& items, UINT id) {
  const tv::ShownMenuItem* item = ItemOf(items, id);
  return item && (item->state & MF_GRAYED);
}

class ListMenu : public Companions {
 protected:
  void SetUp() override {
    Companions::SetUp();
    tv::ResetPopupMenus();
  }
  // A right click on the list as the list view reports it; the choice made.
  std::vector<tv::ShownMenuItem> RightClick(CReferenceListCtrl& list, UINT choice = 0) {
    // Old records are cleared first, and the choice is queued before the click because the menu
    // asks for it while the message is handled. Choice 0 picks nothing and only collects the
    // entries.
    tv::ResetPopupMenus();
    tv::QueuePopupMenuChoice(choice);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = list.m_hWnd;
    click.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    click.hdr.code = NM_RCLICK;
    // A list view reports a right click to its parent, so the message goes to the owner, and MFC
    // reflects it to the list object.
    owner.SendMessage(WM_NOTIFY, click.hdr.idFrom, (LPARAM)&click);
    rowlextest::Pump();
    const auto menus = tv::TrackedPopupMenus();
    return menus.empty() ? std::vector<tv::ShownMenuItem>() : menus.back().items;
  }
  // Three sample articles: a main article, an accessory, a disabled one.
  void Fill(CReferenceListCtrl& list) {
    for (short id : {1, 3, 5}) {
      articles.push_back(std::make_unique<CExtendedReference>(GetConnection(), id));
      ASSERT_NE(articles.back()->Get(), 0);
      ASSERT_EQ(list.InsertReference(articles.back().get(), 0), 1);
    }
    // Roles are set after the rows went in, so the menu has to go by the articles' state at the
    // time of the click. Article 5 is an accessory as well, and differs from article 3 only in
    // being disabled.
    articles[0]->SetStatus(0x01);
    articles[1]->SetStatus(0x02);
    articles[2]->SetStatus(0x02);
    articles[2]->Enable(FALSE);
  }
  void SelectRow(CReferenceListCtrl& list, int row) {
    // These lists allow several selected rows, so every other row is deselected explicitly. A row
    // number outside the list would leave nothing selected.
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
};

TEST_F(ListMenu, ASelectionListOffersRemoveForAccessoriesOnlyAndItsColumns) {
  CReferenceListCtrl& list = OpenList("dwSelectMenuGroup", 5);
  Fill(list);
  auto items = RightClick(list);
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"Fjern", "-", "Vis", "-", "Vis produktegenskaper",
                                                     "Produktbilde", "Teknisk informasjon"}));
  EXPECT_TRUE(Greyed(items, 26264)) << "no selection";
  EXPECT_TRUE(Greyed(items, 26337));
  // Points into items, so it may not be used after the next right click assigns a new menu.
  const tv::ShownMenuItem* view = nullptr;
  for (const auto& item : items) {
    if (item.text == "Vis") view = &item;
  }
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Texts(view->subItems),
            (std::vector<std::string>{"El.nummer", "Beskrivelse", "Numerisk referansebase", "EAN", "Antall"}))
      << "no group count outside the macro page";
  // The ticks match the default set 0x25: description (26267) and count (26270) are on, EAN
  // (26268) is off.
  EXPECT_TRUE(ItemOf(items, 26267)->state & MF_CHECKED);
  EXPECT_TRUE(ItemOf(items, 26270)->state & MF_CHECKED);
  EXPECT_FALSE(ItemOf(items, 26268)->state & MF_CHECKED);
  SelectRow(list, 0);
  items = RightClick(list);
  EXPECT_TRUE(Greyed(items, 26264)) << "the main article is not removed here";
  EXPECT_FALSE(Greyed(items, 26338));
  SelectRow(list, 1);
  items = RightClick(list, 26264);
  EXPECT_FALSE(Greyed(items, 26264));
  // The list does not remove the row itself but passes the command to its owner. The two earlier
  // right clicks chose nothing, so one command is recorded.
  EXPECT_EQ(owner.commands, (std::vector<UINT>{26264})) << "the page removes the article";
}

TEST_F(ListMenu, ACandidateListOffersChooseForEnabledArticles) {
  CReferenceListCtrl& list = OpenList("dwSelectMenuFound", 5);
  // Set before the menu opens: 0 makes it a candidate list, whose first entry is "Velg" and which
  // has no count column to switch.
  list.m_nSelectionList = 0;
  Fill(list);
  SelectRow(list, 2);
  auto items = RightClick(list, 26252);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].text, "Velg");
  EXPECT_TRUE(Greyed(items, 26252)) << "a disabled article";
  EXPECT_EQ(ItemOf(items, 26270), nullptr) << "no count column outside a selection list";
  SelectRow(list, 1);
  items = RightClick(list, 26252);
  EXPECT_FALSE(Greyed(items, 26252));
  // Both right clicks queued 26252, yet one command arrived: choosing the greyed entry for the
  // disabled article had no effect.
  EXPECT_EQ(owner.commands, (std::vector<UINT>{26252}));
}

TEST_F(ListMenu, TogglingAColumnChangesThatListOnly) {
  CReferenceListCtrl& first = OpenList("dwSelectMenuFirst", 5);
  CReferenceListCtrl& second = OpenList("dwSelectMenuSecond", 160);
  Fill(first);
  // Reads the header control and not the column set, so it shows which columns are really there
  // and in what order.
  auto headings = [](CReferenceListCtrl& list) {
    std::vector<std::string> out;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    for (int i = 0; header && i < header->GetItemCount(); ++i) {
      char text[64] = {};
      HDITEM item{};
      item.mask = HDI_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      header->GetItem(i, &item);
      out.push_back(text);
    }
    return out;
  };
  EXPECT_EQ(headings(first), (std::vector<std::string>{"Ref.nr.", "Beskrivelse", "Antall"}));
  RightClick(first, 26268);  // "EAN" on
  // 0x25 with bit 0x10 added. The new column goes in before the count, at index 2, and not at the
  // end.
  EXPECT_EQ(first.GetColumnSet(), 0x35);
  EXPECT_EQ(headings(first), (std::vector<std::string>{"Ref.nr.", "Beskrivelse", "EAN", "Antall"}));
  CString ean;
  ean.Format("%06d", int(articles[0]->GetEAN()));
  EXPECT_STREQ(first.GetItemText(0, 2), ean) << "the new column filled";
  LVCOLUMN column{};
  column.mask = LVCF_FMT;
  first.GetColumn(2, &column);
  EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT) << "switched on: left-aligned";
  RightClick(first, 26267);  // "Beskrivelse" off
  EXPECT_EQ(headings(first), (std::vector<std::string>{"Ref.nr.", "EAN", "Antall"}));
  // Taking out the middle column must leave the others' cells filled, so a row other than the
  // first is checked too.
  EXPECT_STREQ(first.GetItemText(1, 0), articles[1]->GetName());
  EXPECT_EQ(headings(second), (std::vector<std::string>{"Ref.nr.", "Beskrivelse", "Antall"})) << "the other list";
  first.DestroyWindow();
  // 0x35 without bit 0x04 is 0x31, stored under the list's own name when its window is destroyed.
  EXPECT_EQ(UserValue("dwSelectMenuFirst"), 0x31u) << "the column set is kept";
}

TEST_F(ListMenu, TheCompanionCommandsShowTheSelectedArticle) {
  CReferenceListCtrl& list = OpenList("dwSelectMenuShow", 5);
  Fill(list);
  SelectRow(list, 1);
  // Hidden first, because selecting the row may already have brought it up; its being visible
  // afterwards is then due to the command.
  GetImageWnd()->ShowWindow(SW_HIDE);
  RightClick(list, 26338);
  EXPECT_TRUE(GetImageWnd()->IsWindowVisible());
  EXPECT_NE(std::string(GetImageWnd()->GetPictureFile()), "");
  RightClick(list, 26337);
  EXPECT_TRUE(GetPropertyWnd()->IsWindowVisible());
  EXPECT_EQ(GetPropertyWnd()->GetReference(), articles[1].get());
  RightClick(list, 26339);
  EXPECT_TRUE(CTechnicalDocumentView::_IsVisible());
  EXPECT_TRUE(owner.commands.empty()) << "the companions' commands stay with the list";
}

TEST_F(ListMenu, ReleasingTheButtonEndsADrag) {
  CReferenceListCtrl& list = OpenList("dwSelectMenuDrag", 5);
  Fill(list);
  CImageList* images = list.GetImageList(LVSIL_SMALL);
  ASSERT_NE(images, nullptr);
  // The state of a running drag is set up by hand: drag image, mouse capture, hidden cursor and
  // the list's own flag. Releasing the button has to undo all four.
  ASSERT_TRUE(images->BeginDrag(0, CPoint(0, 0)));
  list.SetCapture();
  // ShowCursor returns its counter after the change. From 0 this gives -1; the release raises it
  // to 0, and the second hide below gives -1 again. If the release left the cursor hidden, that
  // call would give -2.
  const int hidden = ::ShowCursor(FALSE);
  list.m_nDragging = 1;
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(list.m_nDragging, 0);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr) << "the drag image ended";
  EXPECT_EQ(::ShowCursor(FALSE), hidden) << "the cursor shown again";
  ::ShowCursor(TRUE);
}

}  // namespace
