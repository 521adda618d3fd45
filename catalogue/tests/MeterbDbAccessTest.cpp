// The meter-panel look-ups on the sample catalogue (grid operators
// Fjordnett AS in Vestland and Dalnett AS in Innlandet).
#include "CatalogueDb.h"

#include "select/MeterbDbAccess.h"

#include <string>
#include <vector>

using selecttest::SampleConnected;

namespace {

using Strings = std::vector<std::string>;

// The look-ups are static functions that fill the caller's strings or a pair of parallel lists,
// operators and their regions. Texts copies such a list in its own order, so the comparisons check
// the order as well as the contents. The tests cover the data of one operator, a table of
// searches, and the behaviour once the connections are gone.
Strings Texts(const CStringArray& a) {
  Strings v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.emplace_back(a[i].GetString());
  return v;
}

class MeterPanels : public SampleConnected {};

TEST_F(MeterPanels, OneOperatorGivesItsFilesAndAgency) {
  CString tab, bmp, drawing, agency, locality, vdi;
  ASSERT_EQ(CMeterbDbAccess::RechercherDonneesVNB("Fjordnett AS", "Vestland", tab, bmp, drawing, agency, locality, vdi),
            1);
  EXPECT_STREQ(tab, "fjordnett.tab");
  EXPECT_STREQ(bmp, "fjord.bmp");
  EXPECT_STREQ(drawing, "fjordnett.dxf");
  EXPECT_STREQ(agency, "Fjordnett kundesenter");
  EXPECT_STREQ(locality, "Bergen");
  EXPECT_STREQ(vdi, "MAALER");

  CString untouched = "x";
  // The operator exists, but not in this region. The result is 100 instead of 1, and the first
  // output keeps its old text.
  EXPECT_EQ(CMeterbDbAccess::RechercherDonneesVNB("Fjordnett AS", "Innlandet", untouched, bmp, drawing, agency,
                                                  locality, vdi),
            100);
  EXPECT_STREQ(untouched, "x");
}

TEST_F(MeterPanels, SearchesListOperatorsWithTheirRegions) {
  using Search = int (*)(CStringArray&, CStringArray&);
  // Each row wraps one search in a lambda of the same signature. The lambdas must not capture
  // anything, or they would no longer convert to the plain function pointer. The text "Inn" finds
  // Innlandet in the region search but nothing in the exact one.
  const struct {
    const char* what;
    Search search;
    Strings operators;
    Strings regions;
  } cases[] = {
      {"by name",
       [](CStringArray& n, CStringArray& r) { return CMeterbDbAccess::RechercherVNBParNomDeVNB("fjord", n, r); },
       {"Fjordnett AS"},
       {"Vestland"}},
      {"by region",
       [](CStringArray& n, CStringArray& r) { return CMeterbDbAccess::RechercherVNBParNomDeRegion("Inn", n, r); },
       {"Dalnett AS"},
       {"Innlandet"}},
      {"by exact region",
       [](CStringArray& n, CStringArray& r) { return CMeterbDbAccess::RechercherVNBParNomDeRegionExacte("Inn", n, r); },
       {},
       {}},
      {"by locality",
       [](CStringArray& n, CStringArray& r) { return CMeterbDbAccess::RechercherVNBParNomDeLocalite("Vo", n, r); },
       {"Fjordnett AS"},
       {"Vestland"}},
      {"by post code",
       [](CStringArray& n, CStringArray& r) {
         // The post code is passed as a number, not as text.
         return CMeterbDbAccess::RechercherVNBParCodePostalDeLocalite(2609, n, r);
       },
       {"Dalnett AS"},
       {"Innlandet"}},
      {"all",
       [](CStringArray& n, CStringArray& r) { return CMeterbDbAccess::RechercherVNB(n, r); },
       {"Dalnett AS", "Fjordnett AS"},
       {"Innlandet", "Vestland"}},
      // The search text is a bound value, never part of the statement.
      {"quoted text",
       [](CStringArray& n, CStringArray& r) { return CMeterbDbAccess::RechercherVNBParNomDeVNB("x' OR '1'='1", n, r); },
       {},
       {}},
  };
  for (const auto& c : cases) {
    CStringArray operators, regions;
    // The old entries must be gone afterwards: a successful search replaces the lists instead of
    // appending to them.
    operators.Add("old"), regions.Add("old");
    // Finding nothing is still a success, so the rows with empty lists also expect 1.
    ASSERT_EQ(c.search(operators, regions), 1) << c.what;
    EXPECT_EQ(Texts(operators), c.operators) << c.what;
    // The entry at an index in one list belongs to the same index in the other, as Dalnett AS does
    // to Innlandet.
    EXPECT_EQ(Texts(regions), c.regions) << c.what;
  }
}

TEST_F(MeterPanels, AFailedSearchLeavesTheCallersLists) {
  // Dropping the connections makes the search fail. It then returns 0 and leaves "old" in place,
  // so a caller must check the result before using the list, which may hold earlier entries.
  ResetSelectConnections();
  CStringArray operators, regions;
  operators.Add("old");
  EXPECT_EQ(CMeterbDbAccess::RechercherVNB(operators, regions), 0);
  EXPECT_EQ(Texts(operators), Strings{"old"});
}

}  // namespace
