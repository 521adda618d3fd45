/*
 * Shares one open stream among several users by counting them. A successful Create or Open also
 * holds the owner's storage open once, and the matching Release gives that back; the last Release
 * closes and deletes the stream file. When a stream cannot be created or opened, the storage is
 * closed again at once so that the pairs stay balanced.
 */
#include "sqelta/StreamManager.h"

#include "sqelta/StorageManager.h"
#include "storage/OleStreamFile.h"

namespace {
constexpr DWORD kCreateMode = 0x1011;  // create, share-exclusive, write
constexpr DWORD kOpenMode = 0x12;      // share-exclusive, read-write
}  // namespace

CStreamManager::CStreamManager(CStorageManager* pOwner, LPCSTR lpszName) : m_strName(lpszName), m_pOwner(pOwner) {}

CStreamManager::~CStreamManager() { DestroyFile(); }

// Aborts the file instead of closing it, and leaves the use count and the owner's storage as they
// are.
void CStreamManager::DestroyFile() {
  if (!m_pFile) return;
  m_pFile->Abort();
  delete m_pFile;
  m_pFile = nullptr;
}

COleStreamFile* CStreamManager::Create() {
  if (m_pFile) return nullptr;
  IStorage* storage = m_pOwner->Open();
  if (!storage) return nullptr;
  m_pFile = new COleStreamFile;
  if (!m_pFile->CreateStream(storage, m_strName, kCreateMode)) {
    delete m_pFile;
    m_pFile = nullptr;
    m_pOwner->Close();
    return nullptr;
  }
  m_nUse = 1;
  return m_pFile;
}

COleStreamFile* CStreamManager::Open() {
  IStorage* storage = m_pOwner->Open();
  if (!storage) return nullptr;
  if (!m_pFile) {
    m_pFile = new COleStreamFile;
    if (!m_pFile->OpenStream(storage, m_strName, kOpenMode)) {
      delete m_pFile;
      m_pFile = nullptr;
      m_pOwner->Close();
      return nullptr;
    }
  }
  ++m_nUse;
  return m_pFile;
}

BOOL CStreamManager::Release() {
  if (--m_nUse <= 0) {
    m_nUse = 0;
    if (m_pFile) {
      // Closing a stream writes nothing back: the storage's commit does.
      m_pFile->Close();
      delete m_pFile;
      m_pFile = nullptr;
    }
  }
  m_pOwner->Close();
  return TRUE;
}
