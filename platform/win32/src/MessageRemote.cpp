// Windows across processes: the process slot in the runtime folder, the
// shared atom table of registered messages, the published top-level
// windows for FindWindow, and messages over each process's local socket
// (posts, sends, notices and broadcasts to every live process).
#include <windows.h>

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "RuntimeShared.h"
#include "WindowState.h"
#include "display/Display.h"
#include "win32/WinText.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

using tv::wm::H;
using tv::wm::V;

namespace {

namespace fs = std::filesystem;

using tv::wm::FolderLock;
using tv::wm::ProcessAlive;

std::mutex& RemoteMutex() {
  static std::mutex m;
  return m;
}
// Claimed once, at the first use, and kept for the process's life: read
// without the lock by every message sent.
std::atomic<WORD> gSlot{0};

long SlotOwner(const std::string& folder, WORD slot) {
  std::ifstream in(folder + "/slot-" + std::to_string(slot));
  long pid = 0;
  in >> pid;
  return pid;
}

// The spare of a slot's window list (see ReplaceWindowList).
std::string SpareList(const std::string& path) { return path + ".tmp"; }

WORD ClaimSlot() {
  const std::string folder = tv::wm::RuntimeFolder();
  if (folder.empty()) return 1;
  FolderLock lock(folder + "/slots.lock");
  for (WORD slot = 1; slot < 0x7FFF; ++slot) {
    const long pid = SlotOwner(folder, slot);
    if (pid && ProcessAlive(pid) && pid != ::getpid()) continue;
    std::ofstream(folder + "/slot-" + std::to_string(slot), std::ios::trunc) << ::getpid() << "\n";
    std::error_code ec;
    const std::string list = folder + "/windows-" + std::to_string(slot);
    fs::remove(list, ec);
    fs::remove(SpareList(list), ec);
    return slot;
  }
  return 0x7FFF;
}

// The socket of a slot lives in the abstract namespace, named after the
// runtime folder, so long folder names do not matter.
sockaddr_un SocketAddress(WORD slot, socklen_t* length) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string name = "tovren-" + std::to_string(std::hash<std::string>{}(tv::wm::RuntimeFolder())) + "-" +
                           std::to_string(slot);
  std::memcpy(addr.sun_path + 1, name.data(), std::min(name.size(), sizeof(addr.sun_path) - 2));
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::min(name.size(), sizeof(addr.sun_path) - 2));
  return addr;
}

// A request: kind, window, message, wParam, lParam, each as 8
// little-endian bytes; it is answered with the 8-byte result.
// kShowWindow carries the show command in the message field; kForeground
// asks the other process to bring its window to the foreground.
enum RequestKind : unsigned long long {
  kPost = 1,
  kSend = 2,
  kBroadcastPost = 3,
  kBroadcastSend = 4,
  kNotify = 5,
  kShowWindow = 6,
  kForeground = 7,
  kBroadcastNotify = 8
};
constexpr size_t kRequestSize = 40;

void PutU64(unsigned char* p, unsigned long long v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
unsigned long long GetU64(const unsigned char* p) {
  unsigned long long v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool ReadAll(int fd, unsigned char* p, size_t n) {
  while (n) {
    const ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}
bool WriteAll(int fd, const unsigned char* p, size_t n) {
  while (n) {
    const ssize_t r = ::send(fd, p, n, MSG_NOSIGNAL);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

void Serve(int client) {
  unsigned char req[kRequestSize];
  if (ReadAll(client, req, sizeof req)) {
    const auto kind = GetU64(req);
    const HWND hwnd = H(static_cast<DWORD>(GetU64(req + 8)));
    const UINT msg = static_cast<UINT>(GetU64(req + 16));
    const auto wp = static_cast<WPARAM>(GetU64(req + 24));
    const auto lp = static_cast<LPARAM>(GetU64(req + 32));
    // Only windows of this process are reached; a handle naming another
    // slot is refused rather than forwarded, and a broadcast that came
    // from another process goes no further than this one.
    const bool local = tv::wm::IsLocalHandle(hwnd);
    unsigned long long result = 0;
    if (kind == kPost && local) result = PostMessage(hwnd, msg, wp, lp);
    if (kind == kSend && local) result = static_cast<unsigned long long>(SendMessage(hwnd, msg, wp, lp));
    if (kind == kNotify && local) result = SendNotifyMessage(hwnd, msg, wp, lp);
    // Both answer whether the window exists, with the call's own result in
    // bit 1 (ShowWindow: was it visible; SetForegroundWindow: did it work).
    if (kind == kShowWindow && local && IsWindow(hwnd)) result = 1 | (ShowWindow(hwnd, static_cast<int>(msg)) ? 2 : 0);
    if (kind == kForeground && local && IsWindow(hwnd)) result = 1 | (SetForegroundWindow(hwnd) ? 2 : 0);
    if (kind == kBroadcastPost || kind == kBroadcastSend) {
      tv::wm::BroadcastHere(kind == kBroadcastSend, msg, wp, lp);
      result = 1;
    }
    if (kind == kBroadcastNotify) {
      tv::wm::NotifyAllHere(msg, wp, lp);
      result = 1;
    }
    unsigned char reply[8];
    PutU64(reply, result);
    WriteAll(client, reply, sizeof reply);
  }
  ::close(client);
}

// Waits for the answer on `fd`; a sender keeps handling the messages sent
// to its own thread meanwhile, so a window of the other process may send
// back to it while it waits (the original's rule for every send).
bool AwaitReply(int fd, DWORD timeout) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    tv::wm::ServeSendsWhileWaiting();
    int wait = 5;
    if (timeout != INFINITE) {
      const ULONGLONG spent = GetTickCount64() - start;
      if (spent >= timeout) return false;
      wait = static_cast<int>(std::min<ULONGLONG>(timeout - spent, 5));
    }
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, wait);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

bool Request(WORD slot, unsigned long long kind, DWORD hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout,
             unsigned long long* result) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  socklen_t len = 0;
  sockaddr_un addr = SocketAddress(slot, &len);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0;
  if (ok) {
    unsigned char req[kRequestSize];
    PutU64(req, kind);
    PutU64(req + 8, hwnd);
    PutU64(req + 16, msg);
    PutU64(req + 24, wp);
    PutU64(req + 32, static_cast<unsigned long long>(lp));
    unsigned char reply[8];
    const bool waits = kind == kSend || kind == kBroadcastSend;
    // A broadcast notice is only written: a process that is stopped whole
    // (its listener too) would never answer.
    const bool answered = kind != kBroadcastNotify;
    ok = WriteAll(fd, req, sizeof req) && (!waits || AwaitReply(fd, timeout)) &&
         (!answered || ReadAll(fd, reply, sizeof reply));
    if (ok && answered) *result = GetU64(reply);
  }
  ::close(fd);
  return ok;
}

WORD SlotOf(HWND hwnd) { return static_cast<WORD>(V(hwnd) >> 16); }

// The slots of the other live processes of the user.
std::vector<WORD> OtherSlots() {
  std::vector<WORD> slots;
  const std::string folder = tv::wm::RuntimeFolder();
  if (folder.empty()) return slots;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("slot-", 0) != 0) continue;
    const auto slot = static_cast<WORD>(std::strtoul(file.c_str() + 5, nullptr, 10));
    if (!slot || slot == tv::wm::ProcessSlot()) continue;
    const long pid = SlotOwner(folder, slot);
    if (pid != ::getpid() && ProcessAlive(pid)) slots.push_back(slot);
  }
  return slots;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

// The atom table shared by every process of the user: "number<TAB>name" lines.
std::unordered_map<std::string, UINT>& AtomCache() {
  static std::unordered_map<std::string, UINT> cache;
  return cache;
}

std::string AtomKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = tv::AnsiToUpper(c);
  return key;
}

// A slot's top-level windows are kept in two files, the published list and
// its spare: each change rewrites the spare under an exclusive lock and
// swaps the two names, and readers lock what they read shared, so a reader
// sees one whole list. Once both exist nothing is created, removed or
// renamed over (but while a reader still holds the spare). A new file
// renamed over the list at each change cost a disk wait: ext4 gives such a
// file its blocks at once, so each replacement freed real blocks (on a
// disk mounted with discard every window made or gone waited for the
// disk), and each new file made the inode allocator search past the
// recently deleted.

// Rewrites the spare in place; false when it cannot, or when a reader
// still holds it (the list it opened before the last swap): a window is
// never kept waiting for another process.
bool RewriteSpare(const std::string& spare, const std::string& text) {
  const int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Cut only what the old list held past the new one: a truncation to the
  // size the file has is still an inode change on ext4.
  struct stat info {};
  const bool longer = ::fstat(fd, &info) != 0 || info.st_size > static_cast<off_t>(done);
  const bool written = done == text.size() && (!longer || ::ftruncate(fd, static_cast<off_t>(done)) == 0);
  ::close(fd);  // and with it the lock
  return written;
}

void ReplaceWindowList(const std::string& path, const std::string& text) {
  std::error_code ec;
  const std::string spare = SpareList(path);
  if (RewriteSpare(spare, text)) {
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return;
    // The first list, or a file system that cannot swap.
    fs::rename(spare, path, ec);
    return;
  }
  // The spare is busy: a new file renamed over the list.
  const std::string fresh = path + ".new";
  std::ofstream(fresh, std::ios::trunc) << text;
  fs::rename(fresh, path, ec);
}

// The whole list, read under a shared lock (empty when there is none).
std::string ReadWindowList(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  ::flock(fd, LOCK_SH);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace

namespace tv::wm {

std::string RuntimeFolder() {
  std::string folder;
  if (const char* d = std::getenv("TOVREN_RUNTIME_DIR"); d && *d) folder = d;
  else if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x) folder = std::string(x) + "/tovren";
  else folder = "/tmp/tovren-" + std::to_string(::getuid());
  // Made when missing and kept to the user alone. A folder already so is
  // only looked at: setting its mode again would write its inode at every
  // window made.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (::stat(folder.c_str(), &info) != 0) return {};
  }
  if (!S_ISDIR(info.st_mode)) return {};
  if ((info.st_mode & 07777) != 0700) ::chmod(folder.c_str(), 0700);
  return folder;
}

WORD ProcessSlot() {
  if (const WORD slot = gSlot.load(std::memory_order_acquire)) return slot;
  std::lock_guard lock(RemoteMutex());
  if (!gSlot.load(std::memory_order_relaxed)) gSlot.store(ClaimSlot(), std::memory_order_release);
  return gSlot.load(std::memory_order_relaxed);
}

bool IsLocalHandle(HWND hwnd) {
  const DWORD v = V(hwnd);
  return (v >> 16) == 0 || (v >> 16) == ProcessSlot();
}

void ResetSlot() {
  std::lock_guard lock(RemoteMutex());
  AtomCache().clear();
}

void StartRemoteListener() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    socklen_t len = 0;
    sockaddr_un addr = SocketAddress(ProcessSlot(), &len);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 16) != 0) {
      ::close(fd);
      return;
    }
    std::thread([fd] {
      for (;;) {
        const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
          if (errno == EINTR) continue;
          return;
        }
        std::thread(Serve, client).detach();
      }
    }).detach();
  });
}

bool RemotePost(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  unsigned long long r = 0;
  if (!Request(SlotOf(hwnd), kPost, V(hwnd), msg, wp, lp, INFINITE, &r) || !r) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

bool RemoteNotify(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  unsigned long long r = 0;
  if (!Request(SlotOf(hwnd), kNotify, V(hwnd), msg, wp, lp, INFINITE, &r) || !r) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoteShowWindow(HWND hwnd, int cmd) {
  unsigned long long r = 0;
  if (!Request(SlotOf(hwnd), kShowWindow, V(hwnd), static_cast<UINT>(cmd), 0, 0, INFINITE, &r) || !r) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return (r & 2) ? TRUE : FALSE;
}

BOOL RemoteSetForegroundWindow(HWND hwnd) {
  unsigned long long r = 0;
  if (!Request(SlotOf(hwnd), kForeground, V(hwnd), 0, 0, 0, INFINITE, &r) || !r) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return (r & 2) ? TRUE : FALSE;
}

LRESULT RemoteSend(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool* ok) {
  bool timedOut = false;
  return RemoteSendTimeout(hwnd, msg, wp, lp, INFINITE, ok, &timedOut);
}

LRESULT RemoteSendTimeout(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout, bool* ok, bool* timedOut) {
  unsigned long long r = 0;
  const ULONGLONG start = GetTickCount64();
  *ok = Request(SlotOf(hwnd), kSend, V(hwnd), msg, wp, lp, timeout, &r);
  *timedOut = !*ok && timeout != INFINITE && GetTickCount64() - start >= timeout;
  if (!*ok && !*timedOut) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return *ok ? static_cast<LRESULT>(r) : 0;
}

void RemoteBroadcast(bool send, UINT msg, WPARAM wp, LPARAM lp) {
  for (WORD slot : OtherSlots()) {
    unsigned long long r = 0;
    Request(slot, send ? kBroadcastSend : kBroadcastPost, V(HWND_BROADCAST), msg, wp, lp, kBroadcastTimeout, &r);
  }
}

void RemoteBroadcastNotify(UINT msg, WPARAM wp, LPARAM lp) {
  for (WORD slot : OtherSlots()) {
    unsigned long long r = 0;
    Request(slot, kBroadcastNotify, V(HWND_BROADCAST), msg, wp, lp, 0, &r);
  }
}

void PublishTopLevelWindows() {
  tv::DisplayWindowsChanged();
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return;
  // Made as a plain string: a stream would set up its locale at every
  // window made or gone.
  std::string out;
  for (DWORD k : ChildrenOf(nullptr)) {
    auto w = Find(k);
    if (!w || w->destroying) continue;
    out += std::to_string(k);
    out += '\t';
    out += Escape(w->cls->name);
    out += '\t';
    out += Escape(w->text);
    out += '\n';
  }
  ReplaceWindowList(folder + "/windows-" + std::to_string(ProcessSlot()), out);
}

UINT AddAtomName(LPCSTR name) {
  const std::string key = AtomKey(name);
  {
    std::lock_guard lock(RemoteMutex());
    if (auto it = AtomCache().find(key); it != AtomCache().end()) return it->second;
  }
  const std::string folder = RuntimeFolder();
  UINT number = 0;
  if (!folder.empty()) {
    FolderLock lock(folder + "/atoms.lock");
    const std::string path = folder + "/atoms";
    std::ifstream in(path);
    std::string line;
    UINT highest = 0xBFFF;
    while (std::getline(in, line)) {
      const auto tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const UINT n = static_cast<UINT>(std::strtoul(line.c_str(), nullptr, 10));
      highest = std::max(highest, n);
      if (AtomKey(line.substr(tab + 1)) == key) number = n;
    }
    if (!number && highest < 0xFFFF) {
      number = highest + 1;
      std::ofstream(path, std::ios::app) << number << '\t' << Escape(name) << '\n';
    }
  }
  if (!number) {  // no runtime folder: numbers of this process only
    static UINT next = 0xC000;
    number = next++;
  }
  std::lock_guard lock(RemoteMutex());
  AtomCache()[key] = number;
  return number;
}

std::optional<std::string> AtomNameOf(UINT number) {
  if (number < 0xC000 || number > 0xFFFF) return std::nullopt;
  const std::string folder = RuntimeFolder();
  if (!folder.empty()) {
    FolderLock lock(folder + "/atoms.lock");
    std::ifstream in(folder + "/atoms");
    std::string line;
    while (std::getline(in, line)) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos && std::strtoul(line.c_str(), nullptr, 10) == number) return line.substr(tab + 1);
    }
  }
  // Without a runtime folder only this process's names exist; the cache
  // keeps them folded to capitals, the original spelling is not kept.
  std::lock_guard lock(RemoteMutex());
  for (const auto& [key, n] : AtomCache())
    if (n == number) return key;
  return std::nullopt;
}

}  // namespace tv::wm

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return tv::wm::AddAtomName(name);
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  if (HWND local = FindWindowEx(nullptr, nullptr, className, windowName)) return local;
  if (className && IS_INTRESOURCE(className)) return nullptr;
  const std::string folder = tv::wm::RuntimeFolder();
  if (folder.empty()) return nullptr;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("windows-", 0) != 0 || file.find('.') != std::string::npos) continue;
    const auto slot = static_cast<WORD>(std::strtoul(file.c_str() + 8, nullptr, 10));
    if (slot == tv::wm::ProcessSlot()) continue;
    const long pid = SlotOwner(folder, slot);
    if (!ProcessAlive(pid)) continue;
    std::istringstream in(ReadWindowList(entry.path().string()));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string handle, cls, text;
      std::getline(fields, handle, '\t');
      std::getline(fields, cls, '\t');
      std::getline(fields, text);
      if (className && tv::AnsiCompareNoCase(cls, className) != 0) continue;
      if (windowName && text != windowName) continue;
      return H(static_cast<DWORD>(std::strtoul(handle.c_str(), nullptr, 10)));
    }
  }
  return nullptr;
}
