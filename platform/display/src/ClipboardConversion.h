#pragma once
// What crosses between the clipboard's formats and the desktop's clipboard
// (the X CLIPBOARD selection): text as UTF-8 or Latin-1 with LF line ends,
// pictures as PNG. The desktop side is another program's bytes: every size
// is checked before anything is made of it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv::desktopclip {

// The most the bridge takes from another program, in bytes, and the largest
// picture it decodes.
inline constexpr std::size_t kMaxSelectionBytes = 64u << 20;
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 16 << 20;

// CF_TEXT's bytes (up to their first NUL) as the desktop has text: CR LF
// becomes LF.
std::string TextToUtf8(std::span<const BYTE> text);
std::string TextToLatin1(std::span<const BYTE> text);
// The desktop's text as CF_TEXT's bytes: LF becomes CR LF, a character
// outside Windows-1252 '?', a NUL ends it; the result ends with a NUL.
std::vector<BYTE> TextFromUtf8(std::string_view utf8);
std::vector<BYTE> TextFromLatin1(std::string_view latin1);

// A packed DIB (CF_DIB's bytes) or the clipboard's bitmap bytes (width,
// height, top-down 32-bit pixels) as PNG; nothing when they are damaged.
std::optional<std::vector<BYTE>> PngFromDib(std::span<const BYTE> dib);
std::optional<std::vector<BYTE>> PngFromBitmapBytes(std::span<const BYTE> bitmap);
std::optional<std::vector<BYTE>> PngFromBitmap(HBITMAP bitmap);

// A picture decoded from PNG: top-down 0x00RRGGBB pixels, transparent
// parts over white.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
// Nothing for bytes that are no PNG, a damaged one, or one larger than the
// limits (checked from its header before it is decoded).
std::optional<Picture> PictureFromPng(std::span<const BYTE> png);
// The picture as CF_DIB's bytes (a 32-bit bottom-up DIB) and as the
// clipboard's bitmap bytes.
std::vector<BYTE> DibFromPicture(const Picture& picture);
std::vector<BYTE> BitmapBytesFromPicture(const Picture& picture);

}  // namespace tv::desktopclip
