// The framework's test application.
#include "TestApp.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "display/Display.h"
#include "display/Headless.h"
#include "framont/BaseMultiDocTemplate.h"
#include "framont/FramontIds.h"
#include "testsupport/AppReset.h"
#include "testsupport/TestEnv.h"

namespace framonttest {

// ---- Document, view, child, frame ----

IMPLEMENT_DYNCREATE(CTestDoc, CBaseDoc)

BEGIN_MESSAGE_MAP(CTestDoc, CBaseDoc)
  ON_COMMAND(ID_TEST_POINTS, OnPoints)
  ON_COMMAND(ID_TEST_PAYLOAD, OnPayload)
END_MESSAGE_MAP()

BOOL CTestDoc::OnPayload(void* pData) {
  // Keeps the bare pointer without reading through it, so a test can check that the command
  // delivered the same address.
  payloads.push_back(pData);
  return TRUE;
}

BOOL CTestDoc::OnPoints(void* pPoints) {
  const auto* points = static_cast<const CPoint*>(pPoints);
  // Copies the two points, because the sender's array lives just for the length of the command.
  // The pointer must lead to two CPoint values.
  received.assign(points, points + 2);
  return TRUE;
}

IMPLEMENT_DYNCREATE(CTestView, CGraphView)

BEGIN_MESSAGE_MAP(CTestView, CGraphView)
  ON_REGISTERED_MESSAGE(CGraphView::WM_SETMOUSEFOCUS, OnSetFocusRecorded)
  ON_REGISTERED_MESSAGE(CGraphView::WM_KILLMOUSEFOCUS, OnKillFocusRecorded)
END_MESSAGE_MAP()

LRESULT CTestView::OnSetFocusRecorded(WPARAM wParam, LPARAM lParam) {
  // This map entry takes the place of the base class's handler, so the event is noted and the
  // handler then called by hand. Without that call the view would miss the focus change.
  focusEvents.emplace_back(CGraphView::WM_SETMOUSEFOCUS, wParam);
  return OnSetMouseFocus(wParam, lParam);
}

LRESULT CTestView::OnKillFocusRecorded(WPARAM wParam, LPARAM lParam) {
  focusEvents.emplace_back(CGraphView::WM_KILLMOUSEFOCUS, wParam);
  return OnKillMouseFocus(wParam, lParam);
}

void CTestView::OnInitialUpdate() {
  CGraphView::OnInitialUpdate();
  auto* base = new CCursor(0, nullptr, 0);
  // Each view starts with one cursor of type 0, added after the base class has done its own
  // initial update.
  base->SetTypeCursor(0);
  AddCursor(base);
}

IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
  ON_COMMAND(ID_FRAMONT_RULERSCROLL, OnRulerScroll)
  ON_COMMAND(ID_FRAMONT_RULERSIZE, OnRulerSize)
END_MESSAGE_MAP()

BOOL CTestChild::OnRulerScroll(void* pChange) {
  const int* change = static_cast<const int*>(pChange);
  // Reads two ints, the ruler and the distance, and copies them because the caller's array may be
  // gone after the command.
  scrolls.emplace_back(change[0], change[1]);
  return TRUE;
}

BOOL CTestChild::OnRulerSize(void* pValue) {
  // A command without a value is recorded as -1, so a test can tell it from one that names a
  // ruler.
  sizes.push_back(pValue ? *static_cast<const int*>(pValue) : -1);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CTestMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  static const UINT kIndicators[] = {ID_SEPARATOR, ID_FRAMONT_PANE_X, ID_FRAMONT_PANE_Y};
  // The panes depend on the bar's window, so the bar is created first. If either step fails, -1
  // stops the creation of the frame.
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3)) return -1;
  return 0;
}

// ---- The two-point tool ----

int CTwoPointTool::s_nDeleted = 0;

// The tool acts after two points, the number that DoAction has room for.
CTwoPointTool::CTwoPointTool() : CDrawCursor(ID_TEST_POINTS, nullptr, 0) { m_nPointsNeeded = 2; }

// The counter is static so that a test can still read it when the tool itself is gone.
CTwoPointTool::~CTwoPointTool() { ++s_nDeleted; }

BOOL CTwoPointTool::DoAction() {
  CPoint points[2];
  GetPointsCursor(points);
  // The array is on the stack, which is enough because CTestDoc::OnPoints copies it while the
  // command is being handled.
  SendCommand(ID_TEST_POINTS, points);
  return FALSE;
}

// ---- The application ----

BEGIN_MESSAGE_MAP(CTestApp, CBaseApp)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CBaseApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// Each test's application starts from an empty profile.
CTestApp::CTestApp() : CBaseApp(kAppName) {
  tvtest::ForgetUserKey(std::string("Software\\") + kRegistryKey + "\\" + kAppName);
}

bool CTestApp::Start(bool withDocument) {
  // The key decides where profile values are read and written, so it is set before the frame is
  // loaded.
  SetRegistryKey(kRegistryKey);
  m_pTemplate = new CBaseMultiDocTemplate(IDR_TESTGRAPH, RUNTIME_CLASS(CTestDoc),
                                          childClass ? childClass : RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CTestView));
  AddDocTemplate(m_pTemplate);
  CMDIFrameWnd* frame = makeFrame ? makeFrame() : new CTestMainFrame;
  // The main window pointer is set after loading has succeeded, so Stop does not meet a frame that
  // failed to load.
  if (!frame->LoadFrame(IDR_TESTMAIN)) return false;
  m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 640, 480);
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  if (!withDocument) return true;
  OnFileNew();
  if (CMDIChildWnd* child = MdiFrame()->MDIGetActive()) child->MDIMaximize();
  // As the desktop does for the active window: the keyboard focus in it.
  if (CTestView* view = View()) view->SetFocus();
  // False also when the active view is not a CTestView, so callers can rely on View after a
  // successful start with a document.
  return View() != nullptr;
}

void CTestApp::Stop() {
  // A test may have closed the window itself, so the handle is checked before documents and frame
  // are torn down.
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) {
    CloseAllDocuments(TRUE);
    m_pMainWnd->DestroyWindow();
  }
  m_pMainWnd = nullptr;
  // Destroying the main window can leave a WM_QUIT in the thread's queue, which would end the
  // message loop of the next test at once.
  tvtest::TakeLeftoverQuit();
}

int CTestApp::RunSteps() {
  // Both flags are set anew for each run. OnIdle takes steps only while m_bRunning is set, and
  // posts the quit that makes Run return when the steps are used up.
  m_bQuitPosted = false;
  m_bRunning = true;
  const int result = Run();
  m_bRunning = false;
  return result;
}

BOOL CTestApp::PumpMessage() {
  // Counts nested pumping. When the outermost call is done, m_bAfterPump holds back the steps
  // until the run loop calls IsIdleMessage, so idle calls made in between do not start one.
  ++m_nBusy;
  const BOOL result = CBaseApp::PumpMessage();
  if (--m_nBusy == 0) m_bAfterPump = true;
  return result;
}

// The run loop asks this last for each message, after the mouse focus.
BOOL CTestApp::IsIdleMessage(MSG* pMsg) {
  m_bAfterPump = false;
  return CBaseApp::IsIdleMessage(pMsg);
}

BOOL CTestApp::OnIdle(LONG lCount) {
  // Idle calls from outside RunSteps, from inside a message or a step, or from just after a
  // message get the normal treatment and are not recorded.
  if (!m_bRunning || m_nBusy || m_bAfterPump) return CBaseApp::OnIdle(lCount);
  idleCalls.push_back(lCount);
  CBaseApp::OnIdle(lCount);
  if (!steps.empty()) {
    // The step is taken out of the queue before it runs, so it may add further steps safely to the
    // list.
    auto step = std::move(steps.front());
    steps.pop_front();
    // Counts the step as busy, so that pumping done inside it cannot start the next step.
    ++m_nBusy;
    step();
    --m_nBusy;
    m_bAfterPump = false;  // what the step pumped itself is done
    // TRUE asks for another idle call, so the next step follows without a new message having to
    // arrive.
    return TRUE;
  }
  if (!m_bQuitPosted) {
    m_bQuitPosted = true;
    ::PostQuitMessage(0);
  }
  return TRUE;
}

CTestChild* CTestApp::Child() const {
  if (!MdiFrame()) return nullptr;
  return dynamic_cast<CTestChild*>(MdiFrame()->MDIGetActive());
}

CTestView* CTestApp::View() const {
  // Goes through the active child whatever its class, so this works with CPlanChild too, while
  // Child gives null there.
  CMDIChildWnd* child = MdiFrame() ? MdiFrame()->MDIGetActive() : nullptr;
  return child ? dynamic_cast<CTestView*>(child->GetActiveView()) : nullptr;
}

// ---- Input and pictures ----

POINT ScreenOf(CWnd* wnd, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(wnd->m_hWnd, &p);
  return p;
}

void MoveTo(CWnd* wnd, int x, int y) {
  const POINT p = ScreenOf(wnd, x, y);
  tv::headless::MoveMouse(p.x, p.y);
}

void ClickAt(CWnd* wnd, int x, int y, int button) {
  const POINT p = ScreenOf(wnd, x, y);
  tv::headless::ClickMouse(p.x, p.y, button);
}

namespace {

// The client area's place in the window's backing image.
cairo_surface_t* ClientImage(CWnd* wnd, POINT& origin) {
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(wnd->m_hWnd, &part);
  if (!image) return nullptr;
  RECT window{};
  ::GetWindowRect(wnd->m_hWnd, &window);
  const POINT client = ScreenOf(wnd, 0, 0);
  // Adds the client area's offset inside the window to the window's place in the image. With the
  // part at 100, the window at 300 and its client area at 304, the origin is 104.
  origin = POINT{part.left + client.x - window.left, part.top + client.y - window.top};
  // Cairo requires a flush before the pixel memory is read directly, or drawing still pending
  // could be missing.
  cairo_surface_flush(image);
  return image;
}

COLORREF PixelOf(cairo_surface_t* image, int x, int y) {
  // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
  // pixels.
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                           y * cairo_image_surface_get_stride(image));
  const std::uint32_t p = row[x];
  // The image holds red in the high byte and COLORREF in the low one: 0x00FF8000 becomes RGB(255,
  // 128, 0).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace

COLORREF ClientPixel(CWnd* wnd, int x, int y) {
  POINT origin{};
  cairo_surface_t* image = ClientImage(wnd, origin);
  // CLR_INVALID equals no colour made with RGB, so a missing image cannot match an expected
  // colour.
  return image ? PixelOf(image, origin.x + x, origin.y + y) : CLR_INVALID;
}

std::vector<COLORREF> ClientPixels(CWnd* wnd) {
  POINT origin{};
  cairo_surface_t* image = ClientImage(wnd, origin);
  std::vector<COLORREF> pixels;
  if (!image) return pixels;
  CRect client;
  wnd->GetClientRect(&client);
  // Goes row by row from the top. Two results can be compared directly as long as the client area
  // keeps its size.
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x) pixels.push_back(PixelOf(image, origin.x + x, origin.y + y));
  return pixels;
}

std::string SavePng(CWnd* wnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  tv::headless::SaveWindowPng(wnd->m_hWnd, path.c_str());
  return path;
}

std::string PaneText(CTestMainFrame* frame, UINT id) {
  const int index = frame->m_wndStatusBar.CommandToIndex(id);
  // An id that has no pane gives an empty text.
  return index < 0 ? std::string() : std::string(frame->m_wndStatusBar.GetPaneText(index).GetString());
}

double Difference(const std::string& png, const std::string& reference) {
  cairo_surface_t* a = cairo_image_surface_create_from_png(png.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(reference.c_str());
  // Starts at the worst value, which stands if a file cannot be read or the sizes differ.
  double result = 1.0;
  if (cairo_surface_status(a) == CAIRO_STATUS_SUCCESS && cairo_surface_status(b) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
      cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b)) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    long differing = 0;
    for (int y = 0; y < h; ++y) {
      const auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
      const auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
      for (int x = 0; x < w; ++x) {
        const int d = std::abs(int(ra[x] & 0xFF) - int(rb[x] & 0xFF)) + std::abs(int((ra[x] >> 8) & 0xFF) - int((rb[x] >> 8) & 0xFF)) +
                      std::abs(int((ra[x] >> 16) & 0xFF) - int((rb[x] >> 16) & 0xFF));
        // Adds up the differences of the three colour channels and ignores alpha. 16 in each
        // channel makes 48 and is let pass, 17 in each makes 51 and counts.
        if (d > 48) ++differing;
      }
    }
    // The share of differing pixels: 104 of them in a picture of 200 by 26 give 0.02.
    result = double(differing) / (double(w) * h);
  }
  // Cairo returns a surface object even when loading fails, so both are released on either path.
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  return result;
}

}  // namespace framonttest
