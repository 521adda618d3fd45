/*
 * Backs the tablet tests with a real frame window, generated bitmaps and simulated mouse input.
 * The fixture builds the frame first, then tests ask it for configurations and for tablets docked
 * in that frame. Mouse helpers turn client points into screen points, feed them to the headless
 * display and pump the queue, so a test can check results as soon as a helper returns. What a
 * tablet announces comes back through the frame's command routing and registered messages, where
 * it is recorded for the test to read.
 */
#include "TabletTestSupport.h"

#include <cstdio>
#include <filesystem>

namespace tabulontest {

BEGIN_MESSAGE_MAP(CTabletFrame, CFrameWnd)
  ON_REGISTERED_MESSAGE(CBitmapTablet::SM_MOVE, OnSlaveMoved)
  ON_REGISTERED_MESSAGE(CBitmapTablet::SM_DESTROY, OnSlaveDestroyed)
END_MESSAGE_MAP()

BOOL CTabletFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The record is copied before ReleasedEffect runs, so a test can read it after the sender's
  // pointer is gone. Without a record the command goes on to CFrameWnd.
  if (nID == CBitmapTablet::WM_PANELDRAG && pExtra) {
    auto* info = static_cast<SPanelDragInfo*>(pExtra);
    m_drops.push_back(*info);
    if (info->pTablet) info->pTablet->ReleasedEffect();
    return TRUE;
  }
  // nCode is not examined: whatever arrives with one of these ids is recorded and counts as
  // handled.
  if (nID == CBitmapTablet::WM_SUPPRESS || nID == CBitmapTablet::WM_MODIF || nID == CBitmapTablet::WM_RESTORE) {
    m_routed.push_back(nID);
    return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// As the planner does: the tablets' messages go on to the chooser's window.
LRESULT CTabletFrame::OnSlaveMoved(WPARAM wParam, LPARAM lParam) {
  ++m_nMoved;
  // SendMessage returns only when the chooser has handled the message, so the tablet gets its
  // answer after the chooser is up to date.
  if (m_pChooser && m_pChooser->m_hWnd) m_pChooser->SendMessage(CTabulonCheckListDlg::SM_MOVE, wParam, lParam);
  return 1;
}

LRESULT CTabletFrame::OnSlaveDestroyed(WPARAM wParam, LPARAM lParam) {
  ++m_nDestroyed;
  if (m_pChooser && m_pChooser->m_hWnd) m_pChooser->SendMessage(CTabulonCheckListDlg::SM_DESTROY, wParam, lParam);
  return 1;
}

// Stops at an empty queue or after 1000 messages, so handlers that keep posting cannot hang a
// test. Dropped timer messages count towards the limit.
void Pump() {
  MSG msg;
  for (int i = 0; i < 1000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    // Timers are driven by the tests, never by waiting.
    if (msg.message == WM_TIMER) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = tvtest::Folder("files") + "/" + name;
  // Binary mode keeps "\r\n" as given. The temporary stream closes at the end of the statement, so
  // the file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void WriteBmp(const std::string& path, int w, int h, COLORREF square) {
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get a stride of 16,
  // 40 pixels take exactly 120.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<unsigned char> bits(size_t(stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= w / 4 && x < 3 * w / 4 && y >= h / 4 && y < 3 * h / 4;
      const COLORREF c = inside ? square : RGB(192, 192, 192);
      // Rows are stored bottom up, so y = 0 goes into the last one, and each pixel is written
      // blue, green, red.
      unsigned char* p = &bits[size_t(h - 1 - y) * stride + x * 3];
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  auto le = [](std::string& s, unsigned v, int n) {
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
  };
  std::string out = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels written below.
  le(out, unsigned(54 + bits.size()), 4);
  le(out, 0, 4);
  le(out, 54, 4);
  le(out, 40, 4), le(out, unsigned(w), 4), le(out, unsigned(h), 4), le(out, 1, 2), le(out, 24, 2);
  le(out, 0, 4), le(out, unsigned(bits.size()), 4), le(out, 2835, 4), le(out, 2835, 4), le(out, 0, 4),
      le(out, 0, 4);
  out.append(bits.begin(), bits.end());
  std::ofstream(path, std::ios::binary) << out;
}

std::string TabletSection(const std::string& name, const std::string& param, int n, const std::string& folder) {
  std::string text = "[" + name + "]\r\nParam=" + param + "\r\n";
  std::string tablet = folder + "/Tablet";
  std::error_code ignored;
  std::filesystem::create_directories(tablet, ignored);
  for (int i = 1; i <= n; ++i) {
    const std::string file = name + "_p" + std::to_string(i) + ".bmp";
    // 37 and 91 share no factor with 200, so the square's colour repeats only after 200 pictures;
    // picture 1 gets (37, 91, 200).
    WriteBmp(tablet + "/" + file, 40, 40, RGB((i * 37) % 200, (i * 91) % 200, 200));
    text += "B" + std::to_string(i) + "=" + file + ";P;R" + std::to_string(i) + ";S;Null;0;Tip " +
            std::to_string(i) + "\r\n";
  }
  return text;
}

// what is 0 for a move, 1 for a press and 2 for a release. The pointer is moved first, so the
// button acts at the new point. Negative client coordinates are valid and reach the caption or the
// edge outside the client area.
static void Send(CWnd* pWnd, CPoint client, int what) {
  CPoint screen = client;
  pWnd->ClientToScreen(&screen);
  tv::headless::MoveMouse(screen.x, screen.y);
  if (what == 1) tv::headless::PressMouse(VK_LBUTTON);
  if (what == 2) tv::headless::ReleaseMouse(VK_LBUTTON);
  Pump();
}

void MoveTo(CWnd* pWnd, CPoint client) { Send(pWnd, client, 0); }
void PressAt(CWnd* pWnd, CPoint client) { Send(pWnd, client, 1); }
void ReleaseAt(CWnd* pWnd, CPoint client) { Send(pWnd, client, 2); }
void ClickAt(CWnd* pWnd, CPoint client) {
  PressAt(pWnd, client);
  ReleaseAt(pWnd, client);
}

COLORREF ClientPixel(CWnd* pWnd, int x, int y) {
  // Pending painting is carried out first; otherwise the pixel could still show the state before
  // the last change.
  pWnd->UpdateWindow();
  HDC dc = ::GetDC(pWnd->m_hWnd);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::ReleaseDC(pWnd->m_hWnd, dc);
  return c;
}

bool SavePng(CWnd* pWnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  const bool saved = tv::headless::SaveWindowPng(pWnd->m_hWnd, path.c_str());
  // A failed save marks the test as failed but lets it run on; a caller that needs the file
  // asserts on the result.
  EXPECT_TRUE(saved) << path;
  if (saved) tvtest::KeepForReview(path);
  return saved;
}

void TabletTest::SetUp() {
  m_folder = tvtest::Folder("tablets");
  m_pFrame = new CTabletFrame;
  ASSERT_TRUE(m_pFrame->Create(nullptr, "Tavle", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 640, 480)));
  ASSERT_TRUE(m_pFrame->m_statusBar.Create(m_pFrame));
  const UINT indicators[] = {ID_SEPARATOR};
  m_pFrame->m_statusBar.SetIndicators(indicators, 1);
  m_app.m_pMainWnd = m_pFrame;
  m_pFrame->ShowWindow(SW_SHOW);
  m_pFrame->RecalcLayout();
  m_pFrame->UpdateWindow();
  // The pressed state is static and outlives a tablet, so each test starts by clearing what an
  // earlier one may have left.
  CBitmapTablet::m_bPressed = FALSE;
  CBitmapTablet::m_pPressedWnd = nullptr;
}

void TabletTest::TearDown() {
  // The frame goes before the configurations, because its tablets were built on pointers to them.
  // It was made with new but is not deleted here: CFrameWnd deletes itself once its window is
  // destroyed.
  if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
  m_app.m_pMainWnd = nullptr;
  CBitmapTablet::DeleteInfoBulle();
  for (CTabulonConfig* config : m_configs) delete config;
}

CTabulonConfig* TabletTest::MakeConfig(const std::string& name, int n, int w, int h) {
  auto* config = new CTabulonConfig;
  m_configs.push_back(config);
  config->m_csName = name.c_str();
  config->ReadParam(CString(std::to_string(w).c_str()) + ";" + std::to_string(h).c_str() + ";1;1");
  // Called for the bitmaps it writes into the folder, which are 40 x 40 whatever w and h are; the
  // picture lines are built again below without their "B<i>=" keys.
  std::string text = TabletSection(name, "", n, m_folder);
  for (int i = 1; i <= n; ++i) {
    const std::string line = name + "_p" + std::to_string(i) + ".bmp;P;R" + std::to_string(i) + ";S;Null;0;Tip " +
                             std::to_string(i);
    config->ReadPicture(line.c_str(), m_folder.c_str());
  }
  config->m_bShown = TRUE;
  return config;
}

// Links the tablet to its configuration, then lets the frame's layout dock it and draws it, so
// placement and pixels can be read at once. A second tablet in the same frame needs an nID of its
// own.
CBitmapTablet* TabletTest::MakeTablet(CTabulonConfig* pConfig, UINT nID) {
  auto* tablet = new CBitmapTablet(pConfig, 3, TRUE);
  pConfig->m_pTablet = tablet;
  EXPECT_TRUE(tablet->CreatePanel(m_pFrame, nID));
  m_pFrame->RecalcLayout();
  Pump();
  tablet->UpdateWindow();
  return tablet;
}

}  // namespace tabulontest
