#pragma once
// COleDispatchException: a control (or an automation object) refused a
// call with an exception of its own: its code, description, source and
// help context, as the dispatch interface reported them.
#include <windows.h>

#include "framework/Exception.h"
#include "framework/OleException.h"
#include "framework/String.h"

class COleDispatchException : public CException {
  DECLARE_DYNAMIC(COleDispatchException)

 public:
  COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode);

  using CException::GetErrorMessage;
  // The description (empty: FALSE); the help context when asked.
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  // Fills a dispatch interface's exception record from any exception (a
  // control's Invoke reports its failures this way).
  static void PASCAL Process(EXCEPINFO* pInfo, const CException* pAnyException);

  WORD m_wCode;         // the control's error code, or 0 with m_scError
  SCODE m_scError = 0;  // the status code when m_wCode is 0
  DWORD m_dwHelpContext;
  CString m_strHelpFile;
  CString m_strDescription;
  CString m_strSource;
};

[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID = 0);
[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID = (UINT)-1);

namespace tv {
// The exception a dispatch call's failure gives: the record's own for
// DISP_E_EXCEPTION, else a COleException of hr. The record's strings are
// freed.
[[noreturn]] void ThrowDispatchFailure(HRESULT hr, EXCEPINFO& info);
}  // namespace tv
