// A second program on the user's clipboard for the clipboard tests:
//   plandor_put_metafile put <map mode>   records the tests' picture (every
//       record the converter takes, and a bitmap) and puts it on the
//       clipboard as CF_ENHMETAFILE, as another program would;
//   plandor_put_metafile hold <file>      opens the clipboard, writes "open"
//       to <file> and keeps the clipboard until <file>.release exists
//       (ten seconds at the most).
// Ends with 0 when it did what it was asked.
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/SeedMetaFile.h"

namespace {

int Put(int mapMode) {
  HENHMETAFILE metafile = metaseed::RecordEveryRecord(mapMode);
  if (!metafile || !OpenClipboard(nullptr)) return 1;
  EmptyClipboard();
  // The clipboard owns the metafile from here.
  const bool put = SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr;
  CloseClipboard();
  return put ? 0 : 1;
}

int Hold(const std::string& file) {
  if (!OpenClipboard(nullptr)) return 1;
  std::ofstream(file + ".tmp") << "open";
  std::rename((file + ".tmp").c_str(), file.c_str());
  const std::string release = file + ".release";
  for (int i = 0; i < 1000 && access(release.c_str(), F_OK) != 0; ++i) usleep(10000);
  CloseClipboard();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "put") return Put(std::atoi(argv[2]));
  if (argc == 3 && std::string(argv[1]) == "hold") return Hold(argv[2]);
  std::fprintf(stderr, "usage: %s put <map mode> | hold <file>\n", argv[0]);
  return 2;
}
