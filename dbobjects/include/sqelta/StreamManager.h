#pragma once
// CStreamManager: one named stream of the store's compound file, shared by
// its holders; each holder also holds one use of the storage.
#include "framework/String.h"

class COleStreamFile;
class CStorageManager;

class CStreamManager {
 public:
  CStreamManager(CStorageManager* pOwner, LPCSTR lpszName);
  ~CStreamManager();
  CStreamManager(const CStreamManager&) = delete;
  CStreamManager& operator=(const CStreamManager&) = delete;

  // Creates (or replaces) the stream; null when it is open already.
  COleStreamFile* Create();
  // One more holder of the stream, opening it when closed.
  COleStreamFile* Open();
  // One holder less; the last closes the stream. Always 1.
  BOOL Release();

  const CString& GetName() const { return m_strName; }
  int GetUseCount() const { return m_nUse; }

 private:
  void DestroyFile();

  CString m_strName;
  int m_nUse = 0;
  COleStreamFile* m_pFile = nullptr;
  CStorageManager* m_pOwner;
};
