#pragma once
// Event sink maps: a container window (a dialog, a view) names, per hosted
// control id and event dispatch id, the member that handles the event:
//
//   BEGIN_EVENTSINK_MAP(CMyDlg, CDialog)
//     ON_EVENT(CMyDlg, 27040, -602 /* KeyDown */, OnKeyDownSheet, VTS_PI2 VTS_I2)
//   END_EVENTSINK_MAP()
//
// The handler's own parameter types say how each event argument is
// unpacked (short, LONG, float, double, LPCSTR, BSTR, IDispatch*, VARIANT
// and pointers to them for by-reference arguments); the VTS_ string tells
// apart the types C++ cannot (a BOOL is an int here). A by-reference
// argument that the control passes by value reaches the handler as a
// pointer to a copy.
#include <windows.h>

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// ---- The VTS_ parameter strings ----
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_WBSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_BSTR "\x0E"  // an LPCSTR: this is a single-byte program
#define VT_BSTRA 14
#define VT_BSTRT VT_BSTRA
#define VTS_I1 "\x10"
#define VTS_UI1 "\x11"
#define VTS_UI2 "\x12"
#define VTS_UI4 "\x13"
#define VTS_I8 "\x14"
#define VTS_UI8 "\x15"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PCY "\x46"
#define VTS_PDATE "\x47"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PSCODE "\x4A"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PUNKNOWN "\x4D"
#define VTS_PI1 "\x50"
#define VTS_PUI1 "\x51"
#define VTS_PUI2 "\x52"
#define VTS_PUI4 "\x53"
#define VTS_NONE nullptr

// Short forms of the original for the two commonest properties.
#define VTS_COLOR VTS_I4
#define VTS_HANDLE VTS_I4

class CCmdTarget;

struct AFX_EVENTSINKMAP_ENTRY {
  UINT nCtlID;
  DISPID dispid;
  const BYTE* pbParams;
  // Unpacks the arguments and calls the handler on pTarget.
  HRESULT (*pfnCall)(CCmdTarget* pTarget, const BYTE* pbParams, DISPPARAMS* pParams);
};

struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

namespace tv::events {

// One argument of a handler, unpacked from its VARIANTARG.
template <typename T, typename = void>
struct Slot;

// Plain values: converted to the type the handler takes.
template <typename T>
struct Slot<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  T value{};
  HRESULT Load(const VARIANTARG& arg, BYTE vts) {
    VARTYPE vt = VT_I4;
    if (vts == VT_BOOL) {
      vt = VT_BOOL;
    } else if constexpr (std::is_floating_point_v<T>) {
      vt = sizeof(T) == sizeof(float) ? VT_R4 : VT_R8;
    } else if constexpr (sizeof(T) == 1) {
      vt = std::is_signed_v<T> ? VT_I1 : VT_UI1;
    } else if constexpr (sizeof(T) == 2) {
      vt = std::is_signed_v<T> ? VT_I2 : VT_UI2;
    } else if constexpr (sizeof(T) == 8) {
      vt = std::is_signed_v<T> ? VT_I8 : VT_UI8;
    } else {
      vt = std::is_signed_v<T> ? VT_I4 : VT_UI4;
    }
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = VariantChangeType(&v, &arg, 0, vt);
    if (FAILED(hr)) return hr;
    switch (vt) {
      case VT_BOOL: value = static_cast<T>(v.boolVal ? 1 : 0); break;
      case VT_R4: value = static_cast<T>(v.fltVal); break;
      case VT_R8: value = static_cast<T>(v.dblVal); break;
      case VT_I1: value = static_cast<T>(v.cVal); break;
      case VT_UI1: value = static_cast<T>(v.bVal); break;
      case VT_I2: value = static_cast<T>(v.iVal); break;
      case VT_UI2: value = static_cast<T>(v.uiVal); break;
      case VT_I8: value = static_cast<T>(v.llVal); break;
      case VT_UI8: value = static_cast<T>(v.ullVal); break;
      case VT_UI4: value = static_cast<T>(v.ulVal); break;
      default: value = static_cast<T>(v.lVal); break;
    }
    return S_OK;
  }
  T Get() { return value; }
};

// Text of the code page (LPCSTR).
template <>
struct Slot<const char*> {
  std::string text;
  HRESULT Load(const VARIANTARG& arg, BYTE) {
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = VariantChangeType(&v, &arg, 0, VT_BSTR);
    if (FAILED(hr)) return hr;
    text = tv::BstrToAnsi(v.bstrVal);
    VariantClear(&v);
    return S_OK;
  }
  const char* Get() { return text.c_str(); }
};

// A BSTR by value, borrowed from the event (or converted when the control
// passes another type).
template <>
struct Slot<BSTR> {
  BSTR value = nullptr;
  BSTR converted = nullptr;
  ~Slot() { SysFreeString(converted); }
  HRESULT Load(const VARIANTARG& arg, BYTE) {
    if (arg.vt == VT_BSTR) {
      value = arg.bstrVal;
      return S_OK;
    }
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = VariantChangeType(&v, &arg, 0, VT_BSTR);
    if (FAILED(hr)) return hr;
    value = converted = v.bstrVal;
    return S_OK;
  }
  BSTR Get() { return value; }
};

// The variant itself (const VARIANT& or VARIANT*).
template <>
struct Slot<VARIANT> {
  VARIANT* value = nullptr;
  HRESULT Load(const VARIANTARG& arg, BYTE) {
    value = const_cast<VARIANT*>(&arg);
    if (arg.vt == (VT_VARIANT | VT_BYREF) && arg.pvarVal) value = arg.pvarVal;
    return S_OK;
  }
  VARIANT& Get() { return *value; }
};
template <>
struct Slot<VARIANT*> : Slot<VARIANT> {
  VARIANT* Get() { return value; }
};

// Interfaces, borrowed for the call.
template <typename I>
struct Slot<I*, std::enable_if_t<std::is_base_of_v<IUnknown, I>>> {
  I* value = nullptr;
  HRESULT Load(const VARIANTARG& arg, BYTE) {
    const VARTYPE base = static_cast<VARTYPE>(arg.vt & ~VT_BYREF);
    if (base != VT_DISPATCH && base != VT_UNKNOWN && base != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    IUnknown* unknown = (arg.vt & VT_BYREF) ? (arg.ppunkVal ? *arg.ppunkVal : nullptr) : arg.punkVal;
    value = static_cast<I*>(unknown);
    return S_OK;
  }
  I* Get() { return value; }
};

// By reference: the control's own cell when it passes one of the handler's
// type, else a copy of the value.
template <typename T>
struct Slot<T*, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, BSTR>>> {
  Slot<std::conditional_t<std::is_same_v<T, BSTR>, const char*, T>> copy;
  T* target = nullptr;
  BSTR copiedText = nullptr;
  ~Slot() { SysFreeString(copiedText); }
  HRESULT Load(const VARIANTARG& arg, BYTE vts) {
    if ((arg.vt & VT_BYREF) && arg.byref && OwnCell(arg.vt & ~VT_BYREF)) {
      target = static_cast<T*>(arg.byref);
      return S_OK;
    }
    const VARIANTARG* value = &arg;
    if (arg.vt == (VT_VARIANT | VT_BYREF) && arg.pvarVal) value = arg.pvarVal;
    const HRESULT hr = copy.Load(*value, static_cast<BYTE>(vts & ~0x40));
    if (FAILED(hr)) return hr;
    if constexpr (std::is_same_v<T, BSTR>) {
      copiedText = tv::AnsiToBstr(copy.Get());
      target = &copiedText;
    } else {
      target = &copy.value;
    }
    return S_OK;
  }
  T* Get() { return target; }

 private:
  static bool OwnCell(int vt) {
    if constexpr (std::is_same_v<T, BSTR>) {
      return vt == VT_BSTR;
    } else if constexpr (std::is_floating_point_v<T>) {
      return vt == (sizeof(T) == sizeof(float) ? VT_R4 : VT_R8) || (sizeof(T) == 8 && vt == VT_DATE);
    } else if constexpr (sizeof(T) == 2) {
      return vt == VT_I2 || vt == VT_UI2 || vt == VT_BOOL;
    } else if constexpr (sizeof(T) == 4) {
      return vt == VT_I4 || vt == VT_UI4 || vt == VT_INT || vt == VT_UINT || vt == VT_ERROR;
    } else if constexpr (sizeof(T) == 1) {
      return vt == VT_I1 || vt == VT_UI1;
    } else {
      return vt == VT_I8 || vt == VT_UI8 || vt == VT_CY;
    }
  }
};

template <typename C, typename R, typename... A, size_t... I>
HRESULT CallWith(C* target, R (C::*pfn)(A...), const BYTE* vts, DISPPARAMS* params, std::index_sequence<I...>) {
  const UINT count = sizeof...(A);
  if (!params || params->cArgs != count || (count && !params->rgvarg)) return DISP_E_BADPARAMCOUNT;
  const size_t vtsLength = vts ? std::strlen(reinterpret_cast<const char*>(vts)) : 0;
  std::tuple<Slot<std::remove_cv_t<std::remove_reference_t<A>>>...> slots;
  HRESULT hr = S_OK;
  // The arguments lie in rgvarg last first.
  ((hr = SUCCEEDED(hr) ? std::get<I>(slots).Load(params->rgvarg[count - 1 - I], I < vtsLength ? vts[I] : 0) : hr),
   ...);
  if (FAILED(hr)) return hr;
  (target->*pfn)(std::get<I>(slots).Get()...);
  return S_OK;
}

template <typename C, auto Handler>
struct Thunk;

template <typename C, typename Owner, typename R, typename... A, R (Owner::*Handler)(A...)>
struct Thunk<C, Handler> {
  static HRESULT Call(CCmdTarget* target, const BYTE* vts, DISPPARAMS* params) {
    auto* object = dynamic_cast<C*>(target);
    if (!object) return E_UNEXPECTED;
    return CallWith<Owner, R, A...>(object, Handler, vts, params, std::index_sequence_for<A...>{});
  }
};

// The entry of the map chain for a control's event, or null.
const AFX_EVENTSINKMAP_ENTRY* FindEntry(const AFX_EVENTSINKMAP* pMap, UINT nCtlID, DISPID dispid);

}  // namespace tv::events

#define DECLARE_EVENTSINK_MAP()                                \
 protected:                                                    \
  static const AFX_EVENTSINKMAP* PASCAL GetThisEventSinkMap(); \
  const AFX_EVENTSINKMAP* GetEventSinkMap() const override;    \
                                                               \
 public:

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
  const AFX_EVENTSINKMAP* PASCAL theClass::GetThisEventSinkMap() {                            \
    using TheBaseClass = baseClass;                                                           \
    static const AFX_EVENTSINKMAP_ENTRY _eventsinkEntries[] = {
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)                             \
  {static_cast<UINT>(id), static_cast<DISPID>(dispid), reinterpret_cast<const BYTE*>(vtsParams), \
   &tv::events::Thunk<theClass, &theClass::pfnHandler>::Call},

#define END_EVENTSINK_MAP()                                                                       \
  {0, 0, nullptr, nullptr}};                                                                      \
  static const AFX_EVENTSINKMAP eventsinkMap = {&TheBaseClass::GetThisEventSinkMap, _eventsinkEntries}; \
  return &eventsinkMap;                                                                           \
  }
