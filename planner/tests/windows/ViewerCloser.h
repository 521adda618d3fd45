#pragma once
// The viewer program's window as a user closes it: found by its title
// while the planner waits for the viewer, then closed.
#include <windows.h>

#include <signal.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testsupport/TestEnv.h"

namespace plannertest {

// Waits for the viewer's window of that title (ten seconds times the time
// scale), notes whether `file` was there while the viewer showed it (and
// copies it to `keep` when one is given: what the viewer was shown), and
// closes the window; ends the viewer when it does not end by itself, or
// when its window never came, so that the planner's wait for it ends and
// the test fails instead of hanging.
class ViewerCloser {
 public:
  ViewerCloser(std::string title, std::string file, std::string keep = "")
      : title_(std::move(title)), file_(std::move(file)), keep_(std::move(keep)), thread_([this] { Run(); }) {}
  ~ViewerCloser() {
    done_ = true;
    thread_.join();
  }
  bool Found() const { return found_; }
  bool FileWasThere() const { return fileThere_; }

 private:
  void Run() {
    HWND window = nullptr;
    for (int i = 0; i < 400 * tvtest::TimeScale() && !window && !done_; ++i) {
      window = FindWindowA("ArbolinViewer", title_.c_str());
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (!window) {
      if (!done_) KillViewerChildren();
      return;
    }
    found_ = true;
    fileThere_ = std::filesystem::exists(file_) && std::filesystem::file_size(file_) > 0;
    if (fileThere_ && !keep_.empty()) {
      std::error_code error;
      std::filesystem::copy_file(file_, keep_, std::filesystem::copy_options::overwrite_existing, error);
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    PostMessageA(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 400 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!done_ && pid) kill(pid_t(pid), SIGKILL);
  }
  // The viewer processes this process started.
  static void KillViewerChildren() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string pid = entry.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      std::getline(stat, line);
      // pid (comm) state ppid ...
      const size_t close = line.rfind(')');
      if (close == std::string::npos || line.find("(ArbolinViewer)") == std::string::npos) continue;
      if (std::atol(line.c_str() + close + 4) == getpid()) kill(std::stoi(pid), SIGKILL);
    }
  }
  std::string title_, file_, keep_;
  std::atomic<bool> done_{false}, found_{false}, fileThere_{false};
  std::thread thread_;
};

}  // namespace plannertest
