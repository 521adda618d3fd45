// The recent files in the File menu: numbered, shortened names in place of
// the first item, the item's own text while the list is empty, and a name
// that fails to open leaving the list.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DocumentPaths.h"
#include "DocviewTestSupport.h"

namespace {

// Checks the recent file list from the shortening of one path, through the File menu built from
// the list, to opening an entry by its command. The menu tests load the test document's menu and
// let UpdateMenuCmdUI route the update to the application, which rewrites the items. The newest
// name comes first, so a command id stands for a place in the list and not for a fixed file.
constexpr int kFirstRecentItem = 6;  // the place of ID_FILE_MRU_FILE1 in the test's File menu

std::vector<std::string> MenuTexts(CMenu* pMenu) {
  std::vector<std::string> texts;
  for (int i = 0; i < (int)pMenu->GetMenuItemCount(); ++i) {
    CString text;
    // Read by position so that separators, which have no text, still take their place and the
    // indexes match the menu's.
    pMenu->GetMenuString((UINT)i, text, MF_BYPOSITION);
    texts.push_back(text.GetString());
  }
  return texts;
}

TEST(RecentFileNames, AbbreviatedToTheRootAndTheEnd) {
  struct Case {
    const char* path;
    int max;
    bool atLeastName;
    const char* expected;
  } cases[] = {
      {"\\tmp\\a.tdv", 30, true, "\\tmp\\a.tdv"},
      {"\\home\\planner\\prosjekter\\2026\\skap.tdv", 30, true, "\\...\\prosjekter\\2026\\skap.tdv"},
      {"C:\\Prosjekter\\Tovren\\Kunder\\Oslo\\skap.tdv", 24, true, "C:\\...\\Oslo\\skap.tdv"},
      {"\\\\tjener\\deling\\mappe\\under\\skap.tdv", 30, true, "\\\\tjener\\deling\\...\\skap.tdv"},
      {"\\a\\et-svaert-langt-filnavn-uten-ende.tdv", 20, true, "et-svaert-langt-filnavn-uten-ende.tdv"},
      {"\\a\\et-svaert-langt-filnavn-uten-ende.tdv", 20, false, ""},
  };
  // The second path has 38 characters; with "\planner" dropped it comes to 29 and fits in 30. The
  // third becomes 20 long, since keeping "\Kunder" would make 27 against a limit of 24. The last
  // two share a 37-character name that can't fit in 20, so the flag alone decides between the
  // whole name and nothing.
  for (const Case& c : cases) EXPECT_EQ(tv::AbbreviatePath(c.path, c.max, c.atLeastName), c.expected) << c.path;
}

TEST(RecentFileMenu, EntriesReplaceTheFirstItemNumberedAndShortened) {
  CDocApp app;
  // The key comes before the load, because it decides where the profile is read from.
  app.SetRegistryKey("Quenor");
  app.LoadStdProfileSettings(4);
  const std::string folder = dvtest::TempPath("");
  // A file in the current directory is listed by its bare name, which is why the first entry is
  // expected as "a.tdv".
  ASSERT_TRUE(::SetCurrentDirectory(folder.c_str()));
  const std::string longPath = "\\home\\planner\\prosjekter\\kunder\\oslo\\skap.tdv";
  app.AddToRecentFileList(longPath.c_str());
  app.AddToRecentFileList("\\tmp\\x&y.tdv");
  app.AddToRecentFileList((folder + "a.tdv").c_str());

  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TESTDOC));
  CMenu* pFile = menu.GetSubMenu(0);
  const int before = (int)pFile->GetMenuItemCount();
  tv::UpdateMenuCmdUI(pFile, &app, FALSE);
  std::vector<std::string> texts = MenuTexts(pFile);
  // Three entries stand where one item stood, hence two more than before.
  ASSERT_EQ((int)texts.size(), before + 2);
  EXPECT_EQ(texts[kFirstRecentItem], "&1 a.tdv");
  // The ampersand in the file name is doubled, or the menu would take it as a mnemonic mark and
  // underline the "y".
  EXPECT_EQ(texts[kFirstRecentItem + 1], "&2 \\tmp\\x&&y.tdv");
  EXPECT_EQ(texts[kFirstRecentItem + 2], "&3 \\...\\kunder\\oslo\\skap.tdv");
  EXPECT_EQ(pFile->GetMenuItemID(kFirstRecentItem + 2), (UINT)ID_FILE_MRU_FILE3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(pFile->GetMenuState(kFirstRecentItem + i, MF_BYPOSITION) & MF_GRAYED, 0u) << i;
  // The items after the list are pushed down and not overwritten: the exit item moves from place 8
  // to place 10.
  EXPECT_EQ(texts[kFirstRecentItem + 4], "A&vslutt");

  // Updating again makes the same items, not more.
  tv::UpdateMenuCmdUI(pFile, &app, FALSE);
  EXPECT_EQ(MenuTexts(pFile), texts);
}

TEST(RecentFileMenu, EmptyListKeepsTheItemTextDisabled) {
  CDocApp app;
  app.SetRegistryKey("Quenor");
  app.LoadStdProfileSettings(4);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_TESTDOC));
  CMenu* pFile = menu.GetSubMenu(0);
  ::EnableMenuItem(pFile->m_hMenu, ID_FILE_MRU_FILE1, MF_BYCOMMAND | MF_ENABLED);
  // The item was enabled by hand just before, so the grey state found below must come from this
  // update.
  tv::UpdateMenuCmdUI(pFile, &app, FALSE);
  CString text;
  pFile->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
  EXPECT_EQ(text, "Nylig brukt fil");
  EXPECT_NE(pFile->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST(RecentFileMenu, ANameThatFailsToOpenLeavesTheListAndOneThatOpensMovesUp) {
  CDocApp app;
  app.SetRegistryKey("Quenor");
  app.LoadStdProfileSettings(4);
  app.AddTestTemplate();
  const std::string good = dvtest::TempPath("god.tdv");
  dvtest::WriteBytes(good, dvtest::ArchiveOf(5, "ok"));
  const std::string gone = dvtest::TempPath("borte.tdv");
  app.AddToRecentFileList(good.c_str());
  app.AddToRecentFileList(gone.c_str());
  CRecentFileList& list = *app.m_pRecentFileList;
  ASSERT_EQ(list[0], gone.c_str());

  // The failed open shows a message box, so its answer has to be waiting before the command is
  // sent.
  tv::QueueMessageBoxAnswer(IDOK);
  // TRUE means that the command was handled, not that the file opened: the missing file leaves the
  // list and no document is open.
  EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(list[0].CompareNoCase(good.c_str()), 0);
  EXPECT_TRUE(list[1].IsEmpty());
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);

  // The same id now opens the other file, which has moved up to the first place.
  EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, nullptr));
  ASSERT_EQ(app.GetOpenDocumentCount(), 1);
  EXPECT_EQ(list[0].CompareNoCase(good.c_str()), 0);
  // An unused entry is not a command.
  EXPECT_FALSE(app.OnCmdMsg(ID_FILE_MRU_FILE3, CN_COMMAND, nullptr, nullptr));

  // The list survives in the profile.
  app.SaveStdProfileSettings();
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1").CompareNoCase(good.c_str()), 0);
  // The default comes back only if no second entry was stored, so the removed name left nothing
  // behind in the profile.
  EXPECT_EQ(app.GetProfileString("Recent File List", "File2", "none"), "none");
}

}  // namespace
