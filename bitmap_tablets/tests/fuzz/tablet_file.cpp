// Fuzz target: a tablet file read into its configurations.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tabulon/TabulonFileReader.h"

namespace {

std::string TempPath(const char* name) {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder ? folder : "/tmp") + "/" + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = TempPath("tablets.ini");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  CTabulonFileReader reader(path.c_str(), "C:\\Data");
  if (reader.Read()) {
    // What the chooser does with each configuration: take it over and keep it.
    for (int i = 0; i < reader.GetCount(); ++i) delete reader.Detach(reader.GetName(i));
  }
  return 0;
}

// Seeds: tablet files written through the profile functions.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const std::string small = std::string(folder) + "/small.ini";
  ::WritePrivateProfileString("Vern", "Param", "40;40;1;1", small.c_str());
  ::WritePrivateProfileString("Vern", "B1", "a.bmp;Quenor;Q60C16-1;QDISJ1M;Null;0;Automatsikring", small.c_str());
  ::WritePrivateProfileString("Vern", "B2", "b.bmp;P;R;S;;90;|Utgått", small.c_str());
  ::WritePrivateProfileString("Styring", "param", "32;24", small.c_str());
  ::WritePrivateProfileString("Styring", "B1", "c.bmp", small.c_str());
  const std::string odd = std::string(folder) + "/odd.ini";
  ::WritePrivateProfileString("Tom", "Param", "0;0;2;0", odd.c_str());
  ::WritePrivateProfileString("Tom", "B1", ";;;;;;;;", odd.c_str());
}
