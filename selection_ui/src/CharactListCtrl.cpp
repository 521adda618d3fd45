// The characteristic list: an extended list whose rows are characteristics.
#include "select/CharactListCtrl.h"

#include "Decimal.h"
#include "ListSetup.h"

// Shows characteristics in four columns: name, label, formatted value with unit, and order number.
// Each row carries the _SCaract pointer passed to InsertCharact, and sorting reads through it, so
// a record must stay valid as long as its row. The columns come from the stored layout or a
// default set.
BEGIN_MESSAGE_MAP(CCharactListCtrl, CRowlex)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnCharactColumnClick)
END_MESSAGE_MAP()

CCharactListCtrl::CCharactListCtrl() {
  EnableDisplayTooltip(FALSE, 0);
  EnableDisplayEntireItem(FALSE);
  SetFlags(ROWLEX_MENU_COPY);
}

void CCharactListCtrl::PreSubclassWindow() {
  // Without the extended list's own attachment: no framework tool tips.
  AttachWithoutToolTips();
  // A list taken from a dialog template already exists when it is attached and gets its columns
  // here; otherwise OnCreate adds them.
  if (selectui::IsListViewCreated(m_hWnd)) RestoreOrDefaultColumns();
}

int CCharactListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CRowlex::OnCreate(create) == -1) return -1;
  RestoreOrDefaultColumns();
  return 0;
}

void CCharactListCtrl::RestoreOrDefaultColumns() {
  // Without a stored layout the defaults apply. Width 0 hides the name and the order number, yet
  // both columns must exist: InsertCharact and CompareProc count on positions 0 to 3.
  if (RestorePersistStorage()) return;
  static const struct {
    UINT heading;
    int width;
  } kColumns[] = {{26292, 0}, {26293, 328}, {26294, 100}, {26484, 0}};
  int c = 0;
  for (const auto& column : kColumns) {
    CString heading;
    heading.LoadString(column.heading);
    InsertColumn(c++, heading, LVCFMT_LEFT, column.width);
  }
}

void CCharactListCtrl::OnDestroy() {
  // The layout is read while the columns still exist.
  StorePersistStorage();
  CRowlex::OnDestroy();
}

BOOL CCharactListCtrl::InsertCharact(_SCaract* charact) {
  if (!charact) return FALSE;
  const int row = InsertItem(LVIF_TEXT, GetItemCount(), charact->csName, 0, 0, -1, (LPARAM)charact);
  if (row < 0) return FALSE;
  CString value;
  value.Format("%s  %s",
               FormatCharact(charact->lValueType, charact->nValueShape, charact->csFormat, charact->uValue).GetString(),
               charact->csUnit.GetString());
  return SetItemText(row, 1, charact->csLabel) && SetItemText(row, 2, value) &&
         SetItemText(row, 3, selectui::Decimal(charact->nOrder));
}

BOOL CCharactListCtrl::OnCharactColumnClick(NMHDR* header, LRESULT* result) {
  SortItems(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
  // TRUE ends the handling of this reflected notification, so the parent does not receive it.
  return TRUE;
}

BOOL CCharactListCtrl::SortItems(LPARAM column) {
  return CListCtrl::SortItems(&CCharactListCtrl::CompareProc, (DWORD_PTR)column);
}

int CALLBACK CCharactListCtrl::CompareProc(LPARAM row1, LPARAM row2, LPARAM column) {
  const auto* a = reinterpret_cast<const _SCaract*>(CRowlex::GetLParam(row1));
  const auto* b = reinterpret_cast<const _SCaract*>(CRowlex::GetLParam(row2));
  // Rows without a record compare as equal to whatever they meet.
  if (!a || !b) return 0;
  switch (column) {
    case 0: return a->csName.CompareNoCase(b->csName);
    case 1: return a->csLabel.CompareNoCase(b->csLabel);
    case 2: return a->csUnit.CompareNoCase(b->csUnit);
    case 3: return a->nOrder < b->nOrder ? -1 : a->nOrder > b->nOrder ? 1 : 0;
  }
  return 0;
}
