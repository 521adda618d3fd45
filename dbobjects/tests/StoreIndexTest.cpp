/*
 * Exercises the sorted key-to-position indexes directly, with no store engine above them. A key
 * goes in as a pointer to its raw value, and the tests then walk the entries by number and compare
 * keys and positions with literal lists. Most of them pass a null storage and work purely in
 * memory. The stream tests write bytes by hand into a newly created storage, release the stream,
 * and let an index bound to the same storage load it by name.
 */
#include "StoreTestObjects.h"

#include "sqelta/CharIndex.h"
#include "sqelta/FileIndex.h"
#include "sqelta/StorageManager.h"
#include "storage/OleStreamFile.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Keys(const CIntIndex& index) {
  std::vector<int> keys;
  for (UINT i = 0; i < index.GetCount(); ++i) keys.push_back(index.GetKey(i));
  return keys;
}

std::vector<std::int32_t> Positions(const CBaseIndex& index) {
  std::vector<std::int32_t> positions;
  for (UINT i = 0; i < index.GetCount(); ++i) positions.push_back(index.GetPosition(i));
  return positions;
}

// Insert and Find take the address of a key, so these wrappers give a literal somewhere to live
// for the call. An int has the width that FT_LONG indexes read through that pointer.
bool InsertInt(CBaseIndex& index, int key, std::int32_t position) { return index.Insert(&key, position); }
std::int32_t FindInt(CBaseIndex& index, int key) { return index.Find(&key); }

}  // namespace

TEST(StoreIndex, KeysAreKeptInOrderAndUnique) {
  CIntIndex index(FT_LONG, nullptr);
  ASSERT_TRUE(InsertInt(index, 5, 0));
  EXPECT_FALSE(InsertInt(index, 5, 9));  // right after its own insertion (the cursor)
  ASSERT_TRUE(InsertInt(index, 3, 1));
  ASSERT_TRUE(InsertInt(index, 9, 2));
  EXPECT_FALSE(InsertInt(index, 5, 9));
  EXPECT_EQ(Keys(index), (std::vector<int>{3, 5, 9}));
  // Positions travel with their keys: 3 went in second with position 1 and now comes first. The
  // refused inserts left no trace of their position 9.
  EXPECT_EQ(Positions(index), (std::vector<std::int32_t>{1, 0, 2}));
  EXPECT_EQ(FindInt(index, 9), 2);
  EXPECT_EQ(FindInt(index, 9), 2);  // again, through the cursor
  EXPECT_EQ(FindInt(index, 4), -1);
  EXPECT_EQ(index.GetCapacity(), 10u);
}

TEST(StoreIndex, NumericKeysCompareAtFullWidth) {
  struct Case {
    std::vector<int> inserted;
    std::vector<int> order;
  };
  // Each row gives insertion order, then index order. Cut to 16 bits, 65537 - 1 would be 0 and
  // 40000 - 0 would be -25536, so such keys would look equal or reversed. The difference in the
  // last row does not fit even in 32 signed bits, so subtracting is no way to compare.
  const Case cases[] = {
      {{1, 65537}, {1, 65537}},            // equal in their low 16 bits, still two keys
      {{0, 40000}, {0, 40000}},            // more than 32767 apart
      {{-70000, 70000, 0}, {-70000, 0, 70000}},
      {{2147483647, -2147483647 - 1}, {-2147483647 - 1, 2147483647}},
  };
  for (const Case& c : cases) {
    CIntIndex index(FT_LONG, nullptr);
    for (std::size_t i = 0; i < c.inserted.size(); ++i)
      EXPECT_TRUE(InsertInt(index, c.inserted[i], static_cast<std::int32_t>(i))) << c.inserted[i];
    EXPECT_EQ(Keys(index), c.order);
  }
  // Lookup needs the same full-width comparison as insertion: 1, 65537 and 131073 share their low
  // 16 bits, and the third must still be reported missing.
  CIntIndex index(FT_LONG, nullptr);
  InsertInt(index, 1, 10);
  InsertInt(index, 65537, 20);
  EXPECT_EQ(FindInt(index, 65537), 20);
  EXPECT_EQ(FindInt(index, 1), 10);
  EXPECT_EQ(FindInt(index, 131073), -1);

  // 30000 and -30000 are 60000 apart, which no 16-bit difference can hold. Each key also serves as
  // its own position here.
  CShortIndex shorts(FT_SHORT, nullptr);
  for (short key : {short(30000), short(-30000), short(0)}) ASSERT_TRUE(shorts.Insert(&key, key));
  EXPECT_EQ(shorts.GetKey(0), -30000);
  EXPECT_EQ(shorts.GetKey(2), 30000);
  EXPECT_EQ(shorts.GetHighestId(), 30000);
}

TEST(StoreIndex, StringKeysCompareByteWise) {
  CCharIndex index(nullptr);
  // All five entries share position 0, since only keys have to be unique. The letter l is no hex
  // digit, so the escape ends at E5 and the last key is two bytes long.
  for (const char* key : {"a", "B", "abc", "ABC", "\xE5l"}) ASSERT_TRUE(index.Insert(key, 0)) << key;
  EXPECT_FALSE(index.Insert("abc", 1));
  std::vector<std::string> order;
  for (UINT i = 0; i < index.GetCount(); ++i) order.push_back(index.GetKey(i).str());
  // Unsigned bytes: "B" before "a", and the letter 0xE5 after every ASCII key.
  EXPECT_EQ(order, (std::vector<std::string>{"ABC", "B", "a", "abc", "\xE5l"}));
  // A string index has no numeric id to offer and answers -1, while an empty integer index answers
  // 0.
  EXPECT_EQ(index.GetHighestId(), -1);
}

TEST(StoreIndex, RemovalShiftingAndHighestId) {
  CIntIndex index(FT_LONG, nullptr);
  EXPECT_EQ(index.GetHighestId(), 0);
  for (int i = 1; i <= 4; ++i) InsertInt(index, i * 10, i);
  index.Save(nullptr);  // no storage: fails, and the flag stays
  ASSERT_TRUE(index.IsModified());

  // Only positions above 2 drop by one: 3 and 4 become 2 and 3. The entry at 2 itself stays, so
  // two entries now share that position.
  ASSERT_TRUE(index.ShiftPositions(2, 1));
  EXPECT_EQ(Positions(index), (std::vector<std::int32_t>{1, 2, 2, 3}));
  EXPECT_EQ(index.GetHighestId(), 40);

  EXPECT_FALSE(index.RemovePosition(99));
  EXPECT_TRUE(index.RemovePosition(2));  // the first entry in index order that holds it
  EXPECT_EQ(Keys(index), (std::vector<int>{10, 30, 40}));
  int key = 30;
  EXPECT_TRUE(index.Remove(&key));
  EXPECT_FALSE(index.Remove(&key));
  EXPECT_EQ(Keys(index), (std::vector<int>{10, 40}));
  // Two entries remain, so 7 is out of range. The answer 0 is also a valid position, which means
  // the result alone does not tell a caller that the entry is missing.
  EXPECT_EQ(index.GetPosition(7), 0);
  index.RemoveAll();
  EXPECT_EQ(index.GetCount(), 0u);
  EXPECT_EQ(index.GetCapacity(), 0u);
}

TEST(StoreIndex, ReserveGrowsOnlyWhenNeeded) {
  CIntIndex index(FT_LONG, nullptr);
  // On an empty index the request is met exactly, without rounding up to the ten that a first
  // insertion allocates.
  ASSERT_TRUE(index.Reserve(25));
  EXPECT_EQ(index.GetCapacity(), 25u);
  for (int i = 0; i < 20; ++i) InsertInt(index, i, i);
  ASSERT_TRUE(index.Reserve(3));  // more than 3 free: nothing to do
  EXPECT_EQ(index.GetCapacity(), 25u);
  ASSERT_TRUE(index.Reserve(5));
  EXPECT_EQ(index.GetCapacity(), 25u);  // exactly 5 free: grows to 20 + 5
  // Only 5 places are free, so the index grows to the used count plus the request, 20 + 8 = 28,
  // not to the old capacity plus 8.
  ASSERT_TRUE(index.Reserve(8));
  EXPECT_EQ(index.GetCapacity(), 28u);
}

// A stream written by an older store, in the order of the 16-bit difference
// (40000 before 0), is put in order when it is loaded, and written back.
TEST(StoreIndex, StreamInTheOldOrderIsSortedOnLoading) {
  const std::string path = storetest::StorePath();
  CStorageManager storage(path.c_str());
  ASSERT_NE(storage.Create(), nullptr);
  {
    COleStreamFile* file = storage.CreateStream("T_Id");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint8_t> bytes;
    // After the count of 2, the values give key 40000 position 0 and key 0 position 1.
    storetest::Put32(bytes, 2);
    storetest::Put32(bytes, 40000);
    storetest::Put32(bytes, 0);
    storetest::Put32(bytes, 0);
    storetest::Put32(bytes, 1);
    file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    storage.ReleaseStream("T_Id");
  }
  CIntIndex index(FT_LONG, &storage);
  ASSERT_TRUE(index.Load("T_Id"));
  EXPECT_EQ(Keys(index), (std::vector<int>{0, 40000}));
  EXPECT_EQ(Positions(index), (std::vector<std::int32_t>{1, 0}));
  // Sorting on load marks the index as modified, so the corrected order is not lost on a caller
  // that checks the flag before saving.
  EXPECT_TRUE(index.IsModified());
  int zero = 0;
  EXPECT_EQ(index.Find(&zero), 1);
  ASSERT_TRUE(index.Save("T_Id"));
  EXPECT_FALSE(index.IsModified());
  storage.Close();
}

TEST(StoreIndex, CountsPastTheStreamAreRefused) {
  const std::string path = storetest::StorePath();
  CStorageManager storage(path.c_str());
  ASSERT_NE(storage.Create(), nullptr);
  COleStreamFile* file = storage.CreateStream("T_Id");
  std::vector<std::uint8_t> bytes;
  storetest::Put32(bytes, 0x10000000);  // 2^28 entries announced, one there
  storetest::Put32(bytes, 1);
  storetest::Put32(bytes, 0);
  file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  storage.ReleaseStream("T_Id");
  // Only the leading count is overwritten. At four bytes a key, 2^28 entries would need 2^30 bytes
  // for the keys alone, against a stream of 12 bytes; -1 covers a negative count.
  for (int count : {0x10000000, -1}) {
    COleStreamFile* again = storage.OpenStream("T_Id");
    again->Seek(0, CFile::begin);
    again->Write(&count, 4);
    storage.ReleaseStream("T_Id");
    CIntIndex index(FT_LONG, &storage);
    // The exception arrives as a pointer that the catcher has to release with Delete. The inner
    // block does that and throws an int instead, which the macro can check by type.
    EXPECT_THROW(
        {
          try {
            index.Load("T_Id");
          } catch (CArchiveException* e) {
            e->Delete();
            throw 1;
          }
        },
        int);
    EXPECT_EQ(index.GetCount(), 0u);
  }
  // A zero-length stream is an empty index.
  ASSERT_NE(storage.CreateStream("Empty"), nullptr);
  storage.ReleaseStream("Empty");
  CIntIndex empty(FT_LONG, &storage);
  EXPECT_TRUE(empty.Load("Empty"));
  // A missing stream gives a plain false, unlike a bad count, which throws.
  EXPECT_FALSE(empty.Load("Missing"));
  storage.Close();
}
