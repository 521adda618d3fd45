// The wait monitor's box: the report handlers, the choice of what to show
// and the box's layout and contents.
#include "ostrel/DlgWaitMonitor.h"

#include "WaitRecordLock.h"

// The message map keeps the addresses of these variables, not their values, so the numbers may be
// registered after the map is built. They must be set before the first message is handled.
UINT CDlgWaitMonitor::WM_PROCESS_START = 0;
UINT CDlgWaitMonitor::WM_PROCESS_STEP = 0;
UINT CDlgWaitMonitor::WM_PROCESS_END = 0;
UINT CDlgWaitMonitor::WM_WAIT_START = 0;
UINT CDlgWaitMonitor::WM_WAIT_END = 0;
UINT CDlgWaitMonitor::WM_EXIT_WAIT = 0;
UINT CDlgWaitMonitor::WM_GET_LAST_STATE = 0;
UINT CDlgWaitMonitor::WM_SET_STATUS_INFO = 0;
UINT CDlgWaitMonitor::WM_SUBCLASS_WAITBOX = 0;

namespace {

constexpr UINT kDefaultMessage = 16522;
constexpr UINT kDefaultDetail = 16523;
constexpr UINT kDefaultAnimation = 16007;
constexpr UINT kSetMessageString = 0x0362;  // the frame's WM_SETMESSAGESTRING
constexpr UINT kDelayMs = 1000;
constexpr UINT kAutoProgressMs = 500;

// The fallback also serves when nID is given but its string is missing or empty.
CString LoadText(UINT nID, UINT nFallback) {
  CString text;
  if (nID) text.LoadString(nID);
  if (text.IsEmpty()) text.LoadString(nFallback);
  return text;
}

// Setting the same text again would repaint the item, and the box is refreshed at each reported
// change.
void SetTextIfChanged(CWnd* pItem, const CString& text) {
  if (!pItem) return;
  CString shown;
  pItem->GetWindowText(shown);
  if (shown != text) pItem->SetWindowText(text);
}

// Everything of a record but its lock.
void CopyFields(SProcessParams& to, const SProcessParams& from) {
  // Copied field by field because a critical section must not be copied. A new field needs a line
  // here and, if it affects the display, a comparison in IsStateChanged.
  to.dwOwnerThread = from.dwOwnerThread;
  to.nMessageID = from.nMessageID;
  to.hInterrupt = from.hInterrupt;
  to.wFlags = from.wFlags;
  to.wTotal = from.wTotal;
  to.wPosition = from.wPosition;
  to.wStep = from.wStep;
  to.nDetailID = from.nDetailID;
  to.nAnimID = from.nAnimID;
}

// Polls with a timeout of 0, so it does not block; no handle counts as not signalled.
bool IsSignalled(HANDLE h) { return h && WaitForSingleObject(h, 0) == WAIT_OBJECT_0; }

}  // namespace

IMPLEMENT_DYNCREATE(CDlgWaitMonitor, CDialog)

BEGIN_MESSAGE_MAP(CDlgWaitMonitor, CDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_TIMER()
ON_COMMAND(CDlgWaitMonitor::IDC_CANCEL, OnCancelClicked)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_PROCESS_START, OnProcessStart)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_PROCESS_STEP, OnProcessStep)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_PROCESS_END, OnProcessEnd)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_WAIT_START, OnWaitStart)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_WAIT_END, OnWaitEnd)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_EXIT_WAIT, OnExitWait)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_GET_LAST_STATE, OnGetLastState)
ON_REGISTERED_MESSAGE(CDlgWaitMonitor::WM_SUBCLASS_WAITBOX, OnSubclassWaitBox)
END_MESSAGE_MAP()

CDlgWaitMonitor::CDlgWaitMonitor()
    : m_context{}, m_hwndReplace(nullptr), m_shownState(TS_NONE), m_shown{}, m_nShowTimer(0), m_nPendingShow(-1),
      m_bAutoProgress(FALSE), m_dwAutoStart(0), m_nAutoTimer(0), m_nLastJobs(0), m_nLastAnimation(0) {
  CWaitStack::InitVirtualParams(m_shown);
}

CDlgWaitMonitor::~CDlgWaitMonitor() = default;

// A null context empties the stored one, and HasStatusWindows then turns the status bar updates
// off.
void CDlgWaitMonitor::SetWaitContext(const SWaitContext* pContext) {
  m_context = pContext ? *pContext : SWaitContext{};
}

BOOL CDlgWaitMonitor::OnInitDialog() {
  CDialog::OnInitDialog();
  // The animation's static carries SS_ICON, so it loads the hourglass itself.
  m_wndAnimation.SubclassDlgItem(IDC_ANIMATION, this);
  m_wndProgress.SubclassDlgItem(IDC_PROGRESS, this);
  // If the control already has its frames, the default animation counts as loaded, and
  // UpdateBoxContents does not load it a second time.
  m_nLastAnimation = m_wndAnimation.GetImageList().GetCount() ? kDefaultAnimation : 0;
  return TRUE;
}

int CDlgWaitMonitor::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CDialog::OnCreate(lpCreateStruct); }

// The timers are killed while the window still exists.
void CDlgWaitMonitor::OnDestroy() {
  CancelDelayedShowWindow();
  EndAutoProgress();
  CDialog::OnDestroy();
}

void CDlgWaitMonitor::OnNcDestroy() {
  CDialog::OnNcDestroy();
  // Ends the message loop of the thread that runs the box, once the window is gone.
  PostQuitMessage(0);
}

// Both timers arrive here, through SpeedTimerProc. The session around the work raises the thread's
// priority and lowers it again once no show or hide is pending.
void CDlgWaitMonitor::OnTimer(UINT_PTR nIDEvent) {
  CDialog::OnTimer(nIDEvent);
  BeginSession();
  if (nIDEvent == TIMER_DELAYED_SHOW) DoDelayedShowWindow();
  else if (nIDEvent == TIMER_AUTO_PROGRESS) StepAutoProgress();
  EndSession();
}

// The cancel button reaches the operation through the interrupt event of
// the shown state (a waiting user thread's own while it waits). It is off
// before the event is set, so that the operation that sees the event never
// finds it still enabled.
void CDlgWaitMonitor::OnCancelClicked() {
  if (CWnd* button = GetDlgItem(IDC_CANCEL)) button->EnableWindow(FALSE);
  if (m_shown.hInterrupt) SetEvent(m_shown.hInterrupt);
}

// ---------------------------------------------------------------- reports

template <class Work>
LRESULT CDlgWaitMonitor::HandleReport(WPARAM wParam, Work work) {
  // The thread and the event are copied before ReplyMessage. That call lets the sender's
  // SendMessage return, and the call record is not read after it.
  const auto* call = reinterpret_cast<const SWaitCall*>(wParam);
  const DWORD sender = call->dwThread;
  const HANDLE done = call->hDone;
  ReplyMessage(1);
  BeginSession();
  work(sender);
  EndSession();
  // Set last: the event tells the sender that the stack and the display are up to date. The other
  // way out, in OnProcessStart, sets it too, so a sender waiting for it is released in both cases.
  SetEvent(done);
  return 1;
}

LRESULT CDlgWaitMonitor::OnProcessStart(WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const SWaitCall*>(wParam);
  // A start from a thread whose nesting is locked is refused with 0 and pushes nothing. An
  // accepted report returns 1.
  if (m_stack.IsNestingLocked(call->dwThread)) {
    SetEvent(call->hDone);
    return 0;
  }
  return HandleReport(wParam, [&](DWORD sender) {
    m_stack.Push(sender, TS_PROCESS, reinterpret_cast<SStateParams*>(lParam));
    UpdateAppState(sender);
  });
}

LRESULT CDlgWaitMonitor::OnProcessStep(WPARAM wParam, LPARAM) {
  return HandleReport(wParam, [&](DWORD sender) {
    // The weight is reset before the update, because the update works out from the stack what to
    // show.
    m_stack.ResetTopWeight(sender);
    UpdateAppState(sender);
  });
}

// Updates twice: first with the process still on the stack, so that its last values reach the
// display, then after the pop, to show whatever lies below it.
LRESULT CDlgWaitMonitor::OnProcessEnd(WPARAM wParam, LPARAM) {
  return HandleReport(wParam, [&](DWORD sender) {
    m_stack.ResetTopWeight(sender);
    UpdateAppState(sender);
    m_stack.Pop(sender);
    UpdateAppState(sender);
  });
}

LRESULT CDlgWaitMonitor::OnWaitStart(WPARAM wParam, LPARAM lParam) {
  return HandleReport(wParam, [&](DWORD sender) {
    m_stack.Push(sender, TS_WAIT, reinterpret_cast<SStateParams*>(lParam));
    UpdateAppState(sender);
  });
}

// A wait refused while the sender's nesting lock was set was never pushed:
// its end must not pop the process the sender is still running.
LRESULT CDlgWaitMonitor::OnWaitEnd(WPARAM wParam, LPARAM lParam) {
  return HandleReport(wParam, [&](DWORD sender) {
    if (m_stack.Holds(sender, reinterpret_cast<SStateParams*>(lParam))) m_stack.Pop(sender);
    UpdateAppState(sender);
  });
}

LRESULT CDlgWaitMonitor::OnExitWait(WPARAM, LPARAM) {
  // Leads through OnDestroy, which stops the timers, to OnNcDestroy, which ends the message loop.
  DestroyWindow();
  return 0;
}

// Any thread's record may be asked for: wParam names the thread.
LRESULT CDlgWaitMonitor::OnGetLastState(WPARAM wParam, LPARAM lParam) {
  const DWORD thread = static_cast<DWORD>(wParam);
  // lParam may be null when the caller wants just the state, which is the return value.
  if (auto** out = reinterpret_cast<SStateParams**>(lParam)) *out = m_stack.GetParams(thread);
  return m_stack.GetState(thread);
}

LRESULT CDlgWaitMonitor::OnSubclassWaitBox(WPARAM wParam, LPARAM) {
  // While a replacement window is set, UpdateAppState sends it the state and hides the box. A null
  // handle brings the box back.
  m_hwndReplace = reinterpret_cast<HWND>(wParam);
  return 0;
}

// ---------------------------------------------------------------- showing

BOOL CDlgWaitMonitor::CanSendAppMessage(DWORD dwThread) {
  // Reports of the user thread itself may change the display at any time, those of other threads
  // while the user thread is in TS_WAIT.
  return GetUserThreadState() == TS_WAIT || dwThread == GetUserThreadID();
}

// Compares everything that affects the display. The owner thread is left out, so an equal state
// from another thread causes no repaint.
BOOL CDlgWaitMonitor::IsStateChanged(ThreadState state, const SProcessParams& p) const {
  const SProcessParams& s = m_shown;
  return state != m_shownState || p.nMessageID != s.nMessageID || p.hInterrupt != s.hInterrupt ||
         p.wFlags != s.wFlags || p.wTotal != s.wTotal || p.wPosition != s.wPosition || p.wStep != s.wStep ||
         p.nDetailID != s.nDetailID || p.nAnimID != s.nAnimID;
}

// Every report ends up here. The stack is merged into one virtual state, compared with what is
// shown, and passed on if it differs: to the replacement window if there is one, otherwise to the
// status bar and the box. The result is then remembered in m_shown for the next comparison and for
// the cancel button.
void CDlgWaitMonitor::UpdateAppState(DWORD dwThread) {
  const ThreadState state = GetVirtualState();
  SProcessParams shown{};
  // The local record needs a working lock of its own, as it is locked below while its address is
  // sent to other windows.
  InitializeCriticalSection(&shown.cs);
  FillVirtualParams(shown);
  // The job count is updated even when the rest of the display must wait, since its message does
  // not block on the receiver.
  if (const int jobs = GetJobsCount(); jobs != m_nLastJobs) {
    UpdateBarJobIndicator(jobs);
    m_nLastJobs = jobs;
  }
  if (CanSendAppMessage(dwThread) && IsStateChanged(state, shown)) {
    if (m_hwndReplace) {
      HideBox();
      UpdateBarMessage(nullptr);
      UpdateBarProgress(nullptr);
      WaitRecordLock lock(&shown);
      ::SendMessage(m_hwndReplace, WM_SET_STATUS_INFO, 1, reinterpret_cast<LPARAM>(&shown));
    } else {
      UpdateAppProgress(state, shown);
    }
    m_shownState = state;
    CopyFields(m_shown, shown);
  }
  DeleteCriticalSection(&shown.cs);
}

// A visible box is hidden after a delay, so a process that starts within that second takes it over
// without a flicker. If the box is not visible, a pending show is dropped instead.
void CDlgWaitMonitor::HideBox() {
  if (IsWindowVisible()) {
    DelayShowWindow(SW_HIDE);
    EndAutoProgress();
  } else {
    CancelDelayedShowWindow();
  }
}

void CDlgWaitMonitor::UpdateAppProgress(ThreadState state, SProcessParams& params) {
  WaitRecordLock lock(&params);
  if (state == TS_NONE) {
    UpdateBarMessage(nullptr);
    HideBox();
    UpdateBarProgress(nullptr);
    return;
  }
  UpdateBarMessage(&params);
  if (!(params.wFlags & WAIT_FLAG_BOX) && IsWindowVisible()) params.wFlags |= WAIT_FLAG_BOX;  // a shown box stays
  // Cancels a hide still pending from HideBox, which would otherwise close the box under the new
  // process.
  CancelDelayedShowWindow();
  if (params.wFlags & WAIT_FLAG_BOX) {
    UpdateBoxLayout(&params);
    UpdateBoxContents(&params);
    // Centred only while hidden, so an open box stays where the user moved it. It is then shown
    // without taking the activation.
    if (!IsWindowVisible()) CenterWindow();
    ShowWindow(SW_SHOWNA);
    UpdateBarProgress(nullptr);
  } else {
    // Without the status bar flag, null is sent, which takes away an earlier progress display.
    UpdateBarProgress((params.wFlags & WAIT_FLAG_STATUSBAR) ? &params : nullptr);
  }
}

// Checked anew before each use, because the windows can be destroyed while the monitor still runs.
BOOL CDlgWaitMonitor::HasStatusWindows() const {
  return ::IsWindow(m_context.hwndStatusFrame) && ::IsWindow(m_context.hwndStatusBar);
}

void CDlgWaitMonitor::UpdateBarMessage(SProcessParams* pParams) {
  if (!HasStatusWindows()) return;
  // No parameters send 0; parameters without a message of their own send the default text's id.
  // The bar is then redrawn at once, not left for its next paint message.
  const WPARAM id = pParams ? (pParams->nMessageID ? pParams->nMessageID : kDefaultMessage) : 0;
  ::SendMessage(m_context.hwndStatusFrame, kSetMessageString, id, 0);
  ::RedrawWindow(m_context.hwndStatusBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CDlgWaitMonitor::UpdateBarProgress(SProcessParams* pParams) {
  if (!HasStatusWindows()) return;
  ::SendMessage(m_context.hwndStatusFrame, WM_SET_STATUS_INFO, 1, reinterpret_cast<LPARAM>(pParams));
}

void CDlgWaitMonitor::UpdateBarJobIndicator(int nJobs) {
  if (!HasStatusWindows()) return;
  ::SendNotifyMessage(m_context.hwndStatusFrame, WM_SET_STATUS_INFO, 2, nJobs);
}

// ---------------------------------------------------------------- the box

namespace {

struct BoxLayout {
  CRect message, animation, detail, progress, cancel;
  int end;  // bottom of the lowest item needed, dialog units
};

// The items have fixed places in dialog units, and the message gives up its right end when there
// is an animation. The conditions run from top to bottom, so the lowest needed item decides: a
// cancel button without detail or progress still gives 70.
BoxLayout LayoutFor(const SProcessParams& p) {
  BoxLayout l{p.nAnimID ? CRect(5, 5, 190, 25) : CRect(5, 5, 215, 25), CRect(195, 5, 215, 25), CRect(5, 30, 215, 40),
              CRect(5, 40, 215, 50), CRect(150, 55, 215, 70), 25};
  if (p.nDetailID) l.end = 40;
  if (p.wTotal > 1) l.end = 50;
  if (p.hInterrupt) l.end = 70;
  return l;
}

}  // namespace

void CDlgWaitMonitor::UpdateBoxLayout(SProcessParams* pParams) {
  BoxLayout l = LayoutFor(*pParams);
  CRect needed(0, 0, 220, l.end + 5);
  for (CRect* r : {&l.message, &l.animation, &l.detail, &l.progress, &l.cancel, &needed}) MapDialogRect(r);
  CRect client;
  GetClientRect(&client);
  // A hidden box takes exactly the size it needs. A visible one grows but does not shrink, so it
  // does not jump between reports.
  if (!IsWindowVisible() || client.Height() < needed.Height()) {
    CRect frame = needed;
    ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The client area is read again because the visibility tests below compare against the new
    // size.
    GetClientRect(&client);
  }
  const auto place = [&](int id, const CRect& r, bool show) {
    CWnd* item = GetDlgItem(id);
    if (!item) return;
    item->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    item->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  };
  place(IDC_MESSAGE, l.message, true);
  place(IDC_ANIMATION, l.animation, pParams->nAnimID != 0);
  place(IDC_DETAIL, l.detail, l.detail.bottom <= client.bottom && pParams->nDetailID);
  // Progress and cancel are shown whenever the box has room for them, needed or not. With l.end at
  // 50 the box is 55 units high: the progress at 50 fits, the cancel button at 70 does not.
  place(IDC_PROGRESS, l.progress, l.progress.bottom <= client.bottom);
  place(IDC_CANCEL, l.cancel, l.cancel.bottom <= client.bottom);
}

void CDlgWaitMonitor::UpdateBoxContents(SProcessParams* pParams) {
  SetTextIfChanged(GetDlgItem(IDC_MESSAGE), LoadText(pParams->nMessageID, kDefaultMessage));
  // The animation is loaded when it changes, and noted after success only, so a failed load is
  // tried again at the next update.
  if (pParams->nAnimID && pParams->nAnimID != m_nLastAnimation && m_wndAnimation.SetImageList(pParams->nAnimID))
    m_nLastAnimation = pParams->nAnimID;
  // A clicked cancel stays off while its event is set.
  if (CWnd* cancel = GetDlgItem(IDC_CANCEL))
    cancel->EnableWindow(pParams->hInterrupt && !IsSignalled(pParams->hInterrupt));
  if (pParams->nDetailID) SetTextIfChanged(GetDlgItem(IDC_DETAIL), LoadText(pParams->nDetailID, kDefaultDetail));
  // With a known total the bar shows the real position; with 0 or 1 step there is nothing to
  // measure and it runs by time instead.
  if (pParams->wTotal > 1) {
    EndAutoProgress();
    m_wndProgress.SetRange32(0, pParams->wTotal);
    m_wndProgress.SetPos(pParams->wPosition);
  } else {
    StartAutoProgress();
  }
}

// ---------------------------------------------------------------- timers

void CALLBACK CDlgWaitMonitor::SpeedTimerProc(HWND hwnd, UINT, UINT_PTR nIDEvent, DWORD) {
  ::SendMessage(hwnd, WM_TIMER, nIDEvent, 0);
}

// A second call restarts the delay and replaces the pending command. If no timer can be had, the
// command is carried out at once.
void CDlgWaitMonitor::DelayShowWindow(UINT nCmdShow) {
  if (m_nShowTimer) KillTimer(TIMER_DELAYED_SHOW);
  m_nShowTimer = SetTimer(TIMER_DELAYED_SHOW, kDelayMs, &SpeedTimerProc);
  m_nPendingShow = static_cast<int>(nCmdShow);
  if (!m_nShowTimer) DoDelayedShowWindow();
}

void CDlgWaitMonitor::CancelDelayedShowWindow() {
  if (m_nShowTimer) KillTimer(TIMER_DELAYED_SHOW);
  m_nShowTimer = 0;
  // -1 stands for nothing pending, because 0 is SW_HIDE, a real command.
  m_nPendingShow = -1;
}

void CDlgWaitMonitor::DoDelayedShowWindow() {
  // Windows timers repeat, so this one is killed before its single use.
  if (m_nShowTimer) KillTimer(TIMER_DELAYED_SHOW);
  m_nShowTimer = 0;
  if (m_nPendingShow != -1) ShowWindow(m_nPendingShow);
  m_nPendingShow = -1;
}

void CDlgWaitMonitor::StartAutoProgress() {
  if (!m_bAutoProgress) {
    m_nAutoTimer = SetTimer(TIMER_AUTO_PROGRESS, kAutoProgressMs, &SpeedTimerProc);
    m_wndProgress.SetRange32(0, 9);
    m_wndProgress.SetPos(0);
    m_bAutoProgress = TRUE;
  }
  // Each call sets the start time anew, so the bar starts over with every update, while timer and
  // range are set up once per run.
  m_dwAutoStart = timeGetTime();
}

void CDlgWaitMonitor::StepAutoProgress() {
  m_wndProgress.SetRange32(0, 9);
  m_wndProgress.SetPos(WaitAutoProgressPosition(timeGetTime(), m_dwAutoStart));
}

void CDlgWaitMonitor::EndAutoProgress() {
  if (m_nAutoTimer) KillTimer(TIMER_AUTO_PROGRESS);
  m_nAutoTimer = 0;
  // With the flag cleared, the next StartAutoProgress sets the range again, which a real total may
  // have changed meanwhile.
  m_bAutoProgress = FALSE;
}

void CDlgWaitMonitor::BeginSession() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST); }

void CDlgWaitMonitor::EndSession() {
  // The priority stays high while a delayed show or hide is pending; the session of that timer
  // brings it back to normal.
  if (m_nPendingShow == -1) ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_NORMAL);
}
