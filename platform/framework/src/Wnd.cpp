// CWnd: the window maps, creation through the creation hook, the framework
// window procedure, command and notification routing, reflection and the
// default handlers.
#include "framework/Wnd.h"

#include "framework/ModuleThreadState.h"
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "WndThreadState.h"
#include "framework/AfxModule.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/Rgn.h"

namespace tv {

// Each thread has its own maps, hook and last message, which is why none of them is locked. A
// window's object is found only on the thread that attached it.
WndThreadState& ThisThreadWndState() {
  static thread_local WndThreadState state;
  return state;
}

WndThreadState::~WndThreadState() { DeleteTemporaryWindows(*this); }

void DeleteTemporaryWindows(WndThreadState& state) {
  // The map is emptied before the first delete, so a destructor that looks up a handle does not
  // meet an entry that is being deleted.
  auto temporary = std::move(state.temporary);
  state.temporary.clear();
  for (auto& [hWnd, pWnd] : temporary) {
    // With the handle cleared, ~CWnd neither destroys the window nor detaches anything.
    pWnd->m_hWnd = nullptr;  // a stand-in never owns its window
    delete pWnd;
  }
}

HWND SafeHwnd(const CWnd* pWnd) { return pWnd ? pWnd->m_hWnd : nullptr; }

void ResetWindowMaps() {
  WndThreadState& state = ThisThreadWndState();
  DeleteTemporaryWindows(state);
  // Permanent objects are only forgotten here, not deleted: the map does not own them. The
  // temporary ones above are owned by it and are deleted.
  state.permanent.clear();
  state.pWndInit = nullptr;
}

}  // namespace tv

namespace {

tv::WndThreadState& State() { return tv::ThisThreadWndState(); }

// A command is ignored when its update handler disabled it: this CCmdUI
// only records that.
class CTestCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    // Only the last word counts: OnCommand reads m_bEnabled after the update handler has returned.
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}
  // Starts as TRUE, so a command without an update handler counts as enabled.
  BOOL m_bEnabled = TRUE;
};

// Makes pWnd's window take AfxWndProc, keeping its own procedure as the
// super procedure.
void SubclassToFramework(CWnd* pWnd, HWND hWnd) {
  auto oldProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window already on AfxWndProc keeps the stored super procedure. Storing AfxWndProc there
  // would make DefWindowProc call back into the framework without end.
  if (oldProc != &AfxWndProc) *pWnd->GetSuperWndProcAddr() = oldProc;
}

// The window being created by this thread's CreateEx takes its object as
// soon as the window exists, before its first message.
LRESULT CALLBACK CreationHook(int nCode, WPARAM wParam, LPARAM lParam) {
  tv::WndThreadState& state = State();
  // pWndInit is set only between HookWindowCreate and the first window seen, so other windows
  // created on the thread pass through untouched.
  if (nCode == HCBT_CREATEWND && state.pWndInit) {
    CWnd* pWnd = state.pWndInit;
    // Cleared before anything else runs: a window created from PreSubclassWindow must not claim
    // the same object, and UnhookWindowCreate reads null as success.
    state.pWndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    // Attached before the procedure is swapped, since AfxWndProc finds the object through the
    // permanent map and would otherwise fall back to DefWindowProc.
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
    SubclassToFramework(pWnd, hWnd);
  }
  return ::CallNextHookEx(state.hHookCreate, nCode, wParam, lParam);
}

void HookWindowCreate(CWnd* pWnd) {
  tv::WndThreadState& state = State();
  // Creation nests when a handler such as OnCreate creates child windows. Only the outermost call
  // installs the hook; the inner ones share it.
  if (state.nCreateDepth++ == 0)
    state.hHookCreate = ::SetWindowsHookEx(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId());
  state.pWndInit = pWnd;
}

// FALSE when the hook never saw the window (creation failed early).
BOOL UnhookWindowCreate() {
  tv::WndThreadState& state = State();
  // Must pair with each HookWindowCreate: the hook goes when the outermost creation ends, at depth
  // 0.
  if (--state.nCreateDepth == 0 && state.hHookCreate) {
    ::UnhookWindowsHookEx(state.hHookCreate);
    state.hHookCreate = nullptr;
  }
  // Still set means that the hook did not hand the object over. It is cleared so that a later,
  // unrelated window does not receive it.
  if (state.pWndInit) {
    state.pWndInit = nullptr;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

namespace tv {
// Lets other framework sources create windows by other calls with the same pairing of hook and
// unhook.
void HookWindowCreate(CWnd* pWnd) { ::HookWindowCreate(pWnd); }
BOOL UnhookWindowCreate() { return ::UnhookWindowCreate(); }
}  // namespace tv

namespace {

std::mutex g_classMutex;
// Owns the generated class names. A set never moves its elements, so the c_str pointers handed out
// stay valid as long as names are only added.
std::set<std::string>& RegisteredClassNames() {
  static std::set<std::string> names;
  return names;
}

// The WM_CTLCOLOR messages are consecutive, from message box to static, so a range test covers
// them.
bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Child windows lead to their parent, others to their owner. The style decides, because a child
// has no owner and an overlapped window's GetParent does not give its owner.
HWND NextOwnerOrParent(HWND hWnd) {
  if (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) return ::GetParent(hWnd);
  return ::GetWindow(hWnd, GW_OWNER);
}

}  // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_PARENTNOTIFY()
  ON_MESSAGE(WM_DELETEITEM, OnChildItemMessage)
  ON_MESSAGE(WM_COMPAREITEM, OnChildItemMessage)
  ON_MESSAGE(WM_CHARTOITEM, OnChildItemMessage)
  ON_MESSAGE(WM_VKEYTOITEM, OnChildItemMessage)
  ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // By now the derived parts are destroyed, so messages sent by this DestroyWindow reach CWnd's
  // own handlers only. A class that needs its overrides during destruction must destroy the window
  // earlier.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  // Reached with a handle only when the object was not the permanent one or its window was not
  // detached on the way; the window itself is left alone.
  if (m_hWnd) Detach();
}

// ---- Maps ----

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
  tv::WndThreadState& state = State();
  auto it = state.temporary.find(hWnd);
  if (it != state.temporary.end()) return it->second;
  auto* pWnd = new CWnd;
  pWnd->m_hWnd = hWnd;
  state.temporary.emplace(hWnd, pWnd);
  return pWnd;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  tv::WndThreadState& state = State();
  auto it = state.permanent.find(hWnd);
  // A lookup with find adds nothing, so asking about unknown handles does not fill the map with
  // null entries.
  return it == state.permanent.end() ? nullptr : it->second;
}

void PASCAL CWnd::DeleteTempMap() { tv::DeleteTemporaryWindows(State()); }

BOOL CWnd::Attach(HWND hWndNew) {
  // One object per window and one window per object: refuses a null handle, an object already in
  // use and a window that already has a permanent object on this thread.
  if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew)) return FALSE;
  m_hWnd = hWndNew;
  State().permanent[hWndNew] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd) {
    auto& permanent = State().permanent;
    auto it = permanent.find(hWnd);
    if (it != permanent.end() && it->second == this) permanent.erase(it);
  }
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // Same order as in CreationHook: the map first, then PreSubclassWindow, then the procedure. On
  // failure the window keeps its own procedure.
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  SubclassToFramework(this, hWnd);
  return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  // A missing control gives null and the result FALSE, with nothing attached.
  HWND hWndControl = ::GetDlgItem(tv::SafeHwnd(pParent), (int)nID);
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  WNDPROC* lplpfn = GetSuperWndProcAddr();
  // Done before Detach, which clears m_hWnd. A null super procedure means there is nothing to put
  // back.
  if (*lplpfn) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*lplpfn));
  *lplpfn = nullptr;
  return Detach();
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

// ---- Creation ----

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Without a class name the shared default class is used, registered on first need. Its
  // DefWindowProc becomes the super procedure when the creation hook subclasses the window. An
  // override may change cs, and CreateEx uses the changed values.
  if (!cs.lpszClass) {
    WNDCLASS wndcls{};
    wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wndcls.lpfnWndProc = &::DefWindowProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wndcls.lpszClassName = AFX_WND_CLASS;
    if (!AfxRegisterClass(&wndcls)) return FALSE;
    cs.lpszClass = AFX_WND_CLASS;
  }
  return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // Always a child window; the rectangle turns into position and size: (10,20)-(110,70) becomes x
  // 10, y 20, width 100, height 50. The id travels in the menu argument, as Windows expects for
  // children.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, tv::SafeHwnd(pParentWnd),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, tv::SafeHwnd(pParentWnd),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    // A refused creation ends like a destroyed window, so a class that deletes itself in
    // PostNcDestroy is cleaned up here too. The caller must not delete such an object again.
    PostNcDestroy();
    return FALSE;
  }
  // Nothing may create another window between this call and CreateWindowEx, or that window would
  // take the object.
  HookWindowCreate(this);
  HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx,
                               cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  if (!UnhookWindowCreate()) PostNcDestroy();  // the window never reached us: clean up as after destruction
  // Only the local is read, since PostNcDestroy may have deleted the object.
  return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Asked before the call, because afterwards this may no longer exist.
  const bool permanent = FromHandlePermanent(m_hWnd) == this;
  BOOL bResult = ::DestroyWindow(m_hWnd);
  // A permanent object has been detached by WM_NCDESTROY and may be deleted
  // by now; any other lets go of the handle here.
  if (!permanent) Detach();
  return bResult;
}

void CWnd::PostNcDestroy() {}

// ---- The window procedure ----

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  // Windows whose object is detached, or attached on another thread, still get default processing.
  if (!pWnd) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  tv::WndThreadState& state = State();
  // Sends nest: handling one message often sends another. The outer message is saved and put back,
  // so Default and ReflectLastMsg still see the right one after an inner send.
  const MSG previous = state.lastSent;
  // Time and position stay zero here; GetCurrentMessage fills them in on request.
  state.lastSent = MSG{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}};
  LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
  // A handler of WM_NCDESTROY that did not call the base one still leaves
  // the object detached and told.
  if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
    pWnd->Detach();
    pWnd->PostNcDestroy();
  }
  // The state belongs to the thread, not to the window, so this works even if the object has just
  // been deleted.
  state.lastSent = previous;
  return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // FALSE from OnWndMsg means nobody handled the message, which then goes to the super procedure.
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    // Commands go through OnCommand and OnCmdMsg, not through the plain message lookup below, so
    // an entry is found by id and code.
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Without a sender there is nothing to reflect to and no id to route by, so default processing
    // takes over.
    if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
    if (pResult) *pResult = lResult;
    return TRUE;
  }
  // All colour messages share one map entry. Only the lookup uses the common number; the call
  // below keeps the real message.
  const UINT lookup = IsCtlColorMessage(message) ? TV_WM_CTLCOLOR : message;
  const AFX_MSGMAP_ENTRY* entry = tv::FindMessageEntry(GetMessageMap(), lookup);
  if (!entry) return FALSE;
  tv::MsgCall call;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  // A handler may decline by returning FALSE, and the message then goes on to default processing
  // as if no entry existed.
  if (!entry->pfn(this, call)) return FALSE;
  if (pResult) *pResult = call.result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // For a subclassed control this is the control's original procedure, which gives it its normal
  // behaviour.
  if (WNDPROC pfnSuper = *GetSuperWndProcAddr())
    return ::CallWindowProc(pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message exactly as it arrived. Handlers that change their parameters before calling
// the base class do not change what the super procedure receives.
LRESULT CWnd::Default() {
  const MSG& msg = State().lastSent;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage() {
  // Fills in the thread's own record and returns its address, so the contents are good only while
  // the message is being handled.
  MSG& msg = State().lastSent;
  const DWORD pos = ::GetMessagePos();
  msg.time = (DWORD)::GetMessageTime();
  // The casts to short keep the sign for monitors left of or above the primary one: a low word of
  // 0xFFF6 gives x = -10.
  msg.pt.x = (short)(pos & 0xFFFF);
  msg.pt.y = (short)((pos >> 16) & 0xFFFF);
  return &msg;
}

// The module's tooltip sees the mouse first (EnableToolTips installs it).
BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  // The filter only watches; the message goes on either way.
  if (auto filter = AfxGetModuleThreadState()->m_pfnFilterToolTipMessage) filter(pMsg, this);
  return FALSE;
}

// Goes from the innermost window outwards, so a control can take a key before its dialog or frame
// does. Windows without a permanent object are passed over.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    // Tested after the call, so the stop window itself still has its turn. A null hWndStop lets
    // the walk run to the top.
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// ---- Commands, notifications, reflection ----

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the id, the high word the notification code: 0x03000065 gives id 101 and code
  // 0x300.
  const UINT nID = (UINT)(wParam & 0xFFFF);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = (int)((wParam >> 16) & 0xFFFF);
  if (!hWndCtrl) {
    // A menu item or an accelerator: a command that its update handler
    // disables is swallowed.
    if (nID == 0) return FALSE;
    // The update handler is asked at the moment of the command, since an accelerator can arrive
    // while the menu's state is out of date.
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled) return TRUE;
    // An accelerator arrives with 1 in the high word and a menu item with 0; both become the same
    // command.
    nCode = CN_COMMAND;
  } else if (State().hWndLockoutNotify == m_hWnd) {
    return TRUE;  // UpdateData is running: its controls' notifications wait
  } else if (ReflectLastMsg(hWndCtrl)) {
    return TRUE;  // the control handled its own notification
  }
  // Reached by menu commands and by control notifications that the control did not take itself.
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = pNMHDR->hwndFrom;
  // The window's own id is preferred; idFrom serves when the sender's handle is not a window.
  const UINT nID = ::IsWindow(hWndCtrl) ? (UINT)::GetDlgCtrlID(hWndCtrl) : (UINT)pNMHDR->idFrom;
  // The control is asked first. Its parent's map sees the notification only if the control
  // declines.
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  // Packs the code low and WM_NOTIFY high, which keeps notifications apart from commands: code -2
  // gives 0x004EFFFE. The mask stops a negative code from spilling into the high word.
  return OnCmdMsg(nID, (int)MAKELONG(pNMHDR->code & 0xFFFF, WM_NOTIFY), &notify, nullptr);
}

// Offers the message that the parent is now handling to the child that caused it. It reads
// lastSent, so it makes sense only inside a handler. Children without a permanent object decline.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  if (!pWnd) return FALSE;
  const MSG msg = State().lastSent;
  return pWnd->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// The place for a control class to override reflection; this base version looks into the control's
// message map.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
      // Shifting by WM_REFLECT_BASE separates the control's own entries from those for messages of
      // its children. The qualified call skips overrides of OnWndMsg, while the map searched is
      // still the control's.
      return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
      const int nCode = (int)((wParam >> 16) & 0xFFFF);
      // Reflected entries use id 0, since the control speaks for itself. Calling CCmdTarget's
      // version keeps the search to this object's map, without the wider routing of an OnCmdMsg
      // override.
      if (!CCmdTarget::OnCmdMsg(0, (int)MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr))
        return FALSE;
      if (pResult) *pResult = 1;
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      // The handler writes its result straight through pResult, so nothing is copied afterwards.
      AFX_NOTIFY notify{pResult, pNMHDR};
      return CCmdTarget::OnCmdMsg(0, (int)MAKELONG(pNMHDR->code & 0xFFFF, WM_REFLECT_BASE + WM_NOTIFY),
                                  &notify, nullptr);
    }
    default:
      // lParam is replaced by the control type, counted from the message box: WM_CTLCOLOREDIT,
      // 0x133 - 0x132, gives 1. wParam still carries the device context.
      if (IsCtlColorMessage(message))
        return CWnd::OnWndMsg(WM_REFLECT_BASE + TV_WM_CTLCOLOR, wParam, (LPARAM)(message - WM_CTLCOLORMSGBOX),
                              pResult);
      return FALSE;
  }
}

// One handler serves four messages, so it takes the message number from lastSent to know where the
// control's handle is stored.
LRESULT CWnd::OnChildItemMessage(WPARAM, LPARAM lParam) {
  const MSG msg = State().lastSent;
  HWND hWndItem = nullptr;
  switch (msg.message) {
    case WM_DELETEITEM: hWndItem = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_COMPAREITEM: hWndItem = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem; break;
    default: hWndItem = reinterpret_cast<HWND>(lParam); break;  // WM_CHARTOITEM, WM_VKEYTOITEM
  }
  LRESULT lResult = 0;
  // A handled message returns the control's own answer, which matters for comparing items and for
  // key handling; otherwise the default answer is used.
  if (ReflectLastMsg(hWndItem, &lResult)) return lResult;
  return Default();
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      // Permanent windows are called directly through their object, without passing through the
      // window's current procedure.
      if (CWnd* pWnd = FromHandlePermanent(hWndChild)) AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
    } else {
      ::SendMessage(hWndChild, message, wParam, lParam);
    }
    // The handler may have destroyed the child, so it is checked before its own children are
    // visited.
    if (bDeep && ::IsWindow(hWndChild) && ::GetWindow(hWndChild, GW_CHILD)) {
      // Lends the handle to a local object just to call the member function one level down. It is
      // in no map, so FromHandlePermanent never finds it.
      CWnd wndChild;
      wndChild.m_hWnd = hWndChild;
      wndChild.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
      // Gives the handle back, so the destructor has nothing to release.
      wndChild.m_hWnd = nullptr;
    }
  }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  CWnd wndTemp;  // stands for each child in turn; never owns it
  for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    wndTemp.m_hWnd = hWndChild;
    // Refreshed for each child, because the one CCmdUI serves the whole loop.
    state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
    state.m_pOther = &wndTemp;
    // The control's own reflected update handler, then the parent's.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    // Id 0 and the reflected code address the control's own map; 0xFFFF in the low word marks an
    // update request. A hit ends the work for this child.
    if (pChild && pChild->CCmdTarget::OnCmdMsg(0, (int)MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND), &state, nullptr))
      continue;
    // This window's own map is asked before pTarget, so a dialog can answer for its own controls.
    if (CCmdTarget::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr)) continue;
    // Only push buttons are disabled for want of a handler.
    BOOL bDisable = bDisableIfNoHndler;
    if (bDisable) {
      constexpr LRESULT kDlgcButton = 0x2000;
      constexpr DWORD kButtonTypeMask = 0x0F;
      // The control says itself whether it is a button. The low four style bits mean a button type
      // only for buttons, so both tests are needed: a check box, type 2, stays enabled.
      const bool isButton = (::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & kDlgcButton) != 0;
      const DWORD type = (DWORD)::GetWindowLong(hWndChild, GWL_STYLE) & kButtonTypeMask;
      if (!isButton || (type != 0 && type != 1)) bDisable = FALSE;  // BS_PUSHBUTTON, BS_DEFPUSHBUTTON
    }
    // Asks pTarget last; the flag decides what happens when it has no handler either.
    state.DoUpdate(pTarget, bDisable);
  }
  // The destructor must not see the last child's handle.
  wndTemp.m_hWnd = nullptr;
}

// ---- Relatives ----

BOOL CWnd::IsFrameWnd() const { return FALSE; }

// Frames derive from CWnd alone, so a CWnd that says it is a frame is one.
CFrameWnd* CWnd::GetParentFrame() const {
  // Starts at the parent, so a frame asking for its parent frame does not get itself.
  for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent()) {
    // The cast adjusts no address: it needs CWnd to be at the very start of CFrameWnd.
    if (pParent->IsFrameWnd()) return reinterpret_cast<CFrameWnd*>(pParent);
  }
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  // A frame counts as its own starting point. With no frame anywhere above, the loop is skipped
  // and the result is null.
  const CWnd* pFrame = IsFrameWnd() ? this : reinterpret_cast<const CWnd*>(GetParentFrame());
  while (pFrame) {
    const CWnd* pNext = reinterpret_cast<const CWnd*>(pFrame->GetParentFrame());
    if (!pNext) break;
    pFrame = pNext;
  }
  return reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(pFrame));
}

// An owner set in m_hWndOwner goes before the real parent.
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

// Climbs while the window is a child and stops at the first one that is not, without going on to
// that window's owner.
CWnd* CWnd::GetParentOwner() const {
  HWND hWnd = m_hWnd;
  while (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)) {
    HWND hWndParent = ::GetParent(hWnd);
    if (!hWndParent) break;
    hWnd = hWndParent;
  }
  return FromHandle(hWnd);
}

// Crosses owners as well as parents: from a button in an owned dialog it climbs to the dialog and
// on to the dialog's owner. A window with neither is its own result.
CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return nullptr;
  HWND hWnd = m_hWnd;
  for (HWND hWndNext = NextOwnerOrParent(hWnd); hWndNext; hWndNext = NextOwnerOrParent(hWnd)) hWnd = hWndNext;
  return FromHandle(hWnd);
}

// Follows owners only. A child window has none, so it gets itself back.
CWnd* CWnd::GetTopLevelOwner() const {
  if (!m_hWnd) return nullptr;
  HWND hWnd = m_hWnd;
  for (HWND hWndOwner = ::GetWindow(hWnd, GW_OWNER); hWndOwner; hWndOwner = ::GetWindow(hWnd, GW_OWNER))
    hWnd = hWndOwner;
  return FromHandle(hWnd);
}

// ---- Wrappers that need more than one call ----

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return tv::ModifyWindowStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return tv::ModifyWindowStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::GetWindowText(CString& rString) const {
  const int nLen = ::GetWindowTextLength(m_hWnd);
  // One more than the length for the closing zero. Windows may report more characters than it then
  // copies, so the result is cut at the first zero.
  std::string text((size_t)nLen + 1, '\0');
  ::GetWindowText(m_hWnd, text.data(), nLen + 1);
  rString = text.c_str();
}

// A RECT is two points in a row, left/top and right/bottom, so each corner is converted in place
// as a POINT.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  ::InvalidateRgn(m_hWnd, pRgn ? (HRGN)*pRgn : nullptr, bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? (HRGN)*prgnUpdate : nullptr, flags);
}

// The context is borrowed from the window and must go back through ReleaseDC on the same object.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }

namespace tv {

BOOL ModifyWindowStyle(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD dwStyle = (DWORD)::GetWindowLong(hWnd, nStyleOffset);
  // Removal comes first, so a bit named in both ends up set: style 0x3, remove 0x1, add 0x4 gives
  // 0x6.
  const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  // FALSE means that nothing changed; no redraw or frame update follows then.
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLong(hWnd, nStyleOffset, (LONG)dwNewStyle);
  // Windows caches frame data, so a new border shows only after SetWindowPos with
  // SWP_FRAMECHANGED, which the caller passes in nFlags. The zeros are ignored because of the
  // NOSIZE and NOMOVE flags.
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

}  // namespace tv

// ---- Window classes ----

BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
  // The lock covers both the test and the registration; otherwise two threads could both find the
  // class missing, and the second registration would fail.
  std::lock_guard<std::mutex> lock(g_classMutex);
  WNDCLASS existing{};
  // Only the name is compared. A class already registered under it is accepted with whatever
  // settings it has.
  if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  return ::RegisterClass(lpWndClass) != 0;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  HINSTANCE hInst = AfxGetInstanceHandle();
  char name[96];
  // The name is built from all the settings, so equal arguments lead to the same class and
  // different ones never share it.
  std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  LPCSTR stored;
  {
    // Held only in this block: AfxRegisterClass takes the same mutex, which cannot be locked twice
    // by one thread.
    std::lock_guard<std::mutex> lock(g_classMutex);
    // For a name already present, insert returns the existing element, so repeated calls return
    // the same pointer.
    stored = RegisteredClassNames().insert(name).first->c_str();
  }
  WNDCLASS wndcls{};
  wndcls.style = nClassStyle;
  wndcls.lpfnWndProc = &::DefWindowProc;
  wndcls.hInstance = hInst;
  wndcls.hIcon = hIcon;
  wndcls.hCursor = hCursor;
  wndcls.hbrBackground = hbrBackground;
  wndcls.lpszClassName = stored;
  return AfxRegisterClass(&wndcls) ? stored : nullptr;
}

// ---- Default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// The default handlers from here on ignore their parameters, because Default takes them from the
// recorded message.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy() {
  tv::OnWindowNcDestroy(this);  // the thread forgets it as its main window
  // The default processing, then the window gets its own procedure back
  // unless somebody changed it meanwhile, then the object lets go.
  const LONG_PTR procBefore = ::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC);
  Default();
  // If the default processing changed the procedure, someone else has taken over, and restoring
  // the old one would undo that.
  if (::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == procBefore) {
    if (WNDPROC pfnSuper = *GetSuperWndProcAddr())
      ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnSuper));
  }
  Detach();
  // Must come last: an override may delete the object here.
  PostNcDestroy();
}

void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
// The super procedure's answer is passed back, as Windows uses it to decide whether the background
// still needs erasing.
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
// Returned at full width, since the result is a hit-test code and not a yes or no.
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSysColorChange() { Default(); }

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
  const UINT event = message & 0xFFFF;
  // Only for these two events is lParam a child's handle; for mouse clicks it holds the cursor
  // position.
  if ((event == WM_CREATE || event == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam))) return;
  Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  Default();
  // Items are updated just before the menu shows, after the default processing. The system menu is
  // left out, since Windows keeps its items.
  if (!bSysMenu) tv::UpdateMenuCmdUI(pPopupMenu, this, FALSE);
}

// ---- Menus ----

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, tv::SafeHmenu(pMenu)); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

void CWnd::OnDropFiles(HDROP) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // An owner-drawn control may paint itself; if it declines, or the item belongs to a menu,
  // default processing follows.
  if (lpDrawItemStruct && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
  Default();
}

// Unlike the drawing message, this one carries no control handle. Id 0 means a menu, which has no
// child to ask.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT) {
  // The item's control is found by its id among the children.
  if (nIDCtl != 0 && ReflectLastMsg(::GetDlgItem(m_hWnd, nIDCtl))) return;
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT lResult = 0;
  // The brush returned by the control itself is used, and this window's default colours apply only
  // if the control declines.
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // The pointer is null for the window's own scroll bars, which have no control to reflect to. The
  // cast is used only to read the CWnd handle.
  auto* pBar = reinterpret_cast<CWnd*>(pScrollBar);
  if (pBar && ReflectLastMsg(pBar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // Same rule as for horizontal scrolling: the scroll bar control first, then the super procedure.
  auto* pBar = reinterpret_cast<CWnd*>(pScrollBar);
  if (pBar && ReflectLastMsg(pBar->m_hWnd)) return;
  Default();
}

void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
// The result tells Windows whether the wheel was used, so it must be passed back, unlike for the
// button messages.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
// An override that does not call this base version keeps the key from the super procedure; in a
// subclassed control the key then has no effect.
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
