// The tablet file: parameter and picture lines as the configurations keep
// them, and the chooser's reading of whole files, good and bad.
#include "TabletTestSupport.h"

#include "win32/WinMessageBox.h"

namespace tabulontest {
namespace {

struct ParamCase {
  const char* value;
  WORD width, height;
  int menuKind;
  BOOL contextMenu;
};

TEST(TabletFileParam, FieldsAreReadUntilTheFirstMissingOne) {
  const ParamCase cases[] = {
      {"40;40;1;0", 40, 40, 0, FALSE},  // c = 1: "SYSMENU", no context menu
      {"32;24", 32, 24, 1, TRUE},       // size only: the defaults stay
      {"32;24;2;1", 32, 24, -1, TRUE},  // any c but 1: "SYSMENU_DEFAULT"
      {";;48;;48;0", 48, 48, 1, TRUE},  // a run of separators is one
      {" 7x;abc", 7, 0, 1, TRUE},       // leading digits only; text reads 0
  };
  for (const ParamCase& c : cases) {
    CTabulonConfig config;
    config.ReadParam(c.value);
    EXPECT_EQ(config.m_wCellWidth, c.width) << c.value;
    EXPECT_EQ(config.m_wCellHeight, c.height) << c.value;
    EXPECT_EQ(config.m_nMenuKind, c.menuKind) << c.value;
    EXPECT_EQ(config.m_bContextMenu, c.contextMenu) << c.value;
  }
}

struct PictureCase {
  const char* value;
  const char* path;
  const char* info;
  const char* tooltip;
};

TEST(TabletFilePicture, EachLineIsOneRecordOfPathInfoAndTooltip) {
  const PictureCase cases[] = {
      {"dev.bmp;P;R;S;Null;90;Switch", "C:\\Data\\Tablet\\dev.bmp", "P,R,S,,90", "Switch"},
      {"dev.bmp;P;R;S;NULL;90;Switch", "C:\\Data\\Tablet\\dev.bmp", "P,R,S,,90", "Switch"},
      // The empty field vanishes: the tooltip becomes the sixth field.
      {"dev.bmp;P;R;S;;90;Switch", "C:\\Data\\Tablet\\dev.bmp", "P,R,S,90,Switch", ""},
      {"only.bmp", "C:\\Data\\Tablet\\only.bmp", "", ""},
      {"half.bmp;P;R", "C:\\Data\\Tablet\\half.bmp", "", ""},
      {"x.bmp;P;R;S;T;0;Tip;extra", "C:\\Data\\Tablet\\x.bmp", "P,R,S,T,0", "Tip"},
  };
  CTabulonConfig config;
  const CString directory = tabulon::TabletFileDirectory("C:\\Data\\tablets.ini");
  EXPECT_EQ(directory, "C:\\Data");
  for (const PictureCase& c : cases) config.ReadPicture(c.value, directory);
  ASSERT_EQ(config.m_csaBitmapPath.GetSize(), INT_PTR(std::size(cases)));
  ASSERT_EQ(config.m_csaInfo.GetSize(), INT_PTR(std::size(cases)));
  ASSERT_EQ(config.m_csaToolTips.GetSize(), INT_PTR(std::size(cases)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    EXPECT_EQ(config.m_csaBitmapPath[i], cases[i].path) << i;
    EXPECT_EQ(config.m_csaInfo[i], cases[i].info) << i;
    EXPECT_EQ(config.m_csaToolTips[i], cases[i].tooltip) << i;
  }
  // A tablet file path without "\" gives an empty directory.
  EXPECT_EQ(tabulon::TabletFileDirectory("tablets.ini"), "");
  CTabulonConfig bare;
  bare.ReadPicture("a.bmp", tabulon::TabletFileDirectory("tablets.ini"));
  EXPECT_EQ(bare.m_csaBitmapPath[0], "\\Tablet\\a.bmp");
}

TEST(TabletFilePicture, OnlyTheFirstHundredPicturesAreKeptAndAZeroCellBecomesForty) {
  CTabulonConfig config;
  config.m_csName = "Mange";
  for (int i = 0; i < 105; ++i) config.ReadPicture("p.bmp;P;R;S;Null;0;T", "D");
  EXPECT_EQ(config.m_csaBitmapPath.GetSize(), 100);
  EXPECT_EQ(config.m_csaInfo.GetSize(), 100);
  config.ReadParam("0;30");
  config.CheckCellSize();
  EXPECT_EQ(config.m_wCellWidth, 40);
  EXPECT_EQ(config.m_wCellHeight, 40);
  CTabulonConfig none;
  none.CheckCellSize();
  EXPECT_EQ(none.m_wCellWidth, 40);
}

class TabletFileTest : public TabletTest {
 protected:
  void TearDown() override {
    if (m_pChooser && m_pChooser->m_hWnd) m_pChooser->DestroyWindow();
    m_pFrame->m_pChooser = nullptr;
    delete m_pChooser;
    TabletTest::TearDown();
  }
  // A chooser of the file, its window created (read from the file).
  CTabulonCheckListDlg* Chooser(const std::string& path) {
    m_pChooser = new CTabulonCheckListDlg(path.c_str(), "Software\\Quenor\\Test\\Tablet", m_pFrame, TRUE);
    m_pFrame->m_pChooser = m_pChooser;
    EXPECT_TRUE(m_pChooser->Create(TRUE));
    return m_pChooser;
  }
  static int ReadErrorBoxes() {
    int n = 0;
    for (const tv::ShownMessageBox& shown : tv::ShownMessageBoxes())
      n += shown.text == "En feil oppsto under lesing av konfigurasjonsfilen til menyene." && shown.type == MB_OK;
    return n;
  }
  CTabulonCheckListDlg* m_pChooser = nullptr;
};

TEST_F(TabletFileTest, LinesWithoutEqualsTakeTheKeyOfTheLineBefore) {
  const std::string path = WriteFile("keys.ini",
                                     "[Keys]\r\nparam=40;40;1;0\r\n48;48;0;1\r\nB1=a.bmp;P;R;S;Null;0;A\r\n"
                                     "48;48;0;1\r\n[Upper]\r\nPARAM=32;32;1;1\r\nB1=b.bmp\r\n");
  Chooser(path);
  CTabulonConfig* keys = m_pChooser->GetConfig("Keys");
  ASSERT_NE(keys, nullptr);
  // The second parameter line sets 48 x 48 and the default menu.
  EXPECT_EQ(keys->m_wCellWidth, 48);
  EXPECT_EQ(keys->m_nMenuKind, 1);
  EXPECT_TRUE(keys->m_bContextMenu);
  ASSERT_EQ(keys->m_csaBitmapPath.GetSize(), 2);
  EXPECT_EQ(tabulon::TabletFileDirectory(keys->m_csaBitmapPath[1]).Right(7), "\\Tablet");
  EXPECT_TRUE(keys->m_csaBitmapPath[1].Right(3) == "\\48");
  EXPECT_EQ(keys->m_csaInfo[1], "");
  CTabulonConfig* upper = m_pChooser->GetConfig("Upper");
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->m_wCellHeight, 32);
  EXPECT_EQ(upper->m_nMenuKind, 0);
  EXPECT_EQ(ReadErrorBoxes(), 0);
  // Before any filter every tablet is listed.
  EXPECT_EQ(m_pChooser->GetCheckList().GetCount(), 2);
}

TEST_F(TabletFileTest, ALongLineIsReadWhole) {
  const std::string tip(9000, 'x');
  const std::string path = WriteFile("long.ini", "[Lang]\r\nParam=40;40;1;1\r\nB1=a.bmp;P;R;S;Null;0;" + tip +
                                                     "\r\nB2=b.bmp;P;Q;S;Null;0;Etter\r\n");
  Chooser(path);
  CTabulonConfig* config = m_pChooser->GetConfig("Lang");
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->m_csaToolTips.GetSize(), 2);
  EXPECT_EQ(config->m_csaToolTips[0].GetLength(), 9000);
  EXPECT_EQ(config->m_csaToolTips[1], "Etter");
}

TEST_F(TabletFileTest, NoSectionsAnEmptyPathOrAMissingFileShowTheReadError) {
  const std::string files[] = {WriteFile("empty.ini", "; nothing\r\n"), std::string(),
                               tvtest::Folder("files") + "/missing.ini"};
  int boxes = 0;
  for (const std::string& path : files) {
    Chooser(path);
    EXPECT_EQ(ReadErrorBoxes(), ++boxes) << path;
    EXPECT_EQ(m_pChooser->GetCheckList().GetCount(), 0);
    EXPECT_EQ(m_pChooser->GetConfig("Vern"), nullptr);
    m_pChooser->DestroyWindow();
    m_pFrame->m_pChooser = nullptr;
    delete m_pChooser;
    m_pChooser = nullptr;
  }
}

}  // namespace
}  // namespace tabulontest
