// CDialog: creation from templates, the modal run, and the default
// handlers of the dialog's own messages.
#include "framework/Dialog.h"

#include "DialogResource.h"
#include "ModalOwner.h"
#include "WndThreadState.h"
#include "framework/AfxModule.h"
#include "framework/Exception.h"
#include "framework/Font.h"
#include "framework/WinApp.h"
#include "framework/WinThread.h"
#include "controls/WinDialog.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_MESSAGE(WM_SETFONT, HandleSetFont)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    // The result tells the dialog manager whether to set the default focus.
    return pDlg ? pDlg->OnInitDialog() : TRUE;
  }
  return FALSE;
}

CDialog::CDialog() = default;

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  SetTemplateName(lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {
  SetTemplateName(MAKEINTRESOURCE(nIDTemplate));
}

// The derived parts are gone by now, so virtual calls made during this destruction stop at
// CDialog's own versions.
CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

// An integer id is no address to read, so it is kept as it is. A name is copied and the pointer
// leads into m_strTemplateName: the caller's buffer may go, but that string must not change on its
// own.
void CDialog::SetTemplateName(LPCSTR lpszTemplateName) {
  if (!lpszTemplateName || IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
    return;
  }
  m_strTemplateName = lpszTemplateName;
  m_lpszTemplateName = m_strTemplateName.c_str();
}

// ---- Creation ----

namespace {

// A template in memory is read no further than this (the dialog manager's
// own bound for templates without a size).
constexpr DWORD kIndirectTemplateBound = 0x10000;

}  // namespace

// Shared by the modeless and modal paths. OnInitDialog runs inside the creation call, so the flag,
// the -1 result and the template bytes must be set before it: EndDialog tests the flag,
// CheckAutoCenter reads the bytes. A dialog that ended itself also gives FALSE, with its result
// left in m_nModalResult.
BOOL CDialog::CreateFromTemplate(const void* pTemplate, DWORD cbTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  if (!pTemplate) return FALSE;
  m_pTemplateBytes = pTemplate;
  m_cbTemplate = cbTemplate;
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  tv::HookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParam(hInst, static_cast<LPCDLGTEMPLATE>(pTemplate), tv::SafeHwnd(pParentWnd),
                                          &AfxDlgProc, 0);
  if (!tv::UnhookWindowCreate()) PostNcDestroy();
  // A dialog that ended itself in OnInitDialog is no dialog to keep.
  if (hWnd && !(m_nFlags & WF_CONTINUEMODAL)) {
    ::DestroyWindow(hWnd);
    hWnd = nullptr;
  }
  // The bytes are borrowed; the caller may unlock them right after this returns.
  m_pTemplateBytes = nullptr;
  m_cbTemplate = 0;
  return hWnd != nullptr;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  SetTemplateName(lpszTemplateName);
  m_pParentWnd = pParentWnd;
  // A help id that is already set, as by the constructor, is kept.
  if (IS_INTRESOURCE(m_lpszTemplateName) && m_nIDHelp == 0)
    m_nIDHelp = (UINT)reinterpret_cast<ULONG_PTR>(m_lpszTemplateName);
  HINSTANCE hInst = nullptr;
  DWORD cb = 0;
  const void* pTemplate = tv::FindDialogTemplate(m_lpszTemplateName, &hInst, &cb);
  if (!CreateFromTemplate(pTemplate, cb, pParentWnd, hInst)) return FALSE;
  m_nFlags &= ~WF_CONTINUEMODAL;  // modeless: no loop to go on with
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  // Stored before the creation, because OnInitDialog reads it during that call.
  m_lpDialogInit = lpDialogInit;
  m_pParentWnd = pParentWnd;
  if (!CreateFromTemplate(lpDialogTemplate, kIndirectTemplateBound, pParentWnd, AfxGetResourceHandle())) return FALSE;
  m_nFlags &= ~WF_CONTINUEMODAL;
  return TRUE;
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  // The lock must last through the creation, which reads the bytes.
  const void* p = ::GlobalLock(hDialogTemplate);
  const BOOL ok = p && CreateIndirect(static_cast<LPCDLGTEMPLATE>(p), pParentWnd);
  if (p) ::GlobalUnlock(hDialogTemplate);
  return ok;
}

// Only keeps the pointers for DoModal, without checking them, so the template must stay valid
// until the modal run is over.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_lpDialogInit = lpDialogInit;
  m_pParentWnd = pParentWnd;
  return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  m_hDialogTemplate = hDialogTemplate;
  m_pParentWnd = pParentWnd;
  return TRUE;
}

// ---- The modal run ----

HWND CDialog::PreModal() {
  m_hWndTop = tv::FindModalOwner(m_pParentWnd);
  return m_hWndTop;
}

void CDialog::PostModal() { m_hWndTop = nullptr; }

// A template name wins over a handle, and a handle over a plain pointer. The result is -1 without
// a template, after a failed creation or after a caught CException; otherwise it is what ended the
// dialog.
INT_PTR CDialog::DoModal() {
  HINSTANCE hInst = AfxGetResourceHandle();
  DWORD cb = kIndirectTemplateBound;
  const void* pTemplate = m_lpDialogTemplate;
  bool locked = false;
  if (m_lpszTemplateName) {
    pTemplate = tv::FindDialogTemplate(m_lpszTemplateName, &hInst, &cb);
  } else if (m_hDialogTemplate) {
    pTemplate = ::GlobalLock(m_hDialogTemplate);
    cb = (DWORD)::GlobalSize(m_hDialogTemplate);
    locked = pTemplate != nullptr;
  }
  if (!pTemplate) return -1;

  HWND hWndParent = PreModal();
  tv::ModalOwnerLock ownerLock(hWndParent);
  try {
    if (CreateFromTemplate(pTemplate, cb, CWnd::FromHandle(hWndParent), hInst) && (m_nFlags & WF_CONTINUEMODAL)) {
      DWORD dwFlags = MLF_SHOWONIDLE;
      if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
      RunModalLoop(dwFlags);
    }
    if (m_hWnd)
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  } catch (CException* e) {
    // Catching here lets the cleanup below run after an exception as well; the object was thrown
    // by pointer and has to be deleted by its catcher.
    e->Delete();
    m_nModalResult = -1;
  }
  // Comes before DestroyWindow: an owner still disabled when its dialog goes cannot be activated,
  // and Windows would bring another window forward.
  ownerLock.Release(m_hWnd);
  DestroyWindow();
  PostModal();
  if (locked) ::GlobalUnlock(m_hDialogTemplate);
  return m_nModalResult;
}

// Ends the run but does not destroy the window, which DoModal does afterwards. In OnInitDialog the
// loop has not started yet, so WF_CONTINUEMODAL is tested too.
void CDialog::EndDialog(int nResult) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  ::EndDialog(m_hWnd, nResult);
}

// ---- Operations ----

DWORD CDialog::GetDefID() const { return (DWORD)::SendMessage(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
// With lParam 0, wParam is a direction: 0 for next, 1 for previous. GotoDlgCtrl sends lParam 1,
// which makes wParam a window handle.
void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tv::SafeHwnd(pWndCtrl)), 1);
}
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

// ---- Messages ----

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Esc in a multi-line edit would be taken by the edit: it cancels the
  // dialog unless its Cancel button is disabled.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
      (::GetWindowLong(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE)) {
    char className[16] = "";
    ::GetClassName(pMsg->hwnd, className, sizeof className);
    // The ES_MULTILINE bit means other things in other classes; on a button the same value is
    // BS_RADIOBUTTON. The class name settles that this is an edit.
    if (::lstrcmpi(className, "Edit") == 0) {
      HWND hItem = ::GetDlgItem(m_hWnd, IDCANCEL);
      // A dialog without a Cancel button is cancelled too.
      if (!hItem || ::IsWindowEnabled(hItem)) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      }
    }
  }
  // Only input goes to the dialog manager.
  const UINT m = pMsg->message;
  if ((m < WM_KEYFIRST || m > WM_KEYLAST) && (m < WM_MOUSEFIRST || m > WM_MOUSELAST)) return FALSE;
  return IsDialogMessage(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Control notifications such as EN_CHANGE stop here and do not reach the thread.
  if (nCode != CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI) return FALSE;
  // The last word on a command goes to the thread.
  CWinThread* pThread = AfxGetThread();
  return pThread && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::PreInitDialog() {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  PreInitDialog();
  // The default processing calls the dialog procedure, and so OnInitDialog.
  const LRESULT bResult = Default();
  // Done after Default, so a size set in OnInitDialog counts. Create clears the flag only after
  // the creation, so modeless dialogs are centered too, but not one that has ended itself.
  if (bResult && (m_nFlags & WF_CONTINUEMODAL) && CheckAutoCenter()) CenterWindow();
  return bResult;
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
  OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  return Default();
}

void CDialog::OnSetFont(CFont*) {}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam) {
  if (lParam == 0 && m_nIDHelp != 0) lParam = (LPARAM)(HID_BASE_RESOURCE + m_nIDHelp);
  if (lParam == 0) return FALSE;
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  pApp->WinHelpInternal((DWORD_PTR)lParam);
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  // Initialisation data can fill lists and combo boxes, so it runs before UpdateData, which may
  // select entries in them. Data given by pointer wins over the named template's.
  const BOOL bDlgInit = m_lpDialogInit ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
  if (!bDlgInit) {
    TRACE("dialog initialisation data refused\n");
    EndDialog(-1);
    return FALSE;
  }
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the user was told; the dialog stays
  EndDialog(IDOK);
}

// No UpdateData here, so the edits are dropped and the members keep their values.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Works from the template bytes, which are set only during creation. A template at 0, 0 with none
// of the three styles gives TRUE; x = 10 counts as a chosen place and gives FALSE.
BOOL CDialog::CheckAutoCenter() const {
  const auto header = tv::dlg::ReadDialogTemplateHeader(m_pTemplateBytes, m_cbTemplate);
  if (!header) return FALSE;
  return !(header->style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) && header->x == 0 && header->y == 0;
}
