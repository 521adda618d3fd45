/*
 * Carries two column choices between public members and check boxes; MFC's data exchange fills the
 * boxes on opening and writes the members back on OK.
 */
#include "DlgColonneVisible.h"

#include "../../resources/TovrenIds.h"

CDlgColonneVisible::CDlgColonneVisible(BOOL bEanVisible, BOOL bEan13Visible, CWnd* pParent)
    : CDialog(IDD_TOVREN_VISIBLE_COLUMNS, pParent), m_bEanVisible(bEanVisible), m_bEan13Visible(bEan13Visible) {}

void CDlgColonneVisible::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_TOVREN_COLUMN_EAN, m_bEanVisible);
  DDX_Check(pDX, IDC_TOVREN_COLUMN_EAN13, m_bEan13Visible);
}
