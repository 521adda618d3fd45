#include "win32/WinProfile.h"

#include "AtomicFile.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) { return tv::AnsiCompareNoCase(a, b) == 0; }

// One line of an ini file. Lines the functions do not look at (blank lines,
// comments, lines before the first section) keep their text as read.
struct IniLine {
  enum Kind { Other, Section, Entry };
  Kind kind = Other;
  std::string text;   // the line as it is written out
  std::string name;   // section name or key
  std::string value;  // of an entry
  bool hasEquals = false;

  std::string Listed() const { return hasEquals ? name + "=" + value : name; }
};

// What a line says, as views of its text.
struct LineView {
  IniLine::Kind kind = IniLine::Other;
  std::string_view name, value;
  bool hasEquals = false;
};

LineView Classify(std::string_view raw, bool inSection) {
  LineView line;
  const std::string_view text = Trim(raw);
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    const size_t close = text.rfind(']');
    line.kind = IniLine::Section;
    line.name = Trim(text.substr(1, close == std::string_view::npos ? text.npos : close - 1));
    return line;
  }
  if (!inSection) return line;
  line.kind = IniLine::Entry;
  const size_t equals = text.find('=');
  line.hasEquals = equals != std::string_view::npos;
  line.name = Trim(text.substr(0, equals));
  if (line.hasEquals) line.value = Trim(text.substr(equals + 1));
  return line;
}

IniLine ReadLine(std::string_view raw, bool inSection) {
  const LineView view = Classify(raw, inSection);
  IniLine line;
  line.kind = view.kind;
  line.text = std::string(raw);
  line.name = std::string(view.name);
  line.value = std::string(view.value);
  line.hasEquals = view.hasEquals;
  return line;
}

// Calls `f` with each line of the text (split at line feeds) until it
// returns false.
template <typename F>
void ForEachLine(std::string_view bytes, F f) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (!f(bytes.substr(start, end - start))) return;
    start = end + 1;
  }
}

// The file's bytes; false for a missing or unreadable file.
bool ReadIniBytes(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = tv::ReadWholeFile(fd, bytes);
  close(fd);
  return ok;
}

// The entries of the first section of that name as IniFile::SectionLines
// lists them, read from the file's text without keeping its other lines:
// a section read (a start reads several) costs a pass over the text.
std::vector<std::string> SectionLinesIn(std::string_view bytes, std::string_view section) {
  std::vector<std::string> items;
  bool found = false;
  ForEachLine(bytes, [&](std::string_view raw) {
    // Entries count only after a section header, and only the found
    // section's are taken, so every line may be read as in a section.
    const LineView line = Classify(raw, true);
    if (line.kind == IniLine::Section) {
      if (found) return false;
      found = SameName(line.name, section);
    } else if (found && line.kind == IniLine::Entry) {
      std::string item(line.name);
      if (line.hasEquals) item.append("=").append(line.value);
      items.push_back(std::move(item));
    }
    return true;
  });
  return items;
}

IniLine MakeEntry(std::string_view key, std::string_view value) {
  IniLine line;
  line.kind = IniLine::Entry;
  line.name = std::string(key);
  line.value = std::string(value);
  line.hasEquals = true;
  line.text = line.Listed();
  return line;
}

IniLine MakeSection(std::string_view name) {
  IniLine line;
  line.kind = IniLine::Section;
  line.name = std::string(name);
  line.text = "[" + line.name + "]";
  return line;
}

class IniFile {
 public:
  // Missing and unreadable files read as empty.
  static IniFile Load(const std::string& path) {
    IniFile file;
    std::string bytes;
    if (!ReadIniBytes(path, bytes)) return file;
    bool inSection = false;
    ForEachLine(bytes, [&](std::string_view raw) {
      file.lines_.push_back(ReadLine(raw, inSection));
      inSection = inSection || file.lines_.back().kind == IniLine::Section;
      return true;
    });
    return file;
  }

  bool Save(const std::string& path) const {
    std::string bytes;
    for (const IniLine& line : lines_) {
      std::string_view text = line.text;
      if (text.ends_with('\r')) text.remove_suffix(1);
      bytes += text;
      bytes += "\r\n";
    }
    return tv::ReplaceFile(path, bytes);
  }

  std::vector<std::string> SectionNames() const {
    std::vector<std::string> names;
    for (const IniLine& line : lines_) {
      if (line.kind == IniLine::Section) names.push_back(line.name);
    }
    return names;
  }

  // The lines of the first section of that name, as the functions list them.
  std::vector<std::string> SectionLines(std::string_view section, bool keysOnly) const {
    std::vector<std::string> items;
    const size_t header = FindSection(section);
    if (header == kNone) return items;
    for (size_t i = header + 1; i < SectionEnd(header); ++i) {
      if (lines_[i].kind == IniLine::Entry) items.push_back(keysOnly ? lines_[i].name : lines_[i].Listed());
    }
    return items;
  }

  std::optional<std::string> Find(std::string_view section, std::string_view key) const {
    const size_t at = FindEntry(section, key);
    if (at == kNone) return std::nullopt;
    return lines_[at].value;
  }

  void Set(std::string_view section, std::string_view key, std::string_view value) {
    const size_t header = EnsureSection(section);
    if (const size_t at = FindEntry(section, key); at != kNone) {
      lines_[at] = MakeEntry(lines_[at].name, value);
      return;
    }
    lines_.insert(lines_.begin() + static_cast<long>(AfterLastEntry(header)), MakeEntry(key, value));
  }

  bool RemoveKey(std::string_view section, std::string_view key) {
    const size_t header = FindSection(section);
    if (header == kNone) return false;
    const auto first = lines_.begin() + static_cast<long>(header + 1);
    const auto last = lines_.begin() + static_cast<long>(SectionEnd(header));
    const auto kept = std::remove_if(first, last, [&](const IniLine& line) {
      return line.kind == IniLine::Entry && SameName(line.name, key);
    });
    const bool removed = kept != last;
    lines_.erase(kept, last);
    return removed;
  }

  // Every section of that name goes, with its lines.
  bool RemoveSection(std::string_view section) {
    bool removed = false;
    for (size_t header = FindSection(section); header != kNone; header = FindSection(section)) {
      lines_.erase(lines_.begin() + static_cast<long>(header), lines_.begin() + static_cast<long>(SectionEnd(header)));
      removed = true;
    }
    return removed;
  }

  // The section's lines (comments within it too) become `items`; blank
  // lines at its end stay, to keep it apart from the next section.
  void ReplaceSection(std::string_view section, const std::vector<std::string>& items) {
    const size_t header = EnsureSection(section);
    const size_t end = AfterLastEntry(header);
    lines_.erase(lines_.begin() + static_cast<long>(header + 1), lines_.begin() + static_cast<long>(end));
    std::vector<IniLine> fresh;
    for (const std::string& item : items) fresh.push_back(ReadLine(item, true));
    lines_.insert(lines_.begin() + static_cast<long>(header + 1), fresh.begin(), fresh.end());
  }

 private:
  size_t FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].kind == IniLine::Section && SameName(lines_[i].name, section)) return i;
    }
    return kNone;
  }

  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != IniLine::Section) ++i;
    return i;
  }

  // Where a new line of the section goes: after its last line that is not
  // blank.
  size_t AfterLastEntry(size_t header) const {
    size_t at = header + 1;
    for (size_t i = header + 1; i < SectionEnd(header); ++i) {
      if (!Trim(lines_[i].text).empty()) at = i + 1;
    }
    return at;
  }

  size_t FindEntry(std::string_view section, std::string_view key) const {
    const size_t header = FindSection(section);
    if (header == kNone) return kNone;
    for (size_t i = header + 1; i < SectionEnd(header); ++i) {
      if (lines_[i].kind == IniLine::Entry && SameName(lines_[i].name, key)) return i;
    }
    return kNone;
  }

  // A new section goes at the end, after a blank line.
  size_t EnsureSection(std::string_view section) {
    if (const size_t header = FindSection(section); header != kNone) return header;
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(IniLine());
    lines_.push_back(MakeSection(section));
    return lines_.size() - 1;
  }

  std::vector<IniLine> lines_;
};

std::optional<std::string> LinuxFileName(LPCSTR fileName) {
  if (!fileName || !*fileName) return std::nullopt;
  return tv::LinuxPath(fileName);
}

// A value written in matching quotes is read without them.
std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const DWORD count = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

// Names each followed by a zero, and one more zero. A list that does not
// fit is cut after size - 2 characters and ends with two zeros.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::vector<std::string> SplitZeroList(LPCSTR list) {
  std::vector<std::string> items;
  for (const char* p = list; p && *p; p += std::strlen(p) + 1) items.emplace_back(p);
  return items;
}

// The decimal number at the start of a text, as the C runtime reads it:
// blanks, a sign, digits; held to the range of a 32-bit number.
INT LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<INT>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

template <typename Edit>
BOOL EditFile(LPCSTR fileName, Edit edit) {
  const auto path = LinuxFileName(fileName);
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  IniFile file = IniFile::Load(*path);
  if (!edit(file)) return TRUE;
  if (!file.Save(*path)) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName) {
  const auto path = LinuxFileName(lpFileName);
  const IniFile file = path ? IniFile::Load(*path) : IniFile();
  if (!lpAppName) return CopyList(file.SectionNames(), lpReturnedString, nSize);
  if (!lpKeyName) return CopyList(file.SectionLines(lpAppName, true), lpReturnedString, nSize);
  if (auto value = file.Find(lpAppName, lpKeyName)) return CopyText(Unquoted(*value), lpReturnedString, nSize);
  std::string_view fallback = lpDefault ? lpDefault : "";
  while (fallback.ends_with(' ')) fallback.remove_suffix(1);
  return CopyText(fallback, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
  const auto path = LinuxFileName(lpFileName);
  const auto value = path ? IniFile::Load(*path).Find(lpAppName, lpKeyName) : std::nullopt;
  if (!value || value->empty()) return static_cast<UINT>(nDefault);
  return static_cast<UINT>(LeadingNumber(Unquoted(*value)));
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  const auto path = LinuxFileName(lpFileName);
  std::string bytes;
  if (!path || !lpAppName || !ReadIniBytes(*path, bytes)) return CopyList({}, lpReturnedString, nSize);
  return CopyList(SectionLinesIn(bytes, lpAppName), lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    // All three null is the original's "flush the cache"; there is none.
    if (!lpKeyName && !lpString) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EditFile(lpFileName, [&](IniFile& file) {
    if (!lpKeyName) return file.RemoveSection(lpAppName);
    if (!lpString) return file.RemoveKey(lpAppName, lpKeyName);
    file.Set(lpAppName, lpKeyName, lpString);
    return true;
  });
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  if (!lpAppName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EditFile(lpFileName, [&](IniFile& file) {
    file.ReplaceSection(lpAppName, SplitZeroList(lpString));
    return true;
  });
}
