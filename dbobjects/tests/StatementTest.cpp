/*
 * Checks how a record turns its field lists into SQL texts and bound values, and how it then
 * reads, writes and walks rows of the catalogue. The builder tests use OpenItem and need no
 * connection. In the others the record's status steers DBSet and DBSave, while DBGet finds its row
 * by the key member set beforehand. A cursor goes through InitCursor (text and values), DBInit
 * (open and count), DBScroll (fetch into the members) and DBFree.
 */
#include "Catalogue.h"
#include "Records.h"

#include <set>

using namespace sqeltatest;

namespace {

using OpenItem = Open<CItem>;

// Each name is followed by a semicolon, the last one too, so an entry with an empty name would
// still show. An empty list gives an empty string.
std::string Names(const CArray<TagFIELDEXP>& exports) {
  std::string s;
  for (INT_PTR i = 0; i < exports.GetSize(); ++i) s += std::string(exports[i].szName) + ";";
  return s;
}

TEST(RecordStatements, InsertTextAndExportOrder) {
  OpenItem item;
  CString text;
  CArray<TagFIELDEXP> exports;
  ASSERT_EQ(item.BuildInsertString(text, exports), 1);
  // The key column comes last, and the exports must stand in the order of the markers, because
  // values are matched to markers by position: #ST to the name, #SI to the quantity, #LI to the
  // Id.
  EXPECT_STREQ(text, "INSERT INTO Items (\"Name\",\"Qty\",\"Id\")  VALUES (#ST,#SI,#LI)");
  ASSERT_EQ(exports.GetSize(), 3);
  EXPECT_EQ(exports[0].pValue, item.m_szName);
  EXPECT_EQ(exports[1].pValue, &item.m_nQty);
  EXPECT_EQ(exports[2].pValue, &item.m_nId);
  EXPECT_EQ(exports[0].nSize, 20);
}

TEST(RecordStatements, UpdateDeleteAndSelectTexts) {
  OpenItem item;
  CString text;
  CArray<TagFIELDEXP> exports, keys, outputs;
  ASSERT_EQ(item.BuildUpdateString(text, exports), 1);
  // The key moves to the WHERE but stays last, so the order of the exports is the same as for the
  // insert.
  EXPECT_STREQ(text, "UPDATE Items SET \"Name\"=#ST,\"Qty\"=#SI WHERE \"Id\"=#LI");
  EXPECT_EQ(Names(exports), "Name;Qty;Id;");
  exports.RemoveAll();
  ASSERT_EQ(item.BuildDeleteString(text, exports), 1);
  EXPECT_STREQ(text, "DELETE FROM Items WHERE \"Id\"=#LI");
  ASSERT_EQ(item.BuildSelectString(text, keys, outputs), 1);
  EXPECT_STREQ(text, "SELECT \"Name\",\"Qty\",\"Id\" FROM Items WHERE \"Id\" =#LI");
  EXPECT_EQ(Names(keys), "Id;");
  EXPECT_EQ(Names(outputs), "Name;Qty;Id;");
  outputs.RemoveAll();
  const CString join("JOIN Stock ON Stock.Id = Items.Id"), where("Qty > 2");
  // This overload takes a join and a condition instead of keys. It puts the table name before each
  // column, which keeps them apart from columns of the same name in a joined table. Either part
  // may be null.
  ASSERT_EQ(item.BuildSelectString(text, &join, &where, outputs), 1);
  EXPECT_STREQ(text, "SELECT Items.\"Name\",Items.\"Qty\",Items.\"Id\" FROM Items "
                     "JOIN Stock ON Stock.Id = Items.Id WHERE Qty > 2");
  outputs.RemoveAll();
  ASSERT_EQ(item.BuildSelectString(text, nullptr, nullptr, outputs), 1);
  EXPECT_STREQ(text, "SELECT Items.\"Name\",Items.\"Qty\",Items.\"Id\" FROM Items");
}

TEST(RecordStatements, TableWithoutOtherColumnsCannotBeUpdated) {
  class CKeyOnly : public Open<CItem> {
   protected:
    // With the base class's list in place of CItem's, no column is left for the SET part, so the
    // builder returns 0 instead of giving a text.
    const FIELD* GetFields() const override { return CDBObject::m_Fields; }
  } record;
  CString text;
  CArray<TagFIELDEXP> exports;
  EXPECT_EQ(record.BuildUpdateString(text, exports), 0);
}

TEST(RecordStatements, EndRecordHasANullValue) {
  OpenItem item;
  CArray<TagFIELDEXP> exports;
  EXPECT_EQ(item.AddExportField(exports, nullptr, 0), 1);
  ASSERT_EQ(exports.GetSize(), 1);
  EXPECT_EQ(exports[0].pValue, nullptr);
  EXPECT_EQ(exports[0].nType, 0);
  EXPECT_STREQ(exports[0].szName, "");
}

// ---- on the catalogue

TEST_F(Catalogue, GetReadsTheRowOfTheKeys) {
  CItem item(&user_);
  item.m_nId = 2;
  ASSERT_EQ(item.DBGet(), 1);
  EXPECT_STREQ(item.m_szName, "Vern");
  EXPECT_EQ(item.m_nQty, 5);
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  item.m_nId = 99;
  item.SetStatus(STATUS_MODIFIED);
  // A miss writes nothing: the status set just before and the name read from row 2 both stay, so
  // the record now holds key 99 beside an old name.
  EXPECT_EQ(item.DBGet(), 0);
  EXPECT_EQ(item.GetStatus(), STATUS_MODIFIED);
  EXPECT_STREQ(item.m_szName, "Vern");
}

TEST_F(Catalogue, SetOnAnUnmodifiedRecordRunsNothing) {
  CItem item(&user_);
  item.m_nId = 1;
  ASSERT_EQ(item.DBGet(), 1);
  std::strcpy(item.m_szName, "Endret");
  // Writing to a member does not touch the status. The record still counts as STATUS_SYNC, so
  // nothing is run and 0 comes back; the caller has to set STATUS_MODIFIED for the change to reach
  // the table.
  EXPECT_EQ(item.DBSet(), 0);
  CItem check(&user_);
  check.m_nId = 1;
  ASSERT_EQ(check.DBGet(), 1);
  EXPECT_STREQ(check.m_szName, "Brytar");
  item.SetStatus(STATUS_MODIFIED);
  EXPECT_EQ(item.DBSet(), 1);
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  ASSERT_EQ(check.DBGet(), 1);
  EXPECT_STREQ(check.m_szName, "Endret");
}

TEST_F(Catalogue, CreateTakesANewIdentifierAndRemoveMakesItNewAgain) {
  CItem item(&user_);
  item.m_nId = 1;
  ASSERT_EQ(item.DBGet(), 1);
  item.SetStatus(STATUS_MODIFIED);
  std::strcpy(item.m_szName, "Kopi");
  ASSERT_EQ(item.DBCreate(nullptr), 1);  // 2 becomes 8 with the new key, then 0
  // The loaded row was 1, but the copy goes in under a new key, 3 + 1 = 4.
  EXPECT_EQ(item.m_nId, 4);
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  EXPECT_EQ(item.MarkStatusDeleted(), 1);
  // DBSave follows the status: marked as deleted, the row is removed and the record becomes
  // STATUS_NEW, so the second DBSave below inserts it again. The highest Id is then 3 once more,
  // which is why the key is 4 again.
  ASSERT_EQ(item.DBSave(nullptr), 1);
  EXPECT_EQ(item.GetStatus(), STATUS_NEW);
  CItem check(&user_);
  check.m_nId = 4;
  EXPECT_EQ(check.DBGet(), 0);
  ASSERT_EQ(item.DBSave(nullptr), 1);
  EXPECT_EQ(item.m_nId, 4);
  ASSERT_EQ(check.DBGet(), 1);
  EXPECT_STREQ(check.m_szName, "Kopi");
}

// An item keyed by its name.
class CNamed : public CItem {
 public:
  using CItem::CItem;
  static const FIELD nameKey[];
  static const FIELD rest[];

 protected:
  // The two overrides make the name the key and the quantity the only other column. Id is in
  // neither list.
  const FIELD* GetKeys() const override { return nameKey; }
  const FIELD* GetFields() const override { return rest; }
};
// Both lists close with an entry that has an empty name and a null accessor, since the getters
// return a bare pointer without a count.
const FIELD CNamed::nameKey[] = {{"Name", FT_STRING, DBFIELD_ACCESS(CItem, Name), 20}, {"", FT_LONG, nullptr, 0}};
const FIELD CNamed::rest[] = {{"Qty", FT_SHORT, DBFIELD_ACCESS(CItem, Qty), 2}, {"", FT_LONG, nullptr, 0}};

TEST_F(Catalogue, CreateWithAKeyThatIsNotANumberInsertsNothing) {
  CNamed item(&user_);
  // A known status is set first, so that a change made by the failing DBCreate would show.
  item.SetStatus(STATUS_SYNC);
  std::strcpy(item.m_szName, "Ny");
  EXPECT_EQ(item.DBCreate(nullptr), 0);
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  CQuery q(&user_);
  int count = 0;
  ASSERT_EQ(q.SelectOne("SELECT count(*) FROM Items", &count), 1);
  EXPECT_EQ(count, 3);
}

TEST_F(Catalogue, TwoRecordsWalkCursorsAtOnce) {
  CItem first(&user_), second(&user_);
  // The value 4 is bound to #SI and leaves the rows 2 and 3. The null text of the second cursor
  // selects all three rows.
  first.InitCursor("\"Qty\" > #SI ORDER BY \"Id\"", 4);
  second.InitCursor(nullptr);
  long rows = -1;
  ASSERT_EQ(first.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 2);
  ASSERT_EQ(second.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 3);
  ASSERT_NE(first.GetCursor(), nullptr);
  EXPECT_STRNE(first.GetCursor()->szName, second.GetCursor()->szName);
  char expected[24];
  // The cursor is named after the record's address in upper-case hexadecimal, so two records alive
  // at once cannot share a name. At most 16 digits and the terminator fit easily in 24 characters.
  std::snprintf(expected, sizeof expected, "%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&first)));
  EXPECT_STREQ(first.GetCursor()->szName, expected);

  ASSERT_EQ(first.DBScroll(GET_NEXT), 1);
  ASSERT_EQ(second.DBScroll(GET_LAST), 1);
  EXPECT_EQ(first.m_nId, 2);
  EXPECT_EQ(second.m_nId, 3);
  ASSERT_EQ(first.DBScroll(GET_NEXT), 1);
  EXPECT_EQ(first.m_nId, 3);
  EXPECT_STREQ(first.m_szName, "Skinne");
  EXPECT_EQ(first.GetStatus(), STATUS_SYNC);

  // Past the end: nothing read, the status and the members stay.
  first.SetStatus(STATUS_MODIFIED);
  EXPECT_EQ(first.DBScroll(GET_NEXT), 0);
  EXPECT_EQ(first.GetStatus(), STATUS_MODIFIED);
  EXPECT_EQ(first.m_nId, 3);
  EXPECT_EQ(first.DBFree(), 1);
  EXPECT_EQ(first.GetCursor(), nullptr);
  EXPECT_EQ(first.DBScroll(GET_FIRST), 0);
}

TEST_F(Catalogue, CursorValuesCannotChangeTheStatement) {
  CQuery q(&user_);
  ASSERT_EQ(q.Query("INSERT INTO Items VALUES (#LI, #ST, #SI)", 9, "O'Brien", 1), 1);
  CItem item(&user_);
  item.InitCursor("\"Name\" = #ST", "o'brien");
  EXPECT_STREQ(*item.GetWhere(), "\"Name\" = #ST");  // the value is bound, not written in
  long rows = 0;
  ASSERT_EQ(item.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(item.DBScroll(GET_NEXT), 1);
  EXPECT_EQ(item.m_nId, 9);
  // Pasted into the text, this value would make the condition true for all four rows. The count of
  // 0 shows that it was compared as a plain name.
  item.InitCursor("\"Name\" = #ST", "x' OR '1'='1");
  ASSERT_EQ(item.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(item.DBScroll(GET_NEXT), 0);
  item.DBFree();
}

TEST_F(Catalogue, WhereTextsThatDoNotFitAreRefused) {
  CItem item(&user_);
  // The condition has 8 characters, and 503 blanks make 511, which with the terminator fills 512.
  // The blanks mean nothing in SQL, so only the length decides when one more is added.
  const std::string fits = "\"Id\" > 0" + std::string(503, ' ');
  item.InitCursor(fits.c_str());
  long rows = 0;
  EXPECT_EQ(item.DBInit(&rows, 0), 1);
  const std::string longer = fits + " ";
  item.InitCursor(longer.c_str());
  // The refused text also drops the earlier one, so the DBInit below fails instead of running the
  // old condition.
  EXPECT_EQ(item.GetWhere(), nullptr);
  EXPECT_EQ(item.GetCursor(), nullptr);  // the open cursor was freed
  EXPECT_EQ(item.DBInit(&rows, 0), 0);
  // Markers without values, and block types whose size cannot be trusted, are refused too.
  CItem unbound(&user_, "\"Id\" = #LI");
  EXPECT_EQ(unbound.DBInit(&rows, 0), 0);
  item.InitCursor("\"Id\" = #BI", "x");
  EXPECT_EQ(item.DBInit(&rows, 0), 0);
  // Markers inside literals are text.
  item.InitJoinCursor(nullptr, "\"Name\" <> '#LI' AND \"Qty\" = #SI", 7);
  // Only #SI outside the quotes takes a value, so 7 is bound to the quantity, which row 3 alone
  // has.
  ASSERT_EQ(item.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(item.DBScroll(GET_NEXT), 1);
  EXPECT_EQ(item.m_nId, 3);
  item.DBFree();
}

TEST_F(Catalogue, HostileCursorValuesMatchLiterally) {
  // The value holds both kinds of quotes and two marker texts. If those counted as markers, the 4
  // that follows it would be bound to the wrong place and the row would not be found.
  const char* const hostile = "a'#ST\" OR #LI,'";
  CQuery q(&user_);
  ASSERT_EQ(q.Query("INSERT INTO Items VALUES (#LI, #ST, #SI)", 9, hostile, 4), 1);
  CItem item(&user_);
  item.InitCursor("\"Name\" = #ST AND \"Qty\" = #SI", hostile, 4);
  EXPECT_STREQ(*item.GetWhere(), "\"Name\" = #ST AND \"Qty\" = #SI");
  long rows = -1;
  ASSERT_EQ(item.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(item.DBScroll(GET_NEXT), 1);
  EXPECT_EQ(item.m_nId, 9);
  EXPECT_STREQ(item.m_szName, hostile);
  // A marker in a value is no marker: nothing shifts, nothing is rewritten.
  item.InitJoinCursor("JOIN Items AS Other ON Other.\"Id\" = Items.\"Id\"", "Other.\"Name\" = #ST", "#ST");
  ASSERT_EQ(item.DBInit(&rows, 0), 1);
  EXPECT_EQ(rows, 0);
  item.DBFree();
}

TEST_F(Catalogue, BinaryColumnsGoInAndComeBack) {
  CPicture picture(&user_);
  picture.m_nId = 1;
  // The length is given because the first byte is zero and would otherwise end the text at once.
  // It is 4 bytes plus the 6 characters of " bilde".
  const std::string bytes("\x00\x01\x02\xFF bilde", 10);
  ASSERT_EQ(picture.Fill(bytes), 1);
  ASSERT_EQ(picture.DBCreate(nullptr), 1);
  CPicture empty(&user_);
  ASSERT_EQ(empty.DBCreate(nullptr), 1);  // no blob: zero bytes

  CPicture read(&user_);
  read.m_nId = picture.m_nId;
  ASSERT_EQ(read.DBGet(), 1);
  EXPECT_EQ(read.Bytes(), bytes);
  // The blob's used size is two more than its content, here 12 for 10 bytes.
  EXPECT_EQ(read.m_pData->GetUsed(), bytes.size() + 2);

  CPicture walk(&user_);
  walk.InitCursor("\"Id\" >= #LI ORDER BY \"Id\"", 0);
  long rows = 0;
  ASSERT_EQ(walk.DBInit(&rows, 0), 1);
  ASSERT_EQ(walk.DBScroll(GET_NEXT), 1);
  EXPECT_EQ(walk.Bytes(), bytes);
  // A blob replaced between two fetches is the one the next row goes into.
  ASSERT_EQ(walk.Fill("erstattet"), 1);
  // The second row was stored without a blob, so the fetch must empty the one just filled.
  // DBScroll therefore has to follow the member's current blob on each fetch and not the one
  // present at DBInit.
  ASSERT_EQ(walk.DBScroll(GET_NEXT), 1);
  EXPECT_EQ(walk.Bytes(), "");
  ASSERT_EQ(walk.DBScroll(GET_FIRST), 1);
  EXPECT_EQ(walk.Bytes(), bytes);
  walk.DBFree();
}

class QuietlyShown : public Catalogue {
 protected:
  int ErrorMode() const override { return 0; }
};

TEST_F(QuietlyShown, FreeWithoutCursorCallsNothing) {
  CItem item(&user_);
  // DBFree counts having no cursor as success. A call made for a missing cursor could fail and
  // show a message, so the empty list of message boxes is the real check.
  EXPECT_EQ(item.DBFree(), 1);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

}  // namespace
