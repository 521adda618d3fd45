// CPropertySheet over the layer's property sheets: the sheet window is made
// modeless and taken by the object as it is created; DoModal runs the
// framework's modal loop until the sheet has ended by OK or Cancel.
#include "framework/PropertySheet.h"

#include "ModalOwner.h"
#include "WndThreadState.h"
#include "framework/AfxModule.h"
#include "framework/PropertyPage.h"
#include "framework/TabCtrl.h"
#include "framework/WinThread.h"

#include <commctrl.h>

// Keeps the pages in m_pages and the creation settings in m_psh, and turns both into a sheet
// window when Create or DoModal calls CreateSheet. Before that, page, title and start page changes
// only alter the stored data; afterwards they are also sent to the window as PSM_ messages. OK and
// Cancel, clicked or sent by message, run the sheet's own handling first and then reach
// TakeEndOfSheet, which records the result. A modeless sheet is destroyed there, while a modal one
// is left for ContinueModal to notice and DoModal to destroy.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_MESSAGE(PSM_PRESSBUTTON, HandlePressButton)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { Construct(static_cast<LPCSTR>(nullptr)); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(static_cast<LPCSTR>(nullptr), pParentWnd, iSelectPage);
  // Loaded last, because the other overload resets the caption to an empty string.
  m_strCaption.LoadString(nIDCaption);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_psh = PROPSHEETHEADER{};
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  m_psh.nStartPage = iSelectPage;
  m_pParentWnd = pParentWnd;
  m_strCaption = pszCaption ? pszCaption : "";
}

// ---- Pages ----

void CPropertySheet::BuildPageRecords() {
  // The records are copies, made anew for each creation so that they follow the current pages.
  // ppsp points into m_records, which must therefore stay unchanged until PropertySheet has read
  // it.
  m_records.clear();
  for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) m_records.push_back(GetPage(static_cast<int>(i))->m_psp);
  m_psh.dwFlags |= PSH_PROPSHEETPAGE;
  m_psh.nPages = static_cast<UINT>(m_records.size());
  m_psh.ppsp = m_records.data();
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  m_pages.Add(pPage);
  // Without a window the array entry is enough, since CreateSheet picks it up later.
  if (!m_hWnd) return;
  HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&pPage->m_psp);
  if (!hPage || !SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage))) {
    // A page handle the sheet did not accept is still ours to destroy. The array entry just added
    // goes too, so that m_pages matches the tabs.
    if (hPage) ::DestroyPropertySheetPage(hPage);
    m_pages.RemoveAt(m_pages.GetSize() - 1);
  }
}

// A page that is not in the sheet gives index -1, which the other overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  if (m_hWnd) SendMessage(PSM_REMOVEPAGE, nPage, 0);
  m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.GetSize()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  if (nPage < 0 || nPage >= GetPageCount()) return nullptr;
  return static_cast<CPropertyPage*>(m_pages.GetAt(nPage));
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (GetPage(i) == pPage) return i;
  return -1;
}

// The tab shown: also after the sheet has ended, when it has no current page.
int CPropertySheet::GetActiveIndex() const {
  // With no window this is the page the sheet would start on, as set by the constructor or
  // SetActivePage.
  if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
  HWND hTab = reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  return static_cast<int>(::SendMessage(hTab, TCM_GETCURSEL, 0, 0));
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = nPage;
    return TRUE;
  }
  return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, nPage, 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle) {
  m_strCaption = lpszText ? lpszText : "";
  // Only the PSH_PROPTITLE bit is taken from nStyle; the other header flags survive. The stored
  // values serve a later creation, the message below a window that already exists.
  m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
  if (m_hWnd) SendMessage(PSM_SETTITLE, nStyle, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_strCaption)));
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  HWND hTab = reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  return tv::TemporaryWindow<CTabCtrl>(hTab);
}

// Posted, not sent: the call returns before the button takes effect, and HandlePressButton does
// the rest when the message is dispatched.
void CPropertySheet::PressButton(int nButton) { ::PostMessage(m_hWnd, PSM_PRESSBUTTON, nButton, 0); }

// ---- The window ----

BOOL CPropertySheet::CreateSheet(CWnd* pParentWnd) {
  BuildPageRecords();
  m_psh.dwFlags |= PSH_MODELESS;
  m_psh.hwndParent = tv::SafeHwnd(pParentWnd);
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.pszCaption = m_strCaption;
  tv::HookWindowCreate(this);
  HWND hWnd = reinterpret_cast<HWND>(::PropertySheet(&m_psh));
  // Unhooking must follow the creation whether or not it succeeded, or the hook could take an
  // unrelated window. Its answer tells whether this object took the sheet.
  const BOOL bTaken = tv::UnhookWindowCreate();
  if (!hWnd) return FALSE;
  return bTaken && m_hWnd == hWnd;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD) {
  // Set before the window is made, because OnInitDialog reads it during creation to decide whether
  // the buttons are hidden.
  m_bModeless = TRUE;
  if (!CreateSheet(pParentWnd ? pParentWnd : m_pParentWnd)) return FALSE;
  // A style of -1 stands for the default, which leaves the sheet visible.
  if (dwStyle != (DWORD)-1 && !(dwStyle & WS_VISIBLE)) ShowWindow(SW_HIDE);
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  HWND hWndParent = tv::FindModalOwner(m_pParentWnd);
  tv::ModalOwnerLock ownerLock(hWndParent);

  m_bModeless = FALSE;
  // Cancel is the result unless something else ends the sheet; -1 is returned only if the sheet
  // could not be made.
  m_nModalResult = IDCANCEL;
  INT_PTR nResult = -1;
  // A sheet that EndDialog ended while it was made (its OnInitDialog) ends
  // with that result and no loop.
  m_nFlags |= WF_CONTINUEMODAL;
  if (CreateSheet(CWnd::FromHandle(hWndParent))) {
    if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop(MLF_SHOWONIDLE);
    nResult = m_nModalResult;
  }
  m_nFlags &= ~WF_CONTINUEMODAL;
  m_psh.dwFlags &= ~PSH_MODELESS;
  // The owner is released before the sheet's window goes, since a window that is still disabled
  // cannot take the activation.
  ownerLock.Release(m_hWnd);
  if (m_hWnd) DestroyWindow();
  return nResult;
}

BOOL CPropertySheet::ContinueModal() {
  // A modeless property sheet reports no current page once OK or Cancel has ended it, and that
  // stops the modal loop.
  return CWnd::ContinueModal() && ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

void CPropertySheet::EndDialog(int nEndID) {
  // Stored first because DoModal returns this member, whichever branch below ends the sheet.
  m_nModalResult = nEndID;
  if (m_nFlags & WF_MODALLOOP)
    EndModalLoop(nEndID);
  else if (m_bModeless)
    DestroyWindow();
  else
    m_nFlags &= ~WF_CONTINUEMODAL;  // before DoModal's loop: none runs
}

// OK and Cancel are the sheet's own: when they ended it, a modal sheet has
// its result and a modeless one goes.
BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (nID != IDOK && nID != IDCANCEL) return FALSE;
  // The sheet's own procedure must run before the check. If a page refuses OK, the sheet keeps its
  // current page and TakeEndOfSheet changes nothing.
  Default();
  TakeEndOfSheet(static_cast<int>(nID));
  return TRUE;
}

// A button pressed by message ends the sheet as its click would.
LRESULT CPropertySheet::HandlePressButton(WPARAM wParam, LPARAM) {
  const LRESULT lResult = Default();
  if (wParam == PSBTN_OK || wParam == PSBTN_CANCEL) TakeEndOfSheet(wParam == PSBTN_OK ? IDOK : IDCANCEL);
  return lResult;
}

void CPropertySheet::TakeEndOfSheet(int nResult) {
  if (!m_hWnd || ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) return;
  m_nModalResult = nResult;
  if (m_bModeless) DestroyWindow();
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CPropertySheet::OnInitDialog() {
  // The default handling comes first, so that the buttons and tab control are in place before
  // HideButtonRow measures them.
  const BOOL bResult = static_cast<BOOL>(Default());
  if (m_bModeless) HideButtonRow();
  return bResult;
}

void CPropertySheet::HideButtonRow() {
  for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
    if (HWND hButton = ::GetDlgItem(m_hWnd, id)) {
      ::ShowWindow(hButton, SW_HIDE);
      ::EnableWindow(hButton, FALSE);
    }
  }
  HWND hOk = ::GetDlgItem(m_hWnd, IDOK);
  HWND hTab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL, 0, 0));
  if (!hOk || !hTab) return;
  RECT ok{}, tab{}, window{};
  ::GetWindowRect(hOk, &ok);
  ::GetWindowRect(hTab, &tab);
  ::GetWindowRect(m_hWnd, &window);
  // The window loses the distance from the tab's bottom to the button's bottom, so the margin once
  // below the buttons ends up below the tabs. With bottoms at 300 and 335, a window 400 high
  // becomes 365.
  const int cut = ok.bottom - tab.bottom;
  SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top - cut,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Lets the sheet handle its dialog keys, such as Tab, which a plain message loop would not do.
  return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}
