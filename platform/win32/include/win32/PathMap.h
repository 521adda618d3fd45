#pragma once
// The boundary between the system's file names and Linux paths.
//
// The system builds ANSI (Windows-1252) paths with "\" and compares file
// names without regard to case; Linux names are UTF-8 and exact. Every path
// that comes into the layer passes through LinuxPath, every path the layer
// hands back passes through WindowsPath.
#include <string>
#include <string_view>

namespace tv {

// ANSI in, UTF-8 Linux path out. "\" becomes "/"; a leading drive letter
// ("C:") names no folder and is dropped. Each component that does not exist
// with its own spelling takes the entry of its folder that matches it
// without regard to case (when several do, the first in byte order); from
// the first component that matches nothing on, the rest is kept as given,
// so a path to a file about to be created keeps the caller's spelling.
std::string LinuxPath(std::string_view windowsPath);

// UTF-8 Linux path in, ANSI out with "\" separators. A character outside
// Windows-1252 becomes '?'.
std::string WindowsPath(std::string_view linuxUtf8);

// Wildcard match of one ANSI file name as the original's directory search
// does it: '*' any run of characters, '?' one character, letters without
// regard to case; "*.*" matches every name, and dots and stars left over at
// the end of the pattern match the end of a name ("abc.*" and "abc." match
// "abc").
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace tv
