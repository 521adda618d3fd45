/*
 * Holds a condition that compares behaviours joined by "+" with a quantity, and writes it as text.
 * A rule gets its behaviours from ids, from names or, when built with a rule id, from BehFamRule
 * through Load. Ids and names are translated through the Behav table, behind two static caches
 * that all rules share, so a pair found by one rule needs no query in another. Load and both
 * translations return 1 for success.
 */
#include "kelvane/BehavRule.h"

#include "Columns.h"
#include "framework/Exception.h"
#include "sqelta/Query.h"

using namespace kelvane;

IMPLEMENT_DYNAMIC(CBehavRule, CObject)

CMap<short, short, CString, const CString&> CBehavRule::m_static_mapIdsToNames(10);
CMap<CString, const CString&, short, short> CBehavRule::m_static_mapNamesToIds(10);

namespace {

// Indexed by the operator's own value, so the order must match the enum from OP_EQUAL to
// OP_GREATER.
constexpr const char* kOperatorTexts[] = {"= ", "<= ", "< ", ">= ", "> "};

// Both caches learn the pair.
void Remember(short id, const CString& name) {
  // A pair found in either direction then answers the opposite lookup too.
  CBehavRule::m_static_mapIdsToNames.SetAt(id, name);
  CBehavRule::m_static_mapNamesToIds.SetAt(name, id);
}

}  // namespace

CBehavRule::CBehavRule(CSqlUser* connection, short id)
    : m_pConnection(connection), m_nIdRule(id), m_eOperator(OP_NONE), m_wQuantity(0) {}

CBehavRule::CBehavRule(CArray<short, short>& behaviours, Operator op, WORD quantity)
    : m_pConnection(nullptr), m_nIdRule(-1), m_eOperator(op), m_wQuantity(quantity) {
  m_aBehavs.Copy(behaviours);
}

CBehavRule::CBehavRule(CSqlUser* connection, CStringArray& names, Operator op, WORD quantity)
    : m_pConnection(connection), m_nIdRule(-1), m_eOperator(op), m_wQuantity(quantity) {
  // A name that cannot be resolved is left out silently, so the rule may hold fewer behaviours
  // than names were given.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    short id = -1;
    if (GetBehavId(names[i], id) == 1) m_aBehavs.Add(id);
  }
}

CBehavRule::CBehavRule(const CBehavRule& other)
    : CObject(),
      m_pConnection(other.m_pConnection),
      m_nIdRule(other.m_nIdRule),
      m_eOperator(other.m_eOperator),
      m_wQuantity(other.m_wQuantity) {
  m_aBehavs.Copy(other.m_aBehavs);
}

CBehavRule& CBehavRule::operator=(const CBehavRule& other) {
  // Without this test, assigning a rule to itself would empty its behaviours at RemoveAll, before
  // Append could read them.
  if (this == &other) return *this;
  m_pConnection = other.m_pConnection, m_nIdRule = other.m_nIdRule;
  m_eOperator = other.m_eOperator, m_wQuantity = other.m_wQuantity;
  m_aBehavs.RemoveAll();
  m_aBehavs.Append(other.m_aBehavs);
  return *this;
}

// Rule types in the table are numbered in another order than the operator texts (0 is "<", 2 is
// "="), so they are mapped one by one; an unknown type gives OP_NONE.
Operator CBehavRule::OperatorOfRuleType(short ruleType) {
  switch (ruleType) {
    case 0: return OP_LESS;
    case 1: return OP_LESS_OR_EQUAL;
    case 2: return OP_EQUAL;
    case 3: return OP_GREATER_OR_EQUAL;
    case 4: return OP_GREATER;
    default: return OP_NONE;
  }
}

long CBehavRule::Load() {
  if (!m_pConnection) return 0;
  short type = -1, quantity = 0;
  short ids[5] = {-1, -1, -1, -1, -1};
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(
      "SELECT nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte FROM BehFamRule  WHERE "
      "nIdBehRule = #SI",
      static_cast<int>(m_nIdRule), &type, &ids[0], &ids[1], &ids[2], &ids[3], &ids[4], &quantity);
  if (rc != 1) return rc;
  m_wQuantity = static_cast<WORD>(quantity);
  m_eOperator = OperatorOfRuleType(type);
  // -1 marks an unused column, and gaps close up: columns 4, -1, 9, -1, -1 add the ids 4 and 9.
  for (short id : ids) {
    if (id != -1) m_aBehavs.Add(id);
  }
  return rc;
}

short CBehavRule::GetBehavAt(int i) const {
  if (i < 0 || i >= GetBehavCount()) AfxThrowInvalidArgException();
  return m_aBehavs[i];
}

BOOL CBehavRule::IsBehaviorInRule(short id) const {
  for (INT_PTR i = 0; i < m_aBehavs.GetSize(); ++i) {
    if (m_aBehavs[i] == id) return TRUE;
  }
  return FALSE;
}

long CBehavRule::GetBehavId(CString name, short& id) {
  if (name.IsEmpty()) return id = -1, 1;
  if (m_static_mapNamesToIds.Lookup(name, id)) return 1;
  if (!m_pConnection) return 0;
  // The local keeps the caller's id unchanged when the query finds no row.
  short found = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne("SELECT nIdBehav FROM Behav  WHERE szBehavName = #ST", Bound(name), &found);
  if (rc == 1) id = found, Remember(found, name);
  return rc;
}

long CBehavRule::GetBehavName(short id, CString& name) {
  // Id -1 pairs with the empty name, as in GetBehavId, and succeeds without a query.
  if (id == -1) return name.Empty(), 1;
  if (m_static_mapIdsToNames.Lookup(id, name)) return 1;
  if (!m_pConnection) return 0;
  CString statement;
  statement.Format("SELECT szBehavName FROM Behav  WHERE nIdBehav = %d", static_cast<int>(id));
  TextColumn column;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(statement, column.s);
  if (rc == 1) name = column.Text(10), Remember(id, name);
  return rc;
}

// Ids 3 and 7 with OP_LESS_OR_EQUAL and quantity 2 give "3 ", "+ 7 ", "<= " and "2", that is "3 +
// 7 <= 2". With names, one that cannot be found appears as "Error" and the text goes on.
CString CBehavRule::GetString(BOOL names) {
  CString text;
  for (INT_PTR i = 0; i < m_aBehavs.GetSize(); ++i) {
    const char* joint = i == 0 ? "" : "+ ";
    if (names) {
      CString name;
      if (GetBehavName(m_aBehavs[i], name) != 1) name = "Error";
      text.AppendFormat("%s%s ", joint, name.GetString());
    } else {
      text.AppendFormat("%s%d ", joint, static_cast<int>(m_aBehavs[i]));
    }
  }
  if (m_eOperator >= OP_EQUAL && m_eOperator <= OP_GREATER) text += kOperatorTexts[m_eOperator];
  text.AppendFormat("%d", static_cast<int>(m_wQuantity));
  return text;
}
