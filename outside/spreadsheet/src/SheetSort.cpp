// Sorting rows of the sheet by key columns.
#include "spreadsheet/SheetGrid.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace spreadsheet {
namespace {

// Windows-1252 letters folded to lower case (A-Z, À-Þ but ×).
unsigned char Fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // In this block, too, the small letter lies 32 above the capital: Ø is D8, ø is F8. D7 is the
  // multiplication sign and has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  // Š, Œ and Ž have their small letters 16 higher.
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  // Ÿ, whose small letter stands alone at FF.
  if (c == 0x9F) return 0xFF;
  return c;
}

// Letters rank by their folded code, and where one text begins the other the shorter goes first:
// "dør" equals "DØR" and comes before "Døren".
int CompareTexts(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(static_cast<unsigned char>(a[i])), y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Numbers first, then texts; empty cells are left to the caller.
int CompareCells(const SheetCell& a, const SheetCell& b) {
  using Kind = SheetCell::Kind;
  if (a.kind != b.kind) return a.kind == Kind::Number ? -1 : 1;
  if (a.kind == Kind::Number) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  return CompareTexts(a.text, b.text);
}

}  // namespace

// Keys are column numbers, negative for falling order, and the first key that tells two rows apart
// decides: {2, -5} sorts by column 2 and, among equals, by column 5 from high to low. Formats of
// whole rows and columns stay where they are.
void CSheetGrid::SortRows(const SheetRange& range, const std::vector<long>& keys) {
  const long count = range.row2 - range.row1 + 1;
  // This also stops a reversed range, whose count would be no size for the vector.
  if (count < 2) return;
  std::vector<long> order(static_cast<size_t>(count));
  // Row numbers are sorted, not cells; nothing in the sheet moves until the order is settled.
  std::iota(order.begin(), order.end(), range.row1);
  auto less = [&](long ra, long rb) {
    for (long key : keys) {
      if (key == 0) continue;
      const long col = std::labs(key);
      const SheetCell& a = Cell(ra, col);
      const SheetCell& b = Cell(rb, col);
      const bool emptyA = a.kind == SheetCell::Kind::Empty, emptyB = b.kind == SheetCell::Kind::Empty;
      // Empty cells go last whichever the direction.
      if (emptyA != emptyB) return emptyB;
      if (emptyA) continue;
      const int c = CompareCells(a, b);
      if (c != 0) return key > 0 ? c < 0 : c > 0;
    }
    // Rows equal in all keys count as equal, and the stable sort leaves them in their former
    // order.
    return false;
  };
  std::stable_sort(order.begin(), order.end(), less);

  // The cells and their own formats move with their rows.
  std::map<std::pair<long, long>, SheetCell> movedCells;
  std::map<std::pair<long, long>, SheetStyle> movedStyles;
  for (long i = 0; i < count; ++i) {
    // If rows 5 to 7 sort to 7, 5, 6, row 7 moves to 5, row 5 to 6 and row 6 to 7. The moves are
    // gathered aside, as a target row may still hold cells waiting for their turn.
    const long from = order[static_cast<size_t>(i)], to = range.row1 + i;
    for (long col = range.col1; col <= range.col2; ++col) {
      if (auto it = cells_.find({from, col}); it != cells_.end()) movedCells[{to, col}] = it->second;
      if (auto it = cellStyles_.find({from, col}); it != cellStyles_.end()) movedStyles[{to, col}] = it->second;
    }
  }
  const SheetRange block{range.row1, range.col1, range.row2, range.col2};
  // The old block must be emptied before the merge, because merge does not replace a key that is
  // already there. A place that gets no cell ends up empty.
  std::erase_if(cells_, [&](const auto& e) { return block.Contains(e.first.first, e.first.second); });
  std::erase_if(cellStyles_, [&](const auto& e) { return block.Contains(e.first.first, e.first.second); });
  cells_.merge(movedCells);
  cellStyles_.merge(movedStyles);
}

}  // namespace spreadsheet
