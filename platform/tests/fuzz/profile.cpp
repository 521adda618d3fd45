// Fuzz target: an initialisation file read through the private-profile
// functions (section names, each section's keys and lines, every value) and
// then changed once, which rewrites the file keeping its other lines.
#include "win32/WinProfile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kListSize = 64 * 1024;

std::string InputPath() { return std::string(std::getenv("TMPDIR")) + "/input.ini"; }

// The names of a zero-separated list ended by another zero.
std::vector<std::string> Names(const std::vector<char>& list, DWORD length) {
  std::vector<std::string> names;
  for (DWORD at = 0; at < length && list[at];) {
    names.emplace_back(&list[at]);
    at += static_cast<DWORD>(names.back().size()) + 1;
  }
  return names;
}

void ReadSection(const std::string& section, const char* file) {
  std::vector<char> list(kListSize);
  GetPrivateProfileSection(section.c_str(), list.data(), kListSize, file);
  const DWORD length = GetPrivateProfileString(section.c_str(), nullptr, "", list.data(), kListSize, file);
  char value[256];
  for (const std::string& key : Names(list, length)) {
    GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof value, file);
    GetPrivateProfileInt(section.c_str(), key.c_str(), -1, file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<char> list(kListSize);
  const DWORD length = GetPrivateProfileSectionNames(list.data(), kListSize, path.c_str());
  const std::vector<std::string> sections = Names(list, length);
  for (const std::string& section : sections) ReadSection(section, path.c_str());
  WritePrivateProfileString(sections.empty() ? "Tovren" : sections.front().c_str(), "Changed", "1", path.c_str());
  return 0;
}

// Seeds: files the profile functions write.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const std::string file = std::string(folder) + "/tovren.ini";
  WritePrivateProfileString("Vindue", "Left", "120", file.c_str());
  WritePrivateProfileString("Vindue", "Title", "\"Tavle \xe6\xf8\xe5\"", file.c_str());
  WritePrivateProfileString("Filer", "Sidste", "C:\\Projekter\\a.tvp", file.c_str());
  WritePrivateProfileSection("Liste", "en=1\0to\0tre=3\0", file.c_str());
}
