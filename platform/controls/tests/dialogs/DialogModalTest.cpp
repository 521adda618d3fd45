// Modal dialogs and message box windows driven headless: queued actions, an
// unattended dialog cancelled and recorded, a hidden dialog of its own class
// ending by its procedure, and the answers file read by a second process.
#include <gtest/gtest.h>
#include <windows.h>

#include "DialogTestIds.h"
#include "DialogTestSupport.h"
#include "controls/CommonDialogs.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <cstdlib>
#include <fstream>

using namespace dlgtest;

namespace {

HINSTANCE Module() { return GetModuleHandle(nullptr); }

struct Seen {
  std::vector<WPARAM> enterIdle;  // WM_ENTERIDLE's wParam at the owner
  std::string answer;             // the edit's text when OK was pressed
};
Seen& S() {
  static Seen s;
  return s;
}

LRESULT CALLBACK OwnerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_ENTERIDLE) S().enterIdle.push_back(wp);
  return DefWindowProc(w, m, wp, lp);
}

HWND MakeOwner() {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = Module();
  wc.lpszClassName = "TestOwner";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassEx(&wc);
  HWND owner = CreateWindowEx(0, "TestOwner", "Eier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, Module(), nullptr);
  Pump(nullptr);
  return owner;
}

INT_PTR CALLBACK QuestionProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  if (LOWORD(wp) == IDOK) {
    char text[64] = {};
    GetDlgItemText(hDlg, IDC_ANSWER, text, sizeof text);
    S().answer = text;
  }
  if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(hDlg, LOWORD(wp));
  return TRUE;
}

class ModalDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
  }
  void TearDown() override { tv::ShowMessageBoxWindows(false); }
};

TEST_F(ModalDialogs, AnUnattendedDialogIsCancelledAndRecorded) {
  HWND owner = MakeOwner();
  EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(IDD_QUESTION), owner, QuestionProc, 0), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
  ASSERT_FALSE(S().enterIdle.empty());
  EXPECT_EQ(S().enterIdle.front(), static_cast<WPARAM>(MSGF_DIALOGBOX));
  const std::vector<tv::ShownDialog> shown = tv::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Ubesvart spørsmål");
  EXPECT_EQ(shown[0].templateId, IDD_QUESTION);
  EXPECT_TRUE(shown[0].unattended);
  EXPECT_FALSE(shown[0].actionRan);
  EXPECT_EQ(shown[0].result, IDCANCEL);
}

TEST_F(ModalDialogs, AQueuedActionDrivesTheDialogWithMouseAndKeys) {
  HWND owner = MakeOwner();
  bool ownerDisabled = false;
  tv::QueueDialogAction("spørsmål", [&](HWND hDlg) {
    ownerDisabled = !IsWindowEnabled(owner);
    tv::headless::TypeKeys("ja takk");
    SavePng(hDlg, "question.png");
  });
  tv::QueueDialogAction("spørsmål", [](HWND hDlg) { tv::ClickControl(hDlg, IDOK); });
  EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(IDD_QUESTION), owner, QuestionProc, 0), IDOK);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(S().answer, "ja takk");
  const std::vector<tv::ShownDialog> shown = tv::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].actionRan);
  EXPECT_FALSE(shown[0].unattended);
  EXPECT_EQ(shown[0].result, IDOK);
}

// A class of the caller's, registered in another module than the template's,
// whose window procedure keeps the dialog from being shown.
LRESULT CALLBACK HiddenDialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->flags &= ~SWP_SHOWWINDOW;
  return DefDlgProc(w, m, wp, lp);
}

INT_PTR CALLBACK TimerEndsProc(HWND hDlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetTimer(hDlg, 1, 20, nullptr);
    return TRUE;
  }
  if (msg == WM_TIMER) {
    S().answer = IsWindowVisible(hDlg) ? "visible" : "hidden";
    EndDialog(hDlg, 42);
    return TRUE;
  }
  return FALSE;
}

TEST_F(ModalDialogs, AHiddenDialogOfItsOwnClassEndsByItsProcedure) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HiddenDialogProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = GetModuleHandle("tvplatform");
  wc.lpszClassName = "TestHiddenDialog";
  ASSERT_NE(RegisterClassEx(&wc), 0);
  EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(IDD_OWN_CLASS), nullptr, TimerEndsProc, 0), 42);
  EXPECT_EQ(S().answer, "hidden");
  EXPECT_TRUE(tv::ShownDialogs().empty());
}

TEST_F(ModalDialogs, ABoxWindowIsAnsweredByAQueuedAction) {
  tv::ShowMessageBoxWindows(true);
  std::vector<std::string> captions;
  tv::QueueDialogAction("Lagre", [&](HWND box) {
    for (int id : {IDYES, IDNO, IDCANCEL}) {
      HWND button = GetDlgItem(box, id);
      captions.push_back(button ? Text(button) : "");
    }
    RECT yes{}, no{};
    GetWindowRect(GetDlgItem(box, IDYES), &yes);
    GetWindowRect(GetDlgItem(box, IDNO), &no);
    EXPECT_LT(yes.left, no.left);
    SavePng(box, "messagebox.png");
    tv::ClickControl(box, IDNO);
  });
  HWND owner = MakeOwner();
  EXPECT_EQ(MessageBox(owner, "Tegningen er endret.\nVil du lagre endringene før du avslutter?", "Lagre",
                       MB_YESNOCANCEL | MB_ICONQUESTION),
            IDNO);
  const std::vector<std::string> expected = {"&Ja", "&Nei", "Avbryt"};
  EXPECT_EQ(captions, expected);
  EXPECT_TRUE(IsWindowEnabled(owner));
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(tv::ShownMessageBoxes()[0].answer, IDNO);
}

TEST_F(ModalDialogs, BoxWindowKeysAndTheUnattendedDefault) {
  tv::ShowMessageBoxWindows(true);
  struct Case {
    UINT type;
    std::function<void(HWND)> action;  // empty: nobody answers
    int answer;
  };
  const std::vector<Case> cases = {
      {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO},
      {MB_OK | MB_ICONHAND, [](HWND) { tv::PressDialogKey(VK_ESCAPE); }, IDOK},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, [](HWND) { tv::PressDialogKey(VK_ESCAPE); }, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, [](HWND) { tv::PressDialogKey(VK_RETURN); }, IDNO},
      {MB_ABORTRETRYIGNORE, [](HWND) { tv::PressDialogKey(VK_MENU); tv::headless::TypeKeys("i"); }, IDIGNORE},
      {MB_RETRYCANCEL | MB_ICONASTERISK, [](HWND box) { SavePng(box, "retry.png"); tv::PressDialogKey('P'); },
       IDRETRY},
  };
  for (const Case& c : cases) {
    if (c.action) tv::QueueDialogAction(c.action);
    EXPECT_EQ(MessageBox(nullptr, "Filen kan ikke åpnes.", "Tovren", c.type), c.answer) << c.type;
  }
}

// --- The answers file, read by a program started from here -------------------------

TEST_F(ModalDialogs, TheAnswersFileIsReadByASecondProcess) {
  const std::string answers = tvtest::Folder("answers") + "/answers.txt";
  const std::string out = tvtest::Folder("answers") + "/out.txt";
  // The file is UTF-8, as a person writes it.
  std::ofstream(answers) << tv::AnsiToUtf8("# answers for the helper\n"
                            "box:Slette tegningen=YES\n"
                            "Lagre=7\n"
                            "dialog:spørsmål:set 1031=fra filen\n"
                                           "dialog:spørsmål:end 1\n");
  const pid_t child = tvtest::StartSecondProcess("ModalDialogs.AnswersHelper", out, {{"TOVREN_ANSWERS", answers}});
  ASSERT_GT(child, 0);
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(tvtest::Slurp(out), "box 6\nbox 7\nbox 1\ndialog 1 fra filen\n");
}

// Run by the test above, in a process of its own.
TEST_F(ModalDialogs, AnswersHelper) {
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "started by TheAnswersFileIsReadByASecondProcess";
  std::ofstream result(out);
  result << "box " << MessageBox(nullptr, "Slette tegningen?", "Tovren", MB_YESNO) << "\n";
  result << "box " << MessageBox(nullptr, "Lagre endringer?", "Tovren", MB_YESNOCANCEL) << "\n";
  // The file's box lines are used up: the default button.
  result << "box " << MessageBox(nullptr, "Slette tegningen?", "Tovren", MB_OKCANCEL) << "\n";
  const INT_PTR r = DialogBoxParam(Module(), MAKEINTRESOURCE(IDD_QUESTION), nullptr, QuestionProc, 0);
  result << "dialog " << r << " " << S().answer << "\n";
}

// A control's own context menu and the save dialog its item opens, driven
// from the file: the choice is queued with the right click, the dialog
// opened meanwhile takes its own lines (a path the run gives through the
// environment) while the dialog under it waits; a line naming a variable
// that is not set is skipped rather than answering every box, and a menu
// line without its choice is no action.
TEST_F(ModalDialogs, TheAnswersFileChoosesFromAControlsMenuAndNamesTheSavedFile) {
  const std::string folder = tvtest::Folder("answers-menu");
  const std::string answers = folder + "/answers.txt";
  const std::string out = folder + "/out.txt";
  std::ofstream(answers) << tv::AnsiToUtf8("box:${TOVREN_ANSWERS_TEST_UNSET}=NO\n"
                                           "dialog:spørsmål:menu 1031\n"  // no choice: not an action
                                           "dialog:spørsmål:menu 1031 2\n"
                                           "dialog:Eksporter:set 1152=${TOVREN_ANSWERS_TEST_FOLDER}/ark.xlsx\n"
                                           "dialog:Eksporter:end 1\n"
                                           "dialog:spørsmål:end 1\n");
  unsetenv("TOVREN_ANSWERS_TEST_UNSET");
  const pid_t child = tvtest::StartSecondProcess("ModalDialogs.MenuAnswersHelper", out,
                                                 {{"TOVREN_ANSWERS", answers}, {"TOVREN_ANSWERS_TEST_FOLDER", folder}});
  ASSERT_GT(child, 0);
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(tvtest::Slurp(out), "box 6\nmenu 2\nsave " + folder + "/ark.xlsx\ndialog 1\n");
}

WNDPROC gEditProc = nullptr;
std::ofstream* gMenuResult = nullptr;

// The edit's own context menu, as a sheet control has one: "Eksporter"
// asks for a file name.
LRESULT CALLBACK MenuEditProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_RBUTTONUP) return CallWindowProc(gEditProc, w, m, wp, lp);
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Kopier");
  AppendMenu(menu, MF_STRING, 2, "&Eksporter...");
  POINT pt{0, 0};
  ClientToScreen(w, &pt);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, pt.x, pt.y, 0, w, nullptr));
  DestroyMenu(menu);
  *gMenuResult << "menu " << chosen << "\n";
  if (chosen != 2) return 0;
  char path[MAX_PATH] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = w;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrTitle = "Eksporter til fil";
  if (GetSaveFileName(&ofn)) *gMenuResult << "save " << tv::LinuxPath(path) << "\n";
  return 0;
}

INT_PTR CALLBACK MenuQuestionProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    gEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(GetDlgItem(hDlg, IDC_ANSWER), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuEditProc)));
    return TRUE;
  }
  return QuestionProc(hDlg, msg, wp, lp);
}

// Run by the test above, in a process of its own.
TEST_F(ModalDialogs, MenuAnswersHelper) {
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "started by TheAnswersFileChoosesFromAControlsMenuAndNamesTheSavedFile";
  std::ofstream result(out);
  gMenuResult = &result;
  // The skipped line leaves the box its default button.
  result << "box " << MessageBox(nullptr, "Slette tegningen?", "Tovren", MB_YESNO) << "\n";
  const INT_PTR r = DialogBoxParam(Module(), MAKEINTRESOURCE(IDD_QUESTION), nullptr, MenuQuestionProc, 0);
  result << "dialog " << r << "\n";
}

// --- The standard controls in a template ------------------------------------------------

INT_PTR CALLBACK RealProc(HWND hDlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    char text[128] = {};
    GetDlgItemText(hDlg, IDC_REAL_NOTE, text, sizeof text);
    S().answer = std::string(text) + (IsDlgButtonChecked(hDlg, IDC_REAL_CHECK) ? "|checked" : "");
    EndDialog(hDlg, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

TEST_F(ModalDialogs, StandardControlsTakeKeysFromTheDialog) {
  tv::QueueDialogAction("Standard", [](HWND) {
    tv::headless::TypeKeys("en");
    tv::headless::PressKey(VK_CONTROL);
    tv::PressDialogKey(VK_RETURN);
    tv::headless::ReleaseKey(VK_CONTROL);
    tv::headless::TypeKeys("to");
    tv::headless::PressKey(VK_MENU);
    tv::headless::TypeKeys("f");
    tv::headless::ReleaseKey(VK_MENU);
  });
  tv::QueueDialogAction("Standard", [](HWND hDlg) {
    SavePng(hDlg, "standard.png");
    tv::PressDialogKey(VK_RETURN);
  });
  EXPECT_EQ(DialogBoxParam(Module(), MAKEINTRESOURCE(IDD_REAL), nullptr, RealProc, 0), IDOK);
  EXPECT_EQ(S().answer, "en\r\nto|checked");
}

}  // namespace
