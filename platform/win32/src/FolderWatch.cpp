#include "FolderWatch.h"

#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace tv {
namespace {

constexpr unsigned kChanges = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                              IN_DELETE_SELF | IN_MOVE_SELF;

// A forked child shares its parent's inotify queue: what one of them read
// the other would never see, so a child makes a queue of its own.
std::atomic<unsigned long long> gForks{0};

unsigned long long Forks() {
  static std::once_flag once;
  std::call_once(once, [] { pthread_atfork(nullptr, nullptr, [] { gForks.fetch_add(1); }); });
  return gForks.load();
}

// File systems whose changes the kernel reports, whoever makes them.
bool ReportsEveryChange(const std::string& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

FolderWatch::~FolderWatch() { Drop(); }

void FolderWatch::Drop() {
  // A forked child's copy of the parent's descriptor is only closed: removing
  // the watch would remove the parent's.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  wd_ = -1;
  folder_.clear();
}

bool FolderWatch::Watch(const std::string& folder) {
  Drop();
  if (folder == unwatchable_) return false;
  unwatchable_ = folder;
  if (!ReportsEveryChange(folder)) return false;
  forks_ = Forks();
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  wd_ = inotify_add_watch(fd_, folder.c_str(), kChanges | IN_ONLYDIR);
  if (wd_ < 0) {
    Drop();
    return false;
  }
  folder_ = folder;
  unwatchable_.clear();
  // Whatever was looked at before the watch began is looked at again.
  ++generation_;
  return true;
}

bool FolderWatch::Drain(bool& changed) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN;
    if (n == 0) return false;
    changed = true;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The folder itself went, moved or overflowed the queue: what the path
      // names now is not what is watched, or not all was told.
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_Q_OVERFLOW)) return false;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

unsigned long long FolderWatch::Generation(const std::string& folder) {
  if (fd_ >= 0 && (folder != folder_ || forks_ != Forks())) Drop();
  if (fd_ < 0) return Watch(folder) ? generation_ : 0;
  bool changed = false;
  if (!Drain(changed)) return Watch(folder) ? generation_ : 0;
  if (changed) ++generation_;
  return generation_;
}

}  // namespace tv
