#pragma once
// CAttribute: what one cell, one column or one alternating line of an
// extended list sets: a font (not owned), a text and a background colour
// (owned, allocated on first use), a child window shown in the cell (owned)
// and a parameter (in a row's first attribute, the caller's item data).
#include <afxwin.h>

class CAttribute {
 public:
  CAttribute() = default;
  // A copy takes the font, the colours (as colours of its own) and the
  // parameter; a window belongs to one cell and is not copied.
  CAttribute(const CAttribute& other);
  CAttribute& operator=(const CAttribute& other);
  virtual ~CAttribute();

  void SetFont(CFont* font) { m_pFont = font; }
  CFont* GetFont() const { return m_pFont; }
  BOOL IsFont() const { return m_pFont != nullptr; }
  void SetForeColor(COLORREF colour);
  COLORREF* GetForeColor() const { return m_pForeColor; }
  BOOL IsForeColor() const { return m_pForeColor != nullptr; }
  void SetBackColor(COLORREF colour);
  COLORREF* GetBackColor() const { return m_pBackColor; }
  BOOL IsBackColor() const { return m_pBackColor != nullptr; }
  // Takes the window over (deletes the one it held).
  void SetWnd(CWnd* wnd);
  CWnd* GetWnd() const { return m_pWnd; }
  BOOL IsWnd() const { return m_pWnd != nullptr; }
  void SetParameter(LPARAM parameter) { m_lParameter = parameter; }
  LPARAM GetParameter() const { return m_lParameter; }

  // The defaults of every list of the process: window text and window
  // background, or what a list view was last told.
  static COLORREF m_staticForeColor;
  static COLORREF m_staticBackColor;

 private:
  CFont* m_pFont = nullptr;
  COLORREF* m_pForeColor = nullptr;
  COLORREF* m_pBackColor = nullptr;
  CWnd* m_pWnd = nullptr;
  // Pointer-sized: a row's item data may be a pointer.
  LPARAM m_lParameter = 0;
};
