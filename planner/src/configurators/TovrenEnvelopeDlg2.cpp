#include "TovrenEnvelopeDlg2.h"

#include "../../resources/TovrenIds.h"

namespace {
int g_nEnclosureCounter = 0;
}

BEGIN_MESSAGE_MAP(CTovrenEnvelopeDlg2, CDialog)
END_MESSAGE_MAP()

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

CConfigDescriptorTessikIP4 CTovrenEnvelopeDlg2::GetChoice() const { return {m_nProtection * 2 + m_nPart, m_nDoor}; }

void CTovrenEnvelopeDlg2::ResetCounter() { g_nEnclosureCounter = 0; }

void CTovrenEnvelopeDlg2::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CTovrenEnvelopeDlg2::OnInitDialog() { return CDialog::OnInitDialog(); }

void CTovrenEnvelopeDlg2::RefreshDoors() {}
BOOL CTovrenEnvelopeDlg2::IsOffered(int, int, int) const { return FALSE; }
void CTovrenEnvelopeDlg2::RefreshText() {}
