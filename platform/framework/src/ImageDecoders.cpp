// The decoder table: signatures, the GDI's reader for bitmaps and
// gdk-pixbuf's loaders for the other formats, each to a 32-bit DIB section.
#include "ImageDecoders.h"

#include "Dib.h"
#include "GdiObjects.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>

namespace tv::image {
namespace {

constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;  // larger images are refused

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> signature) {
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// An empty 32-bit top-down DIB section and its pixels.
HBITMAP NewSection(int width, int height, std::uint8_t** bits) {
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxPixels) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!section || !pixels) {
    if (section) DeleteObject(section);
    return nullptr;
  }
  *bits = static_cast<std::uint8_t*>(pixels);
  return section;
}

bool IsBmp(std::span<const std::uint8_t> b) { return StartsWith(b, {'B', 'M'}); }
bool IsJpeg(std::span<const std::uint8_t> b) { return StartsWith(b, {0xFF, 0xD8, 0xFF}); }
bool IsPng(std::span<const std::uint8_t> b) { return StartsWith(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}); }
bool IsGif(std::span<const std::uint8_t> b) {
  return StartsWith(b, {'G', 'I', 'F', '8', '7', 'a'}) || StartsWith(b, {'G', 'I', 'F', '8', '9', 'a'});
}

// A BMP file as the GDI reads it, its rows then copied into the section.
// The GDI's pixels are 0x00RRGGBB, the section's BGRA bytes in the same
// order; a bitmap is opaque, and its alpha bytes say so for CImage's blending.
HBITMAP DecodeBmp(std::span<const std::uint8_t> bytes) {
  auto object = tv::gdi::BmpFile(bytes);
  if (!object) return nullptr;
  std::uint8_t* bits = nullptr;
  HBITMAP section = NewSection(object->width, object->height, &bits);
  if (!section) return nullptr;
  cairo_surface_flush(object->surface);
  auto* out = reinterpret_cast<std::uint32_t*>(bits);
  for (int y = 0; y < object->height; ++y) {
    const std::uint32_t* row = object->Row(y);
    for (int x = 0; x < object->width; ++x) *out++ = row[x] | 0xFF000000u;
  }
  return section;
}

// gdk-pixbuf's loader of one format over the bytes in memory; its RGB(A)
// rows become BGRA rows of the section, alpha kept (255 without one).
std::uint32_t BigEndian(std::span<const std::uint8_t> b, size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | b[at + i];
  return value;
}

// The pixel count a file's header announces, read before gdk-pixbuf
// allocates the image; -1 when the header is cut short.
std::int64_t AnnouncedPixels(const char* type, std::span<const std::uint8_t> b) {
  if (std::strcmp(type, "png") == 0) {
    return b.size() >= 24 ? std::int64_t(BigEndian(b, 16, 4)) * BigEndian(b, 20, 4) : -1;
  }
  if (std::strcmp(type, "gif") == 0) {
    return b.size() >= 10 ? std::int64_t(b[6] | b[7] << 8) * (b[8] | b[9] << 8) : -1;
  }
  // JPEG: the markers up to the first start-of-frame (C0..CF but C4, C8, CC).
  size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    const std::uint8_t marker = b[at + 1];
    const size_t length = BigEndian(b, at + 2, 2);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (at + 9 > b.size()) return -1;
      return std::int64_t(BigEndian(b, at + 5, 2)) * BigEndian(b, at + 7, 2);
    }
    if (length < 2) return -1;
    at += 2 + length;
  }
  return -1;
}

HBITMAP DecodeWithPixbuf(const char* type, std::span<const std::uint8_t> bytes) {
  const std::int64_t pixels = AnnouncedPixels(type, bytes);
  if (pixels <= 0 || pixels > kMaxPixels) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  if (!loader) return nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  // close also reports an image that ended early
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  HBITMAP section = nullptr;
  if (pixbuf && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    std::uint8_t* bits = nullptr;
    if ((channels == 3 || channels == 4) && (section = NewSection(width, height, &bits))) {
      for (int y = 0; y < height; ++y) {
        const guchar* from = pixels + size_t(y) * stride;
        std::uint8_t* to = bits + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, from += channels, to += 4) {
          to[0] = from[2];
          to[1] = from[1];
          to[2] = from[0];
          to[3] = channels == 4 ? from[3] : 255;
        }
      }
    }
  }
  g_object_unref(loader);
  return section;
}

HBITMAP DecodeJpeg(std::span<const std::uint8_t> b) { return DecodeWithPixbuf("jpeg", b); }
HBITMAP DecodePng(std::span<const std::uint8_t> b) { return DecodeWithPixbuf("png", b); }
HBITMAP DecodeGif(std::span<const std::uint8_t> b) { return DecodeWithPixbuf("gif", b); }

// The original's format ids: {b96b3cXX-0728-11d3-9d7b-0000f81ef32e}.
constexpr GUID FormatId(std::uint32_t low) {
  return GUID{0xB96B3C00u | low, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

const Decoder kDecoders[] = {
    {FormatId(0xAB), "BMP", "*.BMP;*.DIB;*.RLE", IsBmp, DecodeBmp},
    {FormatId(0xAE), "JPEG", "*.JPG;*.JPEG;*.JPE;*.JFIF", IsJpeg, DecodeJpeg},
    {FormatId(0xB0), "GIF", "*.GIF", IsGif, DecodeGif},
    {FormatId(0xAF), "PNG", "*.PNG", IsPng, DecodePng},
};

}  // namespace

std::span<const Decoder> Decoders() { return kDecoders; }

HBITMAP DecodeImage(std::span<const std::uint8_t> bytes) {
  for (const Decoder& decoder : kDecoders) {
    if (decoder.matches(bytes)) return decoder.decode(bytes);
  }
  return nullptr;
}

bool ReadImageBytes(IStream* stream, size_t limit, std::vector<std::uint8_t>& out) {
  if (limit > kMaxImageBytes) return false;
  const size_t wanted = limit > 0 ? limit : kMaxImageBytes + 1;  // one byte more shows a file too large
  std::vector<std::uint8_t> chunk(65536);
  while (out.size() < wanted) {
    ULONG got = 0;
    const ULONG ask = static_cast<ULONG>(std::min(chunk.size(), wanted - out.size()));
    if (FAILED(stream->Read(chunk.data(), ask, &got)) || got == 0) break;
    out.insert(out.end(), chunk.begin(), chunk.begin() + got);
  }
  return !out.empty() && out.size() <= kMaxImageBytes;
}

}  // namespace tv::image
