#pragma once
// COleException: an OLE operation of the framework failed (the clipboard
// could not be opened, a medium could not be made); m_sc is its status code.
#include "framework/Exception.h"
#include "framework/OleFunctions.h"

class COleException : public CException {
  DECLARE_DYNAMIC(COleException)

 public:
  COleException() = default;
  // The status code of a caught exception: m_sc of a COleException, a
  // memory or not-supported code for those, else E_UNEXPECTED.
  static SCODE PASCAL Process(const CException* pAnyException);

  SCODE m_sc = S_OK;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
