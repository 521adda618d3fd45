// The bill of materials dialog from its template, headless, on bills of
// sample articles: the sheet read back from the spreadsheet control (cells,
// numbers, hidden columns, widths, order), the commands on its lines, the
// real selection sheet answered as a user does, the columns dialog, print
// and e-mail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../PlannerTestSupport.h"
#include "../SymbolTestSupport.h"
#include "../../resources/TovrenIds.h"
#include "DialogEntries.h"
#include "NomenclatureSheet.h"
#include "PlannerApp.h"
#include "PrintedPdf.h"
#include "bom/TovrenNomenclatureDlg.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "select/AccessPage.h"
#include "select/Connection.h"
#include "select/FrameSheet.h"
#include "select/HierarchicalPage.h"
#include "select/Reference.h"
#include "select/ReferenceListCtrl.h"
#include "select/SelectApi.h"
#include "select/SelectPropertyPage.h"
#include "spreadsheet/SheetControl.h"
#include "win32/WinMessageBox.h"

namespace plannertest::nomenclaturedlg {

// Drives the dialog through its own window messages and checks three things: the grid, the bill
// behind it and what leaves the dialog. A test normally writes the registry values, fills bill_,
// calls Open and then clicks. The dialog works on a pointer to bill_, so a command's effect can be
// read from the bill as well as from the refilled sheet. Answers to modal boxes must be queued
// before the click that opens them, because the click does not return until the box has closed.
constexpr const char* kSettingsKey = "Software\\Quenor\\TovrenPlan\\Tovren";
constexpr int kAccessAdd = 26133;      // the accessory page's "add"
constexpr int kTreeAccessories = 26604;  // "Tilbehør" on the tree page
constexpr int kEanBox = 1138, kEan13Box = 1139;

// One article line with its unit left at the item's default, which the sheet shows as "Stykk". An
// ean of -1 also leaves the EAN13 text empty; other values get the same fixed EAN13.
CTovrenNomenclatureItem Line(const char* provider, const char* reference, const char* category, int packages,
                             float price, int ean = 4100, const char* local = "", const char* label = "Etikett") {
  CTovrenNomenclatureItem item;
  item.m_strProvider = provider;
  item.m_strReference = reference;
  item.m_strCategory = category;
  item.m_nCount = packages;
  item.m_fPrice = price;
  item.m_nEAN = ean;
  item.m_strEAN13 = ean == -1 ? "" : "7031141001";
  item.m_strLocalReference = local;
  item.m_strLabel = label;
  return item;
}

// SendMessage returns after the handler has run, so results can be checked on the next line. The
// message goes straight to the dialog and does not ask whether the button is enabled.
void Click(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The dialog open modeless over the test's bill, as DoModal would show it.
class NomenclatureDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    mainPath_ = MakeInstallation();
    // The dialog template holds the spreadsheet control, so its window class has to be registered
    // before a test creates the dialog.
    ASSERT_TRUE(spreadsheet::RegisterSheetControl());
    // Queued answers and recorded boxes are shared by the tests in the process; what an earlier
    // test left over would otherwise answer or be counted here.
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
  }
  void TearDown() override {
    // The window goes before the C++ object that handles its messages. A test may have destroyed
    // it already, hence the check of m_hWnd.
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    dialog_.reset();
    ResetSelectModule();
    ResetSelectConnections();
    tv::ResetDialogDriver();
  }
  // Machine-wide switches for the price columns and the local reference column. Call it before
  // Open, since the tests expect a sheet built with these values.
  void Settings(DWORD prices, DWORD locale) {
    SetDWord(HKEY_LOCAL_MACHINE, kSettingsKey, "ColonnePrixVisible", prices);
    SetDWord(HKEY_LOCAL_MACHINE, kSettingsKey, "ColReferenceLocale", locale);
  }
  void Connected() {
    const std::string catalogue = CopyBuilt("catalogue.db", "catalogue");
    // An ASSERT inside a helper ends the helper alone: the calling test is marked as failed but
    // still runs on.
    ASSERT_NE(Connect(nullptr, nullptr, const_cast<char*>(catalogue.c_str()), nullptr, const_cast<char*>("5.2.07")),
              0);
  }
  // Can be called again in one test to build a new dialog over the same bill; the tests destroy
  // the previous window first, because the assignment deletes the old object. EXPECT is used since
  // an ASSERT cannot stand in a function that returns a value.
  CTovrenNomenclatureDlg& Open(BOOL restricted = FALSE, const char* title = "Tavle V") {
    dialog_ = std::make_unique<CTovrenNomenclatureDlg>(&bill_, title, restricted);
    EXPECT_TRUE(dialog_->Create(IDD_TOVREN_NOMENCLATURE, nullptr));
    dialog_->ShowWindow(SW_SHOW);
    dialog_->UpdateWindow();
    return *dialog_;
  }
  CF1Book& Book() { return dialog_->Sheet(); }
  // Reads down to the last used row, not the last article. With prices shown that takes in the
  // blank row and the total row, so two articles give four entries, the last two empty in the
  // reference column.
  std::vector<std::string> Column(LONG col) {
    std::vector<std::string> out;
    for (LONG row = 1; row <= Book().GetLastRow(); ++row) out.emplace_back(Book().GetTextRC(row, col));
    return out;
  }
  // The order is the bill's own list order, which need not be the sorted order of the sheet.
  std::vector<std::string> BillReferences() const {
    std::vector<std::string> out;
    for (POSITION pos = bill_.Items().GetHeadPosition(); pos;) out.emplace_back(bill_.Items().GetNext(pos).m_strReference);
    return out;
  }

  std::string mainPath_;
  CTovrenNomenclatureDoc bill_;
  // Declared after bill_, whose address it holds, so that it is destroyed before the bill.
  std::unique_ptr<CTovrenNomenclatureDlg> dialog_;
};

// The wrapper found and made by its run-time class name, creating the
// control by its class id.
TEST_F(NomenclatureDlg, TheWrapperIsMadeByNameAndCreatesTheControl) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Vert", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  // Gives null when no class of that name is registered; the cast passes the null on and the
  // ASSERT below stops the test.
  CObject* object = CRuntimeClass::CreateObject("CF1Book");
  auto* book = dynamic_cast<CF1Book*>(object);
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(book->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 27040));
  ASSERT_NE(spreadsheet::CSheetControl::FromWindow(book->m_hWnd), nullptr);
  book->SetTextRC(2, 4, "QT4");
  book->SetNumberRC(2, 9, 6.9);
  // The last row and column follow from the cells written: (2, 4) and (2, 9) give row 2 and column
  // 9.
  EXPECT_EQ(book->GetLastRow(), 2);
  EXPECT_EQ(book->GetLastCol(), 9);
  EXPECT_EQ(book->GetTextRC(2, 4), "QT4");
  // Window first, then the wrapper, then the parent. The object made by name is on the heap and
  // belongs to the test, which has to delete it.
  book->DestroyWindow();
  delete book;
  parent.DestroyWindow();
}

// ---- The sheet ----

TEST_F(NomenclatureDlg, LinesSortedByProviderCategoryAndReferenceWithTheirTotal) {
  Settings(1, 1);
  // Added out of order on purpose. Alvik comes first by provider; within Quenor, Klemmer precedes
  // Vern, and inside a category the reference decides, so QE4 stands before QT4 and Q60B16-1
  // before Q60C16-1.
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f));
  bill_.MergeItem(Line("Alvik", "Z-9", "Vern", 1, 100.0f));
  bill_.MergeItem(Line("Quenor", "Q60C16-1", "Vern", 2, 98.5f));
  bill_.MergeItem(Line("Quenor", "Q60B16-1", "Vern", 1, 104.0f));
  bill_.MergeItem(Line("Quenor", "QE4", "Klemmer", 3, 3.2f));
  Open();
  EXPECT_EQ(Column(CTovrenNomenclatureDlg::kColReference),
            (std::vector<std::string>{"Z-9", "QE4", "QT4", "Q60B16-1", "Q60C16-1", "", ""}));
  EXPECT_EQ(Column(CTovrenNomenclatureDlg::kColPackages),
            (std::vector<std::string>{"1", "3", "10", "1", "2", "", ""}));
  // Five lines fill rows 1 to 5, row 6 stays blank and the total stands in row 7.
  EXPECT_EQ(sheetprobe::Text(Book(), 7, 9), "Total :") << "two rows below the last line";
  // The price is a float, so it is widened before it is multiplied, as 6.9f is not exactly 6.9.
  // The sum is 69 + 100 + 197 + 104 + 9.6, about 479.6.
  const double total = 10 * double(6.9f) + 100.0 + 2 * double(98.5f) + 104.0 + 3 * double(3.2f);
  EXPECT_NEAR(sheetprobe::Number(Book(), 7, 10), total, 1e-9);
  EXPECT_DOUBLE_EQ(dialog_->GetTotalPrice(), sheetprobe::Number(Book(), 7, 10));
  // Row 3 is QT4 after sorting: 10 packages at 6.9.
  EXPECT_DOUBLE_EQ(sheetprobe::Number(Book(), 3, 10), 10 * double(6.9f));
  EXPECT_TRUE(sheetprobe::IsNumber(Book(), 3, 9));
  EXPECT_TRUE(sheetprobe::IsNumber(Book(), 3, 2)) << "packages are counted";
  // Column 11 lies beyond the ten columns with headings and carries the category for the sort.
  EXPECT_EQ(Book().GetTextRC(1, 11), "Vern") << "the category is the second key";
  SavePng(dialog_.get(), "nomenclature-dialog.png");
}

// The sheet exported as a spreadsheet file holds the counts and prices as
// numbers a reader can add up; codes and references stay texts.
TEST_F(NomenclatureDlg, TheExportedSheetHoldsCountsAndPricesAsNumbers) {
  Settings(1, 1);
  bill_.MergeItem(Line("Quenor", "Q60C16-1", "Vern", 2, 98.5f, 4101, "00123"));
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f, 4102, "123"));
  Open();
  const std::string xlsx = tvtest::Folder("export") + "/bill.xlsx";
  ASSERT_TRUE(spreadsheet::CSheetControl::FromWindow(Book().m_hWnd)->ExportXlsx(xlsx));
  // The script skips the heading row and prints each cell as type:value, so that a number stored
  // as text shows up as str. Whole numbers come back as int, which is why 2 * 98.5 is expected as
  // int:197 below.
  const std::string cells = tvtest::RunPython(R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows(min_row=2, values_only=True):
    print("|".join("" if v is None else type(v).__name__ + ":" + str(v) for v in row[:10]))
)", xlsx);
  // The text searched for ends in the middle of the price, because the widened float may carry
  // more digits after 6.9. The local reference "123" became a number, while "00123" in the next
  // check stays text and keeps its zeros.
  EXPECT_NE(cells.find("str:Quenor|int:10|str:Stykk|str:QT4|str:4102|str:7031141001|int:123|str:Etikett|float:6.9"),
            std::string::npos)
      << cells;
  EXPECT_NE(cells.find("str:Quenor|int:2|str:Stykk|str:Q60C16-1|str:4101|str:7031141001|str:00123|str:Etikett|"
                       "float:98.5|int:197"),
            std::string::npos)
      << cells;
  EXPECT_NE(cells.find("|str:Total :|float:"), std::string::npos) << cells;
}

// Each case is one article with its unit, EAN and local reference, and the cell texts expected for
// them. Provider and category are the same throughout, so the sort leaves A1 to A5 in table order
// and case i is found in row i + 1.
TEST_F(NomenclatureDlg, CellsOfALineAsTheColumnTableWritesThem) {
  Settings(1, 1);
  struct Case {
    CTovrenNomenclatureItem item;
    int unit;
    const char* unitText;
    const char* ean;
    bool localIsNumber;
    const char* local;  // its text, or the number's text
  };
  // The edges are an EAN of 0, which gives an empty cell while -1 is written out; a local
  // reference "0", which gives an empty cell while "-0" stays text; and unit 4, which has no name
  // and leaves its cell empty.
  std::vector<Case> cases = {
      {Line("Quenor", "A1", "k", 1, 1.0f, 4101, "00123"), 0, "Stykk", "4101", false, "00123"},
      {Line("Quenor", "A2", "k", 1, 1.0f, 0, "123"), 1, "M\xE5ler", "", true, "123"},
      {Line("Quenor", "A3", "k", 1, 1.0f, -1, "0"), 2, "Par", "-1", false, ""},
      {Line("Quenor", "A4", "k", 1, 1.0f, 7, "EL 13"), 3, "Spill", "7", false, "EL 13"},
      {Line("Quenor", "A5", "k", 1, 1.0f, 7, "-0"), 4, "", "7", false, "-0"},
  };
  // Taken by reference, so that the unit set here is also in the case's own item.
  for (Case& c : cases) {
    c.item.m_nUnit = c.unit;
    bill_.MergeItem(c.item);
  }
  Open();
  for (size_t i = 0; i < cases.size(); ++i) {
    const LONG row = static_cast<LONG>(i + 1);
    const Case& c = cases[i];
    ASSERT_EQ(Book().GetTextRC(row, 4), c.item.m_strReference);
    EXPECT_EQ(Book().GetTextRC(row, 3), c.unitText) << row;
    EXPECT_EQ(Book().GetTextRC(row, 5), c.ean) << row;
    EXPECT_EQ(sheetprobe::IsNumber(Book(), row, 7), c.localIsNumber) << row;
    EXPECT_EQ(sheetprobe::Text(Book(), row, 7), c.local) << row;
  }
  EXPECT_DOUBLE_EQ(sheetprobe::Number(Book(), 2, 7), 123.0);
}

// Column 7 and the widths column 8 takes over from hidden columns.
TEST_F(NomenclatureDlg, HiddenColumnsWidenTheLabelColumn) {
  // One registry setting with the columns it hides and the width the label column is given for it.
  struct Case {
    DWORD prices, locale;
    DWORD ean, ean13;  // 2: not in the registry (the first case only)
    bool hidden[11];   // columns 1..10 at [1..10]
    int labelWidth;
  };
  // The label column starts at 2250 and gains the width of what is hidden: both price columns add
  // 1070 + 1070 = 2140, EAN 870, EAN13 1390 and the local reference 1420. With everything hidden
  // that makes 8070. A locale value of 3 hides column 7 too, but adds nothing.
  const Case cases[] = {
      {1, 2, 2, 2, {false, false, false, false, false, false, false, false, false, false, false}, 2250},
      {1, 1, 1, 1, {false, false, false, false, false, false, false, false, false, false, false}, 2250},
      {1, 0, 1, 1, {false, false, false, false, false, false, false, true, false, false, false}, 2250 + 1420},
      {1, 3, 1, 1, {false, false, false, false, false, false, false, true, false, false, false}, 2250},
      {0, 1, 1, 1, {false, false, false, false, false, false, false, false, false, true, true}, 2250 + 2140},
      {1, 1, 0, 0, {false, false, false, false, false, true, true, false, false, false, false}, 2250 + 870 + 1390},
      {0, 0, 0, 0, {false, false, false, false, false, true, true, true, false, true, true}, 2250 + 2140 + 870 + 1390 + 1420},
  };
  // Indexed by column number; entries 0 and 8 are not used. Hidden columns are expected to report
  // their normal width still.
  const int widths[] = {0, 820, 450, 900, 960, 870, 1390, 1420, 0, 1070, 1070};
  for (const Case& c : cases) {
    Settings(c.prices, c.locale);
    // Values written in one round stay in the registry for the next, so the case without them has
    // to come first in the table.
    if (c.ean != 2) SetDWord(HKEY_CURRENT_USER, kUserKey, "ColonneEanVisible", c.ean);
    if (c.ean13 != 2) SetDWord(HKEY_CURRENT_USER, kUserKey, "ColonneEan13Visible", c.ean13);
    bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f));
    Open();
    for (LONG col = 1; col <= 10; ++col) {
      EXPECT_EQ(sheetprobe::IsHidden(Book(), col), c.hidden[col]) << c.prices << c.locale << c.ean << " col " << col;
      if (col != 8) {
        EXPECT_EQ(Book().GetColWidth(col), widths[col]) << col;
      }
    }
    // The final width may be larger, since the column is fitted to its texts afterwards; the exact
    // figure is checked on the last width set before that fit.
    EXPECT_GE(Book().GetColWidth(8), c.labelWidth) << c.prices << c.locale << c.ean;
    EXPECT_EQ(sheetprobe::LabelWidthBeforeFit(Book()), c.labelWidth) << c.prices << c.locale << c.ean;
    dialog_->DestroyWindow();
  }
}

// With no article the total row is still written, in row 2 with the value 0, and row 1 stays
// empty. The price formats are in place in that empty row, and the active cell is the first one.
TEST_F(NomenclatureDlg, HeadingsFormatsAndAnEmptyBill) {
  Settings(1, 1);
  Open();
  const char* headings[] = {"Fabrikant", "Antall", "Enhet", "Ref.nr.", "EAN", "EAN13", "El.nummer", "Beskrivelse",
                            "Enkeltpris", "Total pris"};
  for (LONG col = 1; col <= 10; ++col) EXPECT_EQ(sheetprobe::Heading(Book(), col), headings[col - 1]) << col;
  EXPECT_EQ(sheetprobe::Format(Book(), 1, 9), "#.00");
  EXPECT_EQ(sheetprobe::Format(Book(), 1, 10), "#.00");
  EXPECT_EQ(Book().GetTextRC(1, 4), "");
  EXPECT_EQ(Book().GetTextRC(2, 9), "Total :") << "two rows below no line";
  EXPECT_DOUBLE_EQ(sheetprobe::Number(Book(), 2, 10), 0.0);
  EXPECT_EQ(Book().GetRow(), 1);
  EXPECT_EQ(Book().GetCol(), 1);
}

// With the price columns off there is no total row, so the last used row is the last article, and
// selecting all covers rows 1 to 2 and columns 1 to 8.
TEST_F(NomenclatureDlg, WithoutPricesNoTotalAndSelectAllStopsAtTheLabel) {
  Settings(0, 1);
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f));
  bill_.MergeItem(Line("Quenor", "QE4", "Klemmer", 3, 3.2f));
  Open();
  EXPECT_EQ(Book().GetLastRow(), 2);
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_SELECT_ALL);
  ASSERT_EQ(Book().GetSelectionCount(), 1);
  LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  Book().GetSelection(0, &r1, &c1, &r2, &c2);
  EXPECT_EQ((std::vector<LONG>{r1, c1, r2, c2}), (std::vector<LONG>{1, 1, 2, 8}));
  EXPECT_EQ(::GetFocus(), Book().m_hWnd);
  // Copy puts the selection on the clipboard as text.
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_COPY);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  // The text is copied into the string while the memory is locked and the clipboard open, because
  // the clipboard owns that memory.
  const std::string copied = data ? static_cast<const char*>(GlobalLock(data)) : "";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  // QE4 sorts before QT4, so the copy begins with its 3 packages. The compared piece is 15
  // characters long, tabs included.
  EXPECT_EQ(copied.substr(0, 15), "Quenor\t3\tStykk\t") << copied;
  // Each of the two rows ends with one line break.
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 2) << copied;
  EXPECT_EQ(::GetFocus(), Book().m_hWnd);
}

// One line is left as it is; two are sorted on their rows and the
// category column by provider, category and reference.
TEST_F(NomenclatureDlg, OneLineIsNotSorted) {
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f));
  Open();
  EXPECT_TRUE(sheetprobe::CallsOf(Book(), 0xE6).empty());
  // The first window is closed so that the second Open starts on a new control with an empty
  // record of calls.
  dialog_->DestroyWindow();
  bill_.MergeItem(Line("Quenor", "QE4", "Klemmer", 3, 3.2f));
  Open();
  const auto sorts = sheetprobe::CallsOf(Book(), 0xE6);
  ASSERT_EQ(sorts.size(), 1u);
  // The range runs from row 1, column 1 to row 2, column 11, so the category moves with its line.
  // The last three arguments are the key columns: provider 1, category 11, reference 4.
  EXPECT_EQ(sorts[0].arguments, (std::vector<std::string>{"1", "1", "2", "11", "TRUE", "1", "11", "4"}));
}

// ---- Commands ----

TEST_F(NomenclatureDlg, DeleteTakesTheLinesOfEverySelectedRange) {
  Settings(1, 1);
  for (const char* reference : {"A1", "A2", "A3", "A4", "A5"}) bill_.MergeItem(Line("Quenor", reference, "k", 1, 1.0f));
  Open();
  // Rows 1 to 2 and row 4, partly by cells away from the first column: touching a line in any
  // column is enough. A1, A2 and A4 go, and A3 and A5 remain.
  sheetprobe::SelectRanges(Book(), {{1, 1, 2, 3}, {4, 2, 4, 2}});
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_DELETE);
  EXPECT_EQ(BillReferences(), (std::vector<std::string>{"A3", "A5"}));
  EXPECT_EQ(Column(4), (std::vector<std::string>{"A3", "A5", "", ""}));
  EXPECT_TRUE(bill_.IsModified());
  // The Delete key in the sheet does the same.
  sheetprobe::SelectRanges(Book(), {{2, 4, 2, 4}});
  // The key press goes to the window with the focus, so the sheet must have it first.
  Book().SetFocus();
  tv::headless::PressKey(VK_DELETE);
  tv::headless::ReleaseKey(VK_DELETE);
  Pump();
  EXPECT_EQ(BillReferences(), (std::vector<std::string>{"A3"}));
  // Another key deletes nothing.
  sheetprobe::SelectRanges(Book(), {{1, 4, 1, 4}});
  tv::headless::PressKey('X');
  tv::headless::ReleaseKey('X');
  Pump();
  EXPECT_EQ(BillReferences(), (std::vector<std::string>{"A3"}));
}

// The Delete key does not go round the disabled button.
TEST_F(NomenclatureDlg, TheRestrictionFlagDisablesAccessoriesAndDelete) {
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f));
  // The restricted round comes first: it must leave the line in place for the second round, which
  // deletes it.
  for (BOOL restricted : {TRUE, FALSE}) {
    Open(restricted);
    EXPECT_EQ(::IsWindowEnabled(GetDlgItem(dialog_->m_hWnd, IDC_TOVREN_BOM_ACCESSORIES)), !restricted);
    EXPECT_EQ(::IsWindowEnabled(GetDlgItem(dialog_->m_hWnd, IDC_TOVREN_BOM_DELETE)), !restricted);
    EXPECT_TRUE(::IsWindowEnabled(GetDlgItem(dialog_->m_hWnd, IDC_TOVREN_BOM_PRINT)));
    sheetprobe::SelectRanges(Book(), {{1, 4, 1, 4}});
    Book().SetFocus();
    tv::headless::PressKey(VK_DELETE);
    tv::headless::ReleaseKey(VK_DELETE);
    Pump();
    EXPECT_EQ(bill_.HasNoItem(), !restricted);
    dialog_->DestroyWindow();
  }
}

// Goes through the dialog three times: hide EAN, then show EAN and hide EAN13, then change a box
// and cancel. The sheet and the registry are checked after each.
TEST_F(NomenclatureDlg, TheColumnsDialogWritesTheUserValuesAndRebuildsTheSheet) {
  Settings(1, 1);
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f));
  Open();
  EXPECT_FALSE(sheetprobe::IsHidden(Book(), 5));
  tv::QueueDialogAction("Synlige kolonner", [](HWND box) {
    EXPECT_EQ(IsDlgButtonChecked(box, kEanBox), BST_CHECKED);
    CheckDlgButton(box, kEanBox, BST_UNCHECKED);
    tv::EndDialogWith(box, IDOK);
  });
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_COLUMNS);
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kUserKey, "ColonneEanVisible"), 0u);
  // OK writes both values, also the one whose box was not touched.
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kUserKey, "ColonneEan13Visible"), 1u);
  EXPECT_TRUE(sheetprobe::IsHidden(Book(), 5));
  EXPECT_EQ(Column(4), (std::vector<std::string>{"QT4", "", ""})) << "filled once again";
  // Shown again, and Cancel changes nothing.
  tv::QueueDialogAction("Synlige kolonner", [](HWND box) {
    CheckDlgButton(box, kEanBox, BST_CHECKED);
    CheckDlgButton(box, kEan13Box, BST_UNCHECKED);
    tv::EndDialogWith(box, IDOK);
  });
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_COLUMNS);
  EXPECT_FALSE(sheetprobe::IsHidden(Book(), 5));
  EXPECT_TRUE(sheetprobe::IsHidden(Book(), 6));
  tv::QueueDialogAction("Synlige kolonner", [](HWND box) {
    CheckDlgButton(box, kEan13Box, BST_CHECKED);
    tv::EndDialogWith(box, IDCANCEL);
  });
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_COLUMNS);
  // The box was checked before Cancel, yet the value from the second round stays.
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, kUserKey, "ColonneEan13Visible"), 0u);
  EXPECT_TRUE(sheetprobe::IsHidden(Book(), 6));
}

// ---- Accessories through the selection sheet ----

TEST_F(NomenclatureDlg, ASelectedLineTakesTheGroupsCountAndItsAccessories) {
  Connected();
  bill_.AddArticle("Quenor", "Q60C16-3", 2);
  bill_.AddArticle("Quenor", "QT4", 5);
  Open();
  ASSERT_EQ(Book().GetTextRC(2, 4), "Q60C16-3") << "after QT4: \"Klemmer og skinner\" sorts first";
  sheetprobe::SelectRanges(Book(), {{2, 1, 2, 4}});
  // Filled by the queued action below, which runs inside Click; it is checked afterwards, when the
  // sheet has closed.
  std::vector<std::string> offered;
  tv::QueueDialogAction("Produktutvalg", [&](HWND sheetWindow) {
    CFrameSheet* sheet = GetFrameSheet();
    auto* access = static_cast<CAccessPage*>(sheet->GetPageOfBit(SELECT_PAGE_ACCESS));
    ASSERT_EQ(sheet->GetActivePage(), access);
    for (int i = 0; i < access->GetSelectionList().GetItemCount(); ++i)
      offered.emplace_back(access->GetSelectionList().GetReference(i)->GetName());
    // Selects QH11 alone and clears the selection of the other rows, so that the add button takes
    // one accessory.
    CReferenceListCtrl& list = access->GetAccessList();
    for (int i = 0; i < list.GetItemCount(); ++i)
      list.SetItemState(i, list.GetReference(i)->GetName() == "QH11" ? LVIS_SELECTED : 0, LVIS_SELECTED);
    access->SendMessage(WM_COMMAND, MAKEWPARAM(kAccessAdd, BN_CLICKED), (LPARAM)access->GetDlgItem(kAccessAdd)->m_hWnd);
    ::SetWindowText(tv::FindDialogControl(sheetWindow, IDC_SELECT_COUNT), "4");
    // Apply is enabled by hand, so the confirmation does not depend on whether the page has
    // enabled it by then.
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::EnableWindow(apply, TRUE);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_ACCESSORIES);
  EXPECT_EQ(offered, (std::vector<std::string>{"Q60C16-3"})) << "the line's article, on the accessory page";
  const CTovrenNomenclatureItem* line = bill_.FindItem("Q60C16-3");
  ASSERT_NE(line, nullptr);
  // The line had 2. The confirmed quantity replaces it rather than being added, which would have
  // given 6.
  EXPECT_EQ(line->m_nCount, 4) << "the confirmed group's quantity";
  const CTovrenNomenclatureItem* accessory = bill_.FindItem("QH11");
  ASSERT_NE(accessory, nullptr);
  EXPECT_EQ(accessory->m_nCount, 4);
  EXPECT_EQ(bill_.FindItem("QT4")->m_nCount, 5);
  const std::vector<std::string> references = Column(4);
  EXPECT_NE(std::find(references.begin(), references.end(), "QH11"), references.end()) << "the sheet filled again";
}

// The first pass cancels the sheet and the second confirms a choice from the tree page with a
// quantity of 3. Both start without an article selected.
TEST_F(NomenclatureDlg, WithoutASelectionANewGroupIsAddedAndCancelChangesNothing) {
  Connected();
  bill_.AddArticle("Quenor", "QT4", 5);
  // Clears the flag after the bill was filled, so that the check below speaks for the cancelled
  // sheet alone.
  bill_.SetModified(FALSE);
  Open();
  sheetprobe::SelectRanges(Book(), {{3, 1, 3, 4}});  // below the lines: no line
  tv::QueueDialogAction("Produktutvalg", [](HWND sheetWindow) { tv::EndDialogWith(sheetWindow, IDCANCEL); });
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_ACCESSORIES);
  EXPECT_EQ(BillReferences(), (std::vector<std::string>{"QT4"}));
  EXPECT_FALSE(bill_.IsModified());
  tv::QueueDialogAction("Produktutvalg", [](HWND sheetWindow) {
    CFrameSheet* sheet = GetFrameSheet();
    auto* tree = static_cast<CHierarchicalPage*>(sheet->GetPageOfBit(SELECT_PAGE_TREE));
    ASSERT_NE(tree, nullptr);
    CListBox* list = &tree->GetLevelList(1);
    // Setting the selection from code sends no LBN_SELCHANGE, so the next line sends it for the
    // page to react to the choice.
    list->SetCurSel(list->FindStringExact(-1, "Q60 3-polet"));
    tree->SendMessage(WM_COMMAND, MAKEWPARAM(list->GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)list->m_hWnd);
    tree->SendMessage(WM_COMMAND, MAKEWPARAM(kTreeAccessories, BN_CLICKED),
                      (LPARAM)tree->GetDlgItem(kTreeAccessories)->m_hWnd);
    ::SetWindowText(tv::FindDialogControl(sheetWindow, IDC_SELECT_COUNT), "3");
    HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
    ::EnableWindow(apply, TRUE);
    ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  });
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_ACCESSORIES);
  ASSERT_NE(bill_.FindItem("Q60C16-3"), nullptr);
  EXPECT_EQ(bill_.FindItem("Q60C16-3")->m_nCount, 3);
  const std::vector<std::string> references = Column(4);
  EXPECT_EQ(std::count(references.begin(), references.end(), "Q60C16-3"), 1) << "the sheet filled again";
}

// ---- Print ----

// The control cannot make its print job when the printer's file cannot be
// written.
TEST_F(NomenclatureDlg, AControlExceptionWhilePrintingShowsItsMessage) {
  Settings(1, 1);
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f, 4100, "", "Rekkeklemme"));
  Open();
  // The folders in this path do not exist, so the file cannot be created.
  setenv("TOVREN_PRINT_FILE", (tvtest::Root() + "/missing/folder/bill.pdf").c_str(), 1);
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_PRINT);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Feil ved printing"}));
  EXPECT_TRUE(::IsWindow(dialog_->m_hWnd)) << "the dialog stays";
  EXPECT_EQ(Book().GetTextRC(1, 8), "Rekkeklemme") << "the label given back";
}

TEST_F(NomenclatureDlg, PrintSetsHeaderFooterAndAreaAndGivesTheLabelsBack) {
  Settings(1, 1);
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f, 4100, "", "Rekkeklemme"));
  bill_.MergeItem(Line("Quenor", "QE4", "Klemmer", 3, 3.2f, 4100, "", "Endeplate"));
  Open(FALSE, "Tavle\tV");
  const std::string pdf = tvtest::Folder("print") + "/bill.pdf";
  setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_PRINT);
  EXPECT_TRUE(BoxTexts().empty());
  const spreadsheet::SheetPrintSettings& print = sheetprobe::Control(Book()).PrintSettings();
  // The title was given with a tab, which appears in the header as a hyphen.
  EXPECT_EQ(print.header, "&C &B TOVREN : Tavle-V");
  EXPECT_EQ(print.footer, "&C&P");
  // Two articles, a blank row and the total make four rows; J is the tenth column, so the category
  // in column 11 is not printed.
  EXPECT_EQ(print.area, "A1:J4");
  EXPECT_TRUE(print.gridLines);
  EXPECT_TRUE(print.columnHeadings);
  EXPECT_FALSE(print.rowNumbers);
  EXPECT_TRUE(print.fitToWidth);
  // The labels read as before the print, without the added margin text, in sorted order: QE4's,
  // then QT4's.
  EXPECT_EQ(Column(8), (std::vector<std::string>{"Endeplate", "Rekkeklemme", "", ""}));
  // Each label was fitted with its margin.
  const auto texts = sheetprobe::CallsOf(Book(), 0x119);
  // The margin is the text "MM" put after the label while the column is measured; the recorded
  // call has the row, the column and that text as its arguments.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const auto& call) { return call.arguments.size() == 3 && call.arguments[2] == "EndeplateMM"; }),
            texts.end());
  EXPECT_EQ(printedpdf::ReadPdf(pdf).pages, 1);
  const std::string text = tvtest::RunPython("import subprocess,sys\nprint(subprocess.run(['pdftotext','-layout',sys.argv[1],'-'],capture_output=True,text=True).stdout)", pdf);
  EXPECT_NE(text.find("TOVREN : Tavle-V"), std::string::npos) << text;
  EXPECT_NE(text.find("Rekkeklemme"), std::string::npos) << text;
  printedpdf::RenderPdf(pdf, tvtest::Folder("png") + "/nomenclature-print.png");
}

// ---- E-mail ----

// A mail program that writes each argument it got on a line of a file
// beside it.
std::string InstallRecordingMailProgram(const std::string& mainPath) {
  const std::string apps = mainPath + "/Apps";
  std::filesystem::create_directories(apps);
  const std::string record = mainPath + "/mail-arguments.txt";
  const std::string script = apps + "/Mailvek.exe";
  // The arguments are first written to a file beside the script and then moved to the record's
  // name, so a test that waits for the record does not find it half written. The record's path
  // stands in single quotes in the script, so the main path must not contain one.
  WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.txt\"\nmv \"$0.txt\" '" +
                        record + "'\n");
  chmod(script.c_str(), 0755);
  return record;
}

std::string WaitForFile(const std::string& path) {
  // Looks every 20 ms, at most 200 times, so about four seconds. The mail program runs as its own
  // process and may finish after the click has returned.
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return ReadText(path);
}

// Blanks, quotes and a shell's separators in the folders stay inside the
// one argument.
TEST_F(NomenclatureDlg, TheMailProgramGetsTheTextAsItsOneArgument) {
  // The main folder's name has quotes and blanks, so the path of the program itself is put to the
  // test as well as its argument.
  const std::string main = tvtest::Folder("Tovren \"x\" a");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "MainPath", main);
  const std::string work = tvtest::Folder("mine 'prosjekter' ; ls $(id) &");
  SetString(HKEY_CURRENT_USER, kUserKey, "RepertoireTravail", work);
  const std::string record = InstallRecordingMailProgram(main);
  bill_.MergeItem(Line("Quenor", "QT4", "Klemmer", 10, 6.9f, 4100, "", "Rekkeklemme"));
  Open();
  Click(dialog_->m_hWnd, IDC_TOVREN_BOM_EMAIL);
  // The program writes one line per argument, so a path split at a blank or a semicolon would give
  // several lines here. The path is expected with two backslashes before the file name.
  EXPECT_EQ(WaitForFile(record), work + "\\\\NomenclatureEmail.txt\n");
  const std::string text = ReadText(work + "/NomenclatureEmail.txt");
  EXPECT_EQ(text.substr(0, 12), "Version5.0\r\n");
  EXPECT_NE(text.find("\tQT4\t"), std::string::npos);
  EXPECT_TRUE(BoxTexts().empty());
}

// A missing folder, and one whose name holds a double quote (no file name
// may): the message, and no mail program.
TEST_F(NomenclatureDlg, AFailedWriteStartsNoMailProgram) {
  const std::string record = InstallRecordingMailProgram(mainPath_);
  for (const std::string& work : {mainPath_ + "/missing/folder", tvtest::Folder("mine \"prosjekter\"")}) {
    // The count of exactly one box below is per round, so the first round's message must be gone.
    tv::ResetMessageBoxes();
    SetString(HKEY_CURRENT_USER, kUserKey, "RepertoireTravail", work);
    Open();
    Click(dialog_->m_hWnd, IDC_TOVREN_BOM_EMAIL);
    ASSERT_EQ(BoxTexts().size(), 1u) << work;
    // Checks the beginning of the message alone; what follows the colon is left open.
    EXPECT_EQ(BoxTexts()[0].rfind("Feil ved lagring :", 0), 0u) << BoxTexts()[0];
    dialog_->DestroyWindow();
  }
  // A mail program would run beside the test, so it is given time to leave its record before the
  // record's absence counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace plannertest::nomenclaturedlg
