// COleVariant.
#include "framework/OleVariant.h"

#include "framework/EventSinkMap.h"  // VT_BSTRT
#include "framework/OleDateTime.h"

#include <cstring>

namespace {

// Running out of memory gets its own exception; other failure codes become an OLE exception.
// Success codes, S_FALSE included, pass through.
void Check(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
  if (FAILED(hr)) AfxThrowOleException(hr);
}

// The old value is released first, so a BSTR or interface held here does not leak. Types other
// than the three named are stored as VT_I4. VT_I2 keeps the low 16 bits: 70000 becomes 4464.
void SetInteger(VARIANT& v, LONG value, VARTYPE vt) {
  VariantClear(&v);
  switch (vt) {
    case VT_BOOL: v.vt = VT_BOOL, v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_ERROR: v.vt = VT_ERROR, v.scode = value; break;
    case VT_I2: v.vt = VT_I2, v.iVal = static_cast<SHORT>(value); break;
    default: v.vt = VT_I4, v.lVal = value; break;
  }
}

}  // namespace

COleVariant::COleVariant(const VARIANT& varSrc) {
  // VariantCopy clears its destination before it copies, so the new object must already be a valid
  // empty variant.
  VariantInit(this);
  Check(VariantCopy(this, &varSrc));
}

COleVariant::COleVariant(const VARIANT* pSrc) {
  VariantInit(this);
  if (pSrc) Check(VariantCopy(this, pSrc));
}

// The cast selects the VARIANT overload; without it this constructor would delegate to itself.
COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

COleVariant::COleVariant(LPCSTR lpszSrc) {
  VariantInit(this);
  SetString(lpszSrc, VT_BSTR);
}

COleVariant::COleVariant(LPCSTR lpszSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc) : COleVariant(static_cast<LPCSTR>(strSrc)) {}

COleVariant::COleVariant(BYTE nSrc) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetInteger(*this, nSrc, vtSrc == VT_BOOL ? VT_BOOL : VT_I2);
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetInteger(*this, lSrc, vtSrc);
}

COleVariant::COleVariant(float fltSrc) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc) {
  VariantInit(this);
  vt = VT_R8;
  dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc) {
  VariantInit(this);
  vt = VT_DATE;
  date = static_cast<DATE>(dateSrc);
}

// A destructor must not throw, so the result goes unchecked here; Clear reports it.
COleVariant::~COleVariant() { VariantClear(this); }

void COleVariant::Clear() { Check(VariantClear(this)); }

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc) {
  if (!pSrc) pSrc = this;
  if (pSrc == this && vartype == vt) return;
  // Source and destination may be the same variant: VariantChangeType then converts in place.
  Check(VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc) {
  Clear();
  // The bits move without a copy or an AddRef. Emptying the source afterwards leaves one owner;
  // otherwise both variants would free the same BSTR or interface.
  std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
  VariantInit(&varSrc);
}

// Ownership passes to the caller, who must call VariantClear on the result. This object is left
// empty, so its destructor frees nothing.
VARIANT COleVariant::Detach() {
  VARIANT out;
  std::memcpy(&out, static_cast<VARIANT*>(this), sizeof(VARIANT));
  VariantInit(this);
  return out;
}

void COleVariant::SetString(LPCSTR lpszSrc, VARTYPE vtSrc) {
  (void)vtSrc;  // VT_BSTR and VT_BSTRT both hold the text as a BSTR here
  VariantClear(this);
  BSTR text = tv::AnsiToBstr(lpszSrc);
  // The variant was cleared above and vt is not yet set, so a failed allocation leaves it VT_EMPTY
  // rather than with a stale pointer.
  if (!text) AfxThrowMemoryException();
  vt = VT_BSTR;
  bstrVal = text;
}

const COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
  if (&varSrc != this) Check(VariantCopy(this, &varSrc));
  return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc) {
  return *this = static_cast<const VARIANT&>(varSrc);
}

const COleVariant& COleVariant::operator=(LPCSTR lpszSrc) {
  SetString(lpszSrc, VT_BSTR);
  return *this;
}

const COleVariant& COleVariant::operator=(const CString& strSrc) { return *this = static_cast<LPCSTR>(strSrc); }

const COleVariant& COleVariant::operator=(BYTE nSrc) {
  VariantClear(this);
  vt = VT_UI1;
  bVal = nSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(short nSrc) {
  // A boolean stays a boolean, as the original keeps the variant's type.
  SetInteger(*this, nSrc, vt == VT_BOOL ? VT_BOOL : VT_I2);
  return *this;
}

const COleVariant& COleVariant::operator=(LONG lSrc) {
  // vt is read for the argument before SetInteger clears the variant. A variant that held VT_I2
  // becomes VT_I4.
  SetInteger(*this, lSrc, (vt == VT_BOOL || vt == VT_ERROR) ? vt : static_cast<VARTYPE>(VT_I4));
  return *this;
}

const COleVariant& COleVariant::operator=(float fltSrc) {
  VariantClear(this);
  vt = VT_R4;
  fltVal = fltSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(double dblSrc) {
  VariantClear(this);
  vt = VT_R8;
  dblVal = dblSrc;
  return *this;
}

BOOL COleVariant::operator==(const VARIANT& other) const {
  if (&other == this) return TRUE;
  // No conversion is tried: a VT_I2 of 5 and a VT_I4 of 5 are unequal.
  if (other.vt != vt) return FALSE;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return TRUE;
    // Truth is compared, not bits, so 1 equals VARIANT_TRUE, which is -1.
    case VT_BOOL: return (boolVal != 0) == (other.boolVal != 0);
    case VT_UI1:
    case VT_I1: return bVal == other.bVal;
    case VT_I2:
    case VT_UI2: return iVal == other.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return lVal == other.lVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_DATE: return date == other.date;
    case VT_CY:
    case VT_I8:
    case VT_UI8: return llVal == other.llVal;
    case VT_BSTR: {
      // A null BSTR has length 0 and so equals an empty one. Comparing by length takes in embedded
      // nulls too.
      const UINT n = SysStringByteLen(bstrVal);
      return n == SysStringByteLen(other.bstrVal) && (n == 0 || std::memcmp(bstrVal, other.bstrVal, n) == 0);
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: return punkVal == other.punkVal;
    default: return byref == other.byref;
  }
}
