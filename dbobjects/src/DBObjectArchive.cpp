// The archive form of a record: each column's member in table order, keys
// first. Types 8, 10 and 12 are neither written nor read.
#include "sqelta/DBObject.h"

#include <cstring>

namespace {

// Written before a blob's contents; a null blob is written as the word 0 alone.
constexpr WORD kBlobMark = 0xFFFF;

// Takes seven bytes, two for the year and one for each other part, free of the structure's
// padding. LoadTime must read the same widths in the same order.
void SaveTime(CArchive& ar, const tagdatetime& dt) {
  ar << static_cast<WORD>(dt.year) << static_cast<BYTE>(dt.month) << static_cast<BYTE>(dt.day)
     << static_cast<BYTE>(dt.hour) << static_cast<BYTE>(dt.minute) << static_cast<BYTE>(dt.second);
}

void LoadTime(CArchive& ar, tagdatetime& dt) {
  WORD year;
  BYTE month, day, hour, minute, second;
  ar >> year >> month >> day >> hour >> minute >> second;
  dt.year = year;
  dt.month = month;
  dt.day = day;
  dt.hour = hour;
  dt.minute = minute;
  dt.second = second;
}

}  // namespace

// Neither names nor types are written, so the column tables themselves are the format: reordering,
// adding or retyping a column makes older archives unreadable without a schema change.
void CDBObject::SaveFields(CArchive& ar) {
  for (const Column& c : ColumnsOf(Columns::all)) {
    const FIELD& f = *c.field;
    void* p = Member(f);
    switch (f.nType) {
      case FT_LONG: ar << static_cast<LONG>(*static_cast<const LONG*>(p)); break;
      case FT_SHORT: ar << *static_cast<const short*>(p); break;
      case FT_STRING: {
        const char* s = static_cast<const char*>(p);
        // The search for the end stops at the member's size, so an unterminated buffer is written
        // only up to there.
        ar << CString(s, static_cast<int>(strnlen(s, static_cast<std::size_t>(std::max(f.nSize, 0)))));
        break;
      }
      case FT_FLOAT: ar << *static_cast<const float*>(p); break;
      case FT_TIMESTAMP:
      case FT_TIME:
      case FT_DATE: SaveTime(ar, *static_cast<const tagdatetime*>(p)); break;
      case FT_DOUBLE: ar << *static_cast<const double*>(p); break;
      case FT_BINARY: {
        const CBlob* blob = *static_cast<CBlob* const*>(p);
        if (!blob) {
          ar << static_cast<WORD>(0);
        } else {
          ar << kBlobMark;
          blob->Save(ar);
        }
        break;
      }
      default: break;
    }
  }
}

void CDBObject::LoadFields(CArchive& ar) {
  for (const Column& c : ColumnsOf(Columns::all)) {
    const FIELD& f = *c.field;
    void* p = Member(f);
    switch (f.nType) {
      case FT_LONG: {
        LONG value;
        ar >> value;
        *static_cast<LONG*>(p) = value;
        break;
      }
      case FT_SHORT: ar >> *static_cast<short*>(p); break;
      case FT_STRING: {
        CString s;
        // The text is read whole even if the member has no room, or the next column would start in
        // the middle of it. A 12-character text for a member of size 10 is then cut to 9 and a
        // terminator.
        ar >> s;
        if (f.nSize > 0) {
          const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(s.GetLength()),
                                                      static_cast<std::size_t>(f.nSize) - 1);
          std::memcpy(p, s.GetString(), n);
          static_cast<char*>(p)[n] = 0;
        }
        break;
      }
      case FT_FLOAT: ar >> *static_cast<float*>(p); break;
      case FT_TIMESTAMP:
      case FT_TIME:
      case FT_DATE: LoadTime(ar, *static_cast<tagdatetime*>(p)); break;
      case FT_DOUBLE: ar >> *static_cast<double*>(p); break;
      case FT_BINARY: {
        WORD mark;
        ar >> mark;
        CBlob*& blob = *static_cast<CBlob**>(p);
        // Any word but the mark means no blob, and one the record already held is released.
        if (mark != kBlobMark) {
          FreeBinaryBloc(&blob);
          break;
        }
        if (!blob) blob = new CBlob(static_cast<unsigned long>(std::max(f.nSize, 0)), 0, 8);
        blob->ScrollBuffer();
        blob->Load(ar);
        break;
      }
      default: break;
    }
  }
}

void CDBObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SaveFields(ar);
    return;
  }
  const UINT classSchema = GetRuntimeClass()->m_wSchema;
  // MFC hands out the recorded schema only once per object, so it is kept in a variable.
  const UINT schema = ar.GetObjectSchema();
  // (UINT)-1: read directly, not through ReadObject: no schema recorded.
  if (schema != static_cast<UINT>(-1) && schema != (classSchema & ~VERSIONABLE_SCHEMA)) {
    // The converter is asked only for a class declared versionable. A nonzero result means that it
    // has read the record itself, so LoadFields must not run on the same bytes.
    if ((classSchema & VERSIONABLE_SCHEMA) && m_pfnConvert &&
        m_pfnConvert(this, ar, static_cast<int>(schema)))
      return;
    // The throw ends the load here; otherwise LoadFields would read a different layout as this
    // one.
    AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  }
  LoadFields(ar);
}
