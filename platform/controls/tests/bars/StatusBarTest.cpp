// The status bar control: parts and their rectangles, texts with their
// drawing types and owner drawing, simple mode, its place along the
// parent's bottom, its height from the font, and the size grip.
#include "BarsTestSupport.h"

#include <string>
#include <vector>

using namespace bartest;

namespace {

// bar holds the handle of the bar made last, and the helpers below all read it. A test that wants
// a second bar destroys the first before it makes another, so that one handle is enough and two
// bars don't share the parent's edge.
class StatusBarTest : public BarTest {
 protected:
  HWND bar = nullptr;

  // The parent must exist before this runs, since its handle is passed straight on. The id 60 is
  // what the owner-draw test later expects in CtlID. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void Make(DWORD style = 0, LPCSTR text = "Klar") {
    bar = CreateStatusWindow(static_cast<LONG>(WS_CHILD | WS_VISIBLE | style), text, TheParent().hwnd, 60);
    ASSERT_NE(bar, nullptr);
    Pump();
  }

  // The rectangle starts as all -1, so an index the bar refuses gives a result that matches none
  // of the expected rectangles.
  RECT Part(int index) {
    RECT rc{-1, -1, -1, -1};
    SendMessage(bar, SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
  }

  // Maps both corners from the screen to the parent's client area, so the expected numbers don't
  // depend on where the parent stands.
  RECT Placed() {
    RECT window;
    GetWindowRect(bar, &window);
    MapWindowPoints(nullptr, TheParent().hwnd, reinterpret_cast<POINT*>(&window), 2);
    return window;
  }

  std::string Text(int part) {
    // The answer packs two values: the length in the low word and the drawing type in the high
    // word.
    const LRESULT length = SendMessage(bar, SB_GETTEXTLENGTH, static_cast<WPARAM>(part), 0);
    // One character more than the length makes room for the terminator that SB_GETTEXT writes.
    // "Klar" needs 5, and the resize afterwards cuts it back to 4 so that comparisons see no
    // trailing null.
    std::string text(LOWORD(length) + 1, '\0');
    SendMessage(bar, SB_GETTEXT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(length));
    return text;
  }
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(StatusBarTest, TheBarSitsAlongTheParentsBottomAndFollowsItsSize) {
  Make();
  const int height = Placed().bottom - Placed().top;
  EXPECT_GE(height, 18);
  EXPECT_LE(height, 26);
  EXPECT_TRUE(SameRect(Placed(), RECT{0, 300 - height, 400, 300}));
  // MoveWindow sets the outer size, while the rectangle expected below is in client coordinates.
  // The two agree only for a parent without a frame.
  MoveWindow(TheParent().hwnd, 100, 100, 300, 200, TRUE);
  // The message carries zeros for the size, so the new width of 300 has to come from the parent
  // itself and not from lParam.
  SendMessage(bar, WM_SIZE, 0, 0);
  EXPECT_TRUE(SameRect(Placed(), RECT{0, 200 - height, 300, 200})) << "the parent forwards WM_SIZE";
  EXPECT_EQ(Text(0), "Klar") << "the window text is the first part's";
  DestroyWindow(bar);

  Make(CCS_TOP);
  EXPECT_EQ(Placed().top, 0);
  DestroyWindow(bar);
  // CreateStatusWindow takes no rectangle, so this bar is made by its class name. With 10 + 150
  // and 20 + 30 its far corner is (160, 50), which WM_SIZE must leave alone.
  bar = CreateWindowEx(0, STATUSCLASSNAME, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN, 10, 20, 150,
                       30, TheParent().hwnd, nullptr, nullptr, nullptr);
  SendMessage(bar, WM_SIZE, 0, 0);
  EXPECT_TRUE(SameRect(Placed(), RECT{10, 20, 160, 50})) << "CCS_NORESIZE: where it was put";
}

TEST_F(StatusBarTest, PartsReachTheirRightEdgesTheLastOneToTheEnd) {
  Make();
  int borders[3] = {};
  // These borders explain the rectangles below: parts start 2 below the top and end 2 above the
  // bottom, and each part after the first starts 2 past the edge before it, at 102 and 242.
  EXPECT_TRUE(SendMessage(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
  EXPECT_EQ(borders[0], 0);
  EXPECT_EQ(borders[1], 2);
  EXPECT_EQ(borders[2], 2);
  int rights[] = {100, 240, -1};
  EXPECT_TRUE(SendMessage(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
  RECT client;
  GetClientRect(bar, &client);
  const int bottom = client.bottom - 2;
  EXPECT_TRUE(SameRect(Part(0), RECT{0, 2, 100, bottom}));
  EXPECT_TRUE(SameRect(Part(1), RECT{102, 2, 240, bottom}));
  EXPECT_TRUE(SameRect(Part(2), RECT{242, 2, 400, bottom}));
  int got[5] = {};
  // There is room for five edges, but the answer is the number of parts. The -1 is handed back as
  // it was set, not turned into 400.
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 5, reinterpret_cast<LPARAM>(got)), 3);
  EXPECT_EQ(got[1], 240);
  EXPECT_EQ(got[2], -1);
  // With no array the message only counts.
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 0, 0), 3);
  RECT rc;
  EXPECT_FALSE(SendMessage(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&rc)));
  EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(rights)));
  // The array holds three edges, so a count of 257 has to be refused before the edges are read.
  EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 257, reinterpret_cast<LPARAM>(rights)));
  EXPECT_FALSE(SendMessage(bar, SB_SETPARTS, 2, 0));
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 0, 0), 3) << "refusals leave the parts";
}

TEST_F(StatusBarTest, TextsKeepTheirDrawingTypes) {
  Make();
  int rights[] = {120, 260, 330, -1};
  SendMessage(bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(rights));
  struct Case {
    int part;
    UINT type;
    const char* text;
  };
  const Case cases[] = {{0, 0, "Klar"},
                        {1, SBT_POPOUT, "Klemme"},
                        {2, SBT_NOBORDERS, "Moduler"},
                        {3, 0, "venstre\tmidt\thøyre"}};
  for (const Case& c : cases) {
    // wParam carries the part in its low byte and the drawing type in the bits above, so part 1
    // with SBT_POPOUT is 0x201.
    EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, static_cast<WPARAM>(c.part) | c.type, reinterpret_cast<LPARAM>(c.text)));
    const LRESULT length = SendMessage(bar, SB_GETTEXTLENGTH, static_cast<WPARAM>(c.part), 0);
    // Tabs divide a text into its aligned pieces when it is drawn, but they stay in the stored
    // text and count in its length.
    EXPECT_EQ(LOWORD(length), std::string(c.text).size());
    EXPECT_EQ(HIWORD(length), c.type);
    EXPECT_EQ(Text(c.part), c.text);
  }
  EXPECT_FALSE(SendMessage(bar, SB_SETTEXT, 4, reinterpret_cast<LPARAM>("x")));
  EXPECT_EQ(SendMessage(bar, SB_GETTEXTLENGTH, 7, 0), 0);
  char window[16] = {};
  // Part 3 was set last, yet the window text must still be that of part 0.
  GetWindowText(bar, window, sizeof(window));
  EXPECT_STREQ(window, "Klar");
  SavePng(TheParent().hwnd, "statusbar-texts");
}

TEST_F(StatusBarTest, OwnerDrawnPartsAreDrawnByTheParent) {
  Make();
  int rights[] = {150, -1};
  SendMessage(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
  // With SBT_OWNERDRAW the lParam is a plain value for the owner, not a pointer to text. The bar
  // must hand it on without reading through it.
  EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, 1 | SBT_OWNERDRAW, 0x1234));
  EXPECT_EQ(SendMessage(bar, SB_GETTEXT, 1, 0), 0x1234) << "the owner's value comes back";
  // Drops what earlier paints recorded, so the count below is of this one repaint.
  TheParent().draws.clear();
  InvalidateRect(bar, nullptr, TRUE);
  UpdateWindow(bar);
  ASSERT_EQ(TheParent().draws.size(), 1u);
  // This refers into the recorded vector, which may move when another draw is added. It is read
  // before SavePng repaints the window.
  const DRAWITEMSTRUCT& dis = TheParent().draws[0];
  EXPECT_EQ(dis.CtlID, 60u);
  EXPECT_EQ(dis.itemID, 1u);
  EXPECT_EQ(dis.itemData, 0x1234u);
  EXPECT_EQ(dis.hwndItem, bar);
  // The first part ends at 150, the gap adds 2 and the frame 1, which makes 153.
  EXPECT_EQ(dis.rcItem.left, 153) << "inside the part's sunken frame";
  EXPECT_EQ(PixelAt(bar, 250, Part(1).top + 5), RGB(0, 0, 255));
  SavePng(TheParent().hwnd, "statusbar-ownerdraw");
}

// The bar's pixels, read through one context.
std::vector<COLORREF> BarPixels(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  HDC dc = GetDC(bar);
  std::vector<COLORREF> out;
  // Pixels go row by row from the top, so two readings of a bar of the same size can be compared
  // as whole vectors.
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) out.push_back(GetPixel(dc, x, y));
  ReleaseDC(bar, dc);
  return out;
}

// A part's new text repaints that part: the bar then shows what a repaint
// of all of it shows, and an owner-drawn part is still asked to draw.
TEST_F(StatusBarTest, ANewTextShowsAsAWholeRepaintShowsIt) {
  Make();
  int rights[] = {120, 220, 300, -1};
  SendMessage(bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(rights));
  SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("Klemme"));
  SendMessage(bar, SB_SETTEXT, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>("Moduler"));
  SendMessage(bar, SB_SETTEXT, 3 | SBT_OWNERDRAW, 7);
  // Paints what the setup left pending, so that the draws counted in the loop come from the new
  // text alone.
  UpdateWindow(bar);
  // The empty text and the shorter ones check that nothing of a longer text before them is left on
  // the bar.
  for (const char* text : {"Leser katalogen...", "", "Klar\tmidt\thøyre"}) {
    TheParent().draws.clear();
    SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    UpdateWindow(bar);
    // Only part 0 changed, but the owner-drawn part 3 must be asked once, or its picture could be
    // lost in the repaint.
    EXPECT_EQ(TheParent().draws.size(), 1u) << text;
    // This reading has to come before the InvalidateRect, as it holds the result of the partial
    // repaint that the full one is compared with.
    const std::vector<COLORREF> after = BarPixels(bar);
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(bar);
    EXPECT_EQ(after, BarPixels(bar)) << text;
  }
}

// A text set again as it stands changes no pixel and repaints nothing; a
// new drawing type or text does.
TEST_F(StatusBarTest, TheSameTextSetAgainRepaintsNothing) {
  Make();
  int rights[] = {120, -1};
  SendMessage(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
  SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("Moduler"));
  // An update region still pending here would make the first case look like a repaint.
  UpdateWindow(bar);
  // The cases build on each other: each is measured against what the one before left. The third
  // repaints nothing because the second already set SBT_POPOUT, and "Klar" is still in part 0 from
  // Make.
  const struct {
    WPARAM part;
    const char* text;
    bool repaints;
  } cases[] = {{1, "Moduler", false},        {1 | SBT_POPOUT, "Moduler", true}, {1 | SBT_POPOUT, "Moduler", false},
               {1 | SBT_POPOUT, "Klemme", true}, {0, "Klar", false},             {0, "Leser...", true}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, c.part, reinterpret_cast<LPARAM>(c.text)));
    // With a null rectangle GetUpdateRect only tells whether anything waits to be painted. It must
    // be asked before UpdateWindow empties the region.
    EXPECT_EQ(GetUpdateRect(bar, nullptr, FALSE) != FALSE, c.repaints) << c.part << " " << c.text;
    EXPECT_EQ(Text(static_cast<int>(c.part & 0xFF)), c.text);
    UpdateWindow(bar);
  }
}

TEST_F(StatusBarTest, SimpleModeShowsOneTextAcross) {
  Make();
  int rights[] = {100, -1};
  SendMessage(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
  // The simple text is stored under its own id while the parts are still showing, and does not
  // switch the mode by itself.
  SendMessage(bar, SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>("Lagrer tegningen..."));
  EXPECT_FALSE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
  SendMessage(bar, SB_SIMPLE, TRUE, 0);
  EXPECT_TRUE(SendMessage(bar, SB_ISSIMPLE, 0, 0));
  EXPECT_EQ(TheParent().Count(SBN_SIMPLEMODECHANGE), 1);
  RECT client;
  GetClientRect(bar, &client);
  // The simple text spans the full 400 although two parts are set.
  EXPECT_TRUE(SameRect(Part(SB_SIMPLEID), RECT{0, 2, 400, client.bottom - 2}));
  EXPECT_EQ(Text(SB_SIMPLEID), "Lagrer tegningen...");
  SavePng(TheParent().hwnd, "statusbar-simple");
  SendMessage(bar, SB_SIMPLE, TRUE, 0);
  EXPECT_EQ(TheParent().Count(SBN_SIMPLEMODECHANGE), 1) << "no change, no notification";
  SendMessage(bar, SB_SIMPLE, FALSE, 0);
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 0, 0), 2) << "the parts come back";
  EXPECT_EQ(TheParent().Count(SBN_SIMPLEMODECHANGE), 2);
}

TEST_F(StatusBarTest, HeightFollowsTheFontAndTheMinimumHeight) {
  Make();
  const int normal = Placed().bottom - Placed().top;
  // The minimum is for the drawing area alone: 40 plus the borders of 2 above and 2 below gives
  // 44. The bar takes the new height at the WM_SIZE that follows.
  SendMessage(bar, SB_SETMINHEIGHT, 40, 0);
  SendMessage(bar, WM_SIZE, 0, 0);
  EXPECT_EQ(Placed().bottom - Placed().top, 44) << "the drawing area and the borders";
  // Takes the minimum away again, so that the height measured next comes from the font.
  SendMessage(bar, SB_SETMINHEIGHT, 0, 0);
  LOGFONT lf{};
  lf.lfHeight = -28;
  strcpy(lf.lfFaceName, "Arial");
  HFONT big = CreateFontIndirect(&lf);
  SendMessage(bar, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(bar, WM_GETFONT, 0, 0)), big);
  SendMessage(bar, WM_SIZE, 0, 0);
  EXPECT_GT(Placed().bottom - Placed().top, normal + 10);
  EXPECT_EQ(Placed().bottom, 300);
  SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Stor skrift"));
  SavePng(TheParent().hwnd, "statusbar-bigfont");
  // The bar still uses the font, which belongs to the test, so the bar goes first and the font
  // after it.
  DestroyWindow(bar);
  DeleteObject(big);
}

TEST_F(StatusBarTest, TheSizeGripAnswersAsTheBottomRightCorner) {
  Make(SBARS_SIZEGRIP);
  RECT window;
  GetWindowRect(bar, &window);
  // WM_NCHITTEST takes screen coordinates, hence the window rectangle. The point lies 3 pixels
  // inside the corner.
  EXPECT_EQ(SendMessage(bar, WM_NCHITTEST, 0, MAKELPARAM(window.right - 3, window.bottom - 3)), HTBOTTOMRIGHT);
  EXPECT_EQ(SendMessage(bar, WM_NCHITTEST, 0, MAKELPARAM(window.left + 30, window.bottom - 3)), HTCLIENT);
  // The ridges: highlight and shadow lines in the corner.
  const int shadow = [&] {
    int n = 0;
    // Looks at the last 20 columns of the 400-wide bar over its full height.
    for (int x = 380; x < 400; ++x)
      for (int y = 0; y < window.bottom - window.top; ++y) n += PixelAt(bar, x, y) == GetSysColor(COLOR_BTNSHADOW);
    return n;
  }();
  EXPECT_GT(shadow, 10);
  SavePng(TheParent().hwnd, "statusbar-grip");
  DestroyWindow(bar);
  Make();
  // The parent has not moved, so the old rectangle still gives the corner of the new bar. Without
  // the style the same point is plain client area.
  EXPECT_EQ(SendMessage(bar, WM_NCHITTEST, 0, MAKELPARAM(window.right - 3, window.bottom - 3)), HTCLIENT);
}

TEST_F(StatusBarTest, ClicksNameThePart) {
  Make();
  int rights[] = {100, -1};
  SendMessage(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
  // The first part ends at 100, so x 150 falls in part 1, and x 20 below falls in part 0. The
  // part's index arrives in dwItemSpec.
  Click(bar, 150, 8);
  ASSERT_EQ(TheParent().Count(NM_CLICK), 1);
  EXPECT_EQ(TheParent().notes.back().item, 1);
  Click(bar, 20, 8, VK_RBUTTON);
  ASSERT_EQ(TheParent().Count(NM_RCLICK), 1);
  EXPECT_EQ(TheParent().notes.back().item, 0);
}

}  // namespace
