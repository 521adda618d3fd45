/*
 * Splits callers' paths and turns entry names into relative paths. EntryNameUtf8 must run before
 * SafeEntryParts, which splits at "/" only.
 */
#include "ZipNames.h"

#include "win32/WinText.h"

#include <algorithm>
#include <vector>

namespace tvzip {

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

SplitPath SplitAtLastSeparator(std::string_view ansiPath) {
  const size_t cut = ansiPath.find_last_of("\\/");
  if (cut == std::string_view::npos) return {"", std::string(ansiPath)};
  // A separator at position 0 is kept as the folder: "/a.txt" gives "/" and "a.txt", not an empty
  // folder.
  return {std::string(ansiPath.substr(0, cut == 0 ? 1 : cut)), std::string(ansiPath.substr(cut + 1))};
}

std::string EntryNameUtf8(std::string_view rawName, bool utf8Flag) {
  std::string name = utf8Flag ? std::string(rawName) : tv::AnsiToUtf8(rawName);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The output is cleared first and filled only after every part has passed, so a refused name
// leaves it empty. "a//./b" gives "a/b", "a/../b" is refused, and "./" fails because no part
// remains.
bool SafeEntryParts(std::string_view utf8Name, std::string& joined) {
  joined.clear();
  if (utf8Name.empty() || utf8Name[0] == '/') return false;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= utf8Name.size()) {
    size_t end = utf8Name.find('/', start);
    if (end == std::string_view::npos) end = utf8Name.size();
    const std::string_view part = utf8Name.substr(start, end - start);
    if (part == "..") return false;
    if (parts.empty() && part.size() == 2 && part[1] == ':') return false;  // "C:"
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  for (const std::string_view part : parts) {
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return !joined.empty();
}

}  // namespace tvzip
