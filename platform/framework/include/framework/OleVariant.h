#pragma once
// COleVariant: a VARIANT that owns its value (text, interfaces) and frees
// it with VariantClear; conversions throw a COleException.
#include <windows.h>

#include "framework/OleException.h"
#include "framework/String.h"

class COleDateTime;

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& varSrc);
  COleVariant(const VARIANT* pSrc);
  COleVariant(const COleVariant& varSrc);
  // Text of the code page as a BSTR (vtSrc VT_BSTR or VT_BSTRT).
  COleVariant(LPCSTR lpszSrc);
  COleVariant(LPCSTR lpszSrc, VARTYPE vtSrc);
  COleVariant(const CString& strSrc);
  COleVariant(BYTE nSrc);
  COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);  // VT_I2 or VT_BOOL
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);   // VT_I4, VT_ERROR or VT_BOOL
  COleVariant(long lSrc, VARTYPE vtSrc = VT_I4) : COleVariant(static_cast<LONG>(lSrc), vtSrc) {}
  COleVariant(float fltSrc);
  COleVariant(double dblSrc);
  COleVariant(const COleDateTime& dateSrc);
  ~COleVariant();

  void Clear();
  // Converts in place (or from pSrc into this); throws on failure.
  void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
  void Attach(VARIANT& varSrc);
  VARIANT Detach();
  void SetString(LPCSTR lpszSrc, VARTYPE vtSrc);

  operator LPVARIANT() { return this; }
  operator const VARIANT*() const { return this; }

  const COleVariant& operator=(const VARIANT& varSrc);
  const COleVariant& operator=(const COleVariant& varSrc);
  const COleVariant& operator=(LPCSTR lpszSrc);
  const COleVariant& operator=(const CString& strSrc);
  const COleVariant& operator=(BYTE nSrc);
  const COleVariant& operator=(short nSrc);
  const COleVariant& operator=(LONG lSrc);
  const COleVariant& operator=(float fltSrc);
  const COleVariant& operator=(double dblSrc);

  // Same type and value (texts compared exactly).
  BOOL operator==(const VARIANT& varSrc) const;
};
