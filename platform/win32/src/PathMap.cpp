#include "win32/PathMap.h"
#include "win32/PathAsGiven.h"

#include "FileInternals.h"
#include "win32/WinText.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tv {
namespace {

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && AnsiIsAlpha(path[0]);
}

bool Exists(const std::string& linuxPath) {
  struct stat info;
  return lstat(linuxPath.c_str(), &info) == 0;
}

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The entry of `folder` that equals `ansiName` without regard to case, or
// an empty string. Names are compared in the code page the system uses.
std::string FindEntryNoCase(const std::string& folder, std::string_view ansiName) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir.get())) {
    if (AnsiCompareNoCase(Utf8ToAnsi(entry->d_name), ansiName) == 0) matches.emplace_back(entry->d_name);
  }
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

// The components as the caller spelt them, joined as LinuxPath joins the
// ones it resolves.
std::string JoinAsGiven(const std::vector<std::string>& parts, bool absolute, bool trailingSlash) {
  std::string result = absolute ? "/" : "";
  for (const std::string& part : parts) {
    result += AnsiToUtf8(part);
    result += '/';
  }
  if (result.size() > 1 && !trailingSlash) result.pop_back();
  return result;
}

}  // namespace

std::string StripDrive(std::string_view windowsPath) {
  if (HasDrive(windowsPath)) windowsPath.remove_prefix(2);
  std::string path(windowsPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string LinuxPath(std::string_view windowsPath) {
  const std::string ansi = StripDrive(windowsPath);
  if (ansi.empty()) return {};
  const bool absolute = ansi.front() == '/';
  const bool trailingSlash = ansi.back() == '/' && ansi.size() > 1;

  const std::vector<std::string> parts = SplitComponents(ansi);
  // A path that exists as given is its own answer: every component then
  // exists with its own spelling, which one look-up of the whole path tells
  // without a look-up per folder.
  const std::string whole = JoinAsGiven(parts, absolute, trailingSlash);
  if (!parts.empty() && Exists(whole)) return whole;

  // A missing file in a folder that exists as given (a file about to be
  // made, or looked for and not there) resolves its folders to themselves,
  // which one look-up of the folder tells without one per folder above it:
  // only the last component is then looked for.
  std::string result = absolute ? "/" : "";
  std::size_t first = 0;
  if (parts.size() > 1) {
    const std::vector<std::string> folders(parts.begin(), parts.end() - 1);
    if (std::string folder = JoinAsGiven(folders, absolute, false); Exists(folder)) {
      result = std::move(folder) + '/';
      first = folders.size();
    }
  }
  bool resolving = true;
  for (std::size_t i = first; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const std::string asGiven = AnsiToUtf8(part);
    std::string chosen = asGiven;
    // The whole path as given is known missing: not looked up again.
    const std::string candidate = result + asGiven;
    if (resolving && (candidate == whole || !Exists(candidate))) {
      std::string found = part == "." || part == ".." ? std::string() : FindEntryNoCase(result, part);
      if (found.empty())
        resolving = false;
      else
        chosen = std::move(found);
    }
    result += chosen;
    result += '/';
  }
  if (result.size() > 1 && !trailingSlash) result.pop_back();
  return result.empty() ? std::string(".") : result;
}

std::string LinuxPathAsGiven(std::string_view windowsPath) {
  const std::string ansi = StripDrive(windowsPath);
  if (ansi.empty()) return {};
  const std::vector<std::string> parts = SplitComponents(ansi);
  if (parts.empty()) return "/";
  return JoinAsGiven(parts, ansi.front() == '/', ansi.back() == '/' && ansi.size() > 1);
}

std::string WindowsPath(std::string_view linuxUtf8) {
  std::string path = Utf8ToAnsi(linuxUtf8);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  // Iterative match with one back-track point for the last '*'.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AnsiToUpper(pattern[p]) == AnsiToUpper(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '.')) ++p;
  return p == pattern.size();
}

}  // namespace tv
