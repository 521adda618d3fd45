/*
 * Runs catalogue queries through m_pUser and hands the rows back in parallel arrays, where equal
 * indexes belong to one row. The methods empty their output arrays, build the statement text, open
 * a scan with the bound values and let WalkScan or WalkIds copy the rows out of locals bound to
 * the columns. A statement that does not open gives 0 and leaves the arrays empty.
 */
#include "select/DbAdminAccess.h"

#include "Rows.h"

using namespace selectlib;

// Parity 1 keeps companies with an even nMisc, 2 those with an odd one, and other values add no
// filter. The bound 99 limits the ids to 1 through 99.
int CdbAdminAccess::GetProviders(short parity, CWordArray& ids, CStringArray& shortNames, CStringArray& names) {
  ids.RemoveAll(), shortNames.RemoveAll(), names.RemoveAll();
  CString text = "SELECT nIdCompany, szShortCompanyName, szCompanyName FROM Company  WHERE 0 < nIdCompany   AND "
                 "nIdCompany <= #SI";
  if (parity == 1) text += "   AND MOD (nMisc,2) = 0";
  if (parity == 2) text += "   AND MOD (nMisc,2) = 1";
  text += "   ORDER BY szShortCompanyName";
  CScan scan(m_pUser, "Providers");
  if (!OpenScan(scan, text, 99)) return 0;
  short id = 0;
  TextBuf s, n;
  return WalkScan(
      scan, [&] { ids.Add(id), shortNames.Add(Cut(s.s, 42)), names.Add(Cut(n.s, 42)); return true; }, &id, s.s, n.s);
}

int CdbAdminAccess::GetTreeValues(short parent, short kind, CWordArray& ids, CStringArray& values) {
  ids.RemoveAll(), values.RemoveAll();
  // The statement ends in an unfinished column name: kind 0 completes it to Ref.nIdFunction, other
  // kinds to Ref.nIdFamily. The join thus keeps tree entries that some article uses, and DISTINCT
  // folds the many articles of one entry into one row.
  CString text = "SELECT DISTINCT nIdTree, szValue, nOrder FROM Tree, Ref WHERE Tree.nIdParent = #SI   AND "
                 "Tree.nIdTree = Ref.nId";
  text += kind == 0 ? "Function" : "Family";
  text += "    ORDER BY nOrder";
  CScan scan(m_pUser, "Tree values");
  if (!OpenScan(scan, text, parent)) return 0;
  short id = 0, order = 0;
  TextBuf v;
  return WalkScan(
      scan, [&] { ids.Add(id), values.Add(Cut(v.s, 30)); return true; }, &id, v.s, &order);
}

// A function or family of -1 means no condition on that column.
int CdbAdminAccess::GetRefIdsByProvider(short provider, short function, short family, CWordArray& ids) {
  ids.RemoveAll();
  CString text = "SELECT nIdRef FROM Ref WHERE nIdProvider = #SI";
  if (function != -1) text += "  AND nIdFunction = #SI";
  if (family != -1) text += "  AND nIdFamily = #SI";
  CScan scan(m_pUser, "References");
  int opened;
  // The bound values must match the markers in number and order, so each combination of filters
  // has its own call.
  if (function != -1 && family != -1)
    opened = OpenScan(scan, text, provider, function, family);
  else if (function != -1)
    opened = OpenScan(scan, text, provider, function);
  else if (family != -1)
    opened = OpenScan(scan, text, provider, family);
  else
    opened = OpenScan(scan, text, provider);
  return opened ? WalkIds(scan, ids) : 0;
}

int CdbAdminAccess::FindRefIds(short provider, const CString& text, short column, short mode, int userOnly,
                               CWordArray& ids) {
  ids.RemoveAll();
  static const char* const kColumns[] = {"szRef", "lRefEan", "szLocalRef", "szRefLabel"};
  // The column name is pasted into the statement, not bound, so the index must be checked against
  // kColumns before use.
  if (column < 0 || column > 3 || mode < 0 || mode > 1) return 0;
  CString statement = CString("SELECT nIdRef FROM Ref  WHERE ") + kColumns[column] + " LIKE #ST" + kLikeEscape +
                      "  AND nIdProvider = #SI";
  if (userOnly) statement += " AND MOD( nFlags, 2 ) = 1";
  // The user's text is literal: its "%" and "_" are no wildcards.
  const CString bound = mode == 0 ? LikeLiteral(text) + "%" : "%" + LikeLiteral(text) + "%";
  CScan scan(m_pUser, "Seek References");
  if (!OpenScan(scan, statement, Arg(bound), provider)) return 0;
  return WalkIds(scan, ids);
}

int CdbAdminAccess::GetMacros(CWordArray& ids, CStringArray& names) {
  ids.RemoveAll(), names.RemoveAll();
  CScan scan(m_pUser, "Macros");
  if (!OpenScan(scan, "SELECT nIdMacro, szMacroName FROM Macro")) return 0;
  short id = 0;
  TextBuf n;
  return WalkScan(
      scan, [&] { ids.Add(id), names.Add(Cut(n.s, 16)); return true; }, &id, n.s);
}
