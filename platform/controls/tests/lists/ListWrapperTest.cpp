// The framework's CListBox, CComboBox and CCheckListBox on real controls in
// a framework window: owner drawing reflected back to the control's object,
// and the check list worked by click and space.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"

using namespace listtest;

namespace {

// One log for the whole process, written by both owner-drawn wrappers below; entries stay until a
// case clears them.
struct Calls {
  std::vector<std::string> log;
};
Calls& C() {
  static Calls calls;
  return calls;
}

class CFrameParent : public CWnd {
 public:
  std::vector<UINT> checkChanges;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == CLBN_CHKCHANGE) checkChanges.push_back(LOWORD(wParam));
    // The base call has to follow, since it passes the notification on to the control's own
    // object.
    return CWnd::OnCommand(wParam, lParam);
  }
};

class CNumberList : public CListBox {
 public:
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    C().log.push_back("measure " + std::to_string((int)mis->itemID));
    mis->itemHeight = 19;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    C().log.push_back("draw " + std::to_string((int)dis->itemID) + " data " + std::to_string(dis->itemData));
  }
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
    // Without strings LBS_SORT has nothing else to sort by, so the sign of this result decides
    // where a new number goes.
    return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
  }
  void DeleteItem(LPDELETEITEMSTRUCT dis) override { C().log.push_back("delete " + std::to_string(dis->itemData)); }
};

class CNumberCombo : public CComboBox {
 public:
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    C().log.push_back("measure " + std::to_string((int)mis->itemID));
    mis->itemHeight = 17;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    // ODS_COMBOBOXEDIT marks the selection field, so draws of items in the dropped list leave no
    // entry.
    if (dis->itemState & ODS_COMBOBOXEDIT) C().log.push_back("field " + std::to_string((int)dis->itemID));
  }
  void DeleteItem(LPDELETEITEMSTRUCT dis) override { C().log.push_back("delete " + std::to_string(dis->itemData)); }
};

// Draws its own text, to see the rectangle the check list hands over.
class CLabelCheckList : public CCheckListBox {
 public:
  std::vector<RECT> rects;
  std::vector<ULONG_PTR> data;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    // Copied before the base class draws, so the vectors show what the check list passed in.
    rects.push_back(dis->rcItem);
    data.push_back(dis->itemData);
    CCheckListBox::DrawItem(dis);
  }
};

bool Has(const std::string& entry) {
  for (const std::string& s : C().log)
    if (s == entry) return true;
  return false;
}

void MakeFrame(CFrameParent& parent) {
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 360, 260, nullptr, nullptr));
  Pump();
}

}  // namespace

TEST(ListWrappers, OwnerDrawnListGetsItsCallbacksThroughReflection) {
  CFrameParent parent;
  MakeFrame(parent);
  {
    CNumberList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(10, 10, 150, 150),
                            &parent, 300));
    // A fixed-height list asks once, during creation and before it has items.
    EXPECT_EQ(C().log, (std::vector<std::string>{"measure 0"}));
    // Without LBS_HASSTRINGS the list stores the pointer value itself as item data and does not
    // read it as text; sorting gives 10, 20, 30.
    for (int v : {30, 10, 20}) list.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(v)));
    EXPECT_EQ(list.GetItemData(0), 10u);
    EXPECT_EQ(list.GetItemHeight(0), 19);
    list.UpdateWindow();
    EXPECT_TRUE(Has("draw 2 data 30"));
    BOOL outside = TRUE;
    // Items are 19 high, so y = 22 falls in item 1, which covers 19 to 37.
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 19 + 3), outside), 1u);
    EXPECT_FALSE(outside);
    // Cleared so that only the deletions are compared; destroying the list reports each item with
    // its data, here in index order.
    C().log.clear();
    list.DestroyWindow();
    EXPECT_EQ(C().log, (std::vector<std::string>{"delete 10", "delete 20", "delete 30"}));
  }
  parent.DestroyWindow();
}

TEST(ListWrappers, ComboBoxWrapperReadsTextsAndReflectsOwnerDrawing) {
  CFrameParent parent;
  MakeFrame(parent);
  CComboBox plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 150, 150), &parent, 301));
  plain.AddString("Kabel");
  plain.AddString("Brytere");
  CString text;
  plain.GetLBText(1, text);
  EXPECT_EQ(std::string(text), "Kabel");
  // The sorted order is Brytere 0, Kabel 1. The search matches a prefix without regard to case,
  // and -1 starts it at the top.
  EXPECT_EQ(plain.SelectString(-1, "bry"), 0);
  EXPECT_EQ(plain.GetCurSel(), 0);
  C().log.clear();
  CNumberCombo owner;
  ASSERT_TRUE(owner.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(170, 10, 300, 150),
                           &parent, 302));
  // The combo box asks twice at creation: -1 stands for the field, 0 for the list's items.
  EXPECT_EQ(C().log, (std::vector<std::string>{"measure -1", "measure 0"}));
  owner.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(5)));
  owner.SetCurSel(0);
  // Carries out the pending paint now, so the field's draw is logged before it is looked for.
  owner.UpdateWindow();
  EXPECT_TRUE(Has("field 0"));
  C().log.clear();
  owner.DestroyWindow();
  EXPECT_EQ(C().log, (std::vector<std::string>{"delete 5"}));
  parent.DestroyWindow();
}

TEST(ListWrappers, CheckListTogglesByClickOnTheBoxAndBySpace) {
  CFrameParent parent;
  MakeFrame(parent);
  CLabelCheckList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                          CRect(10, 10, 200, 150), &parent, 303));
  for (const char* text : {"Skap", "Skinner", "Kabler \xE6\xF8\xE5"}) list.AddString(text);
  // The caller's number must survive beside the check state; it is looked for again in DrawItem
  // and after the deletion.
  list.SetItemData(1, 1234);
  EXPECT_EQ(list.GetItemData(1), 1234u);
  EXPECT_GE(list.GetItemHeight(0), GetSystemMetrics(SM_CYMENUCHECK) + 2);
  RECT item{};
  list.GetItemRect(0, &item);
  const int y = (item.top + item.bottom) / 2;
  Click(list.m_hWnd, 6, y);  // on the box
  EXPECT_EQ(list.GetCheck(0), 1);
  EXPECT_EQ(list.GetCurSel(), 0);
  Click(list.m_hWnd, 100, y);  // on the text: selects only
  EXPECT_EQ(list.GetCheck(0), 1);
  // The clicks left the caret on item 0, so Down moves to item 1 and Space toggles that one.
  Key(VK_DOWN);
  Key(VK_SPACE);
  EXPECT_EQ(list.GetCheck(1), 1);
  list.Enable(2, FALSE);
  EXPECT_FALSE(list.IsEnabled(2));
  RECT third{};
  list.GetItemRect(2, &third);
  Click(list.m_hWnd, 6, (third.top + third.bottom) / 2);
  EXPECT_EQ(list.GetCheck(2), 0);
  // One entry is from the click on the first box and one from Space; the click on the text and the
  // one on the disabled item add none.
  EXPECT_EQ(parent.checkChanges, (std::vector<UINT>{303, 303}));
  list.SetCheck(2, 2);
  list.SetCheckStyle(BS_CHECKBOX);  // the parent decides: told, nothing changes
  Click(list.m_hWnd, 6, y);
  EXPECT_EQ(list.GetCheck(0), 1);
  // Two earlier entries plus this click; SetCheck from code adds none.
  EXPECT_EQ(parent.checkChanges.size(), 3u);
  // The caller's DrawItem gets the rectangle right of the box and its own data.
  list.rects.clear();
  list.Invalidate();
  list.UpdateWindow();
  ASSERT_FALSE(list.rects.empty());
  for (const RECT& r : list.rects) EXPECT_GE(r.left, GetSystemMetrics(SM_CXMENUCHECK) + 1);
  EXPECT_NE(std::find(list.data.begin(), list.data.end(), 1234u), list.data.end());
  EXPECT_TRUE(SavePng(list.m_hWnd, "checklistbox"));
  // Removing item 0 moves Skinner, with its 1234, from index 1 to 0.
  list.DeleteString(0);
  EXPECT_EQ(list.GetItemData(0), 1234u);
  list.DestroyWindow();
  parent.DestroyWindow();
}

TEST(ListWrappers, CheckListTakenOverAfterCreationGetsItsItemHeight) {
  CFrameParent parent;
  MakeFrame(parent);
  HWND hwnd = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT,
                             10, 10, 150, 120, parent.m_hWnd, reinterpret_cast<HMENU>(304), nullptr, nullptr);
  // A height of 4 is too small for the check mark, so the height check below passes only if the
  // wrapper raises it.
  SendMessage(hwnd, LB_SETITEMHEIGHT, 0, 4);
  CCheckListBox list;
  ASSERT_TRUE(list.SubclassDlgItem(304, &parent));
  list.SetCheckStyle(BS_AUTOCHECKBOX);
  EXPECT_GE(list.GetItemHeight(0), GetSystemMetrics(SM_CYMENUCHECK) + 2);
  list.AddString("b");
  list.AddString("a");
  // The list sorts "a" ahead of "b", so "b" is looked up by its text and found at index 1.
  list.SetCheck(list.FindStringExact(-1, "b"), 1);
  CString first;
  list.GetText(0, first);
  EXPECT_EQ(std::string(first), "a");
  EXPECT_EQ(list.GetCheck(1), 1);
  list.DestroyWindow();
  parent.DestroyWindow();
}
