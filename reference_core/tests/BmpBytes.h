#pragma once
// BMP files written for the tests: a picture of a given size and depth,
// with every header field open to be spoilt.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kelvanetest {

struct BmpBytes {
  std::uint16_t key = 0x4D42;
  std::int32_t width = 4;
  std::int32_t height = 2;
  std::uint16_t bits = 24;
  std::uint32_t sizeImage = 0;        // 0: written as 0 (the rows' size is implied)
  std::uint32_t colorsUsed = 0;
  std::uint32_t tableEntries = 0;     // colour-table entries actually written
  std::int64_t offBitsShift = 0;      // added to the true offset of the rows
  std::size_t cut = 0;                // bytes left off the end
  bool rows = true;                   // write the rows (false: headers only)
  std::uint8_t fill = 0x80;           // every byte of the rows

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> b;
    auto put = [&b](std::uint64_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint64_t h = height < 0 ? -static_cast<std::int64_t>(height) : height;
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(bits) * static_cast<std::uint32_t>(width) + 31) / 32 * 4;
    const std::uint64_t pixels = rows ? rowBytes * h : 0;
    const std::uint64_t offBits = 54 + 4ull * tableEntries + offBitsShift;
    put(key, 2);
    put(offBits + pixels, 4);
    put(0, 4);
    put(offBits, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(bits, 2);
    put(0, 4);
    put(sizeImage, 4);
    put(2835, 4);
    put(2835, 4);
    put(colorsUsed, 4);
    put(0, 4);
    for (std::uint32_t i = 0; i < tableEntries; ++i) {
      const auto c = static_cast<std::uint8_t>(i);
      b.insert(b.end(), {c, c, c, 0});
    }
    b.insert(b.end(), pixels, fill);
    b.resize(b.size() > cut ? b.size() - cut : 0);
    return b;
  }

  std::string Write(const std::string& path) const {
    const auto bytes = Bytes();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

}  // namespace kelvanetest
