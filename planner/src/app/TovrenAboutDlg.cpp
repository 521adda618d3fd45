/*
 * Paints the About picture as the dialog's background and lets the version text show through over
 * it. OnInitDialog loads the picture and fills in the text before the dialog appears; OnEraseBkgnd
 * and OnCtlColor then work together whenever it is painted.
 */
#include "TovrenAboutDlg.h"

#include "../../resources/TovrenIds.h"
#include "TovrenApp.h"

BEGIN_MESSAGE_MAP(CTovrenAboutDlg, CDialog)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTovrenAboutDlg::CTovrenAboutDlg(CWnd* pParent) : CDialog(IDD_TOVREN_ABOUT, pParent) {}

void CTovrenAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOVREN_VERSION, m_strVersion);
}

BOOL CTovrenAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bitmap.Attach(::LoadBitmap(tv::ThisModule(), MAKEINTRESOURCE(IDB_TOVREN_ABOUT)));
  m_strVersion = "0.0";
  if (CTovrenApp* app = TovrenApp()) m_strVersion.Format("%s", static_cast<const char*>(app->GetVersion()));
  // The base call above ran the exchange with the text still empty, so it is sent to the control
  // again.
  UpdateData(FALSE);
  return TRUE;
}

// The picture unscaled from the top-left corner.
BOOL CTovrenAboutDlg::OnEraseBkgnd(CDC* pDC) {
  if (!m_bitmap.GetSafeHandle()) return CDialog::OnEraseBkgnd(pDC);
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  CBitmap* old = memory.SelectObject(&m_bitmap);
  BITMAP info = {};
  m_bitmap.GetBitmap(&info);
  pDC->BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
  // The member bitmap is selected out before the memory DC goes, ready for the next erase.
  memory.SelectObject(old);
  return TRUE;
}

// Texts over the picture: transparent, in the window-text colour; a static
// showing an image at its own size keeps its own painting.
HBRUSH CTovrenAboutDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // nCtlColor counts from WM_CTLCOLORMSGBOX: a static gives 0x138 - 0x132 = 6.
  if (nCtlColor != WM_CTLCOLORSTATIC - WM_CTLCOLORMSGBOX || !pWnd) return brush;
  const DWORD style = pWnd->GetStyle();
  const DWORD kind = style & SS_TYPEMASK;
  if ((kind == SS_BITMAP || kind == SS_ICON) && !(style & SS_CENTERIMAGE)) return brush;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  // A hollow brush fills nothing, so the picture stays visible behind the text.
  return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}
