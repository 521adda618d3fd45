#pragma once
// Names shared by dzip and dunzip: wildcard patterns, entry names and the
// Linux side of the caller's paths.
#include <string>
#include <string_view>

namespace tvzip {

// Patterns are matched as the directory search does (tv::MatchesWildcard).
bool HasWildcards(std::string_view pattern);

// A caller's path or pattern split at its last "\" or "/": the folder part
// (empty without one) and the last component.
struct SplitPath {
  std::string folder;
  std::string leaf;
};
SplitPath SplitAtLastSeparator(std::string_view ansiPath);

// The entry name as UTF-8 with "/" separators: names flagged as UTF-8 are
// taken as they are, others as Windows-1252; "\" counts as "/".
std::string EntryNameUtf8(std::string_view rawName, bool utf8Flag);
// The parts of an entry name with "." and empty parts dropped; empty when
// the name is absolute, names a drive or climbs out with "..".
bool SafeEntryParts(std::string_view utf8Name, std::string& joined);

}  // namespace tvzip
