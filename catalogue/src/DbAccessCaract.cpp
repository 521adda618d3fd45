// The characteristic statements of the query layer and the rule matching.
#include "Rows.h"
#include "select/DbAccess.h"
#include "sqelta/Query.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace selectlib;

namespace {

// The value columns of a value table, by shape and type; null when the
// shape does not provide for the type.
const char* ValueColumns(long type, short shape) {
  if (shape == CARACT_ONE) {
    switch (type) {
      case CARACT_LONG: return " lValue ";
      case CARACT_FLOAT:
      case CARACT_FLOAT_SINGLE: return " fValue ";
      case CARACT_TEXT: return " szValue ";
      case CARACT_SHORT: return " nValue ";
    }
    return nullptr;
  }
  switch (type) {
    case CARACT_LONG: return " lValue1, lValue2, lValue3, szOther ";
    case CARACT_FLOAT: return " fValue1, fValue2, fValue3, szOther ";
    case CARACT_TEXT: return " szValue1, szValue2, szValue3, szOther ";
    case CARACT_SHORT: return " nValue1, nValue2, nValue3, szOther ";
  }
  return nullptr;
}

// The outputs of one value row, placed into a value record.
struct ValueRow {
  LONG l[3] = {};
  float f[3] = {};
  short n[3] = {};
  TextBuf s[3];
  TextBuf other;

  void Store(long type, short shape, _UValue& v) const {
    // The record is cleared first because the cases below fill only some of its bytes. The text
    // case also relies on it: it copies characters without a terminator, so the zeros after a
    // short text end it.
    std::memset(&v, 0, sizeof v);
    if (shape == CARACT_ONE) {
      switch (type) {
        case CARACT_LONG: v.Put(0, l[0]); break;
        case CARACT_FLOAT:
        case CARACT_FLOAT_SINGLE: v.Put(0, f[0]); break;
        case CARACT_TEXT: v.PutText(0, s[0].s); break;
        case CARACT_SHORT: v.Put(0, n[0]); break;
      }
      return;
    }
    switch (type) {
      case CARACT_LONG:
        // The values go to byte offsets 0, 4 and 8, where ThreeValues reads them back. The free
        // text follows at an offset that depends on the type, and OtherTextOf must pick the same
        // one.
        for (int i = 0; i < 3; ++i) v.Put(4 * i, l[i]);
        v.PutText(kOtherOffsetNumeric, other.s);
        break;
      case CARACT_FLOAT:
        for (int i = 0; i < 3; ++i) v.Put(4 * i, f[i]);
        v.PutText(kOtherOffsetNumeric, other.s);
        break;
      case CARACT_TEXT:
        // Each text has a fixed slot of kTextValueSize bytes, so the second starts at
        // kTextValueSize however short the first is.
        for (int i = 0; i < 3; ++i) {
          const CString t = Cut(s[i].s, kTextValueSize);
          std::memcpy(v.bytes + kTextValueSize * i, t.GetString(), t.GetLength());
        }
        v.PutText(kOtherOffsetText, other.s);
        break;
      case CARACT_SHORT:
        for (int i = 0; i < 3; ++i) v.Put(2 * i, n[i]);
        v.PutText(kOtherOffsetShort, other.s);
        break;
    }
  }
};

// Runs "SELECT [lead,] <value columns> ..." (ScanRows), the value columns
// read into row by type and shape; 0 for a type the shape does not provide.
template <class OnRow, class... In, class... Lead>
int ScanValues(CSqlUser* user, const char* cursor, const char* text, const std::tuple<In...>& in, long type,
               short shape, ValueRow& row, OnRow onRow, Lead*... lead) {
  // The lead outputs come before the value outputs, so a statement that selects extra columns must
  // list them ahead of the value columns, as GetCharactMatchIds does with nIdRef.
  auto scan = [&](auto*... out) { return ScanRows(user, cursor, text, in, onRow, lead..., out...); };
  if (shape == CARACT_ONE) {
    switch (type) {
      case CARACT_LONG: return scan(&row.l[0]);
      case CARACT_FLOAT:
      case CARACT_FLOAT_SINGLE: return scan(&row.f[0]);
      case CARACT_TEXT: return scan(row.s[0].s);
      case CARACT_SHORT: return scan(&row.n[0]);
    }
    return 0;
  }
  switch (type) {
    case CARACT_LONG: return scan(&row.l[0], &row.l[1], &row.l[2], row.other.s);
    case CARACT_FLOAT: return scan(&row.f[0], &row.f[1], &row.f[2], row.other.s);
    case CARACT_TEXT: return scan(row.s[0].s, row.s[1].s, row.s[2].s, row.other.s);
    case CARACT_SHORT: return scan(&row.n[0], &row.n[1], &row.n[2], row.other.s);
  }
  return 0;
}

// A list of quoted model names ('a','b'), checked and written again with
// each quote escaped; false when the text is not such a list.
bool SafeNameList(const CString& quoted, CString& safe) {
  safe.Empty();
  const std::string& t = quoted.str();
  std::size_t i = 0;
  bool firstName = true;
  // One pass per name. Blanks and commas between names are skipped together, so 'a' 'b' and
  // 'a',,'b' both come out as two names joined by one comma. A blank text gives true with an empty
  // result, while a comma before the first name gives false.
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == ',')) {
      if (t[i] == ',' && firstName) return false;
      ++i;
    }
    if (i >= t.size()) break;
    if (t[i] != '\'') return false;
    std::string name;
    for (++i;; ++i) {
      if (i >= t.size()) return false;
      if (t[i] == '\'') {
        // A doubled quote inside a name stands for one quote character: 'O''Neil' is read as
        // O'Neil, and SqlLiteral then escapes it again for the statement. A single quote ends the
        // name.
        if (i + 1 < t.size() && t[i + 1] == '\'') {
          name += '\'', ++i;
          continue;
        }
        ++i;
        break;
      }
      name += t[i];
    }
    if (!firstName) safe += ",";
    safe += SqlLiteral(CString(name));
    firstName = false;
  }
  return true;
}

}  // namespace

CString _UValue::TextAt(int offset) const { return Cut(bytes + offset, static_cast<int>(sizeof bytes) - offset); }

void _UValue::PutText(int offset, const char* text) {
  // The room left after the offset limits the copy, so a long text is cut instead of running past
  // the record.
  const CString t = Cut(text, static_cast<int>(sizeof bytes) - offset);
  std::memcpy(bytes + offset, t.GetString(), t.GetLength());
  bytes[offset + t.GetLength()] = 0;
}

// Finds the free text where ValueRow::Store put it. The type decides, because three shorts, three
// 4-byte numbers and three text slots take up different room before it.
CString OtherTextOf(long type, short shape, const _UValue& value) {
  if (shape == CARACT_ONE || type == CARACT_SHORT) return value.TextAt(kOtherOffsetShort);
  return value.TextAt(type == CARACT_TEXT ? kOtherOffsetText : kOtherOffsetNumeric);
}

// Looks a model up by name alone, without a reference. The table is emptied first, but id, type
// and shape keep the caller's values when no row arrives, so the caller should set them
// beforehand.
int CdbAccess::GetModel(const CString& name, short& id, long& type, short& shape, CString& table) {
  table.Empty();
  short i = 0, s = 0;
  LONG t = 0;
  TextBuf tb;
  return ScanRows(
      &m_user, "Model",
      "SELECT nIdModel, lModelType, nModelSpecialType, szModelTable FROM Model  WHERE szModelName = #ST",
      Bound(Arg(name)), [&] { id = i, type = t, shape = s, table = Cut(tb.s, 16); return false; }, &i, &t, &s, tb.s);
}

int CdbAccess::SeekModelInfos(short refId, const CString& name, short& id, CString& label, CString& unit, long& type,
                              short& shape, CString& format, CString& table) {
  // The outputs are reset before the query, so a name that the reference's card does not carry
  // leaves zeros and empty texts, not values from an earlier call.
  id = 0, type = 0, shape = 0;
  label.Empty(), unit.Empty(), format.Empty(), table.Empty();
  short i = 0, s = 0;
  LONG t = 0;
  TextBuf l, u, f, tb;
  return ScanRows(
      &m_user, "Caracteristic",
      "SELECT Model.nIdModel, szModelLabel, szUnitLabel, lModelType, nModelSpecialType, szFormat, "
      "szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard AND CardOrder.nIdModel "
      "= Model.nIdModel AND szModelName = #ST AND nIdRef = #SI",
      Bound(Arg(name), refId),
      [&] {
        id = i, label = Cut(l.s, 82), unit = Cut(u.s, 6), type = t, shape = s, format = Cut(f.s, 10);
        table = Cut(tb.s, 16);
        return false;
      },
      &i, l.s, u.s, &t, &s, f.s, tb.s);
}

// Fills parallel arrays, one entry per characteristic of the reference's card and sorted by label;
// the same index in each array belongs to the same model. A null or empty name list selects all of
// them.
int CdbAccess::SeekModelInfos(short refId, CWordArray& ids, CStringArray& names, CStringArray& labels,
                              CStringArray& units, CWordArray& kinds, CDWordArray& types, CWordArray& shapes,
                              CStringArray& formats, CStringArray& tables, const CString* quotedNames) {
  auto clear = [&] {
    ids.RemoveAll(), names.RemoveAll(), labels.RemoveAll(), units.RemoveAll(), kinds.RemoveAll();
    types.RemoveAll(), shapes.RemoveAll(), formats.RemoveAll(), tables.RemoveAll();
  };
  clear();
  CString statement =
      "SELECT Model.nIdModel, szModelName, szModelLabel, szUnitLabel, nType, lModelType, nModelSpecialType, "
      "szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard AND "
      "CardOrder.nIdModel = Model.nIdModel AND nIdRef = #SI";
  if (quotedNames && !quotedNames->IsEmpty()) {
    CString safe;
    // A malformed list ends the call with 0 and the arrays already cleared, before a statement is
    // run.
    if (!SafeNameList(*quotedNames, safe)) return 0;
    if (!safe.IsEmpty()) statement += " AND szModelName IN (" + safe + ")";
  }
  statement += " ORDER BY szModelLabel";
  short i, k, s;
  LONG t;
  TextBuf n, l, u, f, tb;
  // The numeric outputs go back to -1 before the first row and after each one, so a column that a
  // fetch leaves unwritten does not repeat the number of the row before.
  auto reset = [&] { i = k = s = -1, t = -1; };
  reset();
  const int ok = ScanRows(
      &m_user, "Caracteristic", statement, Bound(refId),
      [&] {
        ids.Add(i), names.Add(Cut(n.s, 22)), labels.Add(Cut(l.s, 82)), units.Add(Cut(u.s, 6)), kinds.Add(k);
        types.Add(static_cast<DWORD>(t)), shapes.Add(s), formats.Add(Cut(f.s, 10)), tables.Add(Cut(tb.s, 16));
        reset();
        return true;
      },
      &i, n.s, l.s, u.s, &k, &t, &s, f.s, tb.s);
  // A failure partway through may already have added rows; they are dropped so that the caller
  // never gets a partial list.
  if (!ok) clear();
  return ok;
}

// On entry value points to the caller's record, or is null when only the status matters. It is set
// to null when there is no value to return, so a caller that allocated the record must keep its
// own pointer to delete it.
int CdbAccess::SeekValue(short refId, short modelId, const CString& table, long type, short shape, _UValue*& value) {
  const char* columns = ValueColumns(type, shape);
  // The table name becomes part of the statement text and cannot be bound as a parameter, hence
  // the name check. A type without columns counts as success with no value and returns 1; a
  // rejected table name returns 0.
  if (!columns || !IsSqlName(table)) {
    value = nullptr;
    return columns ? 0 : 1;
  }
  const CString statement =
      CString("SELECT ") + columns + " FROM " + table + "  WHERE nIdRef = #SI    AND nIdModel = #SI";
  ValueRow row;
  bool found = false;
  const int ok = ScanValues(&m_user, "Value", statement, Bound(refId, modelId), type, shape, row, [&] {
    if (value) row.Store(type, shape, *value);
    found = true;
    return false;
  });
  if (!ok || !found) value = nullptr;
  return ok;
}

int CdbAccess::SeekValues(short refId, const CWordArray& ids, const CStringArray& tables, const CDWordArray& types,
                          const CWordArray& shapes, CPtrArray& values) {
  // RemoveAll drops the pointers without deleting the records, so records still held in the array
  // must be released by the caller beforehand.
  values.RemoveAll();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    auto* record = new _UValue{};
    // SeekValue may set its argument to null, so record keeps the address for the delete below.
    _UValue* out = record;
    if (!SeekValue(refId, static_cast<short>(ids[i]), tables[i], static_cast<LONG>(types[i]),
                   static_cast<short>(shapes[i]), out)) {
      delete record;
      return 0;
    }
    if (!out) delete record;
    // Null is added too when there is no value, which keeps values at the same index as ids. The
    // caller owns the records that are added, including those already in the array when a later
    // lookup fails.
    values.Add(out);
  }
  return 1;
}

// Finds the model first, since its table, type and shape decide how SeekValue reads the value. A
// result of 1 can still come with a null value.
int CdbAccess::GetCaract(short refId, const CString& name, CString& label, CString& unit, long& type, short& shape,
                         CString& format, _UValue*& value) {
  short id = 0;
  CString table;
  if (!SeekModelInfos(refId, name, id, label, unit, type, shape, format, table)) return 0;
  return SeekValue(refId, id, table, type, shape, value);
}

int CdbAccess::GetCaracts(short refId, CWordArray& ids, CStringArray& names, CStringArray& labels,
                          CStringArray& units, CWordArray& kinds, CDWordArray& types, CWordArray& shapes,
                          CStringArray& formats, CStringArray& tables, CPtrArray& values, const CString* quotedNames) {
  if (!SeekModelInfos(refId, ids, names, labels, units, kinds, types, shapes, formats, tables, quotedNames)) return 0;
  return SeekValues(refId, ids, tables, types, shapes, values);
}

// Reads the first value of the record as a float; a type without a case here gives 0.
float CdbAccess::GetUnicValue(long type, const _UValue& value) {
  switch (type) {
    case CARACT_LONG: return static_cast<float>(value.At<LONG>(0));
    case CARACT_FLOAT: return value.At<float>(0);
    case CARACT_SHORT: return static_cast<float>(value.At<short>(0));
  }
  return 0.0f;
}

CString CdbAccess::GetUnicStringValue(long, const _UValue& value) { return value.TextAt(0); }

// ------------------------------------------------------------ rule matching

namespace {

// The operator codes are 0 for <=, 1 for <, 2 for =, 3 for >= and 4 for >. The kOps table in
// GetCharactMatchIds uses the same order, so the two must change together.
bool Compare(short op, double v, double r) {
  switch (op) {
    case 0: return v <= r;
    case 1: return v < r;
    case 2: return v == r;
    case 3: return v >= r;
    case 4: return v > r;
  }
  return false;
}

bool NumericType(long type) { return type == CARACT_LONG || type == CARACT_FLOAT || type == CARACT_SHORT; }

// The three values of a three-value record, in the value type.
void ThreeValues(long type, const _UValue& v, double out[3]) {
  for (int i = 0; i < 3; ++i) {
    out[i] = type == CARACT_LONG    ? v.At<LONG>(4 * i)
             : type == CARACT_FLOAT ? v.At<float>(4 * i)
                                    : v.At<short>(2 * i);
  }
}

// The numbers of a ";"-separated list, in the value type.
std::vector<double> ListValues(long type, const CString& text) {
  std::vector<double> values;
  int start = 0;
  for (CString token = text.Tokenize(";", start); start >= 0; token = text.Tokenize(";", start)) {
    const double x = std::atof(token);
    // Float entries are narrowed to float because the rule is a float as well: 0.1 read as a
    // double would not equal 0.1f widened to double. For the integer types the fraction is
    // dropped, so "7.9" counts as 7.
    values.push_back(type == CARACT_FLOAT ? static_cast<float>(x) : std::trunc(x));
  }
  return values;
}

bool Contains(const std::vector<double>& values, double r) {
  for (double x : values) {
    if (x == r) return true;
  }
  return false;
}

bool InSteps(double low, double high, double step, double r) {
  if (r < low || r > high) return false;
  if (step <= 0) return r == low;
  // Counts the steps from low and accepts a nearly whole number, since float steps are rarely
  // exact. With low 10, high 20 and step 2.5, r = 15 gives k = 2 and matches, while r = 16 gives
  // 2.4 and does not.
  const double k = (r - low) / step;
  return std::fabs(k - std::round(k)) < 1e-6;
}

}  // namespace

int CdbAccess::IsMatchingCharact(short op, float rule, long type, short shape, const _UValue& value,
                                 const CString* ruleText) {
  const bool hasText = ruleText && !ruleText->IsEmpty();
  if (hasText && shape != CARACT_ONE && op != 2) return 0;
  // For the integer types the rule loses its fraction, so a rule of 5.7 is compared as 5.
  const double r = (type == CARACT_LONG || type == CARACT_SHORT) ? std::trunc(rule) : static_cast<double>(rule);
  if (shape == CARACT_ONE) {
    if (op == 2 && hasText) return value.TextAt(0).Compare(*ruleText) == 0;
    return Compare(op, GetUnicValue(type, value), r);
  }
  if (!NumericType(type)) return 0;
  if (shape == CARACT_RANGE || shape == CARACT_STEPPED_RANGE || shape == CARACT_VALUES_AND_LIST) {
    double v[3];
    ThreeValues(type, value, v);
    switch (op) {
      // A range matches when some value in it can satisfy the rule, so "less" tests the low end
      // and "greater" the high end. For 10 to 20, the rules < 15 and > 15 both match, by 10 < 15
      // and 20 > 15.
      case 0:
      case 1: return Compare(op, v[0], r);
      case 3:
      case 4: return Compare(op, v[1], r);
      case 2:
        if (shape == CARACT_RANGE) return v[0] <= r && r <= v[1];
        if (shape == CARACT_STEPPED_RANGE) return InSteps(v[0], v[1], v[2], r);
        // Only equality looks at the list; the other operators use the first two values alone.
        // CARACT_LIST serves here just to select the offset of the free text.
        return r == v[0] || r == v[1] || Contains(ListValues(type, OtherTextOf(type, CARACT_LIST, value)), r);
    }
    return 0;
  }
  if (shape == CARACT_LIST) {
    const std::vector<double> list = ListValues(type, OtherTextOf(type, CARACT_LIST, value));
    if (list.empty()) return 0;
    switch (op) {
      case 2: return Contains(list, r);
      case 0:
      // The first entry stands for the smallest and the last for the largest, so the stored list
      // has to be in ascending order for these operators.
      case 1: return Compare(op, std::trunc(list.front()), r);
      case 3:
      case 4: return Compare(op, std::trunc(list.back()), r);
    }
  }
  return 0;
}

int CdbAccess::GetCharactMatchIds(const CString& name, short op, float rule, CWordArray& ids,
                                  const CString* ruleText) {
  short modelId = 0, shape = 0;
  long type = 0;
  CString table;
  if (!GetModel(name, modelId, type, shape, table)) return 0;
  const char* columns = ValueColumns(type, shape);
  if (!columns || !IsSqlName(table)) return 0;
  CString statement = CString("SELECT nIdRef,") + columns + " FROM " + table + "  WHERE nIdModel = #SI";
  const bool bindText = shape == CARACT_ONE && type == CARACT_TEXT && ruleText && !ruleText->IsEmpty();
  // Narrows the rows in the database for single numeric values; the other shapes and types are
  // read in full and decided by IsMatchingCharact. The test on op also keeps the index into kOps
  // within its five entries.
  if (shape == CARACT_ONE && op >= 0 && op <= 4 && type != CARACT_FLOAT_SINGLE && type != CARACT_TEXT) {
    static const char* const kOps[] = {"<=", "<", "=", ">=", ">"};
    const char* column = type == CARACT_LONG ? "lValue" : type == CARACT_FLOAT ? "fValue" : "nValue";
    // For a CARACT_FLOAT model, op 3 and rule 2.5 this adds "AND fValue >= 2.500000".
    statement.AppendFormat(" AND %s %s %f ", column, kOps[op], static_cast<double>(rule));
  }
  if (bindText) statement += " AND szValue = #ST";
  short refId = 0;
  ValueRow row;
  // Runs for each row fetched: the columns are packed into a record and tested by
  // IsMatchingCharact, even where the statement has already filtered. Matches are appended to ids,
  // which is not cleared here.
  auto keep = [&] {
    _UValue v;
    row.Store(type, shape, v);
    if (IsMatchingCharact(op, rule, type, shape, v, ruleText)) ids.Add(refId);
    return true;
  };
  // The bound values must follow the order of the markers in the statement: the model id first,
  // then the text.
  if (bindText)
    return ScanValues(&m_user, "Value", statement, Bound(modelId, Arg(*ruleText)), type, shape, row, keep, &refId);
  return ScanValues(&m_user, "Value", statement, Bound(modelId), type, shape, row, keep, &refId);
}

int CdbAccess::UpdateRefIds(const CWordArray& ids) {
  if (ids.IsEmpty()) {
    m_aRefFilter.RemoveAll();
    return 0;
  }
  // An empty filter means that no rule has been applied yet, so the first ids are taken whole.
  // Later calls keep only what both sides have: {1, 2, 3} with {2, 3, 4} leaves {2, 3}. The caller
  // must stop once 0 is returned, or the next ids would be taken as a first set.
  if (m_aRefFilter.IsEmpty()) {
    m_aRefFilter.Copy(ids);
  } else {
    // Goes from the end down, because RemoveAt shifts the later entries and a forward loop would
    // skip one after each removal.
    for (INT_PTR i = m_aRefFilter.GetSize() - 1; i >= 0; --i) {
      if (!IsInArray(m_aRefFilter[i], ids)) m_aRefFilter.RemoveAt(i);
    }
  }
  return m_aRefFilter.IsEmpty() ? 0 : 1;
}

// Combines the rules with AND by intersecting their reference ids. Returns 0 when all rules are
// applied, 1 when no reference is left and 20 when a lookup does not return 1. The filter text is
// rebuilt only on 0 and stays empty otherwise; an empty rule list also ends in 0, with an empty
// filter.
short CdbAccess::FilterCharact(CPtrArray& rules) {
  m_aRefFilter.RemoveAll();
  m_csRefFilter.Empty();
  for (INT_PTR i = 0; i < rules.GetSize(); ++i) {
    const auto* rule = static_cast<const SCharactRule*>(rules[i]);
    CWordArray ids;
    // A rule with text is matched by that text, and its number is passed as 0.
    const bool withText = !rule->csValue.IsEmpty();
    if (GetCharactMatchIds(rule->csName, rule->nOperator, withText ? 0.0f : rule->fValue, ids,
                           withText ? &rule->csValue : nullptr) != 1)
      return 20;
    if (!UpdateRefIds(ids)) return 1;
  }
  RebuildRefFilterText();
  return 0;
}
