// Print areas and the codes of print headers and footers, read.
#include "SheetPrintArea.h"

#include <gtest/gtest.h>

using spreadsheet::HeaderRun;
using spreadsheet::SheetRange;

namespace {

std::string Describe(const std::vector<HeaderRun>& runs) {
  std::string out;
  for (const HeaderRun& run : runs) out += (run.bold ? "[B]" : "[ ]") + run.text;
  return out;
}

}  // namespace

TEST(SheetPrintArea, CellReferencesReadAsRanges) {
  struct Case {
    const char* text;
    std::optional<SheetRange> range;
  } cases[] = {
      {"A1:J12", SheetRange{1, 1, 12, 10}},   {"$A$1:$J$12", SheetRange{1, 1, 12, 10}},
      {"b3", SheetRange{3, 2, 3, 2}},          {"J12:A1", SheetRange{1, 1, 12, 10}},
      {"IV16384", SheetRange{16384, 256, 16384, 256}},
      {"A1:J", std::nullopt},                  {"A0", std::nullopt},       {"IW1", std::nullopt},
      {"A16385", std::nullopt},                {"ABC1", std::nullopt},     {"A1:B2:C3", std::nullopt},
      {"1A", std::nullopt},                    {"", std::nullopt},         {"A1 ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(spreadsheet::ReadCellReference(c.text), c.range) << c.text;
}

TEST(SheetPrintArea, HeaderCodesMakeSectionsBoldRunsAndPageNumbers) {
  struct Case {
    const char* codes;
    int page;
    const char *left, *centre, *right;
  } cases[] = {
      {"&C &B TOVREN : Skap 1", 1, "", "[ ] [B] TOVREN : Skap 1", ""},
      {"&C&P", 7, "", "[ ]7", ""},
      {"Side &P", 2, "", "[ ]Side 2", ""},
      {"&LA&CB&RC", 1, "[ ]A", "[ ]B", "[ ]C"},
      {"&B&&&B en", 1, "", "[B]&[ ] en", ""},
      {"&Zx&", 1, "", "[ ]x", ""},  // an unknown code and a lone ampersand are left out
  };
  for (const Case& c : cases) {
    const auto sections = spreadsheet::ReadHeaderCodes(c.codes, c.page);
    EXPECT_EQ(Describe(sections.left), c.left) << c.codes;
    EXPECT_EQ(Describe(sections.centre), c.centre) << c.codes;
    EXPECT_EQ(Describe(sections.right), c.right) << c.codes;
  }
}
