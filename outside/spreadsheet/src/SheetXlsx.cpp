// The sheet written as an .xlsx file: the column headings as its first row,
// numbers as numbers in their format, widths, hidden columns and the print
// settings.
#include "spreadsheet/SheetControl.h"

#include "SheetPrintArea.h"

#include <xlsxwriter.h>

#include <map>
#include <memory>

namespace spreadsheet {
namespace {

// libxlsxwriter refuses longer header and footer texts.
constexpr size_t kMaxHeaderBytes = 255;

// Excel's widths count characters of its default font, about 7 pixels
// (105 twips) each.
double CharacterWidth(short twips) { return twips / 105.0; }

// The workbook library takes its texts in UTF-8.
std::string Utf8(const std::string& text) { return tv::AnsiToUtf8(text); }

// The length is taken after the conversion, since the limit is in bytes and a letter such as ø
// takes two of them.
std::string HeaderText(const std::string& codes) {
  std::string text = Utf8(codes);
  if (text.size() > kMaxHeaderBytes) text.resize(kMaxHeaderBytes);
  return text;
}

// One cell format of the workbook per distinct look.
class FormatCache {
 public:
  // The formats belong to the workbook, which frees them when it closes, so the cache must not be
  // used after that.
  explicit FormatCache(lxw_workbook* book) : book_(book) {}
  // Whatever is set on a format below must also be in the key, or two different looks would share
  // one format. A heading counts as bold, so it shares its format with a bold cell that otherwise
  // looks the same.
  lxw_format* For(const SheetLook& look, bool heading) {
    // The bars keep neighbouring values apart; without them 1 and 12 would read like 11 and 2.
    const std::string key = look.numberFormat + '|' + std::to_string(look.horizontal) + '|' +
                            std::to_string(look.vertical) + '|' + look.font.name + '|' +
                            std::to_string(look.font.size) + '|' + std::to_string(look.font.colour) + '|' +
                            (look.font.bold || heading ? "b" : "") + (look.font.italic ? "i" : "") +
                            (look.font.underline ? "u" : "") + (look.font.strikeout ? "s" : "") +
                            (look.wrap ? "w" : "");
    if (auto it = formats_.find(key); it != formats_.end()) return it->second;
    lxw_format* format = workbook_add_format(book_);
    // A new format is General already.
    if (look.numberFormat != "General") format_set_num_format(format, look.numberFormat.c_str());
    // Indexed by the sheet's own values: 0 none, 1 left, 2 centre, 3 right, and for the vertical 0
    // top, 1 centre, 2 bottom. The range tests below keep other values from reading outside the
    // tables.
    static const uint8_t horizontal[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    static const uint8_t vertical[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_BOTTOM};
    if (look.horizontal > 0 && look.horizontal <= 3) format_set_align(format, horizontal[look.horizontal]);
    if (look.vertical >= 0 && look.vertical <= 2) format_set_align(format, vertical[look.vertical]);
    format_set_font_name(format, Utf8(look.font.name).c_str());
    format_set_font_size(format, look.font.size);
    // COLORREF is 0x00BBGGRR, the workbook's colours 0xRRGGBB.
    const long c = look.font.colour;
    // The first and third bytes change places and green stays: 0x800000, a dark blue in the sheet,
    // becomes 0x000080.
    format_set_font_color(format, static_cast<lxw_color_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)));
    if (look.font.bold || heading) format_set_bold(format);
    if (look.font.italic) format_set_italic(format);
    if (look.font.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (look.font.strikeout) format_set_font_strikeout(format);
    if (look.wrap) format_set_text_wrap(format);
    formats_[key] = format;
    return format;
  }

 private:
  lxw_workbook* book_;
  std::map<std::string, lxw_format*> formats_;
};

}  // namespace

// The library writes the file only when the workbook is closed, so a full disk or a forbidden path
// may first show in the last line's result.
BOOL CSheetControl::ExportXlsx(const std::string& path) const {
  const std::string file = tv::LinuxPath(path);
  lxw_workbook* book = workbook_new(file.c_str());
  if (!book) return FALSE;
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Ark1");
  FormatCache formats(book);

  const long lastRow = grid_.LastRow(), lastCol = grid_.LastColumn();
  // Headings may reach further right than the cells; the columns are set up to the wider of the
  // two.
  long widest = lastCol;
  bool headings = false;
  // LastColumn does not count headings, so each possible column is asked.
  for (long col = 1; col <= kMaxColumns; ++col)
    if (!grid_.Heading(col).empty()) headings = true, widest = std::max(widest, col);
  const lxw_row_t shift = headings ? 1 : 0;  // the sheet's row 1 is the file's row 2

  // The library counts rows and columns from 0, the sheet from 1, hence each col - 1.
  for (long col = 1; col <= widest; ++col) {
    lxw_row_col_options options{};
    options.hidden = grid_.IsHidden(col) ? 1 : 0;
    worksheet_set_column_opt(sheet, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                             CharacterWidth(grid_.Width(col)), nullptr, &options);
    // Row 0's look with bold added, as on the printed page.
    if (headings && !grid_.Heading(col).empty())
      worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(col - 1), Utf8(grid_.Heading(col)).c_str(),
                             formats.For(grid_.Look(0, col), true));
  }
  for (long row = 1; row <= lastRow; ++row) {
    for (long col = 1; col <= lastCol; ++col) {
      const SheetCell& cell = grid_.Cell(row, col);
      // Empty cells are not written, even when they have a format of their own.
      if (cell.kind == SheetCell::Kind::Empty) continue;
      // With headings, the sheet's cell (1, 1) goes to row 1, column 0 in the library's count,
      // which is A2 in the file.
      const auto r = static_cast<lxw_row_t>(row - 1 + shift);
      const auto c = static_cast<lxw_col_t>(col - 1);
      lxw_format* format = formats.For(grid_.Look(row, col), false);
      if (cell.kind == SheetCell::Kind::Number) {
        // The value itself goes out, not its DisplayText, so that the reader of the file can
        // calculate with it.
        worksheet_write_number(sheet, r, c, cell.number, format);
      } else {
        worksheet_write_string(sheet, r, c, Utf8(cell.text).c_str(), format);
      }
    }
  }

  // The sheet's header codes mean the same in the workbook, so the text passes on with its codes.
  if (!print_.header.empty()) worksheet_set_header(sheet, HeaderText(print_.header).c_str());
  if (!print_.footer.empty()) worksheet_set_footer(sheet, HeaderText(print_.footer).c_str());
  // With headings, "A1:J12" becomes A1:J13 in the file. An area from row 3 starts at the file's
  // row 4 and leaves the heading row outside. Text that is no reference sets no area.
  if (const auto area = ReadCellReference(print_.area)) {
    // The heading row joins the area, as it does the printed page.
    worksheet_print_area(sheet, area->row1 == 1 ? 0 : static_cast<lxw_row_t>(area->row1 - 1 + shift),
                         static_cast<lxw_col_t>(area->col1 - 1), static_cast<lxw_row_t>(area->row2 - 1 + shift),
                         static_cast<lxw_col_t>(area->col2 - 1));
  }
  // The file's first row comes again on each page, but only when it really holds headings.
  if (headings && print_.columnHeadings) worksheet_repeat_rows(sheet, 0, 0);
  if (print_.gridLines) worksheet_gridlines(sheet, LXW_SHOW_PRINT_GRIDLINES);
  // One page wide and, by the 0, as many pages high as the rows need.
  if (print_.fitToWidth) worksheet_fit_to_pages(sheet, 1, 0);
  if (print_.rowNumbers) worksheet_print_row_col_headers(sheet);
  // Closing also frees the workbook, and with it the sheet and the formats, so nothing may use
  // them afterwards.
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace spreadsheet
