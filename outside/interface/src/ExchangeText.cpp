/*
 * Moves the exchange's text between memory and disk, and turns lines into callbacks and values
 * into lines. A reader loads the whole file into a string, and ParseLines then cuts it into views
 * that point into that string, so it must outlive the callbacks. A writer builds its text with the
 * AppendEntry overloads and stores it in one go. No key is known here; the callers give keys their
 * meaning.
 */
#include "ExchangeText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "win32/PathMap.h"

namespace tovrenexchange {

namespace {
// An exchange holds a cabinet's records: far below this.
constexpr std::streamoff kMaxFileSize = 64 * 1024 * 1024;
}  // namespace

bool ReadFileText(const char* path, std::string& text) {
  if (!path) return false;
  // Opening at the end makes tellg give the file's size, which is checked before memory is taken
  // for it. An empty file succeeds with an empty text.
  std::ifstream in(tv::LinuxPath(path), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileSize) return false;
  in.seekg(0);
  text.assign(static_cast<size_t>(size), '\0');
  return static_cast<bool>(in.read(text.data(), size));
}

bool WriteFileText(const char* path, const std::string& text) {
  if (!path) return false;
  const std::string target = tv::LinuxPath(path);
  const std::string temporary = target + ".tmp";
  {
    // The inner scope closes the stream before the rename, and the flush shows a full disk while
    // the old target still stands.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void ParseLines(std::string_view text, const std::function<void(std::string_view)>& block,
                const std::function<void(std::string_view, std::string_view)>& entry) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      block(line.substr(1, line.size() - 2));
      continue;
    }
    // The first "=" splits the line, so "label=A=1" gives the key "label" and the value "A=1";
    // blanks around either are kept.
    const size_t equal = line.find('=');
    if (equal == std::string_view::npos) continue;
    entry(line.substr(0, equal), line.substr(equal + 1));
  }
}

// On failure out is left as it was, which is how fields keep their defaults. "12x", an empty value
// and 2147483648 are refused.
bool ReadLong(std::string_view value, long& out) {
  const std::string digits(value);
  if (digits.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(digits.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || number < INT32_MIN || number > INT32_MAX) return false;
  out = static_cast<long>(number);
  return true;
}

CString ToCString(std::string_view value) { return CString(value.data(), static_cast<int>(value.size())); }

std::string Clean(const CString& value) {
  std::string text(static_cast<const char*>(value), static_cast<size_t>(value.GetLength()));
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return text;
}

void AppendEntry(std::string& text, const char* key, const CString& value) {
  text += key;
  text += '=';
  text += Clean(value);
  text += '\n';
}

void AppendEntry(std::string& text, const char* key, long value) {
  text += key;
  text += '=';
  text += std::to_string(value);
  text += '\n';
}

}  // namespace tovrenexchange
