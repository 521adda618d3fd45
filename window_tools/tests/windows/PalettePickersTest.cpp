// The palette buttons in a test frame, worked with the headless mouse: the
// grid drops from the arrow, previews the cell under the pointer on the
// button and picks it on release, telling the parent only of a new choice;
// the cell tables of the pickers and the button faces.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "ostrel/CtrlColorLine.h"
#include "ostrel/CtrlStyleBrush.h"
#include "ostrel/CtrlStyleLine.h"

#include "OstrelTestWindows.h"

#include <memory>
#include <string>
#include <vector>

namespace palette_pickers_test {

namespace {

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

struct Notice {
  UINT id, code;
  HWND control;
};

// The parent of the pickers: it records their command notifications.
class PickerFrame : public CWnd {
 public:
  std::vector<Notice> notices;

  BOOL Make(int x, int y) {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Paletter",
                    WS_POPUP | WS_VISIBLE, CRect(x, y, x + 240, y + 40), nullptr, 0);
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    notices.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return TRUE;
  }
};

constexpr UINT kLineColor = 501, kLineStyle = 502, kFillStyle = 503, kTextBk = 504;

std::unique_ptr<CCtrlColorLine> LineColorPicker() {
  return std::make_unique<CCtrlColorLine>(38, 22, 16700, 16701, 16702, 18, 18, 4, 4, nullptr, 0);
}
std::unique_ptr<CCtrlStyleLine> LineStylePicker() {
  return std::make_unique<CCtrlStyleLine>(94, 22, 16703, 16704, 16705, 91, 21, 5, 1, nullptr);
}
std::unique_ptr<CCtrlStyleBrush> FillStylePicker() {
  return std::make_unique<CCtrlStyleBrush>(94, 22, 16712, 16714, 16713, 91, 21, 8, 1, nullptr);
}
std::unique_ptr<CCtrlColorBkFont> TextBackgroundPicker() {
  return std::make_unique<CCtrlColorBkFont>(38, 22, 16718, 16719, 16720, 18, 18, 4, 4, nullptr, 1);
}

class Pickers : public ::testing::Test {
 protected:
  void Place(COwnerPalette& picker, int x, int width, UINT id) {
    ASSERT_TRUE(picker.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(x, 4, x + width, 26), &frame, id));
  }
  void TearDown() override {
    if (frame.m_hWnd) frame.DestroyWindow();
  }
  // A point of the picker's client area on the screen.
  static CPoint OnScreen(CWnd& window, int x, int y) {
    CPoint p(x, y);
    window.ClientToScreen(&p);
    return p;
  }
  // Presses the arrow of the picker; the grid that opens has the capture.
  HWND OpenGrid(COwnerPalette& picker) {
    CRect client;
    picker.GetClientRect(&client);
    const CPoint arrow = OnScreen(picker, client.right - 6, client.Height() / 2);
    tv::headless::MoveMouse(arrow.x, arrow.y);
    tv::headless::PressMouse(VK_LBUTTON);
    Pump();
    return ::GetCapture();
  }
  static void MoveInGrid(HWND grid, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(grid, &p);
    tv::headless::MoveMouse(p.x, p.y);
    Pump();
  }
  static void Release() {
    tv::headless::ReleaseMouse(VK_LBUTTON);
    Pump();
  }
  // A line colour picker in the frame, its grid open.
  void OpenLineColorGrid(std::unique_ptr<CCtrlColorLine>& color, HWND& grid) {
    ASSERT_TRUE(frame.Make(100, 100));
    color = LineColorPicker();
    Place(*color, 4, 38, kLineColor);
    Pump();
    grid = OpenGrid(*color);
    ASSERT_NE(grid, nullptr);
  }
  static COLORREF ButtonPixel(CWnd& picker, int x, int y) {
    Pump();
    CClientDC dc(&picker);
    return dc.GetPixel(x, y);
  }
  static std::pair<UINT, UINT> Choice(COwnerPalette& picker) {
    UINT row = 0, column = 0;
    picker.GetCurSel(row, column);
    return {row, column};
  }

  PickerFrame frame;
};

}  // namespace

TEST_F(Pickers, EachOpensItsGridPreviewsOnMovesAndNotifiesOnRelease) {
  ASSERT_TRUE(frame.Make(100, 100));
  auto color = LineColorPicker();
  auto line = LineStylePicker();
  auto fill = FillStylePicker();
  Place(*color, 4, 38, kLineColor);
  Place(*line, 46, 94, kLineStyle);
  Place(*fill, 144, 94, kFillStyle);
  Pump();
  // The faces with the first choice of each, as stored: tests/data/picker-*.png
  // were written by this test and checked by eye.
  const std::string data = tvtest::TestData("window_tools");
  EXPECT_TRUE(ostreltest::SamePng(data + "/picker-linecolor.png", ostreltest::SaveWindow(color->m_hWnd, "picker-linecolor")));
  EXPECT_TRUE(ostreltest::SamePng(data + "/picker-linestyle.png", ostreltest::SaveWindow(line->m_hWnd, "picker-linestyle")));
  EXPECT_TRUE(ostreltest::SamePng(data + "/picker-fillstyle.png", ostreltest::SaveWindow(fill->m_hWnd, "picker-fillstyle")));

  struct Case {
    COwnerPalette* picker;
    UINT id;
    CPoint cell;  // a point in the cell to pick, grid client coordinates
    std::pair<UINT, UINT> picked;
    CSize grid;  // the grid's client size
    const char* png;
  };
  const Case cases[] = {
      {color.get(), kLineColor, CPoint(2 * 18 + 9, 1 * 18 + 9), {1, 2}, CSize(72, 72), "grid-linecolor"},
      {line.get(), kLineStyle, CPoint(40, 2 * 21 + 10), {2, 0}, CSize(91, 105), "grid-linestyle"},
      {fill.get(), kFillStyle, CPoint(40, 4 * 21 + 10), {4, 0}, CSize(91, 168), "grid-fillstyle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    HWND grid = OpenGrid(*c.picker);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid, c.picker->m_hWnd);
    EXPECT_TRUE(c.picker->IsPressed());
    // Below the button, one pixel to the right, topmost, not activated.
    CRect button, window, client;
    c.picker->GetWindowRect(&button);
    ::GetWindowRect(grid, &window);
    ::GetClientRect(grid, &client);
    EXPECT_EQ(window.TopLeft(), CPoint(button.left + 1, button.bottom));
    EXPECT_EQ(client.Size(), c.grid + CSize(1, 1));
    EXPECT_TRUE(GetWindowLong(grid, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(::GetParent(grid), nullptr);
    MoveInGrid(grid, c.cell.x, c.cell.y);
    EXPECT_EQ(Choice(*c.picker), c.picked);
    EXPECT_TRUE(frame.notices.empty());
    ostreltest::SaveWindow(grid, c.png);
    Release();
    EXPECT_FALSE(::IsWindow(grid));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(c.picker->IsPressed());
    ASSERT_EQ(frame.notices.size(), 1u);
    EXPECT_EQ(frame.notices[0].id, c.id);
    EXPECT_EQ(frame.notices[0].code, UINT(0x401));
    EXPECT_EQ(frame.notices[0].control, c.picker->m_hWnd);
    frame.notices.clear();
  }
  // The witnesses of the new choices: red, dash-dot, backward diagonal hatch.
  EXPECT_EQ(color->GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(ButtonPixel(*color, 12, 8), RGB(255, 0, 0));
  EXPECT_EQ(line->GetStyle(), PS_DASHDOT);
  EXPECT_EQ(fill->GetStyle(), DWORD(0x00030002));
  EXPECT_TRUE(ostreltest::SamePng(data + "/picker-linecolor-red.png", ostreltest::SaveWindow(color->m_hWnd, "picker-linecolor-red")));
  EXPECT_TRUE(ostreltest::SamePng(data + "/picker-linestyle-dashdot.png", ostreltest::SaveWindow(line->m_hWnd, "picker-linestyle-dashdot")));
  EXPECT_TRUE(ostreltest::SamePng(data + "/picker-fillstyle-bdiagonal.png", ostreltest::SaveWindow(fill->m_hWnd, "picker-fillstyle-bdiagonal")));
}

TEST_F(Pickers, AReleaseOnTheCellAlreadyChosenSendsNothing) {
  std::unique_ptr<CCtrlColorLine> color;
  HWND grid = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenLineColorGrid(color, grid));
  MoveInGrid(grid, 9, 9);  // the first cell, the choice it opened with
  Release();
  EXPECT_FALSE(::IsWindow(grid));
  EXPECT_TRUE(frame.notices.empty());
  EXPECT_EQ(Choice(*color), (std::pair<UINT, UINT>{0, 0}));
}

// A grid that loses the mouse to another window gets no release: it closes
// at once, and the button keeps the choice it had before the preview.
TEST_F(Pickers, AGridThatLosesTheMouseClosesWithTheFormerChoice) {
  std::unique_ptr<CCtrlColorLine> color;
  HWND grid = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenLineColorGrid(color, grid));
  MoveInGrid(grid, 2 * 18 + 9, 1 * 18 + 9);
  ASSERT_EQ(Choice(*color), (std::pair<UINT, UINT>{1, 2}));
  frame.SetCapture();
  EXPECT_FALSE(::IsWindow(grid));
  EXPECT_FALSE(color->IsPressed());
  EXPECT_EQ(Choice(*color), (std::pair<UINT, UINT>{0, 0}));
  ::ReleaseCapture();
  Release();
  EXPECT_TRUE(frame.notices.empty());
}

// A button destroyed while its grid is open closes the grid first, so no
// later move or release reaches the button that has gone.
TEST_F(Pickers, AButtonDestroyedUnderItsOpenGridClosesTheGrid) {
  std::unique_ptr<CCtrlColorLine> color;
  HWND grid = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenLineColorGrid(color, grid));
  color.reset();
  EXPECT_FALSE(::IsWindow(grid));
  EXPECT_EQ(::GetCapture(), nullptr);
  tv::headless::MoveMouse(150, 150);
  Release();
  EXPECT_TRUE(frame.notices.empty());
}

TEST_F(Pickers, TheExtraCellIsRowsAndMinusOne) {
  ASSERT_TRUE(frame.Make(100, 100));
  auto background = TextBackgroundPicker();
  Place(*background, 4, 38, kTextBk);
  Pump();
  HWND grid = OpenGrid(*background);
  ASSERT_NE(grid, nullptr);
  CRect client;
  ::GetClientRect(grid, &client);
  EXPECT_EQ(client.Height(), 5 * 18 + 1);
  MoveInGrid(grid, 30, 4 * 18 + 9);
  ostreltest::SaveWindow(grid, "grid-textbackground");
  Release();
  EXPECT_EQ(Choice(*background), (std::pair<UINT, UINT>{4, UINT(-1)}));
  ASSERT_EQ(frame.notices.size(), 1u);
  EXPECT_EQ(frame.notices[0].id, kTextBk);
}

TEST_F(Pickers, AGridKeepsToTheScreen) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    int x, y;
    bool above, movedLeft;
  };
  for (const Case c : {Case{100, height - 40, true, false}, Case{width - 44, 100, false, true}}) {
    ASSERT_TRUE(frame.Make(c.x, c.y));
    auto color = LineColorPicker();
    Place(*color, 4, 38, kLineColor);
    Pump();
    HWND grid = OpenGrid(*color);
    ASSERT_NE(grid, nullptr);
    CRect button, window;
    color->GetWindowRect(&button);
    ::GetWindowRect(grid, &window);
    if (c.above)
      EXPECT_EQ(window.top, button.bottom - 72 - button.Height());
    else
      EXPECT_EQ(window.top, button.bottom);
    if (c.movedLeft)
      EXPECT_EQ(window.left, width - 72);
    else
      EXPECT_EQ(window.left, button.left + 1);
    Release();
    frame.DestroyWindow();
  }
}

TEST(PickerTables, SetColorFindsTheFirstCellOrNone) {
  auto color = LineColorPicker();
  struct Case {
    COLORREF color;
    UINT row, column;
  };
  for (const Case c : {Case{RGB(255, 0, 0), 1, 2}, Case{RGB(1, 2, 3), UINT(-1), UINT(-1)}, Case{RGB(0, 0, 0), 0, 0},
                       Case{RGB(255, 255, 255), 3, 3}}) {
    color->SetColor(c.color);
    UINT row = 7, column = 7;
    color->GetCurSel(row, column);
    EXPECT_EQ(row, c.row) << c.color;
    EXPECT_EQ(column, c.column) << c.color;
    EXPECT_EQ(color->IsNone(), c.row == UINT(-1));
  }
  EXPECT_EQ(CCtrlColorLine::GetColor(4, 0), RGB(0, 0, 0));
}

TEST(PickerTables, SetStyleOfTheLineStylePicker) {
  auto line = LineStylePicker();
  struct Case {
    int style;
    UINT row;
  };
  for (const Case c : {Case{PS_DASH, 1}, Case{PS_DASHDOT, 2}, Case{PS_DASHDOTDOT, 3}, Case{PS_NULL, 4},
                       Case{PS_DOT, 0}, Case{PS_SOLID, 0}}) {
    line->SetStyle(c.style);
    UINT row = 9, column = 9;
    line->GetCurSel(row, column);
    EXPECT_EQ(row, c.row) << c.style;
    EXPECT_EQ(column, 0u);
    EXPECT_EQ(line->GetStyle(), c.row == 0 ? PS_SOLID : c.style);
  }
}

TEST(PickerTables, SetStyleOfTheFillStylePicker) {
  auto fill = FillStylePicker();
  struct Case {
    DWORD style;
    UINT row;  // from row 2
  };
  for (const Case c : {Case{0x00030002, 4}, Case{0x00000002, 1}, Case{0x00050002, 6}, Case{0x00000000, 0},
                       Case{0x00000001, 7}, Case{0x00070002, 2}, Case{0x00000003, 2}}) {
    fill->SetCurSel(2, 0);
    fill->SetStyle(c.style);
    UINT row = 9, column = 9;
    fill->GetCurSel(row, column);
    EXPECT_EQ(row, c.row) << std::hex << c.style;
  }
  for (UINT row = 0; row < 8; ++row) {
    fill->SetStyle(CCtrlStyleBrush::GetStyle(row));
    EXPECT_EQ(fill->GetStyle(), CCtrlStyleBrush::GetStyle(row)) << row;
  }
}

}  // namespace palette_pickers_test
