#include "select/RefGrp.h"

#include "Rows.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

using namespace selectlib;

namespace {

// At most this many aliases in the candidate join; the member check that
// follows it compares the whole request, however long.
constexpr std::size_t kMaxJoinedSisters = 8;

// One item of a request: the article (id or name) and how many times its
// sister reference is asked for.
struct SRefItem {
  std::string text;
  int count = 1;
};

bool IsSeparator(char c) { return c == ',' || c == ';' || c == ' ' || c == '\t'; }

// A trailing ":digits" is the item's count.
bool TakeCount(std::string& item, int& count) {
  const std::size_t colon = item.rfind(':');
  if (colon == std::string::npos || colon + 1 >= item.size() || colon + 7 < item.size()) return false;
  for (std::size_t i = colon + 1; i < item.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(item[i]))) return false;
  }
  count = std::stoi(item.substr(colon + 1));
  item.erase(colon);
  return true;
}

// 'name' with doubled quotes inside is a literal; anything else is the name.
std::string Unquote(const std::string& item) {
  if (item.size() < 2 || item.front() != '\'' || item.back() != '\'') return item;
  std::string name;
  for (std::size_t i = 1; i + 1 < item.size(); ++i) {
    name += item[i];
    if (item[i] == '\'' && item[i + 1] == '\'' && i + 2 < item.size()) ++i;
  }
  return name;
}

// Splits the text into items, honouring quoted literals (a separator inside
// quotes belongs to the name).
std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  bool quoted = false;
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && IsSeparator(c)) {
      if (!item.empty()) items.push_back(item), item.clear();
      continue;
    }
    item += c;
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

bool ParseId(const std::string& text, int& id) {
  if (text.empty() || text.size() > 6) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  id = std::stoi(text);
  return id >= -32768 && id <= 32767;
}

// The sister reference of the item's article: 1 found (-1 when it has
// none), 100 no such article, 0 an error.
long SisterOf(CQuery& query, const SRefItem& item, bool byId, short& sister) {
  sister = -1;
  if (byId) {
    int id = 0;
    if (!ParseId(item.text, id)) return 100;
    return query.SelectOne("SELECT nIdSisterRef FROM Ref WHERE nIdRef = #SI", id, &sister);
  }
  const CString name(item.text.c_str());
  return query.SelectOne("SELECT nIdSisterRef FROM Ref WHERE szRef = #ST", Arg(name), &sister);
}

using SisterCounts = std::map<short, int>;

// The groups holding the first sisters of the request, with the request's
// number of rows.
CString CandidateStatement(const std::vector<short>& sisters, int rows) {
  CString text = "SELECT f1.nIdRefGrp FROM FindRefGrp AS f1";
  for (std::size_t k = 2; k <= sisters.size(); ++k)
    text.AppendFormat(" JOIN FindRefGrp AS f%d ON f%d.nIdRefGrp = f%d.nIdRefGrp", static_cast<int>(k),
                      static_cast<int>(k - 1), static_cast<int>(k));
  text.AppendFormat(" WHERE f1.nIdSisterRef = %d", sisters[0]);
  for (std::size_t k = 2; k <= sisters.size(); ++k)
    text.AppendFormat(" AND f%d.nIdSisterRef = %d", static_cast<int>(k), sisters[k - 1]);
  text.AppendFormat(" AND f1.nNbRefsInGrp = %d", rows);
  return text;
}

// The group made of exactly these sister references (the first wanted
// once, each later one as many times as its item's count). One statement
// reads every row of every candidate group, a group's rows together.
short FindGroupOf(CSqlUser* user, const std::vector<short>& order, const SisterCounts& wanted) {
  int rows = 0;
  for (const auto& w : wanted) rows += w.second;
  const std::vector<short> joined(order.begin(), order.begin() + std::min(order.size(), kMaxJoinedSisters));
  const CString text = "SELECT nIdRefGrp, nIdSisterRef FROM FindRefGrp WHERE nIdRefGrp IN (" +
                       CandidateStatement(joined, rows) + ") ORDER BY nIdRefGrp";
  short group = 0, sister = 0, current = 0, found = REFGRP_NONE;
  bool any = false;
  SisterCounts members;
  auto onRow = [&] {
    if (any && group != current) {
      if (members == wanted) return found = current, false;
      members.clear();
    }
    any = true, current = group;
    ++members[sister];
    return true;
  };
  if (!ScanRows(user, "scanResults", text, Bound(), onRow, &group, &sister)) return REFGRP_ERROR;
  if (found == REFGRP_NONE && any && members == wanted) found = current;
  return found;
}

short FindRefGrpOf(const std::vector<SRefItem>& items, bool countsGiven, bool byId) {
  if (items.empty()) return REFGRP_NOTHING;
  CSqlUser* user = GetConnection();
  if (!user->GetConnect()) return REFGRP_ERROR;
  CQuery query(user);
  SisterCounts wanted;
  std::vector<short> order;  // distinct sisters, first item first
  for (std::size_t i = 0; i < items.size(); ++i) {
    short sister = -1;
    const long rc = SisterOf(query, items[i], byId, sister);
    if (rc == 0) return REFGRP_ERROR;
    if (rc != 1 || sister == -1) continue;
    const int count = order.empty() || !countsGiven ? 1 : items[i].count;
    if (count <= 0) continue;
    if (!wanted.count(sister)) order.push_back(sister);
    wanted[sister] += count;
  }
  if (order.empty()) return REFGRP_NONE;
  return FindGroupOf(user, order, wanted);
}

// Takes the count off the end of the item and adds what remains (a name
// given as a quoted literal unquoted); true when the item carried a count.
bool AddItem(std::string text, bool quotedName, std::vector<SRefItem>& items) {
  SRefItem item;
  const bool counted = TakeCount(text, item.count);
  if (text.empty()) return counted;
  item.text = quotedName ? Unquote(text) : text;
  items.push_back(item);
  return counted;
}

}  // namespace

short FindRefGrp(const CString& references, int, int, int byId) {
  std::vector<SRefItem> items;
  bool countsGiven = false;
  for (const std::string& text : SplitItems(references.str())) countsGiven |= AddItem(text, byId == 0, items);
  return FindRefGrpOf(items, countsGiven, byId != 0);
}

short FindRefGrp(const CArray<CString, CString>& names) {
  std::vector<SRefItem> items;
  bool countsGiven = false;
  // A whole element is one name, quotes included.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) countsGiven |= AddItem(names[i].str(), false, items);
  return FindRefGrpOf(items, countsGiven, false);
}

short GetRefGrpPanels(int group, CString& panels) {
  short mountType = 0;
  TextBuf name;
  CQuery query(GetConnection());
  if (query.SelectOne("SELECT nMountType, szPanelName FROM RefGrp WHERE nIdRefGrp = #SI", group, &mountType,
                      name.s) != 1) {
    panels.Empty();
    return -1;
  }
  if (static_cast<unsigned short>(mountType) & 0x8000) return GetMultiplePanels(group, panels);
  panels = Cut(name.s, 10);
  return 1;
}

short GetMultiplePanels(int group, CString& panels) {
  CScan scan(GetConnection(), "GetMultiplePanels");
  if (!OpenScan(scan, "SELECT szPanelName FROM RefGrpPanels WHERE nIdRefGrp = #SI ORDER BY nOrder", group))
    return -1;
  panels.Empty();
  short count = 0;
  TextBuf name;
  WalkScan(
      scan,
      [&] {
        if (count++) panels += ",";
        panels += Cut(name.s, 10);
        return true;
      },
      name.s);
  return count;
}

void ChargerLeLibelleDesVignettesGeneriques(CMapStringToString& labels) {
  CScan scan(GetConnection(), "LibellesSisterRef");
  if (!OpenScan(scan,
                "SELECT szPanelName, szSisterRefLabel FROM RefGrp, FindRefGrp, SisterRef WHERE szPanelName like '#%' "
                "AND RefGrp.nIdRefGrp=FindRefGrp.nIdRefGrp AND FindRefGrp.nIdSisterRef=SisterRef.nIdSisterRef"))
    return;
  TextBuf panel, label;
  WalkScan(
      scan, [&] { labels.SetAt(Cut(panel.s, 10), Cut(label.s, 82)); return true; }, panel.s, label.s);
}

int ChargerLePrefixeParDefautDeLaVignette(const CString& panel, CString& prefix) {
  TextBuf value;
  CQuery query(GetConnection());
  const long rc = query.SelectOne(
      "SELECT szValue FROM RefGrp, FindRefGrp, SisterRef, Ref, DatString_1, Model WHERE szPanelName = #ST AND "
      "RefGrp.nIdRefGrp=FindRefGrp.nIdRefGrp AND FindRefGrp.nIdSisterRef=SisterRef.nIdSisterRef AND "
      "Ref.nIdSisterRef=SisterRef.nIdSisterRef AND DatString_1.nIdRef=Ref.nIdRef AND "
      "DatString_1.nIdModel=Model.nIdModel AND szModelName='-BaseRep'",
      Arg(panel), value.s);
  if (rc != 1) return 0;
  prefix = Cut(value.s, 82);
  return 1;
}

CString FindPanelNamesOfReference(const CString& name) {
  CArray<CString, CString> names;
  names.Add(name);
  CString panels;
  const short group = FindRefGrp(names);
  if (group >= 0) GetRefGrpPanels(group, panels);
  return panels;
}
