// The new-project dialog (27018): families, their pictures, the Zelvor HS
// choice kept for next time, and the checks of OK; the project-name rule.
#include <gtest/gtest.h>

#include "NewProjectSupport.h"
#include "document/ProjectName.h"
#include "document/TovrenNewProjectDlg.h"

namespace plannertest::newproject {
namespace {

// The test drives kName as an edit field, kFamilies as a list box, kPicture as a static holding a
// bitmap, and kModule and kKit as two check states of which one excludes the other.
constexpr int kName = 27033, kFamilies = 27034, kPicture = 1139, kModule = 1144, kKit = 1145;
// Looked up under HKEY_CURRENT_USER. Its value KitZelvorHS is 0 after OK with the module chosen
// and 1 after OK with the kit.
const char* const kKitKey = "Software\\Quenor\\TovrenPlan\\Tovren\\Tablet";

TEST(ProjectNameRule, PlainFileNamesOnly) {
  struct Case {
    const char* name;
    bool valid;
  };
  // The two strings bracket the length limit: 128 characters pass, 129 do not. They must outlive
  // the cases below, which keep only pointers from c_str().
  const std::string longest(128, 'a');
  const std::string tooLong(129, 'a');
  const Case cases[] = {
      {"Skap 1", true},  {"Fordeling æøå", true}, {"a.b", true},  {".skjult", true}, {longest.c_str(), true},
      {"", false},       {tooLong.c_str(), false}, {".", false},  {"..", false},     {"navn.", false},
      {"navn ", false},  {"a\\b", false},         {"a/b", false}, {"a:b", false},    {"a*b", false},
      {"a?b", false},    {"a\"b", false},         {"a<b", false}, {"a>b", false},    {"a|b", false},
      {"a\tb", false},   {"a\x7f", false},        {"\x1f", false},
  };
  // The quotes around the name make an empty name or a trailing blank visible in a failure
  // message.
  for (const Case& c : cases) EXPECT_EQ(IsValidProjectName(c.name), c.valid) << "\"" << c.name << "\"";
  // The refusal is a number telling the reasons apart: an empty name and a forbidden character
  // give different ones, and 0 means the name is accepted.
  EXPECT_EQ(ProjectNameRefusal(""), 27251u);
  EXPECT_EQ(ProjectNameRefusal("a:b"), 27036u);
  EXPECT_EQ(ProjectNameRefusal("Skap"), 0u);
}

using NewProjectDialog = NewProjectDialogs;

// The list is sorted by name, not by id: Tessik IP4 has id 2 in kFamilyTables, yet it stands first
// and is the one selected. The action never presses OK, so the dialog is expected to end with
// IDCANCEL.
TEST_F(NewProjectDialog, OpensWithTheAlphabeticallyFirstFamilyAndItsPicture) {
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                      {[&](HWND hwnd) {
                        EXPECT_EQ(Text(hwnd), "Nytt prosjekt");
                        EXPECT_EQ(ListEntries(hwnd, kFamilies),
                                  (std::vector<std::string>{"Tessik IP4", "Tessik IP5", "Tessik Plus",
                                                            "Vegg uten bilde", "Zelvor N", "Zelvor S"}));
                        EXPECT_EQ(ListSelection(hwnd, kFamilies), 0);
                        EXPECT_EQ(Text(GetDlgItem(hwnd, 27031)), "Navn på nytt prosjekt");
                        EXPECT_EQ(Text(GetDlgItem(hwnd, 27035)), "Skapfamilie");
                        // The field's limit equals the longest name IsValidProjectName accepts, so
                        // typing cannot produce a name that is too long.
                        EXPECT_EQ(SendDlgItemMessage(hwnd, kName, EM_GETLIMITTEXT, 0, 0), 128);
                        EXPECT_FALSE(Visible(hwnd, kModule));
                        EXPECT_FALSE(Visible(hwnd, kKit));
                        EXPECT_TRUE(Visible(hwnd, kPicture));
                        // 160 x 160 is the size the fixture gave tessik_ip4.bmp alone, so it tells
                        // the family's own picture from the default one of 100 x 100.
                        EXPECT_EQ(PictureSize(hwnd, kPicture), std::make_pair(160, 160));
                        tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/new_project_tessik.png");
                      }}),
            IDCANCEL);
  EXPECT_EQ(dialog.GetZelvorHS(), 0);
}

TEST_F(NewProjectDialog, PicturesUpTo175PixelsAreShown) {
  struct Case {
    const char* family;
    bool shown;
    // Compared only when the picture is shown; the 0, 0 of the hidden case is a filler.
    std::pair<int, int> size;
  };
  // Zelvor S is 175 x 175, Tessik IP5 176 wide; Tessik Plus has no file of
  // its own and shows the default picture.
  const Case cases[] = {{"Zelvor S", true, {175, 175}},
                        {"Tessik IP5", false, {0, 0}},
                        {"Tessik Plus", true, {100, 100}},
                        {"Zelvor N", true, {150, 120}}};
  // A new dialog for each case starts again from the opening selection, so no picture of an
  // earlier case can influence the result.
  for (const Case& c : cases) {
    CTovrenNewProjectDlg dialog(nullptr, &catalog_);
    RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) {
                SelectEntry(hwnd, kFamilies, c.family);
                EXPECT_EQ(Visible(hwnd, kPicture), c.shown) << c.family;
                if (c.shown) {
                  EXPECT_EQ(PictureSize(hwnd, kPicture), c.size) << c.family;
                }
              }});
  }
  // Tessik IP5 broke the limit by its width; this picture breaks it by its height alone, 120 x
  // 176. It replaces the fixture's 150 x 120 file only after the loop has measured that one.
  WriteSolidBmp(pictures_ + "/zelvor_n.bmp", 120, 176, RGB(1, 2, 3));
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) {
              SelectEntry(hwnd, kFamilies, "Zelvor N");
              EXPECT_FALSE(Visible(hwnd, kPicture));
            }});
}

// The sample installation's pictures ("BrovanePictDir" of the build).
TEST_F(NewProjectDialog, InstalledFamilyPicturesFitTheDialog) {
  // Replaces the fixture's own picture folder, and has to be set before the dialog loads its first
  // picture. Here Tessik IP5 is shown too, unlike with the fixture's file 176 pixels wide.
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", tvtest::BinaryDir() + "/run/Brovane/");
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) {
              for (const char* family : {"Zelvor N", "Zelvor S", "Tessik IP4", "Tessik IP5", "Tessik Plus"}) {
                SelectEntry(hwnd, kFamilies, family);
                EXPECT_TRUE(Visible(hwnd, kPicture)) << family;
                EXPECT_EQ(PictureSize(hwnd, kPicture), std::make_pair(160, 160)) << family;
              }
              SelectEntry(hwnd, kFamilies, "Tessik IP5");
              tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/new_project_installed.png");
            }});
}

// Both files have to go: with default.bmp left, it would stand in as it does for Tessik Plus.
// Tessik IP4 is selected on opening, so no entry needs choosing.
TEST_F(NewProjectDialog, WithoutPicturesThePictureIsHidden) {
  std::remove((pictures_ + "/tessik_ip4.bmp").c_str());
  std::remove((pictures_ + "/default.bmp").c_str());
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) { EXPECT_FALSE(Visible(hwnd, kPicture)); }});
}

// The picture that stays is the one from opening, Tessik IP4 with 160 x 160; the default picture
// would measure 100 x 100.
TEST_F(NewProjectDialog, AFamilyWithoutEnclosureRowKeepsThePictureAndIsLogged) {
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) {
              SelectEntry(hwnd, kFamilies, "Vegg uten bilde");
              EXPECT_TRUE(Visible(hwnd, kPicture));
              EXPECT_EQ(PictureSize(hwnd, kPicture), std::make_pair(160, 160));
            }});
  // The 9 is the family's id from the F6 line of kFamilyTables.
  EXPECT_NE(Log().find("DATABASE ERROR: datas from table FamEnclosure not available for id : 9 "), std::string::npos)
      << Log();
}

// The file outside the picture folder does exist, at 20 x 20, so following the path would show in
// the size. Family 2 is Tessik IP4, selected on opening, hence the row is changed before the
// dialog runs.
TEST_F(NewProjectDialog, AnImageNameWithAFolderGivesTheDefaultPicture) {
  WriteSolidBmp(tvtest::Folder("outside") + "/x.bmp", 20, 20, RGB(0, 0, 0));
  Sql("UPDATE FamEnclosure SET szImageFileName = '../outside/x.bmp' WHERE nIdFamTovren = 2");
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) {
              EXPECT_TRUE(Visible(hwnd, kPicture));
              EXPECT_EQ(PictureSize(hwnd, kPicture), std::make_pair(100, 100));
            }});
}

// Two dialogs run one after the other. The first turns the preselected kit into the module and
// confirms; the second must open with the module although another Zelvor family is selected,
// because both share one stored value.
TEST_F(NewProjectDialog, ZelvorOffersTheKitAndKeepsTheChoiceForNextTime) {
  CTovrenNewProjectDlg first(nullptr, &catalog_);
  RunDialog(first, "Nytt prosjekt",
            {[&](HWND hwnd) {
               SelectEntry(hwnd, kFamilies, "Zelvor N");
               EXPECT_TRUE(Visible(hwnd, kModule));
               EXPECT_TRUE(Visible(hwnd, kKit));
               EXPECT_TRUE(Checked(hwnd, kKit));
               EXPECT_FALSE(Checked(hwnd, kModule));
               EXPECT_EQ(Text(GetDlgItem(hwnd, kModule)), "Systemmodul Zelvor N");
               EXPECT_EQ(Text(GetDlgItem(hwnd, kKit)), "Zelvor N-HS sett");
               tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/new_project_zelvor_kit.png");
               tv::ClickControl(hwnd, kModule);
             },
             [&](HWND hwnd) {
               // Queued as a second action, it checks the state the click of the first action left
               // behind, then confirms.
               EXPECT_TRUE(Checked(hwnd, kModule));
               tv::SetControlText(hwnd, kName, "Skap 1");
               PressOk(hwnd);
             }});
  EXPECT_EQ(first.GetZelvorHS(), 0);
  EXPECT_EQ(first.GetFamilyId(), 1);
  EXPECT_EQ(first.GetProjectName(), "Skap 1");
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kKitKey, "KitZelvorHS"), 0u);

  // A new object, so the module found checked below comes from the stored value and not from a
  // member of the first dialog.
  CTovrenNewProjectDlg second(nullptr, &catalog_);
  RunDialog(second, "Nytt prosjekt",
            {[&](HWND hwnd) {
               SelectEntry(hwnd, kFamilies, "Zelvor S");
               EXPECT_TRUE(Checked(hwnd, kModule));
               EXPECT_FALSE(Checked(hwnd, kKit));
               tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/new_project_zelvor_module.png");
               tv::ClickControl(hwnd, kKit);
             },
             [&](HWND hwnd) {
               tv::SetControlText(hwnd, kName, "Skap 2");
               PressOk(hwnd);
             }});
  // The opposite direction: choosing the kit gives 1 and overwrites the stored 0.
  EXPECT_EQ(second.GetZelvorHS(), 1);
  EXPECT_EQ(second.GetFamilyId(), 5);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kKitKey, "KitZelvorHS"), 1u);
}

TEST_F(NewProjectDialog, NoKitInTheCatalogueNoChoice) {
  // Without this row in the test's copy of the catalogue, Zelvor N no longer offers either choice.
  // The delete must come before the family is selected.
  Sql("DELETE FROM DatShort_1 WHERE nIdRef = 1100 AND nIdModel = 112");
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  RunDialog(dialog, "Nytt prosjekt", {[&](HWND hwnd) {
              SelectEntry(hwnd, kFamilies, "Zelvor N");
              EXPECT_FALSE(Visible(hwnd, kModule));
              EXPECT_FALSE(Visible(hwnd, kKit));
              tv::SetControlText(hwnd, kName, "Skap");
              PressOk(hwnd);
            }});
  // OK without a choice on offer gives the same 0 as the module.
  EXPECT_EQ(dialog.GetZelvorHS(), 0);
}

// A refused OK leaves the dialog open: the second action still finds it, with the focus back on
// the name field, and it ends with IDCANCEL rather than IDOK.
TEST_F(NewProjectDialog, OkRefusesAMissingOrInvalidName) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {{"", "Legg inn et prosjektnavn !"},
                        {"Skap:1", "Prosjektnavnet er ikke gyldig, det inneholder ugyldige tegn."},
                        {"Skap?", "Prosjektnavnet er ikke gyldig, det inneholder ugyldige tegn."},
                        {"Skap.", "Prosjektnavnet er ikke gyldig, det inneholder ugyldige tegn."}};
  for (const Case& c : cases) {
    // The texts are compared as a whole list of one entry, so boxes of the previous case must be
    // cleared first.
    tv::ResetMessageBoxes();
    CTovrenNewProjectDlg dialog(nullptr, &catalog_);
    EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                        {[&](HWND hwnd) {
                           tv::SetControlText(hwnd, kName, c.name);
                           PressOk(hwnd);
                         },
                         [&](HWND hwnd) { EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, kName)) << c.name; }}),
              IDCANCEL)
        << c.name;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message}) << c.name;
  }
  // No file is made for the test of the name.
  char temp[MAX_PATH] = {};
  GetTempPath(MAX_PATH, temp);
  EXPECT_EQ(GetFileAttributes((std::string(temp) + "Skap?").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(NewProjectDialog, OkWithoutFamilyAsksForOne) {
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                      {[&](HWND hwnd) {
                         // An index of -1 clears the selection. LB_SETCURSEL sends the dialog no
                         // LBN_SELCHANGE, so it is not told of the change before OK.
                         SendDlgItemMessage(hwnd, kFamilies, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                         // The name is valid, which leaves the missing family as the only reason
                         // to refuse.
                         tv::SetControlText(hwnd, kName, "Skap");
                         PressOk(hwnd);
                       },
                       [&](HWND hwnd) { EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, kFamilies)); }}),
            IDCANCEL);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Velg skaptype!"});
}

TEST_F(NewProjectDialog, DoubleClickOnAFamilyActsAsOk) {
  CTovrenNewProjectDlg dialog(nullptr, &catalog_);
  EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                      {[&](HWND hwnd) {
                        // The name has to be there before the double click, since that runs the
                        // same checks as OK and an empty name would be refused.
                        tv::SetControlText(hwnd, kName, "Skap 3");
                        SelectEntry(hwnd, kFamilies, "Tessik Plus");
                        // This sends only the double-click notice and selects nothing, so the
                        // entry is selected just before.
                        DoubleClickEntry(hwnd, kFamilies);
                      }}),
            IDOK);
  EXPECT_EQ(dialog.GetFamilyId(), 4);
  EXPECT_EQ(dialog.GetFamilyName(), "Tessik Plus");
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

}  // namespace
}  // namespace plannertest::newproject
