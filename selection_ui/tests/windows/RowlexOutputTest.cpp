// The extended list as lines, clipboard text, HTML and text files, read
// back by outside tools (Python's html.parser and csv), and printed.
#include "ListWindow.h"

#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "dlgs.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "testsupport/CommandOutput.h"

namespace {

using namespace rowlextest;

// The application whose default printer settings the printout starts from.
CWinApp g_app("Rowlex");

// Checks the list's content on its way out and back in, as lines, clipboard text, text files, HTML
// pages and printouts. The fixture fills the list through Columns and Rows, a test calls an output
// method, and the result is read back from the clipboard or the file, or by Python, pdfinfo and
// pdftotext. For a printout, the dialog's answer must be queued before Print runs, and the output
// path is set in the environment just around that call. ReadFile reads in binary mode, so line
// ends are compared exactly as stored.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using tvtest::CommandOutput;

class Output : public ::testing::Test {
 protected:
  void SetUp() override { owner.Open(list, LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS, 300, 160); }
  void TearDown() override {
    if (owner.m_hWnd) owner.DestroyWindow();
    // The application is a global of this program and goes after the
    // layer's memory table: the printer settings a printout chose are
    // given back while the table still holds them.
    for (HGLOBAL* settings : {&g_app.m_hDevMode, &g_app.m_hDevNames}) {
      // Either handle may be null, as no printout need have taken place. Clearing it after the
      // release keeps the application object from giving the same block back a second time.
      if (*settings) ::GlobalFree(*settings);
      *settings = nullptr;
    }
  }
  // The number of widths sets the number of columns. A width of 0 makes a hidden column.
  void Columns(std::vector<int> widths) {
    for (size_t c = 0; c < widths.size(); ++c)
      list.InsertColumn((int)c, ("Kolonne " + std::to_string(c)).c_str(), LVCFMT_LEFT, widths[c]);
  }
  // Appends below the existing rows. Each row needs at least one cell, since the first one creates
  // the row; a row shorter than the column count leaves its remaining cells unset.
  void Rows(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& r : rows) {
      const int row = list.InsertItem(list.GetItemCount(), r[0].c_str());
      for (size_t c = 1; c < r.size(); ++c) list.SetItemText(row, (int)c, r[c].c_str());
    }
  }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back((LPCSTR)list.GetItemText(i, c));
    return out;
  }
  // A clipboard that cannot be opened gives "<closed>", so that it differs from one without text,
  // which gives an empty string. The text is copied before the clipboard is closed, because the
  // block belongs to the clipboard.
  std::string Clipboard() {
    std::string text;
    if (!::OpenClipboard(nullptr)) return "<closed>";
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(::GlobalLock(data));
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
  }
  void SetClipboard(const std::string& text) {
    // A failed assertion leaves this helper, not the calling test, which goes on with the
    // clipboard as it was.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The clipboard takes movable memory, and CF_TEXT needs the terminating null, hence the extra
    // byte. Once handed over, the block belongs to the system and must not be freed here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
  }
  COwner owner;
  CRowlex list;
};

TEST_F(Output, LinesLeaveOutLeadingEmptyCellsAndHiddenColumns) {
  Columns({60, 60, 60, 0});
  Rows({{"A", "", "C", "skjult"}, {"", "B", "C"}});
  // The empty cell in the middle keeps its tab, so C stays in third place. The column of width 0
  // is left out together with its separator.
  EXPECT_EQ(std::string(list.GetLine(0, '\t')), "A\t\tC");
  // The empty first cell goes along with its tab, so B moves to the front of the line.
  EXPECT_EQ(std::string(list.GetLine(1, '\t')), "B\tC");
  for (int i = 0; i < 2; ++i) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(list.Copy(FALSE));
  EXPECT_EQ(Clipboard(), "A\t\tC\r\nB\tC\r\n");
  // This list has no window; asking it for a line must still give an empty string.
  CRowlex empty;
  EXPECT_TRUE(empty.GetLine(0, '\t').IsEmpty());
}

TEST_F(Output, PastedLinesGoBelowTheFocusedRowInReverse) {
  Columns({60, 60});
  Rows({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}});
  list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Mixes CR LF with a bare LF and puts an empty line between the two, which must not become a
  // row.
  SetClipboard("x\ty\r\n\r\ny\n");
  EXPECT_TRUE(list.Paste());
  // Both lines are inserted at index 4, below the focused row 3: first x, then y, which pushes x
  // down to 5.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"0", "1", "2", "3", "y", "x", "4"}));
  EXPECT_EQ(std::string(list.GetItemText(5, 1)), "y");
}

TEST_F(Output, TextFilesBySeparatorAndReadBack) {
  Columns({60, 60, 60});
  Rows({{"a", "b", "c"}, {"d", "e", "f"}});
  struct Case {
    const char* extension;
    const char* firstLine;
  };
  // The upper-case CSV shows that the case of the extension does not matter, and xyz that an
  // unknown one gets tabs, like txt.
  const Case cases[] = {{"CSV", "a,b,c"}, {"prn", "a b c"}, {"txt", "a\tb\tc"}, {"xyz", "a\tb\tc"}};
  for (const Case& c : cases) {
    const std::string path = tvtest::Folder("out") + "/liste." + c.extension;
    // With the type left empty, the path's extension decides the separator.
    list.Save(path.c_str(), "", TRUE);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(0, text.find('\r')), c.firstLine) << c.extension;
    EXPECT_NE(text.find("\r\n"), std::string::npos) << "text mode: CR LF";
    EXPECT_EQ(text.find("Kolonne"), std::string::npos) << "no heading line";
  }
  const std::string csv = tvtest::Folder("out") + "/inn.csv";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the list opens it.
  std::ofstream(csv, std::ios::binary) << "p,,r\r\nu,v,w\r\n";
  CRowlex& read = list;
  // Removes the rows saved above, so the count of 2 can come from the file alone.
  read.DeleteAllItems();
  read.Open(csv.c_str(), "", FALSE);
  ASSERT_EQ(read.GetItemCount(), 2);
  EXPECT_EQ(std::string(read.GetItemText(0, 1)), "r") << "a double comma counts as one";
  EXPECT_EQ(std::string(read.GetItemText(0, 2)), "") << "the row is one column short";
  EXPECT_EQ(std::string(read.GetItemText(1, 2)), "w");
}

TEST_F(Output, TheCsvFileIsReadByPython) {
  Columns({60, 60, 60});
  Rows({{"Q60C10-1", "Automatsikring", "98.50"}, {"QT4", "Rekkeklemme", "6.90"}});
  const std::string path = tvtest::Folder("out") + "/liste.csv";
  list.Save(path.c_str(), "csv", FALSE);
  const std::string rows = tvtest::RunPython(
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
      "print(len(rows),[len(r) for r in rows],rows[1][0])\n",
      path);
  // Two records with three fields each, the second starting with QT4: there is no heading line,
  // and no field has been split or joined.
  EXPECT_EQ(rows, "2 [3, 3] QT4\n");
}

TEST_F(Output, TheHtmlPageIsReadByPythonWithItsTextIntact) {
  Columns({60, 80, 60});
  // The cells hold characters with a meaning in HTML, an empty cell and quotation marks, each of
  // which the page must carry as text.
  Rows({{"<b>&", "vanlig", ""}, {"to", "\"sitat\"", "x"}});
  CFont bold;
  bold.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
  list.SetItemFont(1, 2, &bold);
  const CString cell = list.GetHtml(1, 2);
  // The face name is quoted because it contains a space, and the bold weight becomes a strong
  // element around the text.
  EXPECT_NE(cell.Find("face=\"Liberation Sans\" size=3><strong>"), -1) << (LPCSTR)cell;
  EXPECT_NE(cell.Find("x</strong>"), -1);
  // An empty cell is written as a non-breaking space rather than as nothing.
  EXPECT_NE(list.GetHtml(0, 2).Find("&nbsp;"), -1);
  EXPECT_NE(list.GetHtml(0, 0).Find("&lt;b&gt;&amp;"), -1);
  const std::string path = tvtest::Folder("out") + "/liste.htm";
  list.Save(path.c_str(), "HTM", TRUE);
  const std::string parsed = tvtest::RunPython(
      "import html.parser,sys\n"
      "class P(html.parser.HTMLParser):\n"
      "  rows=0; cells=0; heads=0; texts=[]\n"
      "  def handle_starttag(self,t,a):\n"
      "    if t=='tr': self.rows+=1\n"
      "    if t=='td': self.cells+=1\n"
      "    if t=='th': self.heads+=1\n"
      "  def handle_data(self,d):\n"
      "    if d.strip(): self.texts.append(d.strip())\n"
      "p=P(convert_charrefs=True); p.feed(open(sys.argv[1],encoding='cp1252').read())\n"
      "print(p.rows,p.heads,p.cells,p.texts[3],p.texts[6])\n",
      path);
  // One heading row and two data rows make 3 rows, 3 headings and 6 cells. Texts 0 to 2 are the
  // headings, so 3 is the first cell. Python's strip also removes the non-breaking space of the
  // empty cell, so "vanlig" is 4, "to" is 5 and the quoted word is 6.
  EXPECT_EQ(parsed, "3 3 6 <b>& \"sitat\"\n");
}

TEST_F(Output, EachListDescribesItsOwnFontInHtml) {
  Columns({60});
  Rows({{"a"}});
  EXPECT_NE(list.GetHtml(0, 0).Find("face=Arial size=3>"), -1) << (LPCSTR)list.GetHtml(0, 0);
  COwner other;
  CRowlex second;
  other.Open(second, LVS_OWNERDRAWFIXED, 200, 80);
  CFont serif;
  // A height of -16 leads to size 5 below, while the first list, with its own font, stays at size
  // 3. The two lists are alive together, so a font description shared between them would show.
  serif.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
  second.SetFont(&serif);
  second.InsertColumn(0, "K", LVCFMT_LEFT, 60);
  second.InsertItem(0, "b");
  EXPECT_NE(second.GetHtml(0, 0).Find("face=\"Times New Roman\" size=5>"), -1) << (LPCSTR)second.GetHtml(0, 0);
  EXPECT_NE(list.GetHtml(0, 0).Find("face=Arial size=3>"), -1) << "the first list keeps its own";
  // The window goes before the locals do. The font was declared last and is therefore destroyed
  // first, and the list must not be using it by then.
  other.DestroyWindow();
}

TEST_F(Output, APrintoutLongerThanAPageRepeatsTheHeader) {
  Columns({80, 120, 60});
  for (int i = 0; i < 40; ++i) {
    Rows({{"Rad " + std::to_string(i), "Automatsikring C16", std::to_string(i * 10)}});
  }
  list.m_csPrintTitle = "Egenskaper";
  const std::string pdf = tvtest::Folder("print") + "/liste.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  // Accepts the dialog with default values; without a queued answer it counts as cancelled.
  tv::QueuePrintAnswer({});
  list.Print();
  ::unsetenv("TOVREN_PRINT_FILE");
  const std::string info = CommandOutput("pdfinfo " + pdf + " 2>&1");
  const size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  // The offset 6 is the length of "Pages:", and atoi skips the blanks before the number.
  const int pages = std::atoi(info.c_str() + at + 6);
  // With a single page the loop below would prove nothing about a repeated header.
  EXPECT_GE(pages, 2) << info;
  for (int page = 1; page <= pages; ++page) {
    // Equal first and last page numbers extract one page, and the dash sends its text to standard
    // output.
    const std::string text =
        CommandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf + " -");
    EXPECT_NE(text.find("Egenskaper"), std::string::npos) << page;
    EXPECT_NE(text.find("Kolonne 1"), std::string::npos) << page << text;
  }
  // The last of the 40 rows must be there, so the page breaks have not cut off the end.
  EXPECT_NE(CommandOutput("pdftotext " + pdf + " -").find("Rad 39"), std::string::npos);
}

TEST_F(Output, ACancelledPrintDialogPrintsNothing) {
  Columns({80});
  Rows({{"a"}});
  const std::string pdf = tvtest::Folder("print") + "/ingen.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  list.Print();  // nobody answers: cancelled
  ::unsetenv("TOVREN_PRINT_FILE");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Output, TheSelectionIsOfferedOnlyWhenRowsAreSelected) {
  Columns({80});
  Rows({{"a"}, {"b"}});
  std::vector<bool> offered;
  // Notes whether the selection button can be used, then cancels, so that Print returns without a
  // printout.
  auto look = [&](HWND dialog) {
    offered.push_back(::IsWindowEnabled(::GetDlgItem(dialog, rad2)) != FALSE);
    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  tv::QueueDialogAction(look);
  list.Print();
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Queued anew, as an action answers one dialog.
  tv::QueueDialogAction(look);
  list.Print();
  EXPECT_EQ(offered, (std::vector<bool>{false, true}));
}

TEST_F(Output, PrintingTheSelectionPrintsOnlyItsRows) {
  Columns({80, 80});
  Rows({{"første"}, {"andre"}, {"tredje"}});
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const std::string pdf = tvtest::Folder("print") + "/utvalg.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  tv::PrintAnswer answer;
  answer.selection = true;
  tv::QueuePrintAnswer(answer);
  list.Print();
  ::unsetenv("TOVREN_PRINT_FILE");
  const std::string text = CommandOutput("pdftotext " + pdf + " -");
  // Row 1, the selected one, is "andre"; the row after it must be missing.
  EXPECT_NE(text.find("andre"), std::string::npos) << text;
  EXPECT_EQ(text.find("tredje"), std::string::npos) << text;
}

}  // namespace
