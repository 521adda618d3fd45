#pragma once
// CNumericInputEdit: an edit that takes digits and control characters only;
// every other character goes on to the parent as a character message.
#include <afxwin.h>

class CNumericInputEdit : public CEdit {
 public:
  CNumericInputEdit() = default;
  ~CNumericInputEdit() override = default;

  // Only the window styles (the upper 16 bits) of style are used.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SubclassEdit(UINT id, CWnd* parent);

  virtual BOOL IsToTransmit(UINT ch);
  virtual void OnBadInput() {}

 protected:
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
