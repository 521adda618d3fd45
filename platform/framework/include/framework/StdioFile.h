#pragma once
// CStdioFile: a buffered file, in text mode unless opened with typeBinary.
// Text mode writes each line feed as carriage return and line feed and reads
// both line ends back as a line feed, as the original's run-time library
// does; positions and lengths count the bytes on disk.
#include "framework/File.h"

#include <string>
#include <vector>

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile();
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // Writes the text as it stands (no line end is added).
  virtual void WriteString(LPCTSTR lpsz);
  // Reads at most nMax - 1 characters up to and including the next line
  // feed, and a terminator; nullptr at the end of the file.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  // Reads the next line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 private:
  // Writes the pending output, and steps the file back over input read
  // ahead but not taken, so that the file's position is the caller's.
  void Settle() const;
  // Refills the read-ahead; false at the end of the file.
  bool FillReadAhead();
  // One character of the text as the caller sees it; -1 at the end.
  int NextChar();

  bool m_bText = true;
  mutable std::vector<char> m_readAhead;
  mutable size_t m_readPos = 0;
  mutable std::string m_pending;
};
