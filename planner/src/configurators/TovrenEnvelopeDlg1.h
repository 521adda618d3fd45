#pragma once
// CTovrenEnvelopeDlg1 ("Utvalg av skapegenskaper"): the configuration of one
// Zelvor-range enclosure during the mounting: depth, class, door, plinth and
// the cable-entry plates where the range has them. Only the configurations
// of the caller's descriptor list can be chosen; the template has no Cancel
// button, so Escape or the close box is the user's cancellation.
#include <afxwin.h>

#include <cstdint>

#include "ConfigDescriptor.h"

class CTovrenEnvelopeDlg1 : public CDialog {
 public:
  // nCableMode is the code the configuration rows answered (1 "PlaCablH",
  // 2 "PanBTF", 0 neither). The descriptor list stays the caller's.
  CTovrenEnvelopeDlg1(CConfigDescriptorList* pDescriptors, const CConfigDescriptor& current, BOOL bRootBoard,
                      int nSystemType, int nCableMode, CWnd* pParent = nullptr);

  CConfigDescriptor GetChoice() const;
  // After OK: 0 none, 1 cable entry, 2 lower entry closed, 3 lower entry open.
  int GetCablePlateChoice() const { return m_nCable; }

  // The enclosures of one mounting are numbered across the dialogs shown.
  static void ResetCounter();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnDepthSelected();
  afx_msg void OnClassClicked();
  afx_msg void OnDoorClicked();
  afx_msg void OnCableEntryClicked();
  afx_msg void OnLowerClosedClicked();
  afx_msg void OnLowerOpenClicked();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL IsOffered(int nDepth, int nClass, int nDoor, int nPlinth) const;
  BOOL IsDoorOffered(int nDepth, int nClass, int nDoor) const;
  BOOL IsClassOffered(int nDepth, int nClass) const;
  void RefreshText();
  void ShowEnclosureNumber();
  void ShowCableBoxes();
  void FillDepths();
  void TakeCodesOfDepth();
  void TakeLowerEntry(CButton& clicked, CButton& other, int nChoice);

  CButton m_classButtons[2];
  CButton m_doorButtons[3];
  CButton m_plinthButtons[4];
  CButton m_okButton;
  CButton m_cableEntryBox;
  CButton m_lowerClosedBox;
  CButton m_lowerOpenBox;
  CListBox m_depthList;
  int m_nClass;
  int m_nDoor;
  int m_nPlinth;
  CString m_strDepth;
  CStatic m_numberText;
  CStatic m_ipText;
  std::uint16_t m_nIPBase;
  std::uint16_t m_nIP1;
  std::uint16_t m_nIPMax;
  int m_nDepth;
  int m_nRootBoard;
  int m_nCable;  // in: the cable mode; out: the cable-plate choice
  int m_nSystemType;
  CConfigDescriptorList* m_pDescriptors;
};
