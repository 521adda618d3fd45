// The control made from a dialog template and driven by dispatch id: what
// the calls put into the grid is read back, by dispatch id and through the
// control's own header.
#include "SheetTestSupport.h"

using namespace sheettest;
using spreadsheet::SheetCell;
using spreadsheet::SheetRange;

// The registration is checked before the dialog is hosted: if the class were not registered, the
// template could not make the control, and the later checks would fail without showing why.
TEST(SheetControl, ATemplateItemMakesTheControlAndTheLibraryRegisteredIt) {
  CLSID clsid{};
  ASSERT_TRUE(tv::GuidFromAnsi(spreadsheet::kSheetClassId, clsid));
  EXPECT_TRUE(tv::IsActiveXControlRegistered(clsid));
  HostedSheet hosted;
  ASSERT_NE(hosted.sheet().GetControlUnknown(), nullptr);
  EXPECT_NE(spreadsheet::CSheetControl::FromWindow(hosted.sheet().m_hWnd), nullptr);
  EXPECT_EQ(hosted.sheet().Get(0x57), 0);  // an empty sheet: nothing in use
  EXPECT_EQ(hosted.sheet().Get(0x58), 0);
}

// The way without a dialog template: the parent needs its window first, since the control is made
// as its child.
TEST(SheetControl, CreateControlMakesItToo) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Vert", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  CSheet sheet;
  ASSERT_TRUE(sheet.CreateControl(spreadsheet::kSheetClassId, nullptr, WS_VISIBLE, CRect(5, 5, 200, 100), &parent, 300));
  sheet.SetTextRC(2, 3, "Stykk");
  EXPECT_STREQ(sheet.GetTextRC(2, 3), "Stykk");
  // The control's window goes with its parent while both objects still stand.
  parent.DestroyWindow();
}

// Fills cells, headings, widths and hidden flags through the dispatch calls, then reads them back
// the same way and from the grid, where the kind of a cell can be told.
TEST(SheetControl, CellsHeadingsWidthsAndHiddenColumnsReadBack) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetColText(1, "Fabrikant");
  sheet.SetColText(8, "Beskrivelse");
  sheet.SetTextRC(1, 1, "Quenor");
  sheet.SetTextRC(1, 2, "3");  // a text stays a text
  sheet.SetTextRC(1, 8, "Dør på høyre side");
  sheet.SetNumberRC(1, 7, 123);
  sheet.SetNumberRC(4, 9, 12.5);
  sheet.SetColWidth(1, 820);
  sheet.SetColWidth(8, 2250 + 1420);
  sheet.SetColHidden(7, TRUE);
  // Column 5 is hidden and shown again, so a stored flag of false must read as not hidden, unlike
  // column 7.
  sheet.SetColHidden(5, TRUE);
  sheet.SetColHidden(5, FALSE);

  // 0x58 is the last row in use and 0x57 the last column; both come from the 12.5 in (4, 9).
  EXPECT_EQ(sheet.Get(0x58), 4);
  EXPECT_EQ(sheet.Get(0x57), 9);
  EXPECT_STREQ(sheet.GetTextRC(1, 1), "Quenor");
  // One byte a letter in Windows-1252: ø is F8 and å is E5.
  EXPECT_STREQ(sheet.GetTextRC(1, 8), "D\xF8r p\xE5 h\xF8yre side");
  EXPECT_STREQ(sheet.GetTextRC(1, 7), "123");
  EXPECT_STREQ(sheet.GetTextRC(4, 9), "12.5");
  EXPECT_EQ(sheet.GetColWidth(1), 820);
  EXPECT_EQ(sheet.GetColWidth(8), 3670);
  EXPECT_EQ(sheet.GetColWidth(3), spreadsheet::kDefaultColumnWidth);

  const spreadsheet::CSheetGrid& grid = hosted.control().Grid();
  EXPECT_EQ(grid.Cell(1, 2).kind, SheetCell::Kind::Text);
  EXPECT_EQ(grid.Cell(1, 7).kind, SheetCell::Kind::Number);
  EXPECT_EQ(grid.Cell(1, 7).number, 123);
  EXPECT_EQ(grid.Cell(2, 2).kind, SheetCell::Kind::Empty);
  EXPECT_EQ(grid.Heading(1), "Fabrikant");
  EXPECT_EQ(grid.Heading(2), "");
  EXPECT_TRUE(grid.IsHidden(7));
  EXPECT_FALSE(grid.IsHidden(5));

  // An empty text empties the cell.
  sheet.SetTextRC(4, 9, "");
  // With (4, 9) gone, the cells left are all in row 1 and reach to column 8.
  EXPECT_EQ(sheet.Get(0x58), 1);
  EXPECT_EQ(sheet.Get(0x57), 8);
}

TEST(SheetControl, NumberFormatsOfTheSelectionShowInTheCellText) {
  struct Case {
    const char* format;
    double value;
    const char* shown;
  } cases[] = {
      {"#.00", 12.5, "12.50"},     {"#.00", 0.5, ".50"},         {"#.00", 1234.567, "1234.57"},
      {"#.00", -3, "-3.00"},       {"0.00", 0.5, "0.50"},        {"#,##0", 1234567, "1,234,567"},
      {"General", 0.1, "0.1"},     {"General", 1e20, "1E+20"},   {"0", 2.5, "3"},
      {"General", 10, "10"},       {"General", 1500, "1500"},    {"General", 0.1 + 0.2, "0.3"},
      {"General", -2.25, "-2.25"},  {"#.00", 1e300, "1E+300"},  {"#.00", 1e-300, ".00"},
  };
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  for (const Case& c : cases) {
    sheet.SetSelection(-1, 9, -1, 9);  // the whole column: cells written later take it too
    sheet.PutText(0x54, c.format);
    // The selection moves away first, so the number shows that the format stayed with column 9 and
    // does not follow the selection.
    sheet.SetSelection(1, 1, 1, 1);
    sheet.SetNumberRC(3, 9, c.value);
    EXPECT_STREQ(sheet.GetTextRC(3, 9), c.shown) << c.format << " " << c.value;
    EXPECT_EQ(hosted.control().Grid().Look(3, 9).numberFormat, c.format);
  }
  // A cell of its own format wins over its column's.
  sheet.SetSelection(-1, 9, -1, 9);
  // The column must come before the cell: a format for a whole column makes the cells in it forget
  // their own.
  sheet.PutText(0x54, "General");
  sheet.SetSelection(3, 9, 3, 9);
  sheet.PutText(0x54, "0.00");
  sheet.SetNumberRC(3, 9, 7);
  // (4, 9) has no format of its own and so shows what the column gives.
  sheet.SetNumberRC(4, 9, 7);
  EXPECT_STREQ(sheet.GetTextRC(3, 9), "7.00");
  EXPECT_STREQ(sheet.GetTextRC(4, 9), "7");
}

// 0x1D gives the active row and 0x1C the active column; GetActiveCell gives both at once.
TEST(SheetControl, SelectionActiveCellAndRangesReadBack) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetActiveCell(3, 4);
  EXPECT_EQ(sheet.Get(0x1D), 3);
  EXPECT_EQ(sheet.Get(0x1C), 4);
  LONG row = 0, col = 0;
  sheet.GetActiveCell(&row, &col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 4);

  sheet.SetSelection(5, 10, 2, 1);  // corners in any order
  // A second range joins the first. Its columns are -1, which stands for the whole of rows 7 and
  // 8.
  hosted.control().AddSelection(SheetRange{7, -1, 8, -1});
  // 0x5D is the number of selected ranges, and GetSelection counts them from 0.
  ASSERT_EQ(sheet.GetShort(0x5D), 2);
  LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  sheet.GetSelection(0, &r1, &c1, &r2, &c2);
  EXPECT_EQ((SheetRange{r1, c1, r2, c2}), (SheetRange{2, 1, 5, 10}));
  sheet.GetSelection(1, &r1, &c1, &r2, &c2);
  EXPECT_EQ((SheetRange{r1, c1, r2, c2}), (SheetRange{7, -1, 8, -1}));
  sheet.SetSelection(-1, -1, -1, -1);
  // SetSelection replaces both ranges; four times -1 is the whole sheet.
  EXPECT_EQ(hosted.control().Selection(), (std::vector<SheetRange>{{-1, -1, -1, -1}}));
}

// The last argument of ClearRange is 1 for contents, 2 for formats and 3 for both. Each step
// clears another part of the same four cells, so the order of the steps matters.
TEST(SheetControl, ClearTakesContentsFormatsOrBoth) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  auto fill = [&] {
    sheet.SetSelection(1, 1, 2, 2);
    sheet.PutText(0x54, "#.00");
    for (LONG r = 1; r <= 2; ++r)
      for (LONG c = 1; c <= 2; ++c) sheet.SetNumberRC(r, c, 1.5);
  };
  fill();
  sheet.ClearRange(1, 1, 1, 2, 1);  // contents
  EXPECT_STREQ(sheet.GetTextRC(1, 1), "");
  // Row 2 lay outside the range and keeps both number and format.
  EXPECT_STREQ(sheet.GetTextRC(2, 1), "1.50");
  sheet.ClearRange(2, 1, 2, 1, 2);  // formats
  // The number is still there, but without "#.00" it shows as General does.
  EXPECT_STREQ(sheet.GetTextRC(2, 1), "1.5");
  sheet.ClearRange(1, 1, 2, 2, 3);  // both
  EXPECT_EQ(sheet.Get(0x58), 0);
  // Up to the last row in use of an empty sheet: nothing to clear, no refusal.
  sheet.ClearRange(1, 1, sheet.Get(0x58), sheet.Get(0x57), 3);
  // The range was 1,1 to 0,0 here, as the step before emptied the sheet.
  EXPECT_EQ(hosted.control().Calls().back().result, S_OK);
}

TEST(SheetControl, EveryCallIsRecordedWithItsArguments) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  // Forgotten first, so that the indexes below count from this test's own calls.
  hosted.control().ForgetCalls();
  sheet.SetColText(2, "Antall");
  sheet.SetNumberRC(1, 9, 2.25);
  sheet.PutBool(0x3C, TRUE);
  sheet.Get(0x58);
  const auto& calls = hosted.control().Calls();
  // Reading a property is recorded as well as setting one: three puts and one get.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].dispid, 0x110);
  EXPECT_EQ(calls[0].flags, DISPATCH_PROPERTYPUT);
  // Arguments are kept as texts in the order the caller gave them, here the column before its
  // heading.
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"2", "Antall"}));
  EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"1", "9", "2.25"}));
  EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"TRUE"}));
  EXPECT_EQ(calls[3].dispid, 0x58);
  EXPECT_EQ(calls[3].flags, DISPATCH_PROPERTYGET);
}

// The calls build layers on top of each other: column 7 gets format and alignment, cell (2, 8)
// alignment and a font, and the sheet a font. The table then looks at one place of each kind and
// at (3, 8), which only the sheet's font reaches.
TEST(SheetControl, AlignmentFontAndFormatCallsGoToTheSelectionOrTheSheet) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  const spreadsheet::CSheetGrid& grid = hosted.control().Grid();
  sheet.SetSelection(-1, 7, -1, 7);
  sheet.PutText(0x54, "0.00");
  // 0x51B is the horizontal alignment of the selection; 3 is right.
  sheet.PutLong(0x51B, 3);
  sheet.SetSelection(2, 8, 2, 8);
  // Horizontal 1, wrapped, vertical 1, and text lying as usual.
  sheet.SetAlignment(1, TRUE, 1, 0);
  sheet.SetFont("Courier New", 12, TRUE, FALSE, FALSE, FALSE, 0xFF, FALSE, FALSE);  // the selection's font
  // The target stays until it is changed, so it is set to the sheet for one call and put back
  // afterwards.
  sheet.SetFontTarget(FALSE, FALSE, TRUE);
  sheet.SetFont("Arial", 8, FALSE, FALSE, FALSE, FALSE, 0x800000, FALSE, FALSE);  // the sheet's font
  sheet.SetFontTarget(FALSE, FALSE, FALSE);

  struct Expect {
    long row, col;
    const char* format;
    long horizontal, vertical;
    bool wrap;
    const char* font;
  } cases[] = {
      {5, 7, "0.00", 3, 2, false, "Arial"},
      {2, 8, "General", 1, 1, true, "Arial"},  // the sheet's font call came later and covers the cell
      {3, 8, "General", 0, 2, false, "Arial"},
  };
  // Where nothing was set the defaults must show: General, horizontal 0 and vertical 2.
  for (const Expect& e : cases) {
    const spreadsheet::SheetLook look = grid.Look(e.row, e.col);
    EXPECT_EQ(look.numberFormat, e.format) << e.row << "," << e.col;
    EXPECT_EQ(look.horizontal, e.horizontal) << e.row << "," << e.col;
    EXPECT_EQ(look.vertical, e.vertical) << e.row << "," << e.col;
    EXPECT_EQ(look.wrap, e.wrap) << e.row << "," << e.col;
    EXPECT_EQ(look.font.name, e.font) << e.row << "," << e.col;
  }
  // 0x9E gives the selected column the sheet's format back.
  sheet.SetSelection(-1, 7, -1, 7);
  sheet.Method0(0x9E);
  EXPECT_EQ(grid.Look(5, 7).numberFormat, "General");
  // The 3 on column 7 is gone as well; the sheet itself has no alignment set, so the default 0
  // shows.
  EXPECT_EQ(grid.Look(5, 7).horizontal, 0);
  // Text on its side is not offered.
  EXPECT_THROW(
      {
        try {
          sheet.SetAlignment(1, FALSE, 1, 2);
        } catch (COleDispatchException* e) {
          // The exception comes as a pointer that its catcher must delete. Throwing an int instead
          // gives EXPECT_THROW a type to check and leaves nothing behind.
          e->Delete();
          throw 1;
        }
      },
      int);
}

// The output path is set before the call, so a print that ran in spite of the cancelled dialog
// would leave a file there and be noticed.
TEST(SheetControl, APrintDialogCancelledPrintsNothingAndIsNoError) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetTextRC(1, 1, "Quenor");
  const std::string pdf = tvtest::Folder("print") + "/ark.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  sheet.FilePrint(TRUE);  // nobody answers the dialog: it ends as by Esc
  EXPECT_FALSE(std::ifstream(pdf).good());
  // Print returns TRUE for a cancelled dialog, so the caller sees no error.
  EXPECT_EQ(hosted.control().Calls().back().result, S_OK);
}

// More calls are made than the record keeps, and both of its ends are checked: the oldest must be
// dropped, not the newest.
TEST(SheetControl, TheCallRecordKeepsTheLatestCallsOfALongSession) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  hosted.control().ForgetCalls();
  for (LONG i = 1; i <= 100000; ++i) sheet.SetActiveCell(1 + i % 100, 1);
  sheet.SetActiveCell(7, 7);
  const auto& calls = hosted.control().Calls();
  // Of 100001 calls the first 50000 are gone. What is left is the loop from i = 50001 to 100000,
  // which is 50000 calls, and the one after it.
  EXPECT_EQ(calls.size(), 50001u);
  // The oldest call left is that of i = 50001, whose row is 1 + 1 = 2.
  EXPECT_EQ(calls.front().arguments, (std::vector<std::string>{std::to_string(1 + 50001 % 100), "1"}));
  EXPECT_EQ(calls.back().arguments, (std::vector<std::string>{"7", "7"}));
}
