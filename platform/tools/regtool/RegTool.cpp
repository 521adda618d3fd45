// regtool: writes .reg files into the layer's registry and reads keys out
// of it, for the setup step and for tests.
//
//   regtool import FILE.reg   merges the file into the hives
//   regtool export KEY        writes KEY and its sub-keys as REGEDIT4 text
//
// Import takes REGEDIT4 and "Windows Registry Editor Version 5.00" files
// (UTF-16LE or UTF-8, or Windows-1252 when the file is not valid UTF-8);
// "[-KEY]" deletes a key with its sub-keys and "name"=- a value. The whole
// file is read before anything is written: a file with a line that cannot
// be read changes nothing. Export writes UTF-8. Exit code 0 on success,
// 1 with a message on standard error otherwise.
#include <windows.h>

#include "win32/RegText.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Utf8(std::string_view ansi) { return tv::AnsiToUtf8(ansi); }

void Check(LONG status, const std::string& what) {
  if (status != ERROR_SUCCESS) throw Failure(what + " (error " + std::to_string(status) + ")");
}

// A key opened for the length of a scope.
class Key {
 public:
  Key() = default;
  explicit Key(HKEY key) : key_(key) {}
  ~Key() { Reset(); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  void Reset() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }
  // For the call that opens the next key; the one held so far is closed.
  HKEY* Out() {
    Reset();
    return &key_;
  }
  operator HKEY() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

struct KeyName {
  HKEY root;
  std::string subKey;  // Windows-1252
};

KeyName ResolveKeyName(std::string_view ansiPath) {
  const tv::RegKeyPath path = tv::SplitRegKeyPath(ansiPath);
  const HKEY root = tv::PredefinedKeyByName(path.hive);
  if (!root) throw Failure("unknown hive \"" + Utf8(path.hive) + "\"");
  return {root, path.subKey};
}

std::vector<std::string> SubkeyNames(HKEY key) {
  std::vector<std::string> names;
  DWORD count = 0, longest = 0;
  Check(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
        "cannot read a key");
  std::string name(longest + 1, '\0');
  for (DWORD i = 0;; ++i) {
    DWORD size = static_cast<DWORD>(name.size());
    const LONG status = RegEnumKeyEx(key, i, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    Check(status, "cannot list the sub-keys of a key");
    names.emplace_back(name.data(), size);
  }
  return names;
}

// Deletes a key and everything below it; a missing key is no error.
void DeleteTree(HKEY parent, const std::string& subKey, const std::string& shownPath) {
  {
    Key key;
    const LONG status = RegOpenKeyEx(parent, subKey.c_str(), 0, KEY_ALL_ACCESS, key.Out());
    if (status == ERROR_FILE_NOT_FOUND) return;
    Check(status, "cannot open " + Utf8(shownPath));
    for (const std::string& name : SubkeyNames(key)) DeleteTree(key, name, shownPath + "\\" + name);
  }
  const LONG status = RegDeleteKey(parent, subKey.c_str());
  if (status != ERROR_FILE_NOT_FOUND) Check(status, "cannot delete " + Utf8(shownPath));
}

std::string ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw Failure("cannot open " + fileName);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Failure("cannot read " + fileName);
  return bytes;
}

void Import(const std::string& fileName) {
  const tv::RegText text = tv::ParseRegText(tv::RegFileBytesToUtf8(ReadFile(fileName)));
  if (!text.hasHeader)
    throw Failure(fileName + ": not a registry file (the first line must be REGEDIT4 or " +
                  std::string(tv::kRegedit5Header) + ")");
  if (!text.badLines.empty())
    throw Failure(fileName + ":" + std::to_string(text.badLines.front()) + ": cannot read this line; nothing imported");
  for (const tv::RegTextEntry& entry : text.entries) {
    const tv::RegKeyPath path = tv::SplitRegKeyPath(entry.key);
    const std::string where = fileName + ":" + std::to_string(entry.line) + ": ";
    if (!tv::PredefinedKeyByName(path.hive)) throw Failure(where + "unknown hive; nothing imported");
    if (entry.kind == tv::RegTextEntry::DeleteKey && path.subKey.empty())
      throw Failure(where + "a whole hive cannot be deleted; nothing imported");
  }

  Key current;
  for (const tv::RegTextEntry& entry : text.entries) {
    const KeyName name = ResolveKeyName(entry.key);
    switch (entry.kind) {
      case tv::RegTextEntry::Key:
        Check(RegCreateKeyEx(name.root, name.subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, current.Out(), nullptr),
              "cannot create " + Utf8(entry.key));
        break;
      case tv::RegTextEntry::DeleteKey:
        DeleteTree(name.root, name.subKey, entry.key);
        break;
      case tv::RegTextEntry::Value:
        Check(RegSetValueEx(current, entry.name.c_str(), 0, entry.type, entry.data.data(),
                            static_cast<DWORD>(entry.data.size())),
              "cannot set \"" + Utf8(entry.name) + "\" in " + Utf8(entry.key));
        break;
      case tv::RegTextEntry::DeleteValue: {
        const LONG status = RegDeleteValue(current, entry.name.c_str());
        if (status != ERROR_FILE_NOT_FOUND) Check(status, "cannot delete \"" + Utf8(entry.name) + "\"");
        break;
      }
    }
  }
}

void ExportKey(HKEY key, const std::string& path, std::string& out) {
  DWORD values = 0, longestName = 0, longestData = 0;
  Check(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName,
                        &longestData, nullptr, nullptr),
        "cannot read " + Utf8(path));
  out += "\n" + tv::FormatRegKeyLine(path) + "\n";
  std::string name(longestName + 1, '\0');
  std::vector<BYTE> data(longestData);
  for (DWORD i = 0; i < values; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()), type = 0;
    Check(RegEnumValue(key, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize),
          "cannot read a value of " + Utf8(path));
    out += tv::FormatRegValueLine(std::string_view(name.data(), nameSize), type, std::span(data.data(), dataSize));
    out += "\n";
  }
  for (const std::string& sub : SubkeyNames(key)) {
    Key child;
    Check(RegOpenKeyEx(key, sub.c_str(), 0, KEY_READ, child.Out()), "cannot open " + Utf8(path + "\\" + sub));
    ExportKey(child, path + "\\" + sub, out);
  }
}

// The key's path as the registry spells it.
std::string StoredSpelling(HKEY root, const std::string& subKey) {
  std::string path = tv::PredefinedKeyName(root);
  HKEY parent = root;
  Key opened[2];  // the parent and the key opened below it
  int turn = 0;
  size_t start = 0;
  while (start < subKey.size()) {
    size_t end = subKey.find('\\', start);
    if (end == std::string::npos) end = subKey.size();
    const std::string part = subKey.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string spelled = part;
    for (const std::string& name : SubkeyNames(parent)) {
      if (tv::AnsiCompareNoCase(name, part) == 0) spelled = name;
    }
    path += "\\" + spelled;
    Key& next = opened[turn ^= 1];
    Check(RegOpenKeyEx(parent, part.c_str(), 0, KEY_READ, next.Out()), "cannot open " + Utf8(path));
    parent = next;
  }
  return path;
}

void Export(const std::string& utf8Key) {
  const std::string ansiKey = tv::Utf8ToAnsi(utf8Key);
  const KeyName name = ResolveKeyName(ansiKey);
  Key key;
  const LONG status = RegOpenKeyEx(name.root, name.subKey.c_str(), 0, KEY_READ, key.Out());
  if (status == ERROR_FILE_NOT_FOUND) throw Failure("no such key: " + utf8Key);
  Check(status, "cannot open " + utf8Key);
  std::string out(tv::kRegedit4Header);
  out += "\n";
  ExportKey(key, StoredSpelling(name.root, name.subKey), out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) throw Failure("cannot write the export");
}

int Usage() {
  std::fprintf(stderr, "usage: regtool import FILE.reg\n       regtool export KEY\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "import")
      Import(argv[2]);
    else if (command == "export")
      Export(argv[2]);
    else
      return Usage();
  } catch (const Failure& failure) {
    std::fprintf(stderr, "regtool: %s\n", failure.what());
    return 1;
  }
  return 0;
}
