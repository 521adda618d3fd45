/*
 * Checks what the collection classes write to an archive, byte for byte, and that the same bytes
 * load back. Store runs a collection's Serialize into a memory file and returns the bytes, and
 * Load runs it the other way from given bytes. Expected layouts are written as literal bytes, in
 * places joined from pieces of text and numbers. The object collections use a small serializable
 * class, and the tests delete the instances that loading creates. The last test feeds a false
 * element count and expects loading to stop where the data ends.
 */
#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/ByteArray.h"
#include "framework/DWordArray.h"
#include "framework/List.h"
#include "framework/Map.h"
#include "framework/MapStringToOb.h"
#include "framework/MapStringToString.h"
#include "framework/MapWordToOb.h"
#include "framework/MemFile.h"
#include "framework/ObArray.h"
#include "framework/ObList.h"
#include "framework/StringArray.h"
#include "framework/StringList.h"
#include "framework/WordArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A small storable class for the object collections.
class CCollectionTestPart : public CObject {
  DECLARE_SERIAL(CCollectionTestPart)

 public:
  // Loading creates the object through its runtime class before Serialize fills it, which needs a
  // constructor without arguments.
  CCollectionTestPart() = default;
  explicit CCollectionTestPart(DWORD n) : id(n) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << id;
    else
      ar >> id;
  }
  DWORD id = 0;
};
IMPLEMENT_SERIAL(CCollectionTestPart, CObject, 1)

namespace {

using Bytes = std::vector<BYTE>;


// Returns exactly what the collection wrote; nothing is added around it.
Bytes Store(CObject& collection) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    collection.Serialize(ar);
    // Close flushes the archive's buffer into the file. Before that the file's length could fall
    // short of what was written.
    ar.Close();
  }
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  // Writing left the position at the end, so reading must start over.
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Takes the bytes by value because the memory file works on a writable buffer, which must outlive
// the archive. An exception from Serialize passes through to the caller.
void Load(CObject& collection, Bytes bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  collection.Serialize(ar);
  ar.Close();
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The bare characters, without length or terminator; callers write the length byte themselves.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(CollectionSerialize, CountIsAWordUpTo0xFFFEThenEscaped) {
  struct Case {
    INT_PTR size;
    Bytes countBytes;
  };
  // 0xFFFF marks that a 32-bit count follows, so a count of 0xFFFF itself needs the long form.
  // 70000 is 0x00011170 and is written as FF FF 70 11 01 00.
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {3, {0x03, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    CByteArray array;
    array.SetSize(c.size);
    // Marks the last element, so a load that stops early or starts at the wrong offset shows. An
    // empty array has no such element.
    if (c.size > 0) array[c.size - 1] = 0xAB;
    const Bytes bytes = Store(array);
    ASSERT_EQ(bytes.size(), c.countBytes.size() + static_cast<size_t>(c.size)) << c.size;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.countBytes.size()), c.countBytes) << c.size;
    CByteArray loaded;
    Load(loaded, bytes);
    ASSERT_EQ(loaded.GetSize(), c.size);
    if (c.size > 0) {
      EXPECT_EQ(loaded[c.size - 1], 0xAB);
    }
  }
}

TEST(CollectionSerialize, NumberArraysAreLittleEndian) {
  CDWordArray dwords;
  dwords.Add(0x11223344);
  dwords.Add(5);
  EXPECT_EQ(Store(dwords), (Bytes{0x02, 0x00, 0x44, 0x33, 0x22, 0x11, 0x05, 0x00, 0x00, 0x00}));
  CWordArray words;
  words.Add(0xBEEF);
  EXPECT_EQ(Store(words), (Bytes{0x01, 0x00, 0xEF, 0xBE}));

  CDWordArray loaded;
  loaded.Add(99);  // replaced by what is loaded
  Load(loaded, Store(dwords));
  ASSERT_EQ(loaded.GetSize(), 2);
  EXPECT_EQ(loaded[0], 0x11223344u);
  EXPECT_EQ(loaded[1], 5u);
}

TEST(CollectionSerialize, StringArrayAndListWriteCountThenStrings) {
  CStringArray array;
  array.Add("Skap");
  array.Add("");
  array.Add(CString('x', 300));
  const Bytes bytes = Store(array);
  // A string is a length byte and its characters; a length that does not fit below 0xFF is written
  // as 0xFF and a 16-bit length. These nine bytes are the count, "Skap" with its length, the zero
  // length of the empty string and the marker of the long one.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), Cat({{0x03, 0x00, 0x04}, Text("Skap"), {0x00, 0xFF}}));
  // Count 2, "Skap" 5, empty string 1, long length 3 and 300 characters: 311 bytes.
  EXPECT_EQ(bytes.size(), 2 + 5 + 1 + 3 + 300u);
  CStringArray loaded;
  Load(loaded, bytes);
  ASSERT_EQ(loaded.GetSize(), 3);
  EXPECT_TRUE(loaded[0] == "Skap");
  EXPECT_TRUE(loaded[1].IsEmpty());
  EXPECT_EQ(loaded[2].GetLength(), 300);

  CStringList list;
  list.AddTail("Ærø");
  list.AddTail("b");
  EXPECT_EQ(Store(list), (Bytes{0x02, 0x00, 0x03, 0xC6, 0x72, 0xF8, 0x01, 'b'}));
  CStringList loadedList;
  Load(loadedList, Store(list));
  EXPECT_EQ(loadedList.GetCount(), 2);
  EXPECT_TRUE(loadedList.GetHead() == "Ærø");
}

// Both keys fall in bucket 4 of 17; the newer comes first.
TEST(CollectionSerialize, MapsWriteInWalkingOrder) {
  CMapStringToString map;
  map["Alfa"] = "1";
  map["India"] = "2";
  EXPECT_EQ(Store(map), Cat({{0x02, 0x00, 0x05}, Text("India"), {0x01, '2', 0x04}, Text("Alfa"), {0x01, '1'}}));
  CMapStringToString loaded;
  Load(loaded, Store(map));
  CString value;
  // Looked up by key and not compared by walk, because the order within a bucket depends on the
  // order of adding.
  EXPECT_TRUE(loaded.Lookup("India", value));
  EXPECT_TRUE(value == "2");
  EXPECT_EQ(loaded.GetCount(), 2);

  CMap<WORD, WORD, DWORD, DWORD> numbers;
  numbers[0x20] = 7;
  numbers[0x10] = 6;
  // Key 0x10 is in bucket 1 and comes first although it was added last. Key and value follow each
  // other without padding, 2 + 4 bytes a pair.
  EXPECT_EQ(Store(numbers), (Bytes{0x02, 0x00, 0x10, 0x00, 0x06, 0, 0, 0, 0x20, 0x00, 0x07, 0, 0, 0}));
}

TEST(CollectionSerialize, ObjectCollectionsRoundTripWithBackReferences) {
  CCollectionTestPart a(1), b(2);
  CObArray array;
  array.Add(&a);
  array.Add(nullptr);
  array.Add(&b);
  array.Add(&a);
  CObArray loaded;
  Load(loaded, Store(array));
  ASSERT_EQ(loaded.GetSize(), 4);
  // The cast gives null for an object of another class, so this also checks that the class was
  // restored.
  auto* first = DYNAMIC_DOWNCAST(CCollectionTestPart, loaded[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 1u);
  EXPECT_EQ(loaded[1], nullptr);
  EXPECT_EQ(static_cast<CCollectionTestPart*>(loaded[2])->id, 2u);
  EXPECT_EQ(loaded[3], loaded[0]);  // the same object comes back once
  // The array holds pointers without owning them. Elements 0 and 3 are one object, so there are
  // two deletes for four elements.
  delete loaded[0];
  delete loaded[2];

  CObList list;
  list.AddTail(&b);
  list.AddTail(&b);
  CObList loadedList;
  Load(loadedList, Store(list));
  ASSERT_EQ(loadedList.GetCount(), 2);
  EXPECT_EQ(loadedList.GetHead(), loadedList.GetTail());
  // Both entries point to the same object, so one delete is enough.
  delete loadedList.GetHead();

  CMapStringToOb map;
  map["a"] = &a;
  map["b"] = nullptr;
  CMapStringToOb loadedMap;
  Load(loadedMap, Store(map));
  CObject* found = nullptr;
  ASSERT_TRUE(loadedMap.Lookup("a", found));
  EXPECT_TRUE(found->IsKindOf(RUNTIME_CLASS(CCollectionTestPart)));
  // A stored null is an entry of its own: the lookup succeeds and sets found to null. That is why
  // "a" is looked up again before the delete.
  EXPECT_TRUE(loadedMap.Lookup("b", found));
  EXPECT_EQ(found, nullptr);
  loadedMap.Lookup("a", found);
  delete found;

  CMapWordToOb byId;
  byId[5] = &b;
  CMapWordToOb loadedById;
  Load(loadedById, Store(byId));
  ASSERT_TRUE(loadedById.Lookup(5, found));
  EXPECT_EQ(static_cast<CCollectionTestPart*>(found)->id, 2u);
  delete found;
}

TEST(CollectionSerialize, TemplatesWriteElementsBitwiseAndStringsAsStrings) {
  CArray<POINT, const POINT&> points;
  points.Add(POINT{1, -1});
  // POINT holds two 32-bit numbers, so -1 takes four FF bytes.
  EXPECT_EQ(Store(points), (Bytes{0x01, 0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

  CList<CString> names;
  names.AddTail("ab");
  // Copying a CString bitwise would store its pointer, so the template must write its elements as
  // text here.
  EXPECT_EQ(Store(names), (Bytes{0x01, 0x00, 0x02, 'a', 'b'}));
  CList<CString> loadedNames;
  Load(loadedNames, Store(names));
  EXPECT_TRUE(loadedNames.GetHead() == "ab");

  CArray<short, short> shorts;
  Load(shorts, Bytes{0x02, 0x00, 0x01, 0x00, 0xFE, 0xFF});
  ASSERT_EQ(shorts.GetSize(), 2);
  EXPECT_EQ(shorts[1], -2);
}

TEST(CollectionSerialize, DamagedCountEndsWithArchiveExceptionNotAHugeArray) {
  // The marker FF FF is followed by the count 0x7FFFFFFF, over two billion, but only eight bytes
  // of data remain.
  const Bytes damaged{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    const char* what;
    CObject* collection;
  };
  CDWordArray dwords;
  CStringArray strings;
  CStringList list;
  CMapStringToString map;
  const Case cases[] = {{"dword array", &dwords}, {"string array", &strings}, {"string list", &list}, {"map", &map}};
  for (const Case& c : cases) {
    // Starts false, so a load that ends without an exception fails as well.
    bool endOfFile = false;
    try {
      Load(*c.collection, damaged);
    } catch (CArchiveException* e) {
      endOfFile = e->m_cause == CArchiveException::endOfFile;
      // The exception is thrown by pointer, and the catcher must release it.
      e->Delete();
    }
    EXPECT_TRUE(endOfFile) << c.what;
  }
  // The limit shows that the array grows as data arrives and is not sized from the count up front.
  EXPECT_LE(dwords.GetSize(), 1024);
}
