/*
 * Pairs a cause code with an archive name, so a handler can tell failures apart by m_cause or get
 * text from GetErrorMessage.
 */
#pragma once
// CArchiveException: a failure while reading or writing an archive.
#include "framework/Exception.h"
#include "framework/String.h"

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema
  };

  explicit CArchiveException(int cause = CArchiveException::none,
                             LPCSTR lpszArchiveName = nullptr);

  using CException::GetErrorMessage;
  // Without the using-declaration above, this override would hide the base class's other overloads
  // of the name.
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = nullptr);
