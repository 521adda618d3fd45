#pragma once
// What the property sheets' pages share: the old page record, numbers as
// text and the characteristic list filled from a walk.
#include <afxdlgs.h>

#include "select/CharactListCtrl.h"

namespace selectui {

// The pages use the first version of the page record.
inline void UseFirstPageRecord(CPropertyPage& page) { page.m_psp.dwSize = PROPSHEETPAGE_V1_SIZE; }

inline CString Decimal(long value) {
  CString text;
  text.Format("%d", static_cast<int>(value));
  return text;
}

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
