// The owner-drawn lists and the filtered edit in a dialog of the test
// script: rows toggled by injected clicks, item data drawn as numbers,
// refused characters typed as a person would.
#include "display/Headless.h"
#include "ostrel/ChkListbox.h"
#include "ostrel/DynComboBox.h"
#include "ostrel/DynWnd.h"
#include "ostrel/ParseEdit.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three control ids must exist in the template kDialog: the fixture's Init and SubclassCtrl
// calls look for them there, and a failed call ends SetUp.
constexpr UINT kDialog = 27500;
constexpr UINT kCheckList = 27501;
constexpr UINT kDataList = 27502;
constexpr UINT kEdit = 27503;

// Empties the thread's queue without waiting, since PeekMessage returns FALSE as soon as nothing
// is left. Injected clicks and keys must be dispatched this way before a test looks at their
// effect.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// The dialog records the command notifications its controls send.
class CListsDialog : public CDialog {
 public:
  CListsDialog() : CDialog(kDialog) {}
  std::vector<std::pair<UINT, UINT>> notifications;  // control, code
  CChkListbox checks;
  COwnListBox data;
  CParseEdit edit;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // For a control's notification the low word of wParam is the control id and the high word the
    // code. The pair is stored before the base class sees the message, so it is kept whatever the
    // base class does with it.
    notifications.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

// Each test gets a fresh fixture and so a fresh dialog, with no notifications left from the test
// before. The control objects are members of the dialog object, so they still exist when TearDown
// destroys the windows they are tied to.
class OwnerListsTest : public ::testing::Test {
 protected:
  CListsDialog dialog;
  void SetUp() override {
    tv::ResetMessageBoxes();
    ASSERT_TRUE(dialog.Create(kDialog));
    ASSERT_TRUE(dialog.checks.Init(&dialog, kCheckList));
    ASSERT_TRUE(dialog.data.Init(&dialog, kDataList));
    ASSERT_TRUE(dialog.edit.SubclassCtrl(&dialog, kEdit));
    dialog.checks.SetSizes(20, 6);
    for (const char* name : {"Standard", "Tegning", "Stil"}) {
      CString text(name);
      // Names beginning with S start checked, so the three rows read 1, 0, 1. The 7 is the value a
      // test later reads back as m_dwValue.
      ASSERT_EQ(dialog.checks.AddItem(&text, name[0] == 'S', 7), 1);
    }
    // The rows get no string, only a number as item data, which is what this list has to draw.
    // AddString gives the index that SetItemData needs.
    for (DWORD value : {42u, 7u, 100000u}) dialog.data.SetItemData(dialog.data.AddString(nullptr), value);
    Pump();
  }
  void TearDown() override { dialog.DestroyWindow(); }
  // Clicks 40 pixels from the row's left edge at half its height: a row from 20 to 40 is hit at y
  // 30. GetItemRect answers client coordinates, while the mouse is moved in screen coordinates,
  // hence the conversion.
  void ClickRow(CListBox& list, int row) {
    CRect rect;
    list.GetItemRect(row, rect);
    POINT at{rect.left + 40, rect.top + rect.Height() / 2};
    ::ClientToScreen(list.m_hWnd, &at);
    tv::headless::ClickMouse(at.x, at.y);
    Pump();
  }
  std::vector<int> Checks() {
    std::vector<int> result;
    for (int i = 0; i < dialog.checks.GetCount(); ++i) result.push_back(dialog.checks.GetItemInfo(i)->m_bChecked);
    return result;
  }
  std::string EditText() {
    CString text;
    dialog.edit.GetWindowText(text);
    return static_cast<const char*>(text);
  }
};

TEST_F(OwnerListsTest, AFirstClickSelectsTheRowAndASecondTogglesIt) {
  EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 1}));
  ClickRow(dialog.checks, 1);
  EXPECT_EQ(dialog.checks.GetCurSel(), 1);
  EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 1}));
  // Selecting a row is not a toggle, so the index stays at -1 until the second click.
  EXPECT_EQ(dialog.checks.GetLastCheckedIndex(), -1);
  ClickRow(dialog.checks, 1);
  EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(dialog.checks.GetLastCheckedIndex(), 1);
  ClickRow(dialog.checks, 1);
  EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 1}));
  int toggles = 0;
  // Other controls and codes are recorded too, so both are compared. Of the three clicks the first
  // only selected the row, which leaves two toggles.
  for (const auto& [control, code] : dialog.notifications) toggles += control == kCheckList && code == CHKLN_TOGGLED;
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(dialog.checks.GetItemInfo(2)->m_dwValue, 7u);
  EXPECT_EQ(dialog.checks.GetItemInfo(9), nullptr);
}

TEST_F(OwnerListsTest, AListThatTogglesAnyRowTogglesOnTheFirstClick) {
  // The fixture's list is already tied to kCheckList in its own dialog, so a list built with
  // another constructor argument needs a second dialog.
  CListsDialog second;
  ASSERT_TRUE(second.Create(kDialog));
  CChkListbox list(0);
  ASSERT_TRUE(list.Init(&second, kCheckList));
  CString text("Rad");
  list.AddItem(&text, 0, 0);
  list.AddItem(&text, 0, 0);
  Pump();
  ClickRow(list, 1);
  EXPECT_EQ(list.GetItemInfo(1)->m_bChecked, 1);
  EXPECT_EQ(list.GetLastCheckedIndex(), 1);
  // Done while both objects are alive; the list is declared after the dialog and so is destructed
  // before it.
  second.DestroyWindow();
}

TEST_F(OwnerListsTest, ItemsWithoutStringsShowTheirDataAndHeights) {
  EXPECT_EQ(dialog.data.Height(0), 16);
  EXPECT_EQ(dialog.data.Height(-1), 22);
  // SetSizes answers the sizes it replaces.
  const SIZE before = dialog.checks.SetSizes(30, 9);
  EXPECT_EQ(before.cx, 20);
  EXPECT_EQ(before.cy, 6);
  EXPECT_EQ(dialog.checks.SetSizes(20, 6).cx, 30);
  // Lists with strings follow their font.
  EXPECT_GT(dialog.checks.Height(0), 0);
  EXPECT_NE(dialog.checks.Height(0), 20);
  // Puts a selected row into the picture. The PNG is kept for review and not compared, so only a
  // failed save fails here.
  dialog.data.SetCurSel(1);
  const std::string path = tvtest::Folder("pngs") + "/owner-lists.png";
  ASSERT_TRUE(tv::headless::SaveWindowPng(dialog.m_hWnd, path.c_str()));
  tvtest::KeepForReview(path);
}

TEST_F(OwnerListsTest, TheEditRefusesFilteredCharactersWithABeep) {
  struct Case {
    const char* filter;  // nullptr: the database filter
    const char* typed;
    const char* kept;
    size_t beeps;
  };
  // SetFilter replaces the database filter and does not add to it: with "xy", typing "axyb?" drops
  // x and y with two beeps and keeps the question mark, which the database filter would refuse.
  const Case cases[] = {
      {nullptr, "ab?c", "abc", 1},
      {nullptr, "&'%\"`*!?", "", 8},
      {nullptr, "A-b_1", "A-b_1", 0},
      {"", "a?b!", "a?b!", 0},
      {"xy", "axyb?", "ab?", 2},
  };
  for (const Case& c : cases) {
    // Clears the beeps of the previous case, which would otherwise be counted again.
    tv::ResetMessageBoxes();
    if (c.filter)
      dialog.edit.SetFilter(c.filter);
    else
      dialog.edit.SetDBFilter();
    dialog.edit.SetWindowText("");
    // Typed keys go to the window with the focus.
    dialog.edit.SetFocus();
    tv::headless::TypeKeys(c.typed);
    Pump();
    EXPECT_EQ(EditText(), c.kept) << c.typed;
    EXPECT_EQ(tv::MessageBeeps().size(), c.beeps) << c.typed;
    for (UINT beep : tv::MessageBeeps()) EXPECT_EQ(beep, 0u);
  }
  // A new edit starts with the database filter, even before it is tied to a window.
  EXPECT_STREQ(CParseEdit().GetFilter(), "&'%\"`*!?");
}

TEST(DynamicControls, TheyAreMadeFromTheirRunTimeClasses) {
  for (CRuntimeClass* cls : {RUNTIME_CLASS(CDynWnd), RUNTIME_CLASS(CDynComboBox)}) {
    // MFC gives 0xFFFF to classes that can be created dynamically but not serialized by schema.
    EXPECT_EQ(cls->m_wSchema, 0xFFFF);
    // CreateObject returns a heap object that the caller owns, or null if the class cannot be made
    // dynamically.
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(cls));
    delete made;
  }
  EXPECT_TRUE(RUNTIME_CLASS(CDynComboBox)->IsDerivedFrom(RUNTIME_CLASS(CComboBox)));
}

}  // namespace
