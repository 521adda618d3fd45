// The "Format" page of the reference property sheet.
#include "kelvane/ReferencePropertyFormat.h"

#include "KelvaneKeys.h"
#include "kelvane/Reference.h"
#include "kelvane/ReferenceOleDataSource.h"
#include "rowlex/RWXRegistryAccess.h"

#include <afxwin.h>

namespace {

enum : int {
  IDC_KEYWORDS = 26139, IDC_UP = 26140, IDC_DOWN = 26141, IDC_APPLY = 26142, IDC_CUSTOM = 26143,
  IDC_PREDEFINED = 26144, IDC_KEY_TEXT = 26145,
};
constexpr UINT IDI_UP = 26664, IDI_DOWN = 26663;

// The icon comes from the module that tv::ThisModule() names. LoadIcon hands out a shared handle,
// so nothing here has to destroy it.
void SetButtonIcon(CWnd* page, int id, UINT icon) {
  if (CWnd* button = page->GetDlgItem(id))
    button->SendMessage(BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(::LoadIcon(tv::ThisModule(), MAKEINTRESOURCE(icon))));
}

void EnableControl(CWnd* page, int id, BOOL enable) {
  if (CWnd* control = page->GetDlgItem(id)) control->EnableWindow(enable);
}

}  // namespace

IMPLEMENT_DYNCREATE(CReferencePropertyFormat, CPropertyPage)

BEGIN_MESSAGE_MAP(CReferencePropertyFormat, CPropertyPage)
  ON_CONTROL(LBN_SELCHANGE, IDC_KEYWORDS, OnSelchangeList)
  ON_CONTROL(BN_CLICKED, IDC_UP, OnUp)
  ON_CONTROL(BN_CLICKED, IDC_DOWN, OnDown)
  ON_CONTROL(BN_CLICKED, IDC_APPLY, OnApplyButton)
  ON_CONTROL(BN_CLICKED, IDC_CUSTOM, OnCustom)
  ON_CONTROL(BN_CLICKED, IDC_PREDEFINED, OnPredefined)
END_MESSAGE_MAP()

CReferencePropertyFormat::CReferencePropertyFormat()
    : CPropertyPage(26011), m_nRadio(CReferenceOleDataSource::m_static_nClipboardText) {}

void CReferencePropertyFormat::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_KEY_TEXT, m_static);
  DDX_Control(dx, IDC_KEYWORDS, m_checkList);
  // The radio index counts from IDC_CUSTOM, so 0 is the custom list and 1 the predefined text.
  // EnableChoice and the two click handlers rely on this numbering.
  DDX_Radio(dx, IDC_CUSTOM, m_nRadio);
}

BOOL CReferencePropertyFormat::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_checkList to its window. The list calls
  // below need that.
  CPropertyPage::OnInitDialog();
  SetButtonIcon(this, IDC_UP, IDI_UP);
  SetButtonIcon(this, IDC_DOWN, IDI_DOWN);
  auto* sheet = DYNAMIC_DOWNCAST(CPropertySheet, GetParent());
  // A modeless MFC sheet has no standard Apply button in view, so the page shows its own.
  if (sheet && sheet->m_bModeless) {
    if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->ShowWindow(SW_SHOW);
  }
  EnableChoice();
  UpdateButtons();
  CStringArray names;
  CDWordArray data;
  if (!CReference::ReadPropertiesFormat(names, data)) return FALSE;
  // Position by position; a value whose position names no row is left out.
  const INT_PTR count = names.GetSize();
  for (INT_PTR position = 0; position < count; ++position) {
    for (INT_PTR i = 0; i < count; ++i) {
      // The low word of a value is its row and the high word its check mark: 0x00010002 is row 2,
      // checked. With a gap in the positions the insert index is cut to the current count, so
      // positions 0, 2, 2 still fill three rows.
      if (LOWORD(data[i]) != position) continue;
      const int row = m_checkList.InsertString(static_cast<int>(std::min<INT_PTR>(position, m_checkList.GetCount())),
                                               names[i]);
      if (row >= 0) m_checkList.SetCheck(row, HIWORD(data[i]) == 1 ? 1 : 0);
    }
  }
  return TRUE;
}

void CReferencePropertyFormat::EnableChoice() {
  EnableControl(this, IDC_KEYWORDS, m_nRadio == 0);
  EnableControl(this, IDC_KEY_TEXT, m_nRadio == 1);
}

void CReferencePropertyFormat::UpdateButtons() {
  // The window test lets this run before the list control is attached; both arrows are then
  // disabled.
  const int selected = m_checkList.m_hWnd ? m_checkList.GetCurSel() : LB_ERR;
  const int count = m_checkList.m_hWnd ? m_checkList.GetCount() : 0;
  EnableControl(this, IDC_UP, selected != LB_ERR && selected > 0);
  EnableControl(this, IDC_DOWN, selected != LB_ERR && selected < count - 1);
}

void CReferencePropertyFormat::OnSelchangeList() { UpdateButtons(); }

// Moves the selected row by deleting and reinserting it. In a, b, c, moving b down deletes row 1
// and inserts at index 2, which gives a, c, b. The check mark goes with the deleted row, so it is
// read first and set again.
void CReferencePropertyFormat::Move(int by) {
  const int selected = m_checkList.GetCurSel();
  const int other = selected + by;
  if (selected == LB_ERR || other < 0 || other >= m_checkList.GetCount()) return;
  CString text;
  m_checkList.GetText(selected, text);
  const int check = m_checkList.GetCheck(selected);
  m_checkList.DeleteString(selected);
  const int row = m_checkList.InsertString(other, text);
  m_checkList.SetCheck(row, check);
  m_checkList.SetCurSel(row);
  // SetCurSel sends no LBN_SELCHANGE, so the arrows must be refreshed by hand.
  UpdateButtons();
}

void CReferencePropertyFormat::OnUp() { Move(-1); }

void CReferencePropertyFormat::OnDown() { Move(1); }

void CReferencePropertyFormat::OnApplyButton() { OnApply(); }

void CReferencePropertyFormat::OnCustom() {
  m_nRadio = 0;
  EnableChoice();
}

void CReferencePropertyFormat::OnPredefined() {
  m_nRadio = 1;
  EnableChoice();
}

BOOL CReferencePropertyFormat::OnApply() {
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kelvane::kDisplayedPropertiesKey);
  if (!key.OpenKey(1)) return FALSE;
  CStringArray names;
  CDWordArray data;
  if (key.GetValues(names, data) != 0) return FALSE;
  // The old values go first, so that a name no longer in the list leaves no entry behind.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) key.DeleteValue(names[i]);
  for (int row = 0; row < m_checkList.GetCount(); ++row) {
    CString text;
    m_checkList.GetText(row, text);
    const DWORD shown = m_checkList.GetCheck(row) == 1 ? 1 : 0;
    // Packs the row as OnInitDialog unpacks it: a checked row 2 is stored as 0x00010002, an
    // unchecked one as 2.
    key.SetValueData(text, shown << 16 | static_cast<DWORD>(row));
  }
  // The shared format array is emptied once the registry holds the new order, so it keeps no
  // entries from before.
  CReference::static_saPropertiesFormat.RemoveAll();
  UpdateData(TRUE);
  CReferenceOleDataSource::m_static_nClipboardText = m_nRadio;
  return CPropertyPage::OnApply();
}
