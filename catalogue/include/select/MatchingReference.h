#pragma once
// CFindMatchingRef: the catalogue articles whose product behaviour family
// holds every requested behaviour and whose characteristics satisfy every
// characteristic rule of a functional group. Runs on the current connection
// object.
#include "framework/PtrArray.h"
#include "framework/WordArray.h"

class CFindMatchingRef {
 public:
  // behaviours: entries starting with the behaviour name (SGroupBehav);
  // rules: SCharactRule entries. Neither is owned.
  CFindMatchingRef(CPtrArray* behaviours, CPtrArray* rules);
  virtual ~CFindMatchingRef();
  CFindMatchingRef(const CFindMatchingRef&) = delete;
  CFindMatchingRef& operator=(const CFindMatchingRef&) = delete;

  // 1 when at least one article matched (their ids appended to ids), else 0.
  int GetMatchingRefIds(CWordArray* ids);

  const CWordArray& GetResult() const { return m_aResult; }

 protected:
  int FindByBehaviours();
  int ApplyCharactRules();
  int ApplyCharactRule(const CString& name, short op, float value);

 private:
  CPtrArray* m_pBehaviours;
  CPtrArray* m_pRules;
  CWordArray m_aResult;
};
