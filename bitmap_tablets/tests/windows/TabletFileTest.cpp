// The chooser's reading of whole tablet files, good and bad: its
// configurations, its list and its error box.
#include "TabletTestSupport.h"

#include "win32/WinMessageBox.h"

namespace tabulontest {
namespace {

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

// The two readings on their own: the names make fresh configurations with
// the loading defaults and list them; the contents fill each of them from
// its section only.
TEST_F(TabletFileTest, TheNamesMakeFreshConfigurationsAndTheContentsFillThem) {
  // A chooser that found no tablet at its start (the read error) and no
  // tablet window: the file then gains two sections.
  const std::string path = WriteFile("two.ini", "; no tablets yet\r\n");
  Chooser(path);
  EXPECT_EQ(ReadErrorBoxes(), 1);
  EXPECT_EQ(m_pChooser->GetConfig("Vern"), nullptr);
  WriteFile("two.ini",
            "[Vern]\r\nParam=40;40;1;1\r\nB1=a.bmp;P;R;S;Null;0;A\r\nB2=b.bmp\r\n"
            "[Styring]\r\nParam=32;24\r\nB1=c.bmp;Q;R;S;Null;90;C\r\n");
  ASSERT_TRUE(m_pChooser->LoadTabulonName());
  CTabulonConfig* vern = m_pChooser->GetConfig("Vern");
  CTabulonConfig* styring = m_pChooser->GetConfig("Styring");
  ASSERT_NE(vern, nullptr);
  ASSERT_NE(styring, nullptr);
  for (CTabulonConfig* config : {vern, styring}) {
    EXPECT_TRUE(config->m_bShown);
    EXPECT_EQ(config->m_wSide, 20552);
    EXPECT_EQ(config->m_nOrder, 0);
    EXPECT_EQ(config->m_csaBitmapPath.GetSize(), 0) << "nothing read yet";
  }
  EXPECT_EQ(m_pChooser->GetCheckList().GetCount(), 2);
  ASSERT_TRUE(m_pChooser->LoadTabulonContent());
  ASSERT_EQ(vern->m_csaBitmapPath.GetSize(), 2);
  EXPECT_EQ(vern->m_wCellWidth, 40);
  ASSERT_EQ(styring->m_csaBitmapPath.GetSize(), 1);
  EXPECT_EQ(styring->m_wCellWidth, 32);
  EXPECT_EQ(styring->m_wCellHeight, 24);
  EXPECT_EQ(styring->m_csaInfo[0], "Q,R,S,,90");
  ASSERT_EQ(styring->m_csaToolTips.GetSize(), 1);
  EXPECT_EQ(styring->m_csaToolTips[0], "C");
  // A file without sections makes nothing.
  WriteFile("two.ini", "; no tablets\r\n");
  EXPECT_FALSE(m_pChooser->LoadTabulonName());
  EXPECT_EQ(m_pChooser->GetConfig("Vern"), vern);
}

}  // namespace
}  // namespace tabulontest
