/*
 * Checks the framework's hash maps, both the template and the ready-made string, word, pointer and
 * typed variants, against fixed hash values and fixed walking orders. One table of keys with known
 * hashes and buckets feeds the hash test and the order test, and a helper turns a map with string
 * keys into a list that can be compared whole. The later tests cover replacing, removing and
 * re-adding entries, changing the table size and casting keys and values.
 */
#include "framework/Map.h"
#include "framework/MapPtrToPtr.h"
#include "framework/MapStringToOb.h"
#include "framework/MapStringToPtr.h"
#include "framework/MapStringToString.h"
#include "framework/MapWordToOb.h"
#include "framework/MapWordToPtr.h"
#include "framework/TypedPtrMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys in the order they are added, with the hash the original framework
// gives them (hash = hash * 33 + signed byte) and their bucket in a table of
// 17. "Ærø" (C6 72 F8) pins the sign extension of bytes above 0x7F: as
// unsigned bytes it would land in bucket 9.
struct KeyCase {
  const char* key;
  // For "Alfa" the steps are 65, 65 * 33 + 108 = 2253, then 74451, then 2456980, which is
  // 0x257d94.
  UINT hash;
  // The hash modulo 17: 2456980 leaves 4.
  UINT bucket;
};
// Two pairs collide, "Alfa" with "India" in 4 and "Bravo" with "Ærø" in 8. They are what makes the
// newest-first rule visible in the walk.
const KeyCase kKeys[] = {
    {"Alfa", 0x00257d94, 4},   {"Bravo", 0x04ea80ba, 8}, {"Charlie", 0x1f320d58, 12}, {"Delta", 0x0507bf4a, 5},
    {"Echo", 0x0027891f, 3},   {"Foxtrot", 0x181646b6, 9}, {"Golf", 0x0028d568, 0},  {"Hotel", 0x0555bd3c, 16},
    {"India", 0x056705c5, 4},  {"Ærø", 0xffff17f0, 8},    {"alfa", 0x003709b4, 6},
};
// Bucket 0 upwards, newest first within a bucket.
const std::vector<std::string> kWalk = {"Golf", "Echo",  "India",   "Alfa",    "Delta", "alfa",
                                        "Ærø",  "Bravo", "Foxtrot", "Charlie", "Hotel"};

// Works for maps whose GetNextAssoc fills a CString key. The value type comes from the map's own
// BASE_VALUE, so one helper serves strings, pointers and integers.
template <class M>
std::vector<std::string> WalkKeys(const M& map) {
  std::vector<std::string> keys;
  POSITION pos = map.GetStartPosition();
  // GetNextAssoc moves pos on and leaves it null after the last entry. An empty map starts at null
  // and gives an empty list.
  while (pos) {
    CString key;
    typename M::BASE_VALUE value;
    map.GetNextAssoc(pos, key, value);
    keys.emplace_back(static_cast<LPCSTR>(key));
  }
  return keys;
}

// Derives from CObject so that the object maps can hold it; id tells the instances apart.
struct Part : CObject {
  explicit Part(int n) : id(n) {}
  int id;
};

}  // namespace

TEST(CollectionMap, StringHashIsTheOriginals) {
  for (const KeyCase& k : kKeys) {
    EXPECT_EQ(HashKey<LPCSTR>(k.key), k.hash) << k.key;
    EXPECT_EQ(HashKey<LPCSTR>(k.key) % 17, k.bucket) << k.key;
  }
}

// Three map types get the same keys in the same order and must walk alike, since they share the
// hash and the default table size that kWalk is built on.
TEST(CollectionMap, WalkOrderIsBucketOrderNewestFirst) {
  CMapStringToString map;
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  for (const KeyCase& k : kKeys) map.SetAt(k.key, k.key);
  EXPECT_EQ(WalkKeys(map), kWalk);

  CMapStringToOb objects;
  for (const KeyCase& k : kKeys) objects[k.key] = nullptr;
  EXPECT_EQ(WalkKeys(objects), kWalk);

  // Keys are stored as CString but passed as LPCSTR, so the hash is taken from the text.
  CMap<CString, LPCSTR, int, int> numbers;
  for (const KeyCase& k : kKeys) numbers[k.key] = 1;
  EXPECT_EQ(WalkKeys(numbers), kWalk);
}

// Within a bucket the place depends on when the entry was added, not on its value. Removing "Alfa"
// and adding it again moves it ahead of "India".
TEST(CollectionMap, ReAddedKeyGoesToTheFrontOfItsBucket) {
  CMapStringToPtr map;
  for (const char* key : {"Alfa", "India"}) map.SetAt(key, nullptr);  // both bucket 4
  EXPECT_EQ(WalkKeys(map), (std::vector<std::string>{"India", "Alfa"}));
  EXPECT_TRUE(map.RemoveKey("Alfa"));
  EXPECT_FALSE(map.RemoveKey("Alfa"));
  map.SetAt("Alfa", nullptr);
  EXPECT_EQ(WalkKeys(map), (std::vector<std::string>{"Alfa", "India"}));
  map.SetAt("India", &map);  // replacing a value keeps the place
  EXPECT_EQ(WalkKeys(map), (std::vector<std::string>{"Alfa", "India"}));
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(CollectionMap, StringKeysAreCaseSensitive) {
  CMapStringToString map;
  map["Alfa"] = "1";
  map["alfa"] = "2";
  CString value;
  EXPECT_TRUE(map.Lookup("Alfa", value));
  EXPECT_STREQ(static_cast<LPCSTR>(value), "1");
  EXPECT_TRUE(map.Lookup("alfa", value));
  EXPECT_STREQ(static_cast<LPCSTR>(value), "2");
  EXPECT_FALSE(map.Lookup("ALFA", value));
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(CollectionMap, WordAndPointerKeysHashByValueShiftedFour) {
  // key >> 4 modulo 17, newest first within a bucket.
  struct Case {
    WORD key;
    UINT bucket;
  };
  // 0x110 >> 4 is 17, so it wraps to bucket 0, and 0x120 gives 18 and wraps to 1. The keys 0x0 and
  // 0x5 differ only in the four bits that are shifted out, so they collide too.
  const Case cases[] = {{0x10, 1}, {0x20, 2}, {0x110, 0}, {0x120, 1}, {0x0, 0}, {0x5, 0}, {0x7FF0, 7}, {0xFFFF, 15}};
  CMapWordToPtr map;
  for (const Case& c : cases) {
    EXPECT_EQ(HashKey<WORD>(c.key) % 17, c.bucket) << c.key;
    map.SetAt(c.key, nullptr);
  }
  std::vector<WORD> walk;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    WORD key;
    void* value;
    map.GetNextAssoc(pos, key, value);
    walk.push_back(key);
  }
  // Bucket 0 received 0x110, 0x0 and 0x5 in that order and gives them back reversed; bucket 1 does
  // the same with 0x10 and 0x120.
  EXPECT_EQ(walk, (std::vector<WORD>{0x5, 0x0, 0x110, 0x120, 0x10, 0x20, 0x7FF0, 0xFFFF}));

  // A negative short key hashes as its 32-bit value, as on the original.
  EXPECT_EQ(HashKey<short>(-1) % 17, 15u);
  // -1 and -16 differ only in the low four bits, so both become 0x0FFFFFFF after the shift, which
  // leaves 15.
  EXPECT_EQ(HashKey<short>(-16) % 17, 15u);
  EXPECT_EQ(HashKey<int>(272) % 17, 0u);
  int target = 0;
  // The address is cut to 32 bits before the shift, so the upper half of a 64-bit pointer has no
  // part in the hash.
  EXPECT_EQ(HashKey<void*>(&target), static_cast<UINT>(reinterpret_cast<std::uintptr_t>(&target)) >> 4);
}

TEST(CollectionMap, InitHashTableChangesTheBucketsAndKeepsEntries) {
  CMap<int, int, int, int> map(10);
  map.InitHashTable(7);
  EXPECT_EQ(map.GetHashTableSize(), 7u);
  for (int key : {0x10, 0x80, 0x20}) map[key] = key;  // buckets 1, 1, 2 of 7
  std::vector<int> walk;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    int key, value;
    map.GetNextAssoc(pos, key, value);
    walk.push_back(key);
  }
  // With 17 buckets 0x80 would fall in bucket 8 and come last, so this order shows that the table
  // of 7 is in use.
  EXPECT_EQ(walk, (std::vector<int>{0x80, 0x10, 0x20}));
  map.InitHashTable(17);  // not empty: re-hashed, nothing lost
  EXPECT_EQ(map.GetCount(), 3);
  int value = 0;
  EXPECT_TRUE(map.Lookup(0x80, value));
  EXPECT_EQ(value, 0x80);
}

TEST(CollectionMap, LookupOperatorAndRemoveAll) {
  CMap<short, short, WORD, WORD> parents;
  EXPECT_EQ(parents.GetStartPosition(), nullptr);
  // The operator adds a missing key with a zero value, so += 2 gives 2.
  parents[-1] += 2;
  parents[5] = 1;
  WORD count = 0;
  EXPECT_TRUE(parents.Lookup(-1, count));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(parents.Lookup(6, count));
  EXPECT_EQ(count, 2);  // untouched when missing
  parents.RemoveAll();
  EXPECT_TRUE(parents.IsEmpty());
  EXPECT_EQ(parents.GetStartPosition(), nullptr);
  // The map must take new entries again after RemoveAll.
  parents[3] = 3;
  EXPECT_EQ(parents.GetCount(), 1);
}

TEST(CollectionMap, TemplateMapWithCStringKeysPassedAsText) {
  CMap<CString, const CString&, int, int> byName;
  byName[CString("Skap")] = 1;
  byName.SetAt(CString("Ærø"), 2);
  int value = 0;
  EXPECT_TRUE(byName.Lookup(CString("Ærø"), value));
  EXPECT_EQ(value, 2);
  // The reference type must hash the text and not the object's address; otherwise the lookup
  // above, made with another temporary, would miss.
  EXPECT_EQ(HashKey<const CString&>(CString("Ærø")), 0xffff17f0u);
}

TEST(CollectionMap, TypedPtrMapsCastKeysAndValues) {
  Part a(1), b(2);
  CTypedPtrMap<CMapStringToOb, CString, Part*> parts;
  parts.SetAt("a", &a);
  parts["b"] = &b;
  Part* found = nullptr;
  EXPECT_TRUE(parts.Lookup("b", found));
  EXPECT_EQ(found->id, 2);
  int sum = 0;
  // The sum 1 + 2 does not depend on the walking order.
  for (POSITION pos = parts.GetStartPosition(); pos;) {
    CString key;
    Part* part;
    parts.GetNextAssoc(pos, key, part);
    sum += part->id;
  }
  EXPECT_EQ(sum, 3);
  // The parts live on the stack, so removing an entry must leave the object itself alone.
  EXPECT_TRUE(parts.RemoveKey("a"));
  EXPECT_EQ(parts.GetCount(), 1);

  CTypedPtrMap<CMapPtrToPtr, Part*, int*> byPart;
  int n = 9;
  byPart.SetAt(&a, &n);
  int* got = nullptr;
  EXPECT_TRUE(byPart.Lookup(&a, got));
  EXPECT_EQ(*got, 9);

  CTypedPtrMap<CMapWordToOb, WORD, Part*> byId;
  byId[7] = &b;
  EXPECT_TRUE(byId.Lookup(7, found));
  EXPECT_EQ(found, &b);
}
