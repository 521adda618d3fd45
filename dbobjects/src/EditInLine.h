#pragma once
// CEditInLine: the list's in-place text editor over one cell. It asks the
// list's owner (1036) before it stores a text, lets it rewrite the text as
// it is typed (1035), and reports a stored change (1030). It deletes
// itself when the edit ends; the list's EndEdit deletes it too.
#include "framework/Edit.h"
#include "framework/String.h"

class CDynaTabList;
class CField;

class CEditInLine : public CEdit {
  DECLARE_DYNCREATE(CEditInLine)

 public:
  CEditInLine() = default;
  CEditInLine(CDynaTabList* list, CField* row, int item, int col, const RECT& cell);
  ~CEditInLine() override;

  // Asks the owner; the editor then shows the accepted or the cell's text.
  BOOL Validate();
  // Stores the editor's text in the cell when it changed, and reports it.
  void Commit();

  CDynaTabList* m_pList = nullptr;
  CField* m_pField = nullptr;
  int m_nItem = -1;
  int m_nColumn = -1;
  CString m_strText;
  BOOL m_bEnded = FALSE;
  BOOL m_bActive = FALSE;

 protected:
  void PostNcDestroy() override;
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnChange();
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CString CellText() const;
  CString EditorText() const;
  // Ends the editor from inside its own handlers: the object goes with its
  // window.
  void Close();

  BOOL m_bDestroying = FALSE;
};
