#pragma once
// CWndInfoBulle: the tooltip bubble that all tablets share, a pop-up in the
// system's tooltip colours next to the pointer. Timer 1 checks that the
// pointer is still on the bubble's picture; timer 2 ends the short period
// in which the next bubble may appear at once.
#include <afxwin.h>

class CWndInfoBulle : public CWnd {
 public:
  static constexpr UINT_PTR kCheckTimer = 1;
  static constexpr UINT_PTR kQuickTimer = 2;
  static constexpr UINT kFirstCheckPeriod = 1500;
  static constexpr UINT kCheckPeriod = 400;
  static constexpr UINT kQuickPeriod = 700;

  explicit CWndInfoBulle(CWnd* pParent);
  ~CWndInfoBulle() override;

  void SetText(const CString& text) { m_csText = text; }
  const CString& GetText() const { return m_csText; }
  // Places the bubble for the text near the cursor position (screen
  // coordinates), visible when the tablets' switch is on.
  void ShowAt(CPoint point);
  // Hides it and starts the period of immediate display.
  void Hide();
  // Restarts the pointer check (400 ms).
  void RestartCheck();

  // Where the text of (width, height) lands for a cursor at p on a screen
  // of sw x sh with a cursor ch high: the window's rectangle.
  static CRect Placement(CPoint p, CSize text, int sw, int sh, int ch);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  CFont* TextFont(CDC& dc);

  CString m_csText;
  CFont m_font;
};
