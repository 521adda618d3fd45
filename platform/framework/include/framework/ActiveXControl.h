#pragma once
// ActiveX controls hosted by the framework's windows. A control is made by
// a factory registered under its class id; the class id ("{...}") is a
// window class too, so CWnd::CreateControl and dialog templates whose
// control class is the class id both make it. The container drives it
// through its dispatch interface (CWnd::InvokeHelper, GetProperty,
// SetProperty) and receives its events through the event sink map of the
// control's parent window (framework/EventSinkMap.h).
#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <functional>
#include <initializer_list>

namespace tv {

// The object behind a control window. The window holds one reference and
// releases it when it is destroyed.
class ActiveXControl : public IDispatch {
 public:
  ActiveXControl() = default;
  ActiveXControl(const ActiveXControl&) = delete;
  ActiveXControl& operator=(const ActiveXControl&) = delete;

  // The control's window, a child of its container; set before WM_CREATE.
  HWND m_hWnd = nullptr;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // The control has no type library: callers use dispatch ids.
  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;

  // Messages of the control's window; DefWindowProc unless overridden.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Sends an event to the container's sink map; the arguments in call
  // order (the first one first). S_FALSE when no entry takes it.
  HRESULT FireEvent(DISPID dispid, std::initializer_list<VARIANTARG> args);
  HRESULT FireEvent(DISPID dispid, DISPPARAMS* params);

 protected:
  ~ActiveXControl() override = default;

 private:
  std::atomic<ULONG> m_refs{1};
};

// Makes a new control (one reference, which the window takes over).
using ActiveXFactory = std::function<ActiveXControl*()>;

// The control of class id pszClassId ("{XXXXXXXX-...}", any case) is made
// by factory from now on; a second registration replaces the first. FALSE
// for text that is no class id.
BOOL RegisterActiveXControl(LPCSTR pszClassId, ActiveXFactory factory);
BOOL RegisterActiveXControl(REFCLSID clsid, ActiveXFactory factory);
// Whether a factory is registered for the class id.
bool IsActiveXControlRegistered(REFCLSID clsid);
// The control behind a window of a control class, or null.
ActiveXControl* FindActiveXControl(HWND hWnd);

// Calls the dispatch interface as CWnd::InvokeHelper does: the arguments
// described by pbParamInfo (VTS_ codes) are read from argList.
void InvokeDispatchV(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                     const BYTE* pbParamInfo, va_list argList);

}  // namespace tv
