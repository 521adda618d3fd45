#include "CatalogueSearch.h"

#include "select/FunctionalGroup.h"

namespace {

// The maker's catalogue is both provider and catalogue of the group.
constexpr const char* kMaker = "Quenor";

// Operators of the catalogue's characteristic rules.
constexpr short kEqual = 2;
constexpr short kAtLeast = 3;

}  // namespace

CCatalogueSearch::CCatalogueSearch(const CString& behaviours)
    : m_pGroup(std::make_unique<CFunctGrp>(kMaker, kMaker, behaviours, "", TRUE, -1)) {}

CCatalogueSearch::~CCatalogueSearch() = default;

CCatalogueSearch& CCatalogueSearch::Equal(const CString& characteristic, long lValue) {
  m_pGroup->AddCharactRule(characteristic, kEqual, static_cast<float>(lValue));
  return *this;
}

CCatalogueSearch& CCatalogueSearch::AtLeast(const CString& characteristic, long lValue) {
  m_pGroup->AddCharactRule(characteristic, kAtLeast, static_cast<float>(lValue));
  return *this;
}

void CCatalogueSearch::GetMatchingIds(CWordArray& ids) { m_pGroup->GetMatchingRefEx(&ids); }
