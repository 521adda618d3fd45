#pragma once
// The planner started in the test's own process: an installation below the
// test folder, the switches as the program would get them, InitInstance
// with the dialogs answered from the platform's queues, and the shut-down.
#include <afxwin.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "../PlannerTestSupport.h"
#include "app/TovrenApp.h"
#include "app/TovrenMainFrame.h"
#include "display/Display.h"
#include "display/Headless.h"
#include "testsupport/SecondProcess.h"

namespace plannertest {

class CPlannerApp : public CTovrenApp {
 public:
  // The switches after the program's name.
  BOOL Start(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), "tovren");
    m_arguments = arguments;
    m_argv.clear();
    for (std::string& argument : m_arguments) m_argv.push_back(argument.data());
    tv::SetCommandLineArguments(static_cast<int>(m_argv.size()), m_argv.data());
    m_commandLine.clear();
    for (size_t i = 1; i < m_arguments.size(); ++i) m_commandLine += (i > 1 ? " " : "") + m_arguments[i];
    m_lpCmdLine = m_commandLine.data();
    return InitInstance();
  }
  // Windows gone, then the application's shut-down; its exit code.
  int Stop() {
    CloseAllDocuments(TRUE);
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
    return ExitInstance();
  }

 private:
  std::vector<std::string> m_arguments;
  std::vector<char*> m_argv;
  std::string m_commandLine;
};

inline std::string LogOf(const std::string& main) { return tvtest::Slurp(main + "/Log/tovren.log"); }

// Pumps what is queued for this thread.
inline void Pump() {
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// A pixel of the window's client area, from its backing image.
inline COLORREF ClientPixel(CWnd* wnd, int x, int y) {
  RECT part{};
  cairo_surface_t* image = tv::WindowBackingImage(wnd->m_hWnd, &part);
  if (!image) return CLR_INVALID;
  RECT window{};
  ::GetWindowRect(wnd->m_hWnd, &window);
  POINT client{0, 0};
  ::ClientToScreen(wnd->m_hWnd, &client);
  const int px = part.left + client.x - window.left + x;
  const int py = part.top + client.y - window.top + y;
  cairo_surface_flush(image);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                           py * cairo_image_surface_get_stride(image));
  const std::uint32_t p = row[px];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

inline std::string SavePng(CWnd* wnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  tv::headless::SaveWindowPng(wnd->m_hWnd, path.c_str());
  return path;
}

}  // namespace plannertest
