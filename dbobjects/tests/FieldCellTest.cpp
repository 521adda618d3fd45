// The list's row objects without windows: columns of a row, the bound
// record members of the object preview, time stamps compared, and the
// order in which the list sorts its rows.
#include "DBField.h"
#include "DynaTabList.h"
#include "Field.h"

#include "framework/Exception.h"
#include "sqelta/DifferentDateTime.h"
#include "sqelta/FieldText.h"
#include "testsupport/FrameworkThrow.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads a row back through its public calls. The EXPECT inside also checks that each index below
// GetColumnCount can be read.
std::vector<std::string> Columns(CField& row) {
  std::vector<std::string> out;
  for (int i = 0; i < row.GetColumnCount(); ++i) {
    CString text;
    EXPECT_TRUE(row.GetColumnText(i, text));
    out.emplace_back(text);
  }
  return out;
}

using Texts = std::vector<std::string>;

// The constructor takes the item value, the number of columns and then that many texts. Removing
// column 0 moves the later ones down, so X becomes column 0, and GetText joins the columns with
// tabs.
TEST(FieldCells, ColumnsOfARowOfThreeTexts) {
  CField row(7, 3, "A", "B", "C");
  CString text;
  ASSERT_TRUE(row.GetColumnText(1, text));
  EXPECT_STREQ(text, "B");
  EXPECT_EQ(row.GetItemData(), 7u);
  row.SetColumnText(1, "X");
  EXPECT_EQ(Columns(row), (Texts{"A", "X", "C"}));
  // Index 3 is just past the last column. The call changes nothing and does not add a column.
  row.SetColumnText(3, "Y");
  EXPECT_EQ(Columns(row), (Texts{"A", "X", "C"}));
  row.RemoveColumn(0);
  EXPECT_EQ(Columns(row), (Texts{"X", "C"}));
  EXPECT_STREQ(row.GetText(), "X\tC");
  // A failed read must leave the caller's text as it was, so it gets a value that would show a
  // change.
  text = "kept";
  EXPECT_FALSE(row.GetColumnText(2, text));
  EXPECT_STREQ(text, "kept");
}

// Empty texts are columns like any other, wherever they stand.
TEST(FieldCells, EmptyTextsKeepTheirColumns) {
  struct Case {
    Texts given;
    Texts expected;
  };
  // The empty text stands first, last, alone with another empty one and in the middle, since a row
  // that is split at separators could lose a column at each of these places.
  const Case cases[] = {{{"", "X"}, {"", "X"}},
                        {{"A", ""}, {"A", ""}},
                        {{"", ""}, {"", ""}},
                        {{"X"}, {"X"}},
                        {{"A", "", "C"}, {"A", "", "C"}}};
  for (const auto& c : cases) {
    std::vector<LPCSTR> texts;
    for (const auto& t : c.given) texts.push_back(t.c_str());
    CField row;
    row.SetRow(1, (int)texts.size(), texts.data());
    EXPECT_EQ(Columns(row), c.expected);
  }
  CField one(0, 1, "X");
  one.SetColumnText(0, "Y");
  EXPECT_EQ(Columns(one), (Texts{"Y"}));
  // A row built by AddColumn must count an empty first text as a column, or X would land in column
  // 0.
  CField added;
  const CString empty, x("X");
  added.AddColumn(&empty);
  added.AddColumn(&x);
  EXPECT_EQ(Columns(added), (Texts{"", "X"}));
  added.SetColumnText(1, "");
  EXPECT_EQ(Columns(added), (Texts{"", ""}));
}

TEST(FieldCells, AttributesAndAssignment) {
  CField row(3, 2, "A", "B");
  EXPECT_EQ(row.GetColumnAttr(0), 1);
  EXPECT_EQ(row.GetColumnAttr(1), 1);
  // The row has two columns, so attribute 2 does not exist yet and reading it throws.
  EXPECT_TRUE(tvtest::ThrowsFrameworkException<CInvalidArgException>([&] { row.GetColumnAttr(2); }));
  // Writing past the end extends the attributes instead of failing, even though the row has only
  // two texts.
  row.SetColumnAttr(4, 9);
  EXPECT_EQ(row.GetColumnAttr(4), 9);
  CDWordArray columns;
  // The low word is 50 in both entries and the high word differs. The high word becomes the
  // attribute: column 0 changes from 1 to 0 and column 1 stays 1.
  columns.Add(MAKELONG(50, 0));
  columns.Add(MAKELONG(50, 1));
  row.ApplyColumnFlags(columns);
  EXPECT_EQ(row.GetColumnAttr(0), 0);
  EXPECT_EQ(row.GetColumnAttr(1), 1);
  row.SetSelected(TRUE);
  CField target;
  // The height belongs to the target and survives the assignment, while texts, attributes,
  // selection and item value come from the source.
  target.SetHeight(33);
  target = row;
  EXPECT_EQ(target.GetHeight(), 33);
  EXPECT_EQ(Columns(target), (Texts{"A", "B"}));
  EXPECT_TRUE(target.IsSelected());
  EXPECT_EQ(target.GetItemData(), 3u);
  EXPECT_EQ(target.GetColumnAttr(4), 9);
}

struct Members {
  LONG id = 5;
  short qty = 7;
  char name[10] = "Brytar";
  float f = 0.5f;
  double d = 2.25;
  tagdatetime stamp{};
  BYTE decimal[6]{};
};

// Init binds a row to a member and returns whether it can be edited. The item value then tells the
// kind: 0 for a key, 1 for an editable column, 2 for one that is only shown. A string of size 0
// has no room even for a terminator, so it shows nothing and is not editable.
TEST(FieldCells, BoundMembersShowTheirValues) {
  Members m;
  m.stamp.year = 2024;
  m.stamp.month = 2;  // March
  m.stamp.day = 9;
  m.stamp.hour = 14;
  m.stamp.minute = 5;
  struct Case {
    void* value;
    tagFIELDTYPE type;
    int size;
    BOOL key;
    const char* text;  // null: not checked
    BOOL editable;
    DWORD kind;
  };
  const Case cases[] = {
      {&m.id, FT_LONG, 4, TRUE, "5", TRUE, 0},         {&m.qty, FT_SHORT, 2, FALSE, "7", TRUE, 1},
      {m.name, FT_STRING, 10, FALSE, "Brytar", TRUE, 1}, {m.name, FT_STRING, 0, FALSE, "", FALSE, 2},
      {&m.f, FT_FLOAT, 4, FALSE, "0.5", TRUE, 1},      {&m.d, FT_DOUBLE, 8, FALSE, "2.25", TRUE, 1},
      {&m.stamp, FT_TIMESTAMP, 16, FALSE, nullptr, FALSE, 2},
      {&m.stamp, FT_TIME, 16, FALSE, "XXXXXXX", FALSE, 2},
      {&m.stamp, FT_DATE, 16, FALSE, "XXXXXXX", FALSE, 2},
      {m.decimal, FT_DECIMAL, 6, FALSE, "XXXXXXX", FALSE, 2}};
  for (const auto& c : cases) {
    CDBField row;
    EXPECT_EQ(row.Init("Felt", c.value, c.type, c.size, c.key), c.editable) << c.type;
    EXPECT_EQ(row.GetItemData(), c.kind) << c.type;
    CString name, text;
    row.GetColumnText(0, name);
    row.GetColumnText(1, text);
    EXPECT_STREQ(name, "Felt");
    if (c.text) {
      EXPECT_STREQ(text, c.text) << c.type;
    }
  }
  // The time stamp shows its date and time as the user's locale writes them.
  SYSTEMTIME time{};
  time.wYear = 2024;
  // SYSTEMTIME counts months from 1 and tagdatetime from 0, so the stored 2 must appear as 3.
  time.wMonth = 3;
  time.wDay = 9;
  time.wHour = 14;
  time.wMinute = 5;
  CString date, clock, shown;
  FieldDateTimeText(&time, date, clock);
  CDBField stamp;
  stamp.Init("Stamp", &m.stamp, FT_TIMESTAMP, 16, FALSE);
  stamp.GetColumnText(1, shown);
  EXPECT_STREQ(shown, date + " " + clock);
  // Even the text that the row itself shows is refused, because a time stamp cannot be edited
  // here.
  EXPECT_FALSE(stamp.SetValueFromText(shown));
}

// Each accepted text is followed by one that must be refused, and the member is read again to show
// that a refusal leaves the last good value in place.
TEST(FieldCells, EditedTextsGoBackIntoTheMembers) {
  Members m;
  CDBField id, qty, name, f, d, decimal;
  id.Init("Id", &m.id, FT_LONG, 4, TRUE);
  qty.Init("Qty", &m.qty, FT_SHORT, 2, FALSE);
  name.Init("Name", m.name, FT_STRING, 10, FALSE);
  f.Init("F", &m.f, FT_FLOAT, 4, FALSE);
  d.Init("D", &m.d, FT_DOUBLE, 8, FALSE);
  decimal.Init("Dec", m.decimal, FT_DECIMAL, 6, FALSE);

  // Leading zeros do not make the number octal or invalid; it is read as decimal 7.
  EXPECT_TRUE(id.SetValueFromText("007"));
  EXPECT_EQ(m.id, 7);
  EXPECT_FALSE(id.SetValueFromText("12abc"));
  EXPECT_EQ(m.id, 7);
  EXPECT_TRUE(qty.SetValueFromText("-32768"));
  EXPECT_EQ(m.qty, -32768);
  // One above the largest 16-bit value. Storing it cut to 16 bits would give -32768, the value
  // already there, so the return value is what tells the cases apart.
  EXPECT_FALSE(qty.SetValueFromText("32768"));
  EXPECT_EQ(m.qty, -32768);
  EXPECT_TRUE(name.SetValueFromText("123456789"));
  EXPECT_STREQ(m.name, "123456789");
  // Nine characters and the terminator fill the 10 bytes; the tenth character is refused and not
  // cut off.
  EXPECT_FALSE(name.SetValueFromText("1234567890"));
  EXPECT_STREQ(m.name, "123456789");
  // A float takes the nearest value: 0.1 has no exact 32-bit form.
  EXPECT_TRUE(f.SetValueFromText("0.1"));
  EXPECT_EQ(m.f, 0.1f);
  // A float ends near 3.4e38, so this number is valid text but out of range.
  EXPECT_FALSE(f.SetValueFromText("1e39"));
  EXPECT_FALSE(f.SetValueFromText("abc"));
  EXPECT_EQ(m.f, 0.1f);
  EXPECT_TRUE(d.SetValueFromText("0.1"));
  EXPECT_EQ(m.d, 0.1);
  EXPECT_FALSE(decimal.SetValueFromText("1"));
}

TEST(FieldCells, DifferentDateTimeIgnoresTheWeekdayAndDayOfYear) {
  tagdatetime a{}, b{};
  a.year = b.year = 2024;
  a.day_of_week = 1;
  b.day_of_week = 4;
  a.day_of_year = 10;
  b.day_of_year = 200;
  EXPECT_EQ(DifferentDateTime(&a, &b), 0);
  // Changes one member in a copy of a, so each call below shows that this member alone is enough
  // to make the stamps differ.
  const auto differs = [&](auto change) {
    tagdatetime c = a;
    change(c);
    return DifferentDateTime(&a, &c);
  };
  EXPECT_EQ(differs([](tagdatetime& t) { t.second = 1; }), 1);
  EXPECT_EQ(differs([](tagdatetime& t) { t.minute = 1; }), 1);
  EXPECT_EQ(differs([](tagdatetime& t) { t.hour = 1; }), 1);
  EXPECT_EQ(differs([](tagdatetime& t) { t.day = 1; }), 1);
  EXPECT_EQ(differs([](tagdatetime& t) { t.month = 1; }), 1);
  EXPECT_EQ(differs([](tagdatetime& t) { t.microsecond = 1; }), 1);
  EXPECT_EQ(differs([](tagdatetime& t) { t.year = 1; }), 1);
}

// The cut that the cells draw: as many leading characters as fit with
// "..." after them, measured as the font measures them.
TEST(FieldCells, ATooWideTextIsCutToWhatFitsWithThreePoints) {
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  CDC dc;
  dc.Attach(memory);
  CFont font;
  font.CreateFont(-6, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  CFont* old = dc.SelectObject(&font);
  const std::string full = "Hovedfordeling med jordfeilbryter";
  // Measures with the font selected into the memory context, the same one that FitText gets, so
  // both work with equal widths.
  const auto width = [&](const std::string& text) {
    SIZE size{};
    ::GetTextExtentPoint32(memory, text.c_str(), (int)text.size(), &size);
    return (int)size.cx;
  };
  // The last two widths are the limits: at exactly the full width the text stays whole, and one
  // pixel less forces a cut.
  for (int room : {40, 75, 120, width(full), width(full) - 1}) {
    std::string expected = full;
    if (width(full) > room) {
      // Starts three characters short, so the points never make the text longer than it was, and
      // drops one character at a time. If nothing fits, the loop ends with the three points alone.
      for (int keep = (int)full.size() - 3; keep >= 0; --keep) {
        expected = full.substr(0, keep) + "...";
        if (width(expected) <= room) break;
      }
    }
    CString text = full.c_str();
    // The rectangle starts at 10 and not at 0, so a cut that used the right edge instead of the
    // width would give another result.
    const BOOL cut = CField::FitText(&dc, text, CRect(10, 0, 10 + room, 20), 0);
    EXPECT_EQ(cut, width(full) > room) << room;
    EXPECT_EQ(std::string(text), expected) << room;
    // A caption needs 2 pixels more.
    CString caption = full.c_str();
    EXPECT_EQ(CField::FitText(&dc, caption, CRect(10, 0, 10 + room, 20), 2), width(full) + 2 > room) << room;
  }
  // The font must be out of the context before its object is destroyed, as GDI does not delete a
  // selected font. Detach then keeps the CDC from deleting the handle a second time.
  dc.SelectObject(old);
  dc.Detach();
  ::DeleteDC(memory);
}

// Hands the two rows to the list as an owner-drawn list box does, by their addresses in the item
// data. Only the sign of the result counts, so it is reduced to -1, 0 or 1.
int Compare(CDynaTabList& list, CField& a, CField& b) {
  COMPAREITEMSTRUCT cis{};
  cis.itemData1 = (ULONG_PTR)&a;
  cis.itemData2 = (ULONG_PTR)&b;
  const int r = list.CompareItem(&cis);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

TEST(ListSorting, RowsCompareByTheSortColumnOrTheItemValue) {
  CDynaTabList list;
  list.m_nSortColumn = 1;
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Numbers compare by their whole part: 9 comes before 10, 1.9 equals 1.2, and an empty text
  // equals 0. Other texts compare without regard to case, also for letters above ASCII, so b10
  // comes before B9 because 1 is less than 9.
  const Case byText[] = {{"-3", "9", -1}, {"9", "10", -1},  {"10", "-3", 1},   {"b10", "B9", -1},
                         {"1.9", "1.2", 0}, {"", "0", 0},   {"Alfa", "alfa", 0}, {"\xC5s", "\xE5s", 0}, {"\xC6", "\xE5", 1},
                         {"+5", "5", 0},  {"ab", "abc", -1}};
  for (const auto& c : byText) {
    CField a(0, 2, "x", c.a), b(0, 2, "x", c.b);
    EXPECT_EQ(Compare(list, a, b), c.expected) << c.a << " " << c.b;
  }
  list.m_bSortByItem = TRUE;
  struct ItemCase {
    DWORD a, b;
    int expected;
  };
  // The value -1 sorts after everything else; other values compare as signed numbers, so -5 comes
  // before 2.
  const ItemCase byItem[] = {{3, 3, 0}, {(DWORD)-1, 2, 1}, {2, (DWORD)-1, -1}, {(DWORD)-5, 2, -1}, {4, 2, 1}};
  for (const auto& c : byItem) {
    // The texts z and a would put the first row last each time, so the results can only come from
    // the item values. For 3 and 3 they do not break the tie either.
    CField a(c.a, 1, "z"), b(c.b, 1, "a");
    EXPECT_EQ(Compare(list, a, b), c.expected) << (long)c.a << " " << (long)c.b;
  }
}

}  // namespace
