// The sheet's cells, format layers and columns.
#include "spreadsheet/SheetGrid.h"

#include <algorithm>

namespace spreadsheet {
namespace {

// Cell hands out a reference, so a place with no entry needs an object that outlives the call; all
// such places share this one.
const SheetCell kEmptyCell;

// A layer that says nothing leaves what a broader layer gave. Called from broad to particular, the
// last layer with a value wins.
template <typename T>
void Resolve(T& into, const std::optional<T>& layer) {
  if (layer) into = *layer;
}

// An attribute added to SheetStyle needs its line here too, or it would be stored by Apply and
// never show in Look.
void ResolveStyle(SheetLook& look, const SheetStyle& style) {
  Resolve(look.numberFormat, style.numberFormat);
  Resolve(look.horizontal, style.horizontal);
  Resolve(look.vertical, style.vertical);
  Resolve(look.wrap, style.wrap);
  Resolve(look.locked, style.locked);
  Resolve(look.font, style.font);
}

}  // namespace

// The reference stays good while other cells are written, but not after this cell is erased, as
// SetText with an empty text, Clear and SortRows do.
const SheetCell& CSheetGrid::Cell(long row, long col) const {
  auto it = cells_.find({row, col});
  return it == cells_.end() ? kEmptyCell : it->second;
}

// An empty text removes the entry instead of storing it, so that LastRow and LastColumn shrink
// again when the outermost cell is emptied.
void CSheetGrid::SetText(long row, long col, const std::string& text) {
  if (text.empty()) {
    cells_.erase({row, col});
    return;
  }
  cells_[{row, col}] = SheetCell{SheetCell::Kind::Text, text, 0};
}

// Only the value is kept. DisplayText makes the text anew each time, so a later change of format
// shows without writing the number again.
void CSheetGrid::SetNumber(long row, long col, double value) {
  cells_[{row, col}] = SheetCell{SheetCell::Kind::Number, {}, value};
}

// A number is shown by the format that Look resolves for its place; where FormatNumber gives no
// text the cell reads as empty.
std::string CSheetGrid::DisplayText(long row, long col) const {
  const SheetCell& cell = Cell(row, col);
  if (cell.kind != SheetCell::Kind::Number) return cell.text;
  return FormatNumber(cell.number, Look(row, col).numberFormat).value_or("");
}

// Only cells with contents count, not formats, headings or widths. A sheet without cells gives 0,
// so a range from row 1 to LastRow is then 1..0.
long CSheetGrid::LastRow() const {
  long last = 0;
  for (const auto& entry : cells_) last = std::max(last, entry.first.first);
  return last;
}

long CSheetGrid::LastColumn() const {
  long last = 0;
  for (const auto& entry : cells_) last = std::max(last, entry.first.second);
  return last;
}

// The type is a set of bits: 1 takes the contents, 2 the formats, 3 both.
void CSheetGrid::Clear(const SheetRange& range, long type) {
  // An empty sheet's range up to its last cell is 1,1 to 0,0 and clears nothing. A direction that
  // covers everything has no real bounds, so it is left out of the test.
  if ((!range.AllRows() && range.row2 < range.row1) || (!range.AllColumns() && range.col2 < range.col1)) return;
  if (type & 1) std::erase_if(cells_, [&](const auto& e) { return range.Contains(e.first.first, e.first.second); });
  if (type & 2) {
    std::erase_if(cellStyles_, [&](const auto& e) { return range.Contains(e.first.first, e.first.second); });
    // A column's layer goes only when the range covers whole columns; row 1 stands for any row
    // here. Clearing the formats of rows 2 to 3 in a column of "0.00" leaves "0.00" showing.
    if (range.AllRows()) std::erase_if(columnStyles_, [&](const auto& e) { return range.Contains(1, e.first); });
    if (range.AllColumns()) std::erase_if(rowStyles_, [&](const auto& e) { return range.Contains(e.first, 1); });
    if (range.AllRows() && range.AllColumns()) sheet_ = SheetStyle{};
  }
}

// The layers go from broad to particular: sheet, column, row, cell. With "General" on the sheet,
// "0.00" on column 9 and nothing on row 3 or the cell, (3, 9) resolves to "0.00". Row 0 gives the
// look of the column headings.
SheetLook CSheetGrid::Look(long row, long col) const {
  SheetLook look;
  ResolveStyle(look, sheet_);
  if (auto it = columnStyles_.find(col); it != columnStyles_.end()) ResolveStyle(look, it->second);
  if (auto it = rowStyles_.find(row); it != rowStyles_.end()) ResolveStyle(look, it->second);
  if (auto it = cellStyles_.find({row, col}); it != cellStyles_.end()) ResolveStyle(look, it->second);
  return look;
}

// One attribute over a range, in the layer the range names; the more
// particular layers inside it forget the attribute so that it shows.
template <typename Member, typename Value>
void CSheetGrid::Apply(const SheetRange& range, Member member, const Value& value) {
  // Only the one attribute is dropped; a cell keeps its font when its column gets a new number
  // format.
  auto forget = [&](auto& layers, auto inside) {
    for (auto& [key, style] : layers)
      if (inside(key)) style.*member = std::nullopt;
  };
  auto cellInside = [&](const std::pair<long, long>& key) { return range.Contains(key.first, key.second); };
  if (range.AllRows() && range.AllColumns()) {
    sheet_.*member = value;
    forget(columnStyles_, [](long) { return true; });
    forget(rowStyles_, [](long) { return true; });
    forget(cellStyles_, cellInside);
  } else if (range.AllRows()) {
    // One entry per column, not per cell, so cells written later take the value as well.
    for (long col = range.col1; col <= range.col2; ++col) columnStyles_[col].*member = value;
    forget(cellStyles_, cellInside);
  } else if (range.AllColumns()) {
    for (long row = range.row1; row <= range.row2; ++row) rowStyles_[row].*member = value;
    forget(cellStyles_, cellInside);
  } else {
    for (long row = range.row1; row <= range.row2; ++row)
      for (long col = range.col1; col <= range.col2; ++col) cellStyles_[{row, col}].*member = value;
  }
}

void CSheetGrid::ApplyNumberFormat(const SheetRange& range, const std::string& format) {
  Apply(range, &SheetStyle::numberFormat, format);
}
void CSheetGrid::ApplyHorizontal(const SheetRange& range, long alignment) {
  Apply(range, &SheetStyle::horizontal, alignment);
}
void CSheetGrid::ApplyVertical(const SheetRange& range, long alignment) {
  Apply(range, &SheetStyle::vertical, alignment);
}
void CSheetGrid::ApplyWrap(const SheetRange& range, bool wrap) { Apply(range, &SheetStyle::wrap, wrap); }
void CSheetGrid::ApplyLocked(const SheetRange& range, bool locked) { Apply(range, &SheetStyle::locked, locked); }
void CSheetGrid::ApplyFont(const SheetRange& range, const SheetFont& font) { Apply(range, &SheetStyle::font, font); }

// The attributes are set to the sheet's own values rather than removed. With a sheet of "General",
// a column of "0.00" is given "General". Font, wrap and lock stay as they are.
void CSheetGrid::ClearFormats(const SheetRange& range) {
  const SheetLook plain;
  const SheetLook sheet = [&] {
    SheetLook look;
    ResolveStyle(look, sheet_);
    return look;
  }();
  // For the whole sheet the sheet's layer is itself what is reset, so the values come from a
  // default SheetLook instead.
  const bool whole = range.AllRows() && range.AllColumns();
  ApplyNumberFormat(range, whole ? plain.numberFormat : sheet.numberFormat);
  ApplyHorizontal(range, whole ? plain.horizontal : sheet.horizontal);
  ApplyVertical(range, whole ? plain.vertical : sheet.vertical);
}

std::string CSheetGrid::Heading(long col) const {
  auto it = headings_.find(col);
  return it == headings_.end() ? std::string() : it->second;
}

void CSheetGrid::SetHeading(long col, const std::string& text) { headings_[col] = text; }

// In twips; a column that was never given a width has the default one.
short CSheetGrid::Width(long col) const {
  auto it = widths_.find(col);
  return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

void CSheetGrid::SetWidth(long col, short width) { widths_[col] = width; }

bool CSheetGrid::IsHidden(long col) const {
  auto it = hidden_.find(col);
  return it != hidden_.end() && it->second;
}

void CSheetGrid::SetHidden(long col, bool hidden) { hidden_[col] = hidden; }

}  // namespace spreadsheet
