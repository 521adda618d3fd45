#pragma once
// CInputText: the text tool's question for a new text and its angle (0 or
// 90 degrees). The edit takes no Enter key, so Enter ends the dialog and
// Ctrl+Enter breaks the line; help opens the dialog's topic of the help file.
#include <afxwin.h>

class CInputText : public CDialog {
  DECLARE_DYNAMIC(CInputText)

 public:
  explicit CInputText(CWnd* pParentWnd = nullptr);

  int GetAngle() const { return m_nAngle; }

  CString m_strText;  // exchanged with the edit 16524
  int m_nAngle = 0;   // 0 or 90

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnAngle0();
  afx_msg void OnAngle90();
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
