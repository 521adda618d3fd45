// The page of a template-driven property sheet.
#include "ostrel/SmartPropertyPage.h"

#include "ostrel/SmartPropertySheet.h"

IMPLEMENT_DYNAMIC(CSmartPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSmartPropertyPage, CPropertyPage)
  ON_WM_CREATE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CSmartPropertyPage::CSmartPropertyPage() = default;

CSmartPropertyPage::CSmartPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}

CSmartPropertyPage::CSmartPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption) {}

// Null while the sheet has not finished creating its template controls, or when the parent is
// another kind of window; the page then behaves like a plain property page.
CSmartPropertySheet* CSmartPropertyPage::InitedSheet() {
  auto* sheet = dynamic_cast<CSmartPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  return sheet && sheet->IsInited() ? sheet : nullptr;
}

int CSmartPropertyPage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPropertyPage::OnCreate(lpCreateStruct) == -1) return -1;
  if (CSmartPropertySheet* sheet = InitedSheet()) sheet->ResizeForPage(this, lpCreateStruct);
  return 0;
}

void CSmartPropertyPage::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
  CPropertyPage::OnWindowPosChanging(lpwndpos);
  CSmartPropertySheet* sheet = InitedSheet();
  // A change of neither place nor size, such as showing or reordering, passes unaltered.
  if (!sheet || (lpwndpos->flags & SWP_NOMOVE && lpwndpos->flags & SWP_NOSIZE)) return;
  CPoint position;
  CSize size;
  sheet->GetPagePos(position, size);
  lpwndpos->x = position.x;
  lpwndpos->y = position.y;
  lpwndpos->cx = size.cx;
  lpwndpos->cy = size.cy;
  // Clearing both flags makes the system apply the sheet's rectangle even if the caller asked for
  // a move or a resize alone.
  lpwndpos->flags &= ~UINT(SWP_NOMOVE | SWP_NOSIZE);
}

void CSmartPropertyPage::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CPropertyPage::OnGetMinMaxInfo(lpMMI);
  CRect window;
  GetWindowRect(&window);
  // The current window size serves as the minimum, which GetPagesMinSize reads by sending this
  // message.
  lpMMI->ptMinTrackSize = CPoint(window.Width(), window.Height());
}
