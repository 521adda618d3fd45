#pragma once
// COleStreamFile: the framework's file interface over a stream of a
// compound file, so archives and text readers work on streams as on files.
// The open flags are the framework's CFile flags, whose values are the
// storage modes (modeReadWrite | shareExclusive is 0x12, with modeCreate and
// modeWrite 0x1011).
#include "framework/File.h"
#include "storage/ObjBase.h"

class COleStreamFile : public CFile {
  DECLARE_DYNAMIC(COleStreamFile)

 public:
  explicit COleStreamFile(LPSTREAM lpStream = nullptr);
  ~COleStreamFile() override;

  // Takes over the caller's reference.
  void Attach(LPSTREAM lpStream);
  // Hands the reference back to the caller; the file is closed after it.
  LPSTREAM Detach();
  IStream* GetStream() const { return m_lpStream; }

  BOOL OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                  DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = nullptr);
  BOOL CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                    CFileException* pError = nullptr);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;
  CString GetFilePath() const override;

  // The file-exception cause for a storage result code.
  static int CauseFromResult(HRESULT hr);

 protected:
  LPSTREAM m_lpStream;

 private:
  [[noreturn]] void ThrowResult(HRESULT hr) const;
  BOOL Fail(HRESULT hr, CFileException* pError) const;
};
