// Filters, paths and the result of the open and save dialogs.
#include "FileDialogNames.h"

#include <windows.h>

#include "CommonDialogSupport.h"
#include "win32/PathMap.h"

#include <algorithm>
#include <cstring>

namespace tv::cdlg {

namespace {

// A filter list has no size of its own; no caller's list is near this long.
constexpr size_t kMaxFilterBytes = 32 * 1024;

// Splits at semicolons, trims blanks and drops empty pieces: "*.txt; *.log;" gives "*.txt" and
// "*.log". Blanks inside a pattern stay.
std::vector<std::string> SplitPatterns(std::string_view text) {
  std::vector<std::string> patterns;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) patterns.emplace_back(piece);
    start = end + 1;
  }
  return patterns;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Reads pairs of zero-terminated strings, a text and its patterns, until an empty string.
// "Text\0*.txt;*.log\0\0" gives one filter with two patterns. A null list gives no filters.
std::vector<FileFilter> ParseFilter(LPCSTR filter) {
  std::vector<FileFilter> filters;
  if (!filter) return filters;
  const char* at = filter;
  const char* limit = filter + kMaxFilterBytes;
  while (at < limit && *at) {
    const char* text = at;
    const size_t textLength = strnlen(text, size_t(limit - text));
    const char* pattern = text + textLength + 1;
    // A text without patterns ends the list and is dropped. The limit is tested first, because the
    // pattern pointer may already lie past it.
    if (pattern >= limit || !*pattern) break;
    const size_t patternLength = strnlen(pattern, size_t(limit - pattern));
    filters.push_back({std::string(text, textLength), SplitPatterns(std::string_view(pattern, patternLength))});
    at = pattern + patternLength + 1;
  }
  return filters;
}

// A filter whose pattern list is empty matches nothing.
bool MatchesFilter(const FileFilter& filter, std::string_view name) {
  return std::any_of(filter.patterns.begin(), filter.patterns.end(),
                     [&](const std::string& pattern) { return tv::MatchesWildcard(pattern, name); });
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// A drive prefix is enough: "C:a.txt" counts as absolute even without a separator after the colon.
bool IsAbsolutePath(std::string_view path) {
  return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

// Gives the one form the dialog works with: a leading backslash, single backslashes between parts
// and none at the end except for the root. "C:\a\.\b/../c\" becomes "\a\c".
std::string NormalPath(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);  // a drive names no folder
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      // At the root ".." has nothing to remove and is ignored.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& part : parts) out += "\\" + part;
  return out.empty() ? "\\" : out;
}

// An absolute name replaces the folder, others are added to it: "\docs" and "..\a.txt" give
// "\a.txt". Doubled separators, as after a root folder, vanish in NormalPath.
std::string JoinPath(std::string_view folder, std::string_view name) {
  if (IsAbsolutePath(name)) return NormalPath(name);
  std::string joined(folder);
  joined += "\\";
  joined += name;
  return NormalPath(joined);
}

// The folder of "\a.txt" is "\", not an empty string; a path without a separator has no folder and
// gives an empty one.
std::string FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? "\\" : std::string(path.substr(0, slash));
}

std::string NameOf(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtensionOf(std::string_view name) {
  // Only the last component is searched, so a dot in a folder name does not count: "\v1.2\readme"
  // has no extension.
  const std::string last = NameOf(name);
  const size_t dot = last.rfind('.');
  return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

std::string ExtensionToAdd(LPCSTR defExt, const FileFilter* filter) {
  // Without a default extension nothing is added, whatever the filter says.
  if (!defExt) return {};
  if (filter && !filter->patterns.empty()) {
    const std::string ext = ExtensionOf(filter->patterns.front());
    // The filter's first pattern wins if it names a definite extension: "*.doc" gives "doc", while
    // "*.*" falls through to the default.
    if (!ext.empty() && !HasWildcard(ext)) return ext;
  }
  std::string_view ext = defExt;
  // The default may be written "txt", ".txt" or "*.txt"; all give "txt".
  if (ext.starts_with("*")) ext.remove_prefix(1);
  if (ext.starts_with(".")) ext.remove_prefix(1);
  return HasWildcard(ext) ? std::string() : std::string(ext);
}

std::vector<std::string> SplitTypedNames(std::string_view text) {
  std::vector<std::string> names;
  // Without quotes the whole text is one name, so "my file.txt" needs none.
  if (text.find('"') == std::string_view::npos) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty()) names.emplace_back(text);
    return names;
  }
  size_t at = 0;
  // Once there is a quote, only quoted text counts and anything between the pairs is ignored. A
  // last quote left open takes the rest of the text.
  while ((at = text.find('"', at)) != std::string_view::npos) {
    const size_t end = text.find('"', at + 1);
    const std::string_view name = text.substr(at + 1, (end == std::string_view::npos ? text.size() : end) - at - 1);
    if (!name.empty()) names.emplace_back(name);
    if (end == std::string_view::npos) break;
    // Steps past the closing quote, which would otherwise be taken as the next opening one.
    at = end + 1;
  }
  return names;
}

namespace {

// The block handed back for several names: the folder and each name ended
// by a zero, the list by a second zero (blank-separated in the old style).
std::string MultiSelectText(const OPENFILENAME& ofn, const std::string& folder,
                            const std::vector<std::string>& names) {
  // For "\docs" with a.txt and b.txt the new style gives "\docs\0a.txt\0b.txt\0\0", the old one
  // "\docs a.txt b.txt\0". The zeros are part of the string, so callers must go by its size.
  const bool explorer = (ofn.Flags & OFN_EXPLORER) != 0;
  std::string text = folder;
  for (const auto& name : names) {
    text += explorer ? '\0' : ' ';
    text += name;
  }
  text += '\0';
  if (explorer) text += '\0';
  return text;
}

WORD ExtensionOffset(const std::string& path) {
  const size_t nameStart = path.find_last_of('\\') + 1;
  const size_t dot = path.rfind('.');
  // Without an extension the offset points at the terminating zero; a dot in the folder part does
  // not count.
  if (dot == std::string::npos || dot < nameStart) return WORD(path.size());
  // A name that ends in a dot is reported as 0.
  if (dot + 1 == path.size()) return 0;
  return WORD(dot + 1);
}

void StoreTitle(OPENFILENAME& ofn, const std::string& title) {
  // The title is optional. The zero size must be caught here, since the subtraction below would
  // wrap around.
  if (!ofn.lpstrFileTitle || ofn.nMaxFileTitle == 0) return;
  const size_t n = std::min<size_t>(title.size(), ofn.nMaxFileTitle - 1);
  std::memcpy(ofn.lpstrFileTitle, title.data(), n);
  ofn.lpstrFileTitle[n] = '\0';
}

}  // namespace

// Needs at least one name. The offsets and title are written only after the buffer has proved
// large enough.
bool StoreFileResult(OPENFILENAME& ofn, const std::string& folder, const std::vector<std::string>& names) {
  const bool several = names.size() > 1;
  std::string text;
  WORD offset = 0;
  WORD extension = 0;
  if (several) {
    text = MultiSelectText(ofn, folder, names);
    // The first name follows the folder and one separator: "\docs" gives 6.
    offset = WORD(folder.size() + 1);
  } else {
    const std::string path = JoinPath(folder, names.front());
    text = path + '\0';
    offset = WORD(path.find_last_of('\\') + 1);
    extension = ExtensionOffset(path);
  }
  if (!ofn.lpstrFile || text.size() > ofn.nMaxFile) {
    // The size needed goes into the first two bytes; the path is never cut.
    const WORD needed = WORD(std::min<size_t>(text.size(), 0xFFFF));
    // Low byte first: a needed size of 300 is stored as 0x2C, 0x01.
    if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
      ofn.lpstrFile[0] = char(needed & 0xFF);
      ofn.lpstrFile[1] = char(needed >> 8);
    }
    SetError(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::memcpy(ofn.lpstrFile, text.data(), text.size());
  ofn.nFileOffset = offset;
  ofn.nFileExtension = extension;
  // Several files have no single title, so an empty one is stored.
  StoreTitle(ofn, several ? std::string() : names.front().substr(names.front().find_last_of("\\/") + 1));
  return true;
}

std::string FileTitleOf(std::string_view path) { return NameOf(path); }

}  // namespace tv::cdlg
