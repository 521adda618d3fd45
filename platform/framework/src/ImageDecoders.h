#pragma once
// The platform's one set of image decoders, picked by a file's signature
// bytes: Windows bitmaps through the GDI's DIB reader, JPEG, PNG and GIF
// through gdk-pixbuf. CImage, OleLoadPicture and the image stand-ins all
// decode through it.
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tv::image {

struct Decoder {
  GUID format;              // the original's image format id (ImageFormatBMP, ...)
  const char* description;  // "BMP", "JPEG", ...
  const char* extensions;   // "*.BMP;*.DIB;*.RLE"
  bool (*matches)(std::span<const std::uint8_t> bytes);
  HBITMAP (*decode)(std::span<const std::uint8_t> bytes);
};

// Every decoder, in the order the file-type filters list them.
std::span<const Decoder> Decoders();

// A 32-bit top-down DIB section of the file's first image, or null for
// bytes that no decoder recognises or that are damaged.
HBITMAP DecodeImage(std::span<const std::uint8_t> bytes);

// Image files larger than this are refused.
constexpr size_t kMaxImageBytes = size_t(256) << 20;

// An image file's bytes from a stream: `limit` of them (fewer where the
// stream ends first), or with a limit of 0 up to the stream's end. False for
// no bytes at all and for more than kMaxImageBytes.
bool ReadImageBytes(IStream* stream, size_t limit, std::vector<std::uint8_t>& out);

}  // namespace tv::image
