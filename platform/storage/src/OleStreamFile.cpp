/*
 * Makes an IStream usable as a CFile by forwarding file operations to it and turning a failing
 * HRESULT into a CFileException. OpenStream and CreateStream report failure through pError and
 * return FALSE, while the reading, writing and positioning calls throw. The object owns one
 * reference, taken over by the constructor or Attach and given up by Detach or Close. Those
 * throwing calls use m_lpStream without a test, so a stream has to be attached first.
 */
#include "storage/OleStreamFile.h"

#include "win32/WinText.h"

#include <string>

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

// Converts byte by byte, one wide character for each; a null name gives an empty string.
std::wstring WideName(LPCTSTR name) {
  std::wstring wide;
  for (const char* p = name; p && *p; ++p) wide.push_back(static_cast<wchar_t>(tv::AnsiToUnicode(*p)));
  return wide;
}

}  // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile() {
  if (m_lpStream) Abort();
}

// Takes over the caller's reference without an AddRef, after releasing the stream held before. The
// name goes because it belonged to that stream.
void COleStreamFile::Attach(LPSTREAM lpStream) {
  if (m_lpStream) m_lpStream->Release();
  m_lpStream = lpStream;
  m_strFileName.Empty();
}

// There is no Release here: the caller now owns the reference, and the destructor finds null.
LPSTREAM COleStreamFile::Detach() {
  LPSTREAM stream = m_lpStream;
  m_lpStream = nullptr;
  return stream;
}

// Several results share a cause and unlisted ones become genericException, so the callers also
// pass on the exact HRESULT as the OS error.
int COleStreamFile::CauseFromResult(HRESULT hr) {
  switch (hr) {
    case STG_E_FILENOTFOUND: return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND:
    case STG_E_INVALIDNAME: return CFileException::badPath;
    case STG_E_TOOMANYOPENFILES: return CFileException::tooManyOpenFiles;
    case STG_E_ACCESSDENIED:
    case STG_E_DISKISWRITEPROTECTED: return CFileException::accessDenied;
    case STG_E_SHAREVIOLATION: return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION: return CFileException::lockViolation;
    case STG_E_MEDIUMFULL: return CFileException::diskFull;
    case STG_E_SEEKERROR: return CFileException::badSeek;
    case STG_E_READFAULT:
    case STG_E_WRITEFAULT: return CFileException::hardIO;
    case STG_E_INVALIDHANDLE:
    case STG_E_REVERTED:
    case STG_E_DOCFILECORRUPT: return CFileException::invalidFile;
    default: return CFileException::genericException;
  }
}

void COleStreamFile::ThrowResult(HRESULT hr) const {
  AfxThrowFileException(CauseFromResult(hr), hr, m_strFileName);
}

BOOL COleStreamFile::Fail(HRESULT hr, CFileException* pError) const {
  if (pError) {
    pError->m_cause = CauseFromResult(hr);
    pError->m_lOsError = hr;
    pError->m_strFileName = m_strFileName;
  }
  return FALSE;
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError) {
  // Set before the call so that Fail can put the name into the error.
  m_strFileName = lpszStreamName;
  const std::wstring name = WideName(lpszStreamName);
  IStream* stream = nullptr;
  // modeCreate is masked out because this call opens an existing stream; the other flag bits pass
  // through as given.
  const HRESULT hr = lpStorage->OpenStream(name.c_str(), nullptr, nOpenFlags & ~modeCreate, 0, &stream);
  if (FAILED(hr)) return Fail(hr, pError);
  Attach(stream);
  // Attach has just cleared the name, so it is set again.
  m_strFileName = lpszStreamName;
  return TRUE;
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError) {
  m_strFileName = lpszStreamName;
  const std::wstring name = WideName(lpszStreamName);
  IStream* stream = nullptr;
  const HRESULT hr = lpStorage->CreateStream(name.c_str(), nOpenFlags, 0, 0, &stream);
  if (FAILED(hr)) return Fail(hr, pError);
  Attach(stream);
  m_strFileName = lpszStreamName;
  return TRUE;
}

ULONGLONG COleStreamFile::GetPosition() const {
  ULARGE_INTEGER pos{};
  LARGE_INTEGER zero{};
  // A move by zero from the current position changes nothing and reports where the stream stands.
  if (const HRESULT hr = m_lpStream->Seek(zero, STREAM_SEEK_CUR, &pos); FAILED(hr)) ThrowResult(hr);
  return pos.QuadPart;
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
  LARGE_INTEGER move{};
  move.QuadPart = lOff;
  ULARGE_INTEGER pos{};
  // A stream refuses a position before its start as an invalid function;
  // for a file that is a bad seek.
  if (const HRESULT hr = m_lpStream->Seek(move, nFrom, &pos); FAILED(hr))
    AfxThrowFileException(hr == STG_E_INVALIDFUNCTION ? CFileException::badSeek : CauseFromResult(hr), hr,
                          m_strFileName);
  return pos.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const {
  STATSTG stat{};
  // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed here.
  if (const HRESULT hr = m_lpStream->Stat(&stat, STATFLAG_NONAME); FAILED(hr)) ThrowResult(hr);
  return stat.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen) {
  ULARGE_INTEGER size{};
  size.QuadPart = dwNewLen;
  if (const HRESULT hr = m_lpStream->SetSize(size); FAILED(hr)) ThrowResult(hr);
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount) {
  ULONG read = 0;
  if (const HRESULT hr = m_lpStream->Read(lpBuf, nCount, &read); FAILED(hr)) ThrowResult(hr);
  // A count below nCount is not an error but the caller's sign that the stream has ended.
  return read;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount) {
  ULONG written = 0;
  const HRESULT hr = m_lpStream->Write(lpBuf, nCount, &written);
  if (FAILED(hr)) ThrowResult(hr);
  // A short write is a full disk, never a silent loss.
  if (written < nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void COleStreamFile::Flush() {
  if (const HRESULT hr = m_lpStream->Commit(STGC_DEFAULT); FAILED(hr)) ThrowResult(hr);
}

// Clearing the pointer makes a second Close harmless. Nothing is committed here; that is left to
// Flush.
void COleStreamFile::Close() {
  if (m_lpStream) {
    m_lpStream->Release();
    m_lpStream = nullptr;
  }
  m_strFileName.Empty();
}

// Only drops the reference; it does not undo what was written.
void COleStreamFile::Abort() { Close(); }

CString COleStreamFile::GetFilePath() const { return m_strFileName; }
