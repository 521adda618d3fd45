/*
 * Turns the bytes of an AVI file into complete 32-bit pictures, one for each video frame.
 * ReadAviClip walks the nested chunks with ReadChunks, takes the first video stream's format
 * through ReadFormat, and then decodes that stream's chunks in file order. One working picture is
 * carried from frame to frame, because RLE8 data may change only part of it and an empty chunk
 * changes nothing; a copy is stored after each frame. Sizes are checked before data is used, and a
 * failed check gives up the whole clip rather than returning part of it.
 */
#include "AnimateClip.h"

#include "win32/ByteIO.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tv::cc {

namespace {

// Bounds the memory for one picture: 4096 by 4096 pixels of four bytes are 64 MB. It also keeps
// the int arithmetic on widths and heights far from overflow.
constexpr int kMaxSide = 4096;
// Each frame is stored as a full picture, even one made by an empty chunk, so tiny chunks could
// otherwise ask for endless memory.
constexpr std::size_t kMaxFrames = 100000;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;

// Puts the first character in the low byte, to compare equal with a little-endian 32-bit read:
// "RIFF" gives 0x46464952. The array size of 5 admits only four characters and the terminator.
std::uint32_t FourCC(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
         std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// A view, not a copy: data points into the caller's bytes and is valid only as long as they are.
struct Chunk {
  std::uint32_t id = 0;
  std::uint32_t listType = 0;  // for RIFF and LIST chunks
  std::span<const std::uint8_t> data;  // after the list type for lists
};

// The chunks of a list body, each size checked against what is left; a
// chunk that runs past the end makes the whole list unreadable.
std::optional<std::vector<Chunk>> ReadChunks(std::span<const std::uint8_t> body) {
  std::vector<Chunk> chunks;
  ByteReader r(body);
  while (r.remaining() >= 8) {
    Chunk chunk;
    chunk.id = r.U32();
    const std::uint32_t size = r.U32();
    if (size > r.remaining()) return std::nullopt;
    chunk.data = r.View(size);
    if (chunk.id == FourCC("LIST")) {
      // The size of a list counts its four-byte type, so a smaller one cannot be a list.
      if (size < 4) return std::nullopt;
      ByteReader inner(chunk.data);
      chunk.listType = inner.U32();
      chunk.data = chunk.data.subspan(4);
    }
    chunks.push_back(chunk);
    // Chunks start at even offsets.
    if ((size & 1) && r.remaining() > 0) r.Skip(1);
  }
  // Leftover bytes too few for another header fail the list. In a 12-byte body, a chunk of size 3
  // fits (8 + 3 + 1 pad), but one of size 2 leaves 2 bytes over and is refused.
  if (!r.ok() || r.remaining() != 0) return std::nullopt;
  return chunks;
}

// Returns the first match, or null. The pointer goes into the given vector, which must outlive it.
// Ordinary chunks have list type 0, so the default finds those.
const Chunk* Find(const std::vector<Chunk>& chunks, std::uint32_t id, std::uint32_t listType = 0) {
  for (const Chunk& c : chunks)
    if (c.id == id && c.listType == listType) return &c;
  return nullptr;
}

struct Format {
  int width = 0;
  int height = 0;  // positive: rows bottom up
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;
};

// Reads the fixed fields in one go and asks once afterwards whether the data was long enough; no
// field is trusted before that check.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> strf) {
  ByteReader r(strf);
  const std::uint32_t headerSize = r.U32();
  Format f;
  f.width = static_cast<std::int32_t>(r.U32());
  const std::int32_t height = static_cast<std::int32_t>(r.U32());
  r.U16();  // planes
  f.bitCount = r.U16();
  f.compression = r.U32();
  r.Skip(12);  // image size, resolution
  std::uint32_t colours = r.U32();
  r.U32();  // important colours
  if (!r.ok() || headerSize < 40 || headerSize > strf.size()) return std::nullopt;
  // This value has no positive counterpart, so negating it below would overflow.
  if (height == INT32_MIN) return std::nullopt;
  f.topDown = height < 0;
  f.height = height < 0 ? -height : height;
  if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide) return std::nullopt;
  const bool rgb = f.compression == kRgb && (f.bitCount == 8 || f.bitCount == 24 || f.bitCount == 32);
  // Top-down RLE8 is refused because DecodeRle8 counts its rows from the bottom.
  const bool rle = f.compression == kRle8 && f.bitCount == 8 && !f.topDown;
  if (!rgb && !rle) return std::nullopt;
  if (f.bitCount == 8) {
    // Zero in the header stands for the full 256 colours of an 8-bit picture.
    if (colours == 0) colours = 256;
    if (colours > 256) return std::nullopt;
    // The palette begins after the header's stated size, which may be more than the 40 bytes read
    // so far.
    r.Seek(headerSize);
    for (std::uint32_t i = 0; i < colours; ++i) {
      const std::uint32_t quad = r.U32();
      f.palette.push_back(quad & 0x00FFFFFF);
    }
    if (!r.ok()) return std::nullopt;
    // Missing entries become black. With 256 entries, every byte value is a valid index, and the
    // decoders look colours up without a check.
    f.palette.resize(256, 0);
  }
  return f;
}

// Stored rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (120
// + 31) / 32 * 4 gives 16.
std::size_t Stride(const Format& f) { return ((static_cast<std::size_t>(f.width) * f.bitCount + 31) / 32) * 4; }

// Row y of the picture (0 = top) as stored.
std::size_t StoredRow(const Format& f, int y) { return f.topDown ? y : f.height - 1 - y; }

bool DecodeRgb(const Format& f, std::span<const std::uint8_t> data, std::vector<std::uint32_t>& out) {
  const std::size_t stride = Stride(f);
  // Checked once for the whole picture, so the row pointers below stay inside the data. Extra
  // bytes at the end are ignored.
  if (data.size() < stride * f.height) return false;
  for (int y = 0; y < f.height; ++y) {
    const std::uint8_t* row = data.data() + StoredRow(f, y) * stride;
    for (int x = 0; x < f.width; ++x) {
      std::uint32_t pixel;
      if (f.bitCount == 8) {
        pixel = f.palette[row[x]];
      } else {
        const std::uint8_t* p = row + x * (f.bitCount / 8);
        // Blue is stored first, so these three bytes form 0x00RRGGBB; the fourth byte of a 32-bit
        // pixel is dropped.
        pixel = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
      }
      out[static_cast<std::size_t>(y) * f.width + x] = pixel;
    }
  }
  return true;
}

// RLE8 draws over the previous frame: runs, literal runs, end of line, end
// of picture and deltas; anything outside the picture fails the frame.
bool DecodeRle8(const Format& f, std::span<const std::uint8_t> data, std::vector<std::uint32_t>& out) {
  ByteReader r(data);
  int x = 0, y = 0;  // y counts stored rows, bottom up
  // Every pixel drawn passes this check. A run may end exactly at the right edge, leaving x equal
  // to the width, but one more pixel fails.
  auto put = [&](std::uint8_t index) {
    if (x >= f.width || y >= f.height) return false;
    out[static_cast<std::size_t>(f.height - 1 - y) * f.width + x] = f.palette[index];
    ++x;
    return true;
  };
  while (r.remaining() >= 2) {
    const std::uint8_t count = r.U8();
    const std::uint8_t value = r.U8();
    // The bytes 3, 7 draw three pixels of colour 7. A first byte of 0 makes the second a code, or
    // from 3 upwards the number of literal pixels that follow.
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        if (!put(value)) return false;
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      const std::uint8_t dx = r.U8(), dy = r.U8();
      if (!r.ok()) return false;
      x += dx;
      y += dy;
      // Standing just past the last column or row is allowed, since an end code may follow;
      // drawing there is caught by put.
      if (x > f.width || y > f.height) return false;
    } else {
      const auto literal = r.View(value);
      if (!r.ok()) return false;
      for (std::uint8_t index : literal)
        if (!put(index)) return false;
      // Literal runs are padded to an even length, so three colour bytes are followed by one
      // filler.
      if (value & 1) r.Skip(1);
    }
  }
  // Data that ends without an end-of-picture code is accepted, provided no read ran short.
  return r.ok();
}

}  // namespace

std::optional<AviClip> ReadAviClip(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U32() != FourCC("RIFF")) return std::nullopt;
  const std::uint32_t riffSize = r.U32();
  // The RIFF size counts the four bytes of "AVI " as well, hence at least 4 and a body of riffSize
  // - 4 from offset 12. Bytes after that body are ignored.
  if (r.U32() != FourCC("AVI ") || !r.ok() || riffSize < 4 || riffSize - 4 > r.remaining()) return std::nullopt;
  auto top = ReadChunks(bytes.subspan(12, riffSize - 4));
  if (!top) return std::nullopt;
  const Chunk* hdrl = Find(*top, FourCC("LIST"), FourCC("hdrl"));
  const Chunk* movi = Find(*top, FourCC("LIST"), FourCC("movi"));
  if (!hdrl || !movi) return std::nullopt;
  auto headers = ReadChunks(hdrl->data);
  if (!headers) return std::nullopt;
  const Chunk* avih = Find(*headers, FourCC("avih"));
  if (!avih || avih->data.size() < 56) return std::nullopt;
  AviClip clip;
  clip.microSecPerFrame = ByteReader(avih->data).U32();
  // The first video stream gives the format and the frames' chunk names.
  std::optional<Format> format;
  // All streams are counted, not just video ones, because a stream's position gives its chunk
  // names. With sound first and video second, videoStream is 1 and frames are named "01db" or
  // "01dc".
  int stream = 0, videoStream = -1;
  for (const Chunk& c : *headers) {
    if (c.id != FourCC("LIST") || c.listType != FourCC("strl")) continue;
    auto strl = ReadChunks(c.data);
    if (!strl) return std::nullopt;
    const Chunk* strh = Find(*strl, FourCC("strh"));
    const Chunk* strf = Find(*strl, FourCC("strf"));
    if (!strh || strh->data.size() < 48) return std::nullopt;
    if (videoStream < 0 && ByteReader(strh->data).U32() == FourCC("vids")) {
      if (!strf) return std::nullopt;
      format = ReadFormat(strf->data);
      if (!format) return std::nullopt;
      videoStream = stream;
    }
    ++stream;
  }
  // Chunk names have two digits for the stream, so a number above 99 cannot be written.
  if (!format || videoStream > 99) return std::nullopt;
  clip.width = format->width;
  clip.height = format->height;
  const std::string prefix = {char('0' + videoStream / 10), char('0' + videoStream % 10)};
  auto isFrame = [&](std::uint32_t id) {
    return (id & 0xFFFF) == (std::uint32_t(std::uint8_t(prefix[0])) | std::uint32_t(std::uint8_t(prefix[1])) << 8) &&
           ((id >> 16) == ('d' | 'b' << 8) || (id >> 16) == ('d' | 'c' << 8));
  };
  // Starts black and keeps its content between frames, which partial RLE8 frames and empty chunks
  // depend on.
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(clip.width) * clip.height, 0);
  // The lambda receives itself as an argument so that it can descend into "rec " lists, whose
  // frames then join the others in file order.
  auto addFrames = [&](auto&& self, std::span<const std::uint8_t> body) -> bool {
    auto chunks = ReadChunks(body);
    if (!chunks) return false;
    for (const Chunk& c : *chunks) {
      if (c.id == FourCC("LIST") && c.listType == FourCC("rec ")) {
        if (!self(self, c.data)) return false;
        continue;
      }
      // Chunks of other streams, such as sound, are passed over.
      if (!isFrame(c.id)) continue;
      // An empty chunk repeats the previous picture.
      if (!c.data.empty()) {
        const bool ok = format->compression == kRle8 ? DecodeRle8(*format, c.data, picture)
                                                     : DecodeRgb(*format, c.data, picture);
        if (!ok) return false;
      }
      if (clip.frames.size() >= kMaxFrames) return false;
      clip.frames.push_back(picture);
    }
    return true;
  };
  // A clip without frames is a failure, so whoever gets a clip may use frames[0] unchecked.
  if (!addFrames(addFrames, movi->data) || clip.frames.empty()) return std::nullopt;
  return clip;
}

}  // namespace tv::cc
