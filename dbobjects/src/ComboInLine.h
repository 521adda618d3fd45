#pragma once
// CComboInLine: the list's in-place combo box editor (an editable field or
// a fixed drop-down list). The owner fills it (1031); the choice is stored
// in the cell, on a multiple-selection list in the same column of every
// selected row whose cell is editable, with one 1030 per row.
#include "EditComboInLine.h"
#include "ListBoxInLine.h"

#include "framework/ComboBox.h"
#include "framework/Font.h"
#include "framework/String.h"

class CDynaTabList;
class CField;

class CComboInLine : public CComboBox {
  DECLARE_DYNCREATE(CComboInLine)

 public:
  CComboInLine() = default;
  CComboInLine(CDynaTabList* list, CField* row, int item, int col, const RECT& cell, BOOL editable);
  ~CComboInLine() override;

  void Commit();
  // Enter (commit set) or Escape (not set): validates a changed text, then
  // the editor goes.
  void Finish();
  // The editor goes from inside a handler of its own or of its children.
  void Close();
  CString CellText() const;

  CDynaTabList* m_pList = nullptr;
  CField* m_pField = nullptr;
  int m_nItem = -1;
  int m_nColumn = -1;
  CRect m_area;
  CString m_strText;
  BOOL m_bEnded = FALSE;
  BOOL m_bActive = FALSE;
  CFont* m_pFont = nullptr;
  CListBoxInLine m_listBox;
  CEditComboInLine m_edit;
  BOOL m_bListTaken = FALSE;
  BOOL m_bEditTaken = FALSE;
  BOOL m_bCommit = FALSE;
  BOOL m_bSorted = TRUE;

 protected:
  void PostNcDestroy() override;
  afx_msg UINT OnGetDlgCode();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnDropDown();
  afx_msg void OnCloseUp();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void StoreInRow(CField* row, int item);
  void SelectTextItem();
  CString ControlText() const;

  BOOL m_bDestroying = FALSE;
};
