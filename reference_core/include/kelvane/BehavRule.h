#pragma once
// CBehavRule: the summed count of up to five behaviours compared with a
// quantity (a row of BehFamRule, or a rule built in memory). Behaviour names
// and ids are translated through two caches shared by every rule of the
// process.
#include "framework/Array.h"
#include "framework/Map.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "win32/WinTypes.h"

class CSqlUser;

// Comparison of the sum S of the counts with the quantity Q.
enum Operator : int {
  OP_NONE = -1,
  OP_EQUAL = 0,          // S = Q
  OP_LESS_OR_EQUAL = 1,  // S <= Q
  OP_LESS = 2,           // S < Q
  OP_GREATER_OR_EQUAL = 3,
  OP_GREATER = 4,
};

class CBehavRule : public CObject {
  DECLARE_DYNAMIC(CBehavRule)

 public:
  CBehavRule() : CBehavRule(nullptr, -1) {}
  CBehavRule(CSqlUser* connection, short id);
  CBehavRule(CArray<short, short>& behaviours, Operator op, WORD quantity);
  CBehavRule(CSqlUser* connection, CStringArray& names, Operator op, WORD quantity);
  CBehavRule(const CBehavRule& other);
  explicit CBehavRule(const CBehavRule* other) : CBehavRule(*other) {}
  CBehavRule& operator=(const CBehavRule& other);

  // 1 the row was read, 100 no row, 0 a database error.
  long Load();

  Operator GetType() const { return m_eOperator; }
  WORD GetCount() const { return m_wQuantity; }
  int GetBehavCount() const { return static_cast<int>(m_aBehavs.GetSize()); }
  // Throws CInvalidArgException outside 0..count-1.
  short GetBehavAt(int i) const;
  BOOL IsBehaviorInRule(short id) const;
  short GetId() const { return m_nIdRule; }
  CSqlUser* GetConnection() const { return m_pConnection; }

  // 1 found (or nothing to look up), 100 no such behaviour, 0 an error.
  long GetBehavId(CString name, short& id);
  long GetBehavName(short id, CString& name);

  // "-Device + -Recep >= 2" with names, "12 + 15 >= 2" without.
  CString GetString(BOOL names);

  // The operator that the column nRuleType stands for.
  static Operator OperatorOfRuleType(short ruleType);

  static CMap<short, short, CString, const CString&> m_static_mapIdsToNames;
  static CMap<CString, const CString&, short, short> m_static_mapNamesToIds;

 private:
  CSqlUser* m_pConnection;
  short m_nIdRule;
  Operator m_eOperator;
  WORD m_wQuantity;
  CArray<short, short> m_aBehavs;
};
