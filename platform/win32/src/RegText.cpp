/*
 * Translates between the text of .reg files and registry entries, in both directions. For reading,
 * RegFileBytesToUtf8 first brings the file's encoding to UTF-8, then ParseRegText runs a Parser
 * that goes line by line and carries the current key from a key line to the value lines below it.
 * A line that cannot be read does not stop the run; its number is collected beside the entries.
 * Names and string data are held in the ANSI code page, so the parser converts from UTF-8 and the
 * Format functions convert back. What the Format functions write follows the same quoting and hex
 * rules that the Parser reads.
 */
#include "win32/RegText.h"

#include "win32/WinRegistry.h"
#include "win32/WinText.h"

#include <cstdio>
#include <optional>

namespace tv {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr size_t kHexLineWidth = 76;  // where a hex list wraps, as the editor does

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}
// Also drops '\r', which TrimLeft leaves alone. Both only narrow the view, so nothing is copied.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// The views point into `text`, which must outlive them. A final line break opens no extra line:
// "a\n\nb\n" gives "a", "" and "b". Empty lines are kept because the index is later used as the
// line number.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to 8 hex digits and nothing else.
std::optional<DWORD> ParseHexNumber(std::string_view s) {
  // A ninth digit would shift the first one out of the 32-bit result, so longer input is refused
  // rather than cut.
  if (s.empty() || s.size() > 8) return std::nullopt;
  DWORD value = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value << 4 | static_cast<DWORD>(d);
  }
  return value;
}

// "01,02, ff" -> bytes; a comma at the very end (before a line break) is
// allowed, an empty item elsewhere is not.
std::optional<std::vector<BYTE>> ParseHexList(std::string_view list) {
  std::vector<BYTE> bytes;
  list = Trim(list);
  // Just one comma is dropped: "01,," becomes "01,", whose second item is empty and fails the
  // whole list.
  if (!list.empty() && list.back() == ',') list.remove_suffix(1);
  // An empty list is valid and means a value with no data, as in "hex:".
  if (list.empty()) return bytes;
  size_t start = 0;
  // `<=` lets an item that starts right at the end be seen as empty and refused; after a proper
  // last item `start` is size + 1 and the loop ends.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view item = Trim(list.substr(start, end - start));
    // The length is checked first so that the cast to BYTE below cannot lose digits.
    const auto value = item.size() <= 2 ? ParseHexNumber(item) : std::nullopt;
    if (!value) return std::nullopt;
    bytes.push_back(static_cast<BYTE>(*value));
    start = end + 1;
  }
  return bytes;
}

// A quoted text starting at s[0] == '"'; returns the unescaped text and
// leaves `s` after the closing quote. Only \\ and \" are escapes; any other
// backslash stands for itself.
std::optional<std::string> TakeQuoted(std::string_view& s) {
  std::string text;
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return text;
    }
    // Skipping the backslash makes the next line append the escaped character, and keeps an
    // escaped quote from ending the text.
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) ++i;
    text += s[i];
  }
  // No closing quote was found; `s` is left unchanged.
  return std::nullopt;
}

// The reverse of TakeQuoted. Escaping after the conversion works byte by byte because bytes of a
// multi-byte UTF-8 character are 0x80 or above and cannot equal a backslash or a quote.
std::string Quote(std::string_view ansi) {
  std::string out = "\"";
  for (char c : AnsiToUtf8(ansi)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Expects a valid code point, which DecodeUtf16 delivers. U+20AC takes the three-byte branch:
// E0|2, 80|02, 80|2C, giving E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16LE units to code points, passing each to `sink`; a lone surrogate
// becomes U+FFFD.
template <typename Sink>
void DecodeUtf16(std::span<const BYTE> bytes, Sink sink) {
  // An odd byte at the end is ignored.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = bytes[i] | bytes[i + 1] << 8;
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = bytes[i + 2] | bytes[i + 3] << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        sink(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        // The low half is skipped only when it really completed a pair; otherwise the unit after a
        // lone high surrogate is decoded by itself in the next round.
        i += 2;
        continue;
      }
    }
    sink(unit >= 0xD800 && unit < 0xE000 ? char32_t(0xFFFD) : unit);
  }
}

// Gives one byte for each code point, with '?' where the ANSI code page has no such character.
std::vector<BYTE> Utf16ToAnsiBytes(std::span<const BYTE> bytes) {
  std::vector<BYTE> out;
  DecodeUtf16(bytes, [&](char32_t cp) {
    char c;
    out.push_back(static_cast<BYTE>(UnicodeToAnsi(cp, c) ? c : '?'));
  });
  return out;
}

// Types whose bytes are text. In a file with UTF-16 hex data these are converted to ANSI; other
// types keep their bytes.
bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Good for one Run, which moves the result out. The text given to the constructor must stay alive
// until then, because `lines_` points into it.
class Parser {
 public:
  explicit Parser(std::string_view utf8) {
    if (utf8.starts_with(kUtf8Bom)) utf8.remove_prefix(kUtf8Bom.size());
    lines_ = SplitLines(utf8);
  }

  // Blank lines before the header are skipped. When the first other line is no header it is not
  // consumed, but read as an ordinary line.
  RegText Run() {
    size_t i = 0;
    while (i < lines_.size() && Trim(lines_[i]).empty()) ++i;
    if (i < lines_.size()) {
      const std::string_view first = Trim(lines_[i]);
      // Decides how ReadHexData treats string data: UTF-16 units under this header, ANSI bytes
      // otherwise.
      result_.unicodeHex = first == kRegedit5Header;
      result_.hasHeader = result_.unicodeHex || first == kRegedit4Header;
      if (result_.hasHeader) ++i;
    }
    // `i` goes by reference because a hex value may consume the continuation lines after it.
    for (; i < lines_.size(); ++i) ReadLine(i);
    return std::move(result_);
  }

 private:
  void ReadLine(size_t& i) {
    const std::string_view line = Trim(lines_[i]);
    // Taken before reading moves `i`, so a value spread over several lines is reported at its
    // first one. Numbers count from 1.
    const int number = static_cast<int>(i) + 1;
    if (line.empty() || line.front() == ';') return;
    bool ok = false;
    if (line.front() == '[')
      ok = ReadKeyLine(line, number);
    else if (line.front() == '"' || line.front() == '@')
      ok = ReadValueLine(i, number);
    if (!ok) result_.badLines.push_back(number);
  }

  bool ReadKeyLine(std::string_view line, int number) {
    // The last bracket is the one that closes, so "[HKEY_USERS\a]b]" names the key "a]b". Text
    // after it makes the line bad.
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || close != line.size() - 1) return BadKey();
    std::string_view path = line.substr(1, close - 1);
    RegTextEntry entry;
    entry.line = number;
    entry.kind = RegTextEntry::Key;
    if (path.starts_with('-')) {
      entry.kind = RegTextEntry::DeleteKey;
      path.remove_prefix(1);
    }
    if (path.empty()) return BadKey();
    entry.key = Utf8ToAnsi(path);
    // Values after a deleted key have no key to go to.
    currentKey_ = entry.kind == RegTextEntry::Key ? entry.key : std::string();
    result_.entries.push_back(std::move(entry));
    return true;
  }

  // Closes the current key, so that values below an unreadable key line become bad lines instead
  // of landing in the key before it.
  bool BadKey() {
    currentKey_.clear();
    return false;
  }

  bool ReadValueLine(size_t& i, int number) {
    if (currentKey_.empty()) return false;
    std::string_view rest = Trim(lines_[i]);
    RegTextEntry entry;
    entry.line = number;
    entry.kind = RegTextEntry::Value;
    entry.key = currentKey_;
    // '@' stands for the default value, whose name stays empty.
    if (rest.front() == '@') {
      rest.remove_prefix(1);
    } else {
      auto name = TakeQuoted(rest);
      if (!name) return false;
      entry.name = Utf8ToAnsi(*name);
    }
    rest = TrimLeft(rest);
    if (!rest.starts_with('=')) return false;
    rest = Trim(rest.substr(1));
    if (!ReadData(rest, i, entry)) return false;
    result_.entries.push_back(std::move(entry));
    return true;
  }

  bool ReadData(std::string_view rest, size_t& i, RegTextEntry& entry) {
    if (rest == "-") {
      entry.kind = RegTextEntry::DeleteValue;
      return true;
    }
    if (rest.starts_with('"')) {
      auto text = TakeQuoted(rest);
      // Nothing but blanks may follow the closing quote.
      if (!text || !Trim(rest).empty()) return false;
      const std::string ansi = Utf8ToAnsi(*text);
      entry.type = REG_SZ;
      entry.data.assign(ansi.begin(), ansi.end());
      // Registry strings are stored with their terminating zero, which the quoted form leaves out.
      entry.data.push_back(0);
      return true;
    }
    if (rest.starts_with("dword:")) {
      const auto value = ParseHexNumber(rest.substr(6));
      if (!value) return false;
      entry.type = REG_DWORD;
      // Lowest byte first: "dword:12345678" is stored as 78 56 34 12.
      for (int shift = 0; shift < 32; shift += 8) entry.data.push_back(static_cast<BYTE>(*value >> shift));
      return true;
    }
    return ReadHexData(rest, i, entry);
  }

  // hex:..., hex(N):..., with continuation lines ending in "\".
  bool ReadHexData(std::string_view rest, size_t& i, RegTextEntry& entry) {
    entry.type = REG_BINARY;
    if (rest.starts_with("hex(")) {
      const size_t close = rest.find(')');
      if (close == std::string_view::npos) return false;
      // The type number is hexadecimal too, so "hex(b)" means type 11.
      const auto type = ParseHexNumber(rest.substr(4, close - 4));
      if (!type) return false;
      entry.type = *type;
      rest.remove_prefix(close + 1);
    } else if (rest.starts_with("hex")) {
      rest.remove_prefix(3);
    } else {
      return false;
    }
    if (!rest.starts_with(':')) return false;
    // A copy, since continuation lines are joined to it and the views cannot span them.
    std::string list(rest.substr(1));
    while (!list.empty() && Trim(list).ends_with('\\')) {
      list = std::string(Trim(list));
      list.pop_back();
      // A backslash on the file's last line has nothing to join; the list ends there.
      if (i + 1 >= lines_.size()) break;
      list += Trim(lines_[++i]);
    }
    auto bytes = ParseHexList(list);
    if (!bytes) return false;
    entry.data = result_.unicodeHex && IsStringType(entry.type) ? Utf16ToAnsiBytes(*bytes) : std::move(*bytes);
    return true;
  }

  std::vector<std::string_view> lines_;
  // Empty while no key is open; value lines are refused then.
  std::string currentKey_;
  RegText result_;
};

// A REG_SZ that survives the quoted form: one terminating zero, no other
// zero, no line break, and text that converts to UTF-8 and back unchanged.
bool FitsQuotedForm(std::span<const BYTE> data) {
  // Data without the terminating zero must go out as hex, because reading the quoted form would
  // add one.
  if (data.empty() || data.back() != 0) return false;
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size() - 1);
  if (text.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return false;
  return Utf8ToAnsi(AnsiToUtf8(text)) == text;
}

// `line` comes in with the name and type prefix, which count toward the width of the first line.
std::string FormatHex(std::string line, std::span<const BYTE> data) {
  for (size_t i = 0; i < data.size(); ++i) {
    char item[4];
    std::snprintf(item, sizeof item, "%02x", data[i]);
    line += item;
    if (i + 1 < data.size()) {
      line += ',';
      // Without a '\n' rfind gives npos, and the unsigned arithmetic wraps round to the full
      // length. A continuation line breaks after 25 bytes: 2 blanks + 25 * 3 = 77, the first
      // length above 76.
      if (line.size() - line.rfind('\n') - 1 > kHexLineWidth) line += "\\\n  ";
    }
  }
  return line;
}

}  // namespace

RegText ParseRegText(std::string_view utf8) { return Parser(utf8).Run(); }

// Strict on purpose of the caller: RegFileBytesToUtf8 takes text that fails here as ANSI.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c < 0xE0) {
      extra = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c < 0xF0) {
      extra = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c < 0xF5) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence would run past the end of the text.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = cp << 6 | (t & 0x3F);
    }
    // Refuses a character written in more bytes than it needs: E0 80 80 decodes to 0, below the
    // 0x800 that three bytes must reach.
    const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += extra + 1;
  }
  return true;
}

std::string RegFileBytesToUtf8(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) {
    std::string out;
    bytes.remove_prefix(2);
    DecodeUtf16(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()),
                [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
  }
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  if (IsValidUtf8(bytes)) return std::string(bytes);
  // Plain ASCII has already passed as UTF-8, so just text with other bytes gets here.
  return AnsiToUtf8(bytes);
}

// Backslashes stay single, since ReadKeyLine undoes no escapes.
std::string FormatRegKeyLine(std::string_view ansiPath) { return "[" + AnsiToUtf8(ansiPath) + "]"; }

std::string FormatRegValueLine(std::string_view ansiName, DWORD type, std::span<const BYTE> data) {
  // An empty name is the default value. A quoted name is escaped by Quote.
  std::string line = ansiName.empty() ? "@=" : Quote(ansiName) + "=";
  if (type == REG_SZ && FitsQuotedForm(data)) {
    return line + Quote(std::string_view(reinterpret_cast<const char*>(data.data()), data.size() - 1));
  }
  // A DWORD value of another size falls through to "hex(4):", which keeps its exact bytes.
  if (type == REG_DWORD && data.size() == 4) {
    char number[16];
    std::snprintf(number, sizeof number, "dword:%08x",
                  data[0] | data[1] << 8 | data[2] << 16 | static_cast<DWORD>(data[3]) << 24);
    return line + number;
  }
  if (type == REG_BINARY) return FormatHex(line + "hex:", data);
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(type));
  return FormatHex(line + prefix, data);
}

// Splits at the first backslash: "HKEY_USERS\A\B" gives "HKEY_USERS" and "A\B". Without one the
// sub-key part is empty, meaning the hive's root.
RegKeyPath SplitRegKeyPath(std::string_view fullPath) {
  const size_t slash = fullPath.find('\\');
  if (slash == std::string_view::npos) return {std::string(fullPath), {}};
  return {std::string(fullPath.substr(0, slash)), std::string(fullPath.substr(slash + 1))};
}

}  // namespace tv
