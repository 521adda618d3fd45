// CButton, CStatic, CEdit and CScrollBar as real child windows of a frame
// window, worked by the mouse and the keyboard: the notifications reach
// the parent, owner-drawn controls get their WM_DRAWITEM back as DrawItem,
// and the members that take more than one message give what the control
// holds.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "display/Headless.h"
#include "../support/Pump.h"
#include "../support/SavePng.h"

#include <string>

namespace {

// Ids of the child controls, running from 100 to 104. The same value goes to a control's Create
// and to the parent's message map, and it is what CtlID holds in an owner-draw request.
enum : UINT { kPush = 100, kDrawn, kLabel, kEdit, kBar };

// An owner-drawn control that remembers what its reflected WM_DRAWITEM said.
template <class Base>
class CDrawn : public Base {
 public:
  // Reached by reflection: the control's parent receives WM_DRAWITEM and the framework hands it
  // back to the control's object. The type and id are stored so that a test can tell whether the
  // request arrived at the right control.
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
    ++m_draws;
    m_ctlType = lpDIS->CtlType;
    m_ctlId = lpDIS->CtlID;
    ::FillRect(lpDIS->hDC, &lpDIS->rcItem, (HBRUSH)::GetStockObject(GRAY_BRUSH));
  }
  int m_draws = 0;
  UINT m_ctlType = 0;
  UINT m_ctlId = 0;
};

class CControlsParent : public CWnd {
 public:
  int m_pushClicks = 0;
  int m_drawnClicks = 0;
  CScrollBar* m_scrolledBar = nullptr;

 protected:
  afx_msg void OnPush() { ++m_pushClicks; }
  afx_msg void OnDrawn() { ++m_drawnClicks; }
  // Scroll bar controls report to their parent with their own object; pScrollBar is null when the
  // message comes from a window's built-in scroll bar, hence the check before use.
  afx_msg void OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar) {
    m_scrolledBar = pScrollBar;
    // A scroll bar does not move its thumb by itself on an arrow click, so the parent has to set
    // the new position, here from 0 to 1. Other codes, such as the end of scrolling, change
    // nothing.
    if (pScrollBar && nSBCode == SB_LINEDOWN) pScrollBar->SetScrollPos(pScrollBar->GetScrollPos() + 1);
  }
  DECLARE_MESSAGE_MAP()
};

// A button's click notification has code 0, the same as an ordinary command, so ON_COMMAND catches
// it without a separate BN_CLICKED entry.
BEGIN_MESSAGE_MAP(CControlsParent, CWnd)
  ON_COMMAND(kPush, OnPush)
  ON_COMMAND(kDrawn, OnDrawn)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ControlWrappers : public ::testing::Test {
 protected:
  // The parent has to exist before the children, which are created inside it. ES_WANTRETURN lets
  // Enter start a new line in the edit control, which the typing test needs. The final pump
  // handles waiting messages before a test begins.
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "Kontroller",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360, 220, nullptr, nullptr));
    ASSERT_TRUE(push.Create("Bruk", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, kPush));
    ASSERT_TRUE(drawn.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(100, 10, 180, 34), &parent, kDrawn));
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, CRect(190, 10, 270, 34), &parent, kLabel));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN,
                            CRect(10, 44, 270, 120), &parent, kEdit));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(290, 10, 306, 150), &parent, kBar));
    parent.SetActiveWindow();
    tvtest::Pump();
  }
  // Destroying the parent window destroys its children too, while all the C++ objects are still
  // alive. The check covers a SetUp that failed before the parent had a window.
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
  }

  // The centre of a child in screen coordinates.
  static CPoint CentreOf(CWnd& child) {
    CRect r;
    child.GetWindowRect(r);
    return r.CenterPoint();
  }

  void SaveParent(const std::string& name) { ASSERT_TRUE(tvtest::SavePng(parent.m_hWnd, name)); }

  CControlsParent parent;
  CButton push;
  CDrawn<CButton> drawn;
  CDrawn<CStatic> label;
  CEdit edit;
  CScrollBar bar;
};

TEST_F(ControlWrappers, ClickedButtonsNotifyTheParent) {
  for (CWnd* button : {static_cast<CWnd*>(&push), static_cast<CWnd*>(&drawn)}) {
    const CPoint p = CentreOf(*button);
    tv::headless::ClickMouse(p.x, p.y);
    tvtest::Pump();
  }
  EXPECT_EQ(parent.m_pushClicks, 1);
  EXPECT_EQ(parent.m_drawnClicks, 1);
}

TEST_F(ControlWrappers, OwnerDrawnControlsGetTheirDrawItem) {
  SaveParent("control-wrappers.png");
  EXPECT_GT(drawn.m_draws, 0);
  EXPECT_EQ(drawn.m_ctlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(drawn.m_ctlId, static_cast<UINT>(kDrawn));
  EXPECT_GT(label.m_draws, 0);
  EXPECT_EQ(label.m_ctlType, static_cast<UINT>(ODT_STATIC));
  EXPECT_EQ(label.m_ctlId, static_cast<UINT>(kLabel));
}

TEST_F(ControlWrappers, TypedLinesComeBackThroughGetLine) {
  const CPoint p = CentreOf(edit);
  tv::headless::ClickMouse(p.x, p.y);
  tvtest::Pump();
  // Keyboard input goes to the window with the focus, so the test stops here if the click did not
  // give it to the edit control.
  ASSERT_EQ(::GetFocus(), edit.m_hWnd);
  tv::headless::TypeKeys("Tavle 1");
  tv::headless::PressKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_RETURN);
  tv::headless::TypeKeys("Skap æø");
  tvtest::Pump();
  SaveParent("control-wrappers-edit.png");
  ASSERT_EQ(edit.GetLineCount(), 2);
  struct Case {
    int line;
    int bufferSize;
    std::string expected;
  };
  // The buffer size travels to the control in the buffer's first two bytes. With size 4 only
  // "Skap" of the second line fits; size 1 has no room for the size word itself.
  const Case cases[] = {
      {0, 32, "Tavle 1"},
      {1, 32, "Skap æø"},
      {1, 4, "Skap"},  // no more than the buffer holds, and no terminator
      {0, 1, ""},      // too small for the size word: nothing copied
  };
  for (const Case& c : cases) {
    char buffer[32] = {};
    const int n = edit.GetLine(c.line, buffer, c.bufferSize);
    // The string is built from the returned count, since GetLine writes no terminating zero.
    EXPECT_EQ(std::string(buffer, n), c.expected) << c.line << "/" << c.bufferSize;
  }
}

TEST_F(ControlWrappers, SetSelSelectsWhatGetSelReports) {
  edit.SetWindowText("Fordeling");
  int start = -1, end = -1;
  edit.SetSel(2, 5);
  edit.GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);
  // The overload with one DWORD: start 0 in the low word and -1 in the high word, which means to
  // the end. "Fordeling" has 9 characters, so GetSel answers 0 and 9.
  edit.SetSel(MAKELONG(0, -1));  // the whole text
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 9);
  // Typing replaces the selection.
  edit.SetFocus();
  // Selects "Ford"; typing "Av" in its place leaves "Av" followed by "eling".
  edit.SetSel(0, 4);
  tv::headless::TypeKeys("Av");
  tvtest::Pump();
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(std::string(text), "Aveling");
}

TEST_F(ControlWrappers, ScrollBarLimitAndClickedArrow) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = 100;
  info.nPage = 10;
  bar.SetScrollInfo(&info);
  // The last position that still shows a full page: 100 - (10 - 1) = 91.
  EXPECT_EQ(bar.GetScrollLimit(), 91);
  SCROLLINFO read{};
  ASSERT_TRUE(bar.GetScrollInfo(&read, SIF_ALL));
  EXPECT_EQ(read.nMax, 100);
  EXPECT_EQ(read.nPage, 10u);
  EXPECT_EQ(read.nPos, 0);
  // The lower arrow: a line down, told to the parent with the bar's object.
  CRect r;
  bar.GetWindowRect(r);
  // Four pixels above the bottom edge lies within the lower arrow, which sends SB_LINEDOWN;
  // OnVScroll then moves the position to 1.
  tv::headless::ClickMouse(r.CenterPoint().x, r.bottom - 4);
  tvtest::Pump();
  EXPECT_EQ(parent.m_scrolledBar, &bar);
  EXPECT_EQ(bar.GetScrollPos(), 1);
  SaveParent("control-wrappers-scrollbar.png");
}

}  // namespace

TEST_F(ControlWrappers, SetFontReachesTheControlAndGetFontAnswersIt) {
  EXPECT_EQ(push.GetFont(), nullptr);
  CFont font;
  // The size is in tenths of a point, so 120 is 12 points.
  ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
  push.SetFont(&font);
  CFont* answered = push.GetFont();
  ASSERT_NE(answered, nullptr);
  // Compares handles, not CFont pointers, because GetFont may answer with another object that
  // wraps the same handle.
  EXPECT_EQ(answered->GetSafeHandle(), font.GetSafeHandle());
  // Takes the font away again before the local CFont deletes its handle at the end of the test;
  // the button lives on until TearDown. FALSE asks for no repaint.
  push.SetFont(nullptr, FALSE);
  EXPECT_EQ(push.GetFont(), nullptr);
}
