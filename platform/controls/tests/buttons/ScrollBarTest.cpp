// Scroll bars: the control's values and mouse tracking, the window scroll
// bars of WS_HSCROLL/WS_VSCROLL windows (shown, hidden, tracked), and
// ScrollDC.
#include "../support/ControlTests.h"

#include <thread>

namespace {

using namespace ctltest;

// Drives scroll bars of both sorts, controls of class ScrollBar and the bars a window carries in
// its frame, and checks values, visibility and messages. A bar reports mouse work to its owner as
// WM_HSCROLL or WM_VSCROLL, and the helpers here pick those out of the shared notes in the order
// they came. Values go in through the Win32 scroll calls, which limit the position to the range
// and page. The last test leaves windows aside and checks ScrollDC on a memory bitmap.
class ScrollBarTest : public ControlTest {
 protected:
  static std::vector<Note> ScrollNotes(UINT msg) {
    std::vector<Note> out;
    for (const Note& n : Notes())
      if (n.msg == msg) out.push_back(n);
    return out;
  }
  static std::vector<int> ScrollCodes(UINT msg) {
    std::vector<int> out;
    for (const Note& n : ScrollNotes(msg)) out.push_back(n.code);
    return out;
  }
  // The popup uses the parent's window class, so its messages land in the same notes. It sits at
  // (100, 100) on the screen, which the tracking test relies on for its mouse points. The caller
  // destroys it.
  HWND MakeScrolled() {
    return CreateWindowEx(0, "ControlTestParent", "Rulling", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 100, 100,
                          300, 200, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(ScrollBarTest, ControlValuesStayInsideTheRangeAndPage) {
  HWND bar = Make("ScrollBar", "", SBS_VERT, 2301, {380, 10, 396, 210});
  // Starting at -1 shows that the call really wrote both values, since 0 is the expected answer.
  int lo = -1, hi = -1;
  GetScrollRange(bar, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);  // a control starts empty
  SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
  // The mask names only page and position, so the two zeros for the range are ignored and 0..100
  // stays. Position 500 is cut to 100 - 10 + 1 = 91, the last one at which a full page still fits.
  SCROLLINFO si{sizeof si, SIF_PAGE | SIF_POS, 0, 0, 10, 500, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 91);  // max - page + 1
  SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
  EXPECT_EQ(got.nMin, 0);
  EXPECT_EQ(got.nMax, 100);
  EXPECT_EQ(got.nPage, 10u);
  EXPECT_EQ(got.nPos, 91);
  // SetScrollPos returns the position before the call, 91, while the new one is raised from -5 to
  // the minimum.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, -5, TRUE), 91);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN));
  EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN));  // no change
  EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarTest, ArrowsAndPageAreasSendTheirCodesThenEndScroll) {
  HWND bar = Make("ScrollBar", "", SBS_HORZ, 2311, {10, 250, 210, 266});
  // Position 50 keeps the thumb near the middle, which leaves a page area on either side for the
  // points 30 pixels from the ends.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  RECT r{};
  GetWindowRect(bar, &r);
  struct Case {
    int x;
    int code;
  };
  const Case cases[] = {{r.left + 5, SB_LINELEFT}, {r.right - 5, SB_LINERIGHT}, {r.left + 30, SB_PAGELEFT},
                        {r.right - 30, SB_PAGERIGHT}};
  for (const Case& c : cases) {
    Clear();
    ClickAt(POINT{c.x, r.top + 8});
    // A note holds message, control id, code and position. The position is 0 here because only the
    // thumb codes carry one.
    const std::vector<Note> expected = {{WM_HSCROLL, 2311, c.code, 0}, {WM_HSCROLL, 2311, SB_ENDSCROLL, 0}};
    EXPECT_EQ(ScrollNotes(WM_HSCROLL), expected) << c.x;
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
  HWND bar = Make("ScrollBar", "", SBS_VERT, 2321, {380, 10, 396, 210});
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  RECT r{};
  GetWindowRect(bar, &r);
  // With a page of 10 in 0..100 the thumb is about a tenth of the 168 pixels between the arrows,
  // some 16 high, so 8 below the arrow hits it.
  const int x = r.left + 8, y = r.top + 16 + 8;  // the thumb sits below the up arrow
  tv::headless::MoveMouse(x, y);
  tv::headless::PressMouse(VK_LBUTTON);
  tv::headless::MoveMouse(x, y + 50);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  const auto notes = ScrollNotes(WM_VSCROLL);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].code, SB_THUMBTRACK);
  // The thumb can travel about 152 pixels over 91 positions, so a drag of 50 gives roughly 50 * 91
  // / 152 = 30. The limits leave room for rounding.
  EXPECT_GT(notes[0].pos, 20);
  EXPECT_LT(notes[0].pos, 40);
  EXPECT_EQ(notes[1].code, SB_THUMBPOSITION);
  EXPECT_EQ(notes[1].pos, notes[0].pos);
  EXPECT_EQ(notes[2].code, SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), nullptr);
  // The position is the owner's to set: tracking alone leaves it.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsOnATimer) {
  HWND bar = Make("ScrollBar", "", SBS_HORZ, 2331, {10, 250, 210, 266});
  SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
  RECT r{};
  GetWindowRect(bar, &r);
  tv::headless::MoveMouse(r.right - 5, r.top + 8);
  tv::headless::PressMouse(VK_LBUTTON);
  // The release comes from a second thread after 700 ms, so the arrow stays held while this thread
  // pumps messages and the timer can fire.
  std::thread release([] {
    Sleep(700);
    tv::headless::ReleaseMouse(VK_LBUTTON);
  });
  Pump();
  // Joining comes before the ASSERT, which returns from the test on failure: destroying a thread
  // that is still joinable ends the program. The second Pump handles a release that arrived late.
  release.join();
  Pump();
  const auto codes = ScrollCodes(WM_HSCROLL);
  ASSERT_GE(codes.size(), 4u);  // the first, the repeats after the delay, the end
  for (size_t i = 0; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i], SB_LINERIGHT);
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, EmptyRangeHidesTheWindowBarAndGrowsTheClientArea) {
  HWND w = MakeScrolled();
  Pump();
  RECT c{};
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(c.bottom, 200 - GetSystemMetrics(SM_CYHSCROLL));
  int lo = -1, hi = -1;
  GetScrollRange(w, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 100);  // a window bar starts at 0..100
  Clear();
  // A range of 0..0 leaves nothing to scroll, so the bar goes, its style bit with it, and the
  // client area takes over its width. A real range further down brings all of that back.
  SetScrollRange(w, SB_VERT, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 300);
  // For WM_SIZE the last two fields of a note are the new client width and height. Exactly one
  // such message is expected.
  const std::vector<Note> sized = {{WM_SIZE, 0, 300, 200 - GetSystemMetrics(SM_CYHSCROLL)}};
  EXPECT_EQ(ScrollNotes(WM_SIZE), sized);
  SetScrollRange(w, SB_VERT, 0, 50, TRUE);
  EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
  // A page that shows the whole range hides the bar too, unless the caller
  // asks to keep it disabled.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 99, 100, 0, 0};
  SetScrollInfo(w, SB_HORZ, &si, TRUE);
  EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_HSCROLL);
  si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
  ShowScrollBar(w, SB_BOTH, FALSE);
  EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
  SCROLLINFO none{sizeof none, SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(parent, SB_VERT, &none));  // a window that never had one
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, WindowBarArrowAndThumbAreTrackedFromTheFrame) {
  HWND w = MakeScrolled();
  SetScrollRange(w, SB_VERT, 0, 100, TRUE);
  Pump();
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const int barX = 100 + 300 - cx / 2;
  // The vertical bar stops where the horizontal one begins, so its down arrow ends at this line
  // and not at the window's bottom edge.
  const int clientBottom = 100 + 200 - GetSystemMetrics(SM_CYHSCROLL);
  Clear();
  ClickAt(POINT{barX, clientBottom - 8});
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));

  Clear();
  // Skips the up arrow, taken to be as high as the bar is wide, and goes 8 pixels into the thumb,
  // which rests at the top for position 0.
  tv::headless::MoveMouse(barX, 100 + cx + 8);
  tv::headless::PressMouse(VK_LBUTTON);
  tv::headless::MoveMouse(barX, 100 + cx + 68);
  tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
  const auto codes = ScrollCodes(WM_VSCROLL);
  EXPECT_EQ(codes, (std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, WindowWithBothBarsLooksClassic) {
  HWND w = MakeScrolled();
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 25, 40, 0};
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  si.nPos = 0;
  SetScrollInfo(w, SB_HORZ, &si, TRUE);
  EnableScrollBar(w, SB_HORZ, ESB_DISABLE_LEFT);
  Snapshot(w, "window-scrollbars");
  Make("ScrollBar", "", SBS_HORZ, 2341, {10, 250, 210, 266});
  Make("ScrollBar", "", SBS_VERT, 2342, {380, 10, 396, 210});
  SetScrollRange(GetDlgItem(parent, 2341), SB_CTL, 0, 10, TRUE);
  SetScrollRange(GetDlgItem(parent, 2342), SB_CTL, 0, 10, TRUE);
  // The range has to be set first: a control starts with 0..0, which would cut position 10 to 0.
  SetScrollPos(GetDlgItem(parent, 2342), SB_CTL, 10, TRUE);
  Snapshot(parent, "scrollbar-controls");
  DestroyWindow(w);
}

TEST_F(ScrollBarTest, ScrollDCMovesPixelsAndReportsTheUncoveredPart) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  // Made from the screen and not from the memory DC, which starts with a monochrome bitmap and
  // would give one without colour.
  HBITMAP bm = CreateCompatibleBitmap(screen, 100, 100);
  HGDIOBJ old = SelectObject(mem, bm);
  RECT all{0, 0, 100, 100}, spot{10, 10, 20, 20};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(mem, &spot, red);
  RECT update{};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_TRUE(ScrollDC(mem, 30, 5, &all, &all, rgn, &update));
  // The square at (10, 10)-(20, 20) moves by (30, 5) to (40, 15)-(50, 25). The point (45, 20) is
  // inside it and (45, 10) lies just above.
  EXPECT_EQ(GetPixel(mem, 45, 20), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 45, 10), RGB(255, 255, 255));
  const RECT expected{0, 0, 100, 100};  // the box of the uncovered L: left strip and top strip
  EXPECT_TRUE(EqualRect(&update, &expected));
  // The region is finer than the box: it holds the left 30 columns and the top 5 rows, but not
  // (50, 50), which was filled by moved pixels.
  EXPECT_TRUE(PtInRegion(rgn, 5, 50));
  EXPECT_TRUE(PtInRegion(rgn, 50, 2));
  EXPECT_FALSE(PtInRegion(rgn, 50, 50));
  DeleteObject(rgn);
  DeleteObject(red);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

}  // namespace
