// Icon resources read by hand: choosing the best image of an icon or cursor
// directory, and making an icon from one image record. Records come from
// resources and from files that callers unpack themselves, so every field
// is checked and a damaged record fails the call.
#include "Pixels.h"
#include "controls/ImageList.h"
#include "win32/ByteIO.h"

#include <cstdlib>
#include <optional>

using namespace tv::controls;

namespace {

// Picks the best image from an icon or cursor directory and turns a single image record into an
// HICON. The lookup scores the directory entries against the wanted size and depth and returns the
// id of the winner, whose record the caller then passes to CreateIconFromResourceEx. There the
// bitmap is decoded into separate colour and mask pictures, scaled if needed and handed to
// CreateIconIndirect. The two shorter functions forward to the Ex forms with default arguments.
constexpr int kDirectoryHeader = 6;
constexpr int kDirectoryEntry = 14;
constexpr int kLargestIcon = 256;

struct DirectoryEntry {
  int width;
  int height;
  int bpp;
  DWORD bytes;
  WORD id;
};

// The count is a single byte in the directory, so 256 colours are stored as 0 and give 8 bits.
// Other counts round up: 16 gives 4, 20 gives 5.
int BitsFromColorCount(int colors) {
  if (colors == 0) return 8;
  int bits = 0;
  while ((1 << bits) < colors && bits < 8) ++bits;
  return bits;
}

// One entry of an RT_GROUP_ICON (byte sizes, colour count, planes, bits)
// or RT_GROUP_CURSOR (16-bit sizes, the height doubled) directory.
std::optional<DirectoryEntry> ReadEntry(tv::ByteReader& in, bool icon) {
  DirectoryEntry e{};
  if (icon) {
    const int w = in.U8(), h = in.U8(), colors = in.U8();
    in.U8();
    in.U16();
    const int bits = in.U16();
    // A byte cannot hold 256, so 0 stands for it.
    e.width = w ? w : kLargestIcon;
    e.height = h ? h : kLargestIcon;
    e.bpp = bits ? bits : BitsFromColorCount(colors);
  } else {
    e.width = in.U16();
    // The stored height covers the picture and its mask: 64 means a cursor 32 high.
    e.height = in.U16() / 2;
    in.U16();
    e.bpp = in.U16();
    if (!e.bpp) e.bpp = 1;
  }
  e.bytes = in.U32();
  e.id = in.U16();
  if (!in.ok() || e.width <= 0 || e.height <= 0 || e.bytes == 0 || e.id == 0) return std::nullopt;
  return e;
}

// Lower is better: the size difference first, then how far the depth is
// from the one wanted (a deeper image than the display loses to any that
// fits).
long Score(const DirectoryEntry& e, int cx, int cy, int depth) {
  const long size = std::labs(long(e.width) - cx) + std::labs(long(e.height) - cy);
  const long colour = e.bpp > depth ? 64 + e.bpp : depth - e.bpp;
  // For depths up to 32 the colour part is at most 96, less than the 256 one pixel of size costs.
  // Wanting 32x32 at depth 32, a 32x32 image with 8 bits scores 24 and a 48x48 one with 32 bits
  // scores 32 * 256 = 8192.
  return size * 256 + colour;
}

}  // namespace

int LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags) {
  if (!presbits) return 0;
  tv::ByteReader header(presbits, kDirectoryHeader);
  const WORD reserved = header.U16(), type = header.U16(), count = header.U16();
  if (!header.ok() || reserved != 0 || type != (fIcon ? 1 : 2) || count == 0) return 0;
  // The directory tells its own length; that much the caller hands over.
  tv::ByteReader in(presbits + kDirectoryHeader, size_t(count) * kDirectoryEntry);
  const int defaultSize = GetSystemMetrics(fIcon ? SM_CXICON : SM_CXCURSOR);
  const int cx = cxDesired > 0 ? cxDesired : defaultSize, cy = cyDesired > 0 ? cyDesired : defaultSize;
  const int depth = (Flags & LR_MONOCHROME) ? 1 : 32;
  long best = -1;
  int bestId = 0;
  for (int i = 0; i < count; ++i) {
    auto entry = ReadEntry(in, fIcon);
    // One bad entry fails the whole lookup, even if a good one came before it.
    if (!entry) return 0;
    const long score = Score(*entry, cx, cy, depth);
    // The strict comparison keeps the earlier entry on a tie.
    if (best < 0 || score < best) best = score, bestId = entry->id;
  }
  return bestId;
}

int LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon) {
  return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, LR_DEFAULTCOLOR);
}

namespace {

struct IconPicture {
  Pixels color;
  Pixels mask;  // white = transparent
};

// BITMAPINFOHEADER of double height, colour table, XOR picture, AND mask.
std::optional<IconPicture> ReadIconImage(tv::ByteReader& in) {
  const DWORD headerSize = in.U32();
  const LONG width = in.I32(), doubleHeight = in.I32();
  const WORD planes = in.U16(), bpp = in.U16();
  const DWORD compression = in.U32();
  in.U32();
  in.U32();
  in.U32();
  DWORD colorsUsed = in.U32();
  in.U32();
  if (!in.ok() || headerSize < 40 || headerSize > 1024 || width <= 0 || width > kLargestIcon || doubleHeight <= 0 ||
      doubleHeight % 2 || doubleHeight / 2 > kLargestIcon || planes != 1 || compression != BI_RGB)
    return std::nullopt;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
  // Skips what a longer header adds after its first 40 bytes, so that reading goes on at the
  // colour table.
  in.Skip(headerSize - 40);
  const int height = doubleHeight / 2;
  // Zero means a full table: 16 entries at 4 bits.
  if (bpp <= 8 && colorsUsed == 0) colorsUsed = 1u << bpp;
  if (colorsUsed > (bpp <= 8 ? (1u << bpp) : 256u)) return std::nullopt;
  std::vector<std::uint32_t> palette(colorsUsed);
  for (auto& c : palette) c = in.U32() & 0xFFFFFF;
  // Rows are padded to 4 bytes: at width 17 and 4 bits, 68 bits take 12 bytes, and the mask's 17
  // bits take 4.
  const size_t xorStride = ((size_t(width) * bpp + 31) / 32) * 4, andStride = ((size_t(width) + 31) / 32) * 4;
  auto xorBits = in.View(xorStride * height);
  auto andBits = in.View(andStride * height);
  // Must come before the pixel loops, which index the two views without further length checks.
  if (!in.ok()) return std::nullopt;
  IconPicture out{Pixels(width, height), Pixels(width, height)};
  bool alpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom up, so y = 0 reads the last one.
    const std::uint8_t* row = xorBits.data() + xorStride * size_t(height - 1 - y);
    const std::uint8_t* maskRow = andBits.data() + andStride * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = 0;
      if (bpp == 32) {
        const std::uint8_t* q = row + size_t(x) * 4;
        p = (std::uint32_t(q[2]) << 16) | (std::uint32_t(q[1]) << 8) | q[0];
        // One nonzero alpha byte is enough to make alpha decide; if all are zero, the AND mask
        // still counts.
        if (q[3]) alpha = true;
      } else if (bpp == 24) {
        const std::uint8_t* q = row + size_t(x) * 3;
        p = (std::uint32_t(q[2]) << 16) | (std::uint32_t(q[1]) << 8) | q[0];
      } else {
        const int bit = x * bpp;
        // The leftmost pixel sits in the high bits: at 4 bits, x = 2 takes the upper half of byte
        // 1 and x = 3 the lower.
        const int index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
        // The table may be shorter than the depth allows, so an index can point past its end.
        if (size_t(index) >= palette.size()) return std::nullopt;
        p = palette[size_t(index)];
      }
      out.color.at(x, y) = p;
      out.mask.at(x, y) = ((maskRow[x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFF : 0;
    }
  }
  // A picture with an alpha channel tells transparency by alpha.
  if (alpha) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = xorBits.data() + xorStride * size_t(height - 1 - y);
      for (int x = 0; x < width; ++x) {
        // The mask has no partial transparency, so alpha is cut at the middle: 127 becomes clear,
        // 128 opaque.
        const bool clear = row[size_t(x) * 4 + 3] < 128;
        out.mask.at(x, y) = clear ? 0xFFFFFF : 0;
        // Colour under a transparent mask pixel is XORed onto the screen, so it must be black to
        // leave the background unchanged.
        if (clear) out.color.at(x, y) = 0;
      }
    }
  }
  return out;
}

}  // namespace

HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired,
                               int cyDesired, UINT Flags) {
  if (!presbits || dwResSize == 0 || (dwVer != 0x00030000 && dwVer != 0x00020000)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  tv::ByteReader in(presbits, dwResSize);
  POINT hotspot{0, 0};
  // A cursor record begins with its hotspot, ahead of the bitmap header; an icon has none and gets
  // its centre below.
  if (!fIcon) {
    hotspot.x = in.U16();
    hotspot.y = in.U16();
  }
  auto picture = ReadIconImage(in);
  if (!picture) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const int width = picture->color.width, height = picture->color.height;
  if (fIcon) hotspot = POINT{width / 2, height / 2};
  int cx = cxDesired, cy = cyDesired;
  // The system size only replaces a zero. Without LR_DEFAULTSIZE a zero falls through to the
  // picture's own size.
  if (Flags & LR_DEFAULTSIZE) {
    if (!cx) cx = GetSystemMetrics(fIcon ? SM_CXICON : SM_CXCURSOR);
    if (!cy) cy = GetSystemMetrics(fIcon ? SM_CYICON : SM_CYCURSOR);
  }
  if (cx <= 0) cx = width;
  if (cy <= 0) cy = height;
  if (cx != width || cy != height) {
    picture->color = Scaled(picture->color, cx, cy);
    picture->mask = Scaled(picture->mask, cx, cy);
    // The hotspot moves with the picture: x = 5 at width 32 becomes 5 * 48 / 32 = 7 at width 48.
    hotspot = POINT{hotspot.x * cx / width, hotspot.y * cy / height};
  }
  ICONINFO info{fIcon, DWORD(hotspot.x), DWORD(hotspot.y), MakeBitmap(picture->mask, true),
                MakeBitmap(picture->color, false)};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies, so both bitmaps are still ours to delete, whether or
  // not it succeeded.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return icon;
}

HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer) {
  return CreateIconFromResourceEx(presbits, dwResSize, fIcon, dwVer, 0, 0, LR_DEFAULTSIZE);
}
