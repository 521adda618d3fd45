// Hosted ActiveX controls: the factories by class id, the window class of
// each class id whose windows carry the controls, and events on their way
// to the container's event sink map.
#include "framework/ActiveXControl.h"
#include "framework/Wnd.h"
#include "win32/SystemClasses.h"
#include "win32/WinModule.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tv {
namespace {

// Ties a class id to a factory and to a window class of the same name, so that creating such a
// window also makes its control. The factories sit in one registry behind a lock. The shared
// window procedure looks the factory up on WM_NCCREATE, keeps the control's pointer in the
// window's extra bytes, forwards messages to it and lets go of it on WM_NCDESTROY. Events go the
// other way: FireEvent takes the parent's CWnd, searches its event sink map by control id and
// dispid, and calls the handler it finds.
struct Registry {
  std::mutex lock;
  std::map<std::string, ActiveXFactory> factories;  // by the class id in capitals
};

Registry& Controls() {
  static Registry* registry = new Registry;  // lives as long as the process: windows may outlive statics
  return *registry;
}

LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterWindowClass(const std::string& name) {
  WNDCLASSEX wc{};
  // An existing class is kept: registering a class id again replaces only its factory, and windows
  // look that up when they are created.
  if (GetClassInfoEx(nullptr, name.c_str(), &wc)) return;
  wc = WNDCLASSEX{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = ControlWindowProc;
  // Extra bytes start as zero, so ControlOf gives null until MakeControl has stored the pointer.
  wc.cbWndExtra = sizeof(LONG_PTR);  // the control the window carries
  wc.hInstance = tv::ThisModule();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name.c_str();
  RegisterClassEx(&wc);
}

// After the window classes are reset (tests), the look-up makes the control
// classes again.
void RegisterAllWindowClasses() {
  std::vector<std::string> names;
  {
    // Only the names are copied under the lock; the window classes are registered after it is
    // released.
    std::lock_guard guard(Controls().lock);
    for (const auto& entry : Controls().factories) names.push_back(entry.first);
  }
  for (const auto& name : names) RegisterWindowClass(name);
}
[[maybe_unused]] const bool kRegistrar = AddSystemClassRegistrar(&RegisterAllWindowClasses);

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  GUID clsid{};
  // The round trip through a GUID gives the spelling used as the registry key, so a class name in
  // small letters still finds its factory. A name that is no GUID gives an empty string.
  return GuidFromAnsi(name, clsid) ? AnsiFromGuid(clsid) : std::string();
}

ActiveXControl* MakeControl(HWND hwnd) {
  ActiveXFactory factory;
  {
    std::lock_guard guard(Controls().lock);
    auto it = Controls().factories.find(ClassOf(hwnd));
    if (it == Controls().factories.end()) return nullptr;
    // The factory is copied out and run after the lock is released. The mutex is not recursive, so
    // a factory that registered another control under it would deadlock.
    factory = it->second;
  }
  ActiveXControl* control = factory ? factory() : nullptr;
  if (!control) return nullptr;
  // Must be set before the control sees its first message, because the default WindowProc passes
  // m_hWnd on to DefWindowProc.
  control->m_hWnd = hwnd;
  SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(control));
  return control;
}

ActiveXControl* ControlOf(HWND hwnd) { return reinterpret_cast<ActiveXControl*>(GetWindowLongPtr(hwnd, 0)); }

LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ActiveXControl* control = ControlOf(hwnd);
  if (!control && message == WM_NCCREATE) {
    control = MakeControl(hwnd);
    if (!control) return FALSE;  // the creation fails
  }
  // Reached by messages that come before WM_NCCREATE or after the control has been dropped.
  if (!control) return DefWindowProc(hwnd, message, wParam, lParam);
  const LRESULT result = control->WindowProc(message, wParam, lParam);
  // The control handles its last message first. Then the slot is cleared before Release, which may
  // delete the control, so a later message cannot reach a dead pointer.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(hwnd, 0, 0);
    control->m_hWnd = nullptr;
    control->Release();
  }
  return result;
}

}  // namespace

BOOL RegisterActiveXControl(REFCLSID clsid, ActiveXFactory factory) {
  const std::string name = AnsiFromGuid(clsid);
  {
    std::lock_guard guard(Controls().lock);
    // The factory goes in before the window class exists; a window created between the two steps
    // in the other order would find no factory and fail.
    Controls().factories[name] = std::move(factory);
  }
  RegisterWindowClass(name);
  return TRUE;
}

BOOL RegisterActiveXControl(LPCSTR pszClassId, ActiveXFactory factory) {
  GUID clsid{};
  if (!GuidFromAnsi(pszClassId, clsid)) return FALSE;
  return RegisterActiveXControl(clsid, std::move(factory));
}

bool IsActiveXControlRegistered(REFCLSID clsid) {
  std::lock_guard guard(Controls().lock);
  return Controls().factories.count(AnsiFromGuid(clsid)) != 0;
}

// Only windows of the control classes carry a control in their extra bytes.
ActiveXControl* FindActiveXControl(HWND hWnd) {
  // Compares the procedure of the class, not of the window, so a subclassed control window is
  // still recognised. Extra bytes of other classes are not read as a pointer.
  if (!hWnd || GetClassLongPtr(hWnd, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&ControlWindowProc)) return nullptr;
  return ControlOf(hWnd);
}

// ---- ActiveXControl ---------------------------------------------------------

HRESULT ActiveXControl::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  if (SameGuid(riid, kIidUnknown) || SameGuid(riid, IID_IDispatch)) {
    *ppvObject = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG ActiveXControl::AddRef() { return ++m_refs; }

ULONG ActiveXControl::Release() {
  // The count is kept in a local because no member may be touched after the delete.
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT ActiveXControl::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

HRESULT ActiveXControl::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT ActiveXControl::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId) {
  // Names are not resolved here: the ids are filled with DISPID_UNKNOWN, and events are matched by
  // number alone.
  for (UINT i = 0; rgDispId && i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

LRESULT ActiveXControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(m_hWnd, message, wParam, lParam);
}

HRESULT ActiveXControl::FireEvent(DISPID dispid, std::initializer_list<VARIANTARG> args) {
  // DISPPARAMS holds arguments last first: {a, b} is passed as rgvarg[0] = b and rgvarg[1] = a.
  // The copies are shallow and not cleared here, so strings or interfaces inside stay the
  // caller's.
  std::vector<VARIANTARG> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  return FireEvent(dispid, &params);
}

HRESULT ActiveXControl::FireEvent(DISPID dispid, DISPPARAMS* params) {
  // No window means the control is not yet created or already destroyed. A missing container or
  // handler is no error and gives S_FALSE.
  if (!m_hWnd) return E_UNEXPECTED;
  CWnd* container = CWnd::FromHandlePermanent(GetParent(m_hWnd));
  if (!container) return S_FALSE;
  const UINT id = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
  const AFX_EVENTSINKMAP_ENTRY* entry = events::FindEntry(container->GetEventSinkMap(), id, dispid);
  if (!entry) return S_FALSE;
  return entry->pfnCall(container, entry->pbParams, params);
}

namespace events {

const AFX_EVENTSINKMAP_ENTRY* FindEntry(const AFX_EVENTSINKMAP* pMap, UINT nCtlID, DISPID dispid) {
  // Goes from the derived class's map to its bases, and the first match wins, so a derived handler
  // hides a base handler for the same id and dispid. An entry with a null pfnCall ends a table.
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_EVENTSINKMAP_ENTRY* e = pMap->lpEntries; e && e->pfnCall; ++e)
      if (e->nCtlID == nCtlID && e->dispid == dispid) return e;
  }
  return nullptr;
}

}  // namespace events
}  // namespace tv

// ---- CWnd's (empty) event sink map ------------------------------------------

const AFX_EVENTSINKMAP* PASCAL CWnd::GetThisEventSinkMap() {
  // Just the terminating entry; with the null base map beside it, this is where a search up the
  // class chain stops.
  static const AFX_EVENTSINKMAP_ENTRY none[] = {{0, 0, nullptr, nullptr}};
  static const AFX_EVENTSINKMAP map = {nullptr, none};
  return &map;
}

const AFX_EVENTSINKMAP* CWnd::GetEventSinkMap() const { return GetThisEventSinkMap(); }
