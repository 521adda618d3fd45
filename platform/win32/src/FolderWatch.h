#pragma once
// Whether anything in a folder may have changed since a caller last
// looked, told by an inotify watch on the folder: the registry looked at
// its hive file's identity (a stat of its path) at every call, about a
// hundred times a start, where one read of the watch's queue tells the
// same. The kernel queues an event within the call that changes the
// folder, so a change another process finished before this look is always
// seen. Only folders on local file systems are watched (a network file
// system does not report another machine's writes); for any other, and
// whenever the watch cannot be kept, every look counts as a change. Not
// thread-safe; one owner's lock covers every call.
#include <string>

namespace tv {

class FolderWatch {
 public:
  FolderWatch() = default;
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // A number that grows whenever something in `folder` may have changed
  // since the last call; 0 when the folder is not watched, so that the
  // caller must look at its files. A caller that saw the same number
  // before its last look at a file needs no new look.
  unsigned long long Generation(const std::string& folder);
  // A folder that could not be watched is not tried again (each try would
  // cost more than the look it saves) until this is called, as when the
  // folder has just been made.
  void TryAgain() { unwatchable_.clear(); }

 private:
  bool Watch(const std::string& folder);
  void Drop();
  // Reads every event queued; false when the watch is gone or broken.
  bool Drain(bool& changed);

  int fd_ = -1;
  int wd_ = -1;
  std::string folder_;
  std::string unwatchable_;
  unsigned long long forks_ = 0;  // of this process when fd_ was made
  unsigned long long generation_ = 0;
};

}  // namespace tv
