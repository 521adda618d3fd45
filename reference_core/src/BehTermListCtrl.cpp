// The behaviour-terminal list.
#include "kelvane/BehTermListCtrl.h"

#include "ModuleString.h"
#include "kelvane/Reference.h"

BEGIN_MESSAGE_MAP(CBehTermListCtrl, CRowlex)
  ON_WM_PAINT()
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGING, OnItemchanging)
END_MESSAGE_MAP()

BOOL CBehTermListCtrl::RestorePersistStorage() {
  // The default columns are made only when the base restored no layout; added to a restored one,
  // they would appear twice.
  if (CRowlex::RestorePersistStorage()) return TRUE;
  static const struct {
    UINT heading;
    int format, width, subItem;
  } kColumns[] = {
      {26204, LVCFMT_RIGHT, 0, -1}, {26205, LVCFMT_LEFT, 100, 1}, {26256, LVCFMT_LEFT, 300, 2},
      {26207, LVCFMT_LEFT, 200, 3}};
  int index = 0;
  for (const auto& column : kColumns)
    InsertColumn(index++, kelvane::ModuleString(column.heading), column.format, column.width, column.subItem);
  return TRUE;
}

// Adds one row per terminal, so a behaviour without terminals adds none and still gives TRUE.
// After a failure the rows already inserted stay.
BOOL CBehTermListCtrl::InsertBehTerm(const CString& name, SBehTerm* behaviour) {
  if (!behaviour) return FALSE;
  CString id;
  id.Format("%d", static_cast<int>(behaviour->nIdBehav));
  for (INT_PTR i = 0; i < behaviour->aTerminals.GetSize(); ++i) {
    // The returned row is used below because a sorting list may not place the item at i.
    const int row = InsertItem(static_cast<int>(i), id);
    if (row < 0) return FALSE;
    if (!SetItemText(row, 1, name) || !SetItemText(row, 2, behaviour->sLabel) ||
        !SetItemText(row, 3, behaviour->aTerminals[i]))
      return FALSE;
  }
  return TRUE;
}

void CBehTermListCtrl::OnPaint() { CRowlex::OnPaint(); }

// FALSE lets the parent receive the notification too, and the result 0 allows the change whatever
// the base handler answered.
BOOL CBehTermListCtrl::OnItemchanging(NMHDR* header, LRESULT* result) {
  CRowlex::OnItemChanging(header, result);
  *result = 0;
  return FALSE;
}
