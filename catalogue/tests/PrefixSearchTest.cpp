// A search by the beginning of a name finds exactly what the LIKE of the
// text finds: letters folded as the catalogue folds them (æ/Æ, ø/Ø, å/Å,
// ÿ/Ÿ), "%" and "_" taken literally, names beginning with "_" left out,
// also where the range that the column's index serves ends at a letter
// folding skips or has no end at all.
#include "CatalogueDb.h"

#include "select/DbAccess.h"
#include "sqelta/Query.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using selecttest::Connected;

std::vector<int> Sorted(const CWordArray& ids) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) out.push_back(ids[i]);
  std::sort(out.begin(), out.end());
  return out;
}

class PrefixSearch : public Connected {
 protected:
  void SetUp() override {
    Connected::SetUp();
    CQuery q(GetConnection());
    ASSERT_EQ(q.Query("CREATE INDEX RefIdxPrefix ON Ref (nIdCat, szRef)"), 1);
    const char* names[] = {"ÆRLIG-1", "ærlig-2", "Øst", "østre", "ÅBO",  "A@B", "A[C", "AZ", "aÿ",
                           "aÿz",     "a%b",     "a_b", "axb",   "Ab",   "Å",   "ÿx",  "Ÿy", "_aSkjult"};
    int id = 30;
    for (const char* name : names) {
      CString insert;
      insert.Format("INSERT INTO Ref (nIdRef, nRefType, szRef, nIdCat, nIdBehFamPro) VALUES (%d, 16384, '%s', 1, 3)",
                    id, name);
      ASSERT_EQ(q.Query(insert), 1) << name;
      CString access;
      access.Format("INSERT INTO BehFamAccess VALUES (3, %d)", id);
      ASSERT_EQ(q.Query(access), 1);
      ++id;
    }
    ASSERT_EQ(GetConnection()->Commit(1), 1);
    gpdbAccess->SetCatId(1);
  }
};

struct Case {
  const char* text;
  std::vector<int> ids;
};

const Case kCases[] = {
    {"ærlig", {30, 31}}, {"ÆRLIG-", {30, 31}}, {"ø", {32, 33}},       {"ØS", {32, 33}},
    {"østr", {33}},      {"å", {34, 44}},      {"a@", {35}},          {"A", {35, 36, 37, 38, 39, 40, 41, 42, 43}},
    {"aÿ", {38, 39}},    {"AŸZ", {39}},        {"ÿ", {45, 46}},       {"Ÿ", {45, 46}},
    {"a%", {40}},        {"a_", {41}},         {"az", {37}},          {"AZZ", {}},
    {"Q", {10, 11, 12, 15, 20, 21}},           {"_a", {}},            {"a\\", {}},
};

TEST_F(PrefixSearch, TheReferenceSearchFindsWhatTheLikeFinds) {
  for (const Case& c : kCases) {
    CWordArray ids;
    ASSERT_EQ(gpdbAccess->GetRefIds(0, 0, c.text, ids, 0, 0, 0, 0), 1) << c.text;
    EXPECT_EQ(Sorted(ids), c.ids) << c.text;
  }
}

// The accessory searches, which join the accessory table, alike; the
// sample's own accessory 12 ("QK01") is found by "Q" as well.
TEST_F(PrefixSearch, TheAccessorySearchesFindWhatTheLikeFinds) {
  CString families = "3";
  gpdbAccess->SetBehFamIds(families);
  for (const Case& c : kCases) {
    std::vector<int> expected = c.ids;
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](int id) { return id < 30 && id != 12; }),
                   expected.end());
    CWordArray ids;
    ASSERT_EQ(gpdbAccess->GetAccessIds(3, 0, 0, c.text, ids), 1) << c.text;
    EXPECT_EQ(Sorted(ids), expected) << c.text;
    ASSERT_EQ(gpdbAccess->SeekAccessIds(0, 0, c.text, ids), 1) << c.text;
    EXPECT_EQ(Sorted(ids), expected) << c.text;
  }
}

// Other columns and modes are searched as before.
TEST_F(PrefixSearch, ContainsAndEqualsAreUnchanged) {
  CWordArray ids;
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 1, "Ø", ids, 0, 0, 0, 0), 1);
  EXPECT_EQ(Sorted(ids), (std::vector<int>{32, 33}));
  ASSERT_EQ(gpdbAccess->GetRefIds(0, 2, "ærlig-1", ids, 0, 0, 0, 0), 1);
  EXPECT_EQ(Sorted(ids), (std::vector<int>{30}));
  ASSERT_EQ(gpdbAccess->GetRefIds(3, 0, "vern 2", ids, 0, 0, 0, 0), 1);
  EXPECT_EQ(Sorted(ids), (std::vector<int>{11}));
  ASSERT_EQ(gpdbAccess->GetRefIds(1, 0, "7000", ids, 0, 0, 0, 0), 1);
  EXPECT_EQ(Sorted(ids), (std::vector<int>{10, 11}));
}

}  // namespace
