#pragma once
// CSampleStatic: a static that shows a sample text in a font (face, size,
// weight, style, colour) and lets the user change the font through the
// system's font dialog.
#include <afxwin.h>

class CSampleStatic : public CStatic {
 public:
  CSampleStatic();
  ~CSampleStatic() override;

  void SetLogFont(LOGFONTA* pLogFont);
  LOGFONTA* GetLogFont() { return &m_logFont; }
  void SetCouleur(COLORREF color) { m_couleur = color; }
  COLORREF GetCouleur() const { return m_couleur; }
  void SetSampleText(CString text) { m_sampleText = text; }

  // size in points (a height in pixels at 96 pixels per inch); the flags
  // are non-zero for on.
  void SetPolice(CString& face, int size, int bold, int italic, int underline, int strikeOut, COLORREF colour);
  void GetPolice(CString& face, int& size, int& bold, int& italic, int& underline, int& strikeOut,
                 COLORREF& colour);
  // TRUE when the user chose a font (the control is then repainted).
  BOOL ChangerPolice();

 protected:
  LOGFONTA m_logFont;
  COLORREF m_couleur;
  CString m_sampleText;

  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
