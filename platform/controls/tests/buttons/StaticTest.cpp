// Statics: texts in their alignments, images, frames and etched lines,
// owner drawing, notifications with SS_NOTIFY, and how they look.
#include "../support/ControlTests.h"

namespace {

using namespace ctltest;

// Makes static controls under the fixture's parent and checks what they report, how image kinds
// size themselves and who paints them. Clicks and messages go in, and the parent's shared records
// of codes, draw requests and colour questions are compared with what the style calls for. Size
// and image tests ask the window itself, through its client area, its pixels and the handles it
// returns.
class StaticTest : public ControlTest {};

TEST_F(StaticTest, NotifyStyleReportsClicksAndDoubleClicks) {
  HWND quiet = Make("Static", "Stille", SS_LEFT, 2201, {10, 10, 100, 30});
  HWND told = Make("Static", "Melder", SS_LEFT | SS_NOTIFY, 2202, {10, 40, 100, 60});
  // Both get the same click, but only the one with SS_NOTIFY passes it on.
  ClickAt(Centre(quiet));
  ClickAt(Centre(told));
  SendMessage(told, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_TRUE(CodesOf(2201).empty());
  EXPECT_EQ(CodesOf(2202), (std::vector<int>{STN_CLICKED, STN_DBLCLK}));
  EXPECT_EQ(SendMessage(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

// A plain SS_ICON static shrinks to the system icon size, SS_REALSIZEIMAGE takes the icon's own 48
// pixels, and SS_CENTERIMAGE keeps the window at 100 by 90 with the icon in its middle.
TEST_F(StaticTest, IconStaticTakesTheIconsSizeUnlessCentred) {
  HWND fit = Make("Static", "", SS_ICON, 2211, {10, 10, 100, 100});
  HWND centred = Make("Static", "", SS_ICON | SS_CENTERIMAGE, 2212, {120, 10, 220, 100});
  HWND real = Make("Static", "", SS_ICON | SS_REALSIZEIMAGE, 2213, {240, 10, 340, 100});
  HICON icon = MakeIcon(32, RGB(0, 128, 0)), big = MakeIcon(48, RGB(128, 0, 0));
  EXPECT_EQ(SendMessage(fit, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
  SendMessage(centred, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  SendMessage(real, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(big));
  RECT r{};
  GetClientRect(fit, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  GetClientRect(centred, &r);
  EXPECT_EQ(r.right, 100);
  GetClientRect(real, &r);
  EXPECT_EQ(r.right, 48);
  EXPECT_EQ(SendMessage(fit, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
  // Setting no icon clears the static and returns the handle it held, so the caller has it again.
  EXPECT_EQ(SendMessage(fit, STM_SETICON, 0, 0), reinterpret_cast<LRESULT>(icon));  // the old one comes back
  UpdateWindow(parent);
  HDC hdc = GetDC(centred);
  // The 32-pixel icon centred in 100 by 90 covers about 34 to 66 across and 29 to 61 down, so (50,
  // 45) is icon and (5, 5) is background.
  EXPECT_EQ(GetPixel(hdc, 50, 45), RGB(0, 128, 0));
  EXPECT_NE(GetPixel(hdc, 5, 5), RGB(0, 128, 0));
  ReleaseDC(centred, hdc);
}

TEST_F(StaticTest, OwnerDrawnStaticIsDrawnByItsParent) {
  HWND s = Make("Static", "", SS_OWNERDRAW, 2221, {10, 10, 110, 40});
  UpdateWindow(parent);
  ASSERT_FALSE(Draws().empty());
  EXPECT_EQ(Draws().back().CtlType, static_cast<UINT>(ODT_STATIC));
  EXPECT_EQ(Draws().back().hwndItem, s);
  EXPECT_EQ(Draws().back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
}

TEST_F(StaticTest, TextStaticsAskForStaticColours) {
  HWND s = Make("Static", "Farge", SS_LEFT, 2231, {10, 10, 110, 40});
  UpdateWindow(parent);
  // Drops the questions from the first paint, so the exact comparison below sees just the one
  // forced repaint.
  Clear();
  InvalidateRect(s, nullptr, TRUE);
  UpdateWindow(s);
  EXPECT_EQ(ColorAsks(), std::vector<UINT>{WM_CTLCOLORSTATIC});
}

TEST_F(StaticTest, EveryKindLooksClassic) {
  struct Item {
    const char* text;
    DWORD style;
    RECT r;
  };
  const Item items[] = {
      {"Venstre &mnemonic og en tekst som brytes", SS_LEFT, {10, 10, 130, 50}},
      {"Midtstilt", SS_CENTER, {140, 10, 260, 30}},
      {"Høyre", SS_RIGHT, {270, 10, 400, 30}},
      {"Uten & prefiks", SS_LEFT | SS_NOPREFIX, {140, 34, 260, 50}},
      {"En lang tekst som ikke får plass", SS_LEFT | SS_ENDELLIPSIS, {270, 34, 400, 50}},
      {"Senket", SS_CENTER | SS_SUNKEN | SS_CENTERIMAGE, {10, 60, 130, 84}},
      {"", SS_BLACKRECT, {140, 60, 170, 84}},
      {"", SS_GRAYRECT, {175, 60, 205, 84}},
      {"", SS_WHITERECT, {210, 60, 240, 84}},
      {"", SS_BLACKFRAME, {245, 60, 275, 84}},
      {"", SS_GRAYFRAME, {280, 60, 310, 84}},
      {"", SS_WHITEFRAME, {315, 60, 345, 84}},
      {"", SS_ETCHEDHORZ, {10, 100, 400, 102}},
      {"", SS_ETCHEDVERT, {200, 110, 202, 180}},
      {"", SS_ETCHEDFRAME, {220, 110, 400, 180}},
      {"Deaktivert", SS_LEFT, {10, 110, 190, 130}},
  };
  // The ids count up from 2241 to 2256 for the 16 items and stay below 2260, which the icon uses.
  int id = 2240;
  HWND last = nullptr;
  for (const Item& it : items) last = Make("Static", it.text, it.style, ++id, it.r);
  // The loop leaves the last window made in this variable, so the item to be shown disabled must
  // stay at the end of the table.
  EnableWindow(last, FALSE);
  HWND icon = Make("Static", "", SS_ICON, 2260, {10, 140, 50, 180});
  SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(MakeIcon(32, RGB(0, 0, 160))), 0);
  Snapshot(parent, "statics");
}

}  // namespace
