// Field-table records: status, columns, member copies and blobs.
#include "sqelta/DBObject.h"

#include "BoundText.h"
#include "ObjectPreview.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

IMPLEMENT_SERIAL(CDBObject, CObject, 0)

const FIELD CDBObject::m_Keys[] = {{"", FT_LONG, nullptr, 0}};
// A table ends at the entry with a null accessor. These hold nothing else, so the base record has
// no columns.
const FIELD CDBObject::m_Fields[] = {{"", FT_LONG, nullptr, 0}};
const char CDBObject::m_szTable[] = "NO";
// Indexed by type number less one, so the order must follow tagFIELDTYPE.
const char* const CDBObject::q_Type[12] = {"#LI", "#SI", "#ST", "#FL", "#TS", "#TM",
                                           "#DT", "#DC", "#DB", "#VC", "#BI", "#ST"};
PFNDBCONVERT CDBObject::m_pfnConvert = nullptr;

namespace {

// The fixed width of a member of the plain value types; 0 for the others.
std::size_t ValueWidth(tagFIELDTYPE type) {
  switch (type) {
    // Members of this type are LONG, four bytes even where long has eight.
    case FT_LONG: return 4;
    case FT_SHORT: return 2;
    case FT_FLOAT: return 4;
    case FT_DOUBLE: return 8;
    case FT_TIMESTAMP:
    case FT_TIME:
    case FT_DATE: return sizeof(tagdatetime);
    default: return 0;
  }
}

// The bytes of a member of type 8, 10 or 12, which are kept but never
// archived.
std::size_t RawWidth(const FIELD& f) {
  // This type is four bytes whatever its table entry says; for the others a negative size counts
  // as 0, which makes copies and clears do nothing.
  if (f.nType == FT_CHAR4) return 4;
  return f.nSize > 0 ? static_cast<std::size_t>(f.nSize) : 0;
}

}  // namespace

CDBObject::CDBObject() = default;

// With no args a text that contains markers is refused by CBoundText::Take, so this form suits
// plain conditions only.
CDBObject::CDBObject(CSqlUser* user, const char* where) : CDBObject(user, nullptr, where, nullptr) {}

CDBObject::CDBObject(CSqlUser* user, const char* where, va_list* args) : CDBObject(user, nullptr, where, args) {}

CDBObject::CDBObject(CSqlUser* user, const char* join, const char* where)
    : CDBObject(user, join, where, nullptr) {}

CDBObject::CDBObject(CSqlUser* user, const char* join, const char* where, va_list* args)
    : m_nStatus(STATUS_NEW), m_pUser(user) {
  SetJoin(join);
  SetWhere(where, args);
}

CDBObject::~CDBObject() {
  if (m_pCursor) DBFree();
}

const FIELD* CDBObject::GetKeys() const { return m_Keys; }
const FIELD* CDBObject::GetFields() const { return m_Fields; }
const char* CDBObject::GetTable() const { return m_szTable; }

// ---- status

void CDBObject::SetStatus(STATUS status) {
  // The callback runs before the change and gets both values; m_nStatus still holds the old one.
  // UpdateStatus, UpdatePrimaryStatus and MarkStatusDeleted set the field directly and do not call
  // it.
  if (m_pfnNotify) m_pfnNotify(m_nStatus, status, m_lNotifyData);
  m_nStatus = status;
}

void CDBObject::SetNotifyProc(PFNDBNOTIFY proc, long data) {
  m_pfnNotify = proc;
  m_lNotifyData = data;
}

void CDBObject::UpdateStatus() {
  // A new record stays new when its members change, so that DBSave still creates it instead of
  // updating a row that is not there.
  if (m_nStatus == STATUS_SYNC) m_nStatus = STATUS_MODIFIED;
}

void CDBObject::UpdatePrimaryStatus() {
  // Under a changed key the record stands for another row, so DBSave has to create it rather than
  // update.
  if (m_nStatus == STATUS_SYNC || m_nStatus == STATUS_MODIFIED) m_nStatus = STATUS_NEW;
}

int CDBObject::MarkStatusDeleted() {
  // A record that is new has no row to remove, and one already marked is not marked twice; both
  // give 0.
  if (m_nStatus != STATUS_SYNC && m_nStatus != STATUS_MODIFIED) return 0;
  m_nStatus = STATUS_DELETED;
  return 1;
}

void CDBObject::SetDBUser(CSqlUser* user) {
  // What was in step with one user's database says nothing about another's, so the record starts
  // again as new.
  if (user != m_pUser) m_nStatus = STATUS_NEW;
  m_pUser = user;
}

int CDBObject::DBSave(CDBObject* ref) {
  if (!m_pUser) return 0;
  switch (m_nStatus) {
    case STATUS_MODIFIED: return DBSet() ? 1 : 0;
    case STATUS_DELETED: return DBRemove() ? 1 : 0;
    case STATUS_NEW: return DBCreate(ref) ? 1 : 0;
    // The remaining states need no statement, which counts as success.
    default: return 1;
  }
}

// ---- columns

// The key table first, then the other columns. A record whose key table
// holds only its end entry has no columns at all for this walk: archives
// of such records are empty, and stored files rely on it.
std::vector<CDBObject::Column> CDBObject::ColumnsOf(Columns which) const {
  std::vector<Column> columns;
  const FIELD* keys = GetKeys();
  const FIELD* others = GetFields();
  const bool hasKeys = keys && keys[0].pfnAccess;
  // Only the full walk is emptied. Columns::others still returns the columns of a record without
  // keys, so CopyFields works on it.
  if (which == Columns::all && !hasKeys) return columns;
  auto addKeys = [&] {
    if (keys)
      for (const FIELD* f = keys; f->pfnAccess; ++f) columns.push_back({f, true});
  };
  auto addOthers = [&] {
    if (others)
      for (const FIELD* f = others; f->pfnAccess; ++f) columns.push_back({f, false});
  };
  // With key K and fields A and B, all gives K, A, B and statement gives A, B, K. Indexes used by
  // GetFieldInfo and GetFieldValuePtr count in the first order.
  switch (which) {
    case Columns::all: addKeys(), addOthers(); break;
    case Columns::keys: addKeys(); break;
    case Columns::others: addOthers(); break;
    case Columns::statement: addOthers(), addKeys(); break;
  }
  return columns;
}

void* CDBObject::Member(const FIELD& field) const { return (const_cast<CDBObject*>(this)->*field.pfnAccess)(); }

CBlob*& CDBObject::BlobOf(const FIELD& field) const { return *static_cast<CBlob**>(Member(field)); }

// The exact class is compared, so a derived record does not match its base: both objects must have
// the same members behind the same table.
bool CDBObject::SameClass(const CDBObject& other) const { return typeid(*this) == typeid(other); }

int CDBObject::GetTotalFieldsCount() const { return static_cast<int>(ColumnsOf(Columns::all).size()); }

int CDBObject::GetFieldInfo(int index, CString* name, tagFIELDTYPE* type) const {
  const std::vector<Column> columns = ColumnsOf(Columns::all);
  if (index < 0 || index >= static_cast<int>(columns.size())) return 0;
  const FIELD& f = *columns[static_cast<std::size_t>(index)].field;
  // The name sits in a fixed array and may fill it without a terminator, so the search stops at
  // its size.
  if (name) name->SetString(f.szName, static_cast<int>(strnlen(f.szName, sizeof f.szName)));
  if (type) *type = f.nType;
  return 1;
}

void* CDBObject::GetFieldValue(int index) const {
  int isKey = 0, size = 0;
  return GetFieldValuePtr(index, isKey, size);
}

void* CDBObject::GetFieldValuePtr(int index, int& isKey, int& size) const {
  const std::vector<Column> columns = ColumnsOf(Columns::all);
  // On a bad index isKey and size are left as the caller set them.
  if (index < 0 || index >= static_cast<int>(columns.size())) return nullptr;
  const Column& c = columns[static_cast<std::size_t>(index)];
  isKey = c.isKey ? 1 : 0;
  size = c.field->nSize;
  return Member(*c.field);
}

void CDBObject::GetTableName(CString& name) const {
  const char* table = GetTable();
  // The part up to the first point is dropped: "OWNER.ORDERS" gives "ORDERS", and a name without a
  // point is taken whole.
  const char* point = table ? std::strchr(table, '.') : nullptr;
  name = point ? point + 1 : (table ? table : "");
}

const char* CDBObject::GetQueryType(tagFIELDTYPE type) {
  // FT_LONG, the first type, takes entry 0, "#LI"; a type outside the range gives an empty text
  // rather than reading past the array.
  return type >= FT_LONG && type <= FT_CHAR4 ? q_Type[type - 1] : "";
}

int CDBObject::GetLongID(long* id) {
  const FIELD* keys = GetKeys();
  // Works only for a record with a user whose first key column is an FT_LONG; otherwise id is
  // untouched and the result is 0.
  if (!m_pUser || !id || !keys || !keys[0].pfnAccess || keys[0].nType != FT_LONG) return 0;
  *id = *static_cast<const LONG*>(Member(keys[0]));
  return 1;
}

// ---- members

void CDBObject::InitMembers() {
  for (const Column& c : ColumnsOf(Columns::all)) {
    const FIELD& f = *c.field;
    void* p = Member(f);
    switch (f.nType) {
      case FT_STRING:
        if (f.nSize > 0) static_cast<char*>(p)[0] = 0;
        break;
      case FT_TIMESTAMP:
      case FT_TIME:
      case FT_DATE: {
        auto* dt = static_cast<tagdatetime*>(p);
        dt->year = 0;
        dt->month = dt->day = dt->hour = dt->minute = dt->second = 0;
        break;
      }
      // The old pointer is taken as uninitialised and not deleted, so a record that already holds
      // blobs must release them before this runs.
      case FT_BINARY: *static_cast<CBlob**>(p) = nullptr; break;
      case FT_DECIMAL:
      case FT_VARCHAR:
      case FT_CHAR4: std::memset(p, 0, RawWidth(f)); break;
      default: std::memset(p, 0, ValueWidth(f.nType)); break;
    }
  }
}

namespace {

void CopyMember(const FIELD& f, void* to, const void* from) {
  switch (f.nType) {
    case FT_STRING:
      if (f.nSize > 0) {
        // At most nSize - 1 characters are taken so that the terminator fits: a member of size 10
        // keeps 9.
        const std::size_t n = strnlen(static_cast<const char*>(from), static_cast<std::size_t>(f.nSize) - 1);
        std::memmove(to, from, n);
        static_cast<char*>(to)[n] = 0;
      }
      break;
    case FT_DECIMAL:
    case FT_VARCHAR:
    case FT_CHAR4: std::memmove(to, from, RawWidth(f)); break;
    default: std::memmove(to, from, ValueWidth(f.nType)); break;
  }
}

}  // namespace

// Copies the columns outside the key and touches neither status nor user; those are left to
// operator= and Copy.
void CDBObject::CopyFields(const CDBObject& source) {
  if (!SameClass(source)) return;
  for (const Column& c : ColumnsOf(Columns::others)) {
    const FIELD& f = *c.field;
    if (f.nType != FT_BINARY) {
      CopyMember(f, Member(f), source.Member(f));
      continue;
    }
    CBlob* from = source.BlobOf(f);
    CBlob*& to = BlobOf(f);
    if (!from) {
      FreeBinaryBloc(&to);
    } else if (to != from) {
      // The target gets a blob object of its own instead of the source's pointer, because each
      // record deletes its blobs through FreeBinaryBloc.
      if (!to) to = new CBlob(static_cast<unsigned long>(std::max(f.nSize, 0)), 0, 8);
      to->ScrollBuffer();
      *to = *from;
    }
  }
}

void CDBObject::CopyPrimaryKeys(const CDBObject& source) {
  if (!SameClass(source)) return;
  for (const Column& c : ColumnsOf(Columns::keys))
    if (c.field->nType != FT_BINARY) CopyMember(*c.field, Member(*c.field), source.Member(*c.field));
}

CDBObject& CDBObject::operator=(const CDBObject& source) {
  if (this == &source || !SameClass(source)) return *this;
  CopyFields(source);
  // The keys stay as they were, since only CopyFields ran. The status is taken over only when both
  // records have the same user.
  if (m_pUser == source.m_pUser) m_nStatus = source.m_nStatus;
  return *this;
}

int CDBObject::Copy(const CDBObject& source, unsigned short flags) {
  if (this == &source) return 1;
  if (!SameClass(source)) return 0;
  if (flags & DBCOPY_FIELDS) CopyFields(source);
  if (flags & DBCOPY_KEYS) CopyPrimaryKeys(source);
  if (flags & DBCOPY_STATE) {
    m_pUser = source.m_pUser;
    m_nStatus = source.m_nStatus;
  } else if (flags & DBCOPY_KEYS) {
    // Taken keys bring the source's status along only under the same user; for another user the
    // row is not known to exist, so the record is new.
    m_nStatus = m_pUser != source.m_pUser ? STATUS_NEW : source.m_nStatus;
  } else {
    m_nStatus = STATUS_MODIFIED;
  }
  return 1;
}

void CDBObject::PreDestroyFields() {
  // FreeBinaryBloc leaves null pointers behind, so running this twice does no harm.
  for (const Column& c : ColumnsOf(Columns::others))
    if (c.field->nType == FT_BINARY) FreeBinaryBloc(&BlobOf(*c.field));
}

// ---- blobs

namespace {

// A blob holding one item of size bytes after its 16-bit length, all of
// them counted as used; data null leaves the bytes for the caller to write.
// Returns where the bytes go, or null.
BYTE* NewItemBlob(CBlob*& blob, const void* data, unsigned long size) {
  // The old blob goes first, so a failure leaves the caller's pointer null, and data must not
  // point into that blob.
  delete blob;
  blob = nullptr;
  // The length prefix has 16 bits: 65535 bytes is the largest item, and 65536 is refused.
  if (size > 0xFFFF) return nullptr;
  auto fresh = std::make_unique<CBlob>(size, 0, 8);
  // Two more bytes are asked for than the item has: 300 bytes of data take 302, with 300 in the
  // first two.
  auto* start = static_cast<BYTE*>(fresh->PrepareStorage(size + 2));
  if (!start) return nullptr;
  const WORD length = static_cast<WORD>(size);
  std::memcpy(start, &length, 2);
  if (data && size) std::memcpy(start + 2, data, size);
  fresh->ReleaseStorage(size + 2);
  blob = fresh.release();
  return start + 2;
}

}  // namespace

// The caller must write all size bytes at the returned address, which lies after the length
// prefix. The record is marked as changed before they are written.
void* CDBObject::GetBinaryBloc(CBlob** blob, unsigned long size) {
  if (!blob) return nullptr;
  BYTE* at = NewItemBlob(*blob, nullptr, size);
  if (at) UpdateStatus();
  return at;
}

int CDBObject::FillBinaryBloc(CBlob** blob, const void* data, unsigned long size) {
  // Null data is accepted only for an empty item.
  if (!blob || (!data && size)) return 0;
  if (!NewItemBlob(*blob, data, size)) return 0;
  UpdateStatus();
  return 1;
}

int CDBObject::FreeBinaryBloc(CBlob** blob) {
  if (!blob) return 0;
  delete *blob;
  *blob = nullptr;
  return 1;
}

int CDBObject::AllocBlob(CBlob*& blob, unsigned long size) {
  // An existing blob is kept with whatever size and contents it has, and the status does not
  // change.
  if (!blob) blob = new CBlob(size, 0, 8);
  return 1;
}

// ---- cursor texts

void CDBObject::SetWhere(const char* where, va_list* args) {
  // A refused text leaves m_pWhere null just as a missing one does. The flag tells them apart, so
  // that a refused condition need not pass for a query without one, which would reach every row.
  m_bWhereRefused = false;
  m_pWhere.reset();
  if (!where) return;
  auto bound = std::make_unique<sqelta::CBoundText>();
  if (!bound->Take(where, args)) {
    m_bWhereRefused = true;
    return;
  }
  m_pWhere = std::move(bound);
}

// Null for no text and for a refused one. The pointer holds until the next SetWhere.
const CString* CDBObject::GetWhere() const { return m_pWhere ? &m_pWhere->Text() : nullptr; }

void CDBObject::SetJoin(const char* join) {
  m_pJoin.reset();
  if (join) m_pJoin = std::make_unique<CString>(join);
}

int CDBObject::View(CWnd* parent, BOOL allowEdit) {
  CObjectPreview preview(this, allowEdit, parent);
  // Leaving the dialog without OK saves nothing and still gives 1; 0 means that the save after OK
  // failed.
  if (preview.DoModal() != IDOK) return 1;
  return DBSave(nullptr);
}
