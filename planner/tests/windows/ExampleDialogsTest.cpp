// The dialogs of a new project from an example (27297) and of saving as an
// example (27299).
#include <gtest/gtest.h>

#include "NewProjectSupport.h"
#include "document/TovrenNouveauProjetTypeDlg.h"
#include "document/TovrenSaveAsTypeDlg.h"

namespace plannertest::newproject {
namespace {

// Control ids the tests use to reach the name field and list of the new-project dialog and the
// name field of the save dialog; they must match the dialog resources.
constexpr int kExampleName = 1129, kExamples = 1130, kSaveAsName = 1131;

// The names stand out of alphabetical order, so a sorted list in the dialog cannot merely be the
// order of insertion.
CStringArray& Examples() {
  static CStringArray names;
  // The array is static and shared by the tests, so it is filled on the first call only; later
  // calls would otherwise add the names again.
  if (names.IsEmpty())
    for (const char* name : {"Zelvor N 3 felt", "Boligskap", "Tessik IP4 enkel"}) names.Add(name);
  return names;
}

using ExampleDialog = NewProjectDialogs;

TEST_F(ExampleDialog, OffersTheExamplesSortedWithNoneSelected) {
  CTovrenNouveauProjetTypeDlg dialog(Examples(), nullptr);
  EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                      {[&](HWND hwnd) {
                         EXPECT_EQ(ListEntries(hwnd, kExamples),
                                   (std::vector<std::string>{"Boligskap", "Tessik IP4 enkel", "Zelvor N 3 felt"}));
                         // -1 is LB_ERR: no entry is selected until the user picks one.
                         EXPECT_EQ(ListSelection(hwnd, kExamples), -1);
                         EXPECT_EQ(SendDlgItemMessage(hwnd, kExampleName, EM_GETLIMITTEXT, 0, 0), 128);
                         EXPECT_EQ(Text(GetDlgItem(hwnd, 1128)), "Navn på nytt prosjekt");
                         EXPECT_EQ(Text(GetDlgItem(hwnd, 27035)), "Eksempeltype");
                         tv::SetControlText(hwnd, kExampleName, "Nytt skap");
                         SelectEntry(hwnd, kExamples, "Tessik IP4 enkel");
                         tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/new_from_example.png");
                         PressOk(hwnd);
                       }}),
            IDOK);
  // Read after the dialog has closed, so the values must have been kept in the object and not only
  // in its controls.
  EXPECT_EQ(dialog.GetProjectName(), "Nytt skap");
  EXPECT_EQ(dialog.GetExample(), "Tessik IP4 enkel");
}

TEST_F(ExampleDialog, OkAsksForANameThenForAnExample) {
  struct Case {
    const char* name;
    bool pick;
    const char* message;
    int focus;
  };
  // Each row has one fault: the first two pick an example so that only the name can be refused,
  // and the third has a valid name but no example. "a|b" fails because Windows allows no '|' in
  // file names.
  const Case cases[] = {
      {"", true, "Legg inn et prosjektnavn !", kExampleName},
      {"a|b", true, "Prosjektnavnet er ikke gyldig, det inneholder ugyldige tegn.", kExampleName},
      {"Skap", false, "Velg en eksempelfordeling!", kExamples},
  };
  for (const Case& c : cases) {
    // Messages would otherwise add up over the cases, and the check below expects exactly one.
    tv::ResetMessageBoxes();
    CTovrenNouveauProjetTypeDlg dialog(Examples(), nullptr);
    // A refused OK leaves the dialog open, so the second step can still look at the focus, which
    // must be on the control at fault. No step gets an OK accepted, hence IDCANCEL.
    EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                        {[&](HWND hwnd) {
                           tv::SetControlText(hwnd, kExampleName, c.name);
                           if (c.pick) SelectEntry(hwnd, kExamples, "Boligskap");
                           PressOk(hwnd);
                         },
                         [&](HWND hwnd) { EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, c.focus)) << c.message; }}),
              IDCANCEL)
        << c.message;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
  }
}

// The first double click comes without a name and is refused like OK; the second, with the name
// filled in, closes the dialog.
TEST_F(ExampleDialog, DoubleClickOnAnExampleActsAsOk) {
  CTovrenNouveauProjetTypeDlg dialog(Examples(), nullptr);
  EXPECT_EQ(RunDialog(dialog, "Nytt prosjekt",
                      {[&](HWND hwnd) {
                         SelectEntry(hwnd, kExamples, "Boligskap");
                         DoubleClickEntry(hwnd, kExamples);
                       },
                       [&](HWND hwnd) {
                         // The example is not selected again: "Boligskap" must survive the refused
                         // attempt.
                         tv::SetControlText(hwnd, kExampleName, "Bolig 2");
                         DoubleClickEntry(hwnd, kExamples);
                       }}),
            IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Legg inn et prosjektnavn !"});
  EXPECT_EQ(dialog.GetExample(), "Boligskap");
  EXPECT_EQ(dialog.GetProjectName(), "Bolig 2");
}

TEST_F(ExampleDialog, SaveAsExampleStartsWithTheProjectNameAndGivesTheExamplePath) {
  CTovrenSaveAsTypeDlg dialog("Skap 7", nullptr);
  EXPECT_EQ(RunDialog(dialog, "Lagre som en eksempelfordeling",
                      {[&](HWND hwnd) {
                         EXPECT_EQ(Text(GetDlgItem(hwnd, kSaveAsName)), "Skap 7");
                         EXPECT_EQ(Text(GetDlgItem(hwnd, 1132)), "Navn på eksempelfordeling");
                         tv::SaveDialogPng(hwnd, tvtest::Folder("png") + "/save_as_example.png");
                         PressOk(hwnd);
                       }}),
            IDOK);
  EXPECT_EQ(dialog.GetName(), "Skap 7");
  // The path is the installation's Type folder, the name and the extension .qtv, so "Skap 7" gives
  // main_\Type\Skap 7.qtv.
  EXPECT_EQ(dialog.GetPath(), CString((main_ + "\\Type\\Skap 7.qtv").c_str()));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

TEST_F(ExampleDialog, SaveAsAnExistingExampleAsksFirst) {
  // The content is no real project; the file's existence alone must raise the question.
  WriteFile(main_ + "/Type/Bolig.qtv", "x");
  const char* question = "En eksempelfordeling finnes allerede med dette navnet. Vil du overskrive?";
  // The answers are used in order: No keeps the dialog open, then Yes lets the second OK through.
  tv::QueueMessageBoxAnswer("En eksempelfordeling finnes", IDNO);
  tv::QueueMessageBoxAnswer("En eksempelfordeling finnes", IDYES);
  CTovrenSaveAsTypeDlg dialog("Bolig", nullptr);
  EXPECT_EQ(RunDialog(dialog, "Lagre som en eksempelfordeling",
                      {[&](HWND hwnd) { PressOk(hwnd); },
                       [&](HWND hwnd) {
                         // After No the focus is back on the name, which this step leaves
                         // unchanged, so the next OK asks again.
                         EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, kSaveAsName));
                         PressOk(hwnd);
                       }}),
            IDOK);
  const auto boxes = tv::ShownMessageBoxes();
  // An ASSERT, because the lines below index both boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, question);
  // The mask drops the icon and default-button bits and leaves only the set of buttons.
  EXPECT_EQ(boxes[0].type & MB_TYPEMASK, UINT(MB_YESNO));
  EXPECT_EQ(boxes[1].answer, IDYES);
}

TEST_F(ExampleDialog, SaveAsRefusesAnEmptyOrInvalidName) {
  struct Case {
    const char* name;
    const char* message;
  };
  // The last name would lead out of the examples' folder: main_\Type\..\Project\x.qtv is
  // main_\Project\x.qtv.
  const Case cases[] = {{"", "Legg inn et prosjektnavn !"},
                        {"..", "Prosjektnavnet er ikke gyldig, det inneholder ugyldige tegn."},
                        {"../Project/x", "Prosjektnavnet er ikke gyldig, det inneholder ugyldige tegn."}};
  for (const Case& c : cases) {
    tv::ResetMessageBoxes();
    CTovrenSaveAsTypeDlg dialog("Skap", nullptr);
    EXPECT_EQ(RunDialog(dialog, "Lagre som en eksempelfordeling",
                        {[&](HWND hwnd) {
                          // Replaces the proposed "Skap", which would be a valid name.
                          tv::SetControlText(hwnd, kSaveAsName, c.name);
                          PressOk(hwnd);
                        }}),
              IDCANCEL)
        << c.name;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message}) << c.name;
  }
}

}  // namespace
}  // namespace plannertest::newproject
