#include "BarsTestSupport.h"

#include "display/Headless.h"
#include "testsupport/TestEnv.h"

#include <filesystem>

namespace barstest {

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
  ON_COMMAND(ID_TOOL_A, OnToolA)
  ON_COMMAND(IDC_BAR_HANDLED, OnHandled)
  ON_UPDATE_COMMAND_UI(ID_TOOL_D, OnUpdateToolD)
END_MESSAGE_MAP()

CTestFrame* CreateFrame(int cx, int cy) {
  auto* pFrame = new CTestFrame;
  if (!pFrame->Create(nullptr, "Stavtest", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 40 + cx, 40 + cy))) return nullptr;
  AfxGetApp()->m_pMainWnd = pFrame;
  return pFrame;
}

void Pump() {
  MSG msg;
  for (int i = 0; i < 1000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (!AfxGetApp()->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

void IdleUpdate(CWnd* pFrame) {
  pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void SavePng(HWND hwnd, const std::string& name) {
  const std::string local = tvtest::Folder("png") + "/" + name + ".png";
  tv::headless::SaveWindowPng(hwnd, local.c_str());
  std::filesystem::create_directories("/tmp/pngs-bars");
  std::error_code ec;
  std::filesystem::copy_file(local, "/tmp/pngs-bars/" + name + ".png",
                             std::filesystem::copy_options::overwrite_existing, ec);
}

CRect RectInParent(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(rect);
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(rect);
  return rect;
}

void BarsTest::SetUp() { m_app.SetRegistryKey("Quenor"); }

void BarsTest::TearDown() {
  if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
  m_pFrame = nullptr;
  m_app.m_pMainWnd = nullptr;
}

}  // namespace barstest
