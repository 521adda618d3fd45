#include "TovrenEnvelopeDlg1.h"

#include "../../resources/TovrenIds.h"

namespace {
int g_nEnclosureCounter = 0;
}

BEGIN_MESSAGE_MAP(CTovrenEnvelopeDlg1, CDialog)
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
  return {m_nIPBase, m_nIP1, m_nIPMax, m_nDepth, m_nClass, m_nDoor, m_nPlinth};
}

void CTovrenEnvelopeDlg1::ResetCounter() { g_nEnclosureCounter = 0; }

void CTovrenEnvelopeDlg1::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CTovrenEnvelopeDlg1::OnInitDialog() { return CDialog::OnInitDialog(); }

void CTovrenEnvelopeDlg1::OnOK() { CDialog::OnOK(); }

void CTovrenEnvelopeDlg1::OnDepthSelected() {}
void CTovrenEnvelopeDlg1::OnClassClicked() {}
void CTovrenEnvelopeDlg1::OnDoorClicked() {}
void CTovrenEnvelopeDlg1::OnCableEntryClicked() {}
void CTovrenEnvelopeDlg1::OnLowerClosedClicked() {}
void CTovrenEnvelopeDlg1::OnLowerOpenClicked() {}
BOOL CTovrenEnvelopeDlg1::IsOffered(int, int, int, int) const { return FALSE; }
BOOL CTovrenEnvelopeDlg1::IsDoorOffered(int, int, int) const { return FALSE; }
BOOL CTovrenEnvelopeDlg1::IsClassOffered(int, int) const { return FALSE; }
void CTovrenEnvelopeDlg1::RefreshText() {}
