/*
 * Asks for a label in two parts, prefix and number, and closes with OK only once the joined label
 * passes CheckLabel. The label built at construction is kept apart, so it can be compared with the
 * edited one.
 */
#include "TovrenLandmarkDlg.h"

#include "../../resources/TovrenIds.h"
#include "LabelRule.h"

BEGIN_MESSAGE_MAP(CTovrenLandmarkDlg, CDialog)
  ON_CONTROL(EN_SETFOCUS, IDC_TOVREN_LANDMARK_NUMBER, OnNumberFocus)
END_MESSAGE_MAP()

CTovrenLandmarkDlg::CTovrenLandmarkDlg(CStringList* pUsedLabels, const CString& prefix, const CString& number,
                                       CWnd* pParent)
    : CDialog(IDD_TOVREN_LANDMARK, pParent),
      m_pUsedLabels(pUsedLabels),
      m_strPrefix(prefix),
      m_strNumber(number),
      m_strInitialLabel(JoinLabel(prefix, number)) {}

// Joined from the members, so it reflects the edit fields as of the last exchange.
CString CTovrenLandmarkDlg::GetNewLabel() const { return JoinLabel(m_strPrefix, m_strNumber); }

void CTovrenLandmarkDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_LANDMARK_PREFIX, m_prefixEdit);
  DDX_Control(pDX, IDC_TOVREN_LANDMARK_NUMBER, m_numberEdit);
  DDX_Text(pDX, IDC_TOVREN_LANDMARK_PREFIX, m_strPrefix);
  DDX_Text(pDX, IDC_TOVREN_LANDMARK_NUMBER, m_strNumber);
}

// The number as last exchanged is selected, so that typing replaces it.
void CTovrenLandmarkDlg::OnNumberFocus() {
  m_numberEdit.SetSel(0, m_strNumber.GetLength());
}

void CTovrenLandmarkDlg::OnOK() {
  // The order matters: UpdateData brings the typed text into the members GetNewLabel joins. If
  // either step fails, the dialog stays open for another try.
  if (UpdateData(TRUE) && CheckLabel(GetNewLabel(), m_strInitialLabel, *m_pUsedLabels, m_numberEdit))
    EndDialog(IDOK);
}
