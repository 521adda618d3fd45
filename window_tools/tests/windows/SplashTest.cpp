// The start-up picture as the planner shows it: a topmost pop-up with the
// test DIB, its sound through a recording player, closed by a key, a click
// or a timer message of the thread (posted, never waited for), after which
// the hook is gone; and the dialog repaint of OS_InvalidateFont.
#include <gtest/gtest.h>

#include "SoundRecorder.h"
#include "SplashClass.h"
#include "display/Headless.h"
#include "ostrel/OsFunctions.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Drives the start-up picture functions with real windows, all in the test's own thread. The
// fixture makes an owner window whose procedure records keys, clicks and timer messages. A case
// shows a picture, finds its window by class name, then either lets a queued message close it
// through Pump or ends it with OS_KillInitialMessage. That function's result doubles as a probe: 1
// while there was still something to remove, 0 once the hook is gone. The recorded messages and
// the erase count are globals, so each has to be reset before a case relies on it.
constexpr UINT kSplash = 27095;   // BITMAP and WAVE
constexpr UINT kSilent = 27104;   // BITMAP only
constexpr UINT kNoPicture = 4711;

// Written by MainProc and emptied as the last step of SetUp, so messages caused by making the
// window do not count.
std::vector<UINT> g_seen;
int g_erases = 0;

// Records first and then hands the message on, so the default handling, including the erase with
// the class brush, still takes place.
LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_TIMER) g_seen.push_back(message);
  if (message == WM_ERASEBKGND) ++g_erases;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The application's main window: the splash's owner, with the focus.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library registers its splash class as it is loaded, once in a
    // process; a later case of the process starts with no classes.
    ostrel::RegisterSplashClass();
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "SplashTestMain";
    RegisterClass(&wc);
    main_ = CreateWindowEx(0, "SplashTestMain", "Tovren", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                           nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    // Key input goes to the window with the focus, so the key case needs main_ to have it. Pumping
    // before the clear drops whatever the focus change queued.
    SetFocus(main_);
    Pump();
    g_seen.clear();
  }
  void TearDown() override {
    // A case that stopped at a failed assertion may leave its picture up, so that goes first,
    // while its owner window still exists. With nothing left the call just returns 0.
    OS_KillInitialMessage();
    DestroyWindow(main_);
    // The environment belongs to the process, so a player command left here would reach the next
    // case.
    unsetenv("TOVREN_SOUND_PLAYER");
  }
  // Returns as soon as the queue is empty and does not wait for a timer to run out. The null
  // window handle takes messages for every window of this thread.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Searches top-level windows by class alone, whatever the title; null means that no picture is
  // up.
  static HWND Splash() { return FindWindow("InfoWndMFCEx", nullptr); }
  HWND main_ = nullptr;
};

// A failed save is reported but does not end the case, because EXPECT goes on to the next
// statement.
std::string SaveSplashPng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name;
  EXPECT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str()));
  tvtest::KeepForReview(path);
  return path;
}

TEST_F(SplashTest, ShowsTheDibPlaysItsWaveAndClosesOnAKey) {
  const ostreltest::SoundRecorder player;
  // Set before the picture is shown, because the wave is played as part of showing it.
  setenv("TOVREN_SOUND_PLAYER", player.command().c_str(), 1);
  ASSERT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), kSplash, main_), 1);
  HWND splash = Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_TRUE(GetWindowLong(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(splash, GW_OWNER), main_);
  char title[32] = "";
  GetWindowText(splash, title, sizeof title);
  EXPECT_STREQ(title, "Start...");
  RECT frame;
  GetWindowRect(splash, &frame);
  // The window is exactly as large as the picture, without a border, and centred: on a 1024 x 768
  // screen its left edge is (1024 - 64) / 2 = 480 and its top (768 - 48) / 2 = 360.
  EXPECT_EQ(frame.right - frame.left, 64);
  EXPECT_EQ(frame.bottom - frame.top, 48);
  EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 64) / 2);
  EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 48) / 2);

  SaveSplashPng(splash, "splash.png");
  HDC dc = GetDC(splash);
  RECT client;
  GetClientRect(splash, &client);
  // Each corner has its own colour, so a picture drawn upside down or mirrored fails here. The
  // samples lie three pixels inside the edges.
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, client.right - 3, 3), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 3, client.bottom - 3), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, client.right - 3, client.bottom - 3), RGB(255, 255, 255));
  ReleaseDC(splash, dc);
  EXPECT_EQ(SendMessage(splash, WM_QUERYNEWPALETTE, 0, 0), 1);
  EXPECT_EQ(SendMessage(splash, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(main_), 0), 0);

  // Compares whole files, so a cut or altered wave fails as well as a missing one.
  EXPECT_EQ(player.Heard(), ostreltest::FixtureBytes("ding.wav"));

  tv::headless::PressKey(VK_SPACE);
  tv::headless::ReleaseKey(VK_SPACE);
  Pump();
  EXPECT_FALSE(IsWindow(splash));
  // Comparing the whole vector demands exactly one key message. The release adds nothing, since
  // MainProc does not record WM_KEYUP.
  EXPECT_EQ(g_seen, std::vector<UINT>{WM_KEYDOWN}) << "the key still reaches the application";
  EXPECT_EQ(OS_KillInitialMessage(), 0) << "the hook is gone";
}

TEST_F(SplashTest, ATimerMessageOrAClickOfTheThreadClosesIt) {
  // The two timer rows post WM_TIMER by hand with different windows and identifiers: either one
  // has to end the picture.
  struct Case {
    const char* what;
    void (*act)(HWND main, HWND splash);
  };
  const std::vector<Case> cases = {
      {"the splash's own timer", [](HWND, HWND splash) { PostMessage(splash, WM_TIMER, 1306, 0); }},
      {"a timer of another window", [](HWND main, HWND) { PostMessage(main, WM_TIMER, 7, 0); }},
      {"a click", [](HWND, HWND splash) {
         // The mouse is placed in screen coordinates, so the point is taken from the window's
         // screen rectangle, ten pixels inside it.
         RECT r;
         GetWindowRect(splash, &r);
         tv::headless::ClickMouse(r.left + 10, r.top + 10);
       }},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), kSilent, main_), 1) << c.what;
    HWND splash = Splash();
    ASSERT_NE(splash, nullptr);
    c.act(main_, splash);
    Pump();
    EXPECT_FALSE(IsWindow(splash)) << c.what;
    EXPECT_EQ(OS_KillInitialMessage(), 0) << c.what;
  }
}

TEST_F(SplashTest, WithoutASoundDeviceThePictureShowsSilently) {
  // The recorder exists but the variable does not name it, so any sound it hears would have come
  // by another way.
  const ostreltest::SoundRecorder player;
  unsetenv("TOVREN_SOUND_PLAYER");
  ASSERT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), kSplash, nullptr), 1);
  HWND splash = Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(GetWindow(splash, GW_OWNER), nullptr) << "owned by the desktop";
  EXPECT_FALSE(player.HeardAnything());
  // Killing it destroys the window and reports the hook's removal.
  EXPECT_EQ(OS_KillInitialMessage(), 1);
  EXPECT_FALSE(IsWindow(splash));
  EXPECT_EQ(OS_KillInitialMessage(), 0);
}

TEST_F(SplashTest, APalettePictureRealisesItsPaletteWhenAsked) {
  ASSERT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), 201, main_), 1);  // 8-bit, 16 x 8
  HWND splash = Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(SendMessage(splash, WM_QUERYNEWPALETTE, 0, 0), 1);
  // The parameter names the window that changed the palette: first another window, then the splash
  // itself. A window that realised its palette again on its own message could go round in circles.
  EXPECT_EQ(SendMessage(splash, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(main_), 0), 0);
  EXPECT_EQ(SendMessage(splash, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(splash), 0), 0);
  EXPECT_EQ(SendMessage(splash, WM_PALETTEISCHANGING, 0, 0), 0);
  SaveSplashPng(splash, "splash-palette.png");
  HDC dc = GetDC(splash);
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 10, 3), RGB(255, 255, 0));
  ReleaseDC(splash, dc);
  EXPECT_EQ(OS_KillInitialMessage(), 1);
}

TEST_F(SplashTest, ASecondSplashReplacesTheFirst) {
  ASSERT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), kSilent, main_), 1);
  HWND first = Splash();
  ASSERT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), kSplash, main_), 1);
  HWND second = Splash();
  // Checked without pumping: the first window is already destroyed when the second call returns.
  EXPECT_FALSE(IsWindow(first));
  EXPECT_NE(first, second);
  PostMessage(main_, WM_TIMER, 7, 0);
  Pump();
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(OS_KillInitialMessage(), 0);
}

TEST_F(SplashTest, WithoutItsPictureNothingIsShown) {
  EXPECT_EQ(OS_ShowInitialMessageEx(GetModuleHandle(nullptr), kNoPicture, main_), 0);
  EXPECT_EQ(Splash(), nullptr);
  EXPECT_EQ(OS_KillInitialMessage(), 0) << "the hook was removed";
  // The older form's class is registered by no deliverable.
  EXPECT_EQ(OS_ShowInitialMessage(GetModuleHandle(nullptr), kSplash, main_), 0);
  EXPECT_EQ(FindWindow("InfoWndMFC", nullptr), nullptr);
  EXPECT_EQ(OS_KillInitialMessage(), 0);
  EXPECT_EQ(OS_ShowInitialMessage(GetModuleHandle(nullptr), kNoPicture, main_), 0);
  EXPECT_EQ(OS_KillInitialMessage(), 0);
}

TEST_F(SplashTest, InvalidateFontRepaintsTheDialogUnderTheControlWithoutErasing) {
  HWND sample = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 30, 100, 50, main_, nullptr,
                               GetModuleHandle(nullptr), nullptr);
  ASSERT_NE(sample, nullptr);
  UpdateWindow(main_);
  // Painting what is pending and validating the rest leaves an empty update region, so the
  // rectangle read below can only come from OS_InvalidateFont.
  ValidateRect(main_, nullptr);
  g_erases = 0;
  OS_InvalidateFont(CWnd::FromHandle(main_), CWnd::FromHandle(sample));
  RECT update{};
  // FALSE keeps GetUpdateRect from erasing the background itself, which would spoil the count.
  ASSERT_TRUE(GetUpdateRect(main_, &update, FALSE));
  RECT client;
  GetClientRect(sample, &client);
  // Maps the rectangle as two points. With a border one pixel wide, the control at (40, 30) of 100
  // x 50 gives (41, 31) to (139, 79) in the main window.
  MapWindowPoints(sample, main_, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_TRUE(EqualRect(&update, &client));
  UpdateWindow(main_);
  // BeginPaint sends WM_ERASEBKGND only if the region was marked for erasing, so zero shows that
  // it was not.
  EXPECT_EQ(g_erases, 0);
  OS_InvalidateFont(nullptr, CWnd::FromHandle(sample));
  SaveSplashPng(main_, "invalidate-font.png");
  DestroyWindow(sample);
}

}  // namespace
