/*
 * Turns questions about references, catalogues, the selection tree, behaviours and accessories
 * into SQL on one connection and copies the answers into the caller's variables. Queries for lists
 * and most single values go through ScanRows, whose callback returns false once the first row is
 * enough and true to go on; the others use SelectOne and look at its code. Two pieces of state
 * narrow the results: the behaviour family ids and the reference filter. Both are also turned into
 * comma-separated text for IN conditions, so the ids and their text must change together.
 * Variables that receive columns are listed in the order of the SELECT.
 */
#include "select/DbAccess.h"

#include "Rows.h"
#include "sqelta/Query.h"

#include <cstdlib>

using namespace selectlib;

CdbAccess::CdbAccess(CSqlUser user) : m_user(user) {}

CdbAccess::~CdbAccess() = default;

// Replaces the family list. Tokens that are not wholly a number are dropped: "12, 7,x" leaves 12
// and 7, and the stored text becomes "12,7".
void CdbAccess::SetBehFamIds(CString& ids) {
  m_behFamIds.clear();
  int start = 0;
  // Tokenize sets start to -1 when the text is used up, which ends the loop.
  for (CString token = ids.Tokenize(",", start); start >= 0; token = ids.Tokenize(",", start)) {
    token.Trim();
    char* end = nullptr;
    const long id = std::strtol(token, &end, 10);
    // The check for an empty token is needed because strtol stops at once on a blank one, with end
    // already on the terminator, and would yield a family 0.
    if (!token.IsEmpty() && end && *end == 0) m_behFamIds.push_back(static_cast<int>(id));
  }
  m_csBehFamIds = FamilyList();
}

CString CdbAccess::FamilyList() const {
  CString list;
  for (std::size_t i = 0; i < m_behFamIds.size(); ++i) {
    if (i) list += ",";
    list.AppendFormat("%d", m_behFamIds[i]);
  }
  return list;
}

// Must run after each change of m_aRefFilter, since GetLevelValues puts this text into its SQL
// while Passes reads the array. The ids are stored as unsigned words but are signed in the
// database, so 65535 is written as -1.
void CdbAccess::RebuildRefFilterText() {
  m_csRefFilter.Empty();
  for (INT_PTR i = 0; i < m_aRefFilter.GetSize(); ++i) {
    if (i) m_csRefFilter += ",";
    m_csRefFilter.AppendFormat("%d", static_cast<int>(static_cast<short>(m_aRefFilter[i])));
  }
}

bool CdbAccess::IsInArray(WORD id, const CWordArray& ids) {
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    if (ids[i] == id) return true;
  }
  return false;
}

// A reference search returns no name beginning with "_" and nothing the
// reference filter excludes.
bool CdbAccess::Passes(WORD id, const char* name) const {
  if (name && name[0] == '_') return false;
  // An empty filter lets every id through, so it means no restriction rather than no result. A
  // null name skips the underscore test.
  return m_aRefFilter.IsEmpty() || IsInArray(id, m_aRefFilter);
}

// ---------------------------------------------------------------- references

int CdbAccess::GetRefInfos(short id, CString& name, CString& label, short& type, short& behFamPro) {
  // The results are emptied first, so a reference that is not found leaves empty texts and zeros
  // rather than values of an earlier call.
  name.Empty(), label.Empty(), type = 0, behFamPro = 0;
  TextBuf n, l;
  short t = 0, f = 0;
  return ScanRows(
      &m_user, "Reference Infos", "SELECT szRef, szRefLabel, nRefType, nIdBehFamPro FROM Ref  WHERE nIdRef = #SI",
      Bound(id), [&] { name = Cut(n.s, 20), label = Cut(l.s, 82), type = t, behFamPro = f; return false; }, n.s, l.s,
      &t, &f);
}

int CdbAccess::GetCompleteRefInfos(short id, long& eanBase, long& ean, short& page, short& halfModules) {
  eanBase = ean = 0, page = halfModules = 0;
  LONG b = 0, e = 0;
  short p = 0, h = 0;
  return ScanRows(
      &m_user, "Compl Ref Infos",
      "SELECT lRefEanBase, lRefEan, nCatalogPage, nNbHalfModules FROM Ref  WHERE nIdRef = #SI", Bound(id),
      [&] { eanBase = b, ean = e, page = p, halfModules = h; return false; }, &b, &e, &p, &h);
}

namespace {

// The first value of a one-column cursor into out; `none` when no row.
template <class T, class... In>
int FirstValue(CSqlUser* user, const char* cursor, const char* text, T& out, T none, In... in) {
  // Set before the scan, so the caller finds this value both when no row comes and when the query
  // fails; only the return value can tell a failure.
  out = none;
  T value{};
  return ScanRows(
      user, cursor, text, Bound(in...), [&] { out = value; return false; }, &value);
}

int FirstText(CSqlUser* user, const char* cursor, const char* text, CString& out, int size, auto... in) {
  out.Empty();
  TextBuf value;
  return ScanRows(
      user, cursor, text, Bound(in...), [&] { out = Cut(value.s, size); return false; }, value.s);
}

// Appends the one short column of every row to ids.
int Ids(CSqlUser* user, const char* cursor, const char* text, CWordArray& ids, auto... in) {
  // Does not clear ids, so callers that want a fresh list must do it themselves, as GetCatalogIds
  // and GetAccessIDs do.
  short id = 0;
  return ScanRows(
      user, cursor, text, Bound(in...), [&] { ids.Add(id); return true; }, &id);
}

}  // namespace

int CdbAccess::ConvertToId(short catId, const CString& name, short& id) {
  return FirstValue<short>(&m_user, "Convert to Id", "SELECT nIdRef FROM Ref  WHERE nIdCat = #SI    AND szRef = #ST",
                           id, 0, catId, Arg(name));
}

int CdbAccess::ConvertToId(const CString& provider, const CString& name, short& id) {
  return FirstValue<short>(&m_user, "Convert to Id",
                           "SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szProviderName = "
                           "#ST    AND szRef = #ST",
                           id, 0, Arg(provider), Arg(name));
}

// Gives -1 when the reference has no substitute, because the condition leaves out rows with a null
// column.
int CdbAccess::GetSubstRefId(short id, short& substId) {
  return FirstValue<short>(&m_user, "Subst Ref Id",
                           "SELECT nIdRefSubst FROM Ref  WHERE nIdRefSubst IS NOT NULL   AND nIdRef = #SI", substId, -1,
                           id);
}

int CdbAccess::GetSymbols(short id, CString& multi, CString& uni) {
  multi.Empty(), uni.Empty();
  TextBuf m, u;
  return ScanRows(
      &m_user, "Symbol names",
      "SELECT szSymMultiName, szSymUniName FROM Ref, Symbol  WHERE Ref.nIdSymbol = Symbol.nIdSymbol   AND Ref.nIdRef "
      "= #SI",
      Bound(id), [&] { multi = Cut(m.s, 10), uni = Cut(u.s, 10); return false; }, m.s, u.s);
}

// Appends part ids and quantities in step, so entry i of one belongs to entry i of the other.
// Neither array is cleared here, and earlier content stays in front.
int CdbAccess::GetRefComp(short id, CWordArray& ids, CWordArray& quantities) {
  short c = 0, q = 0;
  return ScanRows(
      &m_user, "Compound Reference",
      "SELECT RefComp.nIdRef, RefComp.nQte FROM Ref, RefComp  WHERE Ref.nIdRef = RefComp.nIdRefParent   AND "
      "Ref.nIdRef = #SI",
      Bound(id), [&] { ids.Add(c), quantities.Add(q); return true; }, &c, &q);
}

// On success the array holds 11 entries: the catalogue id at 0 and the node of tree level i at
// index i. It stays empty when the reference has no row.
int CdbAccess::GetTreeIds(short id, CArray<int, int>& treeIds) {
  treeIds.RemoveAll();
  short cat = 0;
  LONG t[10] = {};
  return ScanRows(
      &m_user, "Tree IDs",
      "SELECT nIdCat, nIdTree1, nIdTree2, nIdTree3, nIdTree4, nIdTree5,       nIdTree6, nIdTree7, nIdTree8, "
      "nIdTree9, nIdTree10 FROM Ref  WHERE nIdRef = #SI",
      Bound(id),
      [&] {
        treeIds.SetSize(11);
        treeIds[0] = cat;
        for (int i = 0; i < 10; ++i) treeIds[i + 1] = t[i];
        return false;
      },
      &cat, &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &t[9]);
}

// ------------------------------------------------------- catalogues and tree

int CdbAccess::GetCatalogId(const CString& name, short& id) {
  return FirstValue<short>(&m_user, "Catalog ID", "SELECT nIdCat FROM Catalog  WHERE szCatName = #ST", id, -1,
                           Arg(name));
}

int CdbAccess::GetCatalogInfos(short id, CString& name, CString& label, float& version, CString& paper, long& type,
                               CString& provider) {
  // Only the texts are emptied; version and type keep the caller's values when no catalogue is
  // found.
  name.Empty(), label.Empty(), paper.Empty(), provider.Empty();
  TextBuf n, l, p, pr;
  float v = 0;
  LONG t = 0;
  return ScanRows(
      &m_user, "Catalog Info",
      "SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   WHERE nIdCat = "
      "#SI",
      Bound(id == 0 ? m_nCatId : id),
      [&] {
        name = Cut(n.s, 10), label = Cut(l.s, 22), version = v, paper = Cut(p.s, 42), type = t;
        provider = Cut(pr.s, 16);
        return false;
      },
      n.s, l.s, &v, p.s, &t, pr.s);
}

int CdbAccess::GetCatalogIds(CWordArray& ids) {
  ids.RemoveAll();
  return Ids(&m_user, "Catalog IDs", "SELECT nIdCat FROM Catalog ", ids);
}

// Returns 1 only when a row was read. Otherwise both texts keep what the caller had in them.
int CdbAccess::GetTitle(short id, CString& name, CString& label) {
  TextBuf n, l;
  CQuery query(&m_user);
  if (query.SelectOne("SELECT szTitleName, szTitleLabel FROM Title  WHERE nIdTitle = #SI", id, n.s, l.s) != 1)
    return 0;
  name = Cut(n.s, 10), label = Cut(l.s, 22);
  return 1;
}

int CdbAccess::GetTitleLabel(long treeId, CString& label) {
  return FirstText(&m_user, "Title Label",
                   "SELECT Title.szTitleLabel FROM Tree, Title, Catalog  WHERE Tree.nIdTitle = Title.nIdTitle    AND "
                   "Tree.nIdTree = #LI    AND nIdCat = #SI",
                   label, 22, static_cast<int>(treeId), static_cast<int>(m_nCatId));
}

// Hands back the code of SelectOne unchanged; file is written only when that code is 1.
long CdbAccess::GetImageFileName(long treeId, CString& file) {
  TextBuf f;
  CQuery query(&m_user);
  const long rc = query.SelectOne("SELECT szImageName FROM Tree  WHERE nIdTree = #LI", static_cast<int>(treeId), f.s);
  if (rc == 1) file = Cut(f.s, 256);
  return rc;
}

int CdbAccess::GetTreeValue(long treeId, CString& value) {
  return FirstText(&m_user, "Tree Value", "SELECT szValue FROM Tree  WHERE nIdTree = #LI", value, 30,
                   static_cast<int>(treeId));
}

int CdbAccess::GetTreeLevel(long treeId, short& level) {
  return FirstValue<short>(&m_user, "Tree Value", "SELECT nLevel FROM Tree  WHERE nIdTree = #LI", level, 0,
                           static_cast<int>(treeId));
}

// Finds the reference of the deepest chosen node. The path is searched from its end for the first
// entry that is not -1: 3, 12, 57, -1, -1 gives node 57. An empty path or one of only -1 returns 0
// without a query.
int CdbAccess::GetRefAtTree(const CArray<int, int>& path, short& id) {
  id = -1;
  int node = -1;
  for (INT_PTR i = path.GetSize() - 1; i >= 0 && node == -1; --i) node = path[i];
  if (node == -1) return 0;
  CString text;
  text.Format("SELECT nIdRef FROM Tree WHERE nIdTree = %d", node);
  short found = -1;
  CQuery query(&m_user);
  const long rc = query.SelectOne(text, &found);
  if (rc == 1) id = found;
  return static_cast<int>(rc);
}

namespace {

const char* const kBehavTypeJoin =
    " ((Ref INNER JOIN BehGrp ON Ref.nIdBehGrp = BehGrp.nIdBehGrp)"
    " INNER JOIN BehTerm ON BehGrp.nIdBehGrp = BehTerm.nIdBehGrp)"
    " INNER JOIN Behav ON BehTerm.nIdBehav = Behav.nIdBehav";
const char* const kNoBusBar =
    " AND  ref.szref not in (select distinct szref from ref natural join behterm natural join behav  where "
    "szBehavName = '-BusBar' ) ";

}  // namespace

// Lists the children of a tree node in their display order, keeping only those that lead to an
// acceptable reference when a restriction is set. The switches count only when exactly 1; another
// nonzero value leaves them off. The three lists are filled in step, one entry per row.
int CdbAccess::GetLevelValues(long parent, short level, short& titleId, CArray<int, int>& ids, CWordArray& levels,
                              CStringArray& values, int symbolOnly, int behavTypes, int, int noBusBar) {
  ids.RemoveAll(), levels.RemoveAll(), values.RemoveAll();
  // Each of these restrictions adds a condition on Ref, so Ref has to be in the FROM list as soon
  // as one of them is set. Without any, the tree is read alone and nodes without references appear
  // too.
  const bool joinRef = !m_behFamIds.empty() || !m_aRefFilter.IsEmpty() || symbolOnly == 1 || behavTypes == 1 ||
                       noBusBar == 1;
  // The behaviour join brings Ref in itself, so Ref is listed once.
  CString text =
      "SELECT DISTINCT Tree.nIdTree, Tree.nOrder, Tree.nLevel, Tree.szValue, Tree.nIdTitle FROM Tree FORCE INDEX( "
      "TreeIdx2 ) ";
  if (behavTypes == 1) {
    text += ",";
    text += kBehavTypeJoin;
  } else if (joinRef) {
    text += ", Ref";
  }
  text += "  WHERE Tree.nIdParent = #LI";
  // Ref has one column for each tree level, numbered from 1, and the children sit one level below
  // the parent: level 0 uses nIdTree1, level 2 uses nIdTree3.
  if (joinRef) text.AppendFormat("    AND Tree.nIdTree = Ref.nIdTree%d", level + 1);
  if (!m_behFamIds.empty()) text += "    AND Ref.nIdBehFamPro IN (" + FamilyList() + ")";
  if (!m_aRefFilter.IsEmpty()) text += "    AND Ref.nIdRef IN (" + m_csRefFilter + ")";
  if (symbolOnly == 1) text += "    AND Ref.nIdSymbol <> -1 ";
  if (behavTypes == 1)
    text +=
        " AND (((Behav.nType>=2 And Behav.nType<=50) "
        "   Or Behav.nType=106 Or Behav.nType=103) "
        " AND Ref.nIdSisterRef <> -1 "
        " AND Ref.nRefType > 0) ";
  if (noBusBar == 1) text += kNoBusBar;
  text += "  ORDER BY Tree.nOrder";

  LONG node = 0;
  short order = 0, nodeLevel = 0, title = 0;
  TextBuf value;
  bool first = true;
  return ScanRows(
      &m_user, "Tree value", text, Bound(static_cast<int>(parent)),
      [&] {
        // The title comes from the first row alone; a parent without children leaves titleId
        // untouched.
        if (first) titleId = title;
        first = false;
        ids.Add(node), levels.Add(nodeLevel), values.Add(Cut(value.s, 30));
        return true;
      },
      &node, &order, &nodeLevel, value.s, &title);
}

// Collects the values of all children and, in the same pass, the details of the child at position
// index, counted from 0 in nOrder. An index outside the rows leaves id, order, outLevel and
// titleId as the caller set them.
int CdbAccess::GetLevelValues(long parent, int index, short level, int& id, short& order, short& outLevel,
                              short& titleId, CStringArray& values) {
  values.RemoveAll();
  const bool joinRef = !m_behFamIds.empty() || !m_aRefFilter.IsEmpty();
  CString text = "SELECT DISTINCT szValue, nIdTree, nLevel, nOrder, nIdTitle FROM Tree";
  if (joinRef) text += ", Ref";
  text += "  WHERE Tree.nIdParent = #LI";
  // Uses the same numbering as the other overload: the children of level 0 are matched through
  // nIdTree1.
  if (joinRef) text.AppendFormat("    AND Tree.nIdTree = Ref.nIdTree%d", level + 1);
  if (!m_behFamIds.empty()) text += "    AND Ref.nIdBehFamPro IN (" + FamilyList() + ")";
  if (!m_aRefFilter.IsEmpty()) text += "    AND Ref.nIdRef IN (" + m_csRefFilter + ")";
  text += "  ORDER BY nOrder";
  TextBuf value;
  LONG node = 0;
  short l = 0, o = 0, t = 0;
  int row = 0;
  return ScanRows(
      &m_user, "Tree value", text, Bound(static_cast<int>(parent)),
      [&] {
        values.Add(Cut(value.s, 30));
        if (row++ == index) id = node, order = o, outLevel = l, titleId = t;
        return true;
      },
      value.s, &node, &l, &o, &t);
}

// ------------------------------------------------------------------ behaviours

int CdbAccess::GetBehavNatureEtType(const CString& name, short* nature, short* type) {
  *nature = -1, *type = -1;
  // Nature and type have already been set to -1 through the pointers, so neither may be null, and
  // -1 in both tells that no such behaviour was found.
  short n = 0, t = 0;
  return ScanRows(
      &m_user, "Behavior Natu", "SELECT nNature, nType FROM Behav  WHERE szBehavName  = #ST", Bound(Arg(name)),
      [&] { *nature = n, *type = t; return false; }, &n, &t);
}

int CdbAccess::GetBehavInfo(short id, CString& name, CString& label) {
  name.Empty(), label.Empty();
  TextBuf n, l;
  return ScanRows(
      &m_user, "Behavior Info", "SELECT szBehavName, szBehavLabel FROM Behav  WHERE nIdBehav = #SI", Bound(id),
      [&] { name = Cut(n.s, 10), label = Cut(l.s, 42); return false; }, n.s, l.s);
}

int CdbAccess::GetBehavLabel(const CString& name, CString& label) {
  return FirstText(&m_user, "Behavior Label", "SELECT szBehavLabel FROM Behav  WHERE szBehavName = #ST", label, 42,
                   Arg(name));
}

// Returns the raw code of SelectOne, so a caller must test for 1; name is not touched otherwise.
int CdbAccess::GetBehavGrpName(short id, CString& name) {
  TextBuf n;
  CQuery query(&m_user);
  const long rc = query.SelectOne("SELECT szBehavName FROM Behav  WHERE  nIdBehav = #SI", id, n.s);
  if (rc == 1) name = Cut(n.s, 10);
  return static_cast<int>(rc);
}

// The result has to be compared with 1, since a family that is not found gives 100, which is
// nonzero too. In that case id becomes -1; with other codes the results stay as they were.
long CdbAccess::GetMainFamilyBehavior(short famId, short& id, CString& name, CString& label) {
  TextBuf n, l;
  short main = -1;
  CQuery query(&m_user);
  const long rc = query.SelectOne(
      "SELECT nIdBehMain, szBehavName, szBehavLabel FROM BehFam, Behav  WHERE nIdBehMain = nIdBehav    AND nIdBehFam "
      "= #SI",
      famId, &main, n.s, l.s);
  if (rc == 1) {
    id = main, name = Cut(n.s, 10), label = Cut(l.s, 42);
  } else if (rc == 100) {
    id = -1;
  }
  return rc;
}

// Gives the behaviours of the reference's family with their quantities, whereas GetBehavs follows
// the terminals of the reference. The three lists are filled in step.
int CdbAccess::GetBehavsPro(short id, CWordArray& ids, CStringArray& names, CWordArray& quantities) {
  ids.RemoveAll(), names.RemoveAll(), quantities.RemoveAll();
  short b = 0, q = 0;
  TextBuf n;
  return ScanRows(
      &m_user, "Behavior",
      "SELECT Behav.nIdBehav, szBehavName, BehFamComp.nQte FROM Ref, BehFamComp, Behav WHERE Ref.nIdBehFamPro = "
      "BehFamComp.nIdBehFam AND BehFamComp.nIdBehav = Behav.nIdBehav AND nIdRef = #SI",
      Bound(id), [&] { ids.Add(b), names.Add(Cut(n.s, 10)), quantities.Add(q); return true; }, &b, n.s, &q);
}

// Sorted by terminal order. There is no DISTINCT, so a behaviour joined through several terminals
// is listed once for each of them.
int CdbAccess::GetBehavs(short id, CWordArray& ids, CStringArray& names) {
  ids.RemoveAll(), names.RemoveAll();
  short b = 0;
  TextBuf n;
  return ScanRows(
      &m_user, "Behavior",
      "SELECT Behav.nIdBehav, szBehavName FROM Ref NATURAL JOIN BehTerm NATURAL JOIN BehGrp, Behav  WHERE "
      "BehTerm.nIdBehav = Behav.nIdBehav   AND nIdRef = #SI ORDER BY BehTerm.nOrder",
      Bound(id), [&] { ids.Add(b), names.Add(Cut(n.s, 10)); return true; }, &b, n.s);
}

// Unlike the overload without labels, this one sets no order, so positions must not be compared
// between the two results.
int CdbAccess::GetBehavs(short id, CWordArray& ids, CStringArray& names, CStringArray& labels) {
  ids.RemoveAll(), names.RemoveAll(), labels.RemoveAll();
  short b = 0;
  TextBuf n, l;
  return ScanRows(
      &m_user, "Behavior",
      "SELECT Behav.nIdBehav, szBehavName, szBehavLabel FROM Ref NATURAL JOIN BehTerm NATURAL JOIN BehGrp, Behav  "
      "WHERE BehTerm.nIdBehav = Behav.nIdBehav   AND nIdRef = #SI",
      Bound(id), [&] { ids.Add(b), names.Add(Cut(n.s, 10)), labels.Add(Cut(l.s, 42)); return true; }, &b, n.s, l.s);
}

// A scan that breaks off may already have added rows, so both lists are emptied again on failure
// and the caller never sees half a result.
int CdbAccess::GetTerminals(short id, CWordArray& behavIds, CStringArray& terminals) {
  behavIds.RemoveAll(), terminals.RemoveAll();
  TextBuf t;
  short b = 0;
  if (ScanRows(
          &m_user, "Terminal",
          "SELECT szTerminal, nIdBehav FROM ref NATURAL JOIN BehTerm  WHERE nIdRef = #SI   ORDER BY nOrder", Bound(id),
          [&] { behavIds.Add(b), terminals.Add(Cut(t.s, 82)); return true; }, t.s, &b))
    return 1;
  behavIds.RemoveAll(), terminals.RemoveAll();
  return 0;
}

// Finds the families that cover a requested set of behaviours. Entry 0 is the main one and selects
// the candidates; each further requested entry must be present in the family in sufficient
// quantity. An empty list, or a main entry that is null or not requested, returns 1 with no
// families; 0 means a query failed.
int CdbAccess::GetBehFamIds(CPtrArray& behavs, CWordArray& famIds) {
  famIds.RemoveAll();
  if (behavs.IsEmpty()) return 1;
  const auto* main = static_cast<const SGroupBehav*>(behavs[0]);
  if (!main || !main->bRequested) return 1;
  CWordArray candidates;
  if (!Ids(&m_user, "Main Behav",
           "SELECT nIdBehFam FROM BehFam, Behav WHERE BehFam.nIdBehMain = Behav.nIdBehav AND Behav.szBehavName = #ST",
           candidates, Arg(main->csName)))
    return 0;
  for (INT_PTR c = 0; c < candidates.GetSize(); ++c) {
    bool keep = true;
    for (INT_PTR i = 1; i < behavs.GetSize() && keep; ++i) {
      const auto* entry = static_cast<const SGroupBehav*>(behavs[i]);
      if (!entry || !entry->bRequested) continue;
      // The quantity stays -1 when the family lacks the behaviour, and the test against 0 below
      // then rejects it whatever quantity was asked for. With 2 requested, a family with 3 is kept
      // and one with 1 is dropped.
      short qty = -1;
      const int ok = FirstValue<short>(&m_user, "Secondary Behav",
                                       "SELECT nQte FROM Behav, BehFamComp  WHERE BehFamComp.nIdBehav = "
                                       "Behav.nIdBehav    AND BehFamComp.nIdBehFam = #SI    AND szBehavName = #ST",
                                       qty, -1, static_cast<short>(candidates[c]), Arg(entry->csName));
      // Families accepted before the failing query remain in famIds, so the list counts only when
      // the result is 1.
      if (!ok) return 0;
      keep = qty >= 0 && qty >= entry->nRequested;
    }
    if (keep) famIds.Add(candidates[c]);
  }
  return 1;
}

// Adds one heap record per rule, which the caller then owns and must delete as SBehavRuleRecord.
// Start with an empty array: it is not cleared first, and a failure deletes everything in it,
// including records that were there before the call.
int CdbAccess::GetBehavRules(short famId, CPtrArray& rules) {
  SBehavRuleRecord r{};
  const int ok = ScanRows(
      &m_user, "Beh Fam Rule",
      "SELECT nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte, nSi,nSiRuleType, nSiIdBehav1, "
      "nSiIdBehav2, nSiIdBehav3, nSiIdBehav4, nSiIdBehav5, nSiQte FROM BehFamRule WHERE nIdBehFam = #SI",
      Bound(famId),
      [&] {
        // The same r receives each row in turn, so every rule needs its own copy.
        rules.Add(new SBehavRuleRecord(r));
        return true;
      },
      &r.nRuleType, &r.nIdBehav[0], &r.nIdBehav[1], &r.nIdBehav[2], &r.nIdBehav[3], &r.nIdBehav[4], &r.nQte, &r.nSi,
      &r.nSiRuleType, &r.nSiIdBehav[0], &r.nSiIdBehav[1], &r.nSiIdBehav[2], &r.nSiIdBehav[3], &r.nSiIdBehav[4],
      &r.nSiQte);
  if (!ok) {
    for (INT_PTR i = 0; i < rules.GetSize(); ++i) delete static_cast<SBehavRuleRecord*>(rules[i]);
    rules.RemoveAll();
  }
  return ok;
}

// Collects the behaviours named by the unconditional rules of type 2 of a family, with the
// quantity as text. Names and quantities are appended in step to whatever the caller's arrays
// hold.
int CdbAccess::GetComportementObligatoire(short famId, CStringArray& names, CStringArray& quantities) {
  struct Rule {
    short si, type, behav[5], qty;
  };
  // The rules are gathered first and the names looked up afterwards, so that no other query runs
  // in the middle of the scan.
  std::vector<Rule> rows;
  Rule r{};
  if (!ScanRows(
          &m_user, "Beh Fam Rule",
          "SELECT nSi, nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte FROM BehFamRule WHERE "
          "nIdBehFam = #SI",
          Bound(famId), [&] { rows.push_back(r); return true; }, &r.si, &r.type, &r.behav[0], &r.behav[1],
          &r.behav[2], &r.behav[3], &r.behav[4], &r.qty))
    return 0;
  for (const Rule& row : rows) {
    // Rules with nSi of 1 or more apply under a condition and are left out.
    if (row.si >= 1 || row.type != 2) continue;
    for (short behav : row.behav) {
      CString name;
      // Slots of 0 or below are unused. A rule with behaviours 4, 9, 0, 0, 0 and quantity 1 gives
      // two names, each with "1", provided both names are found.
      if (behav > 0 && GetBehavGrpName(behav, name) == 1) {
        names.Add(name);
        CString qty;
        qty.Format("%d", row.qty);
        quantities.Add(qty);
      }
    }
  }
  return 1;
}

// ----------------------------------------------------------------- accessories

namespace {

// Passes each id and name to accept and keeps those it approves. The callback returns true in both
// cases, so a rejected row does not end the scan.
int IdsWithName(CSqlUser* user, const char* cursor, const CString& text, CWordArray& ids, auto accept, auto... in) {
  short id = 0;
  TextBuf name;
  return ScanRows(
      user, cursor, text, Bound(in...), [&] { if (accept(static_cast<WORD>(id), name.s)) ids.Add(id); return true; },
      &id, name.s);
}

// Translates the column number of a search into a column name. With withLocal the local reference
// takes number 2 and the label moves to 3; without it the label is 2 and 3 is refused. Null marks
// a number that cannot be searched.
const char* ColumnOf(short column, bool withLocal) {
  switch (column) {
    case 0: return "szRef";
    case 1: return "lRefEan";
    case 2: return withLocal ? "szLocalRef" : "szRefLabel";
    case 3: return withLocal ? "szRefLabel" : nullptr;
    default: return nullptr;
  }
}

// The comparison of a search: its condition and the text it binds, and for
// a search by the beginning of a text column the same beginning as a range
// of that column, which the column's index serves (the comparison's LIKE
// does not reach an index). The range's condition goes at the end of the
// statement, its two texts bound after every other value.
struct SSearch {
  CString term, bound;
  CString range, low, high;
};

// False for a mode or an EAN search text that no statement can take.
bool SearchTerm(short column, short mode, const CString& text, bool withLocal, SSearch& search) {
  // The name goes into the SQL as it stands, which is why it comes from the fixed list of
  // ColumnOf, while the user's text is only ever bound as a value.
  const char* name = ColumnOf(column, withLocal);
  if (!name) return false;
  // The EAN column is numeric, so a text that does not start with a number, or whose number is 0,
  // is refused.
  if (column == 1 && std::atoi(text) == 0) return false;
  search.term = name;
  switch (mode) {
    // The user's text is literal: its "%" and "_" are no wildcards.
    case 0: search.term += CString(" LIKE #ST") + kLikeEscape, search.bound = LikeLiteral(text) + "%"; break;
    case 1: search.term += CString(" LIKE #ST") + kLikeEscape, search.bound = "%" + LikeLiteral(text) + "%"; break;
    case 2: search.term += " = #ST", search.bound = text; break;
    default: return false;
  }
  // Searching column 0 for a beginning of "AB" binds "AB%" to the LIKE and adds szRef >= low AND
  // szRef < high, with low "AB" and high set by PrefixEnd. If PrefixEnd finds no upper end, the
  // LIKE works alone.
  if (mode == 0 && column != 1 && PrefixEnd(text, search.high)) {
    search.range = CString("  AND ") + name + " >= #ST  AND " + name + " < #ST";
    search.low = text;
  }
  return true;
}

}  // namespace

int CdbAccess::GetBehFamAccessIDs(short famId, CWordArray& ids) {
  ids.RemoveAll();
  return IdsWithName(
      &m_user, "Access IDs",
      "SELECT BehFamAccess.nIdRef, Ref.szRef FROM BehFamAccess FORCE INDEX (BehFamAccessIdx1), Ref  WHERE "
      "BehFamAccess.nIdBehFam = #SI    AND BehFamAccess.nIdRef = Ref.nIdRef    ORDER BY Ref.szRef",
      ids, [](WORD, const char*) { return true; }, famId);
}

// Takes its list by pointer, which must not be null. It runs its own statement, without the index
// hint of the reference overload, so a change to one has to be made in the other as well.
int CdbAccess::GetBehFamAccessIDs(short famId, CWordArray* ids) {
  ids->RemoveAll();
  return IdsWithName(
      &m_user, "Access IDs",
      "SELECT BehFamAccess.nIdRef, Ref.szRef FROM BehFamAccess, Ref  WHERE BehFamAccess.nIdBehFam = #SI  "
      "  AND BehFamAccess.nIdRef = Ref.nIdRef    ORDER BY Ref.szRef",
      *ids, [](WORD, const char*) { return true; }, famId);
}

// Finds the accessories through the family of the reference and sets no order, whereas
// GetBehFamAccessIDs sorts them by name.
int CdbAccess::GetAccessIDs(short id, CWordArray& ids) {
  ids.RemoveAll();
  return Ids(&m_user, "Access IDs",
             "SELECT BehFamAccess.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  AND "
             "Ref.nIdRef = #SI",
             ids, id);
}

int CdbAccess::GetAccessIDs(short id, CWordArray* ids) { return GetAccessIDs(id, *ids); }

// Searches the accessories of all families set by SetBehFamIds, within the current catalogue. Here
// column 2 is the label, as no local reference is offered. A search that cannot be built returns
// 0, checked before the case without families.
int CdbAccess::SeekAccessIds(short column, short mode, CString text, CWordArray& ids) {
  ids.RemoveAll();
  SSearch search;
  if (!SearchTerm(column, mode, text, false, search)) return 0;
  // "IN ()" takes no statement: without families nothing is found.
  if (m_behFamIds.empty()) return 1;
  const CString statement = "SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE " +
                            search.term + "    AND BehFamAccess.nIdBehFam IN (" + FamilyList() +
                            ")  AND nIdCat = #SI" + search.range;
  // Values are bound in the order of their markers in the text: the search term, the catalogue,
  // then the two ends of the range. That is why the range stands last in the statement.
  return IdsWithName(&m_user, "Seek Access", statement, ids,
                     [](WORD, const char* name) { return name[0] != '_'; }, Arg(search.bound), m_nCatId,
                     Arg(search.low), Arg(search.high));
}

// The same search for one given family, independent of m_behFamIds, and with the local reference
// as column 2. The family is bound between the term and the catalogue, as in the text.
int CdbAccess::GetAccessIds(short famId, short column, short mode, CString text, CWordArray& ids) {
  ids.RemoveAll();
  SSearch search;
  if (!SearchTerm(column, mode, text, true, search)) return 0;
  const CString statement = "SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE " +
                            search.term + "  AND BehFamAccess.nIdBehFam = #SI  AND nIdCat = #SI" + search.range;
  return IdsWithName(&m_user, "Seek Access", statement, ids,
                     [](WORD, const char* name) { return name[0] != '_'; }, Arg(search.bound), famId, m_nCatId,
                     Arg(search.low), Arg(search.high));
}

// ------------------------------------------------------------------ searches

int CdbAccess::GetRefIds(short column, short mode, const CString& text, CWordArray& ids, int symbolOnly,
                         int behavTypes, int, int noBusBar) {
  // Emptied before the search is checked, so a refused column, mode or EAN text returns 0 with an
  // empty list.
  ids.RemoveAll();
  SSearch search;
  if (!SearchTerm(column, mode, text, true, search)) return 0;
  CString statement;
  // The behaviour join already contains Ref and yields one row per matching behaviour, so DISTINCT
  // is needed to list a reference once. The plain form reads Ref alone.
  if (behavTypes == 1) {
    statement = "SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM ";
    statement += kBehavTypeJoin;
    statement += " WHERE ";
  } else {
    statement = "SELECT nIdRef, szRef FROM Ref WHERE ";
  }
  statement += search.term;
  // Without chosen families the search covers every reference that has a family at all; a null or
  // -1 in the column means it has none.
  if (m_behFamIds.empty())
    statement += "    AND Ref.nIdBehFamPro IS NOT NULL    AND Ref.nIdBehFamPro <> '-1'";
  else
    statement += "    AND Ref.nIdBehFamPro IN (" + FamilyList() + ")";
  statement += "  AND nIdCat = #SI  AND nRefType > 0";
  if (symbolOnly == 1) statement += " AND Ref.nIdSymbol <> -1 ";
  if (behavTypes == 1)
    statement +=
        " AND ((Behav.nType>=2 And Behav.nType<=50) "
        "   Or Behav.nType=106 Or Behav.nType=103) "
        " AND Ref.nIdSisterRef <> -1 ";
  if (noBusBar == 1) statement += kNoBusBar;
  // Has to stay the last addition, because its two values are bound after the catalogue id.
  statement += search.range;
  // The reference filter is not part of this SQL; Passes applies it to each row, together with the
  // rule on names that begin with an underscore.
  return IdsWithName(&m_user, "Seek Reference", statement, ids,
                     [this](WORD id, const char* name) { return Passes(id, name); }, Arg(search.bound), m_nCatId,
                     Arg(search.low), Arg(search.high));
}

// Tells whether the current families and filter leave no, one or several references of the
// catalogue. For one or several, id gets the first candidate; idList is filled only for several
// and is otherwise left empty. It may be null.
long CdbAccess::GetMatchingReferenceId(short& id, CString* idList) {
  if (idList) idList->Empty();
  CWordArray candidates;
  if (!m_behFamIds.empty()) {
    const CString statement = "SELECT nIdRef FROM Ref  WHERE nIdCat = #SI    AND Ref.nIdBehFamPro IN (" +
                              FamilyList() + ")    ORDER BY szRef";
    short found = 0;
    if (!ScanRows(
            &m_user, "Seek Reference", statement, Bound(m_nCatId),
            [&] { if (Passes(found, nullptr)) candidates.Add(found); return true; }, &found))
      return MATCH_ERROR;
  } else {
    // With no families set, the filter itself supplies the candidates, and each is kept only if it
    // exists in the current catalogue. They keep the order of the filter, while the family branch
    // sorts by name. With an empty filter as well, the result is MATCH_NONE.
    for (INT_PTR i = 0; i < m_aRefFilter.GetSize(); ++i) {
      CString text;
      text.Format("SELECT nIdRef FROM Ref WHERE nIdCat = %d AND nIdRef = %d", m_nCatId,
                  static_cast<int>(static_cast<short>(m_aRefFilter[i])));
      short found = 0;
      CQuery query(&m_user);
      const long rc = query.SelectOne(text, &found);
      // A code of 0 is a failed query and ends the search; an id that is merely absent gives
      // another code and is passed over.
      if (rc == 0) return MATCH_ERROR;
      if (rc == 1) candidates.Add(m_aRefFilter[i]);
    }
  }
  if (candidates.IsEmpty()) return MATCH_NONE;
  id = static_cast<short>(candidates[0]);
  if (candidates.GetSize() == 1) return MATCH_ONE;
  if (idList) {
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
      if (i) *idList += ",";
      // Written as signed numbers, in the same form as the reference filter text, so the word
      // 65535 appears as -1.
      idList->AppendFormat("%d", static_cast<int>(static_cast<short>(candidates[i])));
    }
  }
  return MATCH_MANY;
}
