// The characteristics of a manufacturer article and the module-wide map of
// characteristic models.
#include "Rows.h"
#include "framework/SingleLock.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/ExtendedReference.h"
#include "sqelta/Query.h"

#include <cstdlib>
#include <memory>

using namespace selectlib;

IMPLEMENT_DYNAMIC(CCharacteristicModel, CObject)

CMapStringToPtr CExtendedReference::m_mapStaticModels;

namespace {

// The cast through a 32-bit signed type makes both codes negative even where long has 64 bits. The
// getters that return a plain value rely on this when they test for a result below 0.
constexpr long kUnexpected = static_cast<std::int32_t>(0x8000FFFFu);  // E_UNEXPECTED
constexpr long kNoValue = static_cast<std::int32_t>(0xE0000000u);

// The single value of a record as a number, by its stored type.
double NumberOf(const _SCaract& c) {
  // The type -1 marks a double, as GetDoubleCharact stores it. Text goes through atof, so "12 A"
  // counts as 12 and text without a leading number as 0; a type not listed here also gives 0.
  switch (c.lValueType) {
    case CARACT_LONG: return c.uValue.At<LONG>(0);
    case CARACT_FLOAT:
    case CARACT_FLOAT_SINGLE: return c.uValue.At<float>(0);
    case CARACT_SHORT: return c.uValue.At<short>(0);
    case -1: return c.uValue.At<double>(0);
    case CARACT_TEXT: return std::atof(c.uValue.TextAt(0));
  }
  return 0;
}

CString TextOf(const _SCaract& c) {
  if (c.lValueType == CARACT_TEXT) return c.uValue.TextAt(0);
  CString text;
  // The format %g keeps six significant digits, so 1234567.0 becomes 1.23457e+06.
  if (c.lValueType == CARACT_FLOAT || c.lValueType == CARACT_FLOAT_SINGLE || c.lValueType == -1)
    text.Format("%g", NumberOf(c));
  else
    text.Format("%d", static_cast<int>(NumberOf(c)));
  return text;
}

}  // namespace

// Fills the shared map that ReadSingle and GetPlageShortCharact use to find the table of a
// characteristic. Until it has run, their lookups fail with kUnexpected and only records already
// held by an article can be answered.
int CExtendedReference::ConstructModels() {
  CScan scan(GetConnection(), "Models");
  if (!OpenScan(scan, "SELECT nIdModel, szModelName, szModelTable FROM Model")) return 0;
  short id = 0;
  TextBuf name, table;
  return WalkScan(
      scan,
      [&] {
        const CString key = Cut(name.s, 22);
        void* old = nullptr;
        // The map owns its models, so when a name comes up again, as on a second run, the earlier
        // model is freed before its pointer is replaced.
        if (m_mapStaticModels.Lookup(key, old)) delete static_cast<CCharacteristicModel*>(old);
        m_mapStaticModels.SetAt(key, new CCharacteristicModel(id, Cut(table.s, 16)));
        return true;
      },
      &id, name.s, table.s);
}

void CExtendedReference::DestructModels() {
  CString name;
  void* p = nullptr;
  for (POSITION pos = m_mapStaticModels.GetStartPosition(); pos;) {
    m_mapStaticModels.GetNextAssoc(pos, name, p);
    delete static_cast<CCharacteristicModel*>(p);
  }
  // The pointers left in the map are dangling after the loop, and must go before ConstructModels
  // looks names up again.
  m_mapStaticModels.RemoveAll();
}

// Takes ownership of the record. A record already held under the same name is deleted, which
// invalidates pointers handed out by LookupCharact or GetNextCaract. For the same reason the
// argument must not be a record that is already in the map.
void CExtendedReference::StoreCaract(_SCaract* caract) {
  void* old = nullptr;
  if (m_mapCaracts.Lookup(caract->csName, old)) delete static_cast<_SCaract*>(old);
  m_mapCaracts.SetAt(caract->csName, caract);
}

void CExtendedReference::AddCaract(const CString& name, const CString& label, const CString& unit, short kind,
                                   long type, short shape, const CString& format, const _UValue* value, short order) {
  // A null value stores nothing and leaves a record of that name as it was.
  if (!value) return;
  auto* c = new _SCaract;
  c->nOrder = order, c->csName = name, c->csLabel = label, c->csUnit = unit, c->nKind = kind;
  c->lValueType = type, c->nValueShape = shape, c->csFormat = format, c->uValue = *value;
  StoreCaract(c);
}

// Stores a copy, so the caller keeps its own record; CopyOwn uses this to give two articles
// separate records.
void CExtendedReference::AddCaract(const _SCaract* caract) { StoreCaract(new _SCaract(*caract)); }

// Loads characteristics into the map, either those named in a list of SQL literals or, with an
// empty list, the full set. Records of the same name are replaced by the new ones. The return
// value is 1 on success or when the full set is already there.
int CExtendedReference::SetCharacts(CString list) {
  if (m_wLoaded & PART_CHARACTS) return 1;
  if (!gpdbAccess) return 0;
  CWordArray ids, kinds, shapes;
  CStringArray names, labels, units, formats, tables;
  CDWordArray types;
  CPtrArray values;
  int ok;
  {
    // The lock covers the query alone and is released before the records are built and the event
    // is signalled.
    CSingleLock lock(&GetSelectLock(), TRUE);
    ok = gpdbAccess->GetCaracts(m_nId, ids, names, labels, units, kinds, types, shapes, formats, tables, values,
                                &list);
  }
  for (INT_PTR n = 0; n < values.GetSize(); ++n) {
    // The values arrive as raw pointers that this loop must free. The unique_ptr does so on every
    // pass, also when the query failed or there are fewer names than values; AddCaract copies what
    // it needs.
    std::unique_ptr<_UValue> value(static_cast<_UValue*>(values[n]));
    if (ok && n < names.GetSize())
      AddCaract(names[n], labels[n], units[n], static_cast<short>(kinds[n]), static_cast<LONG>(types[n]),
                static_cast<short>(shapes[n]), formats[n], value.get(), static_cast<short>(n));
  }
  if (!ok) return 0;
  // A partial list must not set PART_CHARACTS, or a later request for the full set would return at
  // once with records lacking.
  if (list.IsEmpty()) m_wLoaded |= PART_CHARACTS;
  SignalPart(EV_CHARACTS);
  return 1;
}

int CExtendedReference::SetCharacts(const CStringArray& names) {
  // An empty array has to stop here, because an empty list would ask the other overload for the
  // full set.
  if (names.IsEmpty()) return 1;
  CString list;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (i) list += ",";
    list += SqlLiteral(names[i]);
  }
  return SetCharacts(list);
}

int CExtendedReference::AddCaract(const CString& name) {
  if (m_wLoaded & PART_REF) return 1;
  if (!gpdbAccess) return 0;
  CString label, unit, format;
  long type = 0;
  short shape = 0;
  _UValue block{};
  _UValue* value = &block;
  int ok;
  {
    CSingleLock lock(&GetSelectLock(), TRUE);
    ok = gpdbAccess->GetCaract(m_nId, name, label, unit, type, shape, format, value);
  }
  // The pointer is passed to GetCaract as an argument of its own, so it is tested again before it
  // is used.
  if (!ok || !value) return 0;
  // The single read gives no kind and no order, so they are stored as -1 and 0.
  AddCaract(name, label, unit, -1, type, shape, format, value, 0);
  return 1;
}

// The record stays the property of the map; caract is left unchanged when the name is not found.
int CExtendedReference::LookupCharact(const CString& name, _SCaract*& caract) {
  void* p = nullptr;
  if (!m_mapCaracts.Lookup(name, p)) return 0;
  caract = static_cast<_SCaract*>(p);
  return 1;
}

// Returns 0 when the characteristic was found and 1 when not, the reverse of GetCharact.
short CExtendedReference::GetCaract(const CString& name, CString& label, CString& unit, short& kind, long& type,
                                    short& shape, CString& format, _UValue& value) {
  _SCaract* c = nullptr;
  if (!LookupCharact(name, c)) {
    AddCaract(name);
    // The second lookup decides, since the result of AddCaract does not tell whether a record was
    // stored.
    if (!LookupCharact(name, c)) return 1;
  }
  label = c->csLabel, unit = c->csUnit, kind = c->nKind, type = c->lValueType, shape = c->nValueShape;
  format = c->csFormat, value = c->uValue;
  return 0;
}

// Tries to load the full set first, then lets GetCaract search the map and turns its 0 for found
// into 1.
int CExtendedReference::GetCharact(const CString& name, CString& label, CString& unit, short& kind, long& type,
                                   short& shape, CString& format, _UValue& value) {
  if (!(m_wLoaded & PART_CHARACTS)) SetCharacts(CString());
  return GetCaract(name, label, unit, kind, type, shape, format, value) == 0 ? 1 : 0;
}

// Loads the full set before the walk starts. The position is null for an empty map, and records
// must not be added or removed while a walk is under way.
POSITION CExtendedReference::GetCaractStartPosition() {
  if (!(m_wLoaded & PART_CHARACTS)) SetCharacts(CString());
  return m_mapCaracts.GetStartPosition();
}

// Needs a position that is not null and moves it on, to null after the last record. The record
// still belongs to the article and must not be deleted by the caller.
void CExtendedReference::GetNextCaract(POSITION& pos, CString& name, _SCaract*& caract) {
  void* p = nullptr;
  m_mapCaracts.GetNextAssoc(pos, name, p);
  caract = static_cast<_SCaract*>(p);
}

void CExtendedReference::GetNextCaract(POSITION& pos, CString& name, CString& label, CString& unit, short& kind,
                                       long& type, short& shape, CString& format, _UValue& value) {
  _SCaract* c = nullptr;
  GetNextCaract(pos, name, c);
  label = c->csLabel, unit = c->csUnit, kind = c->nKind, type = c->lValueType, shape = c->nValueShape;
  format = c->csFormat, value = c->uValue;
}

// One value read singly on the current connection and kept as a record.
template <class T>
long CExtendedReference::ReadSingle(const CString& name, const char* select, long type, short shape, T& out) {
  void* p = nullptr;
  if (!m_mapStaticModels.Lookup(name, p)) return kUnexpected;
  const auto* model = static_cast<const CCharacteristicModel*>(p);
  // The table name comes from the Model table and is joined into the statement as text, so it must
  // pass IsSqlName first.
  if (model->GetModelId() <= 0 || !IsSqlName(model->GetModelTable())) return kUnexpected;
  const CString text =
      CString(select) + model->GetModelTable() + "  WHERE nIdRef = #SI    AND nIdModel = #SI";
  _UValue value{};
  CQuery query(GetConnection());
  long rc;
  if constexpr (std::is_same_v<T, CString>) {
    TextBuf t;
    rc = query.SelectOne(text, m_nId, model->GetModelId(), t.s);
    if (rc == 1) {
      // Both the cut length and the offset depend on an exact comparison with the select text,
      // including its final space. If the string in GetLstShortCharact changed without these two,
      // a list would be cut at 82 instead of 132 and stored from offset 0.
      out = Cut(t.s, std::strcmp(select, "SELECT szOther FROM ") == 0 ? 132 : 82);
      value.PutText(shape == CARACT_ONE && std::strcmp(select, "SELECT szOther FROM ") == 0 ? kOtherOffsetShort : 0,
                    out);
    }
  } else {
    T v{};
    rc = query.SelectOne(text, m_nId, model->GetModelId(), &v);
    if (rc == 1) out = v, value.Put(0, v);
  }
  // Code 100 means that no row matched. Neither failure stores a record, so the next call queries
  // again.
  if (rc == 100) return kNoValue;
  if (rc != 1) return kUnexpected;
  // The record now answers later calls for this name from the map, without a query.
  AddCaract(name, CString(), CString(), -1, type, shape, "%d", &value, 0);
  return 0;
}

// A record in the map is used first and converted from its stored type, so a float of 3.7 gives 3.
// Otherwise one value is read from the model's table. The result is 0 on success and negative on
// failure, when value is left untouched.
long CExtendedReference::GetShortCharact(const CString& name, short& value) {
  _SCaract* c = nullptr;
  if (LookupCharact(name, c)) return value = static_cast<short>(NumberOf(*c)), 0;
  return ReadSingle(name, "SELECT nValue FROM ", CARACT_SHORT, CARACT_ONE, value);
}

long CExtendedReference::GetIntCharact(const CString& name, int& value) {
  _SCaract* c = nullptr;
  if (LookupCharact(name, c)) return value = static_cast<int>(NumberOf(*c)), 0;
  // ReadSingle takes its type from the output argument and binds it to the column, so the value is
  // read as LONG and copied to the int after success.
  LONG v = 0;
  const long rc = ReadSingle(name, "SELECT lValue FROM ", CARACT_LONG, CARACT_ONE, v);
  if (rc == 0) value = v;
  return rc;
}

long CExtendedReference::GetFloatCharact(const CString& name, float& value) {
  _SCaract* c = nullptr;
  if (LookupCharact(name, c)) return value = static_cast<float>(NumberOf(*c)), 0;
  return ReadSingle(name, "SELECT fValue FROM ", CARACT_FLOAT, CARACT_ONE, value);
}

long CExtendedReference::GetDoubleCharact(const CString& name, double& value) {
  _SCaract* c = nullptr;
  if (LookupCharact(name, c)) return value = NumberOf(*c), 0;
  // The type -1 is what NumberOf and TextOf take for a double.
  return ReadSingle(name, "SELECT dValue FROM ", -1, CARACT_ONE, value);
}

long CExtendedReference::GetStringCharact(const CString& name, CString& value) {
  _SCaract* c = nullptr;
  // A numeric record is turned into text, so a short of 5 is returned as "5".
  if (LookupCharact(name, c)) return value = TextOf(*c), 0;
  return ReadSingle(name, "SELECT szValue FROM ", CARACT_TEXT, CARACT_ONE, value);
}

long CExtendedReference::GetLstShortCharact(const CString& name, CString& value) {
  _SCaract* c = nullptr;
  if (LookupCharact(name, c)) {
    value = OtherTextOf(c->lValueType, c->nValueShape, c->uValue);
    return 0;
  }
  return ReadSingle(name, "SELECT szOther FROM ", CARACT_TEXT, CARACT_ONE, value);
}

// Splits the list text into numbers and appends them, without emptying values first. The text
// "3;1,2,5" adds 3, then 1, 2 and 5.
long CExtendedReference::GetLstShortCharact(const CString& name, CArray<short, short>& values) {
  CString text;
  const long rc = GetLstShortCharact(name, text);
  if (rc < 0) return rc;
  int start = 0;
  CString first = text.Tokenize(";", start);
  // Tokenize sets the position to -1 when there is no token, so an empty text adds nothing and
  // still returns success.
  if (start < 0) return rc;
  values.Add(static_cast<short>(std::atoi(first)));
  // With no semicolon the position lies past the end, Mid gives an empty string and the loop below
  // adds nothing.
  const CString rest = text.Mid(start);
  int at = 0;
  for (CString token = rest.Tokenize(",:", at); at >= 0; token = rest.Tokenize(",:", at))
    values.Add(static_cast<short>(std::atoi(token)));
  return rc;
}

// Reads the two bounds of a range, from the map if the name is known there and otherwise from
// nValue1 and nValue2. Both outputs stay unchanged on failure.
long CExtendedReference::GetPlageShortCharact(const CString& name, short& low, short& high) {
  _SCaract* c = nullptr;
  if (LookupCharact(name, c)) {
    low = c->uValue.At<short>(0), high = c->uValue.At<short>(2);
    return 0;
  }
  void* p = nullptr;
  if (!m_mapStaticModels.Lookup(name, p)) return kUnexpected;
  const auto* model = static_cast<const CCharacteristicModel*>(p);
  if (model->GetModelId() <= 0 || !IsSqlName(model->GetModelTable())) return kUnexpected;
  const CString text = "SELECT nValue1, nValue2 FROM " + model->GetModelTable() +
                       "  WHERE nIdRef = #SI    AND nIdModel = #SI";
  short l = 0, h = 0;
  CQuery query(GetConnection());
  const long rc = query.SelectOne(text, m_nId, model->GetModelId(), &l, &h);
  if (rc == 100) return kNoValue;
  if (rc != 1) return kUnexpected;
  low = l, high = h;
  _UValue value{};
  // The bounds must be stored at offsets 0 and 2, because the map branch above reads them back
  // from there.
  value.Put(0, l), value.Put(2, h);
  AddCaract(name, CString(), CString(), -1, CARACT_SHORT, CARACT_RANGE, "%d", &value, 0);
  return 0;
}

// Failure is reported as -1, which a stored value of -1 looks just like; callers that must tell
// them apart need the overload with a result code. The int, float and double versions work the
// same way.
short CExtendedReference::GetShortCharact(const CString& name) {
  short v = 0;
  return GetShortCharact(name, v) < 0 ? -1 : v;
}

int CExtendedReference::GetIntCharact(const CString& name) {
  int v = 0;
  return GetIntCharact(name, v) < 0 ? -1 : v;
}

float CExtendedReference::GetFloatCharact(const CString& name) {
  float v = 0;
  return GetFloatCharact(name, v) < 0 ? -1.0f : v;
}

double CExtendedReference::GetDoubleCharact(const CString& name) {
  double v = 0;
  return GetDoubleCharact(name, v) < 0 ? -1.0 : v;
}

// An empty string can mean a failed read as well as an empty value.
CString CExtendedReference::GetStringCharact(const CString& name) {
  CString v;
  return GetStringCharact(name, v) < 0 ? CString() : v;
}
