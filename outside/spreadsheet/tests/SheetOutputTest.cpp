// What leaves the control: the copied text, the printed PDF, the .xlsx file.
#include "SheetTestSupport.h"

#include <filesystem>
#include <fstream>
#include "testsupport/CommandOutput.h"

using namespace sheettest;

namespace {

// A bill-like sheet: headings, a text, a packages text, a hidden column, and
// prices in "#.00".
void FillBill(CSheet& sheet, int lines = 3) {
  const char* headings[] = {"Fabrikant", "Antall", "Enhet", "Ref.nr.", "EAN", "EAN13", "El.nummer", "Beskrivelse",
                            "Enkeltpris", "Total pris"};
  for (LONG col = 1; col <= 10; ++col) sheet.SetColText(col, headings[col - 1]);
  sheet.SetSelection(-1, 9, -1, 10);
  sheet.PutText(0x54, "#.00");
  for (LONG row = 1; row <= lines; ++row) {
    sheet.SetTextRC(row, 1, "Quenor");
    sheet.SetTextRC(row, 2, std::to_string(row).c_str());
    sheet.SetTextRC(row, 4, ("R10" + std::to_string(row)).c_str());
    sheet.SetTextRC(row, 5, "-1");
    sheet.SetTextRC(row, 8, row == 1 ? "Dør med lås" : "Skinne");
    sheet.SetNumberRC(row, 9, 12.5 * row);
    sheet.SetNumberRC(row, 10, 12.5 * row * row);
  }
  sheet.SetColWidth(8, 2250);
  sheet.SetColHidden(5, TRUE);
  sheet.SetColHidden(6, TRUE);
  sheet.SetSelection(1, 1, 1, 1);
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string PrintTo(CSheet& sheet, const std::string& name) {
  const std::string pdf = tvtest::Folder("print") + "/" + name;
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  sheet.FilePrint(FALSE);
  return pdf;
}

}  // namespace

TEST(SheetOutput, CopyPutsTheSelectionOnTheClipboardWithoutHiddenColumns) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  FillBill(sheet, 2);
  sheet.SetSelection(1, 4, 2, 9);
  hosted.control().AddSelection(spreadsheet::SheetRange{1, 1, 1, 2});
  sheet.Method0(0x8E);
  EXPECT_EQ(ClipboardText(),
            "R101\t\tD\xF8r med l\xE5s\t12.50\r\n"
            "R102\t\tSkinne\t25.00\r\n"
            "Quenor\t1\r\n");
  // Whole columns stop at the last row in use.
  sheet.SetSelection(-1, 2, -1, 2);
  sheet.Method0(0x8E);
  EXPECT_EQ(ClipboardText(), "1\r\n2\r\n");
}

TEST(SheetOutput, PrintingWritesTheHeaderFooterAndAreaWithoutHiddenColumns) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  FillBill(sheet, 70);  // more than one page
  sheet.SetTextRC(80, 1, "utenfor");
  sheet.PutText(0x28, "&C &B TOVREN : Skap 1");
  sheet.PutText(0x29, "&C&P");
  sheet.PutBool(0x3C, TRUE);
  sheet.PutBool(0x25, TRUE);
  sheet.PutBool(0x23, FALSE);
  sheet.PutText(0x2E, "A1:J70");
  sheet.PutBool(0x50, TRUE);
  const std::string pdf = PrintTo(sheet, "ark.pdf");
  const std::string info = tvtest::CommandOutput("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           TOVREN : Skap 1"), std::string::npos) << info;
  const std::string text = tvtest::CommandOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_EQ(text.find("&"), std::string::npos) << "no code is printed";
  size_t pages = 0;
  for (size_t at = text.find("TOVREN : Skap 1"); at != std::string::npos; at = text.find("TOVREN : Skap 1", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2u) << text;
  EXPECT_NE(text.find("Fabrikant"), std::string::npos);  // the headings on the page
  EXPECT_NE(text.find("D\xC3\xB8r med l\xC3\xA5s"), std::string::npos);  // UTF-8 out of pdftotext
  EXPECT_NE(text.find("875.00"), std::string::npos);      // row 70's unit price
  EXPECT_EQ(text.find("-1"), std::string::npos) << "hidden EAN left out";
  EXPECT_EQ(text.find("EAN13"), std::string::npos);
  EXPECT_EQ(text.find("utenfor"), std::string::npos) << "outside the print area";
  // The footer's page numbers: the last line of each page.
  const std::string page2 = tvtest::CommandOutput("pdftotext -f 2 -l 2 '" + pdf + "' -");
  EXPECT_NE(page2.find("\n2\n"), std::string::npos) << page2;
  const std::string page1 = tvtest::CommandOutput("pdftotext -f 1 -l 1 '" + pdf + "' -");
  EXPECT_NE(page1.find("\n1\n"), std::string::npos) << page1;
}

// The bill's own columns: Arial 8, "Antall" right-aligned in 450 twips and
// order numbers in 960. A column too narrow for its heading or a text
// prints as wide as they need; the page still fits its width.
TEST(SheetOutput, APrintedColumnShowsItsHeadingAndTextsWhole) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  FillBill(sheet, 3);
  sheet.SetFontTarget(FALSE, FALSE, TRUE);
  sheet.SetFont("Arial", 8, FALSE, FALSE, FALSE, FALSE, 0x800000, FALSE, FALSE);
  sheet.SetFontTarget(FALSE, FALSE, FALSE);
  sheet.SetSelection(-1, 2, -1, 2);
  sheet.PutLong(0x51B, 3);
  sheet.SetSelection(1, 1, 1, 1);
  const short widths[] = {820, 450, 900, 960, 870, 1390, 1420, 2250, 1070, 1070};
  for (LONG col = 1; col <= 10; ++col) sheet.SetColWidth(col, widths[col - 1]);
  sheet.SetTextRC(2, 4, "ZN-1F400-I1");
  sheet.SetTextRC(3, 4, "Q60C10-1");
  sheet.SetTextRC(3, 8, std::string(120, 'x').c_str());  // wider than the page
  sheet.PutBool(0x25, TRUE);
  sheet.PutText(0x2E, "A1:J3");
  sheet.PutBool(0x50, TRUE);
  const std::string pdf = PrintTo(sheet, "bill.pdf");
  const std::string text = tvtest::CommandOutput("pdftotext -layout '" + pdf + "' -");
  for (const char* whole : {"Antall", "Fabrikant", "Beskrivelse", "Enkeltpris", "Total pris", "ZN-1F400-I1",
                            "Q60C10-1"})
    EXPECT_NE(text.find(whole), std::string::npos) << whole << "\n" << text;
  // A text's box ends before the next column's text begins: none is cut
  // by its cell (the words and their boxes as pdftotext reads them).
  const std::string order = tvtest::RunPython(R"py(
import re, subprocess, sys
html = subprocess.run(["pdftotext", "-bbox", sys.argv[1], "-"], capture_output=True, text=True).stdout
words = {}
for x0, x1, word in re.findall(r'<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>', html):
    words.setdefault(word, (float(x0), float(x1)))
def gap(a, b):
    if a not in words or b not in words:
        return "%s|%s missing" % (a, b)
    return "%s|%s %s" % (a, b, "ok" if words[a][1] <= words[b][0] else "overlap")
row = ["Fabrikant", "Antall", "Enhet", "Ref.nr.", "El.nummer", "Beskrivelse", "Enkeltpris", "Total"]
for a, b in zip(row, row[1:]):
    print(gap(a, b))
print(gap("ZN-1F400-I1", "El.nummer"))
)py", pdf);
  size_t whole = 0;
  for (size_t at = order.find(" ok\n"); at != std::string::npos; at = order.find(" ok\n", at + 1)) ++whole;
  EXPECT_EQ(whole, 8u) << order;
  EXPECT_NE(text.find(std::string(120, 'x')), std::string::npos) << text;
  EXPECT_NE(text.find("112.50"), std::string::npos) << "the last column on the page\n" << text;
  EXPECT_EQ(sheet.GetColWidth(2), 450) << "the sheet keeps its widths";
  EXPECT_EQ(sheet.GetColWidth(4), 960);
}

TEST(SheetOutput, TheBoldCodePrintsTheHeaderBold) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetTextRC(1, 1, "Quenor");
  struct Case {
    const char* header;
    bool bold;
  } cases[] = {{"&C TOVREN : Skap", false}, {"&C &B TOVREN : Skap", true}, {"&L&BTOVREN&B&R&P", true}};
  int n = 0;
  for (const Case& c : cases) {
    sheet.PutText(0x28, c.header);
    const std::string pdf = PrintTo(sheet, "ark" + std::to_string(++n) + ".pdf");
    EXPECT_EQ(tvtest::CommandOutput("pdffonts '" + pdf + "'").find("Bold") != std::string::npos, c.bold) << c.header;
    EXPECT_NE(tvtest::CommandOutput("pdftotext '" + pdf + "' -").find("TOVREN"), std::string::npos) << c.header;
  }
}

TEST(SheetOutput, AFailedPrintJobIsTheControlsException) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  FillBill(sheet, 1);
  ::setenv("TOVREN_PRINT_FILE", (tvtest::Folder("print") + "/mangler/ark.pdf").c_str(), 1);
  try {
    sheet.FilePrint(FALSE);
    ADD_FAILURE() << "printed into a missing folder";
  } catch (COleDispatchException* e) {
    EXPECT_EQ(e->m_wCode, 20005);
    e->Delete();
  }
}

TEST(SheetOutput, TheXlsxHoldsHeadingsNumbersFormatsWidthsHiddenColumnsAndPrintSettings) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  FillBill(sheet, 2);
  sheet.SetNumberRC(2, 7, 123);
  sheet.PutText(0x28, "&C &B TOVREN : Skap 1");
  sheet.PutText(0x29, "&C&P");
  sheet.PutText(0x2E, "A1:J2");
  const std::string path = tvtest::Folder("export") + "/stykkliste.xlsx";
  ASSERT_TRUE(hosted.control().ExportXlsx(path));
  const std::string script = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def show(c):
    v = ws[c].value
    return '%s:%s:%s' % (c, type(v).__name__, v)
print(show('A1'), show('H1'), ws['A1'].font.b)
print(show('A2'), show('B2'), show('D3'), show('G3'), show('E2'))
print(show('I2'), ws['I2'].number_format, show('J3'), ws['J3'].number_format)
print('hidden', [k for k, d in sorted(ws.column_dimensions.items()) if d.hidden])
w = lambda c: ws.column_dimensions[c].width
print('widths', abs((w('H') - w('A')) - (2250 - 1000) / 105) < 0.2, abs((w('I') - w('A'))) < 0.01)
print('header', ws.oddHeader.center.text, 'footer', ws.oddFooter.center.text)
print('area', ws.print_area)
)";
  const std::string out = tvtest::RunPython(script, path);
  EXPECT_NE(out.find("A1:str:Fabrikant H1:str:Beskrivelse True"), std::string::npos) << out;
  EXPECT_NE(out.find("A2:str:Quenor B2:str:1 D3:str:R102 G3:int:123 E2:str:-1"), std::string::npos) << out;
  EXPECT_NE(out.find("I2:float:12.5 #.00 J3:int:50 #.00"), std::string::npos) << out;
  EXPECT_NE(out.find("hidden ['E', 'F']"), std::string::npos) << out;
  EXPECT_NE(out.find("widths True True"), std::string::npos) << out;  // twips / 105 characters
  EXPECT_NE(out.find("header  &B TOVREN : Skap 1 footer &P"), std::string::npos) << out;
  EXPECT_NE(out.find("area ['$A$1:$J$3']"), std::string::npos) << out;  // with the heading row
  // A file that cannot be written is a clean FALSE.
  EXPECT_FALSE(hosted.control().ExportXlsx(tvtest::Folder("export") + "/mangler/x.xlsx"));
}
