/*
 * Checks what happens to a data stream when records are removed and the gaps are closed. A
 * position table holds the offset and length of the records in stream order, and the indexes refer
 * to a record by its number in that table. Removal first only marks the table entry; compaction
 * then moves later records down, drops marked entries and lowers the index positions to match. The
 * store tests work inside a held transaction, and disconnect before they read raw stream bytes
 * from the file.
 */
#include "StoreTestObjects.h"

#include "sqelta/StoreEngine.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StoredPosTable.h"

#include <gtest/gtest.h>

namespace {

struct Live {
  std::int32_t offset;
  std::int32_t length;
};

// Marked entries are copied along with live ones, so the result describes live records only after
// a compaction.
std::vector<Live> Entries(const CStoredPosTable& table) {
  std::vector<Live> entries;
  for (UINT i = 0; i < table.GetCount(); ++i) entries.push_back({table.GetAt(i)->m_nOffset, table.GetAt(i)->m_nLength});
  return entries;
}

// Parts A..E with texts of different lengths, stored back to back.
void StoreFive(CDBFile& file, std::vector<std::int32_t>& lengths) {
  const char* texts[] = {"a", "bbbbbbbbbb", "cccccccccccccccccccc", "ddd", "eeeeeee"};
  for (int i = 0; i < 5; ++i) {
    const char name[2] = {static_cast<char>('A' + i), 0};
    CStorePart part(i + 1, name, texts[i]);
    ASSERT_EQ(file.StoreObject(&part), 1);
    // A record is 4 bytes of id, 2 for a one-letter name with its length byte, 1 length byte for
    // the text, and the text. That gives 8, 17, 27, 10 and 14 bytes, and holds only while one byte
    // is enough for each length.
    lengths.push_back(4 + 2 + 1 + static_cast<std::int32_t>(strlen(texts[i])));
  }
}

}  // namespace

TEST(StorePositions, CompactionClosesTheGaps) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  std::vector<std::int32_t> len;
  StoreFive(file, len);
  CStorePart b(2, "B"), c(3, "C");
  // The key alone identifies the record, so the text is left out. The final 0 postpones
  // compaction, which lets one pass close both gaps.
  ASSERT_EQ(file.RemoveObject(&b, nullptr, 0), 1);
  ASSERT_EQ(file.RemoveObject(&c, "Id", 0), 1);
  EXPECT_EQ(file.GetObjCount(&b), 3u);

  CStreamTable* table = file.GetEngine()->FindTable("CStorePart");
  CStoredPosTable* positions = table->GetPosTable();
  // Marked entries keep their slots for now. Dropping them at once would renumber D and E while
  // the indexes still say 3 and 4.
  EXPECT_EQ(positions->GetCount(), 5u);
  EXPECT_EQ(positions->GetDeletedCount(), 2u);
  EXPECT_TRUE(positions->MarkDeleted(1));  // twice on one entry counts once
  EXPECT_EQ(positions->GetDeletedCount(), 2u);
  EXPECT_FALSE(positions->MarkDeleted(5));

  ASSERT_EQ(file.CompressDB(), 1);
  // With these texts a is 8 and the gap is 17 + 27 = 44, so D moves from offset 52 to 8 and E from
  // 62 to 18.
  const std::int32_t a = len[0], gap = len[1] + len[2];
  ASSERT_EQ(positions->GetCount(), 3u);
  EXPECT_EQ(positions->GetDeletedCount(), 0u);
  const auto entries = Entries(*positions);
  EXPECT_EQ(entries[0].offset, 0);
  EXPECT_EQ(entries[1].offset, a);  // D moved down by b + c
  EXPECT_EQ(entries[1].length, len[3]);
  EXPECT_EQ(entries[2].offset, a + len[3]);
  // Index positions 3 and 4 became 1 and 2.
  CBaseIndex* byId = table->FindIndex("Id")->GetIndex();
  int d = 4, e = 5;
  EXPECT_EQ(byId->Find(&d), 1);
  EXPECT_EQ(byId->Find(&e), 2);
  EXPECT_EQ(table->FindIndex("Name")->GetIndex()->Find("E"), 2);
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);

  // Loading E needs the index, the position table and the moved bytes to agree; a wrong offset
  // would yield other text.
  CStorePart loaded;
  loaded.m_nId = 5;
  ASSERT_EQ(file.LoadObject(&loaded, nullptr, 1), 1);
  EXPECT_STREQ(loaded.m_szName, "E");
  EXPECT_STREQ(loaded.m_strText, "eeeeeee");
  file.Disconnect();
  const std::int32_t total = len[0] + len[1] + len[2] + len[3] + len[4];
  // The stream is shortened as well, from 76 bytes to 32.
  EXPECT_EQ(static_cast<std::int32_t>(storetest::StreamBytes(path, "CStorePart").size()), total - gap);
}

TEST(StorePositions, DeletedTailAndEverythingDeleted) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  std::vector<std::int32_t> len;
  StoreFive(file, len);
  CStorePart last(5, "E");
  ASSERT_EQ(file.RemoveObject(&last, nullptr, 1), 1);  // removed and compacted at once
  CStoredPosTable* positions = file.GetEngine()->FindTable("CStorePart")->GetPosTable();
  EXPECT_EQ(positions->GetCount(), 4u);
  // With compaction postponed each time, CompressDB meets a table of nothing but marked entries
  // and has no live record to move.
  for (int id = 1; id <= 4; ++id) {
    CStorePart part;
    part.m_nId = id;
    ASSERT_EQ(file.RemoveObject(&part, nullptr, 0), 1);
  }
  ASSERT_EQ(file.CompressDB(), 1);
  EXPECT_EQ(positions->GetCount(), 0u);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);
  file.Disconnect();
  EXPECT_TRUE(storetest::StreamBytes(path, "CStorePart").empty());
}

TEST(StorePositions, MoveBlockChunks) {
  struct Case {
    std::int32_t length;
    std::int32_t chunk;
  };
  // The chunk size changes at 11264, which is 11 * 1024: up to ten whole kilobytes go in 1024-byte
  // chunks, anything longer in 4096-byte ones.
  for (const Case& c : {Case{1024, 1024}, Case{10240, 1024}, Case{11263, 1024}, Case{11264, 4096}, Case{50000, 4096}})
    EXPECT_EQ(MoveBlockChunk(c.length), c.chunk) << c.length;

  const std::string path = storetest::StorePath();
  CStorageManager storage(path.c_str());
  ASSERT_NE(storage.Create(), nullptr);
  COleStreamFile* file = storage.CreateStream("Data");
  std::vector<std::uint8_t> bytes(20000);
  // The pattern repeats every 256 bytes, and the move by 2900 is no multiple of that, so bytes
  // left in place would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Source 3000 to 14264 and target 100 to 11364 overlap. Copying chunks from the front is what
  // keeps unread source bytes intact. The length makes two full chunks of 4096 and a rest of 3072.
  ASSERT_TRUE(MoveBlock(file, 100, 3000, 11264));
  std::vector<std::uint8_t> moved(11264);
  file->Seek(100, CFile::begin);
  file->Read(moved.data(), static_cast<UINT>(moved.size()));
  EXPECT_TRUE(std::equal(moved.begin(), moved.end(), bytes.begin() + 3000));
  storage.ReleaseStream("Data");
  storage.Close();
}

TEST(StorePositions, ShorterTableKeepsTheOldTail) {
  const std::string path = storetest::StorePath();
  CDBFile file;
  ASSERT_TRUE(storetest::OpenHeldPartStore(file, path));
  std::vector<std::int32_t> len;
  StoreFive(file, len);
  // This commit puts the five-entry table in the file, so that the next one has a longer stream to
  // overwrite.
  ASSERT_EQ(file.Commit(1), 1);
  CStorePart first(1, "A");
  ASSERT_EQ(file.RemoveObject(&first, nullptr, 1), 1);
  ASSERT_EQ(file.Commit(1), 1);
  ASSERT_EQ(file.EndTrans(static_cast<const char*>(nullptr), 1), 1);
  file.Disconnect();
  // 5 entries of 12 bytes were written before; 4 now, and the tail stays.
  EXPECT_EQ(storetest::StreamBytes(path, "CStorePart_POS").size(), 8u + 5 * 12);
  ASSERT_TRUE(storetest::OpenPartStore(file, path));
  // The stored count decides how many entries are read, not the stream length, so the old tail is
  // ignored.
  EXPECT_EQ(file.GetEngine()->FindTable("CStorePart")->GetPosTable()->GetCount(), 4u);
  EXPECT_EQ(file.GetObjCount(&first), 4u);
  file.Disconnect();
}
