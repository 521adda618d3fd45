// The behaviour family of a main article and its rules, evaluated against
// the functional group the article heads; Complete adds mandatory accesses
// until the rules hold.
#include "Scans.h"
#include "framework/AfxMessageBox.h"
#include "framework/Exception.h"
#include "kelvane/BehavRule.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/FamilyBehav.h"
#include "kelvane/FunctGrp.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <cstdint>

namespace {

// Each attempt adds at most one access, so this also limits how many AddMandatoryAccesses can add
// in one call.
constexpr int kCompleteAttempts = 20;

BOOL ReadShortIds(CSqlUser* connection, const char* cursor, const char* statement, int id,
                  CArray<short, short>& ids) {
  return kelvane::ReadShorts(connection, cursor, statement, &id, ids);
}

// The upper-bound operators (=, <=, <) and the lower-bound ones (=, >=, >).
bool IsUpperBound(Operator op) { return op == OP_EQUAL || op == OP_LESS_OR_EQUAL || op == OP_LESS; }
// Equality belongs to both sets: such a rule can disable an access that would exceed the quantity
// and make one mandatory while the quantity is not reached.
bool IsLowerBound(Operator op) { return op == OP_EQUAL || op == OP_GREATER_OR_EQUAL || op == OP_GREATER; }

}  // namespace

// ---- Family behaviours ----

long CExtendedReference::GetMainFamilyBehavior(short& behaviourId) {
  // Returns the query's code: 1 when the family has a row, and 0 without a connection.
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return 0;
  CQuery query(m_pConnection);
  return query.SelectOne("SELECT nIdBehMain FROM BehFam  WHERE nIdBehFam = #SI", static_cast<int>(m_nIdBehFamPro),
                         &behaviourId);
}

// The main behaviour is excluded because LoadFamilyBehaviors loads it separately; otherwise it
// would be in the list twice.
BOOL CExtendedReference::GetSecondaryFamilyBehaviors(CArray<short, short>& ids) {
  return ReadShortIds(GetConnection(), "Secondary Behavs",
                      "SELECT nIdBehav FROM BehFamComp, BehFam WHERE BehFamComp.nIdBehFam = BehFam.nIdBehFam   AND "
                      "BehFamComp.nIdBehav <> BehFam.nIdBehMain   AND BehFamComp.nIdBehFam = #SI",
                      ReadField(m_nIdBehFamPro), ids);
}

BOOL CExtendedReference::LoadFamilyBehaviors() {
  if (IsLoaded(LOADED_FAMILY_BEHAVS)) return TRUE;
  // The list owns its behaviours, so entries left from before are deleted before it is refilled.
  for (INT_PTR i = 0; i < m_aFamilyBehaviors.GetSize(); ++i) delete m_aFamilyBehaviors[i];
  m_aFamilyBehaviors.RemoveAll();
  short mainId = -1;
  // An article without a main behaviour is a normal case: the list stays empty and the result is
  // TRUE.
  if (GetMainFamilyBehavior(mainId) != 1) {
    MarkLoaded(LOADED_FAMILY_BEHAVS);
    return TRUE;
  }
  const short family = ReadField(m_nIdBehFamPro);
  // Only a behaviour that loaded enters the list; one that failed is deleted here, as nobody else
  // holds it.
  auto load = [&](short id, BOOL main) {
    auto* behaviour = new CFamilyBehav(GetConnection(), id, family, main);
    if (behaviour->Load() != 1) {
      delete behaviour;
      return false;
    }
    m_aFamilyBehaviors.Add(behaviour);
    return true;
  };
  CArray<short, short> secondary;
  // The main behaviour goes in first, so it is at index 0 when the load succeeds. If it fails, the
  // secondary ones are not even queried.
  const bool ok = load(mainId, TRUE) && GetSecondaryFamilyBehaviors(secondary);
  bool all = ok;
  for (INT_PTR i = 0; all && i < secondary.GetSize(); ++i) all = load(secondary[i], FALSE);
  MarkLoaded(LOADED_FAMILY_BEHAVS);
  return all;
}

// Returns -1 when this call tried to load the behaviours and failed, which differs from 0 for an
// article without any.
int CExtendedReference::GetFamilyBehaviorsCount() {
  if (!IsLoaded(LOADED_FAMILY_BEHAVS) && !LoadFamilyBehaviors()) return -1;
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_aFamilyBehaviors.GetSize());
}

CFamilyBehav* CExtendedReference::GetFamilyBehaviorsAt(int index) {
  if (!IsLoaded(LOADED_FAMILY_BEHAVS) && !LoadFamilyBehaviors()) return nullptr;
  {
    CSingleLock lock(&m_lock, TRUE);
    if (index >= 0 && index < m_aFamilyBehaviors.GetSize()) return m_aFamilyBehaviors[index];
  }
  // Reached only with an index out of range. The lock's block has ended by then, and the MFC call
  // throws, so no return follows it.
  AfxThrowInvalidArgException();
}

// ---- Rules ----

BOOL CExtendedReference::GetRuleIds(CArray<short, short>& ids) {
  return ReadShortIds(GetConnection(), "Rules", "SELECT nIdBehRule FROM BehFamRule WHERE nIdBehFam = #SI",
                      ReadField(m_nIdBehFamPro), ids);
}

BOOL CExtendedReference::LoadRules() {
  if (IsLoaded(LOADED_RULES)) return TRUE;
  CArray<short, short> ids;
  BOOL ok = GetRuleIds(ids);
  for (INT_PTR i = 0; ok && i < ids.GetSize(); ++i) {
    auto* rule = new CBehavRule(GetConnection(), ids[i]);
    // The rule joins the list before it is loaded, so the list owns it even if loading fails. The
    // list is not cleared first, which keeps rules added earlier through AddBehavRule.
    m_aRules.Add(rule);
    if (rule->Load() == 0) ok = FALSE;
  }
  MarkLoaded(LOADED_RULES);
  return ok;
}

// Adds up how often the behaviours named by the rule occur, in the whole functional group and in
// one access. If a rule names behaviours 3 and 5 and the group has two of 3 and one of 5, group is
// 3. A missing container or a null access counts as 0.
void CExtendedReference::RuleCounts(CBehavRule* rule, CReference* access, int& group, int& own) {
  CFunctGrp* container = GetContainerFunctGrp();
  WORD g = 0, a = 0;
  for (int i = 0; i < rule->GetBehavCount(); ++i) {
    const short id = rule->GetBehavAt(i);
    if (container) g = static_cast<WORD>(g + container->GetBehavCount(id));
    if (access) a = static_cast<WORD>(a + access->GetBehavCount(id));
  }
  group = g, own = a;
}

// Tells whether the rule concerns the access at all. The access must not be null; both callers
// check this first.
BOOL CExtendedReference::RuleNamesBehaviourOf(CBehavRule* rule, CReference* access) {
  POSITION pos = access->GetBehavStartPosition(FALSE);
  while (pos) {
    short id = -1;
    SBehTerm* record = nullptr;
    access->GetNextBehav(pos, id, record);
    if (rule->IsBehaviorInRule(id)) return TRUE;
  }
  return FALSE;
}

// Compares the group's total for the rule with the rule's quantity. Without a containing group
// nothing can be counted and the answer is FALSE, not TRUE.
BOOL CExtendedReference::IsRuleVerified(CBehavRule* rule) {
  if (!rule) return FALSE;
  if (!IsLoaded(LOADED_RULES) && !LoadRules()) return FALSE;
  if (!GetContainerFunctGrp()) return FALSE;
  int sum = 0, unused = 0;
  RuleCounts(rule, nullptr, sum, unused);
  const int quantity = rule->GetCount();
  switch (rule->GetType()) {
    case OP_EQUAL: return sum == quantity;
    case OP_LESS_OR_EQUAL: return sum <= quantity;
    case OP_LESS: return sum < quantity;
    case OP_GREATER_OR_EQUAL: return sum >= quantity;
    case OP_GREATER: return sum > quantity;
    default: return FALSE;
  }
}

// An article without rules passes, provided that it is in a functional group.
BOOL CExtendedReference::AreRulesVerified() {
  if (!IsLoaded(LOADED_RULES) && !LoadRules()) return FALSE;
  if (!GetContainerFunctGrp()) return FALSE;
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) {
    if (!IsRuleVerified(m_aRules[i])) return FALSE;
  }
  return TRUE;
}

namespace {

// A rule's key: the low 32 bits of its address, as the key word holds no
// more.
DWORD RuleKey(const CBehavRule* rule) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(rule)); }

}  // namespace

// The list takes ownership, since RemoveRule deletes the rule. The returned key is what RemoveRule
// expects.
DWORD CExtendedReference::AddBehavRule(CBehavRule* rule) {
  m_aRules.Add(rule);
  return RuleKey(rule);
}

void CExtendedReference::RemoveRule(DWORD key) {
  // Runs from the end so that RemoveAt does not shift entries that are still to be visited.
  for (INT_PTR i = m_aRules.GetSize() - 1; i >= 0; --i) {
    if (RuleKey(m_aRules[i]) != key) continue;
    delete m_aRules[i];
    m_aRules.RemoveAt(i);
  }
}

// Tests whether one more of this access would stay within every upper bound that concerns it. A
// refusal also disables the access object; a pass leaves its state alone and does not enable it
// again.
BOOL CExtendedReference::IsAccessEnabled(CReference* access) {
  if (!IsLoaded(LOADED_RULES) && !LoadRules()) return FALSE;
  if (!GetContainerFunctGrp() || !access) return FALSE;
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) {
    CBehavRule* rule = m_aRules[i];
    if (!rule || !IsUpperBound(rule->GetType()) || !RuleNamesBehaviourOf(rule, access)) continue;
    int group = 0, own = 0;
    RuleCounts(rule, access, group, own);
    // The room is what the quantity leaves after the group's present total. With a quantity of 4
    // and 3 in the group it is 1: an access bringing 1 passes "at most 4" but not "less than 4".
    // The room is negative when the group is already over.
    const int room = static_cast<int>(rule->GetCount()) - group;
    const bool passes = rule->GetType() == OP_LESS ? own < room : own <= room;
    if (!passes) {
      access->Enable(FALSE);
      return FALSE;
    }
  }
  return TRUE;
}

// The answers are left in the accesses themselves, where those that do not fit have been disabled.
void CExtendedReference::IsAccessEnabled(CArray<CReference*, CReference*>& accesses) {
  if (!IsLoaded(LOADED_RULES)) LoadRules();
  for (INT_PTR i = 0; i < accesses.GetSize(); ++i) IsAccessEnabled(accesses[i]);
}

// One lower-bound rule with enough shortfall is sufficient, and the access is then flagged
// mandatory as a side effect.
BOOL CExtendedReference::IsAccessMandatory(CReference* access) {
  if (!IsLoaded(LOADED_RULES) && !LoadRules()) return FALSE;
  if (!GetContainerFunctGrp() || !access) return FALSE;
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) {
    CBehavRule* rule = m_aRules[i];
    if (!rule || !IsLowerBound(rule->GetType()) || !RuleNamesBehaviourOf(rule, access)) continue;
    int group = 0, own = 0;
    RuleCounts(rule, access, group, own);
    // For "at least 2" with none in the group, an access bringing 1 is mandatory, as 1 <= 2. With
    // 2 already in the group the shortfall is 0 and it is not.
    if (own <= static_cast<int>(rule->GetCount()) - group) {
      access->Mandatory(TRUE);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CExtendedReference::AddMandatoryAccesses(CFunctGrp& group, CArray<CReference*, CReference*>& accesses) {
  for (int attempt = 0; attempt < kCompleteAttempts; ++attempt) {
    CReference* chosen = nullptr;
    for (INT_PTR i = 0; i < accesses.GetSize() && !chosen; ++i) {
      if (!accesses[i]) return FALSE;
      // An access of another catalogue would empty the group, this
      // reference with it: it never qualifies.
      if (accesses[i]->GetProvider() != group.GetCatId()) continue;
      // The upper bounds are asked first, so an access that would break one is never chosen,
      // however much a lower bound calls for it. The first access that meets both tests wins, so
      // the order of the array matters.
      if (IsAccessEnabled(accesses[i]) && IsAccessMandatory(accesses[i])) chosen = accesses[i];
    }
    if (chosen) {
      // The group receives a copy because the objects in the array belong to Complete, which
      // deletes them all at the end.
      CReference* copy = new CExtendedReference(*static_cast<CExtendedReference*>(chosen));
      copy->SetStatus(STATUS_ACCESSORY | STATUS_ACTIVE);
      const WORD added = group.AddReference(copy, 0x09, this);
      // A copy the group refused has no other owner.
      if (!(added & 1) && copy && group.GetReference(copy->GetName(), nullptr) != copy) delete copy;
    }
    // Checked after every addition, because the counts in the group have changed and further
    // accesses may no longer be needed.
    if (AreRulesVerified()) return TRUE;
  }
  CString text;
  // GetString passes a plain character pointer to the variable argument list; the temporary name
  // lives until the call has ended.
  text.Format("Unable to complete the functional group whose main reference is: %s", GetName().GetString());
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
  return FALSE;
}

// Adds nothing if the rules already hold. If an access could not be loaded, no addition is tried
// and the result is FALSE.
BOOL CExtendedReference::Complete() {
  CFunctGrp* group = GetContainerFunctGrp();
  if (!group) return FALSE;
  CArray<CReference*, CReference*> accesses;
  BOOL result = GetAccesses(accesses);
  if (result && !AreRulesVerified()) result = AddMandatoryAccesses(*group, accesses);
  // Runs on success and failure alike, since GetAccesses may have filled the array in both cases.
  for (INT_PTR i = 0; i < accesses.GetSize(); ++i) delete accesses[i];
  return result;
}
