#include "framework/SharedFile.h"

#include "framework/Exception.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

// The block is freed here: the base class's destructor would free the
// buffer as malloc'd memory.
CSharedFile::~CSharedFile() { Close(); }

void CSharedFile::Close() {
  CMemFile::Close();
  // An empty (discarded) block has no buffer for the base class to free.
  if (m_hGlobalMemory) GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach() {
  HGLOBAL block = m_hGlobalMemory;
  const SIZE_T length = m_nFileSize;
  if (block) GlobalUnlock(block);
  m_hGlobalMemory = nullptr;
  CMemFile::Detach();
  if (!block) return GlobalAlloc(m_nAllocFlags, 0);
  // The block grew in steps; a reader that sizes it must see only the data.
  if (length < GlobalSize(block))
    if (HGLOBAL shrunk = GlobalReAlloc(block, length, GMEM_MOVEABLE)) block = shrunk;
  return block;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  Close();
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = hGlobalMemory ? static_cast<BYTE*>(GlobalLock(hGlobalMemory)) : nullptr;
  m_nBufferSize = m_nFileSize = m_lpBuffer ? GlobalSize(hGlobalMemory) : 0;
  m_nPosition = 0;
  m_bAllowGrow = bAllowGrow;
  m_bAutoDelete = TRUE;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
  HGLOBAL block = GlobalAlloc(m_nAllocFlags, nBytes);
  if (!block) return nullptr;
  if (m_hGlobalMemory) GlobalFree(m_hGlobalMemory);  // an empty block given to SetHandle
  m_hGlobalMemory = block;
  return static_cast<BYTE*>(GlobalLock(block));
}

BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes) {
  if (!m_hGlobalMemory) return nullptr;
  GlobalUnlock(m_hGlobalMemory);
  HGLOBAL grown = GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
  if (grown) m_hGlobalMemory = grown;
  BYTE* data = static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
  return grown ? data : nullptr;
}

void CSharedFile::Free(BYTE*) {
  if (!m_hGlobalMemory) return;
  GlobalUnlock(m_hGlobalMemory);
  GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = nullptr;
}

void CSharedFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen > m_nBufferSize && !m_bAllowGrow) AfxThrowMemoryException();
  CMemFile::GrowFile(dwNewLen);
}
