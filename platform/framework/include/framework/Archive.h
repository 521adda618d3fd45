#pragma once
// CArchive: the framework's binary serialisation over any CFile, in the
// original's byte layout so that files and clipboard records are
// interchangeable with it:
// - numbers little-endian, in the widths of the original 32-bit program:
//   int, long, LONG, UINT, DWORD and unsigned long take 4 bytes (so do
//   LONGLONG and ULONGLONG here, being long on this platform: use
//   long long for 8 bytes), short/WORD and wchar_t 2, char/BYTE/bool 1;
// - a CString as its length (a byte below 0xFF; else 0xFF and a 16-bit
//   length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length) and its
//   bytes; a string stored wide (0xFF 0xFFFE, then the length) is read and
//   converted to the code page;
// - objects and classes as tags: 0 a null object; 0xFFFF a new class (its
//   schema WORD, name length WORD, name) followed by the object; 0x8000 |
//   index a class seen before, followed by the object; an index alone an
//   object seen before; 0x7FFF and a 32-bit tag when the index is 0x7FFF or
//   more. Classes and objects share one numbering, from 1.
// Failures throw CArchiveException (end of file, bad class, bad schema, bad
// index, wrong direction), CFileException from the file below, or
// CMemoryException.
#include "framework/ArchiveException.h"
#include "framework/File.h"
#include "framework/Object.h"
#include "framework/PointerIndex.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

class CDocument;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  // Loading: nothing read ahead is left; storing: nothing waits for the file.
  BOOL IsBufferEmpty() const { return IsLoading() ? m_pBufCur == m_pBufMax : m_pBufCur == m_buffer.get(); }
  CFile* GetFile() const { return m_pFile; }

  // The schema of the object being read, once: the call resets it to -1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Raw bytes. Read returns what there is; EnsureRead throws at the end.
  UINT Read(void* lpBuf, UINT nMax);
  void EnsureRead(void* lpBuf, UINT nCount);
  void Write(const void* lpBuf, UINT nMax);
  // Writes the buffer to the file (storing) or gives the unread part of
  // the buffer back to the file (loading).
  void Flush();
  void Close();
  // Closes without writing and without throwing.
  void Abort();

  // A record's bytes written or read in one step, in place in the buffer
  // (framework/ArchiveRecord.h; a project writes and reads tens of
  // thousands of symbols' records). Storing: room for nBytes where the
  // next byte goes, the bytes waiting written to the file first when the
  // buffer's rest is shorter; null when the buffer cannot give that room.
  // The caller writes there and hands back the end of what it wrote.
  BYTE* BeginWrite(size_t nBytes);
  void EndWrite(BYTE* pEnd) { m_pBufCur = pEnd; }
  // Loading: the bytes read ahead and not yet taken, from the pointer
  // returned to *ppEnd (the buffer refilled first when none are left);
  // EndRead takes those up to pEnd. A record that runs past them is read
  // field by field instead.
  const BYTE* BeginRead(const BYTE** ppEnd);
  void EndRead(const BYTE* pEnd) { m_pBufCur = m_buffer.get() + (pEnd - m_buffer.get()); }

  // Text lines: WriteString writes the characters as they stand;
  // ReadString reads up to a line feed, dropping CR LF.
  void WriteString(LPCTSTR lpsz);
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  BOOL ReadString(CString& rString);

  // Objects and classes.
  CObject* ReadObject(const CRuntimeClass* pClass);
  void WriteObject(const CObject* pOb);
  // Enters an object in the archive's table without writing it, so that
  // later references to it become back references.
  void MapObject(const CObject* pOb);
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void SerializeClass(const CRuntimeClass* pClassRef);

  // Element counts of the collections: a WORD, or 0xFFFF and a DWORD.
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
  void SetLoadParams(UINT nGrowBy = 1024);

  CArchive& operator<<(bool b) { return WriteLittle(b ? 1 : 0, 1); }
  CArchive& operator<<(char ch) { return WriteLittle(static_cast<BYTE>(ch), 1); }
  CArchive& operator<<(signed char ch) { return WriteLittle(static_cast<BYTE>(ch), 1); }
  CArchive& operator<<(BYTE by) { return WriteLittle(by, 1); }
  CArchive& operator<<(short w) { return WriteLittle(static_cast<WORD>(w), 2); }
  CArchive& operator<<(WORD w) { return WriteLittle(w, 2); }
  CArchive& operator<<(wchar_t ch) { return WriteLittle(static_cast<WORD>(ch), 2); }
  CArchive& operator<<(int i) { return WriteLittle(static_cast<DWORD>(i), 4); }
  CArchive& operator<<(unsigned int u) { return WriteLittle(u, 4); }
  CArchive& operator<<(long l) { return WriteLittle(static_cast<DWORD>(l), 4); }
  CArchive& operator<<(unsigned long ul) { return WriteLittle(static_cast<DWORD>(ul), 4); }
  CArchive& operator<<(long long ll) { return WriteLittle(static_cast<std::uint64_t>(ll), 8); }
  CArchive& operator<<(unsigned long long ull) { return WriteLittle(ull, 8); }
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);

  CArchive& operator>>(bool& b);
  CArchive& operator>>(char& ch) { return ch = static_cast<char>(ReadLittle(1)), *this; }
  CArchive& operator>>(signed char& ch) { return ch = static_cast<signed char>(ReadLittle(1)), *this; }
  CArchive& operator>>(BYTE& by) { return by = static_cast<BYTE>(ReadLittle(1)), *this; }
  CArchive& operator>>(short& w) { return w = static_cast<short>(ReadLittle(2)), *this; }
  CArchive& operator>>(WORD& w) { return w = static_cast<WORD>(ReadLittle(2)), *this; }
  CArchive& operator>>(wchar_t& ch) { return ch = static_cast<wchar_t>(ReadLittle(2)), *this; }
  CArchive& operator>>(int& i) { return i = static_cast<int>(static_cast<DWORD>(ReadLittle(4))), *this; }
  CArchive& operator>>(unsigned int& u) { return u = static_cast<unsigned int>(ReadLittle(4)), *this; }
  CArchive& operator>>(long& l) { return l = static_cast<std::int32_t>(static_cast<DWORD>(ReadLittle(4))), *this; }
  CArchive& operator>>(unsigned long& ul) { return ul = static_cast<DWORD>(ReadLittle(4)), *this; }
  CArchive& operator>>(long long& ll) { return ll = static_cast<long long>(ReadLittle(8)), *this; }
  CArchive& operator>>(unsigned long long& ull) { return ull = ReadLittle(8), *this; }
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);

  CDocument* m_pDocument;
  CString m_strFileName;

 protected:
  UINT m_nMode;
  CFile* m_pFile;
  UINT m_nObjectSchema;

 private:
  // What an index of the archive's table stands for while loading.
  struct LoadEntry {
    CObject* object;
    CRuntimeClass* runtimeClass;
  };

  // The numbers go to and come from the buffer in place; only a number
  // that crosses the buffer's end takes the general path. A project writes
  // and reads several numbers for each of its objects.
  CArchive& WriteLittle(std::uint64_t value, int width) {
    NeedStoring();
    if (m_pBufMax - m_pBufCur < width) return WriteLittleSlow(value, width);
    for (int i = 0; i < width; ++i) m_pBufCur[i] = static_cast<BYTE>(value >> (8 * i));
    m_pBufCur += width;
    return *this;
  }
  std::uint64_t ReadLittle(int width) {
    NeedLoading();
    if (m_pBufMax - m_pBufCur < width) return ReadLittleSlow(width);
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint64_t{m_pBufCur[i]} << (8 * i);
    m_pBufCur += width;
    return value;
  }
  CArchive& WriteLittleSlow(std::uint64_t value, int width);
  std::uint64_t ReadLittleSlow(int width);
  friend CArchive& operator>>(CArchive& ar, CString& string);
  friend CArchive& operator<<(CArchive& ar, const CString& string);
  [[noreturn]] void Throw(int cause) const;
  void CheckCount() const;
  bool FillBuffer();
  void StoreClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* LoadClass(UINT* pSchema);
  // A new object of that class and schema, made, numbered and read.
  CObject* ReadNewObject(CRuntimeClass* runtimeClass, UINT schema);
  void WriteTag(DWORD index, DWORD bigFlag);
  void NeedLoading() const {
    if (!IsLoading()) Throw(CArchiveException::writeOnly);
  }
  void NeedStoring() const {
    if (!IsStoring()) Throw(CArchiveException::readOnly);
  }

  // Storing: m_pBufCur is where the next byte goes, m_pBufMax the buffer's
  // end. Loading: m_pBufCur is the next byte read ahead, m_pBufMax the end
  // of what was read.
  std::unique_ptr<BYTE[]> m_buffer;
  size_t m_nBufSize;
  BYTE* m_pBufCur = nullptr;
  BYTE* m_pBufMax = nullptr;
  DWORD m_nMapCount = 1;
  // Storing: the numbers given to the objects and, apart, to the classes
  // (a few, looked up at each change of class; the objects' table is only
  // looked into for an object that may have been written before).
  tv::PointerIndex m_storeMap;
  tv::PointerIndex m_classMap;
  // The class of an object written last whose class was written before, and its number.
  const CRuntimeClass* m_pLastClass = nullptr;
  DWORD m_nLastClassIndex = 0;
  std::vector<LoadEntry> m_loadArray;
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
  // Loading: the last tag of a class read before (0: none), the class asked
  // for with it, and the class and schema it gave.
  WORD m_wLastClassTag = 0;
  const CRuntimeClass* m_pLastClassRequested = nullptr;
  CRuntimeClass* m_pLastClassRead = nullptr;
  UINT m_nLastClassSchema = 0;  // versionable classes stored with other schemas
};

CArchive& operator<<(CArchive& ar, const CString& string);
// A literal goes out as a string, not as the bool its pointer would make.
CArchive& operator<<(CArchive& ar, LPCSTR lpsz);
CArchive& operator>>(CArchive& ar, CString& string);
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

// The geometry structures as the original writes them: their LONGs in order.
CArchive& operator<<(CArchive& ar, const POINT& point);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator<<(CArchive& ar, const SIZE& size);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, RECT& rect);
