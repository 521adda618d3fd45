#pragma once
// CColorStatic: a static painted as a rectangle of one colour, framed by
// the context's pen.
#include <afxwin.h>

class CColorStatic : public CStatic {
 public:
  CColorStatic();
  ~CColorStatic() override;

  void SetBackColor(COLORREF color) { m_backColor = color; }
  COLORREF GetBackColor() const { return m_backColor; }

 protected:
  COLORREF m_backColor;

  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
