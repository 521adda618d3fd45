// The busbar sheet: a property sheet whose header removes the Apply button.
#include "select/BusBarSheet.h"

IMPLEMENT_DYNAMIC(CBusBarSheet, CPropertySheet)

CBusBarSheet::CBusBarSheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CBusBarSheet::CBusBarSheet(LPCSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet(caption, parent, selectPage) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}
