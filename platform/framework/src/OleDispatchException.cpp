// COleDispatchException and the exceptions of failed dispatch calls.
#include "framework/OleDispatchException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(COleDispatchException, CException)

COleDispatchException::COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode), m_dwHelpContext(nHelpID), m_strDescription(lpszDescription ? lpszDescription : "") {}

// The help context is filled in even when there is no buffer for the text. Text that is too long
// is cut to leave room for the terminator, and an empty description returns FALSE although the
// buffer is terminated.
BOOL COleDispatchException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = m_dwHelpContext;
  if (!lpszError || nMaxError == 0) return FALSE;
  const size_t length = std::min<size_t>(m_strDescription.GetLength(), nMaxError - 1);
  std::memcpy(lpszError, static_cast<LPCSTR>(m_strDescription), length);
  lpszError[length] = 0;
  return length > 0;
}

// Whatever pInfo held is overwritten, not freed; the strings put in it are new and belong to the
// caller.
void PASCAL COleDispatchException::Process(EXCEPINFO* pInfo, const CException* pAnyException) {
  if (!pInfo) return;
  *pInfo = EXCEPINFO{};
  if (const auto* e = dynamic_cast<const COleDispatchException*>(pAnyException)) {
    pInfo->wCode = e->m_wCode;
    // Just one of wCode and scode is set: with a wCode, scode is 0; without one it is m_scError,
    // or E_FAIL when that is 0 too.
    pInfo->scode = e->m_wCode ? 0 : (e->m_scError ? e->m_scError : E_FAIL);
    pInfo->bstrDescription = tv::AnsiToBstr(static_cast<LPCSTR>(e->m_strDescription));
    pInfo->bstrSource = tv::AnsiToBstr(static_cast<LPCSTR>(e->m_strSource));
    pInfo->bstrHelpFile = e->m_strHelpFile.IsEmpty() ? nullptr : tv::AnsiToBstr(static_cast<LPCSTR>(e->m_strHelpFile));
    pInfo->dwHelpContext = e->m_dwHelpContext;
    return;
  }
  // For other exceptions the text stays empty if none is supplied, and the source and help file
  // stay null.
  char text[512] = {};
  if (pAnyException) pAnyException->GetErrorMessage(text, sizeof text);
  pInfo->scode = COleException::Process(pAnyException);
  pInfo->bstrDescription = tv::AnsiToBstr(text);
}

[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID) {
  throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID) {
  CString description;
  description.LoadString(nDescriptionID);
  // A help ID of -1 means that the description's string ID serves as the help context as well.
  throw new COleDispatchException(description, nHelpID == (UINT)-1 ? nDescriptionID : nHelpID, wCode);
}

namespace tv {

[[noreturn]] void ThrowDispatchFailure(HRESULT hr, EXCEPINFO& info) {
  if (hr != DISP_E_EXCEPTION) AfxThrowOleException(hr);
  // A server may put off filling in the details, so this must run before any field is read.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  auto* e = new COleDispatchException(BstrToAnsi(info.bstrDescription).c_str(), info.dwHelpContext, info.wCode);
  e->m_scError = info.wCode ? 0 : info.scode;
  e->m_strSource = BstrToAnsi(info.bstrSource).c_str();
  e->m_strHelpFile = BstrToAnsi(info.bstrHelpFile).c_str();
  // The exception has taken its texts by now. Clearing info afterwards keeps the caller from
  // freeing the same strings twice.
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
  throw e;
}

}  // namespace tv
