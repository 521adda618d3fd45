/*
 * Finds the reference group that consists of a given set of articles, and lists the panels of a
 * group. The search turns the caller's list into an SQL IN list, reads the sister ids of those
 * articles from Ref, and looks for a group with all these sisters and the same number of members.
 * The caller's text is parsed and written anew as literals or numbers before it enters a
 * statement. The lookups return -1 when they fail.
 */
#include "kelvane/RefGrp.h"

#include "Columns.h"
#include "framework/StringArray.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <cerrno>
#include <cstdlib>

using namespace kelvane;

namespace kelvane {

// Apostrophes inside a name are doubled: D'12 and B2 give 'D''12','B2'. An empty array gives an
// empty string, which FindRefGrp takes as nothing to look for.
CString QuoteNames(const CStringArray& names) {
  CString joined;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    CString quoted = names[i];
    quoted.Replace("'", "''");
    if (i > 0) joined += ",";
    joined += "'" + quoted + "'";
  }
  return joined;
}

// Tokenize skips runs of separators and sets start to -1 when nothing is left. A1;; B2 gives A1
// and B2, and a name with a blank in it would be split.
void SplitNames(const CString& list, CStringArray& names) {
  int start = 0;
  for (;;) {
    const CString piece = list.Tokenize(",; ", start);
    if (start < 0) break;
    if (!piece.IsEmpty()) names.Add(piece);
  }
}

// Accepts only quoted literals parted by commas, with blanks allowed around them: 'A''1', 'B2'
// gives A'1 and B2. An empty list, a trailing comma or other text gives false, and names may by
// then hold the first entries.
bool ParseQuotedNames(const CString& list, CStringArray& names) {
  const std::string& text = list.str();
  std::size_t at = 0;
  auto skipBlanks = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  for (;;) {
    skipBlanks();
    if (at >= text.size() || text[at] != '\'') return false;
    std::string name;
    for (++at;; ++at) {
      if (at >= text.size()) return false;  // the literal never closes
      if (text[at] != '\'') {
        name += text[at];
        continue;
      }
      // Two apostrophes in a row stand for one inside the name; a single one ends the literal.
      if (at + 1 < text.size() && text[at + 1] == '\'') {
        name += '\'';
        ++at;
        continue;
      }
      ++at;
      break;
    }
    names.Add(CString(name.c_str()));
    skipBlanks();
    if (at == text.size()) return true;
    if (text[at] != ',') return false;
    ++at;
  }
}

// Reads each piece as a decimal number and writes it out again, so 7, 012 becomes 7,12. A blank
// piece, trailing text as in 12a, or a value beyond the range of a short gives false; ids may then
// be partly filled.
bool FormatIdList(const CString& list, CString& ids) {
  ids.Empty();
  const std::string& text = list.str();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t first = piece.find_first_not_of(' ');
    const std::size_t last = piece.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    piece = piece.substr(first, last - first + 1);
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(piece.c_str(), &end, 10);
    if (errno != 0 || end == piece.c_str() || *end != '\0' || value < -32768 || value > 32767) return false;
    if (!ids.IsEmpty()) ids += ",";
    ids.AppendFormat("%d", static_cast<int>(value));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Joins the table to itself once per further sister, so that one group must have them all. The
// member count then rules out larger groups that merely contain the set. For sisters 4 and 9 the
// conditions are f1 = 4, f2 = 9 and a count of 2. At least one id is needed, because the first one
// starts the WHERE clause.
CString GroupStatement(const CArray<short, short>& sisterIds) {
  CString statement = "SELECT f1.nIdRefGrp  FROM FindRefGrp as f1 ";
  CString where;
  const int rows = static_cast<int>(sisterIds.GetSize());
  for (int k = 1; k <= rows; ++k) {
    const int sister = sisterIds[k - 1];
    if (k == 1) {
      where.Format(" WHERE f1.nIdSisterRef = %d ", sister);
      continue;
    }
    // Each member table is joined on its own: a parenthesised list of them
    // would hide their aliases from the ON condition and the WHERE clause.
    statement.AppendFormat(" JOIN  FindRefGrp as f%d   ON  f%d.nIdRefGrp = f%d.nIdRefGrp ", k, k - 1, k);
    where.AppendFormat(" AND f%d.nIdSisterRef = %d ", k, sister);
  }
  statement += where;
  statement.AppendFormat(" AND f1.nNbRefsInGrp = %d ", rows);
  return statement;
}

}  // namespace kelvane

namespace {

// The sister references of the listed articles, in fetch order; false when
// the cursor cannot be opened or read.
bool SisterIds(CSqlUser* connection, const CString& statement, CArray<short, short>& ids) {
  CScan scan(connection, "FindRefGrp");
  if (!scan.Init(statement)) return false;
  for (;;) {
    short id = -1;
    const long rc = scan.Get(GET_NEXT, &id);
    if (rc == 1) {
      ids.Add(id);
      continue;
    }
    // The cursor is freed on both ways out; only 100, the end of the rows, counts as success.
    scan.Free();
    return rc == 100;
  }
}

}  // namespace

// byIds outranks the other two flags and means a list of numbers. With quoted and separated both
// set the list holds SQL literals; otherwise it holds bare names.
short FindRefGrp(CSqlUser* connection, const CString& list, int quoted, int separated, int byIds) {
  if (!connection) return -1;
  CString items = list;
  if (byIds) {
    if (!FormatIdList(list, items)) return -1;
  } else if (!quoted || !separated) {
    CStringArray names;
    SplitNames(list, names);
    items = QuoteNames(names);
  } else {
    // Taken as quoted already: only a list of literals, quoted afresh.
    CStringArray names;
    if (!ParseQuotedNames(list, names)) return -1;
    items = QuoteNames(names);
  }
  if (items.IsEmpty()) return -1;
  CString statement;
  // Articles whose sister id is -1 drop out here and do not count towards the group size asked for
  // below.
  statement.Format(byIds ? "SELECT nIdSisterRef FROM Ref WHERE nIdRef IN (%s) AND nIdSisterRef != -1"
                         : "SELECT nIdSisterRef FROM Ref WHERE szRef IN (%s) AND nIdSisterRef != -1",
                   items.GetString());
  CArray<short, short> sisters;
  if (!SisterIds(connection, statement, sisters) || sisters.GetSize() == 0) return -1;
  short group = -1;
  CQuery query(connection);
  if (query.SelectOne(GroupStatement(sisters), &group) != 1) return -1;
  return group;
}

// Quoting the names first keeps one with a blank or comma whole, where the bare-name route would
// split it.
short FindRefGrp(CSqlUser* connection, const CArray<CString, CString&>& names) {
  CStringArray array;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) array.Add(names[i]);
  return FindRefGrp(connection, QuoteNames(array), 1, 1, 0);
}

short GetRefGrpPanels(CSqlUser* connection, int groupId, CString& panels) {
  panels.Empty();
  if (!connection) return -1;
  CString statement;
  statement.Format("SELECT nMountType, szPanelName FROM RefGrp WHERE nIdRefGrp = %d", groupId);
  short mountType = 0;
  TextColumn name;
  CQuery query(connection);
  if (query.SelectOne(statement, &mountType, name.s) != 1) return -1;
  // The top bit marks a group whose panel names are in RefGrpPanels. Such a value is negative as a
  // short: -32767 is 0x8001.
  if (static_cast<WORD>(mountType) & 0x8000) return GetMultiplePanels(connection, groupId, panels);
  panels = name.Text(11);
  return 1;
}

// Joins the names in nOrder and returns how many there are: P1 and P2 give P1,P2 and 2. No rows
// give an empty text and 0.
short GetMultiplePanels(CSqlUser* connection, int groupId, CString& panels) {
  if (!connection) return -1;
  CString statement;
  statement.Format("SELECT szPanelName FROM RefGrpPanels WHERE nIdRefGrp = %d ORDER BY nOrder", groupId);
  CScan scan(connection, "GetMultiplePanels");
  if (!scan.Init(statement)) return -1;
  panels.Empty();
  short rows = 0;
  for (;;) {
    TextColumn name;
    if (scan.Get(GET_NEXT, name.s) != 1) break;
    if (rows++ > 0) panels += ",";
    panels += name.Text(11);
  }
  scan.Free();
  return rows;
}
