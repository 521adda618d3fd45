// The tour's steps and its pictures.
#include "Tour.h"

#include <afxpriv.h>
#include <commctrl.h>
#include <prsht.h>

#include "MainFrame.h"
#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "resources/DemoIds.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace headless = tv::headless;

constexpr UINT kWatchdogMs = 60000;  // a tour that hangs ends with a failure
bool g_timedOut = false;

void Key(UINT vk) {
  headless::PressKey(vk);
  headless::ReleaseKey(vk);
}

// Alt held while a key types `ch`: a mnemonic of the menu bar.
void Alt(char ch) {
  headless::PressKey(VK_MENU);
  headless::TypeKeys(std::string(1, ch));
  headless::ReleaseKey(VK_MENU);
}

void Type(const char* text) { headless::TypeKeys(text); }

void ClickCentre(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  headless::ClickMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A click on the status bar: the frame active again, as a person makes it
// after a dialog (the window manager leaves activation with nobody when a
// modal dialog of the frame closes).
void ClickStatusBar(CMainFrame* pFrame) { ClickCentre(pFrame->m_wndStatusBar.m_hWnd); }

void ClickToolButton(CToolBar& bar, int index) {
  RECT r{};
  if (!::SendMessage(bar.m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r))) return;
  ::MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&r), 2);
  headless::ClickMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  g_timedOut = true;
  std::fprintf(stderr, "tvdemo: the tour stopped waiting after %u s\n", kWatchdogMs / 1000);
  ::PostQuitMessage(1);
}

}  // namespace

CTour::CTour(std::string folder, CMainFrame* pFrame) : m_folder(std::move(folder)), m_pFrame(pFrame) {
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  // The printed pages go into the tour's folder, and message boxes are
  // shown as windows so that their pictures can be taken.
  setenv("TOVREN_PRINT_FILE", (m_folder + "/tvdemo-print.pdf").c_str(), 1);
  tv::ShowMessageBoxWindows(true);
  m_watchdog = ::SetTimer(nullptr, 0, kWatchdogMs, Watchdog);
  AddSteps();
}

CTour::~CTour() {
  if (m_watchdog) ::KillTimer(nullptr, m_watchdog);
}

void CTour::Add(std::string shot, std::function<void()> act) { m_steps.push_back(Step{std::move(shot), std::move(act)}); }

// A loop tells of its idle queue once per wait (a menu loop then sleeps
// until input comes): the last step's picture and the next step's input
// both happen at the one call.
void CTour::Idle() {
  if (!m_pendingShot.empty()) {
    const std::string name = m_pendingShot;
    m_pendingShot.clear();
    Shoot(name);
  }
  if (m_next >= m_steps.size()) return;
  Step& step = m_steps[m_next++];
  m_pendingShot = step.shot;
  step.act();
}

void CTour::Shoot(const std::string& name) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", ++m_nShots);
  const std::string path = m_folder + "/" + number + "-" + name + ".png";
  if (!headless::SaveScreenPng(path.c_str())) {
    std::fprintf(stderr, "tvdemo: could not write %s\n", path.c_str());
    return;
  }
  m_written.push_back(path);
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
}

void CTour::ForDialog(const std::string& caption, const std::string& shot, std::function<void(HWND)> act) {
  tv::QueueDialogAction(caption, [this, shot, act](HWND dialog) {
    if (!shot.empty()) Shoot(shot);
    if (act) act(dialog);
  });
}

// A click on the status bar, as its own step: keys go where the keyboard
// is when they are typed, so the frame must be active before them.
void CTour::Activate() {
  Add("", [this] { ClickStatusBar(m_pFrame); });
}

void CTour::AddSteps() {
  Add("start", [] {});
  // The menu bar by the keyboard: Alt+F drops "Fil" (its first item's
  // prompt in the status bar), Right moves on to "Demo", Left twice back
  // past "Fil" to the window's system menu; Esc twice leaves the bar.
  Add("menu-fil", [] { Alt('f'); });
  Add("menu-demo", [] { Key(VK_RIGHT); });
  Add("menu-system", [] {
    Key(VK_LEFT);
    Key(VK_LEFT);
  });
  Add("", [] {
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  });
  // The second view of the cabinet, then both side by side.
  Add("diagram", [] {
    Alt('v');
    Type("k");
  });
  Add("tiled", [] {
    Alt('v');
    Type("s");
  });
  // The cabinet's window again, from the window list of "Vindu".
  Add("cabinet-active", [] {
    Alt('v');
    Type("1");
  });
  // The dialog of controls: a new note typed, TT chosen, then OK.
  Add("after-controls", [this] {
    ForDialog("Kontroller", "", [](HWND dialog) {
      tv::SetControlText(dialog, IDC_NAME, "Ny merknad fra omvisningen");
      tv::ClickControl(dialog, IDC_TT);
    });
    ForDialog("Kontroller", "controls", [](HWND dialog) { tv::ClickControl(dialog, IDOK); });
    Alt('d');
    Type("k");
  });
  // The property sheet on each of its pages.
  Activate();
  Add("after-settings", [this] {
    ForDialog("Egenskaper", "settings-cabinet", [](HWND sheet) { ::SendMessage(sheet, PSM_SETCURSEL, 1, 0); });
    ForDialog("Egenskaper", "settings-supply", [](HWND sheet) { tv::ClickControl(sheet, IDOK); });
    Alt('d');
    Type("e");
  });
  // The colour and font dialogs: the door gets a new colour, the name a new font.
  Activate();
  Add("after-colour", [this] {
    ForDialog("Farge", "colour", nullptr);
    tv::QueueColorAnswer(RGB(240, 196, 96), "Farge");
    Alt('d');
    Type("f");
  });
  Activate();
  Add("after-font", [this] {
    ForDialog("Skrift", "font", nullptr);
    tv::QueueFontAnswer(tv::FontAnswer{"", 14, "Fet kursiv"}, "Skrift");
    Alt('d');
    Type("r");
  });
  // A question in a message box, answered Yes (the status bar tells).
  Activate();
  Add("answered", [this] {
    ForDialog("Tavledemo", "question", [](HWND box) { tv::EndDialogWith(box, IDYES); });
    Alt('d');
    Type("s");
  });
  // The print dialog, then the page printed into the PDF.
  Activate();
  Add("printed", [this] {
    ForDialog("Skriv ut", "print-dialog", nullptr);
    tv::QueuePrintAnswer(tv::PrintAnswer{}, "Skriv ut");
    ClickToolButton(m_pFrame->m_wndToolBar, 4);  // the printer, after the separator
  });
  Activate();
  Add("preview", [this] {
    Alt('f');
    Type("f");
  });
  Add("preview-closed", [this] {
    HWND bar = ::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PREVIEW_BAR);
    if (HWND close = bar ? ::GetDlgItem(bar, AFX_ID_PREVIEW_CLOSE) : nullptr) ClickCentre(close);
  });
  // The active child's own system menu by Alt+"-", and Maximise from it:
  // the child's icon and buttons join the frame's menu bar.
  Add("maximised", [] {
    Alt('-');
    Type("k");
  });
  // F10 lands on the child's icon in the bar; Down drops its menu.
  Add("bar-child-menu", [] {
    Key(VK_F10);
    Key(VK_DOWN);
  });
  Add("", [] {
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  });
  // The open dialog, left by Cancel.
  Activate();
  Add("after-open", [this] {
    ForDialog("Åpne", "open-dialog", [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
    Alt('f');
    Key(VK_DOWN);
    Key(VK_RETURN);
  });
  Activate();
  // Leaving by the frame's close button: the changed cabinet is not saved.
  Add("", [this] {
    ForDialog("Tavledemo", "save-question", [](HWND box) { tv::EndDialogWith(box, IDNO); });
    RECT frame{};
    ::GetWindowRect(m_pFrame->m_hWnd, &frame);
    const int size = ::GetSystemMetrics(SM_CYCAPTION);
    headless::ClickMouse(frame.right - 4 - size / 2, frame.top + 4 + size / 2);
  });
}

int CTour::Finish() {
  for (const auto& shown : tv::ShownDialogs())
    if (shown.unattended) std::fprintf(stderr, "tvdemo: \"%s\" was left unanswered\n", shown.caption.c_str());
  const std::string pdf = m_folder + "/tvdemo-print.pdf";
  std::error_code error;
  const bool printed = std::filesystem::file_size(pdf, error) > 0 && !error;
  if (printed) std::printf("%s\n", pdf.c_str());
  std::fflush(stdout);
  if (g_timedOut || m_next < m_steps.size()) {
    std::fprintf(stderr, "tvdemo: the tour ended after %zu of %zu steps\n", m_next, m_steps.size());
    return 1;
  }
  if (!printed) {
    std::fprintf(stderr, "tvdemo: nothing was printed into %s\n", pdf.c_str());
    return 1;
  }
  return 0;
}
