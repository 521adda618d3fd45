#include "select/MatchingReference.h"

#include "Rows.h"
#include "framework/SingleLock.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <algorithm>
#include <vector>

using namespace selectlib;

CFindMatchingRef::CFindMatchingRef(CPtrArray* behaviours, CPtrArray* rules)
    : m_pBehaviours(behaviours), m_pRules(rules) {}

CFindMatchingRef::~CFindMatchingRef() = default;

int CFindMatchingRef::GetMatchingRefIds(CWordArray* ids) {
  // Each search starts afresh: without behaviours the first rule would
  // otherwise narrow what an earlier search left.
  m_aResult.RemoveAll();
  const bool noBehaviour = !m_pBehaviours || m_pBehaviours->IsEmpty();
  const bool found = noBehaviour || FindByBehaviours() == 1;
  if (found && m_pRules && !m_pRules->IsEmpty()) ApplyCharactRules();
  if (m_aResult.IsEmpty()) return 0;
  if (ids) ids->Append(m_aResult);
  return 1;
}

namespace {

// The behaviour families holding every one of the behaviours.
CString FamiliesStatement(const std::vector<short>& behavs) {
  CString text = "SELECT BehFamComp.nIdBehFam FROM BehFamComp ";
  for (std::size_t j = 1; j < behavs.size(); ++j) {
    text.AppendFormat(" INNER JOIN BehFamComp AS BehFamComp%d ON BehFamComp.nIdBehFam = BehFamComp%d.nIdBehFam",
                      static_cast<int>(j), static_cast<int>(j));
  }
  text.AppendFormat(" WHERE BehFamComp.nIdBehav = %d", behavs[0]);
  for (std::size_t j = 1; j < behavs.size(); ++j)
    text.AppendFormat(" AND BehFamComp%d.nIdBehav = %d", static_cast<int>(j), behavs[j]);
  return text;
}

// Appends the one short column of every row of text to ids.
int ReadIds(CSqlUser* user, const CString& text, CWordArray& ids) {
  short id = 0;
  return ScanRows(user, "FindRef", text, Bound(), [&] { ids.Add(id); return true; }, &id);
}

}  // namespace

int CFindMatchingRef::FindByBehaviours() {
  m_aResult.RemoveAll();
  CSqlUser* user = GetConnection();
  std::vector<short> behavs;
  CQuery query(user);
  for (INT_PTR i = 0; i < m_pBehaviours->GetSize(); ++i) {
    const auto* entry = static_cast<const SGroupBehav*>((*m_pBehaviours)[i]);
    if (!entry) continue;
    short id = -1;
    if (query.SelectOne("SELECT nIdBehav FROM Behav WHERE szBehavName = #ST", Arg(entry->csName), &id) != 1) return 0;
    behavs.push_back(id);
  }
  if (behavs.empty()) return 0;
  CWordArray families;
  if (!ReadIds(user, FamiliesStatement(behavs), families) || families.IsEmpty()) return 0;
  CString text = "SELECT Ref.nIdRef FROM Ref WHERE ";
  for (INT_PTR i = 0; i < families.GetSize(); ++i)
    text.AppendFormat(i == 0 ? " (nIdBehFamPro=%d) " : " OR (nIdBehFamPro=%d) ", static_cast<int>(families[i]));
  if (!ReadIds(user, text, m_aResult)) {
    m_aResult.RemoveAll();
    return 0;
  }
  return m_aResult.IsEmpty() ? 0 : 1;
}

int CFindMatchingRef::ApplyCharactRules() {
  for (INT_PTR i = 0; i < m_pRules->GetSize(); ++i) {
    const auto* rule = static_cast<const SCharactRule*>((*m_pRules)[i]);
    if (rule && !ApplyCharactRule(rule->csName, rule->nOperator, rule->fValue)) return 0;
  }
  return 1;
}

// Each rule keeps, of the ids the rules before it left, those that satisfy
// it; the first rule starts from the behaviour search's ids or, without
// behaviours, from every article. The ids are intersected here rather than
// written into the statement, so a long result never outgrows it.
int CFindMatchingRef::ApplyCharactRule(const CString& name, short op, float value) {
  CWordArray matching;
  int ok = 0;
  if (gpdbAccess) {
    CSingleLock lock(&GetSelectLock(), TRUE);
    ok = gpdbAccess->GetCharactRuleIds(name, op, value, matching);
  }
  if (!ok) {
    m_aResult.RemoveAll();
    return 0;
  }
  if (m_aResult.IsEmpty()) {
    m_aResult.Copy(matching);
  } else {
    std::vector<WORD> keep(matching.GetData(), matching.GetData() + matching.GetSize());
    std::sort(keep.begin(), keep.end());
    for (INT_PTR i = m_aResult.GetSize() - 1; i >= 0; --i) {
      if (!std::binary_search(keep.begin(), keep.end(), m_aResult[i])) m_aResult.RemoveAt(i);
    }
  }
  return m_aResult.IsEmpty() ? 0 : 1;
}
