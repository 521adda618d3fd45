#pragma once
// CStream: one named stream of the compound file that a CStorage holds. The
// object keeps the name and reopens its stream on demand; while open it owns
// the stream file (never shared with a copy).
//
// A stream whose name contains ".ZIP" (exactly, anywhere) is zipped: its
// content is a zip archive with one item "Stream" holding the bytes, and
// ReadBytes unzips it. Zipping goes through "DZP" temporary files of the
// system's temporary folder, which are removed on every path.
#include <afx.h>

#include "storage/OleStreamFile.h"

class CStorage;

class CStream {
 public:
  CStream(CStorage* pStorage, const char* name);
  // A copy has the name and the owner, and starts closed.
  CStream(const CStream& other);
  CStream& operator=(const CStream& other);
  ~CStream();

  const char* GetName() const { return m_csName; }
  int Is(const char* name) const;
  int IsZipped() const;

  // Create replaces a stream of the name and opens it for writing; null when
  // already open or when it cannot be made. Open gives the open file, or
  // opens the existing stream for reading and writing.
  COleStreamFile* Create();
  COleStreamFile* Open();
  int Close();
  // A closed stream is opened for these and closed again.
  DWORD GetSize();
  int Empty();
  int Rename(const char* newName);

  // The whole stream (unzipped when zipped) in a movable, zero-initialised
  // global block that the caller frees; null with size 0 on failure. An
  // empty stream gives null too: a block of 0 bytes cannot be locked.
  HGLOBAL ReadBytes(DWORD& size);
  // zip 0 appends the bytes to the stream. zip non-zero replaces the
  // stream's content with a zip archive of the bytes (which reads back
  // unzipped only under a ".ZIP" name). When zipping fails the bytes are
  // appended plainly instead, so that they are not lost.
  int WriteBytes(const void* data, UINT length, int zip);
  // Replaces the plain stream by one named "<name>.ZIP" holding it zipped.
  // On success (1) the plain stream is removed from the file and the list,
  // which deletes this object: the caller must not use it after. On failure
  // (0) the object stays; the plain stream is untouched. 1 at once for a
  // stream that is zipped already.
  int ZipStream();
  // The unzipped bytes of a zipped stream. Refuses an archive whose item
  // declares more than kMaxUnzippedSize bytes, or whose extraction gives
  // another size than declared.
  HGLOBAL Unzip(DWORD& size);

  static constexpr DWORD kMaxUnzippedSize = 256u << 20;

 protected:
  // Zips the bytes as the item "Stream" into a new "DZP" temporary file and
  // hands its path back; 0, with no file left, when zipping fails.
  int ZipToFile(const void* data, DWORD length, CString& archivePath);

 private:
  IStorage* RootStorage() const;
  HGLOBAL ReadPlain(DWORD& size);
  int AppendPlain(const void* data, UINT length);
  int WriteZipped(const void* data, UINT length);

  CString m_csName;
  COleStreamFile* m_pStreamFile;
  CStorage* m_pStorage;
};
