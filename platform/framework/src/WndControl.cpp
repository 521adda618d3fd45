// CWnd as the wrapper of a hosted ActiveX control: creation by class id and
// calls by dispatch id.
#include "framework/ActiveXControl.h"
#include "framework/OleDispatchException.h"
#include "framework/Wnd.h"

#include <cstdarg>

// The last three parameters are unnamed and have no effect. The class id as text serves as the
// window class name, so an unregistered class or a parent without a window gives FALSE before
// CreateEx is reached.
BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile*, BOOL, BSTR) {
  if (!tv::IsActiveXControlRegistered(clsid) || !pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  const std::string className = tv::AnsiFromGuid(clsid);
  return CreateEx(0, className.c_str(), pszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateControl(LPCSTR pszClass, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey) {
  GUID clsid{};
  if (!tv::GuidFromAnsi(pszClass, clsid)) return FALSE;
  return CreateControl(clsid, pszWindowName, dwStyle, rect, pParentWnd, nID, pPersist, bStorage, bstrLicKey);
}

// No reference is added here. The cast goes through IDispatch to name one definite IUnknown base.
IUnknown* CWnd::GetControlUnknown() {
  tv::ActiveXControl* control = tv::FindActiveXControl(m_hWnd);
  return control ? static_cast<IUnknown*>(static_cast<IDispatch*>(control)) : nullptr;
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...) {
  va_list argList;
  va_start(argList, pbParamInfo);
  // va_end has to run on the throwing path too, so the exception is caught only to close the list
  // and is then passed on unchanged.
  try {
    tv::InvokeDispatchV(tv::FindActiveXControl(m_hWnd), dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...) {
  // The value is read by its type code; text is the code page's (LPCSTR).
  if (vtProp == VT_BSTR) vtProp = VT_BSTRA;
  // A type code must fit one byte, and VT_BYREF (0x4000) does not, so it is carried as 0x40:
  // VT_BYREF | VT_I4, 0x4003, becomes 0x43. The zero ends the list.
  BYTE params[2] = {static_cast<BYTE>((vtProp & VT_BYREF) ? ((vtProp & ~VT_BYREF) | 0x40) : vtProp), 0};
  // Only a plain VT_DISPATCH is assigned by reference; other types are put by value.
  const WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  va_list argList;
  va_start(argList, vtProp);
  try {
    tv::InvokeDispatchV(tv::FindActiveXControl(m_hWnd), dwDispID, flags, VT_EMPTY, nullptr, params, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

// A property read passes no arguments, hence the null parameter list. The cast is needed because
// InvokeHelper is not const.
void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const {
  const_cast<CWnd*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}
