#pragma once
// CMounting: the behaviour rules of a functional group's behaviour family
// (table BehFamRule) and the answers they give the group: which of the
// family's accessories must not be added now (grey) and which are needed
// (mandatory), and whether the group satisfies every rule. The engine reads
// the group's behaviour list and never changes the group.
//
// Rule and condition types: 0 "<", 1 "<=", 2 "=", 3 ">=", 4 ">".
#include "framework/MapWordToOb.h"
#include "framework/Object.h"
#include "framework/PtrArray.h"
#include "framework/String.h"
#include "framework/WordArray.h"
#include "select/DbAccess.h"

#include <map>
#include <utility>

class CMounting : public CObject {
  DECLARE_DYNAMIC(CMounting)

 public:
  CMounting();
  ~CMounting() override;
  CMounting(const CMounting&) = delete;
  CMounting& operator=(const CMounting&) = delete;

  void Serialize(CArchive&) override {}

  // Loads the family's accessories with their behaviours and the family's
  // rules; behaviours is the group's list (not owned). referenceId is not
  // used.
  void Init(short referenceId, short familyId, CPtrArray* behaviours);

  // An unconditional rule; the index of the new rule.
  int AddBehavRule(short type, WORD quantity, short b1, short b2 = -1, short b3 = -1, short b4 = -1, short b5 = -1);
  // Throws the framework's invalid-argument exception for an index outside
  // the rules.
  void RemoveBehavRuleAt(int index);

  // Fills grey (emptied first) and mandatory with indexes into the check
  // list; accessoryId -1 checks every rule, another id only the rules that
  // name one of that accessory's behaviours. 1 nothing grey, 0 something
  // grey, -1 a condition whose second part is already over its limit (the
  // lists hold what was found until then).
  short CheckRules(short accessoryId, CWordArray& grey, CWordArray& mandatory);
  // Silent completeness check.
  BOOL IsComplete();
  // The same check, telling the user about the first failing rule and
  // asking whether to complete the group (message mode); 0 when the caller
  // should complete it.
  BOOL CheckIfComplete(BOOL stopWhenSilent);

  void SetCheckAccessPtr(CWordArray* ids) { m_pCheckAccess = ids; }
  CWordArray* GetCheckAccessPtr() const { return m_pCheckAccess; }
  void SetMountingThreadHandle(HANDLE thread) { m_hThread = thread; }

  int GetRuleCount() const { return static_cast<int>(m_aRules.GetSize()); }
  const SBehavRuleRecord* GetRuleAt(int index) const;
  // The behaviour ids an accessory of the family brings; null when the
  // accessory is not one of the family's.
  const CWordArray* GetAccessBehavIds(short accessoryId) const;

  // Sum of the selected counts of the active behaviour entries named like
  // the part's behaviours: every slot that holds an id (not -1) counts, for
  // rule parts and conditions alike. FALSE when a name could not be read
  // (that slot counts 0, the others still count).
  BOOL GetBehavsQte(const CWordArray& ids, WORD& sum);
  // The first part of a rule.
  WORD GetBehavsQte(int index);
  BOOL GetBehavSelQte(short behaviourId, WORD& sum);
  // The labels of a rule part joined by ", " (unused slots skipped) and
  // their number.
  BOOL GetRuleBehavLabels(int index, CString& labels, short& count, BOOL secondPart);

 protected:
  BOOL SetAccessBehavIds(short familyId);
  // room may be negative: the part is already over its limit, and every
  // accessory bringing one of its behaviours is grey.
  void GetGrayIndexes(const CWordArray& part, int room, CWordArray& grey);
  void GetMandatoryIndexes(const CWordArray& part, CWordArray& mandatory);

 private:
  void DeleteRules();
  void DeleteAccessBehavs();
  // The first failing rule from the last one back (-1 none); secondPart
  // tells which part failed.
  int FirstFailingRule(int from, bool& secondPart);
  // A behaviour's name and label, read once per id until the next Init
  // (every sum of a check asks for the same few).
  BOOL BehavInfo(short behaviourId, CString& name, CString& label);

  CPtrArray m_aRules;            // SBehavRuleRecord*, owned
  CMapWordToOb m_mapAccessBehavs;  // accessory id -> CWordArray*, owned
  CWordArray* m_pCheckAccess = nullptr;
  CPtrArray* m_pBehavs = nullptr;
  HANDLE m_hThread = nullptr;
  std::map<short, std::pair<CString, CString>> m_behavInfo;  // id -> name, label
};
