#pragma once
// CEditComboInLine: the edit field of an editable combo box editor, taken
// over so that Enter asks the owner and Escape cancels.
#include "framework/Edit.h"

class CComboInLine;
class CDynaTabList;

class CEditComboInLine : public CEdit {
  DECLARE_DYNCREATE(CEditComboInLine)

 public:
  CDynaTabList* m_pList = nullptr;
  CComboInLine* m_pCombo = nullptr;

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CComboInLine;
  // Asks the owner (1036); accepted: the field shows the answer.
  BOOL Validate();
  void CommitText();
  void OnTextChanged();
};
