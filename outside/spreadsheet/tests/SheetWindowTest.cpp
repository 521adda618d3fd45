// The control as the user meets it: the sheet set up as the bill of
// materials dialog does it and looked at, the mouse selecting, the key-down
// event reaching the host's sink, the context menu's copy and export.
#include "SheetTestSupport.h"

#include "controls/CommonDialogDriver.h"
#include "testsupport/MemoryCanvas.h"
#include "win32/WinMenu.h"

#include <filesystem>

using namespace sheettest;
using spreadsheet::SheetRange;

namespace {

// The calls of the dialog's initialisation and filling, in their order.
void SetUpAsTheBill(CSheet& sheet) {
  sheet.PutLong(0x59C, 0);
  sheet.PutLong(0x6B, 1);
  const char* headings[] = {"Fabrikant", "Antall", "Enhet", "Ref.nr.", "EAN", "EAN13", "El.nummer", "Beskrivelse",
                            "Enkeltpris", "Total pris"};
  for (LONG col = 1; col <= 10; ++col) sheet.SetColText(col, headings[col - 1]);
  sheet.SetFontTarget(FALSE, FALSE, TRUE);
  sheet.SetFont("Arial", 8, FALSE, FALSE, FALSE, FALSE, 0x800000, FALSE, FALSE);
  sheet.SetFontTarget(FALSE, FALSE, FALSE);
  sheet.PutLong(0x20, LONG(RGB(255, 255, 255)));
  sheet.SetSelection(-1, -1, -1, -1);
  sheet.PutLong(0x51D, 1);
  sheet.PutBool(0x51C, TRUE);
  sheet.SetSelection(-1, 2, -1, 2);
  sheet.PutLong(0x51B, 3);
  sheet.SetSelection(1, 1, 1, 1);
  for (LONG col : {9, 10}) {
    sheet.SetSelection(-1, col, -1, col);
    sheet.PutText(0x54, "#.00");
    sheet.SetSelection(1, 1, 1, 1);
  }
  const short widths[] = {820, 450, 900, 960, 870, 1390, 1420, 2250, 1070, 1070};
  for (LONG col = 1; col <= 10; ++col) sheet.SetColWidth(col, widths[col - 1]);
  sheet.SetColHidden(5, TRUE);
  sheet.SetColHidden(6, TRUE);
  sheet.SetColWidth(8, SHORT(sheet.GetColWidth(8) + 870 + 1390));
  sheet.ClearRange(1, 1, sheet.Get(0x58), sheet.Get(0x57), 3);
  struct Line {
    const char* provider;
    int packages;
    const char* unit;
    const char* reference;
    double local;
    const char* label;
    double price;
    const char* category;
  } lines[] = {
      {"Quenor", 2, "Stykk", "ZV1200", 0, "Skapramme 1200 x 600 med sokkel og dør", 1450.5, "B"},
      {"Abb", 10, "Måler", "KS-40", 123, "Kabelskinne", 12.25, "A"},
      {"Quenor", 1, "Par", "ZV-HNG", 0, "Hengsler", 89, "A"},
  };
  LONG row = 1;
  for (const Line& l : lines) {
    sheet.SetTextRC(row, 1, l.provider);
    sheet.SetTextRC(row, 2, std::to_string(l.packages).c_str());
    sheet.SetTextRC(row, 3, l.unit);
    sheet.SetTextRC(row, 4, l.reference);
    if (l.local != 0) sheet.SetNumberRC(row, 7, l.local);
    sheet.SetTextRC(row, 8, l.label);
    sheet.SetNumberRC(row, 9, l.price);
    sheet.SetNumberRC(row, 10, l.packages * l.price);
    sheet.SetTextRC(row, 11, l.category);
    ++row;
  }
  sheet.Sort(1, 1, 3, 11, TRUE, 1, 11, 4);
  sheet.AutoFit(1, 8, sheet.Get(0x58), 8, TRUE);
  sheet.SetTextRC(5, 9, "Total :");
  sheet.SetNumberRC(5, 10, 2 * 1450.5 + 122.5 + 89);
  sheet.SetActiveCell(1, 1);
}

constexpr int kRowBand = 32, kHeadBand = 18;  // pixels
constexpr int kRowPixels = spreadsheet::kRowHeight * 96 / 1440;

// The left and right pixel of a shown column in the control's window.
std::pair<int, int> ColumnPixels(HWND control, long col) {
  const spreadsheet::CSheetControl& sheet = *spreadsheet::CSheetControl::FromWindow(control);
  int x = kRowBand;
  for (long c = 1; c < col; ++c)
    if (!sheet.Grid().IsHidden(c)) x += sheet.ShownWidth(c) * 96 / 1440;
  return {x, x + sheet.ShownWidth(col) * 96 / 1440};
}

// The screen point in the middle of a cell of the control.
POINT CellPoint(HWND control, long row, long col) {
  const auto [left, right] = ColumnPixels(control, col);
  POINT pt{(left + right) / 2, kHeadBand + int(row - 1) * kRowPixels + 8};
  ClientToScreen(control, &pt);
  return pt;
}

// The leftmost and rightmost dark pixel (a text's ink) between x1 and x2
// and y1 and y2 of a device; {-1, -1} without any.
std::pair<int, int> InkSpan(HDC dc, int x1, int x2, int y1, int y2) {
  std::pair<int, int> ink{-1, -1};
  for (int x = x1; x < x2; ++x)
    for (int y = y1; y < y2; ++y) {
      const COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128) continue;
      if (ink.first < 0) ink.first = x;
      ink.second = x;
    }
  return ink;
}

// The same in the control's window as it was painted.
std::pair<int, int> InkBetween(HWND control, int x1, int x2, int y1, int y2) {
  HDC dc = GetDC(control);
  const std::pair<int, int> ink = InkSpan(dc, x1, x2, y1, y2);
  ReleaseDC(control, dc);
  return ink;
}

void Click(HWND control, long row, long col, int button = VK_LBUTTON) {
  const POINT pt = CellPoint(control, row, col);
  tv::headless::ClickMouse(pt.x, pt.y, button);
  Pump(GetParent(control));
}

// How wide a text's ink is, drawn whole in the sheet's font of the bill
// (Arial 8 on a screen of 96 dots per inch) black on white.
int WholeInk(const std::string& text) {
  tvtest::MemoryCanvas canvas(400, 24);
  HDC dc = canvas.dc();
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  RECT box{10, 0, 400, 24};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  const auto [first, last] = InkSpan(dc, 0, 400, 0, 24);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

TEST(SheetWindow, TheBillsSetUpShowsSortedAlignedAndFormatted) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  SetUpAsTheBill(sheet);
  const spreadsheet::CSheetGrid& grid = hosted.control().Grid();
  // The font call went to the sheet's own font.
  const spreadsheet::SheetLook look = grid.Look(7, 3);
  EXPECT_EQ(look.font.name, "Arial");
  EXPECT_EQ(look.font.size, 8);
  EXPECT_EQ(look.font.colour, 0x800000);
  EXPECT_EQ(look.vertical, 1);
  EXPECT_TRUE(look.locked);
  EXPECT_EQ(grid.Look(2, 2).horizontal, 3);
  EXPECT_EQ(grid.Look(2, 1).horizontal, 0);
  // Sorted by provider, category, reference.
  EXPECT_STREQ(sheet.GetTextRC(1, 4), "KS-40");
  EXPECT_STREQ(sheet.GetTextRC(2, 4), "ZV-HNG");
  EXPECT_STREQ(sheet.GetTextRC(3, 4), "ZV1200");
  EXPECT_STREQ(sheet.GetTextRC(3, 9), "1450.50");
  EXPECT_STREQ(sheet.GetTextRC(5, 10), "3112.50");
  EXPECT_STREQ(sheet.GetTextRC(1, 7), "123");
  // The labels fit in column 8 widened for the hidden EAN columns: it keeps its width.
  EXPECT_EQ(grid.Width(8), 2250 + 870 + 1390);
  UpdateWindow(hosted.host.m_hWnd);
  SavePng(hosted.host.m_hWnd, "sheet-bill.png");
}

// The bill's narrow columns ("Antall" in 450 twips, order numbers in 960)
// on the screen: each heading and each text is drawn whole inside its
// cell, its ink as wide as the text drawn alone, with background on either
// side before the grid lines; the sheet keeps the widths it was given.
TEST(SheetWindow, HeadingsAndTextsShowWholeInTheirColumns) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  SetUpAsTheBill(sheet);
  // Order numbers of the sample catalogue.
  sheet.SetTextRC(1, 4, "BOM-PAKKE4");
  sheet.SetTextRC(2, 4, "ZN-1F400-I1");
  sheet.SetTextRC(3, 4, "ZN-SETT1");
  const HWND control = sheet.m_hWnd;
  UpdateWindow(hosted.host.m_hWnd);
  SavePng(hosted.host.m_hWnd, "sheet-whole-texts.png");
  struct Cell {
    long row, col;
    const char* text;
  } cells[] = {{0, 1, "Fabrikant"}, {0, 2, "Antall"}, {0, 3, "Enhet"}, {0, 4, "Ref.nr."}, {0, 7, "El.nummer"},
               {1, 2, "10"},        {1, 4, "BOM-PAKKE4"}, {2, 4, "ZN-1F400-I1"}, {3, 4, "ZN-SETT1"},
               {1, 7, "123"}};
  for (const Cell& cell : cells) {
    const auto [left, right] = ColumnPixels(control, cell.col);
    const int top = cell.row == 0 ? 0 : kHeadBand + int(cell.row - 1) * kRowPixels;
    const int bottom = cell.row == 0 ? kHeadBand - 1 : top + kRowPixels - 1;
    const auto [first, last] = InkBetween(control, left, right - 1, top + 1, bottom);
    ASSERT_GE(first, 0) << cell.text << " is not drawn";
    // Ink cut by its cell is narrower than the whole text's (a pixel
    // either way for where the text falls on the pixel grid).
    EXPECT_GE(last - first + 2, WholeInk(cell.text)) << cell.text << " is cut by its cell";
    EXPECT_GT(first, left + 1) << cell.text;
    EXPECT_LT(last, right - 2) << cell.text;
  }
  EXPECT_EQ(sheet.GetColWidth(2), 450);
  EXPECT_EQ(sheet.GetColWidth(4), 960);
}

TEST(SheetWindow, FittingWidensOnlyWhenAskedAndSetsExactlyOtherwise) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetTextRC(1, 1, "kort");
  sheet.SetTextRC(2, 1, "MMMMMMMMMMMMMMMMMMMMMMMM");
  sheet.SetColWidth(1, 4000);
  sheet.AutoFit(1, 1, 1, 1, TRUE);
  EXPECT_EQ(sheet.GetColWidth(1), 4000);  // wide enough already
  sheet.AutoFit(1, 1, 1, 1, FALSE);
  const SHORT narrow = sheet.GetColWidth(1);
  EXPECT_LT(narrow, 1000);
  sheet.AutoFit(1, 1, 2, 1, TRUE);
  EXPECT_GT(sheet.GetColWidth(1), 4000);
}

TEST(SheetWindow, TheMouseSelectsCellsRangesAndColumns) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  SetUpAsTheBill(sheet);
  const HWND control = sheet.m_hWnd;
  Click(control, 2, 4);
  EXPECT_EQ(hosted.control().Selection(), (std::vector<SheetRange>{{2, 4, 2, 4}}));
  EXPECT_EQ(sheet.Get(0x1D), 2);
  EXPECT_EQ(sheet.Get(0x1C), 4);
  EXPECT_EQ(GetFocus(), control);
  // Ctrl+click adds a range while 0x6B is 1, and replaces it with 0.
  tv::headless::PressKey(VK_CONTROL);
  Click(control, 3, 1);
  tv::headless::ReleaseKey(VK_CONTROL);
  EXPECT_EQ(sheet.GetShort(0x5D), 2);
  EXPECT_EQ(hosted.control().Selection()[1], (SheetRange{3, 1, 3, 1}));
  sheet.PutLong(0x6B, 0);
  tv::headless::PressKey(VK_CONTROL);
  Click(control, 1, 1);
  tv::headless::ReleaseKey(VK_CONTROL);
  EXPECT_EQ(sheet.GetShort(0x5D), 1);
  // Shift+click spans from the active cell.
  tv::headless::PressKey(VK_SHIFT);
  Click(control, 3, 2);
  tv::headless::ReleaseKey(VK_SHIFT);
  EXPECT_EQ(hosted.control().Selection(), (std::vector<SheetRange>{{1, 1, 3, 2}}));
  // The heading band selects the whole column.
  POINT heading = CellPoint(control, 1, 3);
  heading.y -= 17;
  tv::headless::ClickMouse(heading.x, heading.y);
  Pump(hosted.host.m_hWnd);
  EXPECT_EQ(hosted.control().Selection(), (std::vector<SheetRange>{{-1, 3, -1, 3}}));
  UpdateWindow(hosted.host.m_hWnd);
  SavePng(hosted.host.m_hWnd, "sheet-column-selected.png");
}

TEST(SheetWindow, KeyDownReachesTheHostsSinkWithKeyAndShift) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetFocus();
  hosted.host.m_takeDelete = true;
  tv::headless::PressKey(VK_SHIFT);
  tv::headless::PressKey('A');
  tv::headless::ReleaseKey('A');
  tv::headless::ReleaseKey(VK_SHIFT);
  Pump(hosted.host.m_hWnd);
  EXPECT_EQ(hosted.host.m_lastKey, 'A');
  EXPECT_EQ(hosted.host.m_lastShift, 1);
  const int before = hosted.host.m_keyEvents;
  tv::headless::PressKey(VK_DELETE);
  tv::headless::ReleaseKey(VK_DELETE);
  Pump(hosted.host.m_hWnd);
  EXPECT_EQ(hosted.host.m_keyEvents, before + 1);
  EXPECT_EQ(hosted.host.m_lastKey, VK_DELETE);
  EXPECT_EQ(hosted.host.m_lastShift, 0);
}

TEST(SheetWindow, TheContextMenuCopiesAndExports) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  SetUpAsTheBill(sheet);
  sheet.SetSelection(1, 1, 1, 4);
  tv::QueuePopupMenuChoice(1);
  Click(sheet.m_hWnd, 1, 1, VK_RBUTTON);
  ASSERT_FALSE(tv::TrackedPopupMenus().empty());
  const auto items = tv::TrackedPopupMenus().back().items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "&Kopier");
  EXPECT_EQ(items[1].text, "&Eksporter til regneark...");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "Abb\t10\tM\xE5ler\tKS-40\r\n");
  GlobalUnlock(data);
  CloseClipboard();

  const std::string path = tvtest::Folder("export") + "/stykkliste";
  tv::QueuePopupMenuChoice(2);
  tv::QueueFileDialogAnswer(path, "Eksporter");
  Click(sheet.m_hWnd, 1, 1, VK_RBUTTON);
  ASSERT_TRUE(std::filesystem::exists(path + ".xlsx"));  // the default extension
  const std::string out = tvtest::RunPython(
      "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\nprint(ws['D2'].value, ws['J6'].value)",
      path + ".xlsx");
  EXPECT_EQ(out, "KS-40 3112.5\n");
}

TEST(SheetWindow, ScrollBarsBringFurtherRowsAndColumnsIntoView) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  SetUpAsTheBill(sheet);
  const HWND control = sheet.m_hWnd;
  EXPECT_TRUE(GetWindowLong(control, GWL_STYLE) & WS_VSCROLL);
  // Four columns on, the hidden EAN columns 5 and 6 skipped: column 7 comes first.
  for (int i = 0; i < 4; ++i) SendMessage(control, WM_HSCROLL, SB_LINEDOWN, 0);
  SendMessage(control, WM_VSCROLL, SB_LINEDOWN, 0);
  Click(control, 1, 1);  // the first cell shown
  EXPECT_EQ(hosted.control().Selection(), (std::vector<SheetRange>{{2, 7, 2, 7}}));
  UpdateWindow(hosted.host.m_hWnd);
  SavePng(hosted.host.m_hWnd, "sheet-scrolled.png");
}
