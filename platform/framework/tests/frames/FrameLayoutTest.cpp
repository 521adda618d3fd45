// The frame's layout protocol: WM_SIZEPARENT to the bars from the top of
// the Z order, each taking a side through deferred positions, the pane
// AFX_IDW_PANE_FIRST getting what remains; a query that moves nothing.
#include <gtest/gtest.h>

#include <afxpriv.h>

#include "FramesTestSupport.h"

namespace {

// A bar that takes nSize pixels off one side of the layout's rectangle.
class CSideBar : public CWnd {
 public:
  enum Side { kTop, kLeft, kBottom };
  Side side = kTop;
  int nSize = 0;
  int nAsked = 0;

 protected:
  LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
    ++nAsked;
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    CRect r = layout->rect;
    switch (side) {
      case kTop: r.bottom = r.top + nSize; layout->rect.top += nSize; layout->sizeTotal.cy += nSize; break;
      case kBottom: r.top = r.bottom - nSize; layout->rect.bottom -= nSize; layout->sizeTotal.cy += nSize; break;
      case kLeft: r.right = r.left + nSize; layout->rect.left += nSize; layout->sizeTotal.cx += nSize; break;
    }
    AfxRepositionWindow(layout, m_hWnd, &r);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSideBar, CWnd)
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

CRect ChildRect(const CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  child.GetParent()->ScreenToClient(&r);
  return r;
}

class FrameLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Ramme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    AddBar(top, CSideBar::kTop, 24, AFX_IDW_TOOLBAR);
    AddBar(status, CSideBar::kBottom, 20, AFX_IDW_STATUS_BAR);
    AddBar(left, CSideBar::kLeft, 30, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(pane.Create(nullptr, "rute", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), pFrame,
                            AFX_IDW_PANE_FIRST));
  }
  void TearDown() override {
    if (pFrame && pFrame->m_hWnd) pFrame->DestroyWindow();
  }
  void AddBar(CSideBar& bar, CSideBar::Side side, int nSize, UINT nID) {
    bar.side = side;
    bar.nSize = nSize;
    ASSERT_TRUE(bar.Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, nID));
  }
  CFrameWnd* pFrame = nullptr;  // deletes itself with its window
  CSideBar top, status, left;
  CWnd pane;
};

TEST_F(FrameLayoutTest, BarsTakeTheirSidesAndThePaneTakesWhatRemains) {
  pFrame->RecalcLayout();
  CRect client;
  pFrame->GetClientRect(&client);
  // The bars were asked in Z order; each one's side is cut before the next.
  // Z order is the order they were made, the first on top: the toolbar
  // takes the whole width first, then the status bar, and the left bar the
  // height between them.
  ASSERT_EQ(::GetTopWindow(pFrame->m_hWnd), top.m_hWnd);
  EXPECT_EQ(Str(ChildRect(top)), Str(CRect(0, 0, client.right, 24)));
  EXPECT_EQ(Str(ChildRect(status)), Str(CRect(0, client.bottom - 20, client.right, client.bottom)));
  EXPECT_EQ(Str(ChildRect(left)), Str(CRect(0, 24, 30, client.bottom - 20)));
  EXPECT_EQ(Str(ChildRect(pane)), Str(CRect(30, 24, client.right, client.bottom - 20)));
  SavePng(pFrame->m_hWnd, "frame-layout");
}

TEST_F(FrameLayoutTest, FrameResizedLaysOutAgain) {
  pFrame->MoveWindow(0, 0, 500, 400);
  CRect client;
  pFrame->GetClientRect(&client);
  EXPECT_EQ(ChildRect(pane).right, client.right);
  EXPECT_EQ(ChildRect(pane).bottom, client.bottom - 20);
}

TEST_F(FrameLayoutTest, QueryMeasuresWithoutMoving) {
  pFrame->RecalcLayout();
  const CRect before = ChildRect(pane);
  top.nSize = 50;
  CRect remaining;
  pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &remaining);
  EXPECT_EQ(remaining.top, 50);
  EXPECT_EQ(ChildRect(pane), before);
  CRect total;
  pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &total, nullptr, FALSE);
  EXPECT_EQ(total, CRect(0, 0, 30, 70));  // the bars' own sizes
}

TEST_F(FrameLayoutTest, BarsOutsideTheIdRangeAreNotAsked) {
  top.nAsked = status.nAsked = 0;
  pFrame->RepositionBars(AFX_IDW_STATUS_BAR, AFX_IDW_STATUS_BAR, AFX_IDW_PANE_FIRST);
  EXPECT_EQ(top.nAsked, 0);
  EXPECT_EQ(status.nAsked, 1);
}

TEST_F(FrameLayoutTest, DelayedLayoutWaitsForTheIdleUpdate) {
  pFrame->RecalcLayout();
  top.nSize = 40;
  pFrame->DelayRecalcLayout();
  EXPECT_EQ(ChildRect(top).Height(), 24);
  pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(ChildRect(top).Height(), 40);
  EXPECT_EQ(pFrame->m_nIdleFlags, 0u);
}

TEST_F(FrameLayoutTest, TinyFrameGivesThePaneNoNegativeSize) {
  pFrame->MoveWindow(0, 0, 40, 60);
  const CRect r = ChildRect(pane);
  EXPECT_GE(r.Width(), 0);
  EXPECT_GE(r.Height(), 0);
}

TEST(DeferWindowPos, ASetOfMovesLandsAtTheEndAndBadHandlesAreRefused) {
  CWnd parent, a, b;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
  ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD, CRect(0, 0, 5, 5), &parent, 1));
  ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD, CRect(0, 0, 5, 5), &parent, 2));
  HDWP h = BeginDeferWindowPos(2);
  ASSERT_NE(h, nullptr);
  h = DeferWindowPos(h, a.m_hWnd, nullptr, 10, 10, 20, 20, SWP_NOZORDER);
  h = DeferWindowPos(h, b.m_hWnd, nullptr, 40, 10, 20, 20, SWP_NOZORDER);
  EXPECT_EQ(ChildRect(a), CRect(0, 0, 5, 5));  // nothing moved yet
  EXPECT_TRUE(EndDeferWindowPos(h));
  EXPECT_EQ(ChildRect(a), CRect(10, 10, 30, 30));
  EXPECT_EQ(ChildRect(b), CRect(40, 10, 60, 30));
  EXPECT_FALSE(EndDeferWindowPos(h));  // the set is gone
  EXPECT_EQ(DeferWindowPos(h, a.m_hWnd, nullptr, 0, 0, 1, 1, 0), nullptr);
  HDWP h2 = BeginDeferWindowPos(1);
  EXPECT_EQ(DeferWindowPos(h2, (HWND)(UINT_PTR)0x7ff0, nullptr, 0, 0, 1, 1, 0), nullptr);  // no window: dropped
  EXPECT_FALSE(EndDeferWindowPos(h2));
  parent.DestroyWindow();
}

}  // namespace
