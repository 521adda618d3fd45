// The framework's wrappers of the tree, tab, progress, animation and
// tooltip controls, each over a real control.
#include "CommonTestSupport.h"

#include <afxcmn.h>

using namespace cctest;

namespace {

class ControlWrappersTest : public ControlTest {
 protected:
  // Inside this class the name hides cctest::Parent, the record, and means the framework's view of
  // the same window.
  CWnd* Parent() { return CWnd::FromHandle(TheParent().hwnd); }
};

TEST_F(ControlWrappersTest, TreeCtrlItemsTextsAndData) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(10, 10, 200, 200), Parent(), 3));
  HTREEITEM root = tree.InsertItem("Cabinet");
  // The numbers are the normal image 1 and the selected image 2. They are stored and read back
  // although the tree has no image list.
  HTREEITEM child = tree.InsertItem("Busbar", 1, 2, root);
  tree.SetItemData(child, 99);
  EXPECT_EQ(tree.GetItemText(child), CString("Busbar"));
  EXPECT_EQ(tree.GetItemData(child), 99u);
  int image = 0, selected = 0;
  ASSERT_TRUE(tree.GetItemImage(child, image, selected));
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_FALSE(tree.ItemHasChildren(child));
  EXPECT_EQ(tree.GetChildItem(root), child);
  EXPECT_EQ(tree.GetParentItem(child), root);
  std::string longText(600, 'k');
  // The text is far longer than the usual short label, so reading it back whole shows that the
  // wrapper does not cut it at a small fixed buffer.
  tree.SetItemText(child, longText.c_str());
  EXPECT_EQ(tree.GetItemText(child).GetLength(), 600) << "long texts come back whole";
  tree.Expand(root, TVE_EXPAND);
  EXPECT_TRUE(tree.SelectItem(child));
  EXPECT_EQ(tree.GetSelectedItem(), child);
  UINT flags = 0;
  RECT rc;
  // TRUE asks for the rectangle of the text alone, so a point 2 pixels inside it must hit the root
  // item.
  tree.GetItemRect(root, &rc, TRUE);
  EXPECT_EQ(tree.HitTest(CPoint(rc.left + 2, rc.top + 2), &flags), root);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(ControlWrappersTest, TabProgressAndAnimateCtrls) {
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 120), Parent(), 4));
  EXPECT_EQ(tab.InsertItem(0, "One"), 0);
  EXPECT_EQ(tab.InsertItem(1, "Two", 0), 1);
  EXPECT_EQ(tab.GetItemCount(), 2);
  // SetCurSel answers with the tab selected before, which is 0 because the first tab inserted
  // became the selection.
  EXPECT_EQ(tab.SetCurSel(1), 0);
  CRect display(0, 0, 240, 110);
  // FALSE turns a window rectangle into the display area, so the top moves down from 0 by the
  // height of the tabs.
  tab.AdjustRect(FALSE, &display);
  EXPECT_GT(display.top, 0);

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 130, 250, 150), Parent(), 5));
  progress.SetRange32(0, 200);
  progress.SetStep(50);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 50);
  // Both start at -1, outside the range set above, so a GetRange that wrote nothing would be
  // noticed.
  int low = -1, high = -1;
  progress.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 200);

  CAnimateCtrl animate;
  ASSERT_TRUE(animate.Create(WS_CHILD | WS_VISIBLE, CRect(260, 10, 300, 50), Parent(), 6));
  EXPECT_TRUE(animate.Open(5002u)) << "the AVI resource is found through the framework's modules";
  // The end frame -1 means the last one, and the 1 plays the clip once, so exactly one start and
  // one stop are expected.
  EXPECT_TRUE(animate.Play(0, static_cast<UINT>(-1), 1));
  EXPECT_TRUE(PumpUntil([] { return TheParent().commands.size() >= 2; }, 2000));
  EXPECT_EQ(TheParent().commands, (std::vector<WORD>{ACN_START, ACN_STOP}));
  EXPECT_FALSE(animate.Open(5999u));
  EXPECT_TRUE(animate.Close());
}

// The tool is known by its child window throughout: the text, the tool info and the removal all
// find it through the same CWnd.
TEST_F(ControlWrappersTest, ToolTipCtrlToolsByWindow) {
  CWnd* parent = Parent();
  HWND childWindow = CreateChild(PROGRESS_CLASS, 0, 20, 20, 100, 20, 8);
  CWnd* child = CWnd::FromHandle(childWindow);
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(parent, TTS_ALWAYSTIP));
  EXPECT_TRUE(tip.GetStyle() & WS_POPUP);
  ASSERT_TRUE(tip.AddTool(child, "progress"));
  EXPECT_EQ(tip.GetToolCount(), 1);
  CString text;
  tip.GetText(text, child);
  EXPECT_EQ(text, CString("progress"));
  // The number is a string resource id, so the new text is loaded from the string table.
  tip.UpdateTipText(5001u, child);
  tip.GetText(text, child);
  EXPECT_EQ(text, CString("Tip from the string table"));
  TOOLINFO ti;
  ASSERT_TRUE(tip.GetToolInfo(ti, child));
  EXPECT_TRUE(ti.uFlags & TTF_SUBCLASS);
  // Without a kind the time sets all three delays: the initial one is the value itself, autopop
  // ten times it and reshow a fifth. The autopop result of 150000 does not fit in 16 bits, so a
  // delay cut to a word would show.
  tip.SetDelayTime(15000);
  EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 15000);
  EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 150000);
  EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 3000);
  tip.DelTool(child);
  EXPECT_EQ(tip.GetToolCount(), 0);
}

}  // namespace
