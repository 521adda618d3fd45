#pragma once
// What the file, folder and search functions share inside the layer.
#include "win32/WinFile.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tv {

// The ANSI path without a leading drive letter and with "/" for every "\".
std::string StripDrive(std::string_view windowsPath);

// The original's error code for a failed Linux call on `linuxPath`: a
// missing entry is "file not found" when its folder exists and "path not
// found" when the folder is missing too.
DWORD ErrorFromErrno(int error, const std::string& linuxPath);
// Sets the last error from errno and gives FALSE, for one-line returns.
BOOL FailFromErrno(const std::string& linuxPath);
BOOL Fail(DWORD error);

// The original's attribute bits for a Linux entry named `name`.
DWORD AttributesOf(const struct stat& info, std::string_view name);
// A file without any write permission bit is the original's read-only file;
// the process may run as root, so the bits are looked at, not access(2).
bool IsReadOnly(const struct stat& info);

// Sharing between the open handles of this process. A new opening with
// `access` and `share` is refused with ERROR_SHARING_VIOLATION when it
// conflicts with an opening already registered for the same file.
bool ShareConflicts(dev_t device, ino_t inode, DWORD access, DWORD share);
// True when the file is open by a handle that does not share deletion, so
// that it may be neither deleted nor renamed.
bool OpenWithoutShareDelete(dev_t device, ino_t inode);

}  // namespace tv
