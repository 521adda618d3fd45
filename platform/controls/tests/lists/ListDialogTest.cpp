// Lists and combo boxes made from a dialog template: the dialog's font
// sizes them, Tab and the keys reach them, and a check list takes over the
// template's owner-drawn list.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "ListTestIds.h"
#include "ListTestSupport.h"

using namespace listtest;

namespace {

std::vector<std::pair<int, UINT>>& Notes() {
  static std::vector<std::pair<int, UINT>> notes;
  return notes;
}

INT_PTR CALLBACK ListsProc(HWND, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND) Notes().push_back({LOWORD(wp), HIWORD(wp)});
  return msg == WM_INITDIALOG;
}

void KeyInDialog(HWND dlg, UINT vk) {
  tv::headless::PressKey(vk);
  tv::headless::ReleaseKey(vk);
  Pump(dlg);
}

bool Noted(int id, UINT code) {
  for (const auto& n : Notes())
    if (n.first == id && n.second == code) return true;
  return false;
}

}  // namespace

TEST(ListDialog, TemplateListsWorkWithTheDialogsKeys) {
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_LISTS), nullptr, &ListsProc, 0);
  ASSERT_TRUE(dlg);
  Pump(dlg);
  HWND list = GetDlgItem(dlg, IDC_LIST);
  HWND combo = GetDlgItem(dlg, IDC_COMBO);
  ASSERT_TRUE(list && combo);
  char name[32] = {};
  GetClassName(list, name, sizeof name);
  EXPECT_STREQ(name, "ListBox");
  for (const char* text : {"\xF8st", "vest", "nord", "s\xF8r"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  for (const char* text : {"1:50", "1:100", "1:200"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // The dialog font reaches the controls; the combo box is as high as its field.
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), SendMessage(dlg, WM_GETFONT, 0, 0));
  RECT field{}, dropped{};
  GetWindowRect(combo, &field);
  SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  RECT units{0, 0, 0, 80};
  MapDialogRect(dlg, &units);
  EXPECT_EQ(dropped.bottom - dropped.top, units.bottom);
  EXPECT_LT(field.bottom - field.top, units.bottom);
  SetFocus(list);
  KeyInDialog(dlg, VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Noted(IDC_LIST, LBN_SELCHANGE));
  KeyInDialog(dlg, VK_TAB);
  EXPECT_EQ(GetFocus(), combo);
  EXPECT_TRUE(Noted(IDC_COMBO, CBN_SETFOCUS));
  KeyInDialog(dlg, VK_F4);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  KeyInDialog(dlg, VK_DOWN);
  // Enter closes the list instead of pressing the default button.
  Notes().clear();
  KeyInDialog(dlg, VK_RETURN);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(Noted(IDC_COMBO, CBN_SELENDOK));
  EXPECT_FALSE(Noted(IDOK, BN_CLICKED));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(SavePng(dlg, "dialog-lists"));
  DestroyWindow(dlg);
}

TEST(ListDialog, CheckListTakesOverTheTemplatesList) {
  HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_LISTS), nullptr, &ListsProc, 0);
  ASSERT_TRUE(dlg);
  // The dialog as a framework window reflects the owner drawing to the list.
  CWnd parent;
  ASSERT_TRUE(parent.SubclassWindow(dlg));
  CCheckListBox checks;
  ASSERT_TRUE(checks.SubclassDlgItem(IDC_CHECKS, &parent));
  for (const char* text : {"Skap", "Felt", "Kurs"}) checks.AddString(text);
  checks.SetCheck(1, 1);
  EXPECT_GE(checks.GetItemHeight(0), GetSystemMetrics(SM_CYMENUCHECK) + 2);
  checks.SetFocus();
  KeyInDialog(dlg, VK_DOWN);
  KeyInDialog(dlg, VK_SPACE);
  EXPECT_EQ(checks.GetCheck(0), 1);
  EXPECT_TRUE(Noted(IDC_CHECKS, CLBN_CHKCHANGE));
  EXPECT_TRUE(SavePng(dlg, "dialog-checklist"));
  parent.DestroyWindow();
}
