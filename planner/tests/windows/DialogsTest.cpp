// The start dialog over the working folder, and the About dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "DialogEntries.h"
#include "PlannerApp.h"
#include "app/TovrenAboutDlg.h"
#include "app/TovrenBienvenueDlg.h"
#include "controls/DialogDriver.h"
#include "win32/WinMessageBox.h"

namespace {

using namespace plannertest;

// Selects an entry as the user does: the selection, then the list's notice.
void Select(HWND dialog, int id, int index) {
  // LB_SETCURSEL sends the parent no LBN_SELCHANGE, so the notice has to follow by hand or the
  // dialog would never react to the new selection.
  SendDlgItemMessage(dialog, id, LB_SETCURSEL, index, 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Any failure of stat counts as absent, and a folder counts as present just as a file does.
bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Runs the start dialog; `work` inspects and drives it, then it ends with `end`.
int RunStartDialog(CTovrenBienvenueDlg& dialog, std::function<void(HWND)> work, int end = IDOK) {
  // Queued before DoModal, which returns only once the dialog has ended. The action holds its own
  // copies of `work` and `end`, while what a test's lambda captures by reference is still alive
  // when it runs.
  tv::QueueDialogAction("Velkommen", [work, end](HWND hwnd) {
    work(hwnd);
    tv::EndDialogWith(hwnd, end);
  });
  return static_cast<int>(dialog.DoModal());
}

TEST(DialogsTest, EmptyFolderAndNoExampleLeaveOneEntryEach) {
  MakeInstallation();
  CTovrenBienvenueDlg dialog(nullptr);
  EXPECT_EQ(RunStartDialog(dialog, [](HWND hwnd) {
              EXPECT_EQ(ListEntries(hwnd, 1123), (std::vector<std::string>{"Start med et tomt fordelingsskap"}));
              EXPECT_EQ(ListEntries(hwnd, 1122), (std::vector<std::string>{"Søk gjennom denne listen..."}));
              // The start dialog opens with entry 0 of list 1123 selected, which is why GetChoice
              // gives 0 below without any click.
              EXPECT_EQ(ListSelection(hwnd, 1123), 0);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, 3)));
              tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/start_empty.png");
            }),
            IDOK);
  EXPECT_EQ(dialog.GetChoice(), 0);
}

// The choice numbers run on across the two lists: 1123 gives 0 or 1, 1122 gives 2 for its search
// entry and 3 for a project. Only a project enables button 3, the delete button.
TEST(DialogsTest, ChoicesFollowTheSelection) {
  const std::string main = MakeInstallation();
  WriteFile(main + "/Type/Eksempel.qtv", "x");
  WriteFile(main + "/Project/Skap A.qtv", "x");
  struct Case {
    int list;
    int index;
    int choice;
    bool deleteEnabled;
  } cases[] = {{1123, 1, 1, false}, {1123, 0, 0, false}, {1122, 0, 2, false}, {1122, 1, 3, true}};
  for (const Case& c : cases) {
    CTovrenBienvenueDlg dialog(nullptr);
    RunStartDialog(dialog, [&](HWND hwnd) {
      // The example file adds the second entry; without it the list holds one, as in the test
      // above.
      EXPECT_EQ(ListEntries(hwnd, 1123).size(), 2u);
      Select(hwnd, c.list, c.index);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(hwnd, 3)) != FALSE, c.deleteEnabled);
      // -1 is LB_ERR, no selection: choosing in one list clears the other, so the two act as a
      // single choice.
      EXPECT_EQ(ListSelection(hwnd, c.list == 1123 ? 1122 : 1123), -1);
    });
    EXPECT_EQ(dialog.GetChoice(), c.choice) << c.list << " " << c.index;
  }
  CTovrenBienvenueDlg dialog(nullptr);
  // Index 0 is the search entry, so the first project stands at 1; its name comes back without
  // ".qtv".
  RunStartDialog(dialog, [](HWND hwnd) { Select(hwnd, 1122, 1); });
  EXPECT_EQ(dialog.GetSelectedProject(), "Skap A");
}

TEST(DialogsTest, DeleteRemovesTheCompanionsWithoutRegardToCaseAndSelectsTheEntryBefore) {
  const std::string main = MakeInstallation();
  const std::string project = main + "/Project";
  // The last two files must survive: B.bak has an extension that is not a companion's, and Bx.txt
  // only begins with the project's name.
  for (const char* file : {"A.qtv", "B.qtv", "B.TXT", "b.vis", "B.Dat", "B.emf", "B.dxf", "B.sxv", "B.bak", "Bx.txt"})
    WriteFile(project + "/" + file, "x");
  // The answer must wait in the queue beforehand, because the question comes up while the click's
  // SendMessage is still running.
  tv::QueueMessageBoxAnswer("Er du sikker", IDYES);
  CTovrenBienvenueDlg dialog(nullptr);
  RunStartDialog(
      dialog,
      [](HWND hwnd) {
        EXPECT_EQ(ListEntries(hwnd, 1122), (std::vector<std::string>{"Søk gjennom denne listen...", "A", "B"}));
        Select(hwnd, 1122, 2);
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, 3)));
        EXPECT_EQ(ListEntries(hwnd, 1122), (std::vector<std::string>{"Søk gjennom denne listen...", "A"}));
        // B stood at 2, so the selection moves to A at 1, and delete stays enabled.
        EXPECT_EQ(ListSelection(hwnd, 1122), 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, 3)));
      },
      IDCANCEL);
  // The dialog ended with IDCANCEL, yet the files are gone: deletion takes effect at the click and
  // does not wait for OK.
  for (const char* gone : {"B.qtv", "B.TXT", "b.vis", "B.Dat", "B.emf", "B.dxf", "B.sxv"})
    EXPECT_FALSE(Exists(project + "/" + gone)) << gone;
  for (const char* kept : {"A.qtv", "B.bak", "Bx.txt"}) EXPECT_TRUE(Exists(project + "/" + kept)) << kept;
}

TEST(DialogsTest, DeletingTheOnlyProjectDisablesDelete) {
  const std::string main = MakeInstallation();
  WriteFile(main + "/Project/A.qtv", "x");
  // The answers are used in the order queued: the first click gets No, the second Yes.
  tv::QueueMessageBoxAnswer("Er du sikker", IDNO);
  tv::QueueMessageBoxAnswer("Er du sikker", IDYES);
  CTovrenBienvenueDlg dialog(nullptr);
  RunStartDialog(
      dialog,
      [](HWND hwnd) {
        Select(hwnd, 1122, 1);
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0);  // No: kept
        EXPECT_EQ(ListEntries(hwnd, 1122).size(), 2u);
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0);
        EXPECT_EQ(ListEntries(hwnd, 1122).size(), 1u);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, 3)));
        // The choice is a new project again, never the project deleted.
        EXPECT_EQ(ListSelection(hwnd, 1123), 0);
        // The entry before would be the search entry, but the selection goes to list 1123 instead,
        // so the choice is 0 and not 2.
        EXPECT_EQ(ListSelection(hwnd, 1122), -1);
      },
      IDOK);
  EXPECT_EQ(dialog.GetChoice(), 0);
  EXPECT_FALSE(Exists(main + "/Project/A.qtv"));
}

TEST(DialogsTest, AboutShowsTheVersionText) {
  MakeInstallation();
  CPlannerApp app;
  // ASSERT leaves the test at once on failure, before the main frame is used as the dialog's
  // parent.
  ASSERT_TRUE(app.Start({"/noimage"}));
  CTovrenAboutDlg about(app.GetMainFrame());
  std::string shown;
  tv::QueueDialogAction("Om Tovrenplaner", [&shown](HWND hwnd) {
    char text[64] = {};
    GetDlgItemText(hwnd, 27107, text, sizeof text);
    // Copied out while the window exists, since the control can't be read once DoModal has
    // returned.
    shown = text;
    tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/about.png");
    tv::EndDialogWith(hwnd, IDOK);
  });
  about.DoModal();
  EXPECT_EQ(shown, " 3.1 build 7.2");
  EXPECT_EQ(about.GetVersionText(), " 3.1 build 7.2");
  app.Stop();
}

}  // namespace
