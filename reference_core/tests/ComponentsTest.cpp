// Components, accesses and the one article made of given components.
#include "GroupDb.h"
#include "framework/Exception.h"

namespace {

using kelvanetest::GroupDatabases;

using Components = GroupDatabases;

// Article 52 is counted 3 times under parent 7 and is made of 50 once, 53 twice and 54 once. The
// components therefore count 3, 6 and 3.
TEST_F(Components, CountsAreQuantityTimesTheParentCount) {
  CExtendedReference set(catalogue_.get(), static_cast<short>(52));
  set.SetCount(static_cast<short>(7), 3);
  ASSERT_EQ(set.GetComponentCount(), 3);
  const struct {
    short id;
    WORD count;
  } expected[] = {{50, 3}, {53, 6}, {54, 3}};
  for (int i = 0; i < 3; ++i) {
    CReference* component = set.GetComponentAt(i);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetRefId(), expected[i].id);
    // The components are entered under parent 7, the parent of the set, and not under the id of
    // the set itself.
    POSITION pos = component->GetParentStartPosition();
    ASSERT_NE(pos, nullptr);
    short parent = -1;
    WORD count = 0;
    component->GetNextParent(pos, parent, count);
    EXPECT_EQ(parent, 7);
    EXPECT_EQ(count, expected[i].count) << expected[i].id;
  }
  bool thrown = false;
  try {
    // Valid indexes are 0 to 2. The exception is thrown as a pointer in the MFC manner, so the
    // handler has to release it with Delete.
    set.GetComponentAt(3);
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  int walked = 0;
  POSITION pos = set.GetComponentStartPosition();
  while (pos) {
    int id = 0;
    CReference* component = nullptr;
    set.GetNextComponent(pos, id, component);
    EXPECT_EQ(id, component->GetRefId());
    ++walked;
  }
  EXPECT_EQ(walked, 3);
}

TEST_F(Components, ArticleWithoutComponents) {
  CExtendedReference terminal(catalogue_.get(), static_cast<short>(10));
  EXPECT_EQ(terminal.GetComponentCount(), 0);
  // The part is marked as loaded although it is empty, which tells an article without components
  // from one not yet examined.
  EXPECT_TRUE(terminal.GetLoadedParts() & LOADED_COMPONENTS);
}

TEST_F(Components, UniqueParentOfAComposition) {
  // An id is returned when exactly one set has these articles with these quantities and no others;
  // otherwise the answer is -1.
  const struct {
    const char* list;
    short id;
  } cases[] = {
      {"50:1,53:2,54:1", 52},  // the set
      {"40:1,19:2", -1},       // two sets are made of these
      {"50:1,53:2", -1},       // a set has a third component
      {"50:1,53:3,54:1", -1},  // quantities differ
  };
  for (const auto& c : cases) EXPECT_EQ(CExtendedReference::GetUnicReferenceId(catalogue_.get(), c.list), c.id) << c.list;
  CArray<short, short> ids, quantities;
  // Two ids face three quantities. Lists of unequal length are answered with -1, here without a
  // connection.
  ids.Add(50), ids.Add(53), quantities.Add(1), quantities.Add(2), quantities.Add(1);
  EXPECT_EQ(CExtendedReference::GetUnicReferenceId(nullptr, ids, quantities), -1);
  // The article comes back as a new object that the caller deletes. Where no single set matches,
  // the pointer is null.
  CExtendedReference* set = CExtendedReference::GetUnicReference(catalogue_.get(), CString("50:1,53:2,54:1"));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetName(), CString("KSETT-3"));
  delete set;
  EXPECT_EQ(CExtendedReference::GetUnicReference(catalogue_.get(), CString("40:1,19:2")), nullptr);
}

TEST_F(Components, AccessesOfTheFamilyAndTheirMainArticles) {
  CExtendedReference main(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(main.Get());
  CWordArray ids;
  ASSERT_TRUE(main.GetAccessIds(ids));
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_TRUE(main.HasAccess());
  CExtendedReference plate(catalogue_.get(), static_cast<short>(53)), breaker(catalogue_.get(), static_cast<short>(1));
  EXPECT_TRUE(main.IsAccess(&plate));
  EXPECT_FALSE(main.IsAccess(&breaker));
  // GetAccesses fills the array with objects that belong to the caller, each counted once without
  // a parent; the array does not delete them.
  CArray<CReference*, CReference*> accesses;
  ASSERT_TRUE(main.GetAccesses(accesses));
  ASSERT_EQ(accesses.GetSize(), 2);
  for (INT_PTR i = 0; i < accesses.GetSize(); ++i) {
    EXPECT_EQ(accesses[i]->GetCount(nullptr), 1);
    EXPECT_FALSE(accesses[i]->GetName().IsEmpty());
    delete accesses[i];
  }
  CWordArray mains;
  ASSERT_TRUE(plate.GetMainReferenceIds(mains));
  ASSERT_EQ(mains.GetSize(), 3);  // KM-KLEMME and both enclosures
  // The sum makes the check independent of the order in which the ids are returned.
  EXPECT_EQ(mains[0] + mains[1] + mains[2], 50 + 55 + 56);
  // The relation has a direction: 53 is an access of other articles but has no accesses of its
  // own.
  CExtendedReference none(catalogue_.get(), static_cast<short>(53));
  EXPECT_FALSE(none.HasAccess());
}

}  // namespace
