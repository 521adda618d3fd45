/*
 * Adds buffered and optionally text-mode reading and writing on top of CFile. Reads are served
 * from m_readAhead and writes collect in m_pending; a change of direction first calls Settle,
 * which writes the pending bytes or seeks back over the unread ones, so the two never hold data
 * together. Seek, GetLength and SetLength settle first as well. In text mode CR LF is read as one
 * line feed, and a line feed is written as CR LF.
 */
#include "framework/StdioFile.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr size_t kBufferSize = 4096;
}

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
  // The base destructor would not see this class's buffers.
  if (m_hFile != hFileNull && m_bCloseOnDelete) {
    // An exception must not leave a destructor, so a failed last write is swallowed here and the
    // file is abandoned.
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
      Abort();
    }
  }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_readAhead.clear();
  m_readPos = 0;
  m_pending.clear();
  m_bText = !(nOpenFlags & typeBinary);
  return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

void CStdioFile::Settle() const {
  if (!m_pending.empty()) {
    std::string out;
    // Emptied before the write, so that a write that throws is not repeated by a later Settle. The
    // qualified CFile calls matter: this class's own Write would buffer again and its Seek would
    // come back here.
    out.swap(m_pending);
    const_cast<CStdioFile*>(this)->CFile::Write(out.data(), static_cast<UINT>(out.size()));
  }
  if (m_readPos < m_readAhead.size()) {
    const LONGLONG unread = static_cast<LONGLONG>(m_readAhead.size() - m_readPos);
    const_cast<CStdioFile*>(this)->CFile::Seek(-unread, current);
  }
  m_readAhead.clear();
  m_readPos = 0;
}

bool CStdioFile::FillReadAhead() {
  if (m_readPos < m_readAhead.size()) return true;
  if (!m_pending.empty()) Settle();
  m_readAhead.resize(kBufferSize);
  m_readPos = 0;
  const UINT got = CFile::Read(m_readAhead.data(), kBufferSize);
  m_readAhead.resize(got);
  return got > 0;
}

int CStdioFile::NextChar() {
  if (!FillReadAhead()) return -1;
  // Copied out first, since looking past a CR at the end of the block refills the buffer.
  const char c = m_readAhead[m_readPos++];
  if (m_bText && c == '\r') {
    // CR LF is one line feed; a carriage return on its own stays.
    if (FillReadAhead() && m_readAhead[m_readPos] == '\n') {
      ++m_readPos;
      return '\n';
    }
  }
  return static_cast<unsigned char>(c);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  auto* out = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const int c = NextChar();
    if (c < 0) break;
    out[done++] = static_cast<char>(c);
  }
  return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (!m_readAhead.empty()) Settle();
  const auto* in = static_cast<const char*>(lpBuf);
  for (UINT i = 0; i < nCount; ++i) {
    if (m_bText && in[i] == '\n') m_pending += '\r';
    m_pending += in[i];
  }
  if (m_pending.size() >= kBufferSize) Settle();
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT length = 0;
  while (length + 1 < nMax) {
    const int c = NextChar();
    if (c < 0) break;
    lpsz[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[length] = '\0';
  // The line feed is kept in the buffer, unlike in the CString overload. Null means the end of the
  // file with nothing read; an nMax of 1 has room for the terminator alone and gives an empty
  // string.
  return length == 0 && nMax > 1 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  int c = NextChar();
  if (c < 0) {
    rString.Empty();
    return FALSE;
  }
  // An empty line gives TRUE and an empty string. A last line without a line feed still counts as
  // a line.
  while (c >= 0 && c != '\n') {
    line += static_cast<char>(c);
    c = NextChar();
  }
  rString = CString(std::string_view(line));
  return TRUE;
}

ULONGLONG CStdioFile::GetPosition() const {
  // After 10 bytes of a first block of 4096 are consumed, this gives 4096 + 0 - 4086 = 10.
  return CFile::GetPosition() + m_pending.size() - (m_readAhead.size() - m_readPos);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  Settle();
  return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetLength() const {
  Settle();
  return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  Settle();
  CFile::SetLength(dwNewLen);
}

// Hands the buffered text to the file; like the run-time library's flush,
// it does not force the data to the disk.
void CStdioFile::Flush() {
  if (m_hFile != hFileNull) Settle();
}

void CStdioFile::Close() {
  if (m_hFile != hFileNull) {
    try {
      Settle();
    } catch (CException*) {
      // Lets go of the file even though the write failed, while the caller still gets the
      // exception.
      CFile::Abort();
      throw;
    }
  }
  CFile::Close();
}

void CStdioFile::Abort() {
  m_pending.clear();
  m_readAhead.clear();
  m_readPos = 0;
  CFile::Abort();
}
