#pragma once
// CSqlUser: one open database connection, either a connection of the SQL
// link or, when the database path names a compound file, the local object
// store. Queries and scans made on a user keep the code of each SQL link
// call in it, so ShowSqlError shows the latest failure.
#include "linquet/LinquetTypes.h"

#include <memory>

class CDBFile;

class CSqlUser {
 public:
  CSqlUser();
  // Copies share one object store: the last user that lets go of it
  // deletes it.
  CSqlUser(const CSqlUser& other);
  CSqlUser& operator=(const CSqlUser& other);
  // An open SQL connection is not closed: owners call Disconnect first.
  ~CSqlUser();

  // Non-zero on success. settingsKey names the registry sub-key of the SQL
  // link's settings; null takes the ini file beside the library.
  long Connect(TagINFOCONNECT* login, const char* settingsKey);
  int Disconnect();
  void Purge();

  int GetConnect() const { return m_nConnect; }
  int IsFileMapping() const { return m_bFileMapping; }
  void UseFileMapping(int bOn);
  CDBFile* GetFileSystem() const { return m_pStore.get(); }
  void SetDirectCopy(int bOn) { m_bDirectCopy = bOn; }
  int IsDirectCopy() const { return m_bDirectCopy; }

  int SetOption(short kind, const char* name, const char* value);
  int Commit(int commit);
  int BeginTrans(const char* name);
  int EndTrans(const char* name, int commit);
  int FlushIndexes();
  void ShowSqlError();

 protected:
  // The object store at `ansiPath`; with `begin`, its file stays open as
  // BeginTrans(nullptr) leaves it (see CDBFile::Connect).
  long ConnectObjectStore(const char* ansiPath, bool begin = false);

 public:
  // A second connection with the same login, owned by the caller; null in
  // object-store mode or when it cannot be opened.
  CSqlUser* NewConnect();

  // The code of the last SQL link call made through this user.
  int GetLastCode() const { return m_nLastCode; }
  // Keeps an SQL link result; returns it.
  int SetLastCode(int code) { return m_nLastCode = code; }

 private:
  // The object-store back end (a compound file named by path).
  static bool IsObjectStorePath(const char* ansiPath);
  int StoreDisconnect();
  int StoreCommit(int commit);
  int StoreBeginTrans(const char* name);
  int StoreEndTrans(const char* name, int commit);
  int StoreFlushIndexes();

  int m_nConnect = 0;
  int m_nLastCode = 0;
  std::shared_ptr<CDBFile> m_pStore;
  int m_bFileMapping = 0;
  int m_bDirectCopy = 0;
};
