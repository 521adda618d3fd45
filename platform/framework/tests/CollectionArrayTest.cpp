/*
 * Checks the array classes for sizing, growth, insertion, removal, copying and bounds errors,
 * using numeric, string and pointer elements. Most numeric tests edit an array and then turn it
 * into a vector of ints through Values, so one comparison covers both length and order. Fill
 * resets a DWORD array to a known start before an edit. Several tests pass an array, or a
 * reference to one of its elements, back into the same array, which works only if the source is
 * still readable while the storage moves.
 */
#include "framework/ByteArray.h"
#include "framework/DWordArray.h"
#include "framework/ObArray.h"
#include "framework/PtrArray.h"
#include "framework/StringArray.h"
#include "framework/TypedPtrArray.h"
#include "framework/UIntArray.h"
#include "framework/WordArray.h"

#include "CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using collectiontest::ThrowsInvalidArg;
using Shape = collectiontest::Item;


// Copies the elements out by index through the const operator[]. Each is cast to int, so it suits
// only element types that convert to int, and an empty array gives an empty vector.
template <class A>
std::vector<int> Values(const A& array) {
  std::vector<int> values;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) values.push_back(static_cast<int>(array[i]));
  return values;
}

void Fill(CDWordArray& array, std::initializer_list<DWORD> values) {
  array.RemoveAll();
  for (DWORD v : values) array.Add(v);
}

}  // namespace

TEST(CollectionArray, SizesAndBounds) {
  CWordArray array;
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(array.GetUpperBound(), -1);
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(array.GetData(), nullptr);
  array.SetSize(3);
  EXPECT_EQ(Values(array), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(array.GetCount(), 3);
  EXPECT_EQ(array.GetUpperBound(), 2);
  array[1] = 7;
  array.ElementAt(2) = 9;
  EXPECT_EQ(array.GetAt(1), 7);
  EXPECT_EQ(array.GetData()[2], 9);
  // Shrinking drops the 7 and the 9. Growing back must not bring them out of storage that was
  // kept.
  array.SetSize(1);
  array.SetSize(3);  // regrown elements are zero again
  EXPECT_EQ(Values(array), (std::vector<int>{0, 0, 0}));
  array.SetSize(0);
  EXPECT_EQ(array.GetData(), nullptr);
}

TEST(CollectionArray, GrowByDecidesWhenTheDataMoves) {
  CByteArray array;
  // Sets the growth step to 10 while the array stays empty. The first Add then gets room for ten
  // elements, so the nine that follow leave the data pointer unchanged, and only the eleventh
  // needs a larger block.
  array.SetSize(0, 10);
  array.Add(1);
  const BYTE* data = array.GetData();
  for (int i = 0; i < 9; ++i) array.Add(static_cast<BYTE>(i));
  EXPECT_EQ(array.GetData(), data);  // ten fit the first block
  array.Add(99);
  EXPECT_EQ(array.GetSize(), 11);
  EXPECT_EQ(array[10], 99);
  EXPECT_EQ(array[0], 1);
  array.FreeExtra();
  EXPECT_EQ(array.GetSize(), 11);
  EXPECT_EQ(array[10], 99);
}

TEST(CollectionArray, InsertAndRemoveEdgeCases) {
  struct Case {
    const char* what;
    std::initializer_list<DWORD> start;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the array to edit as its argument.
    void (*edit)(CDWordArray&);
    std::vector<int> expected;
  };
  // Indexes refer to the array before the edit. Inserting two nines at 3 into {1} first fills
  // indexes 1 and 2 with zeros, then writes 3 and 4, giving size 5. In the self-insert case a[2]
  // is 3, and all four copies must be 3 even though the elements shift while they are written.
  const Case cases[] = {
      {"insert at front", {1, 2}, [](CDWordArray& a) { a.InsertAt(0, 9); }, {9, 1, 2}},
      {"insert at end", {1, 2}, [](CDWordArray& a) { a.InsertAt(2, 9); }, {1, 2, 9}},
      {"insert past end fills the gap with zeros", {1}, [](CDWordArray& a) { a.InsertAt(3, 9, 2); }, {1, 0, 0, 9, 9}},
      {"insert a run in the middle", {1, 2}, [](CDWordArray& a) { a.InsertAt(1, 5, 3); }, {1, 5, 5, 5, 2}},
      {"insert nothing", {1, 2}, [](CDWordArray& a) { a.InsertAt(1, 5, 0); }, {1, 2}},
      {"insert an element of the array itself", {1, 2, 3}, [](CDWordArray& a) { a.InsertAt(0, a[2], 4); },
       {3, 3, 3, 3, 1, 2, 3}},
      {"remove the first", {1, 2, 3}, [](CDWordArray& a) { a.RemoveAt(0); }, {2, 3}},
      {"remove the last", {1, 2, 3}, [](CDWordArray& a) { a.RemoveAt(2); }, {1, 2}},
      {"remove a run", {1, 2, 3, 4}, [](CDWordArray& a) { a.RemoveAt(1, 2); }, {1, 4}},
      {"remove all by count", {1, 2}, [](CDWordArray& a) { a.RemoveAt(0, 2); }, {}},
      {"set at grow past the end", {1}, [](CDWordArray& a) { a.SetAtGrow(3, 8); }, {1, 0, 0, 8}},
      {"set at grow inside", {1, 2}, [](CDWordArray& a) { a.SetAtGrow(0, 8); }, {8, 2}},
  };
  for (const Case& c : cases) {
    CDWordArray array;
    Fill(array, c.start);
    c.edit(array);
    EXPECT_EQ(Values(array), c.expected) << c.what;
  }
}

TEST(CollectionArray, BadIndexesThrowInvalidArg) {
  CDWordArray array;
  Fill(array, {1, 2, 3});
  // With three elements the last valid index is 2, so 3, equal to the size, is already out of
  // range for reading.
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.GetAt(3); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAt(-1, 0); }));
  // The start index is valid, but two elements from 2 would end at 4, past the size of 3.
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(2, 2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(-1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.InsertAt(-1, 5); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetSize(-1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAtGrow(-1, 5); }));
  // Every refused call must leave the contents alone, so the check has to come before any change.
  EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));
}

TEST(CollectionArray, AppendCopyAndInsertArray) {
  CUIntArray a, b;
  a.Add(1);
  a.Add(2);
  b.Add(3);
  // Append returns the index of the first element it added, which is the old size: 2 here, and 3
  // for the self-append below.
  EXPECT_EQ(a.Append(b), 2);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.Append(a), 3);  // appending to itself doubles it
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  b.Copy(a);
  EXPECT_EQ(Values(b), Values(a));
  // Copying onto itself must not clear the array before reading it; all six elements remain.
  b.Copy(b);
  EXPECT_EQ(b.GetSize(), 6);

  CUIntArray c, d;
  c.Add(10);
  c.Add(20);
  d.Add(7);
  d.Add(8);
  c.InsertAt(1, &d);
  EXPECT_EQ(Values(c), (std::vector<int>{10, 7, 8, 20}));
  // The source grows during its own insertion, so the result must come from the four elements it
  // had before the call.
  c.InsertAt(0, &c);
  EXPECT_EQ(Values(c), (std::vector<int>{10, 7, 8, 20, 10, 7, 8, 20}));
}

TEST(CollectionArray, StringArrayKeepsStrings) {
  CStringArray names;
  names.Add("Skap");
  names.Add(CString("Tavle"));
  names.InsertAt(1, "Rekke", 2);
  // The size is 4 at this point, so writing index 5 also creates index 4, which becomes an empty
  // string.
  names.SetAtGrow(5, "Skinne");
  ASSERT_EQ(names.GetSize(), 6);
  const char* expected[] = {"Skap", "Rekke", "Rekke", "Tavle", "", "Skinne"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(static_cast<LPCSTR>(names[i]), expected[i]) << i;
  names.RemoveAt(0, 3);
  EXPECT_STREQ(static_cast<LPCSTR>(names.GetAt(0)), "Tavle");
}

// The argument is a reference into the array, which moves as it grows.
TEST(CollectionArray, AddingAnElementOfTheArrayItselfIsSafe) {
  CStringArray names;
  names.Add("Skap");
  names.Add("Tavle");
  // Appends Skap and Tavle in turn, reaching 102 elements with Skap at even indexes and Tavle at
  // odd ones.
  for (int i = 0; i < 100; ++i) names.Add(names[i % 2]);
  // Puts 50 copies of Tavle in front, for 152 elements. Old index 0 moves to 50 and old index 101
  // to 151, which the checks below rely on.
  names.InsertAt(0, names[1], 50);
  names.SetAtGrow(300, names[0]);
  ASSERT_EQ(names.GetSize(), 301);
  EXPECT_STREQ(static_cast<LPCSTR>(names[49]), "Tavle");
  EXPECT_STREQ(static_cast<LPCSTR>(names[50]), "Skap");
  EXPECT_STREQ(static_cast<LPCSTR>(names[151]), "Tavle");
  EXPECT_STREQ(static_cast<LPCSTR>(names[300]), "Tavle");
}

TEST(CollectionArray, ObAndTypedPtrArraysHoldPointers) {
  Shape one(1), two(2);
  CTypedPtrArray<CObArray, Shape*> shapes;
  shapes.Add(&one);
  // Writing index 2 in an array of one leaves index 1 as a null pointer. The objects live on the
  // stack; the array stores their addresses and does not own them.
  shapes.SetAtGrow(2, &two);
  EXPECT_EQ(shapes.GetSize(), 3);
  EXPECT_EQ(shapes[1], nullptr);
  EXPECT_EQ(shapes.GetAt(2)->id, 2);
  shapes.ElementAt(1) = &two;
  EXPECT_EQ(shapes[1]->id, 2);
  // The typed array is still a CObArray, so code that knows only the base sees the same elements.
  CObArray& plain = shapes;
  EXPECT_EQ(plain.GetAt(0), &one);

  int x = 5;
  CTypedPtrArray<CPtrArray, int*> numbers;
  numbers.InsertAt(0, &x, 2);
  EXPECT_EQ(*numbers[1], 5);
}
