#pragma once
// The REGEDIT text form of registry keys and values: what the hive files
// hold and what `regtool` imports and exports.
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Quenor]
//   "name"="text"            (\\ and \" escaped)
//   @="default value"
//   "count"=dword:0000002a
//   "blob"=hex:01,02,ff      (long lists wrap with ",\" and indented lines)
//   "path"=hex(2):...        (any other type: hex(type):)
//   "old"=-                  (import only: deletes the value)
//   [-HKEY_CURRENT_USER\Old] (import only: deletes the key and its subtree)
//
// The text is UTF-8; names and strings inside the layer are Windows-1252, so
// they are converted here, at the boundary. In a REGEDIT4 text the bytes of
// hex(N) lists are the stored bytes themselves; in a "Windows Registry Editor
// Version 5.00" text the string types (1, 2, 7) list UTF-16LE units, which
// the parser turns into Windows-1252 bytes.
#include "win32/WinTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

inline constexpr std::string_view kRegedit4Header = "REGEDIT4";
inline constexpr std::string_view kRegedit5Header = "Windows Registry Editor Version 5.00";

struct RegTextEntry {
  enum Kind { Key, DeleteKey, Value, DeleteValue };
  Kind kind = Key;
  int line = 0;            // line of the text, from 1
  std::string key;         // full path with the hive name, Windows-1252
  std::string name;        // value name, Windows-1252; "" for the default value (@)
  DWORD type = 0;
  std::vector<BYTE> data;  // the stored bytes
};

struct RegText {
  bool hasHeader = false;   // the first line that is not blank is a known header
  bool unicodeHex = false;  // version 5.00: string types listed as UTF-16LE
  std::vector<RegTextEntry> entries;
  std::vector<int> badLines;  // lines that could not be read, from 1
};

// Reads UTF-8 .reg text (CR LF or LF line ends, a leading byte-order mark
// skipped). Lines that cannot be read are listed in badLines and skipped;
// the rest is still read. Blank lines and lines starting with ';' are
// ignored.
RegText ParseRegText(std::string_view utf8);

// A .reg file's bytes as UTF-8: UTF-16LE with its byte-order mark (as the
// original's editor saves version 5.00 files), UTF-8 with or without a
// byte-order mark, and anything that is not valid UTF-8 read as Windows-1252.
std::string RegFileBytesToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view text);

// "[path]" for a full key path (Windows-1252), as UTF-8.
std::string FormatRegKeyLine(std::string_view ansiPath);
// One value in the REGEDIT4 form, as UTF-8; long hex lists take several
// lines joined by "\n". A REG_SZ that cannot be written as a quoted text
// (no terminating zero, a zero inside, a line break) is written as hex(1).
std::string FormatRegValueLine(std::string_view ansiName, DWORD type, std::span<const BYTE> data);

// "HKEY_CURRENT_USER\Software" -> hive name and the path below it.
struct RegKeyPath {
  std::string hive;
  std::string subKey;
};
RegKeyPath SplitRegKeyPath(std::string_view fullPath);

}  // namespace tv
