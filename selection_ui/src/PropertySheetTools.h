#pragma once
// What the property sheets and their pages share: showing the sheet an
// object keeps, the old page record, numbers as text (Decimal.h) and the
// characteristic list filled from a walk.
#include <afxdlgs.h>

#include "Decimal.h"

#include "select/CharactListCtrl.h"

namespace selectui {

// Shows the sheet an article or group keeps in `held`: brought to the front
// while its window is open, else made by `make` on first use and created
// modeless. The sheet outlives its window; the keeper deletes it.
template <typename Make>
void ShowKeptSheet(CObject*& held, Make make) {
  auto* sheet = static_cast<CPropertySheet*>(held);
  if (sheet && sheet->m_hWnd) {
    sheet->SetActiveWindow();
    return;
  }
  if (!sheet) held = sheet = make();
  sheet->Create(nullptr);
}

// The pages use the first version of the page record.
inline void UseFirstPageRecord(CPropertyPage& page) { page.m_psp.dwSize = PROPSHEETPAGE_V1_SIZE; }

// Empties the list, then, while `showAll` is set, appends each
// characteristic the walk gives; FALSE at the first that cannot be added.
template <typename Start, typename Next>
BOOL FillCharactList(CCharactListCtrl& list, BOOL showAll, Start start, Next next) {
  if (!list.m_hWnd) return FALSE;
  list.DeleteAllItems();
  if (!showAll) return TRUE;
  for (POSITION pos = start(); pos;) {
    CString name;
    _SCaract* charact = nullptr;
    next(pos, name, charact);
    if (!list.InsertCharact(charact)) return FALSE;
  }
  return TRUE;
}

}  // namespace selectui
