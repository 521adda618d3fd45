// Printing the print area through the platform's printer: the header and
// footer on every page, the column headings, grid lines and row numbers as
// the print settings say, hidden columns left out.
#include "spreadsheet/SheetControl.h"

#include "SheetDrawing.h"
#include "controls/CommonDialogs.h"
#include "SheetPrintArea.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace spreadsheet {
namespace {

constexpr int kSideMargin = 1080;    // twips: 3/4 inch
constexpr int kTopMargin = 1440;     // twips: the header lies in it
constexpr int kHeaderOffset = 720;   // twips from the paper's edge
constexpr int kRowNumberWidth = 500; // twips
constexpr short kHeaderSize = 10;    // points

// The page geometry in device dots.
struct PageLayout {
  int dpi = 300;
  int width = 0, height = 0;
  double scale = 1.0;  // of the sheet's widths and fonts
  // There are 1440 twips to the inch: at 300 dpi the side margin of 1080 twips is 225 dots.
  int Dots(double twips) const { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
  // For what belongs to the sheet itself. Margins, header and footer go through Dots, so fitting
  // to the width does not shrink them.
  int Scaled(double twips) const { return Dots(twips * scale); }
};

// The runs are measured first, because a centred or right-hand section needs its total width
// before the first run can be placed. Between 225 and 2255 dots, a centred section of 400 dots
// starts at (2480 - 400) / 2 = 1040.
void DrawSection(HDC dc, const std::vector<HeaderRun>& runs, int left, int right, int baseTop, UINT side,
                 const PageLayout& page) {
  SheetFont font;
  font.size = kHeaderSize;
  int total = 0;
  std::vector<int> widths;
  for (const HeaderRun& run : runs) {
    font.bold = run.bold;
    widths.push_back(page.Dots(TextWidth(run.text, font)));
    total += widths.back();
  }
  int x = side == DT_LEFT ? left : side == DT_RIGHT ? right - total : (left + right - total) / 2;
  SheetLook look;
  look.horizontal = 1, look.vertical = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    look.font = font;
    look.font.bold = runs[i].bold;
    // The cell padding is given back so that runs join up.
    const int pad = page.Dots(45);
    DrawCellText(dc, RECT{x - pad, baseTop, x + widths[i] + pad, baseTop + page.Dots(400)}, runs[i].text, false, look,
                 page.dpi);
    // The step is the bare text width without the padding, so the next run starts where this text
    // ends.
    x += widths[i];
  }
}

void DrawHeaderFooter(HDC dc, const std::string& codes, int page, int top, const PageLayout& layout) {
  const HeaderSections sections = ReadHeaderCodes(codes, page);
  const int left = layout.Dots(kSideMargin), right = layout.width - layout.Dots(kSideMargin);
  DrawSection(dc, sections.left, left, right, top, DT_LEFT, layout);
  DrawSection(dc, sections.centre, left, right, top, DT_CENTER, layout);
  DrawSection(dc, sections.right, left, right, top, DT_RIGHT, layout);
}

// A printed column is as wide as the sheet's, or wider where its heading
// or a cell of the area needs more: a page shows every text whole.
std::map<long, int> PrintedWidths(const CSheetGrid& grid, const std::vector<long>& columns, const SheetRange& area,
                                  bool headings) {
  // Fonts come out a little wider on the printer's grid than measured.
  constexpr int kSlack = 30;
  std::map<long, int> widths;
  for (long col : columns) {
    // The same bold font of row 0 that Print draws the heading in; measured in a lighter one, the
    // heading could need more room than it gets.
    SheetFont font = grid.Look(0, col).font;
    font.bold = true;
    // At 1440 dpi a dot is one twip, so the measure does not depend on the printer; the slack
    // makes up for the printer's coarser dots.
    widths[col] = WholeTextWidth(grid, col, headings ? &font : nullptr, area.row1, area.row2, 1440, kSlack);
  }
  return widths;
}

// The print job is named by the header as page 1 shows it, codes taken out and the sections joined
// without a space: "&LPriser&RSide &P" gives "PriserSide 1".
std::string DocumentName(const std::string& header) {
  std::string name;
  const HeaderSections s = ReadHeaderCodes(header, 1);
  for (const auto* section : {&s.left, &s.centre, &s.right})
    for (const HeaderRun& run : *section) name += run.text;
  // A name of spaces alone is emptied here, since the search then gives npos. The next line copes
  // with that: npos + 1 is 0.
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  return name.empty() ? "Regneark" : name;
}

}  // namespace

// TRUE also when the user cancels the dialog; FALSE when there is no device, or the document
// cannot be started or ended.
BOOL CSheetControl::Print(BOOL showDialog) {
  HDC dc = nullptr;
  if (showDialog) {
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_hWnd;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    if (!PrintDlg(&pd)) return TRUE;  // the user chose not to print
    // The dialog leaves both handles to its caller. The device context is already made, so they
    // can go at once.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    dc = pd.hDC;
  } else {
    dc = CreateDC("WINSPOOL", tv::PrinterName(), nullptr, nullptr);
  }
  if (!dc) return FALSE;

  // The area: the print area, else the cells in use.
  SheetRange area{1, 1, grid_.LastRow(), grid_.LastColumn()};
  // A print area that does not read as a cell reference leaves the cells in use.
  if (const auto given = ReadCellReference(print_.area)) area = *given;
  std::vector<long> columns;
  // Hidden columns drop out here, so measuring, fitting and drawing all work from this list and
  // agree.
  for (long col = area.col1; col <= area.col2; ++col)
    if (!grid_.IsHidden(col)) columns.push_back(col);

  PageLayout layout;
  layout.dpi = GetDeviceCaps(dc, LOGPIXELSY);
  layout.width = GetDeviceCaps(dc, HORZRES);
  layout.height = GetDeviceCaps(dc, VERTRES);
  const std::map<long, int> widths = PrintedWidths(grid_, columns, area, print_.columnHeadings);
  double sheetWidth = print_.rowNumbers ? kRowNumberWidth : 0;
  for (long col : columns) sheetWidth += widths.at(col);
  // The paper's width between the margins, in twips. 2480 dots at 300 dpi less 2 x 225 leave 2030
  // dots, or 9744 twips; a sheet of 12180 twips then gets the scale 0.8. A narrower sheet is not
  // enlarged.
  const double room = 1440.0 * (layout.width - 2 * layout.Dots(kSideMargin)) / layout.dpi;
  if (print_.fitToWidth && sheetWidth > room) layout.scale = room / sheetWidth;

  // At least one dot, as the next lines divide by it.
  const int rowDots = std::max(1, layout.Scaled(kRowHeight));
  const int top = layout.Dots(kTopMargin), bottom = layout.height - layout.Dots(kTopMargin);
  const int headingRows = print_.columnHeadings ? 1 : 0;
  // With 2908 dots between the margins and rows of 60 dots, 48 rows fit, 47 of them for cells when
  // the headings take one. A page holds at least one row, or the page count would divide by zero.
  const long perPage = std::max(1, (bottom - top) / rowDots - headingRows);
  const long rowCount = area.row2 >= area.row1 ? area.row2 - area.row1 + 1 : 0;
  // Rounded up: 100 rows at 47 a page make 3 pages. No rows still make one page, with header,
  // footer and any headings.
  const int pages = static_cast<int>(std::max(1L, (rowCount + perPage - 1) / perPage));

  const std::string name = DocumentName(print_.header);
  // The structure points into the name, so the string must live until StartDoc has read it.
  DOCINFO info{sizeof(DOCINFO), name.c_str(), nullptr, nullptr, 0};
  if (StartDoc(dc, &info) <= 0) {
    DeleteDC(dc);
    return FALSE;
  }
  HPEN gridPen = CreatePen(PS_SOLID, std::max(1, layout.dpi / 150), RGB(128, 128, 128));
  for (int page = 1; page <= pages; ++page) {
    StartPage(dc);
    DrawHeaderFooter(dc, print_.header, page, layout.Dots(kHeaderOffset), layout);
    DrawHeaderFooter(dc, print_.footer, page, layout.height - layout.Dots(kHeaderOffset) - layout.Dots(300), layout);
    // With 47 rows a page and an area from row 1, page 2 runs from row 48 to 94; the last page
    // stops at the area's end.
    const long first = area.row1 + (page - 1) * perPage;
    const long last = std::min(area.row2, first + perPage - 1);
    int y = top;
    // Each call draws at y and moves it one row down, so rows must be drawn from top to bottom.
    auto drawRow = [&](long row) {  // row 0: the column headings
      int x = layout.Dots(kSideMargin);
      auto box = [&](int width) { return RECT{x, y, x + width, y + rowDots}; };
      auto gridBox = [&](const RECT& r) {
        if (!print_.gridLines) return;
        HGDIOBJ oldPen = SelectObject(dc, gridPen);
        // The hollow brush keeps the box from painting over the text drawn before it. The old
        // objects are selected back, since the pen cannot be deleted while the device holds it.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        // Rectangle leaves out its right and bottom edge; one dot more makes neighbouring boxes
        // share a line.
        Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
      };
      if (print_.rowNumbers) {
        const RECT r = box(layout.Scaled(kRowNumberWidth));
        SheetLook look = grid_.Look(0, 0);
        look.horizontal = 2;
        // In the heading row the corner stays without a number but still takes its width, so the
        // headings stand over their columns.
        if (row > 0) DrawCellText(dc, r, std::to_string(row), false, look, layout.dpi, layout.scale);
        gridBox(r);
        x = r.right;
      }
      for (long col : columns) {
        const RECT r = box(layout.Scaled(widths.at(col)));
        if (row == 0) {
          SheetLook look = grid_.Look(0, col);
          look.font.bold = true;
          DrawCellText(dc, r, grid_.Heading(col), false, look, layout.dpi, layout.scale);
        } else {
          // The kind goes along because the text cannot tell: "3" may be a number or a text.
          DrawCellText(dc, r, grid_.DisplayText(row, col), grid_.Cell(row, col).kind == SheetCell::Kind::Number,
                       grid_.Look(row, col), layout.dpi, layout.scale);
        }
        gridBox(r);
        x = r.right;
      }
      y += rowDots;
    };
    // The headings come again on each page, as perPage has reckoned.
    if (headingRows) drawRow(0);
    for (long row = first; row <= last; ++row) drawRow(row);
    EndPage(dc);
  }
  DeleteObject(gridPen);
  const BOOL done = EndDoc(dc) > 0;
  DeleteDC(dc);
  return done;
}

}  // namespace spreadsheet
