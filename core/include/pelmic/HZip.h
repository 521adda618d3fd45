#pragma once
// CHZip: packs files into a zip archive or unpacks one through the zip
// library's dzip and dunzip and their command structures. The object keeps
// its own copies of the archive path, the list and the destination folder,
// and points the structures at them; a copy points at its own copies.
#include <afx.h>

#include "zip/dunzip.h"
#include "zip/dzip.h"

class CHZip {
 public:
  // A non-zero option sets 0x8000 in the zip structure's options.
  CHZip(CString& archivePath, int option);
  CHZip(const CHZip& other);
  CHZip& operator=(const CHZip& other);

  // Both structures back to their first contents (the path members empty).
  void Initialize();
  void SetZipFilePath(CString& path);
  // The files to pack, or the entries to unpack (see the zip library).
  void SetListFile(CString& path);
  void SetDestDirectory(CString& path);
  void SetZipFunction(int function);
  void SetUnZipFunction(int function);
  void SetCompFactor(int factor);
  void SetOverWriteFlag(int overwrite);
  void SetSilentMode(int silent);
  void SetRecurseFlag(int recurse);
  // keepNames 0 leaves the folder names out (in both structures).
  void SetDirectoryNameFlag(int keepNames);
  void SetZipSubOptions(WORD options);

  // 1 when the library's result is 0.
  int Zip();
  int UnZip();
  int GetZipError() const { return m_nZipResult; }
  int GetUnZipError() const { return m_nUnZipResult; }
  int GetUnZipFileCount() const { return m_unzipCmd.filesUnpacked; }

  const ZIPCMDSTRUCT& GetZipCommand() const { return m_zipCmd; }
  const UNZIPCMDSTRUCT& GetUnZipCommand() const { return m_unzipCmd; }

 private:
  void FillCommands();
  // Points the text members that `from` has set at this object's copies.
  void PointAtOwnTexts(const CHZip& from);

  CString m_csZipFilePath;
  int m_nOption;
  ZIPCMDSTRUCT m_zipCmd;
  UNZIPCMDSTRUCT m_unzipCmd;
  int m_nZipResult;
  int m_nUnZipResult;
  CString m_csListFile;
  CString m_csDestDirectory;
};
