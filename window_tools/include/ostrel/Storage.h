#pragma once
// CStorage: one compound file opened transacted, with the list of its streams
// that the program knows. Changes reach the file only through Commit;
// destroying the object without one discards them.
#include <afx.h>

#include "ostrel/StreamList.h"
#include "storage/ObjBase.h"

class CStorage {
 public:
  explicit CStorage(const char* path);
  ~CStorage();
  CStorage(const CStorage&) = delete;
  CStorage& operator=(const CStorage&) = delete;

  // The open root storage; opens an existing compound file on first use
  // (null for a plain or missing file).
  IStorage* GetStorage();
  // Makes the compound file anew, replacing a file of the path; null while
  // a root storage is open.
  IStorage* CreateStorage();
  // 1 when the commit (or the revert) succeeded; 0 when it failed or no
  // storage is open.
  int Commit();
  int Rollback();

  // Appends one CStream per stream of the root storage (the list is not
  // cleared first; sub-storages are skipped).
  int ParseStreams();
  CStreamList* GetStreamList() { return &m_streamList; }

  // These need the streams' names in the list (and the copy's target not).
  int RemoveStream(const char* name);
  int CopyStream(const char* from, const char* to);
  int SaveStreamAsFile(const char* stream, const char* file);
  // Fills the stream (made when not in the list) with the file's bytes and
  // deletes the file when deleteFile is non-zero. A file that cannot be
  // opened gives 0 and leaves the stream untouched.
  int AddStreamFromFile(const char* file, const char* stream, int deleteFile);

  // Commits, then rewrites the compound file without free space through a
  // unique temporary file beside it, which replaces the file only after its
  // own commit succeeded. The listed streams are closed first; they reopen
  // on demand. 0 leaves the file as committed.
  int Compress();

 private:
  void ReleaseRoot();
  BOOL CopyRootInto(const CString& target);

  CString m_csPath;
  IStorage* m_pRootStorage;
  CStreamList m_streamList;
};
