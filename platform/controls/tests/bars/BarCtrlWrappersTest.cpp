// The framework's thin wrappers CToolBarCtrl and CStatusBarCtrl: each
// member reaches its control, and owner-drawn parts reach DrawItem.
#include "BarsTestSupport.h"

#include <afxcmn.h>

using namespace bartest;

namespace {

class BarCtrlWrappersTest : public BarTest {
 protected:
  // Wraps the plain test window for the framework calls; the window itself still belongs to
  // BarTest, which destroys it.
  CWnd* Parent() { return CWnd::FromHandle(TheParent().hwnd); }
};

// Builds a toolbar step by step, reading each setting back through the wrapper, and ends with a
// real click to see where the command goes. Later steps rely on the earlier ones, such as the
// button size for the rectangle and hit test.
TEST_F(BarCtrlWrappersTest, ToolBarCtrlBuildsAndDrivesTheControl) {
  CToolBarCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS,
                         CRect(0, 0, 300, 30), Parent(), 70));
  EXPECT_EQ(bar.AddBitmap(4, 7000), 0);
  TBBUTTON buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    buttons[i].iBitmap = i;
    buttons[i].idCommand = 301 + i;
    buttons[i].fsState = TBSTATE_ENABLED;
    // Commands 301 to 303; only the last is a check button, so CheckButton below is tried on 303.
    buttons[i].fsStyle = i == 2 ? TBSTYLE_CHECK : TBSTYLE_BUTTON;
  }
  ASSERT_TRUE(bar.AddButtons(3, buttons));
  EXPECT_EQ(bar.GetButtonCount(), 3);
  EXPECT_EQ(bar.CommandToIndex(302), 1u);
  EXPECT_TRUE(bar.CheckButton(303));
  EXPECT_TRUE(bar.IsButtonChecked(303));
  EXPECT_TRUE(bar.EnableButton(301, FALSE));
  EXPECT_FALSE(bar.IsButtonEnabled(301));
  EXPECT_TRUE(bar.SetButtonSize(CSize(30, 26)));
  CRect rc;
  ASSERT_TRUE(bar.GetItemRect(1, &rc));
  // Button 1 follows one button of width 30, so it spans x 30 to 60 at the set height of 26.
  EXPECT_EQ(rc, CRect(30, 0, 60, 26));
  EXPECT_EQ(bar.GetButtonSize(), static_cast<DWORD>(MAKELONG(30, 26)));
  ASSERT_NE(bar.GetToolTips(), nullptr);
  // One tool per button, added by the control because of TBSTYLE_TOOLTIPS.
  EXPECT_EQ(bar.GetToolTips()->GetToolCount(), 3);
  EXPECT_EQ(bar.AddString(7001), 0);
  TBBUTTONINFO info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT;
  info.pszText = const_cast<char*>("Skriv ut");
  EXPECT_TRUE(bar.SetButtonInfo(302, &info));
  char text[32] = {};
  // The length leaves out the terminating null: "Skriv ut" has 8 characters.
  EXPECT_EQ(bar.GetButtonText(302, text), 8);
  EXPECT_STREQ(text, "Skriv ut");
  CPoint pt(45, 10);
  EXPECT_EQ(bar.HitTest(&pt), 1);

  // Uses the class that CreateParent registered, so both windows record into the same TheParent()
  // and only the receiving window tells them apart.
  HWND other = CreateWindowEx(0, "BarsTestParent", "Owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  bar.SetOwner(CWnd::FromHandle(other));
  Click(bar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
  ASSERT_EQ(TheParent().commands.size(), 1u);
  EXPECT_EQ(TheParent().commands[0].id, 302);
  EXPECT_EQ(TheParent().commands[0].to, other) << "SetOwner tells the control";
  SavePng(TheParent().hwnd, "toolbarctrl");
  DestroyWindow(other);
}

// Records the part number of each draw request, so the test can check which parts were asked for
// and how often.
class OwnerDrawnStatus : public CStatusBarCtrl {
 public:
  std::vector<UINT> parts;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { parts.push_back(dis->itemID); }
};

// A framework window as parent, so that WM_DRAWITEM is reflected.
class FrameworkParent : public CWnd {};

// Sets three parts with plain, raised and owner-drawn content, reads them back, then forces a
// paint to prove that only the owner-drawn part reaches DrawItem.
TEST_F(BarCtrlWrappersTest, StatusBarCtrlPartsTextsAndOwnerDrawing) {
  FrameworkParent parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Ramme", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                              nullptr));
  OwnerDrawnStatus bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, CRect(0, 0, 0, 0), &parent, 71));
  // Right edges, not widths; -1 stretches the last part to the end of the bar.
  int rights[] = {200, 300, -1};
  EXPECT_TRUE(bar.SetParts(3, rights));
  int got[3] = {};
  EXPECT_EQ(bar.GetParts(3, got), 3);
  EXPECT_EQ(got[1], 300);
  EXPECT_TRUE(bar.SetText("Klar", 0, 0));
  EXPECT_TRUE(bar.SetText("Klemme", 1, SBT_POPOUT));
  // For an owner-drawn part the value is the owner's own data and not a string, so a plain 7 will
  // do.
  EXPECT_TRUE(bar.SetText(reinterpret_cast<LPCSTR>(7), 2, SBT_OWNERDRAW));
  int type = -1;
  EXPECT_EQ(bar.GetText(1, &type), CString("Klemme"));
  EXPECT_EQ(type, SBT_POPOUT);
  EXPECT_EQ(bar.GetTextLength(0), 4);
  int h = -1, v = -1, s = -1;
  EXPECT_TRUE(bar.GetBorders(h, v, s));
  EXPECT_EQ(v, 2);
  CRect rc;
  EXPECT_TRUE(bar.GetRect(1, &rc));
  // Part 0 ends at 200 and part 1 starts after a gap of 2.
  EXPECT_EQ(rc.left, 202);
  // Makes the bar paint at once, so the count below is taken after exactly this drawing.
  bar.Invalidate();
  bar.UpdateWindow();
  ASSERT_EQ(bar.parts.size(), 1u);
  EXPECT_EQ(bar.parts[0], 2u) << "the owner-drawn part reached DrawItem by reflection";
  bar.SetSimple(TRUE);
  EXPECT_TRUE(bar.IsSimple());
  bar.SetSimple(FALSE);
  SavePng(parent.m_hWnd, "statusbarctrl");
  // Both windows are destroyed while their C++ objects still exist, the child before its parent.
  bar.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
