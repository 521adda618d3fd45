// Bitmaps, icons and cursors from the files beside the script.
#include "Rc.h"

#include <tuple>

namespace rc {
namespace {

constexpr size_t kBitmapFileHeaderSize = 14;

// One image's entry in the file's directory. The two fields with double names hold planes and bit
// count in an icon file, the hot spot in a cursor file.
struct DirectoryEntry {
  uint8_t width, height, colors, reserved;
  uint16_t planesOrHotX, bitCountOrHotY;
  uint32_t size, offset;
};

// Planes and bits per pixel from the image's own header: a BITMAPINFOHEADER,
// or a PNG (one plane of 32 bits).
std::pair<uint16_t, uint16_t> ImageFormat(const std::vector<uint8_t>& image) {
  tv::ByteReader header(image.data(), image.size());
  // A PNG begins with its signature instead of the header size 40, so it takes this way out.
  if (header.U32() != 40) return {1, 32};
  // Skips width and height, four bytes each.
  header.Skip(8);
  const uint16_t planes = header.U16();
  const uint16_t bitCount = header.U16();
  return header.ok() ? std::make_pair(planes, bitCount) : std::make_pair(uint16_t{1}, uint16_t{32});
}

}  // namespace

// A bitmap resource holds the file without its 14-byte file header, so the result starts at the
// info header. The size check also asks for that header's first four bytes.
std::vector<uint8_t> BitmapBytes(const std::vector<uint8_t>& file, const Location& where) {
  if (file.size() < kBitmapFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') {
    Fail(where, "the bitmap file is not a BMP file");
  }
  return std::vector<uint8_t>(file.begin() + kBitmapFileHeaderSize, file.end());
}

// Splits the file into one resource for each image, followed by the group that lists them. Ids
// come from the caller's counter: three images with nextImageId at 5 get 5, 6 and 7, leave it at 8
// and return four resources.
std::vector<Resource> IconResources(const std::vector<uint8_t>& file, const ResId& name, bool cursor,
                                    uint16_t& nextImageId, const Location& where) {
  const char* kind = cursor ? "cursor" : "icon";
  tv::ByteReader in(file.data(), file.size());
  const uint16_t reserved = in.U16();
  const uint16_t type = in.U16();
  const uint16_t count = in.U16();
  // The type must match the kind asked for, so an icon file is refused where a cursor is wanted;
  // so is a file with no images.
  if (!in.ok() || reserved != 0 || type != (cursor ? 2 : 1) || count == 0) {
    Fail(where, std::string("the ") + kind + " file is not a" + (cursor ? " CUR" : "n ICO") + " file");
  }
  std::vector<DirectoryEntry> entries(count);
  for (DirectoryEntry& e : entries) {
    e.width = in.U8();
    e.height = in.U8();
    e.colors = in.U8();
    e.reserved = in.U8();
    e.planesOrHotX = in.U16();
    e.bitCountOrHotY = in.U16();
    e.size = in.U32();
    e.offset = in.U32();
  }
  if (!in.ok()) Fail(where, std::string("the ") + kind + " file's directory is cut short");

  std::vector<Resource> resources;
  Resource group;
  group.type.id = cursor ? 12 : 14;  // RT_GROUP_CURSOR, RT_GROUP_ICON
  group.name = name;
  group.where = where;
  tv::ByteWriter dir(group.bytes);
  dir.U16(0);
  dir.U16(cursor ? 2 : 1);
  dir.U16(count);
  for (const DirectoryEntry& e : entries) {
    // The offset is tested first so that the subtraction cannot wrap, and no 32-bit sum is formed
    // that could overflow. In a file of 100 bytes, offset 90 with size 20 fails, since only 10
    // bytes remain.
    if (e.offset > file.size() || e.size > file.size() - e.offset) {
      Fail(where, std::string("an image of the ") + kind + " file lies outside the file");
    }
    const std::vector<uint8_t> image(file.begin() + e.offset, file.begin() + e.offset + e.size);
    Resource r;
    r.type.id = cursor ? 1 : 3;  // RT_CURSOR, RT_ICON
    r.name.id = nextImageId++;
    r.where = where;
    tv::ByteWriter out(r.bytes);
    if (cursor) {
      // A cursor image starts with its hot spot; the group gives the height
      // of colour and mask images together, as the original does.
      out.U16(e.planesOrHotX);
      out.U16(e.bitCountOrHotY);
      const auto [planes, bitCount] = ImageFormat(image);
      dir.U16(e.width);
      dir.U16(static_cast<uint16_t>(e.height * 2));
      dir.U16(planes);
      dir.U16(bitCount);
      // Counts the four bytes of hot spot written before the image: 304 bytes of image are listed
      // as 308.
      dir.U32(e.size + 4);
    } else {
      auto [planes, bitCount] = std::make_pair(e.planesOrHotX, e.bitCountOrHotY);
      // If either field is zero, both are taken from the image itself.
      if (planes == 0 || bitCount == 0) std::tie(planes, bitCount) = ImageFormat(image);
      dir.U8(e.width);
      dir.U8(e.height);
      dir.U8(e.colors);
      dir.U8(0);
      dir.U16(planes);
      dir.U16(bitCount);
      dir.U32(e.size);
    }
    // Ties the group's entry to its image resource by id, where the file's directory has an
    // offset.
    dir.U16(r.name.id);
    out.Bytes(image.data(), image.size());
    resources.push_back(std::move(r));
  }
  // Moved only now, because dir fills group.bytes throughout the loop.
  resources.push_back(std::move(group));
  return resources;
}

}  // namespace rc
