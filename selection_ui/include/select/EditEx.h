#pragma once
// CEditEx: an edit in the owner's colours; it tells its parent when the
// focus leaves it, so that a list knows its child lost the focus.
#include <afxwin.h>

class CEditEx : public CEdit {
 public:
  CEditEx() = default;
  ~CEditEx() override = default;

  COLORREF m_crForeColor = RGB(0, 0, 0);
  COLORREF m_crBackColor = RGB(255, 255, 255);

  // The colour answer: the context in the edit's colours and a solid brush
  // of its background, one brush for all these edits, replaced (and the old
  // one released) at each answer.
  HBRUSH AnswerColours(CDC* dc);
  static HBRUSH CurrentBrush();

 protected:
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
  DECLARE_MESSAGE_MAP()
};
