/*
 * Exercises record objects and their blobs in memory; no user here is ever connected to a
 * database. The tests follow a record's status, the copying between records, the archive bytes,
 * the walk through the column tables and the page arithmetic of blobs. Store and Load turn a
 * record into bytes and back, which lets a test count, alter or damage the stream between the two.
 * The notification list and the convert procedure are shared by the whole process, so the tests
 * clear or reset them themselves.
 */
#include "Records.h"

#include "framework/MemFile.h"
#include "testsupport/FrameworkThrow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sqeltatest;

namespace {

using OpenItem = Open<CItem>;

// Holds three entries for each report: old status, new status and the caller's data value cast to
// STATUS, so one vector comparison checks all of them.
std::vector<STATUS> g_notified;
void Notify(STATUS from, STATUS to, long data) {
  g_notified.push_back(from);
  g_notified.push_back(to);
  g_notified.push_back(static_cast<STATUS>(data));
}

// An update moves only a SYNC record to MODIFIED, while a key update turns both SYNC and MODIFIED
// into NEW. Marking as deleted works, and returns 1, from SYNC and MODIFIED only: a NEW or UNBOUND
// record keeps its status and gives 0, and so does one that is already DELETED.
TEST(DBObjectStatus, TransitionTable) {
  enum Op { Update, UpdatePrimary, MarkDeleted };
  struct Case {
    STATUS from;
    Op op;
    STATUS to;
    int result;  // of MarkStatusDeleted
  } cases[] = {
      {STATUS_SYNC, Update, STATUS_MODIFIED, 0},        {STATUS_MODIFIED, Update, STATUS_MODIFIED, 0},
      {STATUS_NEW, Update, STATUS_NEW, 0},              {STATUS_UNBOUND, Update, STATUS_UNBOUND, 0},
      {STATUS_SYNC, UpdatePrimary, STATUS_NEW, 0},      {STATUS_MODIFIED, UpdatePrimary, STATUS_NEW, 0},
      {STATUS_DELETED, UpdatePrimary, STATUS_DELETED, 0}, {STATUS_UNBOUND, UpdatePrimary, STATUS_UNBOUND, 0},
      {STATUS_SYNC, MarkDeleted, STATUS_DELETED, 1},    {STATUS_MODIFIED, MarkDeleted, STATUS_DELETED, 1},
      {STATUS_NEW, MarkDeleted, STATUS_NEW, 0},         {STATUS_UNBOUND, MarkDeleted, STATUS_UNBOUND, 0},
      {STATUS_DELETED, MarkDeleted, STATUS_DELETED, 0},
  };
  for (const Case& c : cases) {
    OpenItem item;
    item.SetStatus(c.from);
    // Installed after the starting status is set, so that anything found in g_notified later comes
    // from the operation under test.
    item.SetNotifyProc(Notify, 9);
    g_notified.clear();
    int result = 0;
    if (c.op == Update) item.UpdateStatus();
    if (c.op == UpdatePrimary) item.UpdatePrimaryStatus();
    if (c.op == MarkDeleted) result = item.MarkStatusDeleted();
    EXPECT_EQ(item.GetStatus(), c.to) << c.from << " op " << c.op;
    EXPECT_EQ(result, c.result) << c.from << " op " << c.op;
    EXPECT_TRUE(g_notified.empty()) << "only SetStatus reports";
  }
}

// A record without a user starts UNBOUND, one with a user starts NEW. Setting the same user again
// keeps SYNC, but another user makes the record NEW.
TEST(DBObjectStatus, ConstructorsAndUsers) {
  CSqlUser one, two;
  EXPECT_EQ(CItem().GetStatus(), STATUS_UNBOUND);
  CItem item(&one);
  EXPECT_EQ(item.GetStatus(), STATUS_NEW);
  item.SetStatus(STATUS_SYNC);
  item.SetDBUser(&one);
  EXPECT_EQ(item.GetStatus(), STATUS_SYNC);
  item.SetDBUser(&two);
  EXPECT_EQ(item.GetStatus(), STATUS_NEW);
}

TEST(DBObjectStatus, SetStatusReportsOldNewAndData) {
  CItem item;
  item.SetNotifyProc(Notify, 42);
  g_notified.clear();
  item.SetStatus(STATUS_MODIFIED);
  EXPECT_EQ(g_notified, (std::vector<STATUS>{STATUS_UNBOUND, STATUS_MODIFIED, static_cast<STATUS>(42)}));
}

// SYNC and UNBOUND records have nothing to write, so DBSave returns 1 without reaching the
// unconnected user. A record with no user at all gets 0, although it is UNBOUND too.
TEST(DBObjectStatus, SaveWithoutWorkRunsNothing) {
  CSqlUser user;  // never connected: any statement would fail
  CItem item(&user);
  for (STATUS s : {STATUS_SYNC, STATUS_UNBOUND}) {
    item.SetStatus(s);
    EXPECT_EQ(item.DBSave(nullptr), 1);
  }
  CItem alone;
  EXPECT_EQ(alone.DBSave(nullptr), 0);
}

// The flags pick which members travel, and together with the users they decide the status of the
// target. The four targets differ in just these two things.
TEST(DBObjectCopy, FlagsChooseMembersAndStatus) {
  CSqlUser one, two;
  CItem source(&one);
  source.m_nId = 5;
  std::strcpy(source.m_szName, "Kilde");
  source.m_nQty = 3;
  source.SetStatus(STATUS_SYNC);

  // Same user, other columns only: the key stays 0 and the record, NEW until now, becomes
  // MODIFIED.
  CItem fields(&one);
  EXPECT_EQ(fields.Copy(source, DBCOPY_FIELDS), 1);
  EXPECT_EQ(fields.m_nId, 0);
  EXPECT_STREQ(fields.m_szName, "Kilde");
  EXPECT_EQ(fields.GetStatus(), STATUS_MODIFIED);

  // Keys alone under another user: Id 5 arrives, the name stays empty and the record is NEW.
  CItem keysOther(&two);
  keysOther.Copy(source, DBCOPY_KEYS);
  EXPECT_EQ(keysOther.m_nId, 5);
  EXPECT_STREQ(keysOther.m_szName, "");
  EXPECT_EQ(keysOther.GetStatus(), STATUS_NEW);

  // Keys and other columns under the same user make a full copy, so the target is SYNC like its
  // source.
  CItem keysSame(&one);
  keysSame.Copy(source, DBCOPY_KEYS | DBCOPY_FIELDS);
  EXPECT_EQ(keysSame.GetStatus(), STATUS_SYNC);

  // DBCOPY_STATE carries over the source's user and status, so the target leaves user two for user
  // one.
  CItem state(&two);
  state.Copy(source, DBCOPY_FIELDS | DBCOPY_STATE);
  EXPECT_EQ(state.GetDBUser(), &one);
  EXPECT_EQ(state.GetStatus(), STATUS_SYNC);

  CPicture other;
  EXPECT_EQ(other.Copy(source, DBCOPY_FIELDS), 0);  // another class: nothing copied
}

// Assignment takes the other columns and the status but leaves the key: source Id 4 does not
// replace the target's 0. The blob is duplicated, so the two pointers must differ; sharing one
// would make both destructors free it.
TEST(DBObjectCopy, AssignmentCopiesOtherColumnsAndBlobs) {
  CSqlUser user;
  CPicture source(&user), target(&user);
  source.m_nId = 4;
  ASSERT_EQ(source.Fill("bilde"), 1);
  source.SetStatus(STATUS_SYNC);
  target = source;
  EXPECT_EQ(target.m_nId, 0);
  EXPECT_EQ(target.Bytes(), "bilde");
  EXPECT_NE(target.m_pData, source.m_pData);
  EXPECT_EQ(target.GetStatus(), STATUS_SYNC);
  // With the source's blob gone, the next assignment must also remove the copy that the target
  // holds from the first one.
  source.PreDestroyFields();
  target = source;
  EXPECT_EQ(target.m_pData, nullptr);
}

TEST(DBObjectCopy, RawTypesAreCopiedInMemory) {
  CEveryType source, target;
  std::memcpy(source.m_decimal, "\x01\x23\x45\x67\x89\x0C", 6);
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, \x00abc would be a single escape and not a zero byte and three letters.
  std::memcpy(source.m_block, "\x03\x00" "abc", 5);
  std::memcpy(source.m_four, "ABCD", 4);
  target = source;
  EXPECT_EQ(std::memcmp(target.m_decimal, source.m_decimal, 6), 0);
  // Compares all 10 bytes of the member, including the five that were not written above.
  EXPECT_EQ(std::memcmp(target.m_block, source.m_block, 10), 0);
  EXPECT_EQ(std::memcmp(target.m_four, "ABCD", 4), 0);
}

// ---- archives

std::vector<BYTE> Store(CDBObject& record) {
  CMemFile file;
  {
    // The inner block ends the archive before the length is read. CArchive buffers its output and
    // flushes it when destroyed, so a length taken earlier could be too small.
    CArchive ar(&file, CArchive::store);
    record.Serialize(ar);
  }
  const auto length = static_cast<UINT>(file.GetLength());
  std::vector<BYTE> bytes(length);
  file.SeekToBegin();
  file.Read(bytes.data(), length);
  return bytes;
}

// Takes the bytes by value: the memory file needs a writable buffer, and the caller's vector stays
// unchanged for another load.
void Load(CDBObject& record, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  record.Serialize(ar);
}

// Months count from 0, so month 11 with day 31 is 31 December. Members without a parameter, such
// as microsecond and day_of_week, stay 0.
tagdatetime Stamp(int year, int month, int day, int hour, int minute, int second) {
  tagdatetime t{};
  t.year = static_cast<std::uint16_t>(year);
  t.month = static_cast<std::uint8_t>(month);
  t.day = static_cast<std::uint8_t>(day);
  t.hour = static_cast<std::uint8_t>(hour);
  t.minute = static_cast<std::uint8_t>(minute);
  t.second = static_cast<std::uint8_t>(second);
  return t;
}

// Writes a record with a value in every member, checks the exact length of the stream, and loads
// it into a record whose unarchived members were set beforehand. Those must keep their values,
// which shows that loading leaves them alone.
TEST(DBObjectArchive, EveryArchivedTypeRoundTrips) {
  Open<CEveryType> source;
  source.m_nId = -123456;
  source.m_nShort = -12;
  // The size below counts one byte for each of these letters, so the test needs a single-byte
  // character set. In UTF-8 they would take six bytes and the stream would be 61 bytes long, not
  // 58.
  std::strcpy(source.m_szText, "æøå");
  source.m_fFloat = 0.25f;
  source.m_stamp = Stamp(2024, 2, 29, 23, 59, 58);
  source.m_stamp.microsecond = 77;
  source.m_time = Stamp(0, 0, 0, 7, 8, 9);
  source.m_date = Stamp(1999, 11, 31, 0, 0, 0);
  source.m_dDouble = -1e300;
  ASSERT_NE(source.GetBinaryBloc(&source.m_pBlob, 3), nullptr);
  // The first two bytes of the blob hold its 16-bit length, so the data starts at offset 2. Used
  // bytes are therefore 2 + 3 = 5.
  std::memcpy(static_cast<char*>(source.m_pBlob->GetStartPtr()) + 2, "xyz", 3);
  std::memcpy(source.m_decimal, "DECIM", 6);
  std::memcpy(source.m_block, "BLOCK", 6);
  std::memcpy(source.m_four, "FOUR", 4);

  const std::vector<BYTE> bytes = Store(source);
  // 4 + 2 + string (1 + 3) + 4 + 3 * 7 + 8 + blob (2 + 4 + 4 + 2 + 3): types 8, 10, 12 add nothing.
  EXPECT_EQ(bytes.size(), 4u + 2 + 4 + 4 + 21 + 8 + 15);

  CEveryType target;
  // These three members have no place in the stream. Their values differ from the source's, so a
  // load that touched them would show.
  target.m_stamp.microsecond = 5;
  target.m_date.day_of_week = 3;
  std::memcpy(target.m_four, "keep", 4);
  Load(target, bytes);
  EXPECT_EQ(target.m_nId, -123456);
  EXPECT_EQ(target.m_nShort, -12);
  EXPECT_STREQ(target.m_szText, "æøå");
  EXPECT_EQ(target.m_fFloat, 0.25f);
  EXPECT_EQ(target.m_stamp.year, 2024);
  EXPECT_EQ(target.m_stamp.second, 58);
  EXPECT_EQ(target.m_stamp.microsecond, 5u);  // not archived
  EXPECT_EQ(target.m_time.hour, 7);
  EXPECT_EQ(target.m_time.minute, 8);
  EXPECT_EQ(target.m_date.month, 11);
  EXPECT_EQ(target.m_date.day, 31);
  EXPECT_EQ(target.m_date.day_of_week, 3);
  EXPECT_EQ(target.m_dDouble, -1e300);
  ASSERT_NE(target.m_pBlob, nullptr);
  EXPECT_EQ(target.m_pBlob->GetUsed(), 5u);
  EXPECT_EQ(target.m_pBlob->GetCount(), 1u);
  EXPECT_EQ(std::memcmp(target.m_pBlob->GetStartPtr(), "\x03\x00xyz", 5), 0);
  EXPECT_EQ(std::memcmp(target.m_four, "keep", 4), 0);
  EXPECT_EQ(target.m_decimal[0], 0);
}

// Four bytes of Id and a two-byte zero mark make the six zeros. Loading that mark into a record
// that has a blob must drop the blob and not keep the old data.
TEST(DBObjectArchive, MissingBlobIsAZeroMarkAndFreesOnLoad) {
  CPicture empty;
  const std::vector<BYTE> bytes = Store(empty);
  EXPECT_EQ(bytes, (std::vector<BYTE>{0, 0, 0, 0, 0, 0}));
  CPicture full;
  ASSERT_EQ(full.Fill("abc"), 1);
  Load(full, bytes);
  EXPECT_EQ(full.m_pData, nullptr);
}

// Text has 8 bytes, so of ten archived characters seven are kept and the terminator takes the last
// byte.
TEST(DBObjectArchive, LongStringIsCutToItsMember) {
  CItem source;
  std::strcpy(source.m_szName, "abc");
  std::vector<BYTE> bytes = Store(source);
  CEveryType target;  // Text holds 7 characters
  std::vector<BYTE> every = Store(target);
  // Id 4 bytes, Short 2, then the string: make it 10 characters.
  std::vector<BYTE> longer(every.begin(), every.begin() + 6);
  // Byte 6 was the length of the empty text. The new length 10 replaces it, the ten digits follow,
  // and the rest is taken up again from byte 7, where the next column starts.
  longer.push_back(10);
  for (char c : std::string("0123456789")) longer.push_back(static_cast<BYTE>(c));
  longer.insert(longer.end(), every.begin() + 7, every.end());
  Load(target, longer);
  EXPECT_STREQ(target.m_szText, "0123456");
}

// CNoKey does have a column, Value, but without a key table the count is 0, nothing is written and
// index 0 is already out of range.
TEST(DBObjectArchive, RecordWithoutKeysArchivesNothing) {
  CNoKey record;
  EXPECT_EQ(record.GetTotalFieldsCount(), 0);
  EXPECT_TRUE(Store(record).empty());
  CString name;
  EXPECT_EQ(record.GetFieldInfo(0, &name, nullptr), 0);
}

TEST(DBObjectArchive, DamagedBlobCountEndsCleanly) {
  CPicture record;
  // The number after the blob mark is 0x7FFFFFF0, far more than the single data byte at the end
  // can satisfy. The load must end in an archive exception.
  const std::vector<BYTE> bytes = {1, 0, 0, 0, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 'a'};
  EXPECT_TRUE(tvtest::ThrowsFrameworkException<CArchiveException>([&] { Load(record, bytes); }));
}

int g_convertedSchema = -1;
// Only notes the schema and reports success. It reads none of the members, so the object comes
// back as its constructor left it.
int Convert(CDBObject*, CArchive&, int schema) {
  g_convertedSchema = schema;
  return 1;
}

// A CEveryType object (versionable, schema 2) written with schema 1.
std::vector<BYTE> OlderEveryType() {
  CEveryType record;
  // The header that CArchive expects before an object of a new class: the tag 0xFFFF, the schema 1
  // and the name length 10, each as a little-endian word. The ten letters of the class name
  // follow, then the members.
  std::vector<BYTE> bytes = {0xFF, 0xFF, 1, 0, 10, 0};
  for (char c : std::string("CEveryType")) bytes.push_back(static_cast<BYTE>(c));
  const std::vector<BYTE> fields = Store(record);
  bytes.insert(bytes.end(), fields.begin(), fields.end());
  return bytes;
}

// Goes through ReadObject and not Serialize, because only then are the class header and its schema
// read. The caller owns the returned object and deletes it.
CObject* ReadBack(std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  return ar.ReadObject(RUNTIME_CLASS(CEveryType));
}

// A versionable class gets past the archive's own schema check, so the record decides. Without a
// convert procedure schema 1 is refused with badSchema; with one, the procedure receives the
// schema and the read succeeds.
TEST(DBObjectArchive, OtherSchemaGoesToTheConvertProcedure) {
  CDBObject::SetConvertCallback(nullptr);
  try {
    delete ReadBack(OlderEveryType());
    ADD_FAILURE() << "a schema the class cannot read must be refused";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::badSchema);
    // Framework exceptions are thrown as pointers, and the handler that ends them must release
    // them with Delete.
    e->Delete();
  }
  CDBObject::SetConvertCallback(Convert);
  CObject* read = ReadBack(OlderEveryType());
  EXPECT_EQ(g_convertedSchema, 1);
  delete read;
  // The procedure is static and would otherwise stay in force for later tests.
  CDBObject::SetConvertCallback(nullptr);
}

// ---- fields and names

TEST(DBObjectFields, WalkKeysFirst) {
  // One key and eleven other columns share one index range: 0 is the key Id, 1 to 11 follow the
  // order of the fields table, and 12 and -1 are outside it.
  CEveryType record;
  EXPECT_EQ(record.GetTotalFieldsCount(), 12);
  CString name;
  tagFIELDTYPE type{};
  ASSERT_EQ(record.GetFieldInfo(0, &name, &type), 1);
  EXPECT_STREQ(name, "Id");
  EXPECT_EQ(type, FT_LONG);
  ASSERT_EQ(record.GetFieldInfo(11, &name, &type), 1);
  EXPECT_STREQ(name, "Four");
  EXPECT_EQ(record.GetFieldInfo(12, &name, &type), 0);
  int isKey = -1, size = -1;
  EXPECT_EQ(record.GetFieldValuePtr(0, isKey, size), &record.m_nId);
  EXPECT_EQ(isKey, 1);
  EXPECT_EQ(record.GetFieldValuePtr(2, isKey, size), record.m_szText);
  EXPECT_EQ(isKey, 0);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(record.GetFieldValue(12), nullptr);
  EXPECT_EQ(record.GetFieldValue(-1), nullptr);
}

TEST(DBObjectFields, TableNameWithoutOwner) {
  CString name;
  // The class names its table zozazi.Every; the part up to the point is the owner and is left out.
  // Items has no owner and comes back whole.
  CEveryType().GetTableName(name);
  EXPECT_STREQ(name, "Every");
  CItem().GetTableName(name);
  EXPECT_STREQ(name, "Items");
}

// ---- blobs

class OpenBlob : public CBlob {
 public:
  using CBlob::CalcSize;
  using CBlob::CBlob;
};

// CalcSize rounds up to whole pages and leaves room for at least one byte more than asked: page -
// 1 gives one page, but page gives two. The first Store fixes the allocation, and later ones must
// fit into what is left.
TEST(Blob, FirstStoreTakesOnePageAndNeverGrows) {
  ASSERT_EQ(OpenBlob().CalcSize(4096) % 4096, 0u);
  const unsigned long page = OpenBlob().CalcSize(0);
  EXPECT_EQ(OpenBlob().CalcSize(page), 2 * page);
  EXPECT_EQ(OpenBlob().CalcSize(page - 1), page);
  std::vector<char> data(page, 'x');
  CBlob fits;
  ASSERT_EQ(fits.Store(data.data(), 2), 1);
  EXPECT_EQ(fits.GetAllocated(), page);
  // 2 + (page - 2) fills the page to its last byte and is still accepted.
  EXPECT_EQ(fits.Store(data.data(), page - 2), 1);
  EXPECT_EQ(fits.GetCount(), 2u);
  CBlob full;
  ASSERT_EQ(full.Store(data.data(), 2), 1);
  // 2 + (page - 1) is one byte too many. The call is refused as a whole, so the used size stays 2.
  EXPECT_EQ(full.Store(data.data(), page - 1), 0);
  EXPECT_EQ(full.GetUsed(), 2u);
}

TEST(Blob, MaximumRefusesALargerBuffer) {
  CBlob limited(16, 100, 8);
  EXPECT_EQ(limited.Store("abc", 3), 0);  // the first page is above the maximum
}

TEST(Blob, ReservedBytesAreCountedAndCopied) {
  Open<CPicture> record;
  const unsigned long page = OpenBlob().CalcSize(0);
  // Room for exactly n bytes after the length, even one short of a page.
  for (unsigned long n : {0UL, 5UL, page - 2, page - 1, page + 10}) {
    auto* p = static_cast<char*>(record.Reserve(n));
    ASSERT_NE(p, nullptr) << n;
    std::memset(p, 'q', n);
    EXPECT_EQ(record.m_pData->GetUsed(), n + 2) << n;
    EXPECT_EQ(record.m_pData->GetCount(), 1u);
    Open<CPicture> copy;
    copy.Copy(record, DBCOPY_FIELDS);
    EXPECT_EQ(copy.Bytes(), std::string(n, 'q')) << n;
  }
  // The length is a 16-bit number, so 65535 is the largest size and 0x10000 is refused. The blob
  // from the last round is gone afterwards, and Fill below starts from none.
  EXPECT_EQ(record.Reserve(0x10000), nullptr);
  EXPECT_EQ(record.m_pData, nullptr);
  const std::string large(page + 100, 'z');
  EXPECT_EQ(record.Fill(large), 1);
  EXPECT_EQ(record.Bytes(), large);
}

// Filling a blob counts as changing a column, so a SYNC record becomes MODIFIED without a separate
// call.
TEST(Blob, FillMakesAModifiedRecord) {
  CSqlUser user;
  CPicture record(&user);
  record.SetStatus(STATUS_SYNC);
  ASSERT_EQ(record.Fill("ab"), 1);
  EXPECT_EQ(record.GetStatus(), STATUS_MODIFIED);
}

}  // namespace
