#pragma once
// Reference groups: the group (FindRefGrp) whose members are exactly the
// sister references of a set of articles, and the names of the panels that
// cover it. Every failure gives -1, with no message.
#include "framework/Array.h"
#include "framework/String.h"
#include "framework/StringArray.h"

class CSqlUser;

// The list holds article names, or with byIds reference ids separated by
// commas (each must be a decimal integer: anything else fails the call).
// A list of names is split at commas, semicolons and blanks and quoted,
// unless both quoted and separated say it is in that form already.
short FindRefGrp(CSqlUser* connection, const CString& list, int quoted, int separated, int byIds);
short FindRefGrp(CSqlUser* connection, const CArray<CString, CString&>& names);
// 1 for a single panel, the number of panels of a multi-panel group.
short GetRefGrpPanels(CSqlUser* connection, int groupId, CString& panels);
short GetMultiplePanels(CSqlUser* connection, int groupId, CString& panels);

namespace kelvane {
// The names as SQL string literals joined with ",".
CString QuoteNames(const CStringArray& names);
// The pieces of a text list cut at commas, semicolons and blanks.
void SplitNames(const CString& list, CStringArray& names);
// The names of a list of SQL string literals joined with "," (blanks
// around each allowed, "''" inside one); false when the list is anything
// else, so a list given as already quoted never reaches a statement as it
// stands.
bool ParseQuotedNames(const CString& list, CStringArray& names);
// The id list formatted again from its integers; false when a piece is not
// a decimal integer of 16 bits (or the list is empty).
bool FormatIdList(const CString& list, CString& ids);
// The statement that finds the group of the sister references, in the
// order they were fetched.
CString GroupStatement(const CArray<short, short>& sisterIds);
}  // namespace kelvane
