// The characteristics of an extended reference: the article's card read at
// once, or one characteristic at a time by the typed getters, each cached
// in the reference's map; and the process-wide map of the models.
#include "CharactColumns.h"
#include "Columns.h"
#include "kelvane/CharacteristicModel.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/RefGrp.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <cstdlib>
#include <cstring>

using namespace kelvane;

// Models by name, shared by all extended references. The map owns its models: ConstructModels
// fills it and DestructModels frees them.
CMapStringToPtr CExtendedReference::m_mapStaticModels;

namespace {

// The cast through int makes this -536870911 even where long has 64 bits, so callers that test for
// a negative code see a missing row as no value.
constexpr long kNoValueRow = static_cast<long>(static_cast<int>(0xE0000001));
constexpr long kFailure = CReference::kNoCharact;

// The names of a filter: pieces between commas (outside quotes), each bare
// or between single quotes with inner quotes doubled.
void FilterNames(const CString& filter, CStringArray& names) {
  CString name;
  bool quoted = false, any = false;
  const int length = filter.GetLength();
  for (int i = 0; i < length; ++i) {
    const char c = filter[i];
    if (quoted) {
      if (c == '\'' && i + 1 < length && filter[i + 1] == '\'') {
        name += '\'', ++i;
      } else if (c == '\'') {
        quoted = false;
      } else {
        name += c;
      }
    } else if (c == '\'') {
      // any remembers that the piece had quotes, so that it is added untrimmed, and even when it
      // is empty.
      quoted = any = true;
    } else if (c == ',') {
      if (any || !name.Trim().IsEmpty()) names.Add(any ? name : name.Trim());
      name.Empty(), any = false;
    } else if (c != ' ' || !name.IsEmpty()) {
      name += c;
    }
  }
  // The last piece has no comma after it and is added here.
  if (any || !name.Trim().IsEmpty()) names.Add(any ? name : name.Trim());
}

void DeleteValues(CArray<_UValue*, _UValue*>& values) {
  for (INT_PTR i = 0; i < values.GetSize(); ++i) delete values[i];
  values.RemoveAll();
}

// The pointer still belongs to the map and is valid only until the model is replaced or
// DestructModels runs.
CCharacteristicModel* FindModel(const CString& name) {
  void* model = nullptr;
  return CExtendedReference::m_mapStaticModels.Lookup(name, model) ? static_cast<CCharacteristicModel*>(model)
                                                                   : nullptr;
}

}  // namespace

// ---- Loading ----

BOOL CExtendedReference::SetCharacts(const CStringArray& names) {
  if (names.GetSize() == 0) return TRUE;
  return SetCharacts(QuoteNames(names));
}

// Works in three steps: the card's models are read into parallel arrays, then one value per model,
// then each pair is entered in the map. Nothing is entered until both reads have succeeded, so a
// failed read leaves the map as it was.
BOOL CExtendedReference::SetCharacts(const CString& filter) {
  {
    // Test and mark happen under one lock, so two threads cannot both start the load. The lock is
    // released before the queries run.
    CSingleLock lock(&m_lock, TRUE);
    if (m_wLoaded & LOADED_CHARACTS) return TRUE;
    m_wLoaded |= LOADED_CHARACTS;
  }
  // The caller's text never reaches the statement as it stands: only the
  // names read from it, quoted again.
  CStringArray filterNames;
  FilterNames(filter, filterNames);
  const CString quoted = QuoteNames(filterNames);
  CWordArray ids, typeCodes, valueTypes, specialTypes;
  CStringArray names, labels, units, formats, tables;
  const short refId = GetRefId();
  if (!SeekModelInfos(refId, quoted, ids, names, labels, units, typeCodes, valueTypes, specialTypes, formats,
                      tables))
    return FALSE;
  CArray<_UValue*, _UValue*> values;
  if (!SeekValues(refId, ids, tables, valueTypes, specialTypes, values)) {
    DeleteValues(values);
    return FALSE;
  }
  // The record's index is the place of the model in the card's order. AddCaract ignores a null
  // value, so indexes can have gaps: if the second of three models has no value, the records get 0
  // and 2.
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    AddCaract(static_cast<short>(i), names[i], labels[i], units[i], static_cast<short>(typeCodes[i]),
              static_cast<short>(valueTypes[i]), static_cast<short>(specialTypes[i]), formats[i], values[i]);
  // AddCaract has copied each value, so the originals are freed here.
  DeleteValues(values);
  if (filterNames.GetSize() == 0) MarkLoaded(LOADED_CHARACTS);
  return TRUE;
}

// Fills nine parallel arrays, where entry i of each describes the same model. The filter goes into
// the statement as it stands and must therefore be a list already quoted by QuoteNames; an empty
// one selects all models of the card.
BOOL CExtendedReference::SeekModelInfos(short refId, const CString& filter, CWordArray& ids, CStringArray& names,
                                        CStringArray& labels, CStringArray& units, CWordArray& typeCodes,
                                        CWordArray& valueTypes, CWordArray& specialTypes, CStringArray& formats,
                                        CStringArray& tables) {
  ids.RemoveAll(), names.RemoveAll(), labels.RemoveAll(), units.RemoveAll(), typeCodes.RemoveAll();
  valueTypes.RemoveAll(), specialTypes.RemoveAll(), formats.RemoveAll(), tables.RemoveAll();
  CSqlUser* connection = GetConnection();
  if (!connection) return FALSE;
  CString statement =
      "SELECT Model.nIdModel, szModelName, szModelLabel, szUnitLabel, nType, lModelType, nModelSpecialType, "
      "szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard   AND "
      "CardOrder.nIdModel = Model.nIdModel   AND nIdRef = #SI";
  if (!filter.IsEmpty()) statement += " AND szModelName IN (" + filter + ")";
  // Added after the optional filter, because ORDER BY must follow the WHERE conditions.
  statement += " ORDER BY nOrder";
  CScan scan(connection, "Caracteristic");
  if (!scan.Init(statement, static_cast<int>(refId))) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    short id = -1, typeCode = 0, special = 0;
    LONG valueType = 0;
    TextColumn name, label, unit, format, table;
    const long rc = scan.Get(GET_NEXT, &id, name.s, label.s, unit.s, &typeCode, &valueType, &special, format.s,
                             table.s);
    // 100 marks the end of the rows and 1 a row that was read; anything else is an error. Rows
    // gathered before an error stay in the arrays, but the FALSE result tells the caller not to
    // use them.
    if (rc == 100) return scan.Free();
    if (rc != 1) {
      scan.ShowError();
      scan.Free();
      return FALSE;
    }
    // The arrays hold 16-bit words. A negative short survives the round trip: -1 is stored as
    // 65535 and becomes -1 again when cast back to short.
    ids.Add(static_cast<WORD>(id)), names.Add(name.Text(10)), labels.Add(label.Text(82));
    units.Add(unit.Text(6)), typeCodes.Add(static_cast<WORD>(typeCode));
    valueTypes.Add(static_cast<WORD>(valueType)), specialTypes.Add(static_cast<WORD>(special));
    formats.Add(format.Text(10)), tables.Add(table.Text(16));
  }
}

// An article whose card lists no model (or none the filter names) has no
// characteristics: that is a success, so that Load does not fail on it.
BOOL CExtendedReference::SeekValues(short refId, const CWordArray& modelIds, const CStringArray& tables,
                                    const CWordArray& valueTypes, const CWordArray& specialTypes,
                                    CArray<_UValue*, _UValue*>& values) {
  values.RemoveAll();
  // A model without a value still adds a null entry, which keeps values in step with the ids and
  // names. On failure the entries made so far stay in values for the caller to free.
  for (INT_PTR i = 0; i < modelIds.GetSize(); ++i) {
    _UValue* value = new _UValue{};
    if (!SeekValue(refId, static_cast<short>(modelIds[i]), tables[i], static_cast<short>(valueTypes[i]),
                   static_cast<short>(specialTypes[i]), value)) {
      delete value;
      return FALSE;
    }
    values.Add(value);
  }
  return TRUE;
}

// Takes a value the caller has allocated and fills it. When there is no value or the read fails,
// it frees the object and sets the pointer to null, so the caller may delete the pointer
// afterwards in either case. TRUE with a null pointer means that the model has no value for this
// reference.
BOOL CExtendedReference::SeekValue(short refId, short modelId, const CString& table, long valueType,
                                   short specialType, _UValue*& value) {
  CSqlUser* connection = GetConnection();
  const CString columns = ValueColumns(valueType, specialType);
  // A table name is an identifier of the catalogue, never anything else;
  // a model without columns to read has no value.
  if (!connection || !IsIdentifier(table)) {
    delete value, value = nullptr;
    return FALSE;
  }
  if (columns.IsEmpty()) {
    delete value, value = nullptr;
    return TRUE;
  }
  CScan scan(connection, "Value");
  // Column and table names cannot be bound as parameters, so they are joined into the text, which
  // is why the table name is checked first. The two ids are bound.
  const CString statement =
      "SELECT " + columns + " FROM " + table + "  WHERE nIdRef = #SI    AND nIdModel = #SI";
  // Starting at 0 sends a failed Init into the same error branch as a failed fetch.
  long rc = 0;
  if (scan.Init(statement, static_cast<int>(refId), static_cast<int>(modelId)))
    rc = FetchValue(scan, GET_FIRST, valueType, specialType, *value);
  if (rc == 0) {
    scan.ShowError();
    scan.Free();
    delete value, value = nullptr;
    return FALSE;
  }
  // No row is not an error: the value becomes null and the call can still succeed.
  if (rc == 100) delete value, value = nullptr;
  return scan.Free();
}

// Stores a copy, so value stays the caller's. The copy is finished before an old record of the
// same name is deleted, so value may even point into that old record. A null value adds nothing
// and leaves an existing record in place.
void CExtendedReference::AddCaract(short index, CString name, CString label, CString unit, short typeCode,
                                   long valueType, short specialType, CString format, _UValue* value) {
  if (!value) return;
  auto* record = new _SCaract;
  record->nIndex = index, record->sName = name, record->sLabel = label, record->sUnit = unit;
  record->nType = typeCode, record->lModelType = valueType, record->nModelSpecialType = specialType;
  record->sFormat = format;
  std::memcpy(&record->uValue, value, sizeof(_UValue));
  CSingleLock lock(&m_lock, TRUE);
  void* old = nullptr;
  // A record already entered under the name is replaced and freed: the map
  // owns its records.
  if (m_mapCaracts.Lookup(name, old)) delete static_cast<_SCaract*>(old);
  m_mapCaracts.SetAt(name, record);
}

// Copies a record, usually one from another reference's map; the one passed in is neither kept nor
// changed.
void CExtendedReference::AddCaract(_SCaract* record) {
  if (!record) return;
  AddCaract(record->nIndex, record->sName, record->sLabel, record->sUnit, record->nType, record->lModelType,
            record->nModelSpecialType, record->sFormat, &record->uValue);
}

// Reads one characteristic by name and caches it. Index and type code are entered as -1, because
// this query does not read the card's order or the type code.
BOOL CExtendedReference::AddCaract(CString name) {
  if (IsLoaded(LOADED_REF)) return TRUE;
  CString label, unit, format;
  long valueType = 0;
  short specialType = 0;
  _UValue* value = new _UValue{};
  // A successful call can still bring back a null value, which counts as not found here. The
  // delete in this branch covers both cases: a value left untouched when the model was not found,
  // and one already freed and set to null.
  if (!GetCaract(GetRefId(), name, label, unit, valueType, specialType, format, value) || !value) {
    delete value;
    return FALSE;
  }
  AddCaract(-1, name, label, unit, -1, valueType, specialType, format, value);
  delete value;
  return TRUE;
}

// Joins the two steps, first the model and then its value. If the first step fails, value is
// untouched and remains the caller's to free.
BOOL CExtendedReference::GetCaract(short refId, const CString& name, CString& label, CString& unit,
                                   long& valueType, short& specialType, CString& format, _UValue*& value) {
  short modelId = 0;
  CString table;
  if (!SeekModelInfos(refId, name, modelId, label, unit, valueType, specialType, format, table)) return FALSE;
  return SeekValue(refId, modelId, table, valueType, specialType, value);
}

// The single-model form of the query: the name is bound and not joined into the text, so it needs
// no quoting. When no row matches, the outputs stay at 0 and empty and the result is that of Free,
// not an error.
BOOL CExtendedReference::SeekModelInfos(short refId, const CString& name, short& modelId, CString& label,
                                        CString& unit, long& valueType, short& specialType, CString& format,
                                        CString& table) {
  modelId = 0, valueType = 0, specialType = 0;
  label.Empty(), unit.Empty(), format.Empty(), table.Empty();
  CSqlUser* connection = GetConnection();
  if (!connection) return FALSE;
  CScan scan(connection, "Caracteristic");
  short id = 0, special = 0;
  LONG type = 0;
  TextColumn labelText, unitText, formatText, tableText;
  long rc = 0;
  if (scan.Init("SELECT Model.nIdModel, szModelLabel, szUnitLabel,\tlModelType, nModelSpecialType, szFormat, "
                "szModelTable\t\tFROM Ref, CardOrder, Model\t\t\tWHERE Ref.nIdCard = CardOrder.nIdCard\t\t\t\tAND "
                "CardOrder.nIdModel = Model.nIdModel\t\t\t\tAND szModelName = #ST\t\t\t\tAND nIdRef = #SI",
                Bound(name), static_cast<int>(refId)))
    rc = scan.Get(GET_FIRST, &id, labelText.s, unitText.s, &type, &special, formatText.s, tableText.s);
  if (rc == 0) {
    scan.ShowError();
    scan.Free();
    return FALSE;
  }
  if (rc == 1) {
    modelId = id, label = labelText.Text(42), unit = unitText.Text(6), valueType = type;
    specialType = special, format = formatText.Text(10), table = tableText.Text(16);
  }
  return scan.Free();
}

// Returns 0 when found and 1 when not. The first pass looks in the map and, on a miss, has
// AddCaract read the name; the second pass only looks again. The outputs are copied under the lock
// and stay unchanged when nothing is found.
short CExtendedReference::GetCaract(const CString& name, CString& label, CString& unit, short& typeCode,
                                    long& valueType, short& specialType, CString& format, _UValue& value) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    {
      CSingleLock lock(&m_lock, TRUE);
      void* found = nullptr;
      if (m_mapCaracts.Lookup(name, found)) {
        const _SCaract* record = static_cast<_SCaract*>(found);
        label = record->sLabel, unit = record->sUnit, typeCode = record->nType;
        valueType = record->lModelType, specialType = record->nModelSpecialType, format = record->sFormat;
        std::memcpy(&value, &record->uValue, sizeof(_UValue));
        return 0;
      }
    }
    if (attempt == 0 && !AddCaract(name)) return 1;
  }
  return 1;
}

// ---- Reading ----

BOOL CExtendedReference::GetCharact(const CString& name, CString& label, CString& unit, short& typeCode,
                                    long& valueType, short& specialType, CString& format, _UValue& value) {
  if (!IsLoaded(LOADED_CHARACTS)) SetCharacts(CString());
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  if (!m_mapCaracts.Lookup(name, found)) return FALSE;
  const _SCaract* record = static_cast<_SCaract*>(found);
  label = record->sLabel, unit = record->sUnit, typeCode = record->nType, valueType = record->lModelType;
  specialType = record->nModelSpecialType, format = record->sFormat;
  std::memcpy(&value, &record->uValue, sizeof(_UValue));
  return TRUE;
}

// Starts a walk that GetNextCaract continues until pos becomes null. The lock is not held between
// the calls, so nothing may be added to or removed from the map during the walk.
POSITION CExtendedReference::GetCaractStartPosition() {
  if (!IsLoaded(LOADED_CHARACTS)) SetCharacts(CString());
  CSingleLock lock(&m_lock, TRUE);
  return m_mapCaracts.GetStartPosition();
}

// pos must not be null. The record handed out still belongs to the map, so the caller must not
// delete it.
void CExtendedReference::GetNextCaract(POSITION& pos, CString& name, _SCaract*& record) {
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  m_mapCaracts.GetNextAssoc(pos, name, found);
  record = static_cast<_SCaract*>(found);
}

void CExtendedReference::GetNextCaract(POSITION& pos, CString& name, CString& label, CString& unit,
                                       short& typeCode, long& valueType, short& specialType, CString& format,
                                       _UValue& value) {
  CSingleLock lock(&m_lock, TRUE);
  _SCaract* record = nullptr;
  // This overload takes the same lock again, which needs m_lock to allow repeated locking by one
  // thread.
  GetNextCaract(pos, name, record);
  if (!record) return;
  label = record->sLabel, unit = record->sUnit, typeCode = record->nType, valueType = record->lModelType;
  specialType = record->nModelSpecialType, format = record->sFormat;
  std::memcpy(&value, &record->uValue, sizeof(_UValue));
}

// Looks only in this reference's map. It also has the shared models read if there are none yet,
// because TypedCharact needs them right after a miss here.
BOOL CExtendedReference::LookupCharact(const CString& name, _SCaract*& record) {
  CSingleLock lock(&m_lock, TRUE);
  if (m_mapStaticModels.IsEmpty()) ConstructModels(m_pConnection);
  void* found = nullptr;
  if (!m_mapCaracts.Lookup(name, found)) return FALSE;
  record = static_cast<_SCaract*>(found);
  return TRUE;
}

// ---- Typed getters ----

long CExtendedReference::TypedCharact(const CString& name, Column column, _UValue& value) {
  // Cleared first, so that the bytes a column does not fill are 0 when the whole union is copied
  // into the cache.
  std::memset(&value, 0, sizeof value);
  _SCaract* record = nullptr;
  if (LookupCharact(name, record)) {
    if (!record) return kFailure;
    CSingleLock lock(&m_lock, TRUE);
    std::memcpy(&value, &record->uValue, sizeof value);
    return 0;
  }
  const CCharacteristicModel* model = FindModel(name);
  if (!model || model->GetModelId() <= 0 || model->GetModelTable().IsEmpty()) return kFailure;
  if (!IsIdentifier(model->GetModelTable())) return kFailure;
  CSqlUser* connection = GetConnection();
  if (!connection) return kFailure;
  const CString statement = CString(TypedColumn(static_cast<int>(column))) + model->GetModelTable() +
                            "  WHERE nIdRef = #SI    AND nIdModel = #SI";
  const int refId = GetRefId(), modelId = model->GetModelId();
  CQuery query(connection);
  long rc = 0;
  TextColumn text;
  switch (column) {
    case Column::Short: rc = query.SelectOne(statement, refId, modelId, &value.nValue); break;
    case Column::Int: rc = query.SelectOne(statement, refId, modelId, &value.lValue); break;
    case Column::Float: rc = query.SelectOne(statement, refId, modelId, &value.fValue); break;
    case Column::Double: rc = query.SelectOne(statement, refId, modelId, &value.dValue); break;
    case Column::Range:
      rc = query.SelectOne(statement, refId, modelId, &value.n3.nValue1, &value.n3.nValue2);
      break;
    case Column::String:
    case Column::ListText: rc = query.SelectOne(statement, refId, modelId, text.s); break;
  }
  if (rc == 100) return kNoValueRow;
  if (rc != 1) return kFailure;
  // Texts are read into the wide buffer first and only then cut to 42 characters and to the size
  // of the target field, since the SQL link writes the full column width.
  if (column == Column::String) CopyText(value.szValue, text.Text(42), sizeof value.szValue);
  if (column == Column::ListText) CopyText(value.n3.szOther, text.Text(42), sizeof value.n3.szOther);
  // Cached under the name with empty label and unit and with -1 for index and type code, as none
  // of these were read. The next typed read of this name needs no query.
  AddCaract(-1, name, CString(), CString(), -1, TypedCacheType(static_cast<int>(column)), CHAR_ONE_VALUE, "%d",
            &value);
  return 0;
}

// Like the other typed getters with an output, it leaves value unchanged unless the result is 0.
long CExtendedReference::GetShortCharact(const CString& name, short& value) {
  _UValue v;
  const long rc = TypedCharact(name, Column::Short, v);
  if (rc == 0) value = v.nValue;
  return rc;
}

long CExtendedReference::GetIntCharact(const CString& name, int& value) {
  _UValue v;
  const long rc = TypedCharact(name, Column::Int, v);
  if (rc == 0) value = v.lValue;
  return rc;
}

long CExtendedReference::GetFloatCharact(const CString& name, float& value) {
  _UValue v;
  const long rc = TypedCharact(name, Column::Float, v);
  if (rc == 0) value = v.fValue;
  return rc;
}

long CExtendedReference::GetDoubleCharact(const CString& name, double& value) {
  _UValue v;
  const long rc = TypedCharact(name, Column::Double, v);
  if (rc == 0) value = v.dValue;
  return rc;
}

long CExtendedReference::GetStringCharact(const CString& name, CString& value) {
  _UValue v;
  const long rc = TypedCharact(name, Column::String, v);
  // strnlen keeps the read inside the array even if the text fills it without a closing zero.
  if (rc == 0) value = CString(v.szValue, static_cast<int>(strnlen(v.szValue, sizeof v.szValue)));
  return rc;
}

long CExtendedReference::GetPlageShortCharact(const CString& name, short& low, short& high) {
  _UValue v;
  const long rc = TypedCharact(name, Column::Range, v);
  if (rc == 0) low = v.n3.nValue1, high = v.n3.nValue2;
  return rc;
}

long CExtendedReference::GetLstShortCharact(const CString& name, CString& text) {
  _UValue v;
  const long rc = TypedCharact(name, Column::ListText, v);
  if (rc == 0) text = CString(v.n3.szOther, static_cast<int>(strnlen(v.n3.szOther, sizeof v.n3.szOther)));
  return rc;
}

// Splits the text at semicolons: 1;;3 adds 1, 0 and 3, while 5; adds only 5, because an empty last
// piece is skipped. Pieces that are not numbers become 0 through atoi. The numbers are added after
// those already in list, which is not emptied.
long CExtendedReference::GetLstShortCharact(const CString& name, CArray<short, short>& list) {
  CString text;
  const long rc = GetLstShortCharact(name, text);
  if (rc < 0) return rc;
  int start = 0;
  for (;;) {
    const int semicolon = text.Find(';', start);
    const CString piece = semicolon < 0 ? text.Mid(start) : text.Mid(start, semicolon - start);
    if (!piece.IsEmpty() || semicolon >= 0) list.Add(static_cast<short>(std::atoi(piece)));
    if (semicolon < 0) break;
    start = semicolon + 1;
  }
  return rc;
}

// The forms without an output turn a negative code into -1, or into an empty text for strings. A
// stored value of -1 cannot be told from a missing one here, so use the forms with an output where
// that matters.
short CExtendedReference::GetShortCharact(const CString& name) {
  short value = -1;
  return GetShortCharact(name, value) < 0 ? static_cast<short>(-1) : value;
}
int CExtendedReference::GetIntCharact(const CString& name) {
  int value = -1;
  return GetIntCharact(name, value) < 0 ? -1 : value;
}
float CExtendedReference::GetFloatCharact(const CString& name) {
  float value = -1.0f;
  return GetFloatCharact(name, value) < 0 ? -1.0f : value;
}
double CExtendedReference::GetDoubleCharact(const CString& name) {
  double value = -1.0;
  return GetDoubleCharact(name, value) < 0 ? -1.0 : value;
}
CString CExtendedReference::GetStringCharact(const CString& name) {
  CString value;
  return GetStringCharact(name, value) < 0 ? CString() : value;
}

// ---- Models ----

BOOL CExtendedReference::ConstructModels(CSqlUser* connection) {
  if (!connection) return FALSE;
  CScan scan(connection, "Models");
  if (!scan.Init("SELECT nIdModel, szModelName, szModelLabel, lModelType, nModelSpecialType, szModelTable FROM "
                 "Model")) {
    scan.ShowError();
    return FALSE;
  }
  for (;;) {
    short id = -1, special = 0;
    LONG type = 0;
    TextColumn name, label, table;
    const long rc = scan.Get(GET_NEXT, &id, name.s, label.s, &type, &special, table.s);
    if (rc == 100) return scan.Free();
    if (rc != 1) {
      scan.ShowError();
      scan.Free();
      return FALSE;
    }
    // SetCharacts keeps names to the same 10 characters, so a name taken from a card finds its
    // model here.
    const CString key = name.Text(10);
    // A model read again replaces the earlier one, which is freed.
    delete FindModel(key);
    m_mapStaticModels.SetAt(key, new CCharacteristicModel(id, key, label.Text(82), type, special, table.Text(16)));
  }
}

// Frees all models and empties the map, so pointers obtained from FindModel are no longer valid.
// The next LookupCharact finds the map empty and has the models read again.
void CExtendedReference::DestructModels() {
  POSITION pos = m_mapStaticModels.GetStartPosition();
  while (pos) {
    CString name;
    void* model = nullptr;
    m_mapStaticModels.GetNextAssoc(pos, name, model);
    delete static_cast<CCharacteristicModel*>(model);
  }
  m_mapStaticModels.RemoveAll();
}
