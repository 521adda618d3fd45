#pragma once
// Message maps: the tables through which a CCmdTarget class names the
// handlers of its window messages, commands, notifications and update
// requests. Each class with DECLARE_MESSAGE_MAP has one table, chained to the
// table of its base class; a message is looked up from the most derived
// table down to CCmdTarget's, and the first matching entry handles it.
//
// An entry carries a small dispatcher made by its macro: it unpacks the
// message's parameters the way the handler's signature expects them, calls
// the handler on the object and packs the answer. Handlers are ordinary
// (usually protected) member functions; the macros must be used between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, where ThisClass names the class.
//
// Command handlers given to ON_COMMAND take no argument, or one void*: the
// latter are payload commands, sent as OnCmdMsg(id, CN_COMMAND, payload,
// NULL); such a handler answers BOOL and its answer is the routing's.
#include "framework/AfxDefs.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CScrollBar;

// The framework's own window messages.
#define WM_QUERYAFXWNDPROC 0x0360
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E

// A control's notification, reflected back to the control, arrives as
// WM_REFLECT_BASE + the parent's message.
#define WM_REFLECT_BASE 0xBC00

// The codes of OnCmdMsg. Other codes are a control's notification code in
// the low word and its message (WM_COMMAND when 0, WM_NOTIFY, or a reflected
// one) in the high word.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// The message numbers of the framework's own entries; the values of the
// windowing API's WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR.
#define TV_WM_COMMAND 0x0111
#define TV_WM_NOTIFY 0x004E
#define TV_WM_CTLCOLOR 0x0019

namespace tv {

// What a dispatcher gets: the message as the window received it, or the
// command as OnCmdMsg received it, and where the answer goes.
struct MsgCall {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  UINT nID = 0;
  int nCode = 0;
  void* pExtra = nullptr;
};

// TRUE when the entry handled the call (for commands: the handler's answer).
using MsgDispatch = BOOL (*)(CCmdTarget* target, MsgCall& call);

}  // namespace tv

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, WM_COMMAND or WM_NOTIFY for commands; 0 ends the table
  UINT nCode;     // control notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
  UINT nID;       // first command or control id
  UINT nLastID;   // last one (ranges); nID for single ids
  const UINT* pRegisteredMessage;  // ON_REGISTERED_MESSAGE: the variable that holds its number
  tv::MsgDispatch pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg receives in pExtra for WM_NOTIFY commands.
struct tagNMHDR;
struct AFX_NOTIFY {
  LRESULT* pResult;
  struct tagNMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                            \
 protected:                                              \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;      \
                                                         \
 public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                          \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
  {0, 0, 0, 0, nullptr, nullptr}};                                                \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                             \
  }

// One entry; the trailing arguments are the dispatcher's body, which sees
// pThis (the object as ThisClass) and call (the tv::MsgCall).
#define TV_MSG_ENTRY(msg, code, id, lastId, reg, ...)                                 \
  {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(lastId), (reg),                     \
   [](CCmdTarget* pTarget_, [[maybe_unused]] ::tv::MsgCall& call) -> BOOL {                       \
     [[maybe_unused]] ThisClass* pThis = static_cast<ThisClass*>(pTarget_);          \
     __VA_ARGS__                                                                     \
   }},

// A window message whose handler answers nothing.
#define TV_ON_VOID(msg, ...) TV_MSG_ENTRY(msg, 0, 0, 0, nullptr, __VA_ARGS__; return TRUE;)
// A window message whose handler's answer is the message's result.
#define TV_ON_RESULT(msg, ...) \
  TV_MSG_ENTRY(msg, 0, 0, 0, nullptr, call.result = (LRESULT)(__VA_ARGS__); return TRUE;)

#define TV_LO(l) ((UINT)((DWORD_PTR)(l) & 0xFFFF))
#define TV_HI(l) ((UINT)(((DWORD_PTR)(l) >> 16) & 0xFFFF))
#define TV_POINT(l) CPoint((int)(short)TV_LO(l), (int)(short)TV_HI(l))
#define TV_WND(h) CWnd::FromHandle((HWND)(h))

// ---- Generic messages ----
// LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
  TV_MSG_ENTRY(message, 0, 0, 0, nullptr, call.result = pThis->memberFxn(call.wParam, call.lParam); return TRUE;)
// The number of a registered message is read when the message arrives, so
// the variable may be filled after the table is built.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)           \
  TV_MSG_ENTRY(0xC000, 0, 0, 0, &(nMessageVariable),                 \
               call.result = pThis->memberFxn(call.wParam, call.lParam); return TRUE;)

// Messages posted to a thread (no window): void handler(WPARAM, LPARAM),
// in the message map of a CWinThread class.
#define ON_THREAD_MESSAGE(message, memberFxn) TV_ON_VOID(message, pThis->memberFxn(call.wParam, call.lParam))
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
  TV_MSG_ENTRY(0xC000, 0, 0, 0, &(nMessageVariable), pThis->memberFxn(call.wParam, call.lParam); return TRUE;)

// ---- Commands ----
#define ON_COMMAND(id, memberFxn)                                                     \
  TV_MSG_ENTRY(TV_WM_COMMAND, CN_COMMAND, id, id, nullptr,                            \
               return ::tv::CallCommandHandler(pThis, call.pExtra,                    \
                                               [](auto* p, void* pExtra_) {           \
                                                 if constexpr (requires { p->memberFxn(pExtra_); }) \
                                                   return (BOOL)p->memberFxn(pExtra_); \
                                                 else {                               \
                                                   p->memberFxn();                    \
                                                   return (BOOL)TRUE;                 \
                                                 }                                    \
                                               });)
// void handler(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  TV_MSG_ENTRY(TV_WM_COMMAND, CN_COMMAND, id, idLast, nullptr, pThis->memberFxn(call.nID); return TRUE;)
// BOOL handler(UINT nID): FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(id, memberFxn) \
  TV_MSG_ENTRY(TV_WM_COMMAND, CN_COMMAND, id, id, nullptr, return (BOOL)pThis->memberFxn(call.nID);)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  TV_MSG_ENTRY(TV_WM_COMMAND, CN_COMMAND, id, idLast, nullptr, return (BOOL)pThis->memberFxn(call.nID);)
// void handler(CCmdUI*); the handler may ask for the request to go on
// (CCmdUI::ContinueRouting).
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                      \
  TV_MSG_ENTRY(TV_WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr,             \
               return ::tv::CallUpdateHandler(static_cast<CCmdUI*>(call.pExtra),  \
                                              [&](CCmdUI* pCmdUI) { pThis->memberFxn(pCmdUI); });)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                        \
  TV_MSG_ENTRY(TV_WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr,         \
               return ::tv::CallUpdateHandler(static_cast<CCmdUI*>(call.pExtra),  \
                                              [&](CCmdUI* pCmdUI) { pThis->memberFxn(pCmdUI); });)

// ---- Control notifications (WM_COMMAND with a code) ----
// void handler()
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  TV_MSG_ENTRY(TV_WM_COMMAND, (WORD)(wNotifyCode), id, id, nullptr, pThis->memberFxn(); return TRUE;)
// void handler(UINT nID)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  TV_MSG_ENTRY(TV_WM_COMMAND, (WORD)(wNotifyCode), id, idLast, nullptr, pThis->memberFxn(call.nID); return TRUE;)
// void handler(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                     \
  TV_MSG_ENTRY(TV_WM_NOTIFY, (WORD)(int)(wNotifyCode), id, id, nullptr,          \
               auto* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                  \
               pThis->memberFxn(n_->pNMHDR, n_->pResult); return TRUE;)
// void handler(UINT nID, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                       \
  TV_MSG_ENTRY(TV_WM_NOTIFY, (WORD)(int)(wNotifyCode), id, idLast, nullptr,      \
               auto* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                  \
               pThis->memberFxn(call.nID, n_->pNMHDR, n_->pResult); return TRUE;)
// BOOL handler(UINT nID, NMHDR*, LRESULT*): FALSE lets it go on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                  \
  TV_MSG_ENTRY(TV_WM_NOTIFY, (WORD)(int)(wNotifyCode), id, id, nullptr,          \
               auto* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                  \
               return (BOOL)pThis->memberFxn(call.nID, n_->pNMHDR, n_->pResult);)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                    \
  TV_MSG_ENTRY(TV_WM_NOTIFY, (WORD)(int)(wNotifyCode), id, idLast, nullptr,      \
               auto* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                  \
               return (BOOL)pThis->memberFxn(call.nID, n_->pNMHDR, n_->pResult);)

// ---- Reflected notifications, handled by the control itself ----
// void handler()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  TV_MSG_ENTRY(WM_REFLECT_BASE + TV_WM_COMMAND, (WORD)(wNotifyCode), 0, 0, nullptr, pThis->memberFxn(); return TRUE;)
// BOOL handler(): FALSE lets the parent handle it too.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  TV_MSG_ENTRY(WM_REFLECT_BASE + TV_WM_COMMAND, (WORD)(wNotifyCode), 0, 0, nullptr, return (BOOL)pThis->memberFxn();)
// void handler(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                        \
  TV_MSG_ENTRY(WM_REFLECT_BASE + TV_WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, nullptr,  \
               auto* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                          \
               pThis->memberFxn(n_->pNMHDR, n_->pResult); return TRUE;)
// BOOL handler(NMHDR*, LRESULT*): FALSE lets the parent handle it too.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                     \
  TV_MSG_ENTRY(WM_REFLECT_BASE + TV_WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, nullptr,  \
               auto* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                          \
               return (BOOL)pThis->memberFxn(n_->pNMHDR, n_->pResult);)
// void handler(CCmdUI*): the control's own update handler, asked by
// UpdateDialogControls before the parent's.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn)                                              \
  TV_MSG_ENTRY(WM_REFLECT_BASE + TV_WM_COMMAND, 0xFFFF, 0, 0, nullptr,                       \
               return ::tv::CallUpdateHandler(static_cast<CCmdUI*>(call.pExtra),              \
                                              [&](CCmdUI* pCmdUI) { pThis->memberFxn(pCmdUI); });)
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a null brush lets the parent answer.
#define ON_WM_CTLCOLOR_REFLECT()                                                               \
  TV_MSG_ENTRY(WM_REFLECT_BASE + TV_WM_CTLCOLOR, 0, 0, 0, nullptr,                             \
               HBRUSH b_ = pThis->CtlColor(CDC::FromHandle((HDC)call.wParam), (UINT)call.lParam); \
               call.result = (LRESULT)b_; return b_ != nullptr;)
// void HScroll(UINT nSBCode, UINT nPos), VScroll likewise
#define ON_WM_HSCROLL_REFLECT() \
  TV_ON_VOID(WM_REFLECT_BASE + WM_HSCROLL, pThis->HScroll(TV_LO(call.wParam), TV_HI(call.wParam)))
#define ON_WM_VSCROLL_REFLECT() \
  TV_ON_VOID(WM_REFLECT_BASE + WM_VSCROLL, pThis->VScroll(TV_LO(call.wParam), TV_HI(call.wParam)))
// void DrawItem(LPDRAWITEMSTRUCT), MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT() \
  TV_ON_VOID(WM_REFLECT_BASE + WM_DRAWITEM, pThis->DrawItem((LPDRAWITEMSTRUCT)call.lParam))
#define ON_WM_MEASUREITEM_REFLECT() \
  TV_ON_VOID(WM_REFLECT_BASE + WM_MEASUREITEM, pThis->MeasureItem((LPMEASUREITEMSTRUCT)call.lParam))
#define ON_WM_PARENTNOTIFY_REFLECT() \
  TV_ON_VOID(WM_REFLECT_BASE + WM_PARENTNOTIFY, pThis->ParentNotify(TV_LO(call.wParam), call.lParam))

// ---- Window messages, with the handler signatures of CWnd ----
#define ON_WM_CREATE() TV_ON_RESULT(WM_CREATE, pThis->OnCreate((LPCREATESTRUCT)call.lParam))
#define ON_WM_NCCREATE() TV_ON_RESULT(WM_NCCREATE, pThis->OnNcCreate((LPCREATESTRUCT)call.lParam))
#define ON_WM_DESTROY() TV_ON_VOID(WM_DESTROY, pThis->OnDestroy())
#define ON_WM_NCDESTROY() TV_ON_VOID(WM_NCDESTROY, pThis->OnNcDestroy())
#define ON_WM_CLOSE() TV_ON_VOID(WM_CLOSE, pThis->OnClose())
#define ON_WM_SIZE() TV_ON_VOID(WM_SIZE, pThis->OnSize((UINT)call.wParam, (int)TV_LO(call.lParam), (int)TV_HI(call.lParam)))
#define ON_WM_MOVE() \
  TV_ON_VOID(WM_MOVE, pThis->OnMove((int)(short)TV_LO(call.lParam), (int)(short)TV_HI(call.lParam)))
#define ON_WM_PAINT() TV_ON_VOID(WM_PAINT, pThis->OnPaint())
#define ON_WM_NCPAINT() TV_ON_VOID(WM_NCPAINT, pThis->OnNcPaint())
#define ON_WM_ERASEBKGND() TV_ON_RESULT(WM_ERASEBKGND, pThis->OnEraseBkgnd(CDC::FromHandle((HDC)call.wParam)))
#define ON_WM_TIMER() TV_ON_VOID(WM_TIMER, pThis->OnTimer((UINT_PTR)call.wParam))
#define ON_WM_SHOWWINDOW() TV_ON_VOID(WM_SHOWWINDOW, pThis->OnShowWindow((BOOL)call.wParam, (UINT)call.lParam))
#define ON_WM_ENABLE() TV_ON_VOID(WM_ENABLE, pThis->OnEnable((BOOL)call.wParam))
#define ON_WM_ACTIVATE() \
  TV_ON_VOID(WM_ACTIVATE, pThis->OnActivate(TV_LO(call.wParam), TV_WND(call.lParam), (BOOL)TV_HI(call.wParam)))
#define ON_WM_ACTIVATEAPP() TV_ON_VOID(WM_ACTIVATEAPP, pThis->OnActivateApp((BOOL)call.wParam, (DWORD)call.lParam))
#define ON_WM_NCACTIVATE() TV_ON_RESULT(WM_NCACTIVATE, pThis->OnNcActivate((BOOL)call.wParam))
#define ON_WM_MOUSEACTIVATE() \
  TV_ON_RESULT(WM_MOUSEACTIVATE, pThis->OnMouseActivate(TV_WND(call.wParam), TV_LO(call.lParam), TV_HI(call.lParam)))
#define ON_WM_CHILDACTIVATE() TV_ON_VOID(WM_CHILDACTIVATE, pThis->OnChildActivate())
#define ON_WM_SETFOCUS() TV_ON_VOID(WM_SETFOCUS, pThis->OnSetFocus(TV_WND(call.wParam)))
#define ON_WM_KILLFOCUS() TV_ON_VOID(WM_KILLFOCUS, pThis->OnKillFocus(TV_WND(call.wParam)))
#define ON_WM_CANCELMODE() TV_ON_VOID(WM_CANCELMODE, pThis->OnCancelMode())
#define ON_WM_CAPTURECHANGED() TV_ON_VOID(WM_CAPTURECHANGED, pThis->OnCaptureChanged(TV_WND(call.lParam)))
#define ON_WM_GETMINMAXINFO() TV_ON_VOID(WM_GETMINMAXINFO, pThis->OnGetMinMaxInfo((MINMAXINFO*)call.lParam))
#define ON_WM_WINDOWPOSCHANGING() \
  TV_ON_VOID(WM_WINDOWPOSCHANGING, pThis->OnWindowPosChanging((WINDOWPOS*)call.lParam))
#define ON_WM_WINDOWPOSCHANGED() \
  TV_ON_VOID(WM_WINDOWPOSCHANGED, pThis->OnWindowPosChanged((WINDOWPOS*)call.lParam))
#define ON_WM_NCCALCSIZE() \
  TV_ON_VOID(WM_NCCALCSIZE, pThis->OnNcCalcSize((BOOL)call.wParam, (NCCALCSIZE_PARAMS*)call.lParam))
#define ON_WM_NCHITTEST() TV_ON_RESULT(WM_NCHITTEST, pThis->OnNcHitTest(TV_POINT(call.lParam)))
#define ON_WM_SETCURSOR() \
  TV_ON_RESULT(WM_SETCURSOR, pThis->OnSetCursor(TV_WND(call.wParam), TV_LO(call.lParam), TV_HI(call.lParam)))
#define ON_WM_GETDLGCODE() TV_ON_RESULT(WM_GETDLGCODE, pThis->OnGetDlgCode())
#define ON_WM_SYSCOMMAND() TV_ON_VOID(WM_SYSCOMMAND, pThis->OnSysCommand((UINT)call.wParam, call.lParam))
#define ON_WM_SYSCOLORCHANGE() TV_ON_VOID(WM_SYSCOLORCHANGE, pThis->OnSysColorChange())
#define ON_WM_PARENTNOTIFY() TV_ON_VOID(WM_PARENTNOTIFY, pThis->OnParentNotify(TV_LO(call.wParam), call.lParam))
#define ON_WM_CONTEXTMENU() TV_ON_VOID(WM_CONTEXTMENU, pThis->OnContextMenu(TV_WND(call.wParam), TV_POINT(call.lParam)))
#define ON_WM_DROPFILES() TV_ON_VOID(WM_DROPFILES, pThis->OnDropFiles((HDROP)call.wParam))
#define ON_WM_DRAWITEM() \
  TV_ON_VOID(WM_DRAWITEM, pThis->OnDrawItem((int)call.wParam, (LPDRAWITEMSTRUCT)call.lParam))
#define ON_WM_MEASUREITEM() \
  TV_ON_VOID(WM_MEASUREITEM, pThis->OnMeasureItem((int)call.wParam, (LPMEASUREITEMSTRUCT)call.lParam))
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor), for every WM_CTLCOLORxxx.
#define ON_WM_CTLCOLOR()                                                                    \
  TV_ON_RESULT(TV_WM_CTLCOLOR, pThis->OnCtlColor(CDC::FromHandle((HDC)call.wParam), TV_WND(call.lParam), \
                                                 (UINT)(call.message - WM_CTLCOLORMSGBOX)))
#define ON_WM_HSCROLL()                                                                    \
  TV_ON_VOID(WM_HSCROLL, pThis->OnHScroll(TV_LO(call.wParam), TV_HI(call.wParam),         \
                                          reinterpret_cast<CScrollBar*>(TV_WND(call.lParam))))
#define ON_WM_VSCROLL()                                                                    \
  TV_ON_VOID(WM_VSCROLL, pThis->OnVScroll(TV_LO(call.wParam), TV_HI(call.wParam),         \
                                          reinterpret_cast<CScrollBar*>(TV_WND(call.lParam))))

#define TV_ON_MOUSE(msg, fn) TV_ON_VOID(msg, pThis->fn((UINT)call.wParam, TV_POINT(call.lParam)))
#define ON_WM_MOUSEMOVE() TV_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() TV_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() TV_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() TV_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TV_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() TV_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() TV_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TV_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() TV_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() TV_ON_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_NCMOUSEMOVE() TV_ON_MOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() TV_ON_MOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() TV_ON_MOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() TV_ON_MOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_MOUSEWHEEL()                                                                     \
  TV_ON_RESULT(WM_MOUSEWHEEL, pThis->OnMouseWheel(TV_LO(call.wParam), (short)TV_HI(call.wParam), \
                                                  TV_POINT(call.lParam)))

#define TV_ON_KEY(msg, fn) \
  TV_ON_VOID(msg, pThis->fn((UINT)call.wParam, TV_LO(call.lParam), TV_HI(call.lParam)))
#define ON_WM_KEYDOWN() TV_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() TV_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() TV_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() TV_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() TV_ON_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() TV_ON_KEY(WM_SYSCHAR, OnSysChar)

namespace tv {

// The dispatchers' shared parts, kept out of the macros.
template <typename T, typename F>
inline BOOL CallCommandHandler(T* pThis, void* pExtra, F call) {
  return call(pThis, pExtra);
}

BOOL ContinueRoutingRequested(CCmdUI* pCmdUI);
void ClearContinueRouting(CCmdUI* pCmdUI);

template <typename F>
inline BOOL CallUpdateHandler(CCmdUI* pCmdUI, F call) {
  ClearContinueRouting(pCmdUI);
  call(pCmdUI);
  return !ContinueRoutingRequested(pCmdUI);
}

}  // namespace tv
