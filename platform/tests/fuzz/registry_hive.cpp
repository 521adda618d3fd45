// Fuzz target: a REGEDIT text as the hive file of HKEY_CURRENT_USER (read
// when the registry next opens the hive, then every key and value walked)
// and as a `regtool import` file (parsed, every entry written back in the
// REGEDIT4 form).
#include "win32/RegText.h"
#include "win32/WinRegistry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The walk's own bound on nesting.
constexpr int kMaxDepth = 64;

// TOVREN_REGISTRY must name the registry's folder; an unset variable would give std::string a null
// pointer.
std::string HivePath() { return std::string(std::getenv("TOVREN_REGISTRY")) + "/HKEY_CURRENT_USER.reg"; }

// A new file for every input: the hive reloads when its file changes.
void PutHive(std::string_view bytes) {
  const std::string path = HivePath();
  std::ofstream(path + ".new", std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream above is already closed, so the rename puts a complete file in place in one step
  // and the hive is not opened half written.
  std::rename((path + ".new").c_str(), path.c_str());
}

// Reads each value twice, by index and then by the name just returned, into buffers sized from the
// key's longest name and data.
void WalkValues(HKEY key, DWORD longestName, DWORD longestData) {
  // The reported longest name leaves out the terminating zero, hence one more.
  std::vector<char> name(longestName + 1);
  // The extra byte keeps the buffer from being empty when the key has no data; a null data pointer
  // would ask for the size alone.
  std::vector<BYTE> data(longestData + 1);
  for (DWORD i = 0;; ++i) {
    // Both sizes go in as capacity and come back as length, so they are set again on every pass.
    DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()), type = 0;
    if (RegEnumValue(key, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS) return;
    // The enumeration left this value's length here; the query needs the full capacity again.
    dataSize = static_cast<DWORD>(data.size());
    RegQueryValueEx(key, name.data(), nullptr, &type, data.data(), &dataSize);
  }
}

void Walk(HKEY key, int depth) {
  DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestName,
                      &longestData, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  // Values come before the depth check, so a key at depth 64 still has its values read and only
  // its subkeys are left out.
  WalkValues(key, longestName, longestData);
  if (depth >= kMaxDepth) return;
  std::vector<char> name(longestSubkey + 1);
  for (DWORD i = 0;; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    if (RegEnumKeyEx(key, i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return;
    HKEY child = nullptr;
    // A subkey that does not open is passed over and its siblings are still walked. Each opened
    // child is closed once its own walk returns.
    if (RegOpenKeyEx(key, name.data(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
      Walk(child, depth + 1);
      RegCloseKey(child);
    }
  }
}

// The results are dropped: the calls are made to run the parser and the formatters on whatever the
// input yields. Only entries of the Value kind go through the value formatter.
void ParseAsImport(std::string_view bytes) {
  const tv::RegText text = tv::ParseRegText(tv::RegFileBytesToUtf8(bytes));
  for (const tv::RegTextEntry& entry : text.entries) {
    tv::SplitRegKeyPath(entry.key);
    tv::FormatRegKeyLine(entry.key);
    if (entry.kind == tv::RegTextEntry::Value) tv::FormatRegValueLine(entry.name, entry.type, entry.data);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ParseAsImport(bytes);
  // The hive file must be in place before the walk, which is what opens the registry on it.
  PutHive(bytes);
  Walk(HKEY_CURRENT_USER, 0);
  return 0;
}

// Seeds: hive files the registry writes itself, with a value of each kind.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  HKEY key = nullptr;
  RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quenor\\Tovren\\Settings", 0, nullptr, REG_OPTION_NON_VOLATILE,
                 KEY_ALL_ACCESS, nullptr, &key, nullptr);
  const char text[] = "C:\\Projekt\\Tavle \xe6\xf8\xe5 \"1\"";
  RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  // An empty name sets the key's default value; 8 is the seven letters and the terminating zero.
  RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8);
  const DWORD count = 42;
  RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
  std::vector<BYTE> blob(100);
  // The cast wraps at 256, so the pattern goes on past byte 19: 19 * 13 = 247, then 20 * 13 = 260
  // is stored as 4.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<BYTE>(i * 13);
  RegSetValueEx(key, "Window", 0, REG_BINARY, blob.data(), static_cast<DWORD>(blob.size()));
  const char expand[] = "%TEMP%\\tovren";
  RegSetValueEx(key, "Temp", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
  const char multi[] = "one\0two\0";
  // sizeof counts the literal's own closing zero, which ends the list: 4 + 4 + 1 = 9 bytes.
  RegSetValueEx(key, "List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
  RegCloseKey(key);
  // copy_file throws if its source does not exist, so the registry must have written the hive to
  // disk by this point.
  std::filesystem::copy_file(HivePath(), std::string(folder) + "/hive.reg",
                             std::filesystem::copy_options::overwrite_existing);
  // An import file in the version 5.00 form, with deletions.
  std::ofstream(std::string(folder) + "/import5.reg", std::ios::binary)
      << "Windows Registry Editor Version 5.00\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Old]\r\n\r\n"
      << tv::FormatRegKeyLine("HKEY_CURRENT_USER\\Software\\New") << "\r\n\"gone\"=-\r\n"
      << "\"wide\"=hex(2):25,00,54,00,00,00\r\n";
}
