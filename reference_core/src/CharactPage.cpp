// The characteristic page shared by both sheets.
#include "kelvane/CharactPage.h"

namespace {

constexpr int IDC_SHOW_ALL = 26104;
constexpr int IDC_CHARACTS = 26128;

}  // namespace

IMPLEMENT_DYNAMIC(CCharactPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCharactPage, CPropertyPage)
  ON_CONTROL(BN_CLICKED, IDC_SHOW_ALL, OnShowAll)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCharactPage::CCharactPage(UINT dialog, const char* layoutKey) : CPropertyPage(dialog) {
  m_list.SetPersistStorage(HKEY_CURRENT_USER, layoutKey);
}

void CCharactPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_CHARACTS, m_list);
  DDX_Check(dx, IDC_SHOW_ALL, m_bShowAll);
}

void CCharactPage::OnShowAll() {
  UpdateData(TRUE);
  Fill();
}

void CCharactPage::OnDestroy() {
  CPropertyPage::OnDestroy();
  // The list's window still exists: its children go after it.
  if (m_list.m_hWnd) m_list.StorePersistStorage();
}
