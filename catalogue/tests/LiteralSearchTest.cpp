// The searches take the user's text literally: "%" and "_" in it are
// characters, not wildcards, in every statement that binds a search text.
#include "CatalogueDb.h"

#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/DbAdminAccess.h"
#include "sqelta/Query.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using selecttest::SampleWithAdmin;

std::vector<int> SortedMatches(const CWordArray& ids) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) out.push_back(ids[i]);
  std::sort(out.begin(), out.end());
  return out;
}

class LiteralSearch : public SampleWithAdmin {
 protected:
  void SetUp() override {
    SampleWithAdmin::SetUp();
    // Labels holding the two wildcard characters and the escape character.
    CQuery q(GetConnection());
    ASSERT_EQ(q.Query("UPDATE Ref SET szRefLabel = 'Kontaktor 50% effekt' WHERE nIdRef = 8"), 1);
    ASSERT_EQ(q.Query("UPDATE Ref SET szRefLabel = 'Kontaktor_A 40' WHERE nIdRef = 9"), 1);
    ASSERT_EQ(q.Query("UPDATE Ref SET szRefLabel = 'Hjelpekontakt a\\b' WHERE nIdRef = 19"), 1);
    gpdbAccess->SetCatId(1);
  }
};

TEST_F(LiteralSearch, PercentUnderscoreAndBackslashAreCharactersOfTheText) {
  const struct {
    const char* text;
    short mode;
    std::vector<int> ids;
  } cases[] = {
      // 70 and 71: the sample's surge protectors, "50%" and "type_2".
      {"50%", 1, {8, 70}},    {"%", 1, {8, 70}},     {"_", 1, {9, 71}}, {"Kontaktor_", 0, {9}},
      {"Kontaktor%", 0, {}},  {"a\\b", 1, {19}},     {"50%e", 1, {}},  {"Kontaktor", 0, {8, 9}},
  };
  for (const auto& c : cases) {
    CWordArray ids;
    // Column 3: the label (the local reference is column 2 here).
    ASSERT_EQ(gpdbAccess->GetRefIds(3, c.mode, c.text, ids, 0, 0, 0, 0), 1) << c.text;
    EXPECT_EQ(SortedMatches(ids), c.ids) << c.text;
  }
}

TEST_F(LiteralSearch, TheAccessorySearchesAndTheAdminSearchToo) {
  CWordArray ids;
  ASSERT_EQ(gpdbAccess->GetAccessIds(1, 3, 1, "_", ids), 1);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) EXPECT_NE(ids[i], 19) << "\"_\" matches no label without one";
  ASSERT_EQ(gpdbAccess->GetAccessIds(1, 3, 1, "a\\b", ids), 1);
  EXPECT_EQ(SortedMatches(ids), (std::vector<int>{19}));
  CQuery admin(admin_);
  ASSERT_EQ(admin.Query("UPDATE Ref SET szRefLabel = 'Automatsikring 100% Elvik' WHERE nIdRef = 90"), 1);
  CdbAdminAccess access(admin_);
  ASSERT_EQ(access.FindRefIds(2, "100%", 3, 1, 0, ids), 1);
  EXPECT_EQ(SortedMatches(ids), (std::vector<int>{90}));
  ASSERT_EQ(access.FindRefIds(2, "%", 3, 1, 0, ids), 1);
  EXPECT_EQ(SortedMatches(ids), (std::vector<int>{90})) << "\"%\" alone finds only a label holding it";
}

}  // namespace
