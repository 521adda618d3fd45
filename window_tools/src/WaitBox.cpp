// The progress box and its thread.
#include "ostrel/WaitBox.h"
#include "ostrel/WaitThread.h"

#include "OstrelDialogIds.h"
#include "WaitBoxCall.h"

namespace {

constexpr UINT_PTR kAutoTimer = 1;
// Top of the automatic range. The timer's step wraps on it: position 9 gives 9 % 10 + 1 = 10, and
// 10 gives 10 % 10 + 1 = 1.
constexpr int kAutoHigh = 10;

}  // namespace

IMPLEMENT_DYNAMIC(CWaitBox, CDialog)

BEGIN_MESSAGE_MAP(CWaitBox, CDialog)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_WAITBOX_EXIT, OnExitThread)
  ON_MESSAGE(WM_WAITBOX_CALL, OnBoxCall)
END_MESSAGE_MAP()

CWaitBox::CWaitBox(CWnd* pParentWnd) : CDialog(IDD_OSTREL_WAITBOX, pParentWnd) {}

BOOL CWaitBox::OnInitDialog() {
  CDialog::OnInitDialog();
  // The control must be attached before its range and position can be set.
  m_Progress.SubclassDlgItem(IDC_WAIT_PROGRESS, this);
  CenterWindow();
  m_Progress.SetRange32(m_nLow, m_nHigh);
  m_Progress.SetPos(m_nLow);
  return TRUE;
}

// A high end of 0 selects automatic mode: the given low end is ignored, the range becomes 0 to 10,
// and a timer moves the bar once a second. Any other high end stops that timer and leaves the
// steps to the caller.
void CWaitBox::InitProgressBar(int nLow, int nHigh) {
  m_nLow = nLow;
  m_nHigh = nHigh;
  m_nPosition = 0;
  if (nHigh != 0) {
    if (m_bAuto && m_hWnd) KillTimer(kAutoTimer);
    m_bAuto = FALSE;
  } else {
    // The timer needs the window and is started only on the change into automatic mode, so that
    // mode must first be requested after the box is created. Repeating the request leaves the
    // running timer alone.
    if (!m_bAuto && m_hWnd) SetTimer(kAutoTimer, 1000, nullptr);
    m_bAuto = TRUE;
    m_nLow = 0;
    m_nHigh = kAutoHigh;
  }
  if (!m_Progress.GetSafeHwnd()) return;
  m_Progress.SetRange32(m_nLow, m_nHigh);
  m_Progress.SetPos(m_nLow);
}

void CWaitBox::SetStep(int nPosition) {
  m_nPosition = nPosition;
  if (m_Progress.GetSafeHwnd()) m_Progress.SetPos(nPosition);
}

void CWaitBox::UpdateStep() { SetStep(m_nPosition + 1); }

void CWaitBox::SetMessage(const char* lpszMessage) {
  m_strMessage = lpszMessage ? lpszMessage : "";
  if (m_hWnd) SetDlgItemText(IDC_WAIT_MESSAGE, m_strMessage);
}

void CWaitBox::SetTitle(const char* lpszTitle) {
  if (m_hWnd) SetWindowText(lpszTitle ? lpszTitle : "");
}

void CWaitBox::OnCancel() {
  // For a modeless box the base call hides the window without destroying it, so the thread and its
  // setters go on working.
  CDialog::OnCancel();
  ShowWindow(SW_HIDE);
}

void CWaitBox::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kAutoTimer) return CDialog::OnTimer(nIDEvent);
  // 1, 2, ... 10 and back to 1.
  SetStep(m_nPosition % kAutoHigh + 1);
}

void CWaitBox::OnDestroy() {
  // The timer belongs to the window, so it is stopped while the window still exists.
  if (m_bAuto) KillTimer(kAutoTimer);
  CDialog::OnDestroy();
}

LRESULT CWaitBox::OnBoxCall(WPARAM, LPARAM lParam) { return ostrel::RunBoxCall(lParam); }

LRESULT CWaitBox::OnExitThread(WPARAM, LPARAM) {
  ::PostQuitMessage(0);
  return 0;
}

// ---------------------------------------------------------------- CWaitThread

IMPLEMENT_DYNCREATE(CWaitThread, CWinThread)

CWaitThread::CWaitThread() : m_hInitEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CWaitThread::~CWaitThread() { ::CloseHandle(m_hInitEvent); }

BOOL CWaitThread::InitInstance() {
  {
    CSingleLock lock(&m_cs, TRUE);
    m_WaitBox.Create(IDD_OSTREL_WAITBOX, nullptr);
    m_bBoxExists = m_WaitBox.GetSafeHwnd() != nullptr;
    // The range goes before the step because InitProgressBar puts the bar back to its low end; the
    // other way round, a step stored before the box existed would be lost.
    m_WaitBox.InitProgressBar(m_nLow, m_nHigh);
    m_WaitBox.SetStep(m_nStep);
    // The template's caption and text stay until something is set.
    if (!m_strTitle.IsEmpty()) m_WaitBox.SetTitle(m_strTitle);
    if (!m_strMessage.IsEmpty()) m_WaitBox.SetMessage(m_strMessage);
    if (m_bBoxExists) m_WaitBox.ShowWindow(SW_SHOW);
  }
  ::SetEvent(m_hInitEvent);
  return TRUE;
}

int CWaitThread::ExitInstance() {
  ostrel::DestroyBox(m_cs, m_bBoxExists, m_WaitBox);
  return CWinThread::ExitInstance();
}

// Returns once InitInstance has finished with the box, whether or not the box could be created.
void CWaitThread::WaitForInitMsg() { ostrel::PumpUntilSet(m_hInitEvent); }

// The values are stored first, so a call made before the box exists takes effect when InitInstance
// creates it. The setters below work the same way.
void CWaitThread::InitProgressBar(int nLow, int nHigh) {
  CSingleLock lock(&m_cs, TRUE);
  m_nLow = nLow;
  m_nHigh = nHigh;
  // The call runs in the box's thread while this one holds m_cs, so it must not lock m_cs itself.
  // Capturing by reference works because the call has finished before CallInBox returns.
  if (m_bBoxExists) ostrel::CallInBox(m_WaitBox, [&] { m_WaitBox.InitProgressBar(nLow, nHigh); });
}

void CWaitThread::SetStep(int nPosition) {
  CSingleLock lock(&m_cs, TRUE);
  m_nStep = nPosition;
  if (m_bBoxExists) ostrel::CallInBox(m_WaitBox, [&] { m_WaitBox.SetStep(nPosition); });
}

void CWaitThread::UpdateStep() {
  CSingleLock lock(&m_cs, TRUE);
  ++m_nStep;
  // The box advances its own position, while m_nStep keeps the count for a box not yet created.
  if (m_bBoxExists) ostrel::CallInBox(m_WaitBox, [&] { m_WaitBox.UpdateStep(); });
}

void CWaitThread::SetTitle(UINT nStringID) {
  CSingleLock lock(&m_cs, TRUE);
  m_strTitle.LoadString(nStringID);
  if (m_bBoxExists) ostrel::CallInBox(m_WaitBox, [&] { m_WaitBox.SetTitle(m_strTitle); });
}

void CWaitThread::SetMessage(UINT nStringID) {
  CSingleLock lock(&m_cs, TRUE);
  m_strMessage.LoadString(nStringID);
  if (m_bBoxExists) ostrel::CallInBox(m_WaitBox, [&] { m_WaitBox.SetMessage(m_strMessage); });
}

// Clears m_bBoxExists before the box's loop is ended, so later setters only store their values.
void CWaitThread::ExitThread() { ostrel::ExitBoxThread(m_cs, m_bBoxExists, m_WaitBox); }
