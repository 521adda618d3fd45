// Calls through a dispatch interface with arguments described by VTS_
// codes, as the framework's wrappers of hosted controls make them.
#include "framework/ActiveXControl.h"
#include "framework/EventSinkMap.h"
#include "framework/OleDispatchException.h"
#include "framework/String.h"

#include <algorithm>
#include <vector>

namespace tv {
namespace {

// Makes late-bound calls on an IDispatch from a C argument list and a zero-terminated string of
// type codes. InvokeDispatchV has Arguments turn each code and its argument into a VARIANT,
// reverses them into the order Invoke expects, makes the call and passes the outcome to
// StoreResult, which converts it into the caller's variable. Failures leave as exceptions. A
// VARIANT frees nothing by itself, so Arguments clears the inputs in its destructor and
// InvokeDispatchV clears the result by hand.
constexpr BYTE kByReference = 0x40;

// The arguments as variants, owning what they allocated (texts, copies).
class Arguments {
 public:
  // VariantClear frees texts and releases objects, but behind a VT_BYREF value it leaves the
  // caller's variable alone.
  ~Arguments() {
    for (VARIANT& v : values_) VariantClear(&v);
  }
  std::vector<VARIANT>& values() { return values_; }

  // Reads one argument of VTS code `code` from argList; false for a code
  // that is none.
  bool Read(BYTE code, va_list& argList) {
    VARIANT v;
    VariantInit(&v);
    if (code & kByReference) {
      const VARTYPE base = static_cast<VARTYPE>(code & ~kByReference);
      // VT_BSTRA is a code of the framework, not a type a VARIANT can hold, so it has no
      // by-reference form.
      if (base == VT_BSTRA || base > VT_UI8 || base == 0) return false;
      // For example, VT_I4 (3) with the flag arrives as 0x43 and becomes 3 | VT_BYREF, that is
      // 0x4003.
      v.vt = static_cast<VARTYPE>(base | VT_BYREF);
      v.byref = va_arg(argList, void*);
      values_.push_back(v);
      return true;
    }
    switch (code) {
      // A variadic call promotes types narrower than int to int, and float to double, so these are
      // fetched wide and narrowed here.
      case VT_I2: v.vt = VT_I2, v.iVal = static_cast<SHORT>(va_arg(argList, int)); break;
      case VT_I4: v.vt = VT_I4, v.lVal = va_arg(argList, LONG); break;
      case VT_R4: v.vt = VT_R4, v.fltVal = static_cast<FLOAT>(va_arg(argList, double)); break;
      case VT_R8: v.vt = VT_R8, v.dblVal = va_arg(argList, double); break;
      case VT_DATE: v.vt = VT_DATE, v.date = va_arg(argList, double); break;
      case VT_CY: v.vt = VT_CY, v.cyVal = va_arg(argList, CY); break;
      case VT_ERROR: v.vt = VT_ERROR, v.scode = va_arg(argList, SCODE); break;
      // A BOOL is true for any nonzero number, while automation expects exactly VARIANT_TRUE,
      // which is -1.
      case VT_BOOL: v.vt = VT_BOOL, v.boolVal = va_arg(argList, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; break;
      case VT_I1: v.vt = VT_I1, v.cVal = static_cast<CHAR>(va_arg(argList, int)); break;
      case VT_UI1: v.vt = VT_UI1, v.bVal = static_cast<BYTE>(va_arg(argList, int)); break;
      case VT_UI2: v.vt = VT_UI2, v.uiVal = static_cast<USHORT>(va_arg(argList, int)); break;
      case VT_UI4: v.vt = VT_UI4, v.ulVal = va_arg(argList, ULONG); break;
      case VT_I8: v.vt = VT_I8, v.llVal = va_arg(argList, LONGLONG); break;
      case VT_UI8: v.vt = VT_UI8, v.ullVal = va_arg(argList, ULONGLONG); break;
      case VT_BSTR: {
        const OLECHAR* text = va_arg(argList, const OLECHAR*);
        v.vt = VT_BSTR, v.bstrVal = SysAllocString(text ? text : L"");
        break;
      }
      case VT_BSTRA: v.vt = VT_BSTR, v.bstrVal = AnsiToBstr(va_arg(argList, const char*)); break;
      case VT_DISPATCH:
      case VT_UNKNOWN: {
        // Borrowed: the variant takes a reference of its own.
        IUnknown* object = va_arg(argList, IUnknown*);
        v.vt = code, v.punkVal = object;
        if (object) object->AddRef();
        break;
      }
      case VT_VARIANT: {
        const VARIANT* value = va_arg(argList, const VARIANT*);
        // A null pointer leaves v as VT_EMPTY; it is still stored, so the arguments after it keep
        // their places.
        if (value) VariantCopy(&v, value);
        break;
      }
      // The size of an argument with an unknown code is unknown too, so argList cannot be stepped
      // past it and reading has to end.
      default: return false;
    }
    values_.push_back(v);
    return true;
  }

 private:
  std::vector<VARIANT> values_;
};

// The result into the caller's variable of type vtRet.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
  if (vtRet == VT_EMPTY || !pvRet) return;
  if (vtRet == VT_VARIANT) {
    VARIANT* out = static_cast<VARIANT*>(pvRet);
    // The caller's variant must be initialised beforehand, because its old contents are freed
    // here.
    VariantClear(out);
    *out = result;
    // The plain assignment moved the contents to the caller; without this reset the VariantClear
    // in InvokeDispatchV would free them a second time.
    VariantInit(&result);
    return;
  }
  const VARTYPE target = vtRet == VT_BSTRA ? static_cast<VARTYPE>(VT_BSTR) : vtRet;
  // Converts in place, so a VT_I2 of 7 can fill a LONG; when it throws, the catch in
  // InvokeDispatchV clears the result.
  if (const HRESULT hr = VariantChangeType(&result, &result, 0, target); FAILED(hr)) AfxThrowOleException(hr);
  switch (target) {
    case VT_I2: *static_cast<SHORT*>(pvRet) = result.iVal; break;
    case VT_I4: *static_cast<LONG*>(pvRet) = result.lVal; break;
    case VT_R4: *static_cast<FLOAT*>(pvRet) = result.fltVal; break;
    case VT_R8: *static_cast<DOUBLE*>(pvRet) = result.dblVal; break;
    case VT_DATE: *static_cast<DATE*>(pvRet) = result.date; break;
    case VT_CY: *static_cast<CY*>(pvRet) = result.cyVal; break;
    case VT_ERROR: *static_cast<SCODE*>(pvRet) = result.scode; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal ? TRUE : FALSE; break;
    case VT_I1: *static_cast<CHAR*>(pvRet) = result.cVal; break;
    case VT_UI1: *static_cast<BYTE*>(pvRet) = result.bVal; break;
    case VT_UI2: *static_cast<USHORT*>(pvRet) = result.uiVal; break;
    case VT_UI4: *static_cast<ULONG*>(pvRet) = result.ulVal; break;
    case VT_I8: *static_cast<LONGLONG*>(pvRet) = result.llVal; break;
    case VT_UI8: *static_cast<ULONGLONG*>(pvRet) = result.ullVal; break;
    // Both text codes arrive here, and pvRet must point to a CString; the BSTR stays in result and
    // is freed by the caller.
    case VT_BSTR: *static_cast<CString*>(pvRet) = BstrToAnsi(result.bstrVal).c_str(); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // The caller owns the reference.
      *static_cast<IUnknown**>(pvRet) = result.punkVal;
      VariantInit(&result);
      break;
    default: AfxThrowOleException(DISP_E_BADVARTYPE);
  }
}

}  // namespace

void InvokeDispatchV(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                     const BYTE* pbParamInfo, va_list argList) {
  if (!pDispatch) AfxThrowOleException(E_NOINTERFACE);
  Arguments arguments;
  va_list args;
  // Reading goes through a copy, which is closed before the throw below, so the caller's list
  // stays its own to end.
  va_copy(args, argList);
  bool readable = true;
  for (const BYTE* code = pbParamInfo; readable && code && *code; ++code) readable = arguments.Read(*code, args);
  va_end(args);
  if (!readable) AfxThrowOleException(DISP_E_BADVARTYPE);
  std::vector<VARIANT>& values = arguments.values();
  std::reverse(values.begin(), values.end());  // the last argument first
  // A property put must name its new value. That value is the last argument, so after the reversal
  // it sits at index 0, where the single named id applies: indexes 1, 2 and value 9 become 9, 2,
  // 1.
  DISPID named = DISPID_PROPERTYPUT;
  const bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  DISPPARAMS params{values.empty() ? nullptr : values.data(), put ? &named : nullptr,
                    static_cast<UINT>(values.size()), put ? 1u : 0u};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info{};
  UINT argError = 0;
  const HRESULT hr = pDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                       vtRet == VT_EMPTY ? nullptr : &result, &info, &argError);
  if (FAILED(hr)) {
    VariantClear(&result);
    ThrowDispatchFailure(hr, info);
  }
  // The conversion may throw after Invoke has filled result, so it is cleared on this way out as
  // well.
  try {
    StoreResult(result, vtRet, pvRet);
  } catch (...) {
    VariantClear(&result);
    throw;
  }
  VariantClear(&result);
}

}  // namespace tv
