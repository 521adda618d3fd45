#pragma once
// CStaticEx: a text box in its own colours (the list's hover tip).
#include <afxwin.h>

class CStaticEx : public CStatic {
 public:
  CStaticEx() = default;
  ~CStaticEx() override = default;

  void SetForeColor(COLORREF colour) { m_crForeColor = colour; }
  COLORREF GetForeColor() const { return m_crForeColor; }
  void SetBackColor(COLORREF colour) { m_crBackColor = colour; }
  COLORREF GetBackColor() const { return m_crBackColor; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_crForeColor = RGB(0, 0, 0);
  COLORREF m_crBackColor = RGB(255, 255, 255);
};
