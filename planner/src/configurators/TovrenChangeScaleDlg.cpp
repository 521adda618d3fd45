/*
 * Shows a worksheet's current scale and hands back another one picked from a combo box. The
 * entries are plain text, so FormatScale and ReadScale convert between text and number in a
 * notation that ignores the locale. On opening, entries above the limit are removed before the
 * current scale is looked up among those left. OK works only with a selected entry, whose text
 * OnOK turns into the number GetNewScale returns.
 */
#include "TovrenChangeScaleDlg.h"

#include <charconv>
#include <cstring>

#include "../../resources/TovrenIds.h"

BEGIN_MESSAGE_MAP(CTovrenChangeScaleDlg, CDialog)
  ON_CONTROL(CBN_SELCHANGE, IDC_TOVREN_SCALE_LIST, OnSelectionChange)
END_MESSAGE_MAP()

CTovrenChangeScaleDlg::CTovrenChangeScaleDlg(float fCurrentScale, float fLargestScale, CWnd* pParent)
    : CDialog(IDD_TOVREN_CHANGE_SCALE, pParent),
      m_strCurrentScale(FormatScale(fCurrentScale)),
      m_fLargestScale(fLargestScale) {}

CString CTovrenChangeScaleDlg::FormatScale(float fScale) {
  char text[64] = {};
  // 0.5 gives "0.50". Even the largest float needs only some 43 characters in this form, so the
  // buffer suffices.
  const auto result =
      std::to_chars(text, text + sizeof text - 1, static_cast<double>(fScale), std::chars_format::fixed, 2);
  if (result.ec != std::errc()) return CString();
  // At least four characters, right-aligned, as "%4.2f".
  CString shown(text, static_cast<int>(result.ptr - text));
  while (shown.GetLength() < 4) shown = " " + shown;
  return shown;
}

float CTovrenChangeScaleDlg::ReadScale(const CString& text) {
  const char* begin = text;
  const char* end = begin + std::strlen(begin);
  while (begin < end && *begin == ' ') ++begin;
  float value = 0.0f;
  // Reading stops at the first character that is not part of the number, so "1.50 x" gives 1.5.
  // Text without a number and values beyond a float's range give 0.
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0.0f;
  return value;
}

void CTovrenChangeScaleDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TOVREN_SCALE_LIST, m_scales);
  DDX_Text(pDX, IDC_TOVREN_SCALE_CURRENT_LABEL, m_strCurrentLabel);
  DDX_Text(pDX, IDC_TOVREN_SCALE_CURRENT, m_strCurrentScale);
  DDX_Text(pDX, IDC_TOVREN_SCALE_NEW_LABEL, m_strNewLabel);
  DDX_CBIndex(pDX, IDC_TOVREN_SCALE_LIST, m_nSelected);
}

BOOL CTovrenChangeScaleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_strCurrentLabel.LoadString(IDS_TOVREN_CURRENT_SCALE);
  m_strNewLabel.LoadString(IDS_TOVREN_NEW_SCALE);
  UpdateData(FALSE);
  // A limit of 0 or less means no limit.
  if (m_fLargestScale > 0.0f) RemoveLargerScales();
  // SelectString answers -1 when no entry begins with the current scale, for instance because it
  // was just removed; OK then starts disabled.
  m_nSelected = m_scales.SelectString(-1, m_strCurrentScale);
  UpdateOkButton();
  return TRUE;
}

// From the largest entry down to the first that fits; the smallest entry
// always stays, so that some scale can be chosen.
void CTovrenChangeScaleDlg::RemoveLargerScales() {
  // Counting down keeps the remaining indexes valid after a deletion, and stopping at the first
  // fit relies on entries in ascending order.
  for (int nIndex = m_scales.GetCount() - 1; nIndex > 0; --nIndex) {
    CString text;
    m_scales.GetLBText(nIndex, text);
    if (!(ReadScale(text) > m_fLargestScale)) break;
    m_scales.DeleteString(nIndex);
  }
}

// Without a chosen entry there is no scale to hand back (and the view
// divides by the scale): OK waits for a choice.
void CTovrenChangeScaleDlg::UpdateOkButton() {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_scales.GetCurSel() >= 0);
}

void CTovrenChangeScaleDlg::OnSelectionChange() { UpdateOkButton(); }

void CTovrenChangeScaleDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nSelected < 0) return;
  CString text;
  m_scales.GetLBText(m_nSelected, text);
  const float fScale = ReadScale(text);
  // The negated test also turns away NaN, and the dialog stays open.
  if (!(fScale > 0.0f)) return;
  m_fNewScale = fScale;
  EndDialog(IDOK);
}
