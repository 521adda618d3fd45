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

#include <filesystem>
#include <memory>

namespace {

using namespace selecttest;

DWORD UserValue(const char* name, DWORD missing = 0xFFFFFFFF) {
  HKEY key = nullptr;
  DWORD value = missing, size = 4;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kSelectKey, 0, KEY_READ, &key) != 0) return missing;
  if (RegQueryValueEx(key, name, nullptr, nullptr, (LPBYTE)&value, &size) != 0) value = missing;
  RegCloseKey(key);
  return value;
}

class Companions : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    setenv("LC_ALL", "nb_NO.UTF-8", 1);
    SetMachineValue("Software\\Quenor", "ImagePath", tvtest::SourceDir() + "/data/images");
    std::filesystem::create_directories(mainPath_ + "/apps");
    std::filesystem::copy_file(tvtest::SourceDir() + "/data/images/Default.bmp", mainPath_ + "/apps/Default.bmp");
    SetMachineDWord(kProgramKey, "TechDocInstalled", 0);
    SetMachineValue(kProgramKey, "TechnicalDocumentPath", tvtest::Folder("docs"));
    EnsureFrameSheet("", &recorder);
  }
  void TearDown() override {
    for (auto& list : lists) {
      if (list->m_hWnd) list->DestroyWindow();
    }
    if (owner.m_hWnd) owner.DestroyWindow();
    if (CTechnicalDocumentView::m_staticWnd && CTechnicalDocumentView::m_staticWnd->m_hWnd)
      CTechnicalDocumentView::m_staticWnd->DestroyWindow();
    SelectTest::TearDown();
  }
  CReferenceListCtrl& OpenList(const char* persistName, int y) {
    if (!owner.m_hWnd)
      owner.CreateEx(0, AfxRegisterWndClass(0), "Side", WS_POPUP | WS_VISIBLE | WS_CAPTION, 600, 40, 540, 330,
                     nullptr, nullptr);
    lists.push_back(std::make_unique<CReferenceListCtrl>());
    CReferenceListCtrl& list = *lists.back();
    list.SetPersistName(persistName);
    HWND hwnd = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 5, y, 520, 140,
                                 owner.m_hWnd, (HMENU)(1000 + lists.size()), nullptr, nullptr);
    list.SubclassWindow(hwnd);
    return list;
  }
  CWnd owner;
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
  EXPECT_EQ(list.GetColumnSet(), 0x25);
  for (short id : {1, 3, 5}) {
    articles.push_back(std::make_unique<CExtendedReference>(GetConnection(), id));
    ASSERT_NE(articles.back()->Get(), 0);
    articles.back()->SetStatus(0x01);
    ASSERT_EQ(list.InsertReference(articles.back().get(), 0), 1);
  }
  EXPECT_STREQ(list.GetItemText(1, 0), "Q60B16-1");
  EXPECT_STREQ(list.GetItemText(1, 1), "Automatsikring B16 1-polet 6 kA");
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
  rowlextest::SavePng(picture->m_hWnd, "select-picture-window");

  CPropertyWnd* charact = GetPropertyWnd();
  ASSERT_TRUE(charact && charact->m_hWnd);
  EXPECT_TRUE(charact->IsWindowVisible());
  EXPECT_EQ(charact->GetReference(), articles[1].get());
  ASSERT_GT(charact->GetList().GetItemCount(), 1);
  EXPECT_STREQ(charact->GetList().GetItemText(0, 2).Left(6), "104,00");
  rowlextest::SavePng(charact->m_hWnd, "select-characteristic-window");

  ASSERT_TRUE(CTechnicalDocumentView::_IsVisible());
  CTreeCtrl& tree = CTechnicalDocumentView::m_staticWnd->GetTree();
  EXPECT_EQ(tree.GetCount(), 7u) << "the head item and six documents";
  rowlextest::SavePng(CTechnicalDocumentView::m_staticWnd->m_hWnd, "select-document-view");
}

TEST_F(Companions, ListsKeepTheCompanionObjectsAndShareTheirWidths) {
  CReferenceListCtrl& first = OpenList("dwSelectFirst", 5);
  CReferenceListCtrl& second = OpenList("dwSelectSecond", 160);
  second.m_nSelectionList = 0;
  EXPECT_EQ(CReferenceListCtrl::ListCount(), 2);
  CImageWnd* picture = GetImageWnd();
  ASSERT_TRUE(picture && picture->m_hWnd);
  first.SetFocus();
  first.SetColumnWidth(1, 300);  // the label column
  second.SetFocus();
  EXPECT_EQ(CReferenceListCtrl::SharedWidth(REFCOL_LABEL), 300);
  EXPECT_EQ(second.GetColumnWidth(1), 300) << "the shared width on gaining the focus";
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
  EXPECT_EQ(UserValue("dwImageWndX", 1), 1u);
  CExtendedReference article(GetConnection(), 8);
  ASSERT_NE(article.Get(), 0);
  article.SetImageFileName("");
  picture->ShowWindow(SW_SHOW);
  picture->Display(&article, TRUE);
  EXPECT_TRUE(picture->GetPictureFile().IsEmpty()) << "an article without a picture: its drawing only";
  EXPECT_EQ(picture->GetPicture(), nullptr);
  EXPECT_NE(picture->GetDrawing(), nullptr);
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
  plain.SetStatus(0x10);
  for (CExtendedReference* article : {&main, &accessory, &plain}) ASSERT_EQ(list.InsertReference(article, 0), 1);
  EXPECT_EQ(ImageOf(list, 0), 0);
  EXPECT_EQ(ImageOf(list, 1), 1);
  EXPECT_EQ(ImageOf(list, 2), 0) << "no role: icon 0";
  EXPECT_EQ(list.GetImageIndex(nullptr, 0), -1);
  EXPECT_EQ(list.GetImageIndex(&main, 7), -1);
  list.CheckReference(0, FALSE);
  EXPECT_EQ(ImageOf(list, 0), 7);
  EXPECT_EQ(main.IsEnable(), 0);
  list.MarkReference(0, TRUE);
  EXPECT_EQ(ImageOf(list, 0), 7) << "a disabled article is not marked";
  list.CheckReference(0, TRUE);
  const int state = static_cast<int>(main.GetState());
  EXPECT_EQ(ImageOf(list, 0), state == 1 ? 5 : state == 2 ? 6 : 4);
  list.MarkReference(0, TRUE);
  EXPECT_EQ(ImageOf(list, 0), state == 0 ? 8 : state == 1 ? 9 : state == 2 ? 10 : 4);
  EXPECT_EQ(list.FindReference(&accessory), 1);
  EXPECT_EQ(list.GetReference(3), nullptr);
  EXPECT_EQ(list.DeleteAllRows(), 1);
  EXPECT_EQ(list.GetItemCount(), 0);
}

}  // namespace
