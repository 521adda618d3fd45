// CDialogBar: a bar from a dialog template, its size, and its controls'
// states at idle.
#include "BarsTestSupport.h"

#include "display/Headless.h"

namespace barstest {
namespace {

// The bar is a member of the fixture, so it outlives the frame: TearDown destroys the windows
// before the C++ object goes.
class DialogBarTest : public BarsTest {
 protected:
  CDialogBar m_bar;
  void MakeBar() {
    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(m_bar.Create(m_pFrame, IDD_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
    // Creating the bar does not place it. The layout pass moves it to the top edge, where the
    // first test measures it.
    m_pFrame->RecalcLayout();
  }
};

TEST_F(DialogBarTest, MadeFromItsTemplateAsAChildBarOfTheFrame) {
  MakeBar();
  EXPECT_EQ(m_bar.GetDlgCtrlID(), AFX_IDW_DIALOGBAR);
  EXPECT_TRUE(m_bar.GetStyle() & WS_CHILD);
  EXPECT_FALSE(m_bar.GetStyle() & WS_POPUP);
  EXPECT_EQ(m_bar.GetParent(), m_pFrame);
  ASSERT_NE(m_bar.GetDlgItem(IDC_BAR_HANDLED), nullptr);
  EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DIALOGBAR), &m_bar);
  EXPECT_GT(m_bar.m_sizeDefault.cx, 100);
  EXPECT_EQ(m_bar.CalcFixedLayout(FALSE, TRUE), m_bar.m_sizeDefault);
  // Asked to stretch, the bar answers with 32767 as a width without limit and keeps its own
  // height. The frame's layout cuts the width down to what it has.
  EXPECT_EQ(m_bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, m_bar.m_sizeDefault.cy));
  const CRect rect = RectInParent(&m_bar);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.Height(), m_bar.m_sizeDefault.cy);
}

TEST_F(DialogBarTest, PushButtonWithoutHandlerIsDisabledAtIdle) {
  MakeBar();
  // The idle pass carries the disable-without-handler flag, so a button's state follows from
  // whether the frame has a command handler for its id.
  IdleUpdate(m_pFrame);
  EXPECT_TRUE(m_bar.GetDlgItem(IDC_BAR_HANDLED)->IsWindowEnabled());
  EXPECT_FALSE(m_bar.GetDlgItem(IDC_BAR_UNHANDLED)->IsWindowEnabled());
  EXPECT_TRUE(m_bar.GetDlgItem(IDC_BAR_EDIT)->IsWindowEnabled());  // only push buttons
  SavePng(m_pFrame->m_hWnd, "dialogbar_frame");
}

TEST_F(DialogBarTest, ButtonClickReachesTheFrame) {
  MakeBar();
  // Lets pending layout and painting finish first, so the rectangle read next is where the button
  // really is. The click takes screen coordinates, as GetWindowRect gives them.
  Pump();
  CRect rect;
  m_bar.GetDlgItem(IDC_BAR_HANDLED)->GetWindowRect(rect);
  tv::headless::ClickMouse(rect.CenterPoint().x, rect.CenterPoint().y);
  Pump();
  EXPECT_EQ(m_pFrame->m_nHandled, 1);
}

TEST_F(DialogBarTest, MissingTemplateFails) {
  m_pFrame = CreateFrame();
  CDialogBar bar;
  // No template has the id 9999. Create has to report that by returning FALSE and leave no window
  // behind.
  EXPECT_FALSE(bar.Create(m_pFrame, 9999, WS_CHILD | CBRS_TOP, 0xE806));
  EXPECT_EQ(bar.m_hWnd, nullptr);
}

}  // namespace
}  // namespace barstest
