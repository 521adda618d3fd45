// Fuzz target: an animated icon ("ACON") read into its frames and steps.
#include <cstdint>
#include <fstream>
#include <string>

#include "../AconWriter.h"
#include "ostrel/AniImageList.h"

namespace {

class CFuzzedList : public CAniImageList {
 public:
  int Load(const std::uint8_t* data, std::size_t size) { return LoadFromMemory(data, static_cast<DWORD>(size)); }
};

void Write(const std::string& path, const void* data, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CFuzzedList list;
  if (list.Load(data, size)) {
    for (UINT step = 0; step <= list.GetCount(); ++step) {
      list.GetImage(step);
      list.GetTimeInterval(step);
    }
  }
  return 0;
}

// Seeds: the library's hourglass as its script wrote it, and small icon and
// cursor animations as the tests write them.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  using namespace acontest;
  const std::string base(folder);
  HMODULE module = GetModuleHandle("ostrel");
  if (HRSRC found = FindResource(module, MAKEINTRESOURCE(16007), "RT_ANIICON"))
    Write(base + "/hourglass.ani", LockResource(LoadResource(module, found)), SizeofResource(module, found));
  const Bytes icons = Riff(Join({Header(2, 3, 6, 3), Chunk("rate", Words({6, 12, 6})), Chunk("seq ", Words({0, 1, 0})),
                                 Frames({IconFile(RGB(255, 0, 0)), IconFile(RGB(0, 0, 255))})}));
  Write(base + "/icons.ani", icons.data(), icons.size());
  const Bytes cursors = Riff(Join({Chunk("LIST", Join({Text("INFO"), Chunk("INAM", Bytes{'x', 0})})), Header(1, 1, 6, 1),
                                   Frames({IconFile(RGB(0, 128, 0), 2, 3, 1)})}));
  Write(base + "/cursor.ani", cursors.data(), cursors.size());
}
