// The animation box and its thread.
#include "ostrel/AviThread.h"
#include "ostrel/WaitAvi.h"

#include "OstrelDialogIds.h"
#include "WaitBoxCall.h"

IMPLEMENT_DYNAMIC(CWaitAvi, CDialog)

BEGIN_MESSAGE_MAP(CWaitAvi, CDialog)
  ON_MESSAGE(WM_WAITBOX_EXIT, OnExitThread)
  ON_MESSAGE(WM_WAITBOX_CALL, OnBoxCall)
END_MESSAGE_MAP()

CWaitAvi::CWaitAvi(CWnd* pParentWnd) : CDialog(IDD_OSTREL_WAITAVI, pParentWnd) {}

BOOL CWaitAvi::OnInitDialog() {
  CDialog::OnInitDialog();
  // Until the control is attached here, StopClip and PlayClip return without doing anything.
  m_Animate.SubclassDlgItem(IDC_WAIT_ANIMATION, this);
  CenterWindow();
  return TRUE;
}

void CWaitAvi::SetMessage(const char* lpszMessage) {
  m_strMessage = lpszMessage ? lpszMessage : "";
  if (m_hWnd) SetDlgItemText(IDC_WAIT_MESSAGE, m_strMessage);
}

void CWaitAvi::StopClip() {
  if (!m_Animate.GetSafeHwnd()) return;
  m_Animate.Stop();
  m_Animate.Close();
}

void CWaitAvi::PlayClip(LPCSTR lpszClip, BOOL bRepaint) {
  if (!m_Animate.GetSafeHwnd()) return;
  StopClip();
  m_Animate.Open(lpszClip);
  if (bRepaint) {
    CRect area;
    m_Animate.GetWindowRect(&area);
    // RedrawWindow expects client coordinates, while GetWindowRect gives screen ones.
    ScreenToClient(&area);
    RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // Plays from the first frame to the last (-1), once.
  m_Animate.Play(0, UINT(-1), 1);
}

// Esc hides the box (the dialog's own cancel) and stops its clip; the
// thread goes on until ExitThread.
void CWaitAvi::OnCancel() {
  StopClip();
  CDialog::OnCancel();
  ShowWindow(SW_HIDE);
}

LRESULT CWaitAvi::OnBoxCall(WPARAM, LPARAM lParam) { return ostrel::RunBoxCall(lParam); }

LRESULT CWaitAvi::OnExitThread(WPARAM, LPARAM) {
  StopClip();
  ::PostQuitMessage(0);
  return 0;
}

// ---------------------------------------------------------------- CAviThread

IMPLEMENT_DYNCREATE(CAviThread, CWinThread)

CAviThread::CAviThread() : m_hInitEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CAviThread::~CAviThread() { ::CloseHandle(m_hInitEvent); }

// A resource ID takes precedence over a file name; with neither, nothing is played.
void CAviThread::PlayStoredClip(BOOL bRepaint) {
  if (m_nClipID)
    m_WaitAvi.PlayClip(MAKEINTRESOURCE(m_nClipID), bRepaint);
  else if (!m_strClipName.IsEmpty())
    m_WaitAvi.PlayClip(m_strClipName, bRepaint);
}

BOOL CAviThread::InitInstance() {
  {
    // Setters called before this point only store their values, which are applied here; later ones
    // also reach the box. Holding the lock throughout means no setter falls between the two. The
    // event is set even if the box could not be created, so WaitForInitMsg still returns.
    CSingleLock lock(&m_cs, TRUE);
    m_WaitAvi.Create(IDD_OSTREL_WAITAVI, nullptr);
    m_bBoxExists = m_WaitAvi.GetSafeHwnd() != nullptr;
    if (!m_strMessage.IsEmpty()) m_WaitAvi.SetMessage(m_strMessage);
    if (m_bBoxExists) {
      m_WaitAvi.ShowWindow(SW_SHOW);
      // Painted before the clip starts: a clip opened first leaves the
      // box's text unpainted.
      m_WaitAvi.UpdateWindow();
    }
    PlayStoredClip(FALSE);
  }
  ::SetEvent(m_hInitEvent);
  return TRUE;
}

int CAviThread::ExitInstance() {
  ostrel::DestroyBox(m_cs, m_bBoxExists, m_WaitAvi);
  return CWinThread::ExitInstance();
}

void CAviThread::WaitForInitMsg() { ostrel::PumpUntilSet(m_hInitEvent); }

void CAviThread::SetMessage(UINT nStringID) {
  CSingleLock lock(&m_cs, TRUE);
  m_strMessage.LoadString(nStringID);
  // The lock is held while the box's thread runs the call, so the function passed must not take
  // m_cs: the two threads would wait for each other.
  if (m_bBoxExists) ostrel::CallInBox(m_WaitAvi, [&] { m_WaitAvi.SetMessage(m_strMessage); });
}

void CAviThread::SetAviFile(UINT nID) {
  CSingleLock lock(&m_cs, TRUE);
  // Asking again for the clip already chosen does not restart it: a second call with ID 5 returns
  // here.
  if (m_bClipStarted && m_nClipID == nID) return;
  m_strClipName.Empty();
  m_nClipID = nID;
  if (m_bBoxExists) ostrel::CallInBox(m_WaitAvi, [&] { PlayStoredClip(TRUE); });
  m_bClipStarted = TRUE;
}

void CAviThread::SetAviFile(const char* lpszName) {
  const CString name = lpszName ? lpszName : "";
  CSingleLock lock(&m_cs, TRUE);
  // The ID form empties m_strClipName, so an empty name alone would seem to match while a resource
  // clip is set; m_nClipID has to be tested too.
  if (m_bClipStarted && !m_nClipID && m_strClipName == name) return;
  m_strClipName = name;
  m_nClipID = 0;
  if (m_bBoxExists) ostrel::CallInBox(m_WaitAvi, [&] { PlayStoredClip(FALSE); });
  m_bClipStarted = TRUE;
}

void CAviThread::ExitThread() { ostrel::ExitBoxThread(m_cs, m_bBoxExists, m_WaitAvi); }
