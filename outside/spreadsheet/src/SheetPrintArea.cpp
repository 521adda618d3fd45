// Cell references and header codes.
#include "SheetPrintArea.h"

#include <cctype>

namespace spreadsheet {
namespace {

// One corner: optional '$', one or two letters, optional '$', a row.
bool ReadCorner(const std::string& text, size_t& i, long& row, long& col) {
  // Past the end this gives 0, which is neither letter nor digit, so the loops stop there by
  // themselves. The cast keeps letters above 127 from reaching isalpha as negative values.
  auto at = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
  if (at(i) == '$') ++i;
  const size_t letters = i;
  // Letters count in base 26 with A as 1: J is 10 and AB is 1 * 26 + 2 = 28.
  col = 0;
  while (std::isalpha(at(i)) && i - letters < 2) col = col * 26 + (std::toupper(at(i++)) - 'A' + 1);
  // A third letter refuses the reference instead of being cut off.
  if (i == letters || std::isalpha(at(i))) return false;
  if (at(i) == '$') ++i;
  const size_t digits = i;
  row = 0;
  while (std::isdigit(at(i)) && i - digits < 6) row = row * 10 + (at(i++) - '0');
  // Six digits at most keep the row from overflowing; a seventh refuses the reference.
  if (i == digits || std::isdigit(at(i))) return false;
  return row >= 1 && row <= kMaxRows && col >= 1 && col <= kMaxColumns;
}

}  // namespace

// Both corners read on from the same position, and the whole text must be used up: "A1:J12x" gives
// none.
std::optional<SheetRange> ReadCellReference(const std::string& text) {
  size_t i = 0;
  SheetRange range;
  if (!ReadCorner(text, i, range.row1, range.col1)) return std::nullopt;
  // A single cell is its own far corner: "B3" is row 3 to 3, column 2 to 2.
  range.row2 = range.row1, range.col2 = range.col1;
  if (i < text.size()) {
    if (text[i++] != ':' || !ReadCorner(text, i, range.row2, range.col2) || i != text.size()) return std::nullopt;
  }
  // Rows and columns are ordered each for themselves, so "J1:A12" becomes A1:J12.
  if (range.row2 < range.row1) std::swap(range.row1, range.row2);
  if (range.col2 < range.col1) std::swap(range.col1, range.col2);
  return range;
}

// Bold carries over from one section to the next until another &B. On page 2, "&LVare &BSide &P"
// gives the left section "Vare " plain and "Side 2" bold.
HeaderSections ReadHeaderCodes(const std::string& codes, int page) {
  HeaderSections sections;
  std::vector<HeaderRun>* section = &sections.centre;
  bool bold = false;
  auto add = [&](const std::string& text) {
    // A run starts only when text arrives, so codes alone make no empty runs.
    if (section->empty() || section->back().bold != bold) section->push_back(HeaderRun{{}, bold});
    section->back().text += text;
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != '&') {
      add(std::string(1, codes[i]));
      continue;
    }
    // A lone ampersand at the end is dropped.
    if (++i >= codes.size()) break;
    switch (std::toupper(static_cast<unsigned char>(codes[i]))) {
      case 'L': section = &sections.left; break;
      case 'C': section = &sections.centre; break;
      case 'R': section = &sections.right; break;
      case 'B': bold = !bold; break;
      case 'P': add(std::to_string(page)); break;
      case '&': add("&"); break;
      default: break;
    }
  }
  return sections;
}

}  // namespace spreadsheet
