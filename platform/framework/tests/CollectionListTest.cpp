/*
 * Checks the linked list classes for order, positions, searching, self-insertion, error handling
 * and the way nodes are allocated. Forward and Backward walk a string list from either end, so
 * comparing both shows that the next and previous links agree after an edit. A POSITION returned
 * by an add or a lookup is kept and used later to reach, replace or remove that node. The last
 * tests use Counted, whose static counter and refusal switch are shared between tests, and compare
 * node addresses to see how blocks are filled and reused.
 */
#include "framework/List.h"
#include "framework/ObList.h"
#include "framework/PtrList.h"
#include "framework/StringList.h"
#include "framework/TypedPtrList.h"

#include "CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using collectiontest::Item;
using collectiontest::ThrowsInvalidArg;


// GetNext returns the element at pos and moves pos on, so the loop ends when pos turns null after
// the tail. An empty list starts with null and gives an empty vector.
std::vector<std::string> Forward(const CStringList& list) {
  std::vector<std::string> items;
  for (POSITION pos = list.GetHeadPosition(); pos;) items.emplace_back(static_cast<LPCSTR>(list.GetNext(pos)));
  return items;
}

// Follows the previous links from the tail, which catches an edit that repaired only the next
// links.
std::vector<std::string> Backward(const CStringList& list) {
  std::vector<std::string> items;
  for (POSITION pos = list.GetTailPosition(); pos;) items.emplace_back(static_cast<LPCSTR>(list.GetPrev(pos)));
  return items;
}

}  // namespace

TEST(CollectionList, HeadTailAndWalkBothWays) {
  CStringList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail("b");
  list.AddHead("a");
  list.AddTail(CString("c"));
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(static_cast<LPCSTR>(list.GetHead()), "a");
  EXPECT_STREQ(static_cast<LPCSTR>(list.GetTail()), "c");
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Backward(list), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_STREQ(static_cast<LPCSTR>(list.RemoveHead()), "a");
  EXPECT_STREQ(static_cast<LPCSTR>(list.RemoveTail()), "c");
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"b"}));
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CollectionList, PositionsStayValidWhenOtherNodesGo) {
  CStringList list;
  POSITION a = list.AddTail("a");
  POSITION b = list.AddTail("b");
  POSITION c = list.AddTail("c");
  list.RemoveAt(b);
  EXPECT_STREQ(static_cast<LPCSTR>(list.GetAt(a)), "a");
  EXPECT_STREQ(static_cast<LPCSTR>(list.GetAt(c)), "c");
  POSITION walk = a;
  // With b gone, stepping on from a must land on c, which shows the neighbours were joined again.
  list.GetNext(walk);
  EXPECT_EQ(walk, c);
  list.RemoveAt(a);
  EXPECT_EQ(list.GetHeadPosition(), c);
  list.RemoveAt(c);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
  // Adding after the last removal shows that head and tail were both reset and do not still refer
  // to a removed node.
  list.AddTail("d");
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"d"}));
}

TEST(CollectionList, RemovingWhileWalkingWithTheNextPosition) {
  CStringList list;
  for (const char* s : {"1", "x", "2", "x", "x", "3"}) list.AddTail(s);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // Keeps the node's position before GetNext moves pos past it. Removing the node while pos
    // still pointed to it would leave the walk without a valid next step; the two adjacent x
    // entries test this.
    POSITION current = pos;
    if (list.GetNext(pos) == "x") list.RemoveAt(current);
  }
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Backward(list), (std::vector<std::string>{"3", "2", "1"}));
}

TEST(CollectionList, InsertBeforeAndAfter) {
  CStringList list;
  POSITION b = list.AddTail("b");
  list.InsertBefore(b, "a");
  POSITION c = list.InsertAfter(b, "c");
  list.InsertAfter(c, "d");
  list.InsertBefore(nullptr, "0");  // null: at the head
  list.InsertAfter(nullptr, "e");   // null: at the tail
  // Replaces the element in place, so b stays valid and the order does not change.
  list.SetAt(b, "B");
  EXPECT_EQ(Forward(list), (std::vector<std::string>{"0", "a", "B", "c", "d", "e"}));
  EXPECT_EQ(Backward(list), (std::vector<std::string>{"e", "d", "c", "B", "a", "0"}));
}

TEST(CollectionList, FindAndFindIndex) {
  CStringList list;
  for (const char* s : {"Skap", "skap", "Tavle", "Skap"}) list.AddTail(s);
  POSITION first = list.Find("Skap");
  EXPECT_EQ(first, list.GetHeadPosition());
  // The search starts after the given position, so it skips the match at index 0 and finds the one
  // at index 3. Starting after that one finds nothing.
  POSITION second = list.Find("Skap", first);
  EXPECT_EQ(second, list.GetTailPosition());
  EXPECT_EQ(list.Find("Skap", second), nullptr);
  EXPECT_EQ(list.Find("SKAP"), nullptr);  // case counts
  EXPECT_EQ(list.FindIndex(1), list.Find("skap"));
  EXPECT_EQ(list.FindIndex(3), list.GetTailPosition());
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CollectionList, AddListKeepsOrderAndMayBeItself) {
  CStringList a, b;
  a.AddTail("1");
  a.AddTail("2");
  b.AddTail("x");
  b.AddTail("y");
  // The other list goes in front as a block in its own order: x, y and not y, x. b itself is
  // unchanged, as its reuse below shows.
  a.AddHead(&b);
  EXPECT_EQ(Forward(a), (std::vector<std::string>{"x", "y", "1", "2"}));
  a.AddTail(&b);
  EXPECT_EQ(Forward(a), (std::vector<std::string>{"x", "y", "1", "2", "x", "y"}));
  // The walk over the source must stop at the tail it had before the call, or it would keep
  // meeting the nodes it has just added.
  b.AddTail(&b);
  EXPECT_EQ(Forward(b), (std::vector<std::string>{"x", "y", "x", "y"}));
}

TEST(CollectionList, EmptyListAndNullPositionThrowInvalidArg) {
  CStringList list;
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
  // GetNext changes its argument, so it needs a variable and not a literal nullptr.
  POSITION none = nullptr;
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetNext(none); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveAt(nullptr); }));
}

TEST(CollectionList, ObAndTypedPtrListsHoldPointers) {
  Item one(1), two(2), three(3);
  CTypedPtrList<CObList, Item*> items;
  items.AddTail(&two);
  items.AddHead(&one);
  POSITION last = items.AddTail(&three);
  EXPECT_EQ(items.GetHead()->id, 1);
  EXPECT_EQ(items.Find(&two), items.FindIndex(1));  // pointers compared
  int sum = 0;
  // Builds one number from the ids, 1, then 12, then 123, so a single comparison checks both
  // content and order.
  for (POSITION pos = items.GetHeadPosition(); pos;) sum = sum * 10 + items.GetNext(pos)->id;
  EXPECT_EQ(sum, 123);
  EXPECT_EQ(items.RemoveTail(), &three);
  EXPECT_EQ(items.Find(&three), nullptr);
  (void)last;

  int x = 4;
  CTypedPtrList<CPtrList, int*> numbers;
  numbers.AddTail(&x);
  EXPECT_EQ(*numbers.GetTail(), 4);
}

TEST(CollectionList, TemplateListOfNumbers) {
  CList<DWORD, DWORD> bars(10);
  bars.AddTail(0x00010001);
  bars.AddTail(0x00020000);
  POSITION pos = bars.Find(0x00020000);
  ASSERT_NE(pos, nullptr);
  // Changes the value through the position found; the count stays 2 because no node is added.
  bars.SetAt(pos, 0x00020001);
  EXPECT_EQ(bars.GetTail(), 0x00020001u);
  EXPECT_EQ(bars.GetSize(), 2);
}

namespace {

// An element that counts the copies alive and can refuse to be copied.
struct Counted {
  // Goes up in each constructor that completes and down in the destructor. The tests expect 0 at
  // their end, so an element left behind by one would upset the counts of the next.
  static inline int alive = 0;
  // Stays set until cleared, so a test that turns it on must turn it off again before any further
  // copy is expected to succeed.
  static inline bool refuse = false;
  int value = 0;
  Counted() { ++alive; }
  // Ignores refuse, so a test can still build the temporary it passes in and have only the list's
  // copy fail.
  explicit Counted(int v) : value(v) { ++alive; }
  // The throw comes before the increment because an object whose constructor throws is never
  // destroyed; counting it first would leave alive one too high. Declaring this constructor also
  // suppresses the implicit move, so temporaries are copied through here too.
  Counted(const Counted& other) : value(other.value) {
    if (refuse) throw 7;
    ++alive;
  }
  // Assignment replaces the value of an existing object, so alive must not change.
  Counted& operator=(const Counted&) = default;
  ~Counted() { --alive; }
};

std::vector<int> Values(const CList<Counted>& list) {
  std::vector<int> values;
  for (POSITION pos = list.GetHeadPosition(); pos;) values.push_back(list.GetNext(pos).value);
  return values;
}

}  // namespace

// Nodes come from blocks of the list's block size and are reused: across
// many blocks, removals in the middle and additions after them, every
// element is built once and destroyed once, and the order is the list's.
TEST(CollectionList, NodesFromBlocksKeepOrderAndDestroyEachElementOnce) {
  {
    // A block size of 3 spreads the 100 elements over at least 34 blocks. The enclosing scope
    // destroys the list before the final count is checked.
    CList<Counted> list(3);
    std::vector<int> expected;
    std::vector<POSITION> positions;
    for (int i = 0; i < 100; ++i) {
      // The temporary is gone when the statement ends, so only the list's own copy remains
      // counted.
      positions.push_back(list.AddTail(Counted(i)));
      expected.push_back(i);
    }
    EXPECT_EQ(Counted::alive, 100);
    // Removes the odd values from 99 down to 1, which leaves 50. Each value equals its index in
    // positions, and the saved positions stay usable because only other nodes have been removed.
    for (int i = 99; i >= 0; i -= 2) list.RemoveAt(positions[static_cast<size_t>(i)]);
    std::erase_if(expected, [](int v) { return v % 2 == 1; });
    EXPECT_EQ(Counted::alive, 50);
    for (int i = 100; i < 130; ++i) {
      list.AddHead(Counted(i));
      // Mirrors AddHead: each new value goes to the front, so the list starts with 129 and reaches
      // 100 just before the surviving even numbers.
      expected.insert(expected.begin(), i);
    }
    EXPECT_EQ(Values(list), expected);
    EXPECT_EQ(list.GetCount(), 80);
    EXPECT_EQ(Counted::alive, 80);
    // Emptied, the list gives its blocks back and takes new ones.
    list.RemoveAll();
    EXPECT_EQ(Counted::alive, 0);
    list.AddTail(Counted(5));
    EXPECT_EQ(Values(list), std::vector<int>{5});
  }
  EXPECT_EQ(Counted::alive, 0);
}

// An element whose copy throws leaves the list as it was.
TEST(CollectionList, AFailedCopyAddsNothing) {
  CList<Counted> list(2);
  list.AddTail(Counted(1));
  Counted::refuse = true;
  // Counted(2) is built normally and the copy into the node throws the int 7. The temporary is
  // destroyed during unwinding, so only the list could upset the count.
  EXPECT_THROW(list.AddTail(Counted(2)), int);
  EXPECT_THROW(list.AddHead(Counted(3)), int);
  Counted::refuse = false;
  EXPECT_EQ(Values(list), std::vector<int>{1});
  // Repeats the failure on an emptied list, where a half-added node would show up as a head or a
  // count that is not zero.
  list.RemoveAll();
  Counted::refuse = true;
  EXPECT_THROW(list.AddTail(Counted(4)), int);
  Counted::refuse = false;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(Counted::alive, 0);
}

// Elements added one after another lie side by side in their block (what
// the blocks are for: a long list is walked without a cache miss a node).
TEST(CollectionList, NodesAddedInTurnLieInAddressOrderWithinABlock) {
  CPtrList list(16);
  std::vector<std::uintptr_t> at;
  // The cast picks the overload that adds an element; a bare nullptr would also match the one
  // taking a list pointer.
  for (int i = 0; i < 16; ++i) at.push_back(reinterpret_cast<std::uintptr_t>(list.AddTail(static_cast<void*>(nullptr))));
  // The distance between the first two nodes is the yardstick, and every later pair must have the
  // same one.
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], at[1] - at[0]) << i;
  // The distances are unsigned and would wrap if the addresses ran downwards, so the direction is
  // checked separately.
  EXPECT_GT(at[1], at[0]);
  EXPECT_LT(at[1] - at[0], 64u);
}

// A freed node is taken again before the block's nodes never taken, and
// those follow in address order; a full block makes the next one.
TEST(CollectionList, AFreedNodeIsTakenBeforeTheBlocksNextOne) {
  CPtrList list(4);
  const POSITION first = list.AddTail(static_cast<void*>(nullptr));
  const POSITION second = list.AddTail(static_cast<void*>(nullptr));
  // The distance from one node to the next, used below to predict where untouched nodes lie.
  const auto step = reinterpret_cast<std::uintptr_t>(second) - reinterpret_cast<std::uintptr_t>(first);
  list.RemoveAt(first);
  EXPECT_EQ(list.AddTail(static_cast<void*>(nullptr)), first);
  // With the freed node used up, allocation goes back to the untouched part of the block, one step
  // after second.
  const POSITION third = list.AddTail(static_cast<void*>(nullptr));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(third), reinterpret_cast<std::uintptr_t>(second) + step);
  const POSITION fourth = list.AddTail(static_cast<void*>(nullptr));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fourth), reinterpret_cast<std::uintptr_t>(third) + step);
  // All four nodes of the first block are in use now, so this one must come from a new block. Its
  // address cannot be predicted, only that it differs from the nodes in use.
  const POSITION fifth = list.AddTail(static_cast<void*>(nullptr));
  EXPECT_NE(fifth, first);
  EXPECT_NE(fifth, second);
  EXPECT_EQ(list.GetCount(), 5);
}
