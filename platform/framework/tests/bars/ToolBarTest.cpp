// CToolBar: buttons from a toolbar resource, their styles and places, the
// layouts docked and floating, idle updates and commands.
#include "BarsTestSupport.h"

#include "display/Headless.h"
#include "../support/Pixels.h"

namespace barstest {
namespace {

class ToolBarTest : public BarsTest {
 protected:
  CToolBar m_bar;
  void MakeBar(DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) {
    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(m_bar.Create(m_pFrame, dwStyle));
    ASSERT_TRUE(m_bar.LoadToolBar(IDR_TOOLS));
    m_pFrame->RecalcLayout();
  }
};

TEST_F(ToolBarTest, LoadToolBarTakesButtonsSizesAndImages) {
  MakeBar();
  ASSERT_EQ(m_bar.GetCount(), 5);
  const UINT expected[] = {ID_TOOL_A, ID_TOOL_B, ID_SEPARATOR, ID_TOOL_C, ID_TOOL_D};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m_bar.GetItemID(i), expected[i]) << i;
  EXPECT_EQ(m_bar.CommandToIndex(ID_TOOL_C), 3);
  EXPECT_EQ(m_bar.CommandToIndex(12345), -1);
  EXPECT_EQ(m_bar.m_sizeButton, CSize(23, 22));
  EXPECT_EQ(m_bar.m_sizeImage, CSize(16, 15));
  EXPECT_NE(m_bar.m_hbmImageWell, nullptr);
  // Images in order, skipping the separator.
  UINT nID = 0, nStyle = 0;
  int iImage = -1;
  m_bar.GetButtonInfo(3, nID, nStyle, iImage);
  EXPECT_EQ(iImage, 2);
  m_bar.GetButtonInfo(2, nID, nStyle, iImage);
  EXPECT_EQ(nStyle, (UINT)TBBS_SEPARATOR);
  CRect a, sep, c;
  m_bar.GetItemRect(0, a);
  m_bar.GetItemRect(2, sep);
  m_bar.GetItemRect(3, c);
  EXPECT_EQ(a.Width(), 23);
  EXPECT_EQ(sep.Width(), 8);
  EXPECT_EQ(c.left, 2 * 23 + 8);
}

TEST_F(ToolBarTest, ButtonsAreTheResourcesImagesWithTheirMargins) {
  m_pFrame = CreateFrame();
  ASSERT_NE(m_pFrame, nullptr);
  ASSERT_TRUE(m_bar.Create(m_pFrame));
  ASSERT_TRUE(m_bar.LoadToolBar(IDR_TOOLS_LARGE));
  EXPECT_EQ(m_bar.m_sizeImage, CSize(20, 18));
  EXPECT_EQ(m_bar.m_sizeButton, CSize(27, 25));
  CRect b;
  m_bar.GetItemRect(1, b);
  EXPECT_EQ(b, CRect(27, b.top, 54, b.top + 25));
}

TEST_F(ToolBarTest, DamagedToolbarResourcesAreRefused) {
  m_pFrame = CreateFrame();
  ASSERT_NE(m_pFrame, nullptr);
  ASSERT_TRUE(m_bar.Create(m_pFrame));
  for (UINT id : {(UINT)IDR_BAD_VERSION, (UINT)IDR_BAD_COUNT, (UINT)IDR_SHORT, 399u}) {
    EXPECT_FALSE(m_bar.LoadToolBar(id)) << id;
    EXPECT_EQ(m_bar.GetCount(), 0) << id;
  }
}

TEST_F(ToolBarTest, SeparatorUnderAnEmbeddedControlTakesItsWidth) {
  MakeBar();
  // The place of a 120-pixel combo box: a separator with its id and width.
  m_bar.SetButtonInfo(2, 777, TBBS_SEPARATOR, 120);
  CRect place, next;
  m_bar.GetItemRect(2, place);
  m_bar.GetItemRect(3, next);
  EXPECT_EQ(place.Width(), 120);
  EXPECT_EQ(next.left, place.right);
  EXPECT_EQ(m_bar.CommandToIndex(777), 2);
  const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
  CRect inside(0, 0, 0, 0);
  m_bar.CalcInsideRect(inside, TRUE);
  EXPECT_EQ(size.cx, 4 * 23 + 120 - inside.Width());
}

TEST_F(ToolBarTest, ButtonStylesRoundTripWithTheControlsStates) {
  MakeBar();
  struct Case {
    UINT style;
  } cases[] = {{TBBS_BUTTON}, {TBBS_CHECKBOX | TBBS_CHECKED}, {TBBS_BUTTON | TBBS_DISABLED},
               {TBBS_CHECKBOX | TBBS_INDETERMINATE}, {TBBS_CHECKGROUP}};
  for (const Case& c : cases) {
    m_bar.SetButtonStyle(1, c.style);
    EXPECT_EQ(m_bar.GetButtonStyle(1) & ~TBBS_WRAPPED, c.style) << std::hex << c.style;
  }
  m_bar.SetButtonStyle(1, TBBS_DISABLED);
  EXPECT_FALSE(m_bar.SendMessage(TB_ISBUTTONENABLED, ID_TOOL_B));
}

TEST_F(ToolBarTest, IdleUpdateDisablesCommandsWithoutHandlerAndChecksByHandler) {
  MakeBar();
  IdleUpdate(m_pFrame);
  EXPECT_FALSE(m_bar.GetButtonStyle(0) & TBBS_DISABLED);  // ID_TOOL_A: handled by the frame
  EXPECT_TRUE(m_bar.GetButtonStyle(1) & TBBS_DISABLED);   // ID_TOOL_B: no handler anywhere
  EXPECT_TRUE(m_bar.GetButtonStyle(3) & TBBS_DISABLED);
  EXPECT_TRUE(m_bar.GetButtonStyle(4) & TBBS_CHECKED);  // ID_TOOL_D: its update handler checks it,
  EXPECT_TRUE(m_bar.GetButtonStyle(4) & TBBS_DISABLED);  // but with no command handler it is disabled
  // Without the flag, nothing is disabled for want of a handler.
  m_bar.SetButtonStyle(1, TBBS_BUTTON);
  m_bar.SendMessage(WM_IDLEUPDATECMDUI, FALSE);
  EXPECT_FALSE(m_bar.GetButtonStyle(1) & TBBS_DISABLED);
}

TEST_F(ToolBarTest, ClickedButtonIsACommandOfTheFrame) {
  MakeBar();
  Pump();
  CRect rect;
  m_bar.GetItemRect(0, rect);
  m_bar.ClientToScreen(rect);
  tv::headless::ClickMouse(rect.CenterPoint().x, rect.CenterPoint().y);
  Pump();
  EXPECT_EQ(m_pFrame->m_nToolA, 1);
  SavePng(m_pFrame->m_hWnd, "toolbar_frame");
}

TEST_F(ToolBarTest, LayoutsDockedAlongTheTopAtTheSideAndFloating) {
  MakeBar();
  CRect inside(0, 0, 0, 0);
  m_bar.CalcInsideRect(inside, TRUE);
  const CSize horz = m_bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  EXPECT_EQ(horz.cx, 4 * 23 + 8 - inside.Width());
  EXPECT_EQ(horz.cy, 22 - inside.Height());
  // At a side: a column; the separator is a gap of two thirds of its width.
  CRect insideVert(0, 0, 0, 0);
  m_bar.CalcInsideRect(insideVert, FALSE);
  const CSize vert = m_bar.CalcDynamicLayout(-1, LM_VERTDOCK);
  EXPECT_EQ(vert.cx, 23 - insideVert.Width());
  EXPECT_EQ(vert.cy, 4 * 22 + 8 * 2 / 3 - insideVert.Height());
  EXPECT_TRUE(m_bar.GetButtonStyle(0) & TBBS_WRAPPED);
  // Floating 50 pixels wide: rows of two buttons.
  const CSize rows = m_bar.CalcDynamicLayout(50, LM_HORZ | LM_COMMIT);
  EXPECT_EQ(m_bar.m_nMRUWidth, 50u);
  EXPECT_EQ(rows.cx, 2 * 23 - inside.Width());
  EXPECT_GE(rows.cy, 2 * 22 - inside.Height());
  // Back along the top: one row again.
  EXPECT_EQ(m_bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), horz);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(m_bar.GetButtonStyle(i) & TBBS_WRAPPED) << i;
}

TEST_F(ToolBarTest, TakesItsStripAtTheTopOfTheFrame) {
  MakeBar();
  const CRect rect = RectInParent(&m_bar);
  CRect client;
  m_pFrame->GetClientRect(client);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.Height(), m_bar.CalcFixedLayout(TRUE, TRUE).cy);
  EXPECT_EQ(rect.Width(), client.Width());  // stretched along its side
}

TEST_F(ToolBarTest, FlyByPromptGoesToTheFramesMessageBar) {
  MakeBar();
  CStatusBar status;
  const UINT indicators[] = {ID_SEPARATOR};
  ASSERT_TRUE(status.Create(m_pFrame));
  ASSERT_TRUE(status.SetIndicators(indicators, 1));
  m_pFrame->RecalcLayout();
  Pump();
  CRect rect;
  m_bar.GetItemRect(1, rect);
  m_bar.ClientToScreen(rect);
  tv::headless::MoveMouse(rect.CenterPoint().x, rect.CenterPoint().y);
  Pump();
  EXPECT_EQ(status.GetPaneText(0), "Gjør B");
}

// A frame that makes its toolbar in its own OnCreate, as a program's main
// frame does: before the frame is shown or laid out.
class CBarInCreateFrame : public CTestFrame {
 public:
  CToolBar m_wndToolBar;
  BOOL m_bDock = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CTestFrame::OnCreate(lpcs) == -1) return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS) ||
        !m_wndToolBar.LoadToolBar(IDR_TOOLS))
      return -1;
    if (m_bDock) {
      m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
      EnableDocking(CBRS_ALIGN_ANY);
      DockControlBar(&m_wndToolBar);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarInCreateFrame, CTestFrame)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(ToolBarTest, BarMadeInTheFramesOnCreateDrawsItsButtons) {
  for (const BOOL bDock : {FALSE, TRUE}) {
    auto* pFrame = new CBarInCreateFrame;
    pFrame->m_bDock = bDock;
    ASSERT_TRUE(pFrame->Create(nullptr, "Stavtest", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 460)));
    m_pFrame = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    Pump();
    // The frame repaints its own frame (as a changed menu or title makes it).
    pFrame->DrawMenuBar();
    pFrame->UpdateWindow();
    SavePng(pFrame->m_hWnd, bDock ? "toolbar_oncreate_docked" : "toolbar_oncreate");
    CToolBar& bar = pFrame->m_wndToolBar;
    EXPECT_EQ(RectInParent(&bar).Height(), bar.CalcFixedLayout(TRUE, TRUE).cy) << bDock;
    for (int i : {0, 1, 3, 4}) EXPECT_GT(tvtest::ButtonImagePixels(bar, i), 20) << bDock << " button " << i;
    pFrame->DestroyWindow();
    m_pFrame = nullptr;
  }
}

}  // namespace
}  // namespace barstest
