// The standard controls in a dialog made from a template: created by the
// dialog manager, driven by mouse and keys, their notifications reaching
// the dialog procedure.
#include "../support/ControlTests.h"

namespace {

using namespace ctltest;

std::vector<std::pair<int, int>>& Commands() {
  static std::vector<std::pair<int, int>> commands;
  return commands;
}

INT_PTR CALLBACK RecordingProc(HWND, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND) {
    Commands().push_back({LOWORD(wp), HIWORD(wp)});
    return TRUE;
  }
  return FALSE;
}

class TemplateDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { tv::ResetWindowManager(); }
};

TEST_F(TemplateDialogTest, StandardControlsWorkInATemplateDialog) {
  Commands().clear();
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(2900), nullptr, RecordingProc, 0);
  ASSERT_TRUE(dlg);
  ShowWindow(dlg, SW_SHOW);
  Pump(dlg);
  char cls[32] = {};
  GetClassName(GetDlgItem(dlg, 2908), cls, sizeof cls);
  EXPECT_STREQ(cls, "ScrollBar");

  // Typed into the first edit: folded to capitals.
  SetFocus(GetDlgItem(dlg, 2902));
  tv::headless::TypeKeys("æble");
  Pump(dlg);
  char text[32] = {};
  GetDlgItemText(dlg, 2902, text, sizeof text);
  EXPECT_STREQ(text, "ÆBLE");

  // A click on the second radio button checks it and unchecks the first.
  CheckRadioButton(dlg, 2904, 2905, 2904);
  RECT r{};
  GetWindowRect(GetDlgItem(dlg, 2905), &r);
  tv::headless::ClickMouse(r.left + 5, (r.top + r.bottom) / 2);
  Pump(dlg);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 2905), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 2904), BST_UNCHECKED);
  GetWindowRect(GetDlgItem(dlg, 2906), &r);
  tv::headless::ClickMouse(r.left + 5, (r.top + r.bottom) / 2);
  Pump(dlg);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 2906), BST_CHECKED);

  // Ctrl+Enter breaks the line of the multi-line edit; Enter alone is the dialog's.
  SetFocus(GetDlgItem(dlg, 2907));
  tv::headless::TypeKeys("a");
  tv::headless::PressKey(VK_CONTROL);
  tv::headless::PressKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_CONTROL);
  tv::headless::TypeKeys("b");
  Pump(dlg);
  GetDlgItemText(dlg, 2907, text, sizeof text);
  EXPECT_STREQ(text, "a\r\nb");
  tv::headless::PressKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_RETURN);
  Pump(dlg);
  GetDlgItemText(dlg, 2907, text, sizeof text);
  EXPECT_STREQ(text, "a\r\nb");
  bool ok = false, clicked2905 = false;
  for (const auto& [id, code] : Commands()) {
    if (id == IDOK) ok = true;
    if (id == 2905 && code == BN_CLICKED) clicked2905 = true;
  }
  EXPECT_TRUE(ok);
  EXPECT_TRUE(clicked2905);

  SetScrollRange(GetDlgItem(dlg, 2908), SB_CTL, 0, 20, TRUE);
  SetScrollPos(GetDlgItem(dlg, 2908), SB_CTL, 8, TRUE);
  SendDlgItemMessage(dlg, 2907, EM_SETSEL, 0, 1);
  ASSERT_TRUE(SavePng(dlg, "template-dialog"));
  DestroyWindow(dlg);
}

}  // namespace
