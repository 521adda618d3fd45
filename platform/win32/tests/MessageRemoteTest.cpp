// Messages between processes as the system uses them: a send that the
// other process answers by sending back while the first waits, a notice
// that is not waited for, HWND_BROADCAST reaching the top-level windows of
// another process, and a timeout kept with one that does not answer.
#include <gtest/gtest.h>
#include <windows.h>

#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using tvtest::Slurp;

// The window the helper made, as it told.
HWND HelperWindow(const std::string& out) {
  const std::string said = tvtest::AwaitSecondProcess(out);
  return DwordToHandle<HWND>(static_cast<DWORD>(std::strtoul(said.c_str(), nullptr, 10)));
}

HWND MakeWindow(const char* className, WNDPROC proc, const char* title) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClass(&wc);
  return CreateWindowEx(0, className, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// The messages both processes register; the same names give the same numbers.
struct Messages {
  UINT ping = RegisterWindowMessage("TovrenRemotePing");
  UINT pong = RegisterWindowMessage("TovrenRemotePong");
  UINT hello = RegisterWindowMessage("TovrenRemoteHello");
  UINT bye = RegisterWindowMessage("TovrenRemoteBye");
};

const char* gHelperOut = nullptr;

LRESULT CALLBACK HelperProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static const Messages msgs;
  if (m == msgs.ping) {
    // Sends back to the caller's window while the caller waits for this.
    const LRESULT back = SendMessage(reinterpret_cast<HWND>(w), msgs.pong, 7, 0);
    return back + 1;
  }
  if (m == msgs.hello) {
    std::ofstream(std::string(gHelperOut) + ".hello", std::ios::app) << w << "\n";
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

// Run in the second process only.
TEST(MessageRemoteHelper, Answer) {
  gHelperOut = tvtest::HelperOut();
  if (!gHelperOut) GTEST_SKIP() << "helper of the cross-process tests";
  const Messages msgs;
  HWND h = MakeWindow("RemoteAnswer", HelperProc, "svar");
  tvtest::TellFirstProcess(gHelperOut, std::to_string(HandleToDword(h)));
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 10000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == msgs.bye) return;
      DispatchMessage(&m);
    }
  }
}

// Run in the second process only: a window whose thread never pumps.
TEST(MessageRemoteHelper, Hang) {
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "helper of the cross-process tests";
  HWND h = MakeWindow("RemoteHang", DefWindowProc, "henger");
  tvtest::TellFirstProcess(out, std::to_string(HandleToDword(h)));
  Sleep(10000);
}

UINT gHelloHere = 0;

LRESULT CALLBACK CallerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static const Messages msgs;
  if (m == msgs.pong) return 100 + static_cast<LRESULT>(w);
  if (m == msgs.hello) gHelloHere = static_cast<UINT>(w);
  return DefWindowProc(h, m, w, l);
}

TEST(MessageRemote, SendsComeBackWhileTheSenderWaitsAndBroadcastsReachTheOtherProcess) {
  const std::string out = tvtest::Folder("remote") + "/helper.txt";
  const Messages msgs;
  HWND mine = MakeWindow("RemoteCaller", CallerProc, "spør");
  const pid_t child = tvtest::StartSecondProcess("MessageRemoteHelper.Answer", out);
  ASSERT_GT(child, 0);
  const HWND remote = HelperWindow(out);
  ASSERT_NE(remote, nullptr);

  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeout(remote, msgs.ping, reinterpret_cast<WPARAM>(mine), 0, SMTO_NORMAL, 5000, &answer));
  EXPECT_EQ(answer, 108u);  // our 107 for its pong, plus one

  EXPECT_TRUE(SendNotifyMessage(remote, msgs.hello, 66, 0));  // queued there, not waited for
  SendMessage(HWND_BROADCAST, msgs.hello, 55, 0);
  EXPECT_EQ(gHelloHere, 55u);  // our own top-level window too
  // A sent broadcast has been handled when it returns, after the notice.
  EXPECT_EQ(Slurp(out + ".hello"), "66\n55\n");
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, msgs.bye, 0, 0));
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  // An unknown handle of a process that has gone: refused, not waited for.
  EXPECT_FALSE(PostMessage(remote, msgs.hello, 1, 0));
  tv::ResetWindowManager();
}

TEST(MessageRemote, ASendWithATimeoutGivesUpOnAProcessThatDoesNotAnswer) {
  const std::string out = tvtest::Folder("hang") + "/helper.txt";
  MakeWindow("RemoteCaller", DefWindowProc, "spør");
  const pid_t child = tvtest::StartSecondProcess("MessageRemoteHelper.Hang", out);
  ASSERT_GT(child, 0);
  const HWND remote = HelperWindow(out);
  ASSERT_NE(remote, nullptr);
  DWORD_PTR answer = 99;
  const DWORD before = GetTickCount();
  EXPECT_FALSE(SendMessageTimeout(remote, WM_USER, 0, 0, SMTO_NORMAL, 200, &answer));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_LT(GetTickCount() - before, 2000u);
  EXPECT_EQ(answer, 99u);
  kill(child, SIGKILL);
  tvtest::WaitSecondProcess(child);
  tv::ResetWindowManager();
}

}  // namespace
