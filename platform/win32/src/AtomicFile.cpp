/*
 * Reads and writes whole files through descriptors, and replaces a file by writing a temporary one
 * beside it and renaming it over the path. Code opening the path therefore gets either the old
 * bytes or the new ones, not a part-written file.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tv {

bool ReadWholeFile(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

bool WriteWholeFile(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int ReplaceFileKeepOpen(const std::string& path, std::string_view bytes, struct stat& info) {
  struct stat old;
  const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // The temporary shares the target's directory because rename cannot cross file systems.
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (WriteWholeFile(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0 && fstat(fd, &info) == 0 &&
      rename(temp.c_str(), path.c_str()) == 0) {
    return fd;
  }
  // close and unlink may overwrite errno, so the first failure's code is kept for the caller.
  const int error = errno;
  close(fd);
  unlink(temp.c_str());
  errno = error;
  return -1;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  struct stat info;
  const int fd = ReplaceFileKeepOpen(path, bytes, info);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace tv
