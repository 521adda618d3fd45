// CPropertyPage: the page record the sheet is made from, and the sheet's
// notifications turned into the page's virtual operations.
#include "framework/PropertyPage.h"

#include "WndThreadState.h"
#include "framework/AfxModule.h"
#include "framework/AfxResourceIds.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

// Just before the sheet makes the page's window: the object takes it, as a
// dialog of its own takes its window.
UINT CALLBACK AfxPropPageCallback(HWND, UINT message, PROPSHEETPAGE* pPropPage) {
  if (message != PSPCB_CREATE || !pPropPage) return TRUE;
  auto* pPage = reinterpret_cast<CPropertyPage*>(pPropPage->lParam);
  if (!pPage) return FALSE;
  tv::HookWindowCreate(pPage);
  pPage->m_bCreateHooked = TRUE;
  return TRUE;
}

CPropertyPage::CPropertyPage() { Prepare(nullptr, 0); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) { Construct(nIDTemplate, nIDCaption); }

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) { Construct(lpszTemplateName, nIDCaption); }

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
  m_nIDHelp = nIDTemplate;
  Prepare(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCSTR lpszTemplateName, UINT nIDCaption) {
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = (UINT)reinterpret_cast<ULONG_PTR>(lpszTemplateName);
  Prepare(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Prepare(LPCSTR lpszTemplateName, UINT nIDCaption) {
  // A template named by a string is kept as a copy of our own.
  if (lpszTemplateName && !IS_INTRESOURCE(lpszTemplateName)) {
    m_strTemplate = lpszTemplateName;
    lpszTemplateName = m_strTemplate;
  }
  m_lpszTemplateName = lpszTemplateName;
  m_psp = PROPSHEETPAGE{};
  m_psp.dwSize = sizeof(PROPSHEETPAGE);
  m_psp.dwFlags = PSP_USECALLBACK;
  if (lpszTemplateName) m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
  m_psp.pszTemplate = lpszTemplateName;
  m_psp.pfnDlgProc = &AfxDlgProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
  m_psp.pfnCallback = &AfxPropPageCallback;
  if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
    m_psp.pszTitle = m_strCaption;
    m_psp.dwFlags |= PSP_USETITLE;
  }
  m_bFirstSetActive = TRUE;
}

void CPropertyPage::PreInitDialog() {
  // The window exists and is ours: the creation hook is done with.
  if (m_bCreateHooked) {
    m_bCreateHooked = FALSE;
    tv::UnhookWindowCreate();
  }
  CDialog::PreInitDialog();
}

void CPropertyPage::SetModified(BOOL bChanged) {
  HWND hSheet = ::GetParent(m_hWnd);
  if (!m_hWnd || !hSheet) return;  // not shown in a sheet yet
  ::SendMessage(hSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose() {
  if (HWND hSheet = ::GetParent(m_hWnd)) ::SendMessage(hSheet, PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  HWND hSheet = ::GetParent(m_hWnd);
  return hSheet ? ::SendMessage(hSheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

// The controls are filled at the first activation by OnInitDialog, and again
// at every later one.
BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// A page does not end the sheet: OK and Cancel are the sheet's.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
  if (!pHdr || pHdr->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, pResult);
  LRESULT result = 0;
  switch (pHdr->code) {
    case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: result = !OnKillActive(); break;
    case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); break;
    case PSN_QUERYCANCEL: result = !OnQueryCancel(); break;
    case PSN_HELP: SendMessage(WM_COMMAND, ID_HELP); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
  }
  ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, result);
  if (pResult) *pResult = result;
  return TRUE;
}
