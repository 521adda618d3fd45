/*
 * Holds a stream of the storage manager for the length of a scope and gives it back once, whether
 * through Release or the destructor.
 */
#include "sqelta/StreamHold.h"

#include "framework/ArchiveException.h"
#include "sqelta/StorageManager.h"
#include "storage/OleStreamFile.h"

CStreamHold::CStreamHold(CStorageManager* pStorage, LPCSTR lpszName, Mode mode)
    : m_pStorage(pStorage), m_strName(lpszName) {
  if (!m_pStorage || !lpszName) return;
  // Mode open does not create, mode create does not open, and any other mode tries both in turn.
  if (mode != create) m_pFile = m_pStorage->OpenStream(lpszName);
  if (!m_pFile && mode != open) m_pFile = m_pStorage->CreateStream(lpszName);
}

CStreamHold::~CStreamHold() { Release(); }

void CStreamHold::Release() {
  if (!m_pFile) return;
  m_pFile = nullptr;
  m_pStorage->ReleaseStream(m_strName);
}

void CheckStoredCount(std::int32_t nCount, std::uint64_t nAvailable, std::uint32_t nMinBytes) {
  if (nCount < 0 || std::uint64_t(nCount) * nMinBytes > nAvailable)
    AfxThrowArchiveException(CArchiveException::endOfFile);
}
