#pragma once
// The in-memory sheet behind the spreadsheet control: cells holding a text
// or a number, their formats (by sheet, column, row and cell, the most
// particular one winning), column headings, widths and hidden columns.
// Rows and columns count from 1; a range's row or column -1 stands for all
// of them.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spreadsheet {

inline constexpr long kMaxRows = 16384;
inline constexpr long kMaxColumns = 256;
// Widths are in twips (1/1440 inch).
inline constexpr short kDefaultColumnWidth = 1000;
inline constexpr short kRowHeight = 255;

struct SheetRange {
  long row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  bool AllRows() const { return row1 == -1; }
  bool AllColumns() const { return col1 == -1; }
  bool Contains(long row, long col) const {
    return (AllRows() || (row >= row1 && row <= row2)) && (AllColumns() || (col >= col1 && col <= col2));
  }
  bool operator==(const SheetRange&) const = default;
};

struct SheetFont {
  std::string name = "Arial";
  short size = 10;  // points
  bool bold = false, italic = false, underline = false, strikeout = false;
  long colour = 0;  // COLORREF
  bool operator==(const SheetFont&) const = default;
};

// Horizontal alignment: 0 general (texts left, numbers right), 1 left,
// 2 centre, 3 right. Vertical: 0 top, 1 centre, 2 bottom.
struct SheetStyle {
  std::optional<std::string> numberFormat;
  std::optional<long> horizontal;
  std::optional<long> vertical;
  std::optional<bool> wrap;
  std::optional<bool> locked;
  std::optional<SheetFont> font;
};

// What a cell shows: every attribute resolved.
struct SheetLook {
  std::string numberFormat = "General";
  long horizontal = 0;
  long vertical = 2;
  bool wrap = false;
  bool locked = false;
  SheetFont font;
};

struct SheetCell {
  enum class Kind { Empty, Text, Number } kind = Kind::Empty;
  std::string text;
  double number = 0;
};

class CSheetGrid {
 public:
  // ---- Contents ----
  const SheetCell& Cell(long row, long col) const;
  void SetText(long row, long col, const std::string& text);
  void SetNumber(long row, long col, double value);
  // The text a cell shows: its text, or its number in its format.
  std::string DisplayText(long row, long col) const;
  // The last row and column holding a text or a number; 0 when none.
  long LastRow() const;
  long LastColumn() const;
  // 1 contents, 2 formats, 3 both; the range as given (none when its end
  // lies before its start).
  void Clear(const SheetRange& range, long type);

  // ---- Formats ----
  SheetLook Look(long row, long col) const;
  const SheetStyle& SheetDefault() const { return sheet_; }
  // Sets one attribute over a range: the whole sheet, whole columns, whole
  // rows or cells; what more particular layers said of it goes.
  void ApplyNumberFormat(const SheetRange& range, const std::string& format);
  void ApplyHorizontal(const SheetRange& range, long alignment);
  void ApplyVertical(const SheetRange& range, long alignment);
  void ApplyWrap(const SheetRange& range, bool wrap);
  void ApplyLocked(const SheetRange& range, bool locked);
  void ApplyFont(const SheetRange& range, const SheetFont& font);
  // Number format and alignments back to the sheet's own.
  void ClearFormats(const SheetRange& range);

  // ---- Columns ----
  std::string Heading(long col) const;
  void SetHeading(long col, const std::string& text);
  short Width(long col) const;
  void SetWidth(long col, short width);
  bool IsHidden(long col) const;
  void SetHidden(long col, bool hidden);

  // Sorts rows row1..row2 by up to three key columns (0: none; negative:
  // descending): numbers before texts, texts without regard to case,
  // empty cells last, equal rows in their order. Only columns col1..col2
  // move.
  void SortRows(const SheetRange& range, const std::vector<long>& keys);

 private:
  template <typename Member, typename Value>
  void Apply(const SheetRange& range, Member member, const Value& value);
  SheetStyle* CellStyleFor(long row, long col);

  std::map<std::pair<long, long>, SheetCell> cells_;
  std::map<std::pair<long, long>, SheetStyle> cellStyles_;
  std::map<long, SheetStyle> rowStyles_;
  std::map<long, SheetStyle> columnStyles_;
  SheetStyle sheet_;
  std::map<long, std::string> headings_;
  std::map<long, short> widths_;
  std::map<long, bool> hidden_;
};

// A number as a format shows it: "General" or a pattern of '0', '#', one
// optional '.', and ',' for thousands ("#.00", "0.00", "#,##0"). Empty
// optional when the format is none of these.
std::optional<std::string> FormatNumber(double value, const std::string& format);
bool IsNumberFormat(const std::string& format);

}  // namespace spreadsheet
