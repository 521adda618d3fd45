// CWaitCursor over the application's counted wait cursor.
#include "framework/WaitCursor.h"

#include "framework/WinApp.h"

CWaitCursor::CWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(-1);
}

void CWaitCursor::Restore() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(0);
}
