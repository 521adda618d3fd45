#pragma once
// CParseEdit: an edit control that refuses a set of characters with a
// beep; by default those that would upset a database query.
#include <afxwin.h>

class CParseEdit : public CEdit {
  DECLARE_DYNAMIC(CParseEdit)

 public:
  CParseEdit();
  ~CParseEdit() override = default;

  BOOL SubclassCtrl(CWnd* pParent, UINT nID);
  // The refused characters; an empty filter accepts every character.
  void SetFilter(const char* lpszFilter);
  void SetDBFilter();
  const CString& GetFilter() const { return m_strFilter; }

  // & ' % " ` * ! ?
  static const char* const s_szDBFilter;

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  CString m_strFilter;
};
