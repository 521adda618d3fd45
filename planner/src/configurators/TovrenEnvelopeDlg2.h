#pragma once
// CTovrenEnvelopeDlg2 ("Utvalg av skapegenskaper"): the configuration of one
// Tessik IP4 enclosure: part, protection degree and door. Only the
// configurations of the caller's descriptor list can be chosen; the template
// has no Cancel button, so Escape or the close box is the user's
// cancellation.
#include <afxwin.h>

#include <cstdint>

#include "ConfigDescriptor.h"

class CTovrenEnvelopeDlg2 : public CDialog {
 public:
  // nIPBase and nIPMax are the enclosure's protection codes (IP × 100 + IK).
  // The descriptor list stays the caller's.
  CTovrenEnvelopeDlg2(std::uint16_t nIPBase, std::uint16_t nIPMax, CConfigDescriptorTessikIP4List* pDescriptors,
                      const CConfigDescriptorTessikIP4& current, BOOL bRootBoard, CWnd* pParent = nullptr);

  CConfigDescriptorTessikIP4 GetChoice() const;

  // The enclosures of one mounting are numbered across the dialogs shown.
  static void ResetCounter();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void RefreshDoors();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL IsOffered(int nPart, int nProtection, int nDoor) const;
  void RefreshText();

  CButton m_partButtons[2];
  CButton m_protectionButtons[2];
  CButton m_doorButtons[3];
  CButton m_okButton;
  int m_nPart;
  int m_nProtection;
  int m_nDoor;
  CStatic m_numberText;
  CStatic m_ikText;
  int m_nRootBoard;
  CConfigDescriptorTessikIP4List* m_pDescriptors;
  std::uint16_t m_nIPBase;
  std::uint16_t m_nIPMax;
};
