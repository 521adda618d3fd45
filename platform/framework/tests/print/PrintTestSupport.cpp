// The test program's view and application.
#include "PrintTestSupport.h"

namespace printtest {

// Lets the frame create the view from its runtime class, and routes the print, preview and setup
// commands to the framework's own handlers.
IMPLEMENT_DYNCREATE(CPagesView, CView)

BEGIN_MESSAGE_MAP(CPagesView, CView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPrintApp, CWinApp)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

}  // namespace printtest
