#pragma once
// The viewer program's window as a user closes it: found by its title
// while the planner waits for the viewer, then closed.
#include <windows.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace plannertest {

// Waits for the viewer's window of that title, notes whether `file` was
// there while the viewer showed it (and copies it to `keep` when one is
// given: what the viewer was shown), and closes the window; ends the
// viewer when it does not end by itself.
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
    for (int i = 0; i < 400 && !window && !done_; ++i) {
      window = FindWindowA("ArbolinViewer", title_.c_str());
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (!window) return;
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
  std::string title_, file_, keep_;
  std::atomic<bool> done_{false}, found_{false}, fileThere_{false};
  std::thread thread_;
};

}  // namespace plannertest
