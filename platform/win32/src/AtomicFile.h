#pragma once
// Whole-file reads and writes shared by the registry hives and the profile
// files: a file is replaced by writing a temporary file beside it and
// renaming it over the old one, so a reader sees either the old or the new
// file, never half of one.
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tv {

// Reads from `fd` to its end; false on a read error (errno tells).
bool ReadWholeFile(int fd, std::string& bytes);
bool WriteWholeFile(int fd, std::string_view bytes);

// Replaces `path` with `bytes` (synced to disk), keeping the old file's
// permission bits. Returns the new file's descriptor, with `info` filled,
// for a caller that keeps it open; -1 on failure (errno tells; the old
// file is left as it was).
int ReplaceFileKeepOpen(const std::string& path, std::string_view bytes, struct stat& info);
// The same, closing the file.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace tv
