/*
 * Builds and runs the SQL statements by which a busbar is chosen step by step from the joined
 * busbar tables. The members hold the current choices, with -1 for an open one, and GetRequest and
 * GetMecaniqueRequest turn them into conditions, so an earlier answer narrows later questions.
 * Values given to a constructor are marked in m_wFlags and survive the resets that a question
 * makes before it asks. Several loaders also take the first row as the new current choice, so the
 * order of the calls matters. Once the choices stand, LoadResults finds the panel; LoadPanel goes
 * the other way, from a panel to its choices.
 */
#include "select/BusBar.h"

#include "Rows.h"
#include "sqelta/Query.h"
#include "win32/WinModule.h"

#include <array>
#include <string_view>

using namespace selectlib;

IMPLEMENT_DYNAMIC(CBusBar, CObject)

namespace {

// The three busbar tables joined as every statement joins them.
const char* const kJoined =
    " FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = "
    "BusBarMec.IdMecanique ";
const char* const kSection = " AND HeightBar = #SI AND WidthBar = #SI";
const char* const kQualifiedSection = " AND BusBar.HeightBar = #SI AND BusBar.WidthBar = #SI";

// The selection values that a constructor can fix; the same bits name the
// values a question resets.
constexpr unsigned short kFixedType = 0x01, kFixedPoles = 0x02, kFixedEntreAxe = 0x04,
                         kFixedBusBarMounting = 0x08, kFixedBarMounting = 0x10, kFixedBarByPole = 0x20;
// A question about the busbar mounting drops that choice and the ones that depend on it: bar
// mounting, poles, bars per pole and distance. The system type is not among them.
constexpr unsigned short kFromBusBarMounting =
    kFixedBusBarMounting | kFixedBarMounting | kFixedPoles | kFixedBarByPole | kFixedEntreAxe;
// The busbar mounting is left out here, so it goes on narrowing the question about the bar
// mounting.
constexpr unsigned short kFromBarMounting = kFixedBarMounting | kFixedPoles | kFixedBarByPole | kFixedEntreAxe;

template <class Array>
bool HasType(const Array& types, short type) {
  // The entries are compared as short because the arrays differ in width: a type of -1 is 65535 in
  // a word array and 4294967295 in a UINT array, and both come back to -1.
  for (INT_PTR i = 0; i < types.GetSize(); ++i) {
    if (static_cast<short>(types[i]) == type) return true;
  }
  return false;
}

// A fixed system type is answered from the filter without a statement.
int CopyFilterTypes(const CUIntArray& filter, CWordArray& ids, CStringArray& names) {
  ids.RemoveAll(), names.RemoveAll();
  for (INT_PTR i = 0; i < filter.GetSize(); ++i) {
    ids.Add(static_cast<WORD>(filter[i]));
    names.Add(CBusBar::GetSystemTypeName(filter[i]));
  }
  return 1;
}

// Each type the statement lists that is not yet in the output is appended
// with its name, and taken into the filter.
int CollectTypes(CSqlUser* user, const CString& text, CUIntArray& filter, CWordArray& ids, CStringArray& names,
                 auto... in) {
  // ids and names are not emptied first, so types already listed by the caller stay and are not
  // repeated. As the filter grows with the rows found, later requests are limited to those types.
  short type = 0;
  return ScanRows(
      user, "System types", text, Bound(in...),
      [&] {
        if (HasType(ids, type)) return true;
        ids.Add(static_cast<WORD>(type));
        names.Add(CBusBar::GetSystemTypeName(static_cast<UINT>(type)));
        if (!HasType(filter, type)) filter.Add(static_cast<UINT>(type));
        return true;
      },
      &type);
}

// The columns the generic loaders may list: the busbar tables' own columns
// (the join columns would be ambiguous), by the type they are read in.
constexpr std::array<std::string_view, 19> kShortColumns = {
    "SysType",        "HeightBar",       "WidthBar",     "PoleNumber",     "BarByPole",
    "Entraxe",        "Intensity",       "BarType",      "BusBarMounting", "BarMounting",
    "BrovaneUsed",    "IdRefMecanique",  "IdRefSupportInt", "IdSupportInt", "Mounting",
    "nPosition",      "LongueurBar",     "BusBarType",   "IdBusBarIcc"};
constexpr std::array<std::string_view, 3> kTextColumns = {"Panel", "LargeurEnv", "ProfEnv"};

// The list's spelling of a column named by the caller; empty when the
// column is not in the list.
template <std::size_t N>
CString ListedColumn(const std::array<std::string_view, N>& list, const CString& column) {
  // A column name cannot be bound like a value, so it has to be written into the statement. Only
  // the list's own spelling gets there; for another name the loaders return 0 without running
  // anything.
  for (std::string_view name : list) {
    if (column.CompareNoCase(CString(name.data(), static_cast<int>(name.size()))) == 0)
      return CString(name.data(), static_cast<int>(name.size()));
  }
  return CString();
}

// Unlike kJoined this text ends without a blank, so what is appended must begin with one.
const char* const kGenericJoined =
    " FROM BusBar, BusBarMec, BusBarLink  WHERE (BusBarLink.IdBusBar = BusBar.IdBusBar)  AND "
    "(BusBarLink.IdMecanique = BusBarMec.IdMecanique)";

// The generic loaders answer 100 after their rows.
int GenericResult(int ok) { return ok ? 100 : 0; }

}  // namespace

CBusBar::CBusBar() = default;

// The mask keeps the ten low bits of the type, so 0x504 becomes 0x104. The test for -1 has to come
// first, because the mask would turn an open type into 0x3FF.
CBusBar::CBusBar(CSqlUser* connection, short sysType, int mode, int boardDepth)
    : m_pConnection(connection), m_nMode(mode), m_nBoardDepth(boardDepth) {
  if (sysType != -1) {
    m_aSysTypes.Add(static_cast<UINT>(sysType) & 0x3FF);
    m_wFlags = kFixedType;
  }
}

// A maximum of -1 makes the range a single value: a minimum of 2 with a maximum of -1 gives 2 to
// 2. The flags cover the type, the mountings, the poles and the two ranges; length, height and
// width are stored without one.
CBusBar::CBusBar(CSqlUser* connection, short length, short height, short width, short sysType, short busBarMounting,
                 short barMounting, short poles, short minBarByPole, short maxBarByPole, short minEntreAxe,
                 short maxEntreAxe)
    : m_pConnection(connection),
      m_nBarLength(length),
      m_nBarHeight(height),
      m_nBarWidth(width),
      m_nPoles(poles),
      m_nMinBarByPole(minBarByPole),
      m_nMaxBarByPole(maxBarByPole == -1 ? minBarByPole : maxBarByPole),
      m_nMinEntreAxe(minEntreAxe),
      m_nMaxEntreAxe(maxEntreAxe == -1 ? minEntreAxe : maxEntreAxe),
      m_nBusBarMounting(busBarMounting),
      m_nBarMounting(barMounting) {
  if (sysType != -1) m_aSysTypes.Add(static_cast<UINT>(sysType) & 0x3FF), m_wFlags |= kFixedType;
  if (poles != -1) m_wFlags |= kFixedPoles;
  if (minEntreAxe != -1) m_wFlags |= kFixedEntreAxe;
  if (busBarMounting != -1) m_wFlags |= kFixedBusBarMounting;
  if (barMounting != -1) m_wFlags |= kFixedBarMounting;
  if (minBarByPole != -1) m_wFlags |= kFixedBarByPole;
}

short CBusBar::GetIcc() const { return m_nIndexIcc < 0 || m_nIndexIcc > 7 ? -1 : m_nIcc[m_nIndexIcc]; }

short CBusBar::GetDistIcc() const { return m_nIndexIcc < 0 || m_nIndexIcc > 7 ? -1 : m_nDistIcc[m_nIndexIcc]; }

// An index outside 0 to 7 leaves both outputs as they were, so the caller must set them
// beforehand; GetIcc and GetDistIcc answer -1 in that case.
void CBusBar::GetSupportDist(int index, short& current, short& distance) const {
  if (index < 0 || index > 7) return;
  current = m_nIcc[index], distance = m_nDistIcc[index];
}

void CBusBar::SetSupportDist(int index, short current, short distance) {
  if (index < 0 || index > 7) return;
  m_nIcc[index] = current, m_nDistIcc[index] = distance;
}

CString CBusBar::GetSystemTypeName(UINT type) {
  // The tests are not exclusive and the last one that holds wins, so 0x03 gives 26323. Bit 0x04 is
  // refined by two others: 0x04 alone gives 26324, 0x104 gives 26327 and 0x304 gives 26328.
  // Without 0x04 those two bits have no name of their own.
  UINT id = 0;
  if (type & 0x01) id = 26322;
  if (type & 0x02) id = 26323;
  if ((type & 0x04) && !(type & 0x100)) id = 26324;
  if (type & 0x08) id = 26325;
  if (type & 0x10) id = 26326;
  if ((type & 0x04) && (type & 0x100) && !(type & 0x200)) id = 26327;
  if ((type & 0x04) && (type & 0x100) && (type & 0x200)) id = 26328;
  if (id == 0) return CString();
  // The buffer starts zeroed, so a string that cannot be loaded gives an empty name.
  char text[256] = {};
  LoadString(tv::ThisModule(), id, text, sizeof text);
  return CString(text);
}

short CBusBar::GetSysType() const { return m_aSysTypes.IsEmpty() ? -1 : static_cast<short>(m_aSysTypes[0]); }

// Replaces the whole filter by one type, or empties it for -1. The type is stored unmasked and
// m_wFlags stays as it is.
void CBusBar::SetSysType(short type) {
  m_aSysTypes.RemoveAll();
  if (type != -1) m_aSysTypes.Add(static_cast<UINT>(type));
}

CString CBusBar::GetRequest() const {
  CString r;
  // BrovaneUsed is read as three bits: mode 1 takes the values with bit 2, mode 2 those with bit 1
  // and the other modes those with bit 4. A row with 3 thus answers modes 1 and 2 but not the
  // rest.
  if (m_nMode == 1)
    r = " AND ((BrovaneUsed = 2) OR (BrovaneUsed = 3) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))";
  else if (m_nMode == 2)
    r = " AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))";
  else
    r = " AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))";
  if (!m_aSysTypes.IsEmpty()) {
    r.AppendFormat("    AND (SysType = %d ", static_cast<int>(m_aSysTypes[0]));
    for (INT_PTR i = 1; i < m_aSysTypes.GetSize(); ++i)
      r.AppendFormat("OR SysType = %d ", static_cast<int>(m_aSysTypes[i]));
    r += ")";
  } else if (m_wFlags & kFixedType) {
    // With a fixed type but an empty filter the condition asks for type -1. Leaving it out would
    // open the request to all system types.
    r += " AND SysType = -1";
  }
  if (m_nPoles != -1 || (m_wFlags & kFixedPoles)) r.AppendFormat(" AND (PoleNumber = %d)", m_nPoles);
  if (m_nBusBarMounting != -1 || (m_wFlags & kFixedBusBarMounting))
    r.AppendFormat(" AND (BusBarMounting = %d)", m_nBusBarMounting);
  if (m_nBarMounting != -1 || (m_wFlags & kFixedBarMounting)) r.AppendFormat(" AND (BarMounting = %d)", m_nBarMounting);
  // A chosen number wins over the constructor's range. With a range of 1 to 3 the request accepts
  // all three until, say, 2 is chosen, and then only 2. The distance below follows the same rule.
  if (m_nBarByPole != -1)
    r.AppendFormat(" AND (BarByPole = %d)", m_nBarByPole);
  else if (m_wFlags & kFixedBarByPole)
    r.AppendFormat(" AND (BarByPole >= %d) AND (BarByPole <= %d)", m_nMinBarByPole, m_nMaxBarByPole);
  if (m_nEntreAxe != -1)
    r.AppendFormat(" AND (Entraxe = %d)", m_nEntreAxe);
  else if (m_wFlags & kFixedEntreAxe)
    r.AppendFormat(" AND (Entraxe >= %d) AND (Entraxe <= %d)", m_nMinEntreAxe, m_nMaxEntreAxe);
  if (m_nBarType != -1) r.AppendFormat(" AND (BarType = %d)", m_nBarType);
  return r;
}

CString CBusBar::GetBusBarTypeRequest() const {
  // No types means no condition at all. Types 1 and 4 give " AND (BusBarType=1 OR BusBarType=4) ",
  // where the brackets keep the OR apart from the conditions around it.
  if (m_aBusBarTypes.IsEmpty()) return CString();
  CString r = " AND (";
  for (INT_PTR i = 0; i < m_aBusBarTypes.GetSize(); ++i) {
    if (i) r += " OR ";
    r.AppendFormat("BusBarType=%d", static_cast<int>(m_aBusBarTypes[i]));
  }
  return r + ") ";
}

CString CBusBar::GetMecaniqueRequest() const {
  CString r;
  if (m_nFix != -1) r.AppendFormat(" AND (Mounting = %d)", m_nFix);
  if (m_nOrientation != -1) r.AppendFormat(" AND (nPosition = %d)", m_nOrientation);
  // In mode 2 the enclosure size must match exactly. The other modes also accept mechanisms whose
  // column is empty or null, that is, those that state no size. An empty choice adds no condition.
  auto enclosure = [&](const char* column, const CString& value) {
    if (value.IsEmpty()) return;
    const CString literal = SqlLiteral(value);
    if (m_nMode == 2)
      r.AppendFormat(" AND (%s = %s)", column, literal.GetString());
    else
      r.AppendFormat(" AND ((%s = %s) OR (%s = '') OR (%s IS NULL))", column, literal.GetString(), column, column);
  };
  enclosure("LargeurEnv", m_csLargeurEnv);
  enclosure("ProfEnv", m_csProfEnv);
  if (m_nMode == 2) r += GetBusBarTypeRequest();
  return r;
}

long CBusBar::Count(const CString& text, int& exists, auto... in) {
  LONG count = 0;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, in..., &count);
  // A failed statement also sets exists to 0, so the caller needs the return value to tell a
  // failure from an answer of none.
  exists = rc == 1 && count != 0;
  return rc;
}

long CBusBar::Verify(int& exists) {
  return Count(CString("SELECT COUNT(*)") + kJoined + kSection + GetRequest(), exists, m_nBarHeight, m_nBarWidth);
}

// Takes over the choices of one matching row; unless exactly that succeeds, the members stay
// untouched. They then act as chosen values and narrow the following requests. The type is added
// to the filter and does not replace it.
long CBusBar::GetFirstMatching() {
  const CString text = CString("SELECT SysType, BusBarMounting, BarMounting, PoleNumber, Entraxe, BarByPole, "
                               "Intensity, Panel") + kJoined + kSection + GetRequest();
  short type = 0, busMount = 0, barMount = 0, poles = 0, axe = 0, perPole = 0, intensity = 0;
  TextBuf panel;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nBarHeight, m_nBarWidth, &type, &busMount, &barMount, &poles, &axe,
                                  &perPole, &intensity, panel.s);
  if (rc != 1) return rc;
  m_nBusBarMounting = busMount, m_nBarMounting = barMount, m_nPoles = poles, m_nEntreAxe = axe;
  m_nBarByPole = perPole, m_nIntensity = intensity, m_csPanel = Cut(panel.s, 10);
  if (!HasType(m_aSysTypes, type)) m_aSysTypes.Add(static_cast<UINT>(type));
  return rc;
}

void CBusBar::ResetUnfixed(unsigned short values) {
  // Fixed values are taken out of the reset. When only the poles are fixed, 0x3E & ~0x02 leaves
  // 0x3C, so the mountings, bars per pole and distance reopen and the poles stay.
  const unsigned short reset = values & ~m_wFlags;
  if (reset & kFixedBusBarMounting) m_nBusBarMounting = -1;
  if (reset & kFixedBarMounting) m_nBarMounting = -1;
  if (reset & kFixedPoles) m_nPoles = -1;
  if (reset & kFixedBarByPole) m_nBarByPole = -1;
  if (reset & kFixedEntreAxe) m_nEntreAxe = -1;
}

// Appends the values to the list and puts the first one into current, if that is given. Without
// rows current keeps its old value, which is why the loaders for bars per pole and distance set
// theirs to -1 beforehand.
int CBusBar::Distinct(const char* cursor, const CString& text, CWordArray& values, short* current, auto... in) {
  short value = 0;
  bool first = true;
  return ScanRows(
      m_pConnection, cursor, text, Bound(in...),
      [&] {
        if (first && current) *current = value;
        first = false;
        values.Add(value);
        return true;
      },
      &value);
}

int CBusBar::LoadSystemTypes(CWordArray& ids, CStringArray& names) {
  if (m_wFlags & kFixedType) return CopyFilterTypes(m_aSysTypes, ids, names);
  // The filter must be emptied before GetRequest builds the text, or only types found earlier
  // could be listed again. CollectTypes then refills it.
  m_aSysTypes.RemoveAll();
  ResetUnfixed(kFromBusBarMounting);
  return CollectTypes(m_pConnection, CString("SELECT DISTINCT SysType") + kJoined + kSection + GetRequest(),
                      m_aSysTypes, ids, names, m_nBarHeight, m_nBarWidth);
}

int CBusBar::LoadSystemTypesNew(CWordArray& ids, CStringArray& names) {
  if (m_wFlags & kFixedType) return CopyFilterTypes(m_aSysTypes, ids, names);
  // No choice narrows this list: it reads all types in BusBar. The filter is not emptied and only
  // gains the types it lacks.
  return CollectTypes(m_pConnection, "SELECT DISTINCT SysType  FROM BusBar ", m_aSysTypes, ids, names);
}

int CBusBar::LoadEnveloppe(const char* cursor, const char* column, const CString& request, CStringArray& out) {
  const CString text =
      CString("SELECT DISTINCT BusBarMec.") + column + kJoined + " AND BusBar.SysType = #SI " + request;
  TextBuf value;
  // Only the first type of the filter is asked for, or -1 when there is none.
  return ScanRows(
      m_pConnection, cursor, text, Bound(GetSysType()),
      [&] {
        const CString v = Cut(value.s, 42);
        // Empty sizes are left out. The comparison is made after Cut, because values that were
        // distinct in the table may be equal by then.
        bool known = v.IsEmpty();
        for (INT_PTR i = 0; i < out.GetSize() && !known; ++i) known = out[i] == v;
        if (!known) out.Add(v);
        return true;
      },
      value.s);
}

int CBusBar::LoadLargeurEnveloppeNew(CStringArray& widths) {
  return LoadEnveloppe("LargeurEnveloppe", "LargeurEnv", m_nMode == 2 ? GetBusBarTypeRequest() : CString(), widths);
}

int CBusBar::LoadProfondeurEnveloppeNew(CStringArray& depths) {
  // A width, fixing or orientation already chosen narrows the depths through GetMecaniqueRequest,
  // whereas the width list ignores them. A depth that is already set limits its own list too.
  return LoadEnveloppe("ProfondeurEnveloppe", "ProfEnv", GetMecaniqueRequest(), depths);
}

int CBusBar::IsOrientationNew(short orientation, int& exists) {
  // The question changes the object: mountings, poles, bars per pole and distance that are not
  // fixed are open again afterwards.
  ResetUnfixed(kFromBusBarMounting);
  return static_cast<int>(
      Count(CString("SELECT COUNT(*)") + kJoined + "  AND nPosition = #SI" + BothRequests(), exists, orientation));
}

int CBusBar::AskMounting(unsigned short fixed, short current, unsigned short resets, const char* condition,
                         bool withSection, int kind, int& exists) {
  // A fixed mounting is settled by comparing it with kind, without a statement, and the choices
  // that depend on it are kept. The 1 stands for success, as from a statement that ran.
  if (m_wFlags & fixed) {
    exists = kind == current;
    return 1;
  }
  ResetUnfixed(resets);
  const CString text =
      CString("SELECT COUNT(*)") + kJoined + (withSection ? kSection : "") + condition + BothRequests();
  // The values follow the order of the markers in the text: height and width from the section,
  // then the kind from the condition.
  return static_cast<int>(withSection ? Count(text, exists, m_nBarHeight, m_nBarWidth, kind)
                                      : Count(text, exists, kind));
}

int CBusBar::IsBusBarMountingNew(int kind, int& exists) {
  return AskMounting(kFixedBusBarMounting, m_nBusBarMounting, kFromBusBarMounting, " AND BusBarMounting = #SI", false,
                     kind, exists);
}

int CBusBar::IsBarMountingNew(int kind, int& exists) {
  return AskMounting(kFixedBarMounting, m_nBarMounting, kFromBarMounting, " AND BarMounting = #SI", false, kind,
                     exists);
}

int CBusBar::IsBusBarMounting(int kind, int& exists) {
  return AskMounting(kFixedBusBarMounting, m_nBusBarMounting, kFromBusBarMounting, " AND BusBarMounting = #SI", true,
                     kind, exists);
}

int CBusBar::IsBarMounting(int kind, int& exists) {
  return AskMounting(kFixedBarMounting, m_nBarMounting, kFromBarMounting, " AND BarMounting = #SI", true, kind, exists);
}

int CBusBar::LoadFixNew(CWordArray& fixings) {
  return Distinct("Fix Types", CString("SELECT DISTINCT Mounting") + kJoined + BothRequests(), fixings, nullptr);
}

int CBusBar::LoadPoles(bool withSection, CWordArray& counts, CStringArray& labels, CWordArray& reduced) {
  // The mountings stay as conditions, while the old pole count and what depends on it must go, or
  // the list would shrink to that count. Fixed values remain and still limit it.
  ResetUnfixed(kFixedPoles | kFixedBarByPole | kFixedEntreAxe);
  const CString text = CString("SELECT DISTINCT PoleNumber") + kJoined + (withSection ? kSection : "") + BothRequests();
  short poles = 0;
  bool first = true;
  // The section markers come first in the text; without them the values
  // passed are ignored.
  return ScanRows(
      m_pConnection, "Pole count", text, Bound(m_nBarHeight, m_nBarWidth),
      [&] {
        // The first count becomes the current choice, so later questions are narrowed even if the
        // user picks nothing. The three output lists grow together and share their indexes.
        if (first) m_nPoles = poles, m_bReduceNeutral = 0;
        first = false;
        counts.Add(poles);
        CString label;
        label.Format("%d P", poles);
        labels.Add(label);
        reduced.Add(0);
        return true;
      },
      &poles);
}

int CBusBar::LoadPoleCountNew(CWordArray& counts, CStringArray& labels, CWordArray& reduced) {
  return LoadPoles(false, counts, labels, reduced);
}

int CBusBar::LoadPoleCount(CWordArray& counts, CStringArray& labels, CWordArray& reduced) {
  return LoadPoles(true, counts, labels, reduced);
}

int CBusBar::LoadSectionNew(CStringArray& labels) {
  // The old section is dropped first, and the first usable row becomes the new one. If no row has
  // both sizes above 0, the section stays -1 by -1 and later questions with a section condition
  // look for exactly that.
  m_nBarHeight = m_nBarWidth = -1;
  short width = 0, height = 0;
  bool first = true;
  return ScanRows(
      m_pConnection, "Section", CString("SELECT DISTINCT WidthBar, HeightBar") + kJoined + BothRequests(), Bound(),
      [&] {
        if (width <= 0 || height <= 0) return true;
        if (first) m_nBarWidth = width, m_nBarHeight = height;
        first = false;
        CString label;
        label.Format("%d x %d", width, height);
        labels.Add(label);
        return true;
      },
      &width, &height);
}

// The marker for the type stands before those of the section, hence type, height, width in the
// call.
int CBusBar::CountBarType(short type, int& exists) {
  return static_cast<int>(Count(CString("SELECT COUNT(*)") + kJoined + " AND BarType = #SI" + BothRequests() +
                                    kQualifiedSection,
                                exists, type, m_nBarHeight, m_nBarWidth));
}

int CBusBar::IsBarPerceeNew(int& exists) { return CountBarType(1, exists); }

int CBusBar::IsBarPleineNew(int& exists) { return CountBarType(0, exists); }

int CBusBar::LoadLengthNew(CWordArray& lengths) {
  // The first length found replaces m_nBarLength. With no rows the former length stays, as it is
  // not reset beforehand.
  return Distinct("Length", CString("SELECT DISTINCT LongueurBar") + kJoined + BothRequests() + kSection + " ",
                  lengths, &m_nBarLength, m_nBarHeight, m_nBarWidth);
}

int CBusBar::LoadBarByPoleCount(CWordArray& counts) {
  // The distance is reopened together with the bars per pole, so a distance from an earlier choice
  // cannot hide any of the counts. LoadEntreAxe resets the distance alone and can therefore be
  // narrowed by the count chosen here.
  m_nBarByPole = m_nEntreAxe = -1;
  return Distinct("Bar by pole", CString("SELECT DISTINCT BarByPole") + kJoined + kSection + BothRequests(), counts,
                  &m_nBarByPole, m_nBarHeight, m_nBarWidth);
}

int CBusBar::LoadEntreAxe(CWordArray& distances) {
  m_nEntreAxe = -1;
  return Distinct("Entre Axes", CString("SELECT DISTINCT Entraxe") + kJoined + kSection + BothRequests(), distances,
                  &m_nEntreAxe, m_nBarHeight, m_nBarWidth);
}

int CBusBar::LoadRulesNew() {
  const CString text =
      CString("SELECT ISNULL(IdRefMecanique, -1), ISNULL(IdRefSupportInt, -1) FROM BusBar, BusBarMec, BusBarLink, "
              "BusBarIcc  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = "
              "BusBarMec.IdMecanique  AND BusBarMec.IdSupportInt = BusBarIcc.IdSupportInt  AND HeightBar = #SI  AND "
              "WidthBar = #SI  AND BarByPole = #SI ") +
      BothRequests();
  short mechanism = -1, support = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nBarHeight, m_nBarWidth, m_nBarByPole, &mechanism, &support);
  // Without a row both references become -1, so none is left over from an earlier section. ISNULL
  // gives the same -1 for a reference that is null in the table.
  if (rc != 1) mechanism = support = -1;
  m_nIdRefMecanique = mechanism, m_nIdRefSupportInt = support;
  return rc == 1;
}

long CBusBar::LoadResults(int withLength) {
  // The panel is emptied before the search, so after a failure no former panel is taken for the
  // result.
  m_csPanel.Empty();
  CString text = CString("SELECT Intensity, Panel, IdRefMecanique, SysType") + kJoined + kSection + GetRequest() +
                 GetMecaniqueRequest();
  if (withLength == 1) text.AppendFormat(" AND  LongueurBar = %d", m_nBarLength);
  short intensity = 0, mechanism = 0, type = 0;
  TextBuf panel;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nBarHeight, m_nBarWidth, &intensity, panel.s, &mechanism, &type);
  if (rc == 1) {
    m_nIntensity = intensity, m_csPanel = Cut(panel.s, 10), m_nIdRefMecanique = mechanism;
    m_nLoadedSysType = type;
    // The filter shrinks to the type of the row found, so later requests no longer see the other
    // types that were allowed.
    SetSysType(type);
  }
  return rc;
}

long CBusBar::LoadPanel() {
  const CString text = CString("SELECT SysType, BarMounting, HeightBar, WidthBar, PoleNumber, Entraxe, BarByPole, "
                               "Intensity, BarType, BusBarMounting, nPosition, Mounting, IdRefMecanique, "
                               "IdRefsupportInt, LongueurBar, LargeurEnv, ProfEnv") +
                       kJoined + "  AND Panel = #ST";
  // The slots follow the column order of the SELECT, so a column added there needs the same place
  // in the argument list and in the assignments below. On a failure the members keep their former
  // values.
  short v[15] = {};
  TextBuf width, depth;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, Arg(m_csPanel), &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                  &v[9], &v[10], &v[11], &v[12], &v[13], &v[14], width.s, depth.s);
  if (rc != 1) return rc;
  m_nLoadedSysType = v[0];
  SetSysType(v[0]);
  m_nBarMounting = v[1], m_nBarHeight = v[2], m_nBarWidth = v[3], m_nPoles = v[4], m_nEntreAxe = v[5];
  m_nBarByPole = v[6], m_nIntensity = v[7], m_nBarType = v[8], m_nBusBarMounting = v[9], m_nOrientation = v[10];
  m_nFix = v[11], m_nIdRefMecanique = v[12], m_nIdRefSupportInt = v[13], m_nBarLength = v[14];
  m_csLargeurEnv = Cut(width.s, 42), m_csProfEnv = Cut(depth.s, 42);
  return rc;
}

long CBusBar::LoadDonneesAvecLongueurApprochanteInferieure() {
  m_csPanel.Empty();
  // The longest bar not longer than the set length, among the mechanisms
  // of the current section and choices.
  const CString text =
      CString("SELECT IdRefMecanique, IdRefSupportInt, LongueurBar, Panel FROM BusBar NATURAL JOIN BusBarLink NATURAL "
              "JOIN BusBarMec WHERE BusBarMec.IdMecanique IN ( SELECT IdMecanique FROM BusBarMec WHERE LongueurBar = "
              "( SELECT Max(LongueurBar) FROM BusBarMec NATURAL JOIN BusBarLink NATURAL JOIN BusBar WHERE LongueurBar "
              "<= #SI AND HeightBar = #SI AND WidthBar = #SI ") +
      GetMecaniqueRequest() + GetRequest() + ")" + GetMecaniqueRequest() + ")" + GetRequest() +
      " AND HeightBar = #SI AND WidthBar = #SI";
  short mechanism = 0, support = 0, length = 0;
  TextBuf panel;
  CQuery query(m_pConnection);
  // The innermost SELECT takes length, height and width, the outermost takes height and width
  // again, and the values are passed in that order. With a set length of 1000 and bars of 600, 900
  // and 1200, the row found is one of 900.
  const long rc = query.SelectOne(text, m_nBarLength, m_nBarHeight, m_nBarWidth, m_nBarHeight, m_nBarWidth, &mechanism,
                                  &support, &length, panel.s);
  if (rc == 1) {
    // The set length is overwritten by the one found, so a second call starts from 900 in that
    // example and no longer from 1000.
    m_nIdRefMecanique = mechanism, m_nIdRefSupportInt = support, m_nBarLength = length;
    m_csPanel = Cut(panel.s, 10);
  }
  return rc;
}

int CBusBar::LoadDonneesDeTypeEntier(const CString& column, CArray<int, int>& values, int withSection) {
  values.RemoveAll();
  const CString name = ListedColumn(kShortColumns, column);
  if (name.IsEmpty()) return 0;
  // Without the flags the constructor's ranges no longer limit the request, though single values
  // other than -1 still do. The change lasts: later questions may also reset values that were
  // fixed.
  m_wFlags = 0;
  const CString text = "SELECT DISTINCT " + name + kGenericJoined + BothRequests() +
                       (withSection ? kQualifiedSection : "") + " ORDER BY " + name + " ASC";
  short value = 0;
  const int ok = ScanRows(
      m_pConnection, "LoadDonneesEntier", text, Bound(m_nBarHeight, m_nBarWidth),
      [&] { values.Add(value); return true; }, &value);
  // Rows read before a failure are dropped, so the caller gets either the full list or an empty
  // one. A result of 100 with an empty list means that nothing matched.
  if (!ok) values.RemoveAll();
  return GenericResult(ok);
}

int CBusBar::LoadDonneesDeTypeEntier2(const CString& column1, const CString& column2, CArray<int, int>& values1,
                                      CArray<int, int>& values2) {
  values1.RemoveAll(), values2.RemoveAll();
  const CString name1 = ListedColumn(kShortColumns, column1), name2 = ListedColumn(kShortColumns, column2);
  if (name1.IsEmpty() || name2.IsEmpty()) return 0;
  m_wFlags = 0;
  const CString text = "SELECT DISTINCT " + name1 + ", " + name2 + kGenericJoined + BothRequests() + " ORDER BY " +
                       name1 + "," + name2 + " ASC";
  short value1 = 0, value2 = 0;
  // Both lists grow by one entry per row, so equal indexes belong to the same pair. A value can
  // appear several times in one list, since DISTINCT applies to the pair.
  const int ok = ScanRows(
      m_pConnection, "LoadDonneesEntier2", text, Bound(),
      [&] { values1.Add(value1), values2.Add(value2); return true; }, &value1, &value2);
  if (!ok) values1.RemoveAll(), values2.RemoveAll();
  return GenericResult(ok);
}

int CBusBar::LoadDonneesDeTypeChaine(const CString& column, CStringArray& values) {
  values.RemoveAll();
  // The text columns have their own list because the row is read into a text buffer; a short
  // column is refused here, just as a text column is by the two loaders above.
  const CString name = ListedColumn(kTextColumns, column);
  if (name.IsEmpty()) return 0;
  m_wFlags = 0;
  const CString text = "SELECT DISTINCT " + name + kGenericJoined + BothRequests() + " ORDER BY " + name + " ASC";
  TextBuf value;
  const int ok = ScanRows(
      m_pConnection, "LoadDonneesChaine", text, Bound(),
      [&] { values.Add(Cut(value.s, 512)); return true; }, value.s);
  if (!ok) values.RemoveAll();
  return GenericResult(ok);
}

long CBusBar::LoadIcc() {
  // BusBar is joined for the section columns, which only it holds; the
  // internal-support reference is the mechanism's.
  const CString text =
      "SELECT BusBarMec.IdRefSupportInt , Icc1, Icc2, Icc3, Icc4, Icc5, Icc6, Icc7, Icc8, DistIcc1, DistIcc2, "
      "DistIcc3, DistIcc4, DistIcc5, DistIcc6, DistIcc7, DistIcc8 FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  "
      "WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarMec.IdMecanique = BusBarLink.IdMecanique  AND "
      "BusBarLink.IdBusBarIcc = BusBarIcc.IdBusBarIcc  AND BusBarMec.IdRefMecanique = #SI AND BusBar.HeightBar = "
      "#SI AND BusBar.WidthBar = #SI AND BarByPole = #SI" +
      GetMecaniqueRequest();
  short support = -1, icc[8] = {}, dist[8] = {};
  // All eight pairs are set to -1 first, so a failed read leaves no values of a former mechanism.
  // The mechanism reference, section and bars per pole must already be set, as the statement looks
  // for exactly those.
  for (int i = 0; i < 8; ++i) m_nIcc[i] = m_nDistIcc[i] = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(text, m_nIdRefMecanique, m_nBarHeight, m_nBarWidth, m_nBarByPole, &support, &icc[0],
                                  &icc[1], &icc[2], &icc[3], &icc[4], &icc[5], &icc[6], &icc[7], &dist[0], &dist[1],
                                  &dist[2], &dist[3], &dist[4], &dist[5], &dist[6], &dist[7]);
  if (rc == 1) {
    m_nIdRefSupportInt = support;
    // Current and distance with the same index belong together; GetIcc and GetDistIcc pick their
    // pair by m_nIndexIcc.
    for (int i = 0; i < 8; ++i) m_nIcc[i] = icc[i], m_nDistIcc[i] = dist[i];
  }
  return rc;
}
