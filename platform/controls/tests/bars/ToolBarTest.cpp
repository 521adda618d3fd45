// The toolbar control: buttons from an image strip, states and styles,
// geometry and rows, clicks and notifications, hot tracking, tips, and its
// classic look.
#include "BarsTestSupport.h"

#include <string>
#include <vector>

namespace tool_bar_test {

using namespace bartest;

namespace {

// The resource id of the image strip in the test's own module. Make adds it as four images, so a
// button's image 0 to 3 means a slice of this strip.
constexpr UINT kStrip = 7000;
// Keeps the bar at the rectangle given to Make and leaves out the divider, so the item rectangles
// in the tests can be written as fixed numbers from (0, 0).
constexpr DWORD kFixed = CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;

// Whatever isn't set here is zero. The string index is -1 because 0 would name a first string, and
// these buttons are to have none.
TBBUTTON Btn(int image, int id, BYTE style = TBSTYLE_BUTTON, BYTE state = TBSTATE_ENABLED) {
  TBBUTTON b{};
  b.iBitmap = image;
  b.idCommand = id;
  b.fsState = state;
  b.fsStyle = style;
  b.iString = -1;
  return b;
}

// A separator has no image, so iBitmap carries its width instead, and 0 asks for the default of 8.
// The state is there for TBSTATE_WRAP, which ends a row at the separator.
TBBUTTON Sep(int width = 0, BYTE state = 0) { return Btn(width, 0, TBSTYLE_SEP, state); }

// Each test makes its bar with the buttons it needs, then acts on it by messages or by real mouse
// input, and reads the result from the bar, from what the parent recorded, or from the pixels. The
// item helpers take an index that counts separators, while State takes a command id.
class ToolBarTest : public BarTest {
 protected:
  HWND bar = nullptr;

  // The rectangle is in the parent's client area and by default gives a bar of 380 x 50. The
  // button list may be empty, in which case the bar starts with images only. A failed ASSERT ends
  // this helper but not the calling test.
  void Make(DWORD style, std::vector<TBBUTTON> buttons, RECT rc = {10, 10, 390, 60}) {
    bar = CreateWindowEx(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                         rc.right - rc.left, rc.bottom - rc.top, TheParent().hwnd,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(50)), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    // The bar must know the size of the button record before it is given any buttons, so this
    // comes ahead of TB_ADDBUTTONS.
    SendMessage(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP add{GetModuleHandle(nullptr), kStrip};
    // The answer is the index of the strip's first image. It is 0 for the first strip, and the
    // next one starts at 4.
    ASSERT_EQ(SendMessage(bar, TB_ADDBITMAP, 4, reinterpret_cast<LPARAM>(&add)), 0);
    ASSERT_TRUE(SendMessage(bar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
    UpdateWindow(TheParent().hwnd);
    Pump();
  }

  // An index that is refused, such as that of a hidden button, leaves all four sides at -1.
  RECT Item(int index) {
    RECT rc{-1, -1, -1, -1};
    SendMessage(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
  }

  // Asks for the rectangle afresh at each click, so it still hits the button after the layout has
  // changed.
  void ClickItem(int index) {
    const POINT c = Centre(Item(index));
    Click(bar, c.x, c.y);
  }

  // The cast turns the -1 for an unknown id into 0xFF. A test that looks for that refusal sends
  // TB_GETSTATE itself.
  BYTE State(int id) { return static_cast<BYTE>(SendMessage(bar, TB_GETSTATE, static_cast<WPARAM>(id), 0)); }

  // How many pixels of a colour the item shows.
  int CountColour(int index, COLORREF colour) {
    // Paints anything pending first, as otherwise the count would be of the picture before the
    // latest change.
    UpdateWindow(bar);
    const RECT rc = Item(index);
    HDC dc = GetDC(bar);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) n += GetPixel(dc, x, y) == colour;
    }
    ReleaseDC(bar, dc);
    return n;
  }
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST_F(ToolBarTest, ButtonsAndSeparatorsLieInARowWithControlPlacesAsWideSeparators) {
  Make(kFixed, {Btn(0, 101), Btn(1, 102), Sep(), Btn(2, 103), Sep(60), Btn(3, 104)});
  // A button is 24 x 22. The plain separator takes the default 8, from 48 to 56, and the one of
  // width 60 runs from 80 to 140, so the last button starts at 140.
  const std::vector<RECT> expected = {{0, 0, 24, 22},  {24, 0, 48, 22}, {48, 0, 56, 22},
                                      {56, 0, 80, 22}, {80, 0, 140, 22}, {140, 0, 164, 22}};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(SameRect(Item(static_cast<int>(i)), expected[i])) << i << ": " << Str(Item(static_cast<int>(i)));
  EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), 6);
  // Separators count in the index: 101, 102 and a separator come first, so 103 is at 3.
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 103, 0), 3);
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 999, 0), -1);
  TBBUTTON got{};
  ASSERT_TRUE(SendMessage(bar, TB_GETBUTTON, 4, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(got.fsStyle, TBSTYLE_SEP);
  EXPECT_EQ(got.iBitmap, 60) << "the separator keeps its width in iBitmap";
  RECT byId{};
  ASSERT_TRUE(SendMessage(bar, TB_GETRECT, 104, reinterpret_cast<LPARAM>(&byId)));
  EXPECT_TRUE(SameRect(byId, expected[5]));
  EXPECT_EQ(SendMessage(bar, TB_GETBUTTONSIZE, 0, 0), MAKELONG(24, 22));
  // The strip's second image is the red square, its grey background gone.
  EXPECT_GT(CountColour(1, RGB(255, 0, 0)), 40);
  // The same colour must be missing from the neighbour, or the strip was cut at the wrong places.
  EXPECT_EQ(CountColour(0, RGB(255, 0, 0)), 0);
  SavePng(TheParent().hwnd, "toolbar-row");
}

TEST_F(ToolBarTest, SizesSetAfterTheStripStillSliceIt) {
  Make(kFixed, {Btn(0, 101), Btn(1, 102)});
  // Two images of 32 x 15: the second holds the blue cross and the green bar.
  TBADDBITMAP add{GetModuleHandle(nullptr), kStrip};
  // Make has already used places 0 to 3, so these two images begin at 4.
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)), 4)
      << "a second strip's images follow the first's";
  // The strip is now cut every 32 pixels, not 16. Image 0 covers what were images 0 and 1, so the
  // red square moves into button 0, and button 1 gets the next 32 pixels with the cross and the
  // bar.
  EXPECT_TRUE(SendMessage(bar, TB_SETBITMAPSIZE, 0, MAKELONG(32, 15)));
  EXPECT_TRUE(SendMessage(bar, TB_SETBUTTONSIZE, 0, MAKELONG(40, 24)));
  // At the new button size of 40 x 24 the second button starts at 40.
  EXPECT_TRUE(SameRect(Item(1), RECT{40, 0, 80, 24}));
  EXPECT_GT(CountColour(1, RGB(0, 0, 255)), 10);
  EXPECT_GT(CountColour(1, RGB(0, 128, 0)), 10);
  EXPECT_EQ(CountColour(1, RGB(255, 0, 0)), 0);
  EXPECT_GT(CountColour(0, RGB(255, 0, 0)), 10);
}

TEST_F(ToolBarTest, AStripFromTheCallersBitmap) {
  // No buttons at first: the test adds its own once the second strip is in place.
  Make(kFixed, {});
  HBITMAP bitmap = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(kStrip));
  ASSERT_NE(bitmap, nullptr);
  // With no module given, the second field is a bitmap handle and not a resource id.
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 4, reinterpret_cast<LPARAM>(&add)), 4);
  // The caller's strip starts at 4, so image 5 is its second, the same slice as image 1 of the
  // first strip.
  std::vector<TBBUTTON> buttons = {Btn(5, 201)};
  SendMessage(bar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(buttons.data()));
  EXPECT_GT(CountColour(0, RGB(255, 0, 0)), 40) << "image 5 is the caller's red square";
  // Names the old strip by its handle and the new one by module and resource id, again with four
  // images.
  TBREPLACEBITMAP replace{nullptr, reinterpret_cast<UINT_PTR>(bitmap), GetModuleHandle(nullptr), kStrip, 4};
  EXPECT_TRUE(SendMessage(bar, TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)));
  // The first call took the handle out of the bar, so there is no strip left that matches it.
  EXPECT_FALSE(SendMessage(bar, TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace))) << "no longer there";
  // The bitmap was loaded by the test and is deleted by it, only after the bar has given it up.
  DeleteObject(bitmap);
}

TEST_F(ToolBarTest, BadStripsAndButtonsAreRefused) {
  Make(kFixed, {Btn(0, 101)});
  TBADDBITMAP missing{GetModuleHandle(nullptr), 7999};
  TBADDBITMAP noBitmap{nullptr, 12345};
  TBADDBITMAP good{GetModuleHandle(nullptr), kStrip};
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 4, reinterpret_cast<LPARAM>(&missing)), -1);
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 4, reinterpret_cast<LPARAM>(&noBitmap)), -1);
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&good)), -1);
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 4, 0), -1);
  // Four refused strips came before this one. It still starts at 4, so none of them used up an
  // index.
  EXPECT_EQ(SendMessage(bar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&good)), 4) << "the refusals took no places";
  EXPECT_FALSE(SendMessage(bar, TB_ADDBUTTONS, 2, 0));
  EXPECT_FALSE(SendMessage(bar, TB_INSERTBUTTON, 0, 0));
  // The bar has a single button here, so index 0 is the only one that exists.
  EXPECT_FALSE(SendMessage(bar, TB_DELETEBUTTON, 5, 0));
  RECT rc;
  EXPECT_FALSE(SendMessage(bar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc)));
  EXPECT_FALSE(SendMessage(bar, TB_GETBUTTON, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&rc)));
  EXPECT_FALSE(SendMessage(bar, TB_ENABLEBUTTON, 999, TRUE));
  EXPECT_EQ(SendMessage(bar, TB_GETSTATE, 999, 0), -1);
  TBBUTTONINFO info{};
  // cbSize tells the bar how large the caller's record is. A size that fits no known record must
  // be refused before any field is filled in.
  info.cbSize = sizeof(info) - 4;
  info.dwMask = TBIF_STATE;
  EXPECT_EQ(SendMessage(bar, TB_GETBUTTONINFO, 101, reinterpret_cast<LPARAM>(&info)), -1) << "short record";
  TBBUTTON appended = Btn(1, 102);
  EXPECT_TRUE(SendMessage(bar, TB_INSERTBUTTON, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&appended)));
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 102, 0), 1) << "-1 appends";
}

TEST_F(ToolBarTest, StateMessagesSetAndAnswerEachBit) {
  Make(kFixed, {Btn(0, 101), Btn(1, 102), Btn(2, 103)});
  struct Case {
    UINT set, ask;
    BYTE bit;
  };
  const Case cases[] = {
      {TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TBSTATE_CHECKED},
      {TB_PRESSBUTTON, TB_ISBUTTONPRESSED, TBSTATE_PRESSED},
      {TB_HIDEBUTTON, TB_ISBUTTONHIDDEN, TBSTATE_HIDDEN},
      {TB_INDETERMINATE, TB_ISBUTTONINDETERMINATE, TBSTATE_INDETERMINATE},
  };
  for (const Case& c : cases) {
    // The new value travels in the low word of lParam.
    EXPECT_TRUE(SendMessage(bar, c.set, 102, MAKELPARAM(TRUE, 0)));
    EXPECT_TRUE(SendMessage(bar, c.ask, 102, 0)) << c.set;
    // Compares the whole state, so it also shows that the message touched no other bit and that
    // the button stays enabled.
    EXPECT_EQ(State(102), TBSTATE_ENABLED | c.bit);
    // Clears the bit again, since the next case expects only its own bit beside TBSTATE_ENABLED.
    EXPECT_TRUE(SendMessage(bar, c.set, 102, MAKELPARAM(FALSE, 0)));
    EXPECT_FALSE(SendMessage(bar, c.ask, 102, 0)) << c.set;
  }
  EXPECT_TRUE(SendMessage(bar, TB_ENABLEBUTTON, 103, MAKELPARAM(FALSE, 0)));
  EXPECT_FALSE(SendMessage(bar, TB_ISBUTTONENABLED, 103, 0));
  // Unlike the messages above, TB_SETSTATE replaces the whole state, so TBSTATE_ENABLED has to be
  // named again to be kept.
  EXPECT_TRUE(SendMessage(bar, TB_SETSTATE, 101, MAKELPARAM(TBSTATE_ENABLED | TBSTATE_CHECKED, 0)));
  EXPECT_EQ(State(101), TBSTATE_ENABLED | TBSTATE_CHECKED);
  // A hidden button takes no place.
  SendMessage(bar, TB_HIDEBUTTON, 101, MAKELPARAM(TRUE, 0));
  RECT rc;
  EXPECT_FALSE(SendMessage(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)));
  // Button 102 moves to the left edge but keeps its index 1, because the hidden button still
  // counts.
  EXPECT_TRUE(SameRect(Item(1), RECT{0, 0, 24, 22}));
  // Button information by command and by index.
  TBBUTTONINFO info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_STATE | TBIF_STYLE | TBIF_IMAGE | TBIF_COMMAND;
  // On success the answer is the button's index, so 103 gives 2, and a test for failure has to
  // look for -1 and not for 0.
  EXPECT_EQ(SendMessage(bar, TB_GETBUTTONINFO, 103, reinterpret_cast<LPARAM>(&info)), 2);
  EXPECT_EQ(info.fsState, 0);
  EXPECT_EQ(info.iImage, 2);
  // With TBIF_BYINDEX the wParam is an index and not a command id. That lets the id itself be
  // changed here, from 103 to 333.
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STATE;
  info.idCommand = 333;
  info.fsState = TBSTATE_ENABLED;
  EXPECT_TRUE(SendMessage(bar, TB_SETBUTTONINFO, 2, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(SendMessage(bar, TB_COMMANDTOINDEX, 333, 0), 2);
  EXPECT_TRUE(SendMessage(bar, TB_ISBUTTONENABLED, 333, 0));
}

TEST_F(ToolBarTest, AClickIsAPressAndAReleaseInsideAnEnabledButton) {
  Make(kFixed, {Btn(0, 101), Btn(1, 102), Btn(2, 103, TBSTYLE_BUTTON, 0)});
  ClickItem(1);
  ASSERT_EQ(TheParent().commands.size(), 1u);
  EXPECT_EQ(TheParent().commands[0].id, 102);
  EXPECT_EQ(TheParent().commands[0].code, BN_CLICKED);
  EXPECT_EQ(TheParent().commands[0].from, bar);
  // The press sends TBN_BEGINDRAG. The release sends TBN_ENDDRAG and then NM_CLICK.
  const std::vector<UINT> order = {TBN_BEGINDRAG, TBN_ENDDRAG, NM_CLICK};
  EXPECT_EQ(TheParent().Codes(), order);
  // The item in these notes is the command id, not the index 1 that was clicked.
  EXPECT_EQ(TheParent().notes[0].item, 102);
  EXPECT_EQ(TheParent().notes[2].item, 102);

  TheParent().notes.clear();
  const POINT c = Centre(Item(0));
  Press(bar, c.x, c.y);
  // The bar holds the capture while a button is down, so that it also hears of a release away from
  // the button.
  EXPECT_EQ(GetCapture(), bar);
  // The point (300, 40) is still inside the 380 x 50 bar but clear of its 72 x 22 of buttons.
  MoveTo(bar, 300, 40);
  Release();
  // Only the notes were cleared, so the 1 is the command from the first click.
  EXPECT_EQ(TheParent().commands.size(), 1u) << "released outside: no command";
  EXPECT_EQ(TheParent().Count(TBN_ENDDRAG), 1);
  EXPECT_EQ(GetCapture(), nullptr);

  TheParent().notes.clear();
  ClickItem(2);
  EXPECT_EQ(TheParent().commands.size(), 1u) << "a disabled button does nothing";
  EXPECT_TRUE(TheParent().notes.empty());
}

TEST_F(ToolBarTest, CommandsGoToTheWindowOfSetParent) {
  Make(kFixed, {Btn(0, 101)});
  // A second window of the parent's own class, so its commands land in the same record and the
  // "to" field tells the two windows apart.
  HWND other = CreateWindowEx(0, "BarsTestParent", "Other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // The answer is the window that got the commands until now.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(bar, TB_SETPARENT, reinterpret_cast<WPARAM>(other), 0)),
            TheParent().hwnd);
  ClickItem(0);
  ASSERT_EQ(TheParent().commands.size(), 1u);
  EXPECT_EQ(TheParent().commands[0].to, other);
  DestroyWindow(other);
  // The bar still has the destroyed window as its target when this click starts, and has to fall
  // back to its real parent.
  ClickItem(0);
  ASSERT_EQ(TheParent().commands.size(), 2u);
  EXPECT_EQ(TheParent().commands[1].to, TheParent().hwnd) << "a window gone gives the parent back";
}

TEST_F(ToolBarTest, CheckButtonsToggleAndGroupButtonsCheckOneOfTheirGroup) {
  // The indices are 0 for the check button, 2 to 4 for the first group and 6 for the second, with
  // separators at 1 and 5. A separator is what ends a group.
  Make(kFixed, {Btn(0, 101, TBSTYLE_CHECK), Sep(), Btn(1, 102, TBSTYLE_CHECKGROUP),
                Btn(2, 103, TBSTYLE_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED), Btn(3, 104, TBSTYLE_CHECKGROUP),
                Sep(), Btn(0, 105, TBSTYLE_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED)});
  ClickItem(0);
  EXPECT_TRUE(SendMessage(bar, TB_ISBUTTONCHECKED, 101, 0));
  ClickItem(0);
  EXPECT_FALSE(SendMessage(bar, TB_ISBUTTONCHECKED, 101, 0));
  // Index 4 is command 104. Checking it must uncheck 103, which started out checked.
  ClickItem(4);
  EXPECT_TRUE(SendMessage(bar, TB_ISBUTTONCHECKED, 104, 0));
  EXPECT_FALSE(SendMessage(bar, TB_ISBUTTONCHECKED, 103, 0));
  EXPECT_FALSE(SendMessage(bar, TB_ISBUTTONCHECKED, 102, 0));
  EXPECT_TRUE(SendMessage(bar, TB_ISBUTTONCHECKED, 105, 0)) << "another group, past a separator";
  ClickItem(4);
  EXPECT_TRUE(SendMessage(bar, TB_ISBUTTONCHECKED, 104, 0)) << "a checked group button stays checked";
  // Each of the four clicks sends a command, even the last one, which changed no state.
  EXPECT_EQ(TheParent().commands.size(), 4u);
}

TEST_F(ToolBarTest, DropDownButtonsAskTheOwner) {
  Make(kFixed, {Btn(0, 101, TBSTYLE_DROPDOWN), Btn(1, 102)});
  // Without drawn arrows the whole button drops down and clicks nothing.
  ClickItem(0);
  EXPECT_EQ(TheParent().Count(TBN_DROPDOWN), 1);
  EXPECT_EQ(TheParent().notes[0].item, 101);
  EXPECT_TRUE(TheParent().commands.empty());
  // The owner's answer to TBN_DROPDOWN decides what follows: 0 ends the matter there, while
  // TBDDRET_TREATPRESSED lets it go on as an ordinary click.
  TheParent().answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TBN_DROPDOWN ? TBDDRET_TREATPRESSED : 0; };
  ClickItem(0);
  ASSERT_EQ(TheParent().commands.size(), 1u) << "treated as pressed, the button clicks";
  TheParent().answer = nullptr;

  // A mask of 0 in wParam means that all the extended styles are replaced by lParam.
  SendMessage(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  EXPECT_EQ(SendMessage(bar, TB_GETEXTENDEDSTYLE, 0, 0), TBSTYLE_EX_DRAWDDARROWS);
  const RECT rc = Item(0);
  EXPECT_EQ(rc.right - rc.left, 24 + 14) << "the arrow part widens the button";
  TheParent().notes.clear();
  // The button is now 38 wide with its arrow part from 24 on, so 5 from the right edge, at 33,
  // hits the arrow, and x 8 below hits the button part.
  Click(bar, rc.right - 5, 10);
  EXPECT_EQ(TheParent().Count(TBN_DROPDOWN), 1);
  // The command count was not cleared with the notes. The 1 is from the click treated as pressed,
  // so the arrow added none.
  EXPECT_EQ(TheParent().commands.size(), 1u);
  Click(bar, rc.left + 8, 10);
  EXPECT_EQ(TheParent().commands.size(), 2u) << "the button part clicks";
  EXPECT_EQ(TheParent().Count(TBN_DROPDOWN), 1);
  SavePng(TheParent().hwnd, "toolbar-dropdown");
}

TEST_F(ToolBarTest, WrappedRowsAndSeparatorGaps) {
  struct Case {
    DWORD style;
    int gap;  // of the 12-wide separator ending row 2
  };
  for (const Case c : {Case{kFixed, 8}, Case{kFixed | TBSTYLE_FLAT, 12}}) {
    // This makes three rows: 101 and 102, then 103 with the separator, then 104. TBSTATE_WRAP
    // marks the last item of a row, not the first of the next.
    Make(c.style, {Btn(0, 101), Btn(1, 102, TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_WRAP), Btn(2, 103),
                   Sep(12, TBSTATE_WRAP), Btn(3, 104)},
         RECT{10, 10, 200, 120});
    EXPECT_TRUE(SameRect(Item(1), RECT{24, 0, 48, 22})) << Str(Item(1));
    EXPECT_TRUE(SameRect(Item(2), RECT{0, 22, 24, 44})) << Str(Item(2));
    // A separator that ends a row leaves its gap below that row. A bar that isn't flat uses two
    // thirds of the width, 8 of 12, so row 3 starts at 52, while a flat bar uses all 12 and starts
    // it at 56.
    EXPECT_TRUE(SameRect(Item(4), RECT{0, 44 + c.gap, 24, 66 + c.gap})) << Str(Item(4));
    EXPECT_EQ(SendMessage(bar, TB_GETROWS, 0, 0), 3);
    SIZE max{};
    EXPECT_TRUE(SendMessage(bar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&max)));
    // The widest row is the first with two buttons, 48. The second has 24 and a separator of 12,
    // which is less.
    EXPECT_EQ(max.cx, 48);
    EXPECT_EQ(max.cy, 66 + c.gap);
    DestroyWindow(bar);
  }
}

TEST_F(ToolBarTest, AVerticalBarPutsEachButtonOnARowOfItsOwn) {
  Make(kFixed | CCS_VERT, {Btn(0, 101), Btn(1, 102), Sep(12), Btn(2, 103)}, RECT{10, 10, 40, 200});
  EXPECT_TRUE(SameRect(Item(0), RECT{0, 0, 24, 22}));
  EXPECT_TRUE(SameRect(Item(1), RECT{0, 22, 24, 44}));
  // Two buttons reach down to 44 and the 12-wide separator adds 8, so the third runs from 52 to
  // 74.
  EXPECT_TRUE(SameRect(Item(3), RECT{0, 52, 24, 74})) << Str(Item(3));
  // The separator makes a gap but does not count as a row.
  EXPECT_EQ(SendMessage(bar, TB_GETROWS, 0, 0), 3);
  SavePng(TheParent().hwnd, "toolbar-vertical");
}

TEST_F(ToolBarTest, SetRowsWrapsTheButtonsIntoThatManyRows) {
  Make(kFixed, {Btn(0, 101), Btn(1, 102), Btn(2, 103), Btn(3, 104), Btn(0, 105), Btn(1, 106)});
  RECT bounds{};
  // The low word is the number of rows wanted and the high word tells whether more are allowed.
  // Six buttons in two rows give 3 x 24 = 72 by 2 x 22 = 44.
  SendMessage(bar, TB_SETROWS, MAKEWPARAM(2, FALSE), reinterpret_cast<LPARAM>(&bounds));
  EXPECT_EQ(SendMessage(bar, TB_GETROWS, 0, 0), 2);
  EXPECT_TRUE(SameRect(bounds, RECT{0, 0, 72, 44})) << Str(bounds);
  EXPECT_TRUE(SendMessage(bar, TB_GETSTATE, 103, 0) & TBSTATE_WRAP) << "the last of the first row wraps";
  EXPECT_TRUE(SameRect(Item(3), RECT{0, 22, 24, 44}));
  // Going back to one row must also remove the wrap set above, and the width is then 6 x 24 = 144.
  SendMessage(bar, TB_SETROWS, MAKEWPARAM(1, FALSE), reinterpret_cast<LPARAM>(&bounds));
  EXPECT_EQ(SendMessage(bar, TB_GETROWS, 0, 0), 1);
  EXPECT_EQ(bounds.right, 144);
  SendMessage(bar, TB_SETROWS, MAKEWPARAM(9, TRUE), reinterpret_cast<LPARAM>(&bounds));
  EXPECT_EQ(SendMessage(bar, TB_GETROWS, 0, 0), 6) << "no more rows than buttons";
}

TEST_F(ToolBarTest, HitTestNamesButtonsAndSeparators) {
  Make(kFixed, {Btn(0, 101), Sep(10), Btn(1, 102)});
  struct Case {
    POINT pt;
    LRESULT hit;
  };
  // The buttons cover 0 to 24 and 34 to 58 with the separator between them. So x 28 is on the
  // separator and x 40 on index 2, while (200, 10) is past the last button and (5, 30) is below
  // the row.
  const Case cases[] = {{{5, 5}, 0}, {{28, 5}, -1}, {{40, 10}, 2}, {{200, 10}, -1}, {{5, 30}, -1}};
  for (const Case& c : cases) {
    // The message takes a pointer to a point, so it gets a copy and the table stays const.
    POINT pt = c.pt;
    EXPECT_EQ(SendMessage(bar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)), c.hit) << pt.x << "," << pt.y;
  }
}

TEST_F(ToolBarTest, WithoutNoResizeTheBarFitsItsParentsEdge) {
  // Parent client 400 x 300; the divider takes 2 pixels above the buttons.
  for (const DWORD style : {DWORD{0}, DWORD{CCS_BOTTOM}, DWORD{CCS_NODIVIDER}}) {
    // The rectangle is deliberately unlike the expected place: without CCS_NORESIZE neither its
    // position nor its size should survive TB_AUTOSIZE.
    Make(style, {Btn(0, 101), Btn(1, 102)}, RECT{30, 40, 80, 60});
    SendMessage(bar, TB_AUTOSIZE, 0, 0);
    RECT window;
    GetWindowRect(bar, &window);
    POINT at{window.left, window.top};
    ScreenToClient(TheParent().hwnd, &at);
    const int divider = (style & CCS_NODIVIDER) ? 0 : 2;
    EXPECT_EQ(at.x, 0);
    // With CCS_BOTTOM the bar's top is the parent's height less the bar's own: 300 - 22 - 2 = 276.
    // A style that names no edge goes to the top.
    EXPECT_EQ(at.y, style == CCS_BOTTOM ? 300 - 22 - divider : 0) << style;
    EXPECT_EQ(window.right - window.left, 400);
    EXPECT_EQ(window.bottom - window.top, 22 + divider);
    RECT client;
    GetClientRect(bar, &client);
    // The divider belongs to the window but not to its client area, so the client height is 22
    // with or without it and the buttons still start at 0.
    EXPECT_EQ(client.bottom, 22);
    DestroyWindow(bar);
  }
  Make(CCS_TOP, {Btn(0, 101)}, RECT{0, 0, 10, 10});
  MoveWindow(TheParent().hwnd, 100, 100, 250, 200, TRUE);
  // The 10 x 10 in the message is not the size to use. The width of 250 must come from the parent.
  SendMessage(bar, WM_SIZE, 0, MAKELPARAM(10, 10));
  RECT window;
  GetWindowRect(bar, &window);
  EXPECT_EQ(window.right - window.left, 250) << "WM_SIZE fits it again";
  SavePng(TheParent().hwnd, "toolbar-top-divider");
}

TEST_F(ToolBarTest, FlatButtonsTrackTheHotButton) {
  Make(kFixed | TBSTYLE_FLAT, {Btn(0, 101), Btn(1, 102), Sep(), Btn(2, 103, TBSTYLE_BUTTON, 0)});
  MoveTo(bar, 10, 10);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), 0);
  // An ASSERT, because the next lines read the last note and there has to be one.
  ASSERT_EQ(TheParent().Count(TBN_HOTITEMCHANGE), 1);
  EXPECT_EQ(TheParent().notes.back().item, 101);
  EXPECT_TRUE(TheParent().notes.back().flags & HICF_ENTERING);
  SavePng(TheParent().hwnd, "toolbar-flat-hot");
  MoveTo(bar, 30, 10);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), 1);
  EXPECT_EQ(TheParent().notes.back().oldItem, 101);
  // Any answer other than 0 to TBN_HOTITEMCHANGE refuses the change. This one refuses only that
  // code and lets the other notifications through.
  TheParent().answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TBN_HOTITEMCHANGE; };
  MoveTo(bar, 10, 10);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), 1) << "the owner refused the change";
  // Must be taken back before the next moves, or the hot button could never leave index 1.
  TheParent().answer = nullptr;
  // The disabled button lies from 56 to 80, past two buttons and a separator of 8.
  MoveTo(bar, 70, 10);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), -1) << "a disabled button is never hot";
  MoveTo(bar, 10, 10);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), 0);
  MoveTo(TheParent().hwnd, 200, 200);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), -1) << "leaving the bar clears it at once";
  EXPECT_TRUE(TheParent().notes.back().flags & HICF_LEAVING);
  // TB_SETHOTITEM answers with the index that was hot before, here none, and works without the
  // mouse being over the bar.
  EXPECT_EQ(SendMessage(bar, TB_SETHOTITEM, 1, 0), -1);
  EXPECT_EQ(SendMessage(bar, TB_GETHOTITEM, 0, 0), 1);
}

TEST_F(ToolBarTest, TipsAskTheOwnerForTheButtonsText) {
  Make(kFixed | TBSTYLE_TOOLTIPS, {Btn(0, 101), Sep(), Btn(1, 102)});
  HWND tips = reinterpret_cast<HWND>(SendMessage(bar, TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0), 2) << "one tool per button";
  // Cuts the wait before a tip shows to 10 ms, so the test doesn't sit through the normal delay.
  SendMessage(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 10);
  TheParent().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code == TTN_NEEDTEXT) {
      // The tool's id is the button's command id, so the owner can choose the text by it. The
      // string is a literal and outlives the notification that points to it.
      auto* info = reinterpret_cast<NMTTDISPINFO*>(hdr);
      info->lpszText = const_cast<char*>(hdr->idFrom == 102 ? "Lagre" : "?");
    }
    return 0;
  };
  const POINT c = Centre(Item(2));
  MoveTo(bar, c.x, c.y);
  MoveTo(bar, c.x + 1, c.y);
  // The tip comes up from a timer, so messages have to be pumped until it shows. The 2000 is only
  // the limit for giving up.
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tips) != FALSE; }, 2000));
  char text[32] = {};
  GetWindowText(tips, text, sizeof(text));
  EXPECT_STREQ(text, "Lagre");
  EXPECT_GE(TheParent().Count(TTN_NEEDTEXT), 1);
  // A hidden button has no tool.
  SendMessage(bar, TB_HIDEBUTTON, 101, MAKELPARAM(TRUE, 0));
  EXPECT_EQ(SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  DestroyWindow(bar);
  EXPECT_FALSE(IsWindow(tips)) << "the toolbar's own tooltip goes with it";
}

TEST_F(ToolBarTest, ACommandThatDestroysTheBarEndsTheClickCleanly) {
  Make(kFixed | TBSTYLE_FLAT, {Btn(0, 101), Btn(1, 102)});
  // The bar is destroyed from inside its own click, while the code that sent the command is still
  // running. That code must not touch the bar's data once the command returns.
  TheParent().onCommand = [this](const Command&) { DestroyWindow(bar); };
  ClickItem(0);
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_EQ(TheParent().commands.size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  // Moves the mouse and pumps once more, to bring out anything the bar may have left behind, such
  // as hot tracking or a queued message for the window that is gone.
  MoveTo(TheParent().hwnd, 50, 50);
  Pump();
}

TEST_F(ToolBarTest, StatesLookLikeTheClassicButtons) {
  // By index: 0 is plain, 1 checked, 2 pressed, 3 the separator, 4 disabled and 5 indeterminate.
  // Buttons 1 and 4 share image 1, so the same red square is seen in two states.
  Make(kFixed, {Btn(0, 101), Btn(1, 102, TBSTYLE_CHECK, TBSTATE_ENABLED | TBSTATE_CHECKED),
                Btn(2, 103, TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_PRESSED), Sep(),
                Btn(1, 104, TBSTYLE_BUTTON, 0), Btn(3, 105, TBSTYLE_BUTTON, TBSTATE_ENABLED | TBSTATE_INDETERMINATE)});
  const COLORREF white = RGB(255, 255, 255), shadow = GetSysColor(COLOR_BTNSHADOW);
  // Disabled: the red square embossed, white under grey, no red.
  EXPECT_EQ(CountColour(4, RGB(255, 0, 0)), 0);
  EXPECT_GT(CountColour(4, shadow), 40);
  const RECT disabled = Item(4);
  const POINT c = Centre(disabled);
  // The centre of the button lies on the square, so the shadow colour there shows that the shape
  // is still drawn, only without its red.
  EXPECT_EQ(PixelAt(bar, c.x, c.y), shadow);
  EXPECT_EQ(PixelAt(bar, disabled.left, disabled.top + 5), GetSysColor(COLOR_3DLIGHT)) << "raised edge";
  // Checked: sunken, on the dithered highlight.
  const RECT checked = Item(1);
  EXPECT_EQ(PixelAt(bar, checked.left, checked.top + 5), shadow) << "sunken edge";
  // The dither mixes white into the face colour, so many white pixels are expected but not a
  // filled area.
  EXPECT_GT(CountColour(1, white), 40);
  // Image 3 is from the half of the strip with the green bar, so finding no green means that the
  // image was drawn without its colours.
  EXPECT_EQ(CountColour(5, RGB(0, 128, 0)), 0) << "indeterminate shows no colour";
  SavePng(TheParent().hwnd, "toolbar-states");
  // Reads the style and adds one bit, since TB_SETSTYLE replaces the whole of it. The second
  // picture then shows the same states on a flat bar.
  SendMessage(bar, TB_SETSTYLE, 0, SendMessage(bar, TB_GETSTYLE, 0, 0) | TBSTYLE_FLAT);
  SavePng(TheParent().hwnd, "toolbar-states-flat");
}

}  // namespace

}  // namespace tool_bar_test
