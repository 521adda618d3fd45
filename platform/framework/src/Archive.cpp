#include "framework/Archive.h"

#include "win32/ByteIO.h"
#include "win32/WinText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// The original reads class names into a 64-byte buffer.
constexpr WORD kMaxClassNameLength = 63;
constexpr size_t kStringChunk = 1 << 16;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pDocument(nullptr), m_nMode(nMode), m_pFile(pFile), m_nObjectSchema(static_cast<UINT>(-1)),
      m_buffer(new BYTE[static_cast<size_t>(std::max(nBufSize, 128))]),
      m_nBufSize(static_cast<size_t>(std::max(nBufSize, 128))) {
  m_pBufCur = m_buffer.get();
  // Storing fills the buffer up to its end; loading has read nothing yet.
  m_pBufMax = IsLoading() ? m_pBufCur : m_pBufCur + m_nBufSize;
  if (IsLoading()) m_loadArray.push_back({nullptr, nullptr});  // index 0: the null object
  if (m_pFile) {
    try {
      m_strFileName = m_pFile->GetFilePath();
    } catch (CException* e) {
      e->Delete();
    }
  }
}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  Abort();
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

UINT CArchive::GetObjectSchema() {
  const UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}

// ---- raw bytes ----

bool CArchive::FillBuffer() {
  m_pBufCur = m_pBufMax = m_buffer.get();
  const UINT got = m_pFile ? m_pFile->Read(m_buffer.get(), static_cast<UINT>(m_nBufSize)) : 0;
  m_pBufMax += got;
  return got > 0;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  NeedLoading();
  auto* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    if (m_pBufCur == m_pBufMax && !FillBuffer()) break;
    const size_t count = std::min<size_t>(nMax - done, static_cast<size_t>(m_pBufMax - m_pBufCur));
    std::memcpy(out + done, m_pBufCur, count);
    m_pBufCur += count;
    done += static_cast<UINT>(count);
  }
  return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  NeedStoring();
  const auto* in = static_cast<const BYTE*>(lpBuf);
  while (nMax > 0) {
    if (m_pBufCur == m_pBufMax) Flush();
    const size_t count = std::min<size_t>(nMax, static_cast<size_t>(m_pBufMax - m_pBufCur));
    std::memcpy(m_pBufCur, in, count);
    m_pBufCur += count;
    in += count;
    nMax -= static_cast<UINT>(count);
  }
}

BYTE* CArchive::BeginWrite(size_t nBytes) {
  NeedStoring();
  if (static_cast<size_t>(m_pBufMax - m_pBufCur) >= nBytes) return m_pBufCur;
  if (nBytes > m_nBufSize) return nullptr;
  Flush();
  return static_cast<size_t>(m_pBufMax - m_pBufCur) >= nBytes ? m_pBufCur : nullptr;
}

const BYTE* CArchive::BeginRead(const BYTE** ppEnd) {
  NeedLoading();
  if (m_pBufCur == m_pBufMax) FillBuffer();
  *ppEnd = m_pBufMax;
  return m_pBufCur;
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsLoading()) {
    // The file's position goes back to just after what was taken.
    const size_t unread = static_cast<size_t>(m_pBufMax - m_pBufCur);
    if (unread) m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
    m_pBufCur = m_pBufMax = m_buffer.get();
  } else if (m_pBufCur != m_buffer.get()) {
    // The buffer counts as empty before the file sees it: a write that
    // throws loses these bytes, as it would in the file's own buffer.
    const UINT count = static_cast<UINT>(m_pBufCur - m_buffer.get());
    m_pBufCur = m_buffer.get();
    m_pFile->Write(m_buffer.get(), count);
  }
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pBufCur = m_buffer.get();
  m_pBufMax = IsLoading() ? m_pBufCur : m_pBufCur + m_nBufSize;
  m_pFile = nullptr;
}

// ---- numbers ----

CArchive& CArchive::WriteLittleSlow(std::uint64_t value, int width) {
  BYTE bytes[8];
  for (int i = 0; i < width; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  Write(bytes, static_cast<UINT>(width));
  return *this;
}

std::uint64_t CArchive::ReadLittleSlow(int width) {
  BYTE bytes[8] = {};
  EnsureRead(bytes, static_cast<UINT>(width));
  tv::ByteReader reader(bytes, sizeof bytes);
  return width == 1 ? reader.U8() : width == 2 ? reader.U16() : width == 4 ? reader.U32() : reader.U64();
}

// IEEE single and double, little-endian, as the numbers are.
CArchive& CArchive::operator<<(float f) { return WriteLittle(std::bit_cast<std::uint32_t>(f), 4); }

CArchive& CArchive::operator<<(double d) { return WriteLittle(std::bit_cast<std::uint64_t>(d), 8); }

CArchive& CArchive::operator>>(bool& b) {
  b = ReadLittle(1) != 0;
  return *this;
}

CArchive& CArchive::operator>>(float& f) {
  f = std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittle(4)));
  return *this;
}

CArchive& CArchive::operator>>(double& d) {
  d = std::bit_cast<double>(ReadLittle(8));
  return *this;
}

DWORD_PTR CArchive::ReadCount() {
  WORD count;
  *this >> count;
  if (count != 0xFFFF) return count;
  DWORD big;
  *this >> big;
  return big;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
  }
}

void CArchive::SetStoreParams(UINT, UINT) {}

void CArchive::SetLoadParams(UINT) {}

// ---- text lines ----

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT length = 0;
  char c = 0;
  while (length + 1 < nMax && Read(&c, 1) == 1) {
    if (c == '\n') break;
    lpsz[length++] = c;
  }
  if (length > 0 && lpsz[length - 1] == '\r') --length;
  lpsz[length] = '\0';
  return length == 0 && c != '\n' ? nullptr : lpsz;
}

BOOL CArchive::ReadString(CString& rString) {
  std::string line;
  char c = 0;
  bool any = false;
  while (Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(std::string_view(line));
  return any;
}

// ---- classes and objects ----

void CArchive::CheckCount() const {
  if (m_nMapCount >= kMaxMapCount) Throw(CArchiveException::badIndex);
}

// Written for every object: kept in line with its callers here.
inline void CArchive::WriteTag(DWORD index, DWORD bigFlag) {
  if (index < kBigObjectTag) {
    *this << static_cast<WORD>((bigFlag ? kClassTag : 0) | index);
  } else {
    *this << kBigObjectTag << static_cast<DWORD>(bigFlag | index);
  }
}

void CArchive::MapObject(const CObject* pOb) {
  if (!pOb) return;
  CheckCount();
  if (IsStoring()) {
    m_storeMap.Enter(pOb, m_nMapCount++);
  } else {
    m_loadArray.push_back({const_cast<CObject*>(pOb), nullptr});
    ++m_nMapCount;
  }
}

void CArchive::StoreClass(const CRuntimeClass* pClassRef) {
  const size_t length = std::strlen(pClassRef->m_lpszClassName);
  *this << static_cast<WORD>(pClassRef->m_wSchema) << static_cast<WORD>(length);
  Write(pClassRef->m_lpszClassName, static_cast<UINT>(length));
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  NeedStoring();
  if (!pClassRef || pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();  // not serialisable
  if (const DWORD known = m_classMap.Find(pClassRef)) {
    WriteTag(known, kBigClassTag);
    return;
  }
  *this << kNewClassTag;
  StoreClass(pClassRef);
  CheckCount();
  m_classMap.Enter(pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb) {
  NeedStoring();
  if (!pOb) {
    *this << kNullTag;
    return;
  }
  // An object of a class written before (most of a file's objects) is
  // looked up and entered in one step: its number, if it is new, is the
  // next one, as its class takes none. The class of the object before it
  // is known without a probe (a class's number never changes once given).
  const CRuntimeClass* pClass = pOb->GetRuntimeClass();
  DWORD classIndex = 0;
  if (pClass == m_pLastClass) {
    classIndex = m_nLastClassIndex;
  } else if ((classIndex = m_classMap.Find(pClass)) != 0) {
    m_pLastClass = pClass;
    m_nLastClassIndex = classIndex;
  }
  if (m_nMapCount < kMaxMapCount && classIndex) {
    if (const DWORD known = m_storeMap.FindOrEnter(pOb, m_nMapCount)) {
      WriteTag(known, 0);
      return;
    }
    ++m_nMapCount;
    WriteTag(classIndex, kBigClassTag);
    const_cast<CObject*>(pOb)->Serialize(*this);
    return;
  }
  if (const DWORD known = m_storeMap.Find(pOb)) {
    WriteTag(known, 0);
    return;
  }
  WriteClass(pClass);
  CheckCount();
  m_storeMap.Enter(pOb, m_nMapCount++);
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::LoadClass(UINT* pSchema) {
  WORD schema = 0, length = 0;
  *this >> schema >> length;
  if (length > kMaxClassNameLength) Throw(CArchiveException::badClass);
  char name[kMaxClassNameLength + 1] = {};
  EnsureRead(name, length);
  *pSchema = schema;
  CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
  if (!runtimeClass) Throw(CArchiveException::badClass);
  return runtimeClass;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  NeedLoading();
  if (pClassRefRequested && pClassRefRequested->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
  WORD tag;
  *this >> tag;
  DWORD obTag;
  if (tag == kBigObjectTag)
    *this >> obTag;
  else
    obTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);

  if (!(obTag & kBigClassTag)) {  // an object tag where a class was wanted
    if (!pObTag) Throw(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* runtimeClass = nullptr;
  UINT schema = 0;
  if (tag == m_wLastClassTag && pClassRefRequested == m_pLastClassRequested) {
    // The tag of the class read last, asked for as then (most of a
    // project's objects): checked then, and its class and schema as they
    // were.
    runtimeClass = m_pLastClassRead;
    schema = m_nLastClassSchema;
  } else if (tag == kNewClassTag) {
    m_wLastClassTag = kNullTag;  // a class read again may come with another schema
    runtimeClass = LoadClass(&schema);
    const UINT expected = runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA;
    if (expected != schema) {
      if (!(runtimeClass->m_wSchema & VERSIONABLE_SCHEMA)) Throw(CArchiveException::badSchema);
      m_schemaMap[runtimeClass] = schema;
    }
    CheckCount();
    m_loadArray.push_back({nullptr, runtimeClass});
    ++m_nMapCount;
  } else {
    const DWORD index = obTag & ~kBigClassTag;
    // An index must name a class read before (the original would take
    // whatever the slot holds for one).
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].runtimeClass)
      Throw(CArchiveException::badIndex);
    runtimeClass = m_loadArray[index].runtimeClass;
    schema = runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA;
    if (!m_schemaMap.empty())
      if (auto recorded = m_schemaMap.find(runtimeClass); recorded != m_schemaMap.end()) schema = recorded->second;
    if (pClassRefRequested && !runtimeClass->IsDerivedFrom(pClassRefRequested)) Throw(CArchiveException::badClass);
    if (tag != kBigObjectTag) {
      m_wLastClassTag = tag;
      m_pLastClassRequested = pClassRefRequested;
      m_pLastClassRead = runtimeClass;
      m_nLastClassSchema = schema;
    }
  }

  if (tag == kNewClassTag && pClassRefRequested && !runtimeClass->IsDerivedFrom(pClassRefRequested))
    Throw(CArchiveException::badClass);
  if (pSchema)
    *pSchema = schema;
  else
    m_nObjectSchema = schema;
  if (pObTag) *pObTag = obTag;
  return runtimeClass;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef, &m_nObjectSchema);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  // The tag of the class read last, asked for as then (most of a project's
  // objects), taken where it lies in the buffer: ReadClass checked that
  // tag and request when it read them, and its answer stands.
  if (m_wLastClassTag != kNullTag && pClassRefRequested == m_pLastClassRequested && IsLoading() &&
      m_pBufMax - m_pBufCur >= 2 && (m_pBufCur[0] | (m_pBufCur[1] << 8)) == m_wLastClassTag) {
    m_pBufCur += 2;
    return ReadNewObject(m_pLastClassRead, m_nLastClassSchema);
  }
  UINT schema = 0;
  DWORD obTag = 0;
  CRuntimeClass* runtimeClass = ReadClass(pClassRefRequested, &schema, &obTag);
  if (!runtimeClass) {
    // A back reference: it must name an object read before.
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].runtimeClass) Throw(CArchiveException::badIndex);
    CObject* object = m_loadArray[obTag].object;
    if (object && pClassRefRequested && !object->IsKindOf(pClassRefRequested)) Throw(CArchiveException::badClass);
    return object;
  }
  return ReadNewObject(runtimeClass, schema);
}

CObject* CArchive::ReadNewObject(CRuntimeClass* runtimeClass, UINT schema) {
  CObject* object = runtimeClass->CreateObject();
  if (!object) AfxThrowMemoryException();
  CheckCount();
  const size_t slot = m_loadArray.size();
  m_loadArray.push_back({object, nullptr});
  ++m_nMapCount;
  const UINT savedSchema = m_nObjectSchema;
  m_nObjectSchema = schema;
  try {
    object->Serialize(*this);
  } catch (...) {
    // The half-read object is nobody's: free it, and keep later references
    // from reaching it.
    m_loadArray[slot].object = nullptr;
    delete object;
    m_nObjectSchema = savedSchema;
    throw;
  }
  m_nObjectSchema = savedSchema;
  return object;
}

// ---- strings and the structures ----

namespace {

// The length prefix of a string; `wide` is set when the string was stored
// as 16-bit characters.
DWORD ReadStringLength(CArchive& ar, bool& wide) {
  wide = false;
  BYTE byteLength;
  ar >> byteLength;
  if (byteLength < 0xFF) return byteLength;
  WORD wordLength;
  ar >> wordLength;
  if (wordLength == 0xFFFE) {
    wide = true;
    ar >> byteLength;
    if (byteLength < 0xFF) return byteLength;
    ar >> wordLength;
  }
  if (wordLength < 0xFFFF) return wordLength;
  DWORD dwordLength;
  ar >> dwordLength;
  return dwordLength;
}

// Reads count bytes in pieces, so that a damaged length ends in an
// end-of-file exception, not in one huge allocation.
std::string ReadBytes(CArchive& ar, std::uint64_t count) {
  std::string bytes;
  while (bytes.size() < count) {
    const size_t piece = static_cast<size_t>(std::min<std::uint64_t>(count - bytes.size(), kStringChunk));
    const size_t start = bytes.size();
    bytes.resize(start + piece);
    ar.EnsureRead(bytes.data() + start, static_cast<UINT>(piece));
  }
  return bytes;
}

}  // namespace

CArchive& operator<<(CArchive& ar, const CString& string) {
  const DWORD length = static_cast<DWORD>(string.GetLength());
  // A short string whose length byte and bytes fit the buffer goes there at
  // once (a project writes four strings for each of its symbols).
  if (length < 0xFF && ar.IsStoring() && static_cast<size_t>(ar.m_pBufMax - ar.m_pBufCur) > length) {
    *ar.m_pBufCur++ = static_cast<BYTE>(length);
    std::memcpy(ar.m_pBufCur, string.GetString(), length);
    ar.m_pBufCur += length;
    return ar;
  }
  if (length < 0xFF) {
    ar << static_cast<BYTE>(length);
  } else if (length < 0xFFFE) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
  } else {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
  }
  ar.Write(string.GetString(), length);
  return ar;
}

CArchive& operator<<(CArchive& ar, LPCSTR lpsz) { return ar << CString(lpsz ? lpsz : ""); }

CArchive& operator>>(CArchive& ar, CString& string) {
  bool wide = false;
  const DWORD length = ReadStringLength(ar, wide);
  if (!wide) {
    // A string read ahead whole is taken from the buffer as it lies.
    if (ar.IsLoading() && static_cast<size_t>(ar.m_pBufMax - ar.m_pBufCur) >= length) {
      string.assign(std::string_view(reinterpret_cast<const char*>(ar.m_pBufCur), length));
      ar.m_pBufCur += length;
      return ar;
    }
    string = CString(std::string_view(ReadBytes(ar, length)));
    return ar;
  }
  const std::string units = ReadBytes(ar, std::uint64_t{length} * 2);
  tv::ByteReader reader(units.data(), units.size());
  std::string ansi;
  ansi.reserve(length);
  for (DWORD i = 0; i < length; ++i) {
    char32_t unit = reader.U16();
    // A surrogate pair is one character; either way it is outside the code page.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length) {
      reader.U16();
      ++i;
      unit = 0xFFFD;
    }
    char c = '?';
    if (!tv::UnicodeToAnsi(unit, c)) c = '?';
    ansi += c;
  }
  string = CString(std::string_view(ansi));
  return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator<<(CArchive& ar, const POINT& point) { return ar << point.x << point.y; }
CArchive& operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
CArchive& operator<<(CArchive& ar, const SIZE& size) { return ar << size.cx << size.cy; }
CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
CArchive& operator<<(CArchive& ar, const RECT& rect) { return ar << rect.left << rect.top << rect.right << rect.bottom; }
CArchive& operator>>(CArchive& ar, RECT& rect) { return ar >> rect.left >> rect.top >> rect.right >> rect.bottom; }
