// Text and pictures between the clipboard's formats and the desktop's, and
// what is refused of another program's bytes.
#include <gtest/gtest.h>

#include "ClipboardConversion.h"

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tv::desktopclip;

std::vector<BYTE> Bytes(std::string_view s) { return std::vector<BYTE>(s.begin(), s.end()); }
std::string Text(const std::vector<BYTE>& b) { return std::string(b.begin(), b.end()); }

TEST(ClipboardConversion, TextCrossesWithTheDesktopsLineEnds) {
  struct Case {
    std::string clipboard;  // CF_TEXT's bytes (Windows-1252)
    std::string utf8;
    std::string latin1;
  };
  const Case cases[] = {
      {std::string("\xE6\xF8\xE5\r\nx\0", 7), "\xC3\xA6\xC3\xB8\xC3\xA5\nx", "\xE6\xF8\xE5\nx"},
      {std::string("a\0b", 3), "a", "a"},                       // the first NUL ends it
      {"pris \x80 5\r\r\n", "pris \xE2\x82\xAC 5\r\n", "pris ? 5\r\n"},  // € has no Latin-1 letter
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToUtf8(Bytes(c.clipboard)), c.utf8) << c.clipboard;
    EXPECT_EQ(TextToLatin1(Bytes(c.clipboard)), c.latin1) << c.clipboard;
  }
}

TEST(ClipboardConversion, TheDesktopsTextBecomesCfText) {
  struct Case {
    std::string desktop;
    bool latin1;
    std::string clipboard;  // with its NUL
  };
  const Case cases[] = {
      {"\xC3\xA6\xC3\xB8\xC3\xA5\nx", false, std::string("\xE6\xF8\xE5\r\nx\0", 7)},
      {"a\r\nb\n", false, std::string("a\r\nb\r\n\0", 7)},     // CR LF stays as it is
      {"\xCE\xA9 \xE2\x82\xAC", false, std::string("? \x80\0", 4)},  // Ω is not in Windows-1252
      {"\xFF\xFE", false, std::string("??\0", 3)},              // no UTF-8 at all
      {std::string("ab\0cd", 5), false, std::string("ab\0", 3)},
      {"\xE6\x85 \n", true, std::string("\xE6? \r\n\0", 6)},    // Latin-1's C1 controls
  };
  for (const Case& c : cases) {
    const auto out = c.latin1 ? TextFromLatin1(c.desktop) : TextFromUtf8(c.desktop);
    EXPECT_EQ(Text(out), c.clipboard) << c.desktop;
  }
}

std::vector<BYTE> PngOf(int width, int height, const std::vector<std::uint32_t>& argb) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(s);
  for (int y = 0; y < height; ++y)
    std::memcpy(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s), &argb[size_t(y) * width],
                size_t(width) * 4);
  cairo_surface_mark_dirty(s);
  std::vector<BYTE> png;
  cairo_surface_write_to_png_stream(
      s,
      [](void* out, const unsigned char* data, unsigned int n) {
        static_cast<std::vector<BYTE>*>(out)->insert(static_cast<std::vector<BYTE>*>(out)->end(), data, data + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(s);
  return png;
}

TEST(ClipboardConversion, APngBecomesABottomUpDibAndBitmapBytesAndBack) {
  // Opaque red, green; transparent (over white), opaque blue.
  const auto png = PngOf(2, 2, {0xFFFF0000, 0xFF00FF00, 0x00000000, 0xFF0000FF});
  const auto picture = PictureFromPng(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixels, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0xFFFFFF, 0x0000FF}));

  const auto dib = DibFromPicture(*picture);
  ASSERT_EQ(dib.size(), 40u + 16u);
  std::int32_t height = 0;
  std::memcpy(&height, dib.data() + 8, 4);
  EXPECT_EQ(height, 2);  // bottom-up: the first row of bits is the lower one
  std::uint32_t first = 0;
  std::memcpy(&first, dib.data() + 40, 4);
  EXPECT_EQ(first & 0xFFFFFF, 0xFFFFFFu);

  // Both of the clipboard's picture forms give the same PNG pixels back.
  for (const auto& again : {PngFromDib(dib), PngFromBitmapBytes(BitmapBytesFromPicture(*picture))}) {
    ASSERT_TRUE(again);
    const auto back = PictureFromPng(*again);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, picture->pixels);
  }
}

TEST(ClipboardConversion, DamagedOrOversizedPicturesAreRefusedBeforeDecoding) {
  const auto good = PngOf(3, 3, std::vector<std::uint32_t>(9, 0xFF102030));
  // The header of a larger picture, with its CRC right, so that only the
  // size check can refuse it before the decoder sets memory aside for it.
  auto withSize = [&](std::uint32_t w, std::uint32_t h) {
    auto png = good;
    for (int i = 0; i < 4; ++i) png[16 + i] = BYTE(w >> (24 - 8 * i)), png[20 + i] = BYTE(h >> (24 - 8 * i));
    std::uint32_t crc = 0xFFFFFFFF;
    for (int i = 12; i < 29; ++i) {
      crc ^= png[size_t(i)];
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    for (int i = 0; i < 4; ++i) png[29 + size_t(i)] = BYTE(crc >> (24 - 8 * i));
    return png;
  };
  // The CRC is right: the same size as the good one passes.
  EXPECT_TRUE(PictureFromPng(withSize(3, 3)));
  std::vector<BYTE> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<BYTE> flipped = good;
  flipped[good.size() - 20] ^= 0xFF;
  const std::vector<std::vector<BYTE>> refused = {
      {},
      Bytes("GIF89a not a png at all, but long enough to have a header"),
      truncated,
      flipped,
      withSize(100000, 100000),
      withSize(16384, 16384),  // each side allowed, but too many pixels in all
      withSize(0, 3),
  };
  for (const auto& png : refused) EXPECT_FALSE(PictureFromPng(png)) << png.size();
  EXPECT_TRUE(PictureFromPng(good));

  // A DIB whose bits are shorter than its header says, and bitmap bytes
  // whose size does not match.
  const Picture picture{2, 2, {1, 2, 3, 4}};
  auto dib = DibFromPicture(picture);
  dib.pop_back();
  EXPECT_FALSE(PngFromDib(dib));
  auto bitmap = BitmapBytesFromPicture(picture);
  bitmap.push_back(0);
  EXPECT_FALSE(PngFromBitmapBytes(bitmap));
}

}  // namespace
