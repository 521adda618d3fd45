#pragma once
// One open compound file: its tree, its lock and how changes reach the disk.
#include "CompoundEntry.h"

#include "win32/WinError.h"

#include <memory>
#include <mutex>
#include <string>

struct stat;

namespace tv::cfb {

class RootFile {
 public:
  // Opens an existing file (create == false) or creates a new, empty one.
  static HRESULT Open(const std::string& linuxPath, DWORD grfMode, bool create,
                      std::shared_ptr<RootFile>& out);
  ~RootFile();

  RootFile(const RootFile&) = delete;
  RootFile& operator=(const RootFile&) = delete;

  std::recursive_mutex& mutex() { return mutex_; }
  const std::shared_ptr<Entry>& root() const { return root_; }
  bool writable() const { return writable_; }
  bool transacted() const { return transacted_; }
  void MarkDirty() { dirty_ = true; }
  // Whether a commit has anything to put on the disk: a change since the
  // last write, or a new file whose first write did not wait for the disk.
  bool NeedsWrite() const { return dirty_ || !synced_; }
  // Called before each change of the tree: a file shared until its first
  // change (a transacted read-write deny-write open) takes it for itself
  // now; refused while another opener holds it, when the file has no write
  // permission, or when another writer has replaced it since it was read.
  HRESULT Claim();

  // Writes the tree as a new file beside the old one and renames it over
  // it, so a failure at any point leaves the old file whole. The new file
  // reaches the disk before the rename unless durable is false.
  HRESULT WriteOut(bool durable = true);
  // The file the next commit puts in place, made on first use; null when
  // the file is not written or the folder takes no new file (the changes
  // then stay in memory, and the commit reports the folder's error).
  std::shared_ptr<PendingFile> Pending();
  // Drops every change since the last write: the tree is read again from
  // the file and every object opened on the old tree is reverted.
  HRESULT Reload();

 private:
  RootFile() = default;
  // Reads the tree from the file; `known` is its status when just taken.
  HRESULT Load(const struct stat* known = nullptr);

  std::recursive_mutex mutex_;
  std::string path_;
  std::shared_ptr<const SourceFile> source_;  // the file open, shared with the streams still in it
  int fd_ = -1;                               // its descriptor
  int lockKind_ = 0;
  bool writable_ = false;
  bool transacted_ = false;
  bool claimed_ = false;  // held alone: a writer since its open or its first change
  bool dirty_ = false;
  bool synced_ = true;
  std::shared_ptr<Entry> root_;
  std::shared_ptr<PendingFile> pending_;
};

FILETIME FileTimeNow();

}  // namespace tv::cfb
