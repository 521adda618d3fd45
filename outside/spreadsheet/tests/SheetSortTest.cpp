// Sorting rows by up to three key columns through dispatch id 0xE6.
#include "SheetTestSupport.h"

#include <vector>

using namespace sheettest;

namespace {

// A cell value as a test writes it: "#12" is the number 12, "" empty, any
// other text a text.
void Put(CSheet& sheet, LONG row, LONG col, const std::string& value) {
  if (value.empty()) return;
  if (value[0] == '#') {
    sheet.SetNumberRC(row, col, std::stod(value.substr(1)));
  } else {
    sheet.SetTextRC(row, col, value.c_str());
  }
}

std::vector<std::string> Column(CSheet& sheet, LONG col, LONG rows) {
  std::vector<std::string> out;
  for (LONG row = 1; row <= rows; ++row) out.emplace_back(sheet.GetTextRC(row, col));
  return out;
}

}  // namespace

TEST(SheetSort, OneKeyOrdersNumbersBeforeTextsAndTextsWithoutCase) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // column 1
    LONG key;
    std::vector<std::string> sorted;
  } cases[] = {
      {"numbers before texts", {"b", "#10", "a", "#2"}, 1, {"2", "10", "a", "b"}},
      {"case ignored", {"quenor", "Abb", "QUENOR", "abc"}, 1, {"Abb", "abc", "quenor", "QUENOR"}},
      {"Norwegian letters folded", {"\xC6re", "\xE6ra", "\xE5l"}, 1, {"\xE5l", "\xE6ra", "\xC6re"}},
      {"empty cells last", {"", "b", "#1", "a"}, 1, {"1", "a", "b", ""}},
      {"descending, empty still last", {"a", "", "#3", "c"}, -1, {"c", "a", "3", ""}},
      {"texts of digits are texts", {"#100", "20", "#3"}, 1, {"3", "100", "20"}},
  };
  for (const Case& c : cases) {
    HostedSheet hosted;
    CSheet& sheet = hosted.sheet();
    const LONG rows = static_cast<LONG>(c.keys.size());
    for (LONG row = 1; row <= rows; ++row) {
      Put(sheet, row, 1, c.keys[size_t(row - 1)]);
      sheet.SetTextRC(row, 2, ("line " + std::to_string(row)).c_str());
    }
    sheet.Sort(1, 1, rows, 2, TRUE, c.key, 0, 0);
    EXPECT_EQ(Column(sheet, 1, rows), c.sorted) << c.name;
    // The other cells move with their rows.
    for (LONG row = 1; row <= rows; ++row) {
      const std::string line(sheet.GetTextRC(row, 2));
      const size_t from = std::stoul(line.substr(5));
      EXPECT_EQ(c.keys[from - 1].empty() ? "" : c.keys[from - 1].substr(c.keys[from - 1][0] == '#'),
                std::string(sheet.GetTextRC(row, 1)))
          << c.name;
    }
  }
}

TEST(SheetSort, ThreeKeysAndEqualRowsKeepTheirOrder) {
  // Provider, category (column 11), reference (column 4): the dialog's keys.
  const std::vector<std::vector<std::string>> rows = {
      // col 1, col 4, col 11, col 8 (the line's own mark)
      {"Quenor", "R2", "B", "first"},  {"Abb", "R9", "A", "second"}, {"quenor", "R1", "B", "third"},
      {"Quenor", "R1", "A", "fourth"}, {"Quenor", "R1", "B", "fifth"}, {"Abb", "R9", "A", "sixth"},
  };
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  for (LONG row = 1; row <= LONG(rows.size()); ++row) {
    const auto& r = rows[size_t(row - 1)];
    sheet.SetTextRC(row, 1, r[0].c_str());
    sheet.SetTextRC(row, 4, r[1].c_str());
    sheet.SetTextRC(row, 11, r[2].c_str());
    sheet.SetTextRC(row, 8, r[3].c_str());
  }
  sheet.Sort(1, 1, 6, 11, TRUE, 1, 11, 4);
  EXPECT_EQ(Column(sheet, 8, 6),
            (std::vector<std::string>{"second", "sixth", "fourth", "third", "fifth", "first"}));
}

TEST(SheetSort, OnlyTheRangeMovesAndItsCellsKeepTheirFormats) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetNumberRC(1, 1, 3), sheet.SetNumberRC(2, 1, 1), sheet.SetNumberRC(3, 1, 2);
  sheet.SetNumberRC(1, 2, 30), sheet.SetNumberRC(2, 2, 10), sheet.SetNumberRC(3, 2, 20);
  sheet.SetTextRC(1, 3, "outside"), sheet.SetTextRC(4, 1, "below");
  sheet.SetSelection(2, 2, 2, 2);
  sheet.PutText(0x54, "#.00");  // the cell with 10
  sheet.Sort(1, 1, 3, 2, TRUE, 1, 0, 0);
  EXPECT_EQ(Column(sheet, 1, 4), (std::vector<std::string>{"1", "2", "3", "below"}));
  EXPECT_EQ(Column(sheet, 2, 3), (std::vector<std::string>{"10.00", "20", "30"}));
  EXPECT_STREQ(sheet.GetTextRC(1, 3), "outside");
}

TEST(SheetSort, ABadSortIsRefusedAndChangesNothing) {
  HostedSheet hosted;
  CSheet& sheet = hosted.sheet();
  sheet.SetTextRC(1, 1, "b"), sheet.SetTextRC(2, 1, "a");
  struct Case {
    LONG r1, c1, r2, c2;
    BOOL rows;
    LONG k1;
  } cases[] = {
      {1, 1, 2, 2, TRUE, 3},      // a key outside the range
      {1, 1, 2, 2, FALSE, 1},     // columns are not sorted
      {-1, 1, -1, 2, TRUE, 1},    // whole columns
      {0, 1, 2, 2, TRUE, 1},      // row 0
  };
  for (const Case& c : cases) {
    try {
      sheet.Sort(c.r1, c.c1, c.r2, c.c2, c.rows, c.k1, 0, 0);
      ADD_FAILURE() << c.r1 << " " << c.k1;
    } catch (COleDispatchException* e) {
      EXPECT_GE(e->m_wCode, 20001);
      EXPECT_FALSE(e->m_strDescription.IsEmpty());
      e->Delete();
    }
  }
  EXPECT_STREQ(sheet.GetTextRC(1, 1), "b");
}
