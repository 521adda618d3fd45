// Fuzz target: bytes another desktop program put on the clipboard, read as
// it offers them: as a PNG picture (then made a DIB and bitmap bytes), as
// UTF-8 and Latin-1 text, and, as the clipboard's own formats, as a DIB or
// bitmap bytes made PNG.
#include <windows.h>

#include "ClipboardConversion.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace tv::desktopclip;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const BYTE> bytes(data, size);
  if (const auto picture = PictureFromPng(bytes)) {
    const auto dib = DibFromPicture(*picture);
    const auto bitmap = BitmapBytesFromPicture(*picture);
    if (!PngFromDib(dib) || !PngFromBitmapBytes(bitmap)) __builtin_trap();  // our own forms must convert
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TextFromUtf8(text);
  TextFromLatin1(text);
  TextToUtf8(bytes);
  PngFromDib(bytes);
  PngFromBitmapBytes(bytes);
  return 0;
}

namespace {
void PutFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  Picture picture{5, 3, {}};
  for (int i = 0; i < 15; ++i) picture.pixels.push_back(0x102030u * static_cast<std::uint32_t>(i));
  const std::string base(folder);
  PutFile(base + "/picture.png", *PngFromBitmapBytes(BitmapBytesFromPicture(picture)));
  PutFile(base + "/picture.dib", DibFromPicture(picture));
  const auto text = TextFromUtf8("linje 1\n\xC3\xA6\xC3\xB8\xC3\xA5 \xE2\x82\xAC\n");
  PutFile(base + "/text.txt", std::vector<BYTE>(text.begin(), text.end() - 1));
}
