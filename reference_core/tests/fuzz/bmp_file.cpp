// Fuzz target: a BMP file as the library's reader meets it, from the
// installation's picture folders: measured, then loaded and drawn.
#include <windows.h>

#include "BmpFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The process id keeps fuzzers running side by side from overwriting each other's input. An unset
// or empty TMPDIR falls back to /tmp.
std::string InputFile() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/kelvane_fuzz_" + std::to_string(getpid()) + ".bmp";
}

// A BMP of our own writing: width x height at `bits` per pixel, with the
// colour table those bits imply.
std::vector<std::uint8_t> Bmp(int width, int height, int bits) {
  // One entry per possible pixel value: 2, 16 or 256 for 1, 4 or 8 bits, and none for 24 and 32.
  const std::uint32_t table = bits <= 8 ? 1u << bits : 0;
  // Rows are padded to whole 4-byte units: 9 pixels at 1 bit take (9 + 31) / 32 * 4 = 4 bytes, 3
  // pixels at 24 bits take 12.
  const std::uint32_t stride = (bits * width + 31) / 32 * 4;
  const std::uint32_t rows = stride * static_cast<std::uint32_t>(height < 0 ? -height : height);
  // 14 bytes of file header and 40 of info header, then 4 bytes per colour; at 8 bits the pixels
  // start at 54 + 1024 = 1078.
  const std::uint32_t offset = 54 + 4 * table;
  std::vector<std::uint8_t> b;
  // Writes the low byte first, as the format requires whatever the host's byte order; 0x4D42 thus
  // comes out as the letters BM.
  auto put = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(0x4D42, 2), put(offset + rows, 4), put(0, 4), put(offset, 4);
  put(40, 4), put(static_cast<std::uint32_t>(width), 4), put(static_cast<std::uint32_t>(height), 4);
  put(1, 2), put(static_cast<std::uint32_t>(bits), 2), put(0, 4), put(rows, 4), put(2835, 4), put(2835, 4);
  put(0, 4), put(0, 4);
  for (std::uint32_t i = 0; i < table; ++i) put(i * 0x010101u, 4);
  for (std::uint32_t i = 0; i < rows; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = InputFile();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the reader opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  long width = 0, height = 0;
  ReadBmpSize(file.c_str(), width, height);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(dc, canvas);
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  // A result of 1 hands over the bitmap, and perhaps a palette, which are then deleted here.
  if (LoadBmpFile(dc, file.c_str(), bitmap, palette) == 1) {
    DrawBmp(dc, bitmap, palette, 0, 0);
    DeleteObject(bitmap);
    if (palette) DeleteObject(palette);
  }
  // The canvas must be out of the DC before it is deleted, since GDI does not delete a bitmap that
  // is still selected.
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  DeleteDC(screen);
  std::remove(file.c_str());
  return 0;
}

// Seeds: pictures of every depth the reader takes, one of them top-down.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const struct {
    const char* name;
    int width, height, bits;
  } seeds[] = {{"mono", 9, 3, 1}, {"nibbles", 5, 2, 4}, {"palette", 4, 4, 8},
               {"rgb", 3, 2, 24}, {"rgba", 2, 2, 32},   {"top_down", 3, -2, 24}};
  for (const auto& seed : seeds) {
    const auto bytes = Bmp(seed.width, seed.height, seed.bits);
    std::ofstream(std::string(folder) + "/" + seed.name + ".bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}
