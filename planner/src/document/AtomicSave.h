#pragma once
// Saving a file without ever leaving it half written: the bytes go to a
// temporary file in the target's folder, which is synced to disk and then
// renamed over the target. Until Commit the target is untouched; a save
// that fails or is given up removes the temporary file and keeps the old
// target as it was.
#include <afx.h>

class CAtomicSave {
 public:
  // Creates the temporary file (empty) beside the target; CFileException
  // naming the target when the folder takes none.
  explicit CAtomicSave(const CString& target);
  // Removes the temporary file unless it was committed.
  ~CAtomicSave();
  CAtomicSave(const CAtomicSave&) = delete;
  CAtomicSave& operator=(const CAtomicSave&) = delete;

  const CString& GetTarget() const { return m_strTarget; }
  const CString& GetTempPath() const { return m_strTemp; }
  // Syncs the (closed) temporary file and renames it over the target;
  // CFileException naming the target on failure (nothing renamed).
  void Commit();
  // Renames the temporary file over the target, which its writer synced
  // before closing it; CFileException naming the target on failure.
  void CommitSynced();
  // Removes the temporary file now.
  void Discard();

 private:
  CString m_strTarget;
  CString m_strTemp;
  bool m_bDone = false;
};

// A binary file written through a CAtomicSave: what the framework's save
// gets instead of the target file itself.
class CAtomicFile : public CFile {
 public:
  explicit CAtomicFile(const CString& target);
  // Syncs, closes and commits (one sync: the file is not opened again);
  // throws on any failure (the caller then aborts).
  void Close() override;
  // Closes without throwing and removes the temporary file.
  void Abort() override;

 private:
  CAtomicSave m_save;
};
