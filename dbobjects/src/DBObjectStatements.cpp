// The statements and cursors of field-table records: each value is a
// marker in the text and a record of the export array that points at its
// member, so that the SQL link binds in place and fetches straight into
// the members.
#include "sqelta/DBObject.h"

#include "BoundText.h"
#include "esql/sqlda.h"
#include "linquet/Linquet.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// A name that fills szName completely has no terminating zero, so strnlen stops at the array's
// end.
std::string Quoted(const FIELD& f) {
  return "\"" + std::string(f.szName, strnlen(f.szName, sizeof f.szName)) + "\"";
}

bool KnownType(tagFIELDTYPE type) { return type >= FT_LONG && type <= FT_CHAR4; }

}  // namespace

// ---- export records

int CDBObject::AddExportField(CArray<TagFIELDEXP>& exports, const FIELD* field, int output) {
  // Value-initialised, so the terminator below has a null pValue and a copied name stays
  // terminated.
  TagFIELDEXP e{};
  if (!field) {
    e.nType = static_cast<tagFIELDTYPE>(0);
    exports.Add(e);
    return 1;
  }
  std::memcpy(e.szName, field->szName, strnlen(field->szName, sizeof e.szName - 1));
  e.nType = field->nType;
  if (field->nType != FT_BINARY) {
    e.pValue = Member(*field);
    e.nSize = field->nSize;
  } else {
    // A reference to the object's own blob pointer, so a blob made by AllocBlob ends up in the
    // member itself.
    CBlob*& blob = BlobOf(*field);
    // A negative nSize counts as 0 here; cast directly to unsigned long it would ask for a huge
    // buffer.
    AllocBlob(blob, static_cast<unsigned long>(std::max(field->nSize, 0)));
    if (output) {
      // The fetch writes the length and the bytes at the buffer's start;
      // the size given is the room there, so a longer value is cut.
      if (!blob->GetStartPtr() && !blob->PrepareStorage(0)) return 0;
      e.nSize = static_cast<std::int32_t>(blob->GetAllocated());
    } else {
      // An empty blob goes out as zero bytes.
      if (blob->GetUsed() < 2) {
        // Fewer than two used bytes means not even the length word is there, so a zero length word
        // is stored and exactly those two bytes are sent.
        const WORD none = 0;
        blob->ScrollBuffer();
        if (!blob->Store(&none, 2)) return 0;
      }
      e.nSize = static_cast<std::int32_t>(blob->GetUsed());
    }
    e.pValue = blob->GetStartPtr();
  }
  // A null value pointer would end the array here.
  if (!e.pValue) return 0;
  exports.Add(e);
  return 1;
}

// ---- builders

int CDBObject::BuildInsertString(CString& text, CArray<TagFIELDEXP>& exports) {
  // Names, markers and export records grow in the same pass over the columns, so the nth marker
  // belongs to the nth record. Skipping a column in one of them would shift all later values.
  std::string names, markers;
  const std::vector<Column> columns = ColumnsOf(Columns::statement);
  for (const Column& c : columns) {
    if (!KnownType(c.field->nType) || !AddExportField(exports, c.field, 0)) return 0;
    if (!names.empty()) names += ",", markers += ",";
    names += Quoted(*c.field);
    markers += GetQueryType(c.field->nType);
  }
  text = CString(std::string("INSERT INTO ") + GetTable() + " (" + names + ") " + " VALUES (" + markers + ")");
  return 1;
}

// Appends name, equals and marker of each column, separated, with one
// input record each.
int CDBObject::AppendConditions(std::string& s, Columns which, const char* separator, const char* equals,
                                CArray<TagFIELDEXP>& exports) {
  // Records are appended to whatever exports already holds, so callers must add their clauses in
  // the order in which the markers appear in the text.
  bool first = true;
  for (const Column& c : ColumnsOf(which)) {
    if (!KnownType(c.field->nType) || !AddExportField(exports, c.field, 0)) return 0;
    s += (first ? "" : separator) + Quoted(*c.field) + equals + GetQueryType(c.field->nType);
    first = false;
  }
  return 1;
}

int CDBObject::BuildUpdateString(CString& text, CArray<TagFIELDEXP>& exports) {
  // With no column besides the keys the SET list would be empty and the statement malformed, so
  // the update is refused.
  if (ColumnsOf(Columns::others).empty()) return 0;
  std::string s = std::string("UPDATE ") + GetTable() + " SET ";
  // The SET markers come before the WHERE markers in the text, so their records must go into the
  // shared array first.
  if (!AppendConditions(s, Columns::others, ",", "=", exports)) return 0;
  s += " WHERE ";
  if (!AppendConditions(s, Columns::keys, " AND ", "=", exports)) return 0;
  text = CString(s);
  return 1;
}

int CDBObject::BuildDeleteString(CString& text, CArray<TagFIELDEXP>& exports) {
  std::string s = std::string("DELETE FROM ") + GetTable() + " WHERE ";
  if (!AppendConditions(s, Columns::keys, " AND ", "=", exports)) return 0;
  text = CString(s);
  return 1;
}

// Fills two separate arrays: outputs follows the select list and receives the row, while keys
// feeds the WHERE markers from the key members' present values.
int CDBObject::BuildSelectString(CString& text, CArray<TagFIELDEXP>& keys, CArray<TagFIELDEXP>& outputs) {
  std::string s = "SELECT ";
  bool first = true;
  for (const Column& c : ColumnsOf(Columns::statement)) {
    if (!KnownType(c.field->nType) || !AddExportField(outputs, c.field, 1)) return 0;
    s += (first ? "" : ",") + Quoted(*c.field);
    first = false;
  }
  s += std::string(" FROM ") + GetTable() + " WHERE ";
  if (!AppendConditions(s, Columns::keys, " AND ", " =", keys)) return 0;
  text = CString(s);
  return 1;
}

// Column names carry the table name here because a joined table may have a column of the same
// name. The join and where texts are inserted unchanged, and markers in the where text take their
// values from m_pWhere's inputs, which DBInit passes along.
int CDBObject::BuildSelectString(CString& text, const CString* join, const CString* where,
                                 CArray<TagFIELDEXP>& outputs) {
  const std::vector<Column> columns = ColumnsOf(Columns::statement);
  const std::string table = GetTable();
  std::string s = "SELECT ";
  bool first = true;
  for (const Column& c : columns) {
    if (!KnownType(c.field->nType) || !AddExportField(outputs, c.field, 1)) return 0;
    s += (first ? "" : ",") + table + "." + Quoted(*c.field);
    first = false;
  }
  s += " FROM " + table;
  if (join) s += std::string(" ") + join->GetString();
  if (where) s += std::string(" WHERE ") + where->GetString();
  text = CString(s);
  return 1;
}

// ---- one-row statements

int CDBObject::RunQuery(const CString& text, CArray<TagFIELDEXP>& exports) {
  // The terminator goes in before GetData is called, since Add may move the array's storage.
  AddExportField(exports, nullptr, 0);
  return SQL_ProcessQuery(m_pUser->GetConnect(), text, exports.GetData()) == SQL_OK;
}

// The key members must be set beforehand: they select the row, and the fetch then writes straight
// into the object's members. After a failure the status is left as it was.
int CDBObject::DBGet() {
  if (!m_pUser) return 0;
  CString text;
  CArray<TagFIELDEXP> keys, outputs;
  if (!BuildSelectString(text, keys, outputs)) return 0;
  AddExportField(keys, nullptr, 0);
  AddExportField(outputs, nullptr, 0);
  if (SQL_ProcessSelect(m_pUser->GetConnect(), text, keys.GetData(), outputs.GetData()) != SQL_OK) return 0;
  SetStatus(STATUS_SYNC);
  CheckOutputFields();
  return 1;
}

int CDBObject::DBSet() {
  // Any status other than STATUS_MODIFIED returns 0 without contacting the database, so 0 also
  // means that there was nothing to write.
  if (!m_pUser || m_nStatus != STATUS_MODIFIED) return 0;
  CString text;
  CArray<TagFIELDEXP> exports;
  if (!BuildUpdateString(text, exports) || !RunQuery(text, exports)) return 0;
  SetStatus(STATUS_SYNC);
  return 1;
}

int CDBObject::DBRemove() {
  if (!m_pUser) return 0;
  CString text;
  CArray<TagFIELDEXP> exports;
  if (!BuildDeleteString(text, exports) || !RunQuery(text, exports)) return 0;
  // The members keep their values, and the new status lets DBCreate insert the object again.
  SetStatus(STATUS_NEW);
  return 1;
}

int CDBObject::DBCreate(CDBObject* ref) {
  if (!m_pUser) return 0;
  AssignPrimaryKey();
  if (ref) AssignReferences(ref);
  // Tested only after the key is assigned, so it sees the status that UpdatePrimaryStatus leaves
  // behind.
  if (m_nStatus != STATUS_NEW) return 0;
  CString text;
  CArray<TagFIELDEXP> exports;
  if (!BuildInsertString(text, exports) || !RunQuery(text, exports)) return 0;
  SetStatus(STATUS_SYNC);
  return 1;
}

// Only the first key column gets an id, and only if it is a long or short with an accessor;
// otherwise 0 is returned and the key stays as it is. DBCreate ignores that result, so keys of
// other types must be set by the caller.
int CDBObject::AssignPrimaryKey() {
  const FIELD* keys = GetKeys();
  if (!m_pUser || !keys || !keys[0].pfnAccess) return 0;
  const FIELD& key = keys[0];
  if (key.nType != FT_LONG && key.nType != FT_SHORT) return 0;
  const std::string column(key.szName, strnlen(key.szName, sizeof key.szName));
  long id = 0;
  if (SQL_NewId(m_pUser->GetConnect(), column.c_str(), GetTable(), &id) != SQL_OK) return 0;
  if (key.nType == FT_LONG) *static_cast<LONG*>(Member(key)) = static_cast<LONG>(id);
  else *static_cast<short*>(Member(key)) = static_cast<short>(id & 0xFFFF);
  UpdatePrimaryStatus();
  return 1;
}

// ---- cursors

void CDBObject::InitCursor(const char* where, ...) {
  // An open cursor still belongs to the old condition, so it is closed before the condition
  // changes.
  if (m_pCursor) DBFree();
  va_list args;
  va_start(args, where);
  SetWhere(where, &args);
  va_end(args);
  // A join left from an earlier InitJoinCursor would otherwise be added to the select that DBInit
  // builds.
  m_pJoin.reset();
  m_nStatus = STATUS_NEW;
}

void CDBObject::InitJoinCursor(const char* join, const char* where, ...) {
  if (m_pCursor) DBFree();
  SetJoin(join);
  va_list args;
  va_start(args, where);
  SetWhere(where, &args);
  va_end(args);
  m_nStatus = STATUS_NEW;
}

int CDBObject::DBInit(long* rowCount, int forUpdate) {
  if (!m_pUser || m_bWhereRefused) return 0;
  if (m_pCursor) DBFree();
  auto cursor = std::make_unique<TagDBCURSOR>();
  // The object's address in hexadecimal serves as cursor name, so two live objects never share
  // one; an object at 0x1A2B40 gets "1A2B40".
  std::snprintf(cursor->szName, sizeof cursor->szName, "%" PRIXPTR, reinterpret_cast<std::uintptr_t>(this));
  cursor->bForUpdate = forUpdate ? 1 : 0;
  CString text;
  // These records live only until this method returns; later fetches go through the cursor's own
  // descriptor, which RebindCursorBlobs adjusts.
  CArray<TagFIELDEXP> outputs;
  if (!BuildSelectString(text, m_pJoin.get(), GetWhere(), outputs)) return 0;
  AddExportField(outputs, nullptr, 0);
  TagFIELDEXP* inputs = m_pWhere ? m_pWhere->Inputs() : nullptr;
  if (SQL_InitBoundCursor(m_pUser->GetConnect(), cursor.get(), text, inputs, outputs.GetData(), rowCount) != SQL_OK)
    return 0;
  // The member takes the cursor only once it is open, so a failed open leaves m_pCursor null and
  // the structure is freed on return.
  m_pCursor = std::move(cursor);
  return 1;
}

int CDBObject::DBScroll(tagGET_MODE mode) {
  if (!m_pUser || !m_pCursor) return 0;
  // Must run before the fetch, which writes into the blob buffers that this call allocates and
  // binds.
  CheckScrollFields();
  if (SQL_FetchForUpdate(m_pUser->GetConnect(), m_pCursor.get(), static_cast<short>(mode)) != SQL_OK) return 0;
  CheckOutputFields();
  m_nStatus = STATUS_SYNC;
  return 1;
}

int CDBObject::DBFree() {
  // Having no cursor counts as success, so it can be called repeatedly.
  if (!m_pCursor) return 1;
  if (m_pUser) SQL_FreeCursor(m_pUser->GetConnect(), m_pCursor.get());
  m_pCursor.reset();
  return 1;
}

int CDBObject::CheckScrollFields() {
  const std::vector<Column> columns = ColumnsOf(Columns::statement);
  for (const Column& c : columns) {
    if (c.field->nType != FT_BINARY) continue;
    CBlob*& blob = BlobOf(*c.field);
    AllocBlob(blob, static_cast<unsigned long>(std::max(c.field->nSize, 0)));
    if (!blob->GetStartPtr()) blob->PrepareStorage(0);
  }
  RebindCursorBlobs();
  return 1;
}

// The cursor's output descriptor was bound to the blob buffers of the
// moment it opened; a blob replaced since then (filled anew, freed, read
// from an archive) would leave it writing into freed memory. Each fetch
// therefore points the binary columns at the buffers of now, never with
// more room than they have.
void CDBObject::RebindCursorBlobs() {
  SQLDA* d = m_pCursor ? m_pCursor->pOutput : nullptr;
  if (!d) return;
  const std::vector<Column> columns = ColumnsOf(Columns::statement);
  // Descriptor entry i matches column i because BuildSelectString added its outputs in this same
  // column order; sqld bounds the walk.
  for (std::size_t i = 0; i < columns.size() && static_cast<int>(i) < d->sqld; ++i) {
    if (columns[i].field->nType != FT_BINARY) continue;
    SQLVAR& v = d->sqlvar[i];
    CBlob* blob = BlobOf(*columns[i].field);
    // Below two bytes there is no room even for the length word, so the column gets no buffer at
    // all.
    if (!blob || !blob->GetStartPtr() || blob->GetAllocated() < 2) {
      v.sqldata = nullptr;
      v.sqllen = 0;
      continue;
    }
    v.sqldata = blob->GetStartPtr();
    // The length word's two bytes are taken off, and the cap keeps the value within the 16-bit
    // sqllen: 1002 allocated bytes give 1000, 40000 give 32767.
    const long room = static_cast<long>(std::min<unsigned long>(blob->GetAllocated() - 2, 32767));
    v.sqllen = static_cast<std::int16_t>(std::min<long>(v.sqllen, room));
  }
}

int CDBObject::CheckOutputFields() {
  // The fetch wrote into the buffers behind the blobs' backs, so each non-key blob is checked
  // afterwards.
  for (const Column& c : ColumnsOf(Columns::others)) {
    if (c.field->nType != FT_BINARY) continue;
    CBlob* blob = BlobOf(*c.field);
    if (blob) blob->CheckSize(0);
  }
  return 1;
}
