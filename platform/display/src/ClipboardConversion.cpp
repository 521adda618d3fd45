// Text and pictures between the clipboard's formats and the desktop's.
#include "ClipboardConversion.h"

#include "Dib.h"
#include "win32/ByteIO.h"
#include "win32/WinText.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace tv::desktopclip {

namespace {

// Turns clipboard bytes into UTF-8, Latin-1 or PNG for the desktop, and the desktop's data back
// into clipboard bytes. Outgoing text is cut at its NUL and loses the CR of each CR LF; incoming
// text gets both back. Outgoing pictures are unpacked to 0x00RRGGBB pixels and meet in EncodePng,
// while an incoming PNG becomes a Picture from which the DIB or bitmap bytes are written. Picture
// sizes pass PictureFits before pixel arrays are allocated, and a picture that cannot be converted
// gives nullopt.
std::string_view UpToNul(std::span<const BYTE> text) {
  const auto end = std::find(text.begin(), text.end(), BYTE{0});
  return std::string_view(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(end - text.begin()));
}

// Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
std::string WithoutCarriageReturns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
  return out;
}

// Windows-1252 text as CF_TEXT holds it: a lone LF gets its CR, a NUL ends it.
std::vector<BYTE> AsClipboardText(std::string_view ansi) {
  std::vector<BYTE> out;
  // Room for one added CR per sixteen characters and the final NUL; text with more line breaks
  // just makes the vector grow.
  out.reserve(ansi.size() + ansi.size() / 16 + 1);
  for (size_t i = 0; i < ansi.size() && ansi[i] != '\0'; ++i) {
    // A pair that is already CR LF passes unchanged, so nothing is doubled. "a\nb" becomes five
    // bytes: a, CR, LF, b, NUL.
    if (ansi[i] == '\n' && (i == 0 || ansi[i - 1] != '\r')) out.push_back('\r');
    out.push_back(static_cast<BYTE>(ansi[i]));
  }
  out.push_back(0);
  return out;
}

// Windows-1252 bytes that Latin-1 has as well (0xA0..0xFF, ASCII) pass;
// the rest of 0x80..0x9F has no Latin-1 letter.
bool SameInLatin1(unsigned char c) { return c < 0x80 || c >= 0xA0; }

// Cairo hands over the PNG in pieces, so each call appends to the vector behind closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<BYTE>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The reading position in a PNG held in memory. ReadBytes keeps at no greater than bytes.size(),
// so the subtraction there cannot wrap.
struct PngSource {
  std::span<const BYTE> bytes;
  size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<PngSource*>(closure);
  // Cairo needs exactly length bytes, so a truncated PNG ends as a read error and not as a short
  // read.
  if (source->bytes.size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->bytes.data() + source->at, length);
  source->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Top-down 0x00RRGGBB pixels as PNG.
std::optional<std::vector<BYTE>> EncodePng(int width, int height, const std::uint32_t* pixels, size_t rowPixels) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo returns an error surface and not null on failure, which is why the status is tested and
  // the surface is destroyed on this path too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are copied one by one because cairo chooses the stride of its image, while the source
  // advances by rowPixels.
  for (int y = 0; y < height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride), pixels + static_cast<size_t>(y) * rowPixels,
                static_cast<size_t>(width) * 4);
  // Cairo must be told that the pixels were changed behind its back before it reads them again.
  cairo_surface_mark_dirty(surface);
  std::vector<BYTE> png;
  const bool ok = cairo_surface_write_to_png_stream(surface, &AppendBytes, &png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return png;
}

// The product is taken in 64 bits: in 32 bits, 65536 x 65536 would come out as 0 and pass. Zero
// and negative sides are refused, so callers may cast the sides to size_t afterwards.
bool PictureFits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// The size a PNG's header claims, read before anything is decoded.
bool PngHeaderFits(std::span<const BYTE> png) {
  static constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, name 4, data 13, checksum
  // 4. With them present, the fixed offsets below stay in range.
  if (png.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) return false;
  // PNG numbers are big-endian: the bytes 00 00 01 00 read as 256.
  auto big = [&](size_t at) {
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
           png[at + 3];
  };
  if (big(8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) return false;
  // Width and height are the first two fields of the IHDR data, at bytes 16 and 20.
  return PictureFits(big(16), big(20));
}

}  // namespace

std::string TextToUtf8(std::span<const BYTE> text) { return WithoutCarriageReturns(AnsiToUtf8(UpToNul(text))); }

// The result stays one byte per character: 0xE5 passes as it is, while 0x80, the euro sign in
// Windows-1252, becomes '?'.
std::string TextToLatin1(std::span<const BYTE> text) {
  std::string out = WithoutCarriageReturns(UpToNul(text));
  for (char& c : out)
    if (!SameInLatin1(static_cast<unsigned char>(c))) c = '?';
  return out;
}

std::vector<BYTE> TextFromUtf8(std::string_view utf8) { return AsClipboardText(Utf8ToAnsi(utf8)); }

std::vector<BYTE> TextFromLatin1(std::string_view latin1) {
  std::string ansi(latin1);
  // In Latin-1 the bytes 0x80 to 0x9F are control codes; left alone, they would show as unrelated
  // Windows-1252 characters.
  for (char& c : ansi)
    if (!SameInLatin1(static_cast<unsigned char>(c))) c = '?';
  return AsClipboardText(ansi);
}

std::optional<std::vector<BYTE>> PngFromDib(std::span<const BYTE> dib) {
  size_t used = 0;
  const auto format = gdi::DibFromBytes(dib, &used);
  // used is where the pixels begin. Testing it against the size first keeps the subspan below
  // valid.
  if (!format || used > dib.size() || !PictureFits(format->width, format->height)) return std::nullopt;
  const std::span<const BYTE> bits = dib.subspan(used);
  // A block shorter than its header promises is refused here, before the loop reads any rows.
  if (bits.size() < format->ImageSize()) return std::nullopt;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(format->width) * static_cast<size_t>(format->height));
  for (int y = 0; y < format->height; ++y) {
    const BYTE* row = bits.data() + format->RowOffset(y);
    for (int x = 0; x < format->width; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(format->width) + static_cast<size_t>(x)] =
          gdi::DibPixel(*format, row, x) & 0xFFFFFF;
  }
  return EncodePng(format->width, format->height, pixels.data(), static_cast<size_t>(format->width));
}

// Reads the layout that BitmapBytesFromPicture writes: width, height, then top-down 32-bit pixels.
// The length must match exactly, so a 2 x 2 picture takes 8 + 16 = 24 bytes, and one byte more or
// less gives nullopt.
std::optional<std::vector<BYTE>> PngFromBitmapBytes(std::span<const BYTE> bitmap) {
  ByteReader r(bitmap);
  const std::uint32_t width = r.U32(), height = r.U32();
  if (!r.ok() || !PictureFits(width, height) || r.remaining() != std::size_t{width} * height * 4) return std::nullopt;
  std::vector<std::uint32_t> pixels(std::size_t{width} * height);
  for (std::uint32_t& p : pixels) p = r.U32() & 0xFFFFFF;
  return EncodePng(static_cast<int>(width), static_cast<int>(height), pixels.data(), width);
}

std::optional<std::vector<BYTE>> PngFromBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (!GetObject(bitmap, sizeof bm, &bm) || !PictureFits(bm.bmWidth, bm.bmHeight)) return std::nullopt;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = -bm.bmHeight;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
  // GetDIBits returns the number of rows it copied; anything but the full height counts as
  // failure.
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS) !=
      bm.bmHeight)
    return std::nullopt;
  // The fourth byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared to give
  // EncodePng's 0x00RRGGBB.
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  return EncodePng(bm.bmWidth, bm.bmHeight, pixels.data(), static_cast<size_t>(bm.bmWidth));
}

std::optional<Picture> PictureFromPng(std::span<const BYTE> png) {
  // Decoding allocates the whole image, so the claimed size is tested first and a small file
  // cannot ask for a huge one.
  if (!PngHeaderFits(png)) return std::nullopt;
  PngSource source{png};
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(&ReadBytes, &source);
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(decoded);
    return std::nullopt;
  }
  Picture picture;
  picture.width = cairo_image_surface_get_width(decoded);
  picture.height = cairo_image_surface_get_height(decoded);
  // The array and the second surface are sized from the decoded image, so its own dimensions are
  // tested as well.
  if (!PictureFits(picture.width, picture.height)) {
    cairo_surface_destroy(decoded);
    return std::nullopt;
  }
  // Transparent parts over white, as a pasted picture shows on paper.
  cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
  cairo_t* cr = cairo_create(flat);
  // White goes down first and the picture is then blended over it: black at half opacity comes out
  // mid-grey, and fully transparent pixels stay white.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, decoded, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(decoded);
  // Drawing still pending in cairo must reach memory before the pixels are read directly.
  cairo_surface_flush(flat);
  const unsigned char* data = cairo_image_surface_get_data(flat);
  const int stride = cairo_image_surface_get_stride(flat);
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] =
          row[x] & 0xFFFFFF;
  }
  cairo_surface_destroy(flat);
  return picture;
}

// Writes a 40-byte BITMAPINFOHEADER followed by the pixels. Four-byte pixels need no row padding,
// so a 2 x 2 picture takes 40 + 16 = 56 bytes.
std::vector<BYTE> DibFromPicture(const Picture& picture) {
  std::vector<BYTE> out;
  out.reserve(40 + picture.pixels.size() * 4);
  ByteWriter w(out);
  w.U32(40);
  w.I32(picture.width);
  w.I32(picture.height);  // bottom-up, as most readers of CF_DIB expect
  w.U16(1);
  w.U16(32);
  w.U32(BI_RGB);
  w.U32(static_cast<std::uint32_t>(picture.pixels.size() * 4));
  w.I32(3780);  // 96 dpi in pixels per metre
  w.I32(3780);
  w.U32(0);
  w.U32(0);
  // The positive height in the header promises the bottom row first, so this loop must run
  // upwards; the picture itself is stored top-down.
  for (int y = picture.height - 1; y >= 0; --y)
    for (int x = 0; x < picture.width; ++x)
      w.U32(picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)]);
  return out;
}

// Unlike the DIB, this form keeps the rows top-down, so the pixels are written in stored order
// after the two sizes.
std::vector<BYTE> BitmapBytesFromPicture(const Picture& picture) {
  std::vector<BYTE> out;
  out.reserve(8 + picture.pixels.size() * 4);
  ByteWriter w(out);
  w.U32(static_cast<std::uint32_t>(picture.width));
  w.U32(static_cast<std::uint32_t>(picture.height));
  for (std::uint32_t p : picture.pixels) w.U32(p);
  return out;
}

}  // namespace tv::desktopclip
