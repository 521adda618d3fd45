// CPrintDialog.
#include "framework/PrintDialog.h"

#include <windows.h>

#include "controls/CommonDialogs.h"

#include <string>

// Shows the system's print or print setup box and reads the choices back from a single PRINTDLG
// record, m_pd. The constructor fills the record, DoModal or GetDefaults passes it to PrintDlg for
// updating, and the getters then decode the names and settings it refers to. CreatePrinterDC
// returns null until the record has a device names block.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace {
BOOL CallPrintDlg(void* record) { return ::PrintDlg(static_cast<PRINTDLG*>(record)); }
}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  m_pd.lStructSize = sizeof(PRINTDLG);
  m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
  m_pd.lpfnPrintHook = &AfxCommDlgProc;
  m_pd.lpfnSetupHook = &AfxCommDlgProc;
  // The setup box only changes settings, so just the full print box asks for a device context in
  // hDC.
  if (bPrintSetupOnly) m_pd.Flags |= PD_PRINTSETUP;
  else m_pd.Flags |= PD_RETURNDC;
  m_pd.nFromPage = m_pd.nToPage = 1;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
  m_pd.hwndOwner = PreModal();
  return RunWithHook(&CallPrintDlg, &m_pd);
}

BOOL CPrintDialog::GetDefaults() {
  const DWORD flags = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  // PD_RETURNDEFAULT shows no box, so the hooks are left out for this call. The saved flags are
  // put back afterwards, so a later DoModal still has its hooks.
  m_pd.Flags &= ~DWORD(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
  const BOOL result = ::PrintDlg(&m_pd);
  m_pd.Flags = flags;
  return result;
}

HDC CPrintDialog::CreatePrinterDC() {
  if (!m_pd.hDevNames) return nullptr;
  LPDEVMODE mode = GetDevMode();
  m_pd.hDC = ::CreateDC(GetDriverName(), GetDeviceName(), GetPortName(), mode);
  if (m_pd.hDevMode) ::GlobalUnlock(m_pd.hDevMode);
  return m_pd.hDC;
}

LPDEVMODE CPrintDialog::GetDevMode() const {
  if (!m_pd.hDevMode || ::GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE)) return nullptr;
  return static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode));
}

// The names come from the DEVNAMES block through its bounds-checked reader:
// empty for a missing or damaged block.
CString CPrintDialog::NameAt(int which) const {
  const auto names = tv::cdlg::ReadDevNames(m_pd.hDevNames);
  if (!names) return CString();
  const std::string& name = which == 0 ? names->driver : which == 1 ? names->device : names->port;
  return CString(name.c_str());
}

CString CPrintDialog::GetDriverName() const { return NameAt(0); }
CString CPrintDialog::GetDeviceName() const { return NameAt(1); }
CString CPrintDialog::GetPortName() const { return NameAt(2); }

int CPrintDialog::GetCopies() const {
  // With this flag the count is taken from the DEVMODE block, not nCopies: dmCopies of 3 gives 3,
  // an unreadable block gives 1.
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    const auto mode = tv::cdlg::ReadDevMode(m_pd.hDevMode);
    return mode ? mode->dmCopies : 1;
  }
  return m_pd.nCopies;
}

BOOL CPrintDialog::GetCollate() const {
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    const auto mode = tv::cdlg::ReadDevMode(m_pd.hDevMode);
    return mode && mode->dmCollate != 0;
  }
  return (m_pd.Flags & PD_COLLATE) != 0;
}
