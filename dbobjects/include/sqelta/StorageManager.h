#pragma once
// CStorageManager: the object store's compound file. The file is opened on
// first use and closed when its last use is given back; that last close
// ends the file's transaction: reverted when the revert flag is set,
// committed when only the commit flag is set, otherwise dropped. Both flags
// belong to that one transaction and are cleared by the close that applies
// them. Streams are handed out shared: every holder of one name gets the
// same file object.
#include "framework/String.h"
#include "framework/TypedPtrList.h"
#include "storage/ObjBase.h"

#include <string>

class COleStreamFile;
class CStreamManager;

class CStorageManager {
 public:
  explicit CStorageManager(LPCSTR lpszPath);
  ~CStorageManager();
  CStorageManager(const CStorageManager&) = delete;
  CStorageManager& operator=(const CStorageManager&) = delete;

  // One more use of the open storage (opening it when closed); null on failure.
  IStorage* Open();
  // Creates the file; null when it is open already or cannot be created.
  IStorage* Create();
  // Gives one use back; the last one ends the transaction.
  void Close();
  // Commits while the file stays open; 0 when it is closed.
  BOOL Commit();
  // Drops every change since the last commit and closes the file whatever
  // uses are held; 0 when it is closed.
  BOOL Abort();
  // Opens the file again after Abort with the given number of uses held.
  IStorage* Reopen(int nUses);

  CStreamManager* FindStream(LPCSTR lpszName) const;
  COleStreamFile* CreateStream(LPCSTR lpszName);
  COleStreamFile* OpenStream(LPCSTR lpszName);
  BOOL ReleaseStream(LPCSTR lpszName);
  // Whether the storage holds a stream of that name (0 when the file
  // cannot be opened).
  BOOL StreamExists(LPCSTR lpszName);

  void SetCommit() { m_bCommit = TRUE; }
  void SetRevert() { m_bRevert = TRUE; }
  BOOL IsCommitSet() const { return m_bCommit; }
  BOOL IsRevertSet() const { return m_bRevert; }
  BOOL IsOpen() const { return m_pStorage != nullptr; }
  int GetUseCount() const { return m_nUse; }
  // How many times the file was opened (or created) by this manager.
  int GetFileOpens() const { return m_nFileOpens; }
  IStorage* GetStorage() const { return m_pStorage; }
  const CString& GetPath() const { return m_strPath; }

  // A stream or file name as the storage functions take it.
  static std::wstring Wide(LPCSTR lpszAnsi);

 private:
  void EndTransaction();
  void RemoveStream(CStreamManager* pStream);

  CString m_strPath;
  IStorage* m_pStorage = nullptr;
  int m_nUse = 0;
  int m_nFileOpens = 0;
  BOOL m_bCommit = FALSE;
  BOOL m_bRevert = FALSE;
  CTypedPtrList<CPtrList, CStreamManager*> m_streams{10};
};
