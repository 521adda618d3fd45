// CFindMatchingRef on the sample catalogue: behaviour families holding every
// requested behaviour, narrowed rule by rule by characteristic rules.
#include "CatalogueDb.h"

#include "select/DbAccess.h"
#include "select/MatchingReference.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

using selecttest::SampleConnected;

namespace {

// Behaviours and Rule fill two pointer arrays, and Found runs a new CFindMatchingRef over them and
// returns sorted ids. Behaviours pick the families first, then each rule narrows the articles that
// are left. The arrays hold bare pointers, while the two keep vectors own the objects, so
// everything the finder reads lives as long as the fixture.
class FindMatchingRefDb : public SampleConnected {
 protected:
  void Behaviours(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      auto b = std::make_unique<SGroupBehav>();
      b->csName = n;
      // The bare pointer stays valid after the move below, since only the ownership changes hands
      // and the object stays where it is.
      behavs_.Add(b.get());
      keepB_.push_back(std::move(b));
    }
  }
  void Rule(const char* name, short op, float value) {
    auto r = std::make_unique<SCharactRule>();
    // With In and 16, operator 2 finds 2, 3 and 4 but not 5, while operator 3 finds 5 too: equal,
    // and at least.
    r->csName = name, r->nOperator = op, r->fValue = value;
    rules_.Add(r.get());
    keepR_.push_back(std::move(r));
  }
  // The ids found (sorted), or {-1} when the search gave 0.
  std::vector<int> Found() {
    CWordArray ids;
    ids.Add(999);  // appended to, never replaced
    CFindMatchingRef find(&behavs_, &rules_);
    if (!find.GetMatchingRefIds(&ids)) {
      // A failed search must add nothing, so only the 999 is left. The -1 returned tells this
      // apart from a success with no ids.
      EXPECT_EQ(ids.GetSize(), 1);
      return {-1};
    }
    EXPECT_EQ(ids[0], 999);
    std::vector<int> v;
    for (INT_PTR i = 1; i < ids.GetSize(); ++i) v.push_back(ids[i]);
    std::sort(v.begin(), v.end());
    return v;
  }
  CPtrArray behavs_, rules_;
  std::vector<std::unique_ptr<SGroupBehav>> keepB_;
  std::vector<std::unique_ptr<SCharactRule>> keepR_;
};

using Ids = std::vector<int>;

TEST_F(FindMatchingRefDb, OneBehaviourGivesTheArticlesOfEveryFamilyHoldingIt) {
  Behaviours({"DISJ"});
  EXPECT_EQ(Found(), (Ids{1, 2, 3, 4, 5, 27, 28, 29, 70, 71, 72, 73, 1390, 1391}));
}

TEST_F(FindMatchingRefDb, EveryBehaviourMustBeInTheFamily) {
  Behaviours({"CONT", "SPOLE", "AUX"});
  EXPECT_EQ(Found(), (Ids{8, 9}));
}

TEST_F(FindMatchingRefDb, NoFamilyOrAnUnknownBehaviourFindsNothing) {
  Behaviours({"DISJ", "DIFF"});
  EXPECT_EQ(Found(), (Ids{-1}));
  // Only the pointers are dropped; the old objects remain in keepB_ until the fixture ends.
  behavs_.RemoveAll();
  Behaviours({"DISJ", "NOPE"});
  EXPECT_EQ(Found(), (Ids{-1}));
}

TEST_F(FindMatchingRefDb, RulesAloneSearchEveryArticle) {
  Rule("In", 2, 16.0f);
  const Ids found = Found();
  for (int id : {2, 3, 4}) EXPECT_NE(std::find(found.begin(), found.end(), id), found.end()) << id;
  // The -1 in this list makes sure that the search succeeded at all.
  for (int id : {-1, 1, 5, 6}) EXPECT_EQ(std::find(found.begin(), found.end(), id), found.end()) << id;
}

TEST_F(FindMatchingRefDb, EachRuleNarrowsWhatTheOnesBeforeLeft) {
  Behaviours({"DISJ"});
  Rule("In", 3, 16.0f);  // 2, 3, 4, 5
  Rule("Poles", 2, 3.0f);
  EXPECT_EQ(Found(), (Ids{4, 5}));
}

TEST_F(FindMatchingRefDb, ARuleThatLeavesNothingEndsTheSearch) {
  Behaviours({"DISJ"});
  Rule("Poles", 2, 5.0f);
  // This wide rule would let many articles through, but it must not bring back any that the rule
  // before it removed.
  Rule("In", 3, 0.0f);
  EXPECT_EQ(Found(), (Ids{-1}));
  rules_.RemoveAll();
  Rule("NoSuchModel", 2, 1.0f);
  EXPECT_EQ(Found(), (Ids{-1}));
}

TEST_F(FindMatchingRefDb, ASecondSearchStartsAfresh) {
  Rule("In", 2, 16.0f);
  const Ids first = Found();
  CFindMatchingRef find(&behavs_, &rules_);
  ASSERT_EQ(find.GetMatchingRefIds(nullptr), 1);
  // The finder was given the address of rules_, so the changed value reaches it without building
  // it anew.
  static_cast<SCharactRule*>(rules_[0])->fValue = 63.0f;
  const Ids fresh = Found();
  // If both values gave the same ids, a finder that kept its old result would pass unnoticed.
  ASSERT_NE(fresh, first);
  find.GetMatchingRefIds(nullptr);
  Ids again(find.GetResult().GetData(), find.GetResult().GetData() + find.GetResult().GetSize());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, fresh);
}

}  // namespace
