/*
 * Lets the user configure one enclosure by narrowing a descriptor list in four levels: depth,
 * class, door, plinth. Each handler reads the controls, offers the values for which the list still
 * has a configuration, and runs the next handler if its own choice had to move. RefreshText closes
 * each step by showing the fields, the protection codes and the state of OK. The cable-entry boxes
 * stand outside the levels but influence the code shown, and their state is kept in the user's
 * registry key. A counter shared by all instances numbers the enclosures.
 */
#include "TovrenEnvelopeDlg1.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "EnvelopeDialogTools.h"
#include "app/TovrenInstallation.h"
#include "pelmic/Registry.h"

namespace {

// Numbers the enclosures of one mounting: a root board restarts it.
int g_nEnclosureCounter = 0;

constexpr int kSystemTypeTessikIP5 = 772;
// Modes and choices both pass through m_nCable with different meanings: 2 is the lower-panel mode
// on the way in, but the closed lower entry on the way out.
constexpr int kCableModePlate = 1;         // "PlaCablH": one cable-entry plate
constexpr int kCableModeLowerPanels = 2;   // "PanBTF": the lower entry, closed or open
// These numbers are also what the registry holds, so changing them would misread choices stored
// earlier.
constexpr int kCablePlateLowerClosed = 2;
constexpr int kCablePlateLowerOpen = 3;

constexpr const char* kZelvorPlateValue = "PlaquePasseCableZelvor";
constexpr const char* kTessikPlateValue = "PlaquePasseCableTessik";

CRegistry UserKey() { return CRegistry(HKEY_CURRENT_USER, CTovrenInstallation::kUserKey, ""); }

// The depth a line of the list stands for ("600 mm" gives 600).
int DepthOfText(const CString& text) { return std::atoi(text); }

// The number has to come first: DepthOfText reads it back with atoi, which stops at the space.
CString DepthText(int nDepth) {
  CString text;
  text.Format("%d mm", nDepth);
  return text;
}

}  // namespace

// Plinth clicks have no entry, as no level follows the plinth. A new plinth is picked up by the
// next UpdateData(TRUE), at the latest the one in OnOK.
BEGIN_MESSAGE_MAP(CTovrenEnvelopeDlg1, CDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_TOVREN_ENVELOPE_DEPTHS, OnDepthSelected)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_CLASS1, OnClassClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_CLASS2, OnClassClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_NO_DOOR, OnDoorClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_FULL_DOOR, OnDoorClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_GLASS_DOOR, OnDoorClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_CABLE_ENTRY, OnCableEntryClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_LOWER_CLOSED, OnLowerClosedClicked)
  ON_CONTROL(BN_CLICKED, IDC_TOVREN_ENVELOPE_LOWER_OPEN, OnLowerOpenClicked)
END_MESSAGE_MAP()

CTovrenEnvelopeDlg1::CTovrenEnvelopeDlg1(CConfigDescriptorList* pDescriptors, const CConfigDescriptor& current,
                                         BOOL bRootBoard, int nSystemType, int nCableMode, CWnd* pParent)
    : CDialog(IDD_TOVREN_ENVELOPE1, pParent),
      m_nClass(current.lVariant),
      m_nDoor(current.lDoorKind),
      m_nPlinth(current.lPlinthKind),
      m_nIPBase(current.nIPBase),
      m_nIP1(current.nIP1),
      m_nIPMax(current.nIPMax),
      m_nDepth(current.lDepth),
      m_nRootBoard(bRootBoard),
      m_nCable(nCableMode),
      m_nSystemType(nSystemType),
      m_pDescriptors(pDescriptors) {}

CConfigDescriptor CTovrenEnvelopeDlg1::GetChoice() const {
  // The fields are filled by position (three codes, depth, class, door, plinth), so the order has
  // to match CConfigDescriptor, here and in IsOffered.
  return {m_nIPBase, m_nIP1, m_nIPMax, m_nDepth, m_nClass, m_nDoor, m_nPlinth};
}

// The next dialog then shows 1 even if it is not for a root board.
void CTovrenEnvelopeDlg1::ResetCounter() { g_nEnclosureCounter = 0; }

void CTovrenEnvelopeDlg1::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The place of a button in its array equals the value DDX_Radio gives it below: m_doorButtons[2]
  // belongs to m_nDoor == 2. The levels rely on this when they offer values by index.
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_CLASS1, m_classButtons[0]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_CLASS2, m_classButtons[1]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_NO_DOOR, m_doorButtons[0]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_FULL_DOOR, m_doorButtons[1]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_GLASS_DOOR, m_doorButtons[2]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_NO_PLINTH, m_plinthButtons[0]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_PLINTH100, m_plinthButtons[1]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_PLINTH150, m_plinthButtons[2]);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_PLINTH200, m_plinthButtons[3]);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_CABLE_ENTRY, m_cableEntryBox);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_LOWER_CLOSED, m_lowerClosedBox);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_LOWER_OPEN, m_lowerOpenBox);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_DEPTHS, m_depthList);
  DDX_Radio(pDX, IDC_TOVREN_ENVELOPE_CLASS1, m_nClass);
  DDX_Radio(pDX, IDC_TOVREN_ENVELOPE_NO_DOOR, m_nDoor);
  DDX_Radio(pDX, IDC_TOVREN_ENVELOPE_NO_PLINTH, m_nPlinth);
  // With no line selected, reading leaves this text empty, and DepthOfText then gives 0.
  DDX_LBString(pDX, IDC_TOVREN_ENVELOPE_DEPTHS, m_strDepth);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_NUMBER, m_numberText);
  DDX_Control(pDX, IDC_TOVREN_ENVELOPE_IP_TEXT, m_ipText);
}

BOOL CTovrenEnvelopeDlg1::OnInitDialog() {
  // The base call comes first because its data exchange attaches the control members that the
  // following steps use.
  CDialog::OnInitDialog();
  ShowEnclosureNumber();
  ShowCableBoxes();
  FillDepths();
  UpdateData(FALSE);
  // All three handlers are called outright, since one runs the next only when its choice moved;
  // otherwise the door and plinth buttons could open without having been checked against the list.
  OnDepthSelected();
  OnClassClicked();
  OnDoorClicked();
  return TRUE;
}

void CTovrenEnvelopeDlg1::ShowEnclosureNumber() {
  // A root board shows 1 and the enclosures after it 2, 3 and so on. The count goes up when a
  // dialog opens, so a cancelled dialog uses up a number too.
  g_nEnclosureCounter = m_nRootBoard ? 1 : g_nEnclosureCounter + 1;
  m_numberText.SetWindowText(EnvelopeNumberText(g_nEnclosureCounter));
}

// The boxes of the range's cable entry, checked as at the last OK.
void CTovrenEnvelopeDlg1::ShowCableBoxes() {
  m_cableEntryBox.ShowWindow(SW_HIDE);
  m_lowerClosedBox.ShowWindow(SW_HIDE);
  m_lowerOpenBox.ShowWindow(SW_HIDE);
  CRegistry key = UserKey();
  DWORD dwValue = 0;
  // Here m_nCable still holds the mode given to the constructor; the click handlers and OnOK
  // replace it with the choice, so this method can run only once, before them.
  if (m_nCable == kCableModePlate) {
    m_cableEntryBox.ShowWindow(SW_SHOW);
    key.GetDWord(kZelvorPlateValue, dwValue);
    m_cableEntryBox.SetCheck(dwValue == 1 ? BST_CHECKED : BST_UNCHECKED);
  } else if (m_nCable == kCableModeLowerPanels) {
    m_lowerClosedBox.ShowWindow(SW_SHOW);
    m_lowerOpenBox.ShowWindow(SW_SHOW);
    // One stored value serves both boxes: 2 checks the closed entry, 3 the open one, and anything
    // else, such as the 1 OnOK may write, leaves both unchecked.
    key.GetDWord(kTessikPlateValue, dwValue);
    m_lowerClosedBox.SetCheck(dwValue == kCablePlateLowerClosed ? BST_CHECKED : BST_UNCHECKED);
    m_lowerOpenBox.SetCheck(dwValue == kCablePlateLowerOpen ? BST_CHECKED : BST_UNCHECKED);
  }
}

// A coupled enclosure keeps the depth of its assembly, so only a root board
// offers the depths of the list.
void CTovrenEnvelopeDlg1::FillDepths() {
  std::vector<int> depths;
  if (m_nRootBoard) {
    for (POSITION pos = m_pDescriptors->GetHeadPosition(); pos;) {
      const int nDepth = m_pDescriptors->GetNext(pos).lDepth;
      // Many configurations share a depth, so each depth is taken once, in order of first
      // appearance: 400, 400, 600 gives two lines.
      if (std::find(depths.begin(), depths.end(), nDepth) == depths.end()) depths.push_back(nDepth);
    }
  } else {
    depths.push_back(m_nDepth);
  }
  // The first line is selected when no depth equals the current one. With an empty list the text
  // is left alone, as there is no line to read.
  int nSelected = 0;
  for (int nDepth : depths) {
    const int nIndex = m_depthList.AddString(DepthText(nDepth));
    if (nDepth == m_nDepth) nSelected = nIndex;
  }
  m_depthList.SetCurSel(nSelected);
  // Showing the fields selects the line of the depth text: it must name the
  // line just selected, or the first line would take its place.
  if (nSelected < m_depthList.GetCount()) m_depthList.GetText(nSelected, m_strDepth);
}

BOOL CTovrenEnvelopeDlg1::IsOffered(int nDepth, int nClass, int nDoor, int nPlinth) const {
  // The protection codes are part of what is looked up, so the answer depends on TakeCodesOfDepth
  // having run for the depth in question.
  return EnvelopeListHolds(*m_pDescriptors,
                           CConfigDescriptor{m_nIPBase, m_nIP1, m_nIPMax, nDepth, nClass, nDoor, nPlinth});
}

// A door counts as offered if at least one of the four plinths goes with it, whichever plinth is
// selected now; the plinth can then be moved to fit.
BOOL CTovrenEnvelopeDlg1::IsDoorOffered(int nDepth, int nClass, int nDoor) const {
  for (int nPlinth = 0; nPlinth < 4; ++nPlinth) {
    if (IsOffered(nDepth, nClass, nDoor, nPlinth)) return TRUE;
  }
  return FALSE;
}

// The same test one level up: any of the three doors, with any plinth, is enough to keep the class
// open.
BOOL CTovrenEnvelopeDlg1::IsClassOffered(int nDepth, int nClass) const {
  for (int nDoor = 0; nDoor < 3; ++nDoor) {
    if (IsDoorOffered(nDepth, nClass, nDoor)) return TRUE;
  }
  return FALSE;
}

// The protection codes follow the first configuration of the depth, so that
// the lower levels compare against one enclosure's codes.
void CTovrenEnvelopeDlg1::TakeCodesOfDepth() {
  for (POSITION pos = m_pDescriptors->GetHeadPosition(); pos;) {
    const CConfigDescriptor& descriptor = m_pDescriptors->GetNext(pos);
    // If no descriptor has this depth, the loop runs out and the former codes stay.
    if (descriptor.lDepth != m_nDepth) continue;
    m_nIPBase = descriptor.nIPBase, m_nIP1 = descriptor.nIP1, m_nIPMax = descriptor.nIPMax;
    return;
  }
}

// A level goes on to the next only when its own choice had to move: while
// the class (or door) stays, the buttons below keep their states.
void CTovrenEnvelopeDlg1::OnDepthSelected() {
  UpdateData(TRUE);
  // The data exchange fills only the text, so the number has to be derived from it before the
  // codes and levels are worked out.
  m_nDepth = DepthOfText(m_strDepth);
  TakeCodesOfDepth();
  if (EnvelopeOfferLevel(m_classButtons, m_nClass, [this](int nClass) { return IsClassOffered(m_nDepth, nClass); })) {
    // The moved class must reach the buttons first: OnClassClicked begins by reading them and
    // would otherwise bring the old class back.
    UpdateData(FALSE);
    OnClassClicked();
  }
  // After a move the nested handler has already refreshed the text; this call is for the case
  // where the class stayed.
  RefreshText();
}

void CTovrenEnvelopeDlg1::OnClassClicked() {
  UpdateData(TRUE);
  if (EnvelopeOfferLevel(m_doorButtons, m_nDoor,
                         [this](int nDoor) { return IsDoorOffered(m_nDepth, m_nClass, nDoor); })) {
    // As with the class, the new door is shown before OnDoorClicked reads the buttons again.
    UpdateData(FALSE);
    OnDoorClicked();
  }
  RefreshText();
}

void CTovrenEnvelopeDlg1::OnDoorClicked() {
  UpdateData(TRUE);
  // The result is not needed, since no level follows; RefreshText brings a moved plinth to the
  // buttons.
  EnvelopeOfferLevel(m_plinthButtons, m_nPlinth,
                     [this](int nPlinth) { return IsOffered(m_nDepth, m_nClass, m_nDoor, nPlinth); });
  RefreshText();
}

void CTovrenEnvelopeDlg1::RefreshText() {
  UpdateData(FALSE);
  // A combination the list does not have cannot be confirmed.
  if (!IsOffered(m_nDepth, m_nClass, m_nDoor, m_nPlinth)) {
    m_okButton.EnableWindow(FALSE);
    return;
  }
  const BOOL bFullProtection = m_nSystemType == kSystemTypeTessikIP5 || m_cableEntryBox.GetCheck() == BST_CHECKED ||
                               m_lowerClosedBox.GetCheck() == BST_CHECKED;
  // Without a door the base code applies. With one, the highest code needs the system type above,
  // a cable-entry plate or the closed lower entry; an open lower entry gives the middle code. A
  // code of 4310 splits into 43 (4310 / 100) and 10 (4310 % 100).
  const std::uint16_t nCode = m_nDoor == 0 ? m_nIPBase : bFullProtection ? m_nIPMax : m_nIP1;
  // "IP : 43 / IK : 10"
  m_ipText.SetWindowText(EnvelopeDegreeText(IDS_TOVREN_IP_WORD, nCode / 100) + " / " +
                         EnvelopeDegreeText(IDS_TOVREN_IK_WORD, nCode % 100));
  m_okButton.EnableWindow(TRUE);
}

void CTovrenEnvelopeDlg1::OnCableEntryClicked() {
  // The fields are read first because RefreshText writes them back: a plinth clicked since the
  // last exchange would otherwise jump back to the old one.
  UpdateData(TRUE);
  m_nCable = m_cableEntryBox.GetCheck() == BST_CHECKED ? 1 : 0;
  RefreshText();
}

void CTovrenEnvelopeDlg1::OnLowerClosedClicked() { TakeLowerEntry(m_lowerClosedBox, m_lowerOpenBox, kCablePlateLowerClosed); }

void CTovrenEnvelopeDlg1::OnLowerOpenClicked() { TakeLowerEntry(m_lowerOpenBox, m_lowerClosedBox, kCablePlateLowerOpen); }

// The lower entry is closed or open, never both; it may be neither.
void CTovrenEnvelopeDlg1::TakeLowerEntry(CButton& clicked, CButton& other, int nChoice) {
  UpdateData(TRUE);
  // Unchecking the clicked box leaves neither entry chosen, hence 0 unless the check below finds
  // it set.
  m_nCable = 0;
  if (clicked.GetCheck() == BST_CHECKED) {
    other.SetCheck(BST_UNCHECKED);
    m_nCable = nChoice;
  }
  RefreshText();
}

// Both values are written whatever the range offers (a hidden box counts
// as unchecked); a value that cannot be written is no reason to refuse OK.
void CTovrenEnvelopeDlg1::OnOK() {
  UpdateData(TRUE);
  m_nDepth = DepthOfText(m_strDepth);
  const int nPlate = m_cableEntryBox.GetCheck() == BST_CHECKED ? 1 : 0;
  CRegistry key = UserKey();
  key.SetDWord(kZelvorPlateValue, static_cast<DWORD>(nPlate));
  // The lower entry goes before the cable-entry plate: closed gives 2, open 3, and with neither
  // checked the plate's own 1 or 0 is taken. This is the value GetCablePlateChoice returns after
  // OK.
  m_nCable = m_lowerClosedBox.GetCheck() == BST_CHECKED ? kCablePlateLowerClosed
             : m_lowerOpenBox.GetCheck() == BST_CHECKED ? kCablePlateLowerOpen
                                                        : nPlate;
  key.SetDWord(kTessikPlateValue, static_cast<DWORD>(m_nCable));
  // The base class reads the fields once more and closes the dialog.
  CDialog::OnOK();
}
