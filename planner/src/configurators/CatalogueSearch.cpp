#include "CatalogueSearch.h"

#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"

namespace {

// The maker's catalogue is both provider and catalogue of the group.
constexpr const char* kMaker = "Quenor";

// Operators of the catalogue's characteristic rules.
constexpr short kEqual = 2;
constexpr short kAtLeast = 3;

// Log lines without a duration.
constexpr DWORD kNoDuration = static_cast<DWORD>(-1);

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

CCatalogueSearch& CCatalogueSearch::Secondary(const CString& behaviour, DWORD nCount) {
  m_pGroup->AddSecondaryBehav(behaviour, nCount);
  return *this;
}

void CCatalogueSearch::GetMatchingIds(CWordArray& ids) { m_pGroup->GetMatchingRefEx(&ids); }

bool CCatalogueSearch::HasMatch() {
  CString name;
  CReference* pMatch = nullptr;
  return m_pGroup->GetMatchingRef(name, pMatch, nullptr) >= 0 && pMatch;
}

std::unique_ptr<CExtendedReference> CCatalogueSearch::OpenFirstMatch(const char* pszMissing) {
  CString name;
  CReference* pMatch = nullptr;
  // The group owns the match it found; the caller gets a copy of its own.
  if (m_pGroup->GetMatchingRef(name, pMatch, nullptr) < 0 || !pMatch) {
    CLogFile::LevelLogLine(pszMissing, 0, kNoDuration);
    return nullptr;
  }
  auto pArticle = std::make_unique<CExtendedReference>(GetConnection(), pMatch->GetRefId());
  pArticle->Load();
  return pArticle;
}
