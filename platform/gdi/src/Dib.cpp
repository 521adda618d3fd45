// Device-independent bitmap layouts.
#include "Dib.h"

#include "win32/ByteIO.h"

#include <algorithm>
#include <bit>

namespace tv::gdi {

namespace {

// Reads and writes device-independent bitmaps: their headers, colour tables and pixels of 1, 4, 8,
// 16, 24 or 32 bits. DibFromInfo and DibFromBytes turn a header into a DibFormat, and the pixel
// code works from that description and a pointer to the bits. Pixels pass through as 0xRRGGBB
// numbers, which DibPixel reads from a row and PutDibPixel stores into one. DibToBitmap converts a
// whole image into a bitmap's cairo surface. For a DIB section, PullFromDib fills the surface from
// the section's own bits, and PushToDib carries changed pixels back after drawing.
constexpr int kMaxSide = 32768;

// Position of the mask's lowest set bit: 0x03E0 gives 5. An empty mask gives 0, because
// countr_zero would return 32 and shifting a 32-bit value by that is undefined.
int Shift(DWORD mask) { return mask ? std::countr_zero(mask) : 0; }
int Bits(DWORD mask) { return mask ? std::popcount(mask) : 0; }

// Takes one colour channel out of a pixel and widens or narrows it to 8 bits. An empty mask reads
// as 0, which also keeps the division below away from zero.
std::uint32_t Channel(std::uint32_t value, DWORD mask) {
  if (!mask) return 0;
  const std::uint32_t v = (value & mask) >> Shift(mask);
  const int bits = Bits(mask);
  if (bits >= 8) return v >> (bits - 8);
  // Scales so that the full value becomes 255, rounding to nearest. For a 5-bit channel, 31 gives
  // (31 * 255 + 15) / 31 = 255 and 16 gives 4095 / 31 = 132; a plain shift left by 3 would leave
  // white at 248.
  return (v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
}

// The reverse of Channel: fits an 8-bit value to the mask's width by dropping low bits, then moves
// it into place. With mask 0x7C00, 132 becomes 132 >> 3 = 16 and is stored as 0x4000.
std::uint32_t Pack(std::uint32_t channel8, DWORD mask) {
  if (!mask) return 0;
  const int bits = Bits(mask);
  const std::uint32_t v = bits >= 8 ? channel8 << (bits - 8) : channel8 >> (8 - bits);
  return (v << Shift(mask)) & mask;
}

// Gives 16 bits the 5-5-5 layout and 32 bits the 8-8-8 layout, red first. BI_BITFIELDS formats
// bring their own masks, so they are left alone; other depths do not use masks.
void DefaultMasks(DibFormat& f) {
  if (f.compression == BI_BITFIELDS) return;
  if (f.bpp == 16) f.masks[0] = 0x7C00, f.masks[1] = 0x03E0, f.masks[2] = 0x001F;
  if (f.bpp == 32) f.masks[0] = 0xFF0000, f.masks[1] = 0x00FF00, f.masks[2] = 0x0000FF;
}

// Both header readers pass through here before they size a colour table or read masks. Height must
// already be made positive, with its sign kept in topDown. Run-length and other packed
// compressions are refused, since the pixel code finds a pixel by its position in the row. The
// side limit keeps a row's bit count small: 32768 * 32 is 1048576.
bool ValidShape(const DibFormat& f) {
  if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide) return false;
  if (f.bpp != 1 && f.bpp != 4 && f.bpp != 8 && f.bpp != 16 && f.bpp != 24 && f.bpp != 32) return false;
  if (f.compression != BI_RGB && !(f.compression == BI_BITFIELDS && (f.bpp == 16 || f.bpp == 32)))
    return false;
  return true;
}

}  // namespace

// Colours for a bitmap that brings none: black and white for 1 bit, the stock palette for the
// other depths up to 8, and an empty table above 8, where pixels hold their colour themselves.
std::vector<RGBQUAD> DefaultColors(int bpp, bool mono) {
  std::vector<RGBQUAD> colors;
  auto add = [&](int r, int g, int b) { colors.push_back(RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}); };
  if (bpp == 1) {
    add(0, 0, 0);
    add(255, 255, 255);
    (void)mono;
    return colors;
  }
  if (bpp > 8) return colors;
  auto palette = std::static_pointer_cast<PaletteObject>(Stock(DEFAULT_PALETTE));
  for (const auto& e : palette->entries) add(e.peRed, e.peGreen, e.peBlue);
  if (bpp == 8) {
    // A cube of six levels per channel, 0 to 255 in steps of 51, adds 216 colours after the
    // palette's.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
    // Greys fill the table up to 256. After a palette of 20 entries and the cube there are 236
    // colours, so 20 greys follow, from 0 to 190.
    for (int i = 0; colors.size() < 256; ++i) add(i * 10, i * 10, i * 10);
  }
  return colors;
}

// Reads a header and its colour table from the caller's memory. No length is passed, so that
// memory must hold the header, the masks and as many table entries as the header implies. A null
// pointer, an unknown header size or a refused shape gives nullopt.
std::optional<DibFormat> DibFromInfo(const BITMAPINFO* info, UINT usage) {
  if (!info) return std::nullopt;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  DibFormat f;
  const RGBQUAD* table = info->bmiColors;
  // The size field tells the headers apart. The core header has 16-bit sides, no compression field
  // and three-byte colours that start right after its 12 bytes.
  if (h.biSize == sizeof(BITMAPCOREHEADER)) {
    const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(info);
    f.width = core->bcWidth;
    f.height = core->bcHeight;
    f.bpp = core->bcBitCount;
    if (!ValidShape(f)) return std::nullopt;
    const auto* triples = reinterpret_cast<const RGBTRIPLE*>(reinterpret_cast<const BYTE*>(info) + 12);
    if (f.bpp <= 8)
      for (int i = 0; i < (1 << f.bpp); ++i)
        f.colors.push_back(RGBQUAD{triples[i].rgbtBlue, triples[i].rgbtGreen, triples[i].rgbtRed, 0});
    return f;
  }
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  f.width = h.biWidth;
  f.topDown = h.biHeight < 0;
  f.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  f.bpp = h.biBitCount;
  f.compression = h.biCompression;
  if (!ValidShape(f)) return std::nullopt;
  if (f.compression == BI_BITFIELDS) {
    const auto* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    // The three masks follow the header (a larger header holds them itself).
    if (h.biSize >= 52)
      masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(info) + 40);
    f.masks[0] = masks[0], f.masks[1] = masks[1], f.masks[2] = masks[2];
    table = reinterpret_cast<const RGBQUAD*>(masks + 3);
  } else {
    // The table starts where the header's own size says it ends, so longer headers are stepped
    // over correctly.
    table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    DefaultMasks(f);
  }
  if (f.bpp <= 8) {
    // A count of 0, or one larger than the depth can index, means a full table: 4 bits with
    // biClrUsed 0 reads 16 entries, with 10 it reads 10.
    const DWORD count = h.biClrUsed && h.biClrUsed <= (1u << f.bpp) ? h.biClrUsed : (1u << f.bpp);
    if (usage == DIB_PAL_COLORS) {
      const auto defaults = DefaultColors(4, false);
      const auto* indexes = reinterpret_cast<const WORD*>(table);
      // Here the table holds 16-bit palette indexes instead of colours. They are looked up in the
      // default colours, and the remainder keeps a large index inside that list.
      for (DWORD i = 0; i < count; ++i) f.colors.push_back(defaults[indexes[i] % defaults.size()]);
    } else {
      f.colors.assign(table, table + count);
    }
  }
  return f;
}

// Reads the same headers from a byte span, where the data may end early. The reader's ok() is
// tested before the shape is used and again at the end, so a cut-off header or table gives
// nullopt. On success, used receives the position just after the header, masks and colour table;
// it may be null.
std::optional<DibFormat> DibFromBytes(std::span<const std::uint8_t> bytes, size_t* used) {
  tv::ByteReader in(bytes);
  const DWORD size = in.U32();
  DibFormat f;
  if (size == 12) {
    f.width = in.U16();
    f.height = in.U16();
    in.U16();
    f.bpp = in.U16();
    if (!in.ok() || !ValidShape(f)) return std::nullopt;
    if (f.bpp <= 8)
      for (int i = 0; i < (1 << f.bpp); ++i) {
        RGBQUAD q{};
        q.rgbBlue = in.U8(), q.rgbGreen = in.U8(), q.rgbRed = in.U8();
        f.colors.push_back(q);
      }
  } else if (size >= 40 && size <= 124) {
    f.width = in.I32();
    const std::int32_t height = in.I32();
    in.U16();  // planes
    f.bpp = in.U16();
    f.compression = in.U32();
    in.Skip(12);  // image size, resolution
    const DWORD used_colors = in.U32();
    in.U32();
    // INT32_MIN has no positive counterpart in 32 bits, so it must be refused before the height is
    // negated below.
    if (!in.ok() || height == INT32_MIN) return std::nullopt;
    f.topDown = height < 0;
    f.height = height < 0 ? -height : height;
    if (!ValidShape(f)) return std::nullopt;
    if (f.compression == BI_BITFIELDS) {
      // The reader stands at byte 40 here. The masks lie there whether they follow a 40-byte
      // header or are part of a longer one; the rest of a longer header is then skipped by Seek.
      f.masks[0] = in.U32(), f.masks[1] = in.U32(), f.masks[2] = in.U32();
      if (size > 52) in.Seek(size);
    } else {
      DefaultMasks(f);
      in.Seek(size);
    }
    if (f.bpp <= 8) {
      const DWORD count = used_colors && used_colors <= (1u << f.bpp) ? used_colors : (1u << f.bpp);
      for (DWORD i = 0; i < count; ++i) {
        RGBQUAD q{};
        q.rgbBlue = in.U8(), q.rgbGreen = in.U8(), q.rgbRed = in.U8(), q.rgbReserved = in.U8();
        f.colors.push_back(q);
      }
    }
  } else {
    return std::nullopt;
  }
  if (!in.ok()) return std::nullopt;
  if (used) *used = in.position();
  return f;
}

// Returns pixel x of a row as 0xRRGGBB. An index past the end of the colour table reads as black.
std::uint32_t DibPixel(const DibFormat& f, const std::uint8_t* row, int x) {
  auto fromTable = [&](unsigned index) -> std::uint32_t {
    if (index >= f.colors.size()) return 0;
    const RGBQUAD& q = f.colors[index];
    return (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
  };
  switch (f.bpp) {
    // The leftmost pixel is in the highest bit: x = 10 is byte 1, bit 5. In 4 bits likewise, an
    // even x is in the high half of its byte.
    case 1: return fromTable((row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4: return fromTable((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 8: return fromTable(row[x]);
    case 16: {
      // Built byte by byte, low byte first, so the result does not depend on the row's alignment
      // or the machine's byte order.
      const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
      return (Channel(v, f.masks[0]) << 16) | (Channel(v, f.masks[1]) << 8) | Channel(v, f.masks[2]);
    }
    case 24: return (std::uint32_t(row[3 * x + 2]) << 16) | (std::uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    case 32: {
      const std::uint32_t v = row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
                              (std::uint32_t(row[4 * x + 3]) << 24);
      return (Channel(v, f.masks[0]) << 16) | (Channel(v, f.masks[1]) << 8) | Channel(v, f.masks[2]);
    }
    default: return 0;
  }
}

namespace {
// Finds the table entry with the smallest squared distance in red, green and blue. Equal distances
// keep the lowest index, and an exact match ends the search. An empty table gives 0. The largest
// distance, 3 * 255 * 255 = 195075, stays well below the starting value.
unsigned Nearest(const std::vector<RGBQUAD>& colors, std::uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  unsigned best = 0;
  int bestDistance = 1 << 30;
  for (unsigned i = 0; i < colors.size(); ++i) {
    const int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}
}  // namespace

// Stores a 0xRRGGBB colour as pixel x in the row's format. For table formats it takes the nearest
// colour, which costs a search of the table for each pixel.
void PutDibPixel(const DibFormat& f, std::uint8_t* row, int x, std::uint32_t p) {
  switch (f.bpp) {
    case 1: {
      const unsigned bit = 7 - (x & 7);
      // Several pixels share this byte, so its other bits are kept and just this pixel's bit is
      // replaced.
      row[x >> 3] = std::uint8_t((row[x >> 3] & ~(1u << bit)) | ((Nearest(f.colors, p) & 1) << bit));
      break;
    }
    case 4: {
      const unsigned shift = (x & 1) ? 0 : 4;
      row[x >> 1] = std::uint8_t((row[x >> 1] & ~(0xFu << shift)) | ((Nearest(f.colors, p) & 0xF) << shift));
      break;
    }
    case 8: row[x] = std::uint8_t(Nearest(f.colors, p)); break;
    case 16: {
      const std::uint32_t v = Pack((p >> 16) & 0xFF, f.masks[0]) | Pack((p >> 8) & 0xFF, f.masks[1]) |
                              Pack(p & 0xFF, f.masks[2]);
      row[2 * x] = std::uint8_t(v), row[2 * x + 1] = std::uint8_t(v >> 8);
      break;
    }
    case 24:
      row[3 * x] = std::uint8_t(p), row[3 * x + 1] = std::uint8_t(p >> 8), row[3 * x + 2] = std::uint8_t(p >> 16);
      break;
    case 32: {
      const std::uint32_t v = Pack((p >> 16) & 0xFF, f.masks[0]) | Pack((p >> 8) & 0xFF, f.masks[1]) |
                              Pack(p & 0xFF, f.masks[2]);
      // Bits outside the three masks are written as zero, so a fourth byte the caller had set is
      // lost when its pixel is rewritten.
      for (int i = 0; i < 4; ++i) row[4 * x + i] = std::uint8_t(v >> (8 * i));
      break;
    }
  }
}

// True when index 0 is black and index 1 is white, so that the stored bits can stand for those
// colours directly. The reverse order gives false.
bool IsBlackAndWhite(const DibFormat& f) {
  if (f.bpp != 1 || f.colors.size() < 2) return false;
  auto value = [](const RGBQUAD& q) { return (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue; };
  return value(f.colors[0]) == 0 && value(f.colors[1]) == 0xFFFFFF;
}

namespace {
// A row of a DIB of a colour table (1, 4 or 8 bits), as DibPixel reads
// each of its pixels.
void TableRow(const DibFormat& f, const std::uint8_t* row, int w, const std::uint32_t* table, std::uint32_t* out) {
  const unsigned bpp = unsigned(f.bpp), perByte = 8 / bpp, mask = (1u << bpp) - 1;
  for (int x = 0; x < w; ++x) {
    // Counts from the high end of the byte: at 4 bits, x = 4 shifts by 4 and x = 5 by 0. The
    // lookup below has no bounds check, so the table needs an entry for each possible index.
    const unsigned shift = 8 - bpp * (unsigned(x) % perByte + 1);
    out[x] = table[(row[unsigned(x) / perByte] >> shift) & mask];
  }
}
}  // namespace

// Converts the part that the DIB and the bitmap have in common; bitmap pixels beyond it keep their
// value. The bits must hold every row converted, as no length is checked here.
void DibToBitmap(const DibFormat& f, const std::uint8_t* bits, BitmapObject& bitmap) {
  // The pixels are written behind cairo's back: pending drawing has to reach memory first, and
  // mark_dirty afterwards tells cairo to drop what it had cached.
  cairo_surface_flush(bitmap.surface);
  const int w = std::min(f.width, bitmap.width), h = std::min(f.height, bitmap.height);
  // A colour table read once: indexes past its end are black, as DibPixel has them.
  const bool indexed = f.bpp == 1 || f.bpp == 4 || f.bpp == 8;
  std::uint32_t table[256] = {};
  for (unsigned i = 0; indexed && i < (1u << f.bpp) && i < f.colors.size(); ++i) {
    const RGBQUAD& q = f.colors[i];
    table[i] = (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
  }
  // Rows of the common formats (a colour table, 24 bits, 32 bits in the
  // usual order) are read without asking for each pixel's format: a
  // bitmap or icon loaded at each start is converted a row at a time.
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = bits + f.RowOffset(y);
    std::uint32_t* out = bitmap.Row(y);
    if (indexed) {
      TableRow(f, row, w, table, out);
    } else if (f.bpp == 24) {
      for (int x = 0; x < w; ++x)
        out[x] = (std::uint32_t(row[3 * x + 2]) << 16) | (std::uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    } else if (f.bpp == 32 && f.masks[0] == 0xFF0000 && f.masks[1] == 0xFF00 && f.masks[2] == 0xFF) {
      for (int x = 0; x < w; ++x)
        out[x] = (std::uint32_t(row[4 * x + 2]) << 16) | (std::uint32_t(row[4 * x + 1]) << 8) | row[4 * x];
    } else {
      for (int x = 0; x < w; ++x) out[x] = DibPixel(f, row, x);
    }
    // Monochrome bitmaps keep the same 32-bit rows, so each converted colour is reduced by ToMono
    // as a second pass over the row.
    if (bitmap.mono)
      for (int x = 0; x < w; ++x) out[x] = ToMono(out[x]);
  }
  cairo_surface_mark_dirty(bitmap.surface);
}

std::shared_ptr<BitmapObject> BitmapFromDib(const DibFormat& f, const std::uint8_t* bits, bool mono) {
  auto bitmap = NewBitmap(f.width, f.height, mono);
  DibToBitmap(f, bits, *bitmap);
  return bitmap;
}

// A DIB section's own bits and its surface.
void BitmapObject::PullFromDib() {
  if (!dibSection) return;
  DibFormat f;
  f.width = width;
  f.height = height;
  f.topDown = dibHeader.biHeight < 0;
  f.bpp = dibHeader.biBitCount;
  f.compression = dibHeader.biCompression;
  std::copy(bitfields, bitfields + 3, f.masks);
  f.colors = dibColors;
  DibToBitmap(f, dibBits.data(), *this);
}

// Writes the surface back into the section's bits after drawing. The flush makes cairo finish its
// drawing before the rows are read.
void BitmapObject::PushToDib() {
  if (!dibSection) return;
  DibFormat f;
  f.width = width;
  f.height = height;
  f.topDown = dibHeader.biHeight < 0;
  f.bpp = dibHeader.biBitCount;
  f.compression = dibHeader.biCompression;
  std::copy(bitfields, bitfields + 3, f.masks);
  f.colors = dibColors;
  cairo_surface_flush(surface);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = dibBits.data() + f.RowOffset(y);
    const std::uint32_t* in = Row(y);
    for (int x = 0; x < width; ++x) {
      // Bits the caller wrote keep their value when the pixel did not change.
      if ((DibPixel(f, row, x) & 0xFFFFFF) == (in[x] & 0xFFFFFF)) continue;
      PutDibPixel(f, row, x, in[x] & 0xFFFFFF);
    }
  }
}

}  // namespace tv::gdi
