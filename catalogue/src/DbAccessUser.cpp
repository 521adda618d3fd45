/*
 * Turns the match query of GetCharactMatchIds into a yes or no, emptying ids first.
 */
#include "select/DbAccess.h"

int CdbAccess::GetCharactRuleIds(const CString& name, short op, float rule, CWordArray& ids) {
  ids.RemoveAll();
  return GetCharactMatchIds(name, op, rule, ids, nullptr) == 1 ? 1 : 0;
}
