#pragma once
// State that the processes of one user share through the runtime folder
// (process slots, the atom table, published windows, the clipboard): the
// advisory lock that serialises them and the liveness checks that let a
// process ignore what a dead one left behind.
#include <windows.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

namespace tv::wm {

// Holds an advisory lock on a file of the runtime folder while it lives.
// Each lock opens the file anew, so threads of one process exclude each
// other as well as other processes.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// A process that has ended but was not waited for yet (a zombie, state
// "Z" or "X" after the name in /proc/<pid>/stat) still answers kill(0):
// it is no longer alive, and what it left behind counts for nothing.
inline bool ProcessEnded(long pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!file) return false;
  char text[512] = {};
  const size_t length = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  // The name is in parentheses and may hold any character: the state
  // follows its last ")".
  const char* close = nullptr;
  for (size_t i = 0; i < length; ++i)
    if (text[i] == ')') close = text + i;
  return close && close[1] == ' ' && (close[2] == 'Z' || close[2] == 'X');
}

inline bool ProcessAlive(long pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) && !ProcessEnded(pid);
}

// Sending to another process (over its local socket). A sender handles
// the messages sent to its own thread while it waits for the answer.
LRESULT RemoteSendTimeout(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout, bool* ok, bool* timedOut);
// A broadcast reaches the top-level windows of every other live process of
// the user; a process that does not answer a sent broadcast within this
// time is left behind, so one hung program cannot hang every sender.
constexpr DWORD kBroadcastTimeout = 5000;
void RemoteBroadcast(bool send, UINT msg, WPARAM wp, LPARAM lp);
// SendNotifyMessage to another process: queued there, not waited for.
bool RemoteNotify(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Sends or posts to the top-level windows of this process.
void BroadcastHere(bool send, UINT msg, WPARAM wp, LPARAM lp);
// SendNotifyMessage(HWND_BROADCAST): a notice to each top-level window of
// this process, and one request to every other live process that is
// written and not waited for (its answer is never read).
void NotifyAllHere(UINT msg, WPARAM wp, LPARAM lp);
void RemoteBroadcastNotify(UINT msg, WPARAM wp, LPARAM lp);
// Handles the sends waiting for the calling thread.
void ServeSendsWhileWaiting();

// The name of a registered atom (message or clipboard format) by number.
std::optional<std::string> AtomNameOf(UINT number);

}  // namespace tv::wm
