// OLE start-up and shut-down of the program, the data-transfer media, and
// the framework's OLE exception.
#include "framework/OleFunctions.h"

#include "framework/OleDataSource.h"
#include "framework/OleException.h"

#include <cstdlib>

namespace tv {
void DestroyOleClipboardWindow();
void ArrangeOleTermAtExit();
}

namespace {

struct OleState {
  bool initialized = false;
  bool exitHook = false;
};

OleState& TheOle() {
  static OleState state;
  return state;
}

// Registered when the program first puts a data source on the clipboard:
// it runs after the program's ExitInstance and before the window manager's
// and the clipboard's objects, which exist by then, are destroyed.
void TermAtExit() {
  if (TheOle().initialized) AfxOleTerm(FALSE);
}

}  // namespace

void ReleaseStgMedium(LPSTGMEDIUM lpMedium) {
  if (!lpMedium) return;
  if (!lpMedium->pUnkForRelease) {
    switch (lpMedium->tymed) {
      case TYMED_HGLOBAL:
        if (lpMedium->hGlobal) GlobalFree(lpMedium->hGlobal);
        break;
      case TYMED_ENHMF:
        if (lpMedium->hEnhMetaFile) DeleteEnhMetaFile(lpMedium->hEnhMetaFile);
        break;
      case TYMED_GDI:
        if (lpMedium->hBitmap) DeleteObject(lpMedium->hBitmap);
        break;
      default: break;
    }
  }
  *lpMedium = STGMEDIUM{};
}

BOOL AfxOleInit() {
  OleState& ole = TheOle();
  ole.initialized = true;
  return TRUE;
}

void AfxOleTerm(BOOL bJustRevoke) {
  OleState& ole = TheOle();
  if (!ole.initialized) return;
  ole.initialized = false;
  if (bJustRevoke) return;
  COleDataSource::FlushClipboard();
  tv::DestroyOleClipboardWindow();
}

// Nothing to set up: each control's window class hosts its control, so a
// container needs no site manager of its own.
void AfxEnableControlContainer(COccManager*) {}

namespace tv {

void ArrangeOleTermAtExit() {
  OleState& ole = TheOle();
  if (ole.exitHook) return;
  // The renderings at exit allocate global memory: its table must be made
  // before the hook, so that it is destroyed after the hook has run.
  GlobalFree(GlobalAlloc(GMEM_MOVEABLE, 1));
  ole.exitHook = std::atexit(TermAtExit) == 0;
}

void ResetOle() {
  OleState& ole = TheOle();
  ole.initialized = false;
}

}  // namespace tv

// ---- COleException ----

IMPLEMENT_DYNAMIC(COleException, CException)

SCODE PASCAL COleException::Process(const CException* pAnyException) {
  if (!pAnyException) return E_UNEXPECTED;
  if (const auto* ole = dynamic_cast<const COleException*>(pAnyException)) return ole->m_sc;
  if (dynamic_cast<const CMemoryException*>(pAnyException)) return E_OUTOFMEMORY;
  if (dynamic_cast<const CNotSupportedException*>(pAnyException)) return E_NOTIMPL;
  return E_UNEXPECTED;
}

void AfxThrowOleException(SCODE sc) {
  auto* e = new COleException;
  e->m_sc = sc;
  throw e;
}
