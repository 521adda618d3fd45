#pragma once
// CTovrenFilerieDlg ("Kanaler"): how the enclosures of an assembly are
// wired, horizontally (nothing, cable ducts or wire guides) and vertically
// (nothing, or vertical ducts; covers for the Zelvor range). An option is
// offered only when the catalogue has an article for it for the system
// type; the last choice is remembered per user, apart for the Zelvor range
// and the Tessik ranges. The template has no Cancel button: the close box
// cancels, and the modes then are those of the last clicks.
#include <afxwin.h>

class CTovrenFilerieDlg : public CDialog {
 public:
  explicit CTovrenFilerieDlg(int nSystemType, CWnd* pParent = nullptr);

  // 1 none, 2 cable ducts, 3 wire guides.
  int GetHorizontalMode() const { return m_nHorizontalMode; }
  // 1 none, 2 vertical ducts or covers.
  int GetVerticalMode() const { return m_nVerticalMode; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnHorizontalNone();
  afx_msg void OnHorizontalDucts();
  afx_msg void OnHorizontalGuides();
  afx_msg void OnVerticalNone();
  afx_msg void OnVerticalCovers();
  DECLARE_MESSAGE_MAP()

 private:
  bool IsZelvor() const;
  // Enables each option the catalogue has an article for.
  void OfferAvailableOptions();
  // The stored choice, selected even where its option is not offered.
  void SelectStoredChoice();
  void SelectHorizontal(int nMode);
  void SelectVertical(int nMode);

  // Every radio button starts a group of its own, so the dialog keeps each
  // frame's choice exclusive itself.
  CButton m_horizontalNone;
  CButton m_horizontalDucts;
  CButton m_horizontalGuides;
  CButton m_verticalNone;
  CButton m_verticalCovers;
  int m_nHorizontalMode = 1;
  int m_nVerticalMode = 1;
  int m_nSystemType;
};
