/*
 * Presents a block of memory as a file that can be read, written and sought. The block either
 * belongs to the object and grows through GrowFile, or is the caller's, taken by Attach and handed
 * back by Detach. Position, length and buffer size are kept apart: the length may be below the
 * buffer size, and the position may lie past the length until a write fills the gap. Write and
 * SetLength grow the buffer before they touch it, since growing may move it.
 */
#include "framework/MemFile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
  // The delegated constructor has set the members by now; Attach starts with FreeBuffer, which
  // reads them.
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { FreeBuffer(); }

void CMemFile::FreeBuffer() {
  // An attached buffer is the caller's and is only forgotten, not freed.
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  FreeBuffer();
  m_nGrowBytes = nGrowBytes;
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  // With no grow size the buffer is taken as finished contents: 100 bytes give a length of 100.
  // With a grow size of 64 the same buffer is empty room, and the length is 0.
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_bAutoDelete = FALSE;
}

// The caller gets the buffer and the file is left empty. The length is lost too, so ask for it
// first.
BYTE* CMemFile::Detach() {
  BYTE* buffer = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  return buffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes) {
  return static_cast<BYTE*>(std::memcpy(lpMemTarget, lpMemSource, nBytes));
}

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  // A fixed buffer cannot grow; an attached one with a grow size must come
  // from malloc, as with the original, since it is reallocated.
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // The size rises in whole steps: from 0 with a step of 1024, a need of 1500 bytes gives 2048.
  SIZE_T newSize = m_nBufferSize;
  while (newSize < dwNewLen) newSize += m_nGrowBytes;
  BYTE* grown = m_lpBuffer ? Realloc(m_lpBuffer, newSize) : Alloc(newSize);
  // A failed realloc leaves the old block valid, and m_lpBuffer still points to it, so the
  // contents survive the exception.
  if (!grown) AfxThrowMemoryException();
  m_lpBuffer = grown;
  m_nBufferSize = newSize;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  const LONGLONG base = nFrom == begin ? 0 : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                                              : static_cast<LONGLONG>(m_nFileSize);
  // Seeking past the end is allowed and changes no length. With a length of 10, -4 from the end
  // gives 6, while -4 from the beginning throws.
  if (nFrom > end || base + lOff < 0) AfxThrowFileException(CFileException::badSeek);
  m_nPosition = static_cast<SIZE_T>(base + lOff);
  return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > m_nBufferSize) GrowFile(static_cast<SIZE_T>(dwNewLen));
  if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
  // Cutting the file pulls the position back to the new end; the buffer keeps its size.
  if (dwNewLen < m_nPosition) m_nPosition = static_cast<SIZE_T>(dwNewLen);
  m_nFileSize = static_cast<SIZE_T>(dwNewLen);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  // Clipped to what is left: at position 7 of 10 a request for 5 bytes reads 3.
  const SIZE_T count = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
  Memcpy(static_cast<BYTE*>(lpBuf), m_lpBuffer + m_nPosition, count);
  m_nPosition += count;
  return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  const SIZE_T newEnd = m_nPosition + nCount;
  if (newEnd > m_nBufferSize) GrowFile(newEnd);
  // A gap left by seeking past the end reads as zeros.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(lpBuf), nCount);
  m_nPosition = newEnd;
  // Overwriting in the middle leaves the length as it is; only a write that ends beyond it extends
  // the file.
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

void CMemFile::Flush() {}

// The contents go with the buffer. FreeBuffer clears the pointer, so the destructor finds nothing
// more to free.
void CMemFile::Close() { FreeBuffer(); }

void CMemFile::Abort() { Close(); }
