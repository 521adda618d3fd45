#pragma once
// CListBoxInLine: the drop-down list of the list's combo box editor, taken
// over so that losing the focus gives it and the mouse back to the combo.
#include "framework/ListBox.h"

class CListBoxInLine : public CListBox {
  DECLARE_DYNCREATE(CListBoxInLine)

 protected:
  afx_msg void OnKillFocus(CWnd* newWnd);
  DECLARE_MESSAGE_MAP()
};
