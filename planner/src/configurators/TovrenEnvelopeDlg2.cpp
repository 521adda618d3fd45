/*
 * Lets the user configure one enclosure by part, protection and door, where only the door is
 * adapted to the descriptor list. Every click handled here leads to RefreshDoors, which reads the
 * buttons, offers the doors that fit and leaves the text and the state of OK to RefreshText. Part
 * and protection travel packed in one number, unpacked by the constructor and packed again for
 * lookups and the result. A counter shared by all instances numbers the enclosures.
 */
#include "TovrenEnvelopeDlg2.h"

#include "../../resources/TovrenIds.h"
#include "EnvelopeDialogTools.h"

namespace {

// Numbers the enclosures of one mounting: a root board restarts it.
int g_nEnclosureCounter = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CTovrenEnvelopeDlg2, CDialog)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_UPPER_PART, RefreshDoors)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_PLINTH_PART, RefreshDoors)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_IP40, RefreshDoors)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_IP43, RefreshDoors)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_NO_DOOR, RefreshDoors)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_FULL_DOOR, RefreshDoors)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_GLASS_DOOR, RefreshDoors)
END_MESSAGE_MAP()

// Bit 0 of the descriptor's first field is the part, bit 1 the protection.
CTovrenEnvelopeDlg2::CTovrenEnvelopeDlg2(std::uint16_t nIPBase, std::uint16_t nIPMax,
                                         CConfigDescriptorTessikIP4List* pDescriptors,
                                         const CConfigDescriptorTessikIP4& current, BOOL bRootBoard, CWnd* pParent)
    : CDialog(IDD_TOVREN_ENVELOPE2, pParent),
      m_nPart(current.lPartAndProtection & 1),
      m_nProtection((current.lPartAndProtection >> 1) & 1),
      m_nDoor(current.lDoorKind),
      m_nRootBoard(bRootBoard),
      m_pDescriptors(pDescriptors),
      m_nIPBase(nIPBase),
      m_nIPMax(nIPMax) {}

// The reverse of the constructor's unpacking: protection 1 with part 0 gives 2, and 2 unpacks to
// bit 0 clear and bit 1 set.
CConfigDescriptorTessikIP4 CTovrenEnvelopeDlg2::GetChoice() const { return {m_nProtection * 2 + m_nPart, m_nDoor}; }

// This counter is separate from the one in CTovrenEnvelopeDlg1, so resetting one leaves the other
// as it is.
void CTovrenEnvelopeDlg2::ResetCounter() { g_nEnclosureCounter = 0; }

void CTovrenEnvelopeDlg2::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Array places match the radio values exchanged below, which the door level relies on when it
  // offers doors by index.
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_UPPER_PART, m_partButtons[0]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_PLINTH_PART, m_partButtons[1]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_IP40, m_protectionButtons[0]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_IP43, m_protectionButtons[1]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_NO_DOOR, m_doorButtons[0]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_FULL_DOOR, m_doorButtons[1]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_GLASS_DOOR, m_doorButtons[2]);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Radio(pDX, IDC_TOVREN_ENVELOPE_UPPER_PART, m_nPart);
  DDX_Radio(pDX, IDC_TOVREN_ENVELOPE_IP40, m_nProtection);
  DDX_Radio(pDX, IDC_TOVREN_ENVELOPE_NO_DOOR, m_nDoor);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_NUMBER, m_numberText);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_IK_TEXT, m_ikText);
}

BOOL CTovrenEnvelopeDlg2::OnInitDialog() {
  CDialog::OnInitDialog();
  // Counted on opening, whether or not the dialog ends with OK.
  g_nEnclosureCounter = m_nRootBoard ? 1 : g_nEnclosureCounter + 1;
  m_numberText.SetWindowText(EnvelopeNumberText(g_nEnclosureCounter));
  UpdateData(FALSE);
  // The stored door may not suit the part and protection, so the doors are matched to the list
  // before the user sees them.
  RefreshDoors();
  return TRUE;
}

BOOL CTovrenEnvelopeDlg2::IsOffered(int nPart, int nProtection, int nDoor) const {
  // The packing has to stay the same as in GetChoice, or the dialog would check one configuration
  // and return another.
  return EnvelopeListHolds(*m_pDescriptors, CConfigDescriptorTessikIP4{nProtection * 2 + nPart, nDoor});
}

// The part and the protection are always free to change; only the doors
// follow what the list has for them.
void CTovrenEnvelopeDlg2::RefreshDoors() {
  UpdateData(TRUE);
  // The door is the last level, so the result is not needed; RefreshText shows a door that had to
  // move.
  EnvelopeOfferLevel(m_doorButtons, m_nDoor, [this](int nDoor) { return IsOffered(m_nPart, m_nProtection, nDoor); });
  RefreshText();
}

void CTovrenEnvelopeDlg2::RefreshText() {
  UpdateData(FALSE);
  if (!IsOffered(m_nPart, m_nProtection, m_nDoor)) {
    m_okButton.EnableWindow(FALSE);
    return;
  }
  // Any door gives the higher code, no door the base one. Only the last two digits are shown: 4310
  // gives 10.
  const std::uint16_t nCode = m_nDoor != 0 ? m_nIPMax : m_nIPBase;
  m_ikText.SetWindowText(EnvelopeDegreeText(IDS_TOVREN_IK_WORD, nCode % 100));
  m_okButton.EnableWindow(TRUE);
}
