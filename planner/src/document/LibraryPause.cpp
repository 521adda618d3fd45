#include "LibraryPause.h"

#include <afxwin.h>

#include "../../resources/TovrenIds.h"
#include "app/XException.h"
#include "symbols/BibInterface.h"

CLibraryPause::CLibraryPause() : m_bPaused(CBibInterface::GetBib() != nullptr) {
  if (m_bPaused) CBibInterface::Close(false);
}

CLibraryPause::~CLibraryPause() {
  // Gone for good in the meantime (a hand-back): there is nothing to reopen.
  if (!m_bPaused || !CBibInterface::GetBib()) return;
  try {
    CBibInterface::Open();
  } catch (const XBibUse&) {
    CString text;
    text.LoadString(IDS_TOVREN_LIBRARY_ERROR);
    AfxMessageBox(text, MB_ICONEXCLAMATION, IDS_TOVREN_LIBRARY_ERROR);
  }
}
