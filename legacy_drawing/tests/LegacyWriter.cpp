// The old formats, laid out field by field from the record tables.
#include "LegacyWriter.h"

#include "win32/ByteIO.h"

#include <algorithm>

namespace legacytest {

namespace {

using Blocks = std::array<std::vector<BYTE>, 13>;

// A rectangle with y upwards: t holds the largest y and b the smallest.
struct Rect4 {
  short l = 0, t = 0, r = 0, b = 0;
};

// Starts from the first point rather than from zeros, which would pull the origin into the box.
// Points (10, 20) and (-5, 40) give l -5, t 40, r 10, b 20. An object without points gets an
// all-zero box.
Rect4 BoundsOf(const Object& o) {
  if (o.points.empty()) return {};
  Rect4 r{o.points[0].x, o.points[0].y, o.points[0].x, o.points[0].y};
  for (const Pt& p : o.points) {
    r.l = std::min(r.l, p.x), r.r = std::max(r.r, p.x);
    r.t = std::max(r.t, p.y), r.b = std::min(r.b, p.y);
  }
  return r;
}

Rect4 Union(Rect4 a, Rect4 b) {
  return {std::min(a.l, b.l), std::max(a.t, b.t), std::max(a.r, b.r), std::min(a.b, b.b)};
}

// The field order left, top, right, bottom is the same in the object boxes and in the packed
// header.
void WriteRect(tv::ByteWriter& w, const Rect4& r) { w.I16(r.l), w.I16(r.t), w.I16(r.r), w.I16(r.b); }

// Blocks 0 to 10 and 12 of a drawing (10 with its chains only for a
// container).
Blocks LayOut(const Drawing& d, bool chains) {
  // Blocks 1 to 4 grow by exactly 10 bytes per object, so object i starts at 10 * i in each of
  // them. Blocks 5, 6 and 7 hold x, y and z as parallel lists of 16-bit words.
  Blocks b;
  std::size_t points = 0;
  for (std::size_t i = 0; i < d.objects.size(); ++i) {
    const Object& o = d.objects[i];
    const WORD at = static_cast<WORD>(10 * i);
    tv::ByteWriter e(b[1]);
    e.U8(o.type), e.U8(o.state), e.U8(o.selected), e.U8(0);
    // Bytes 6 and 7 of an entry hold the offset of its record in block 2, which equals the entry's
    // own offset.
    e.U16(static_cast<WORD>(d.firstLabel + i)), e.U16(at), e.U16(o.owner);

    tv::ByteWriter r(b[2]);
    r.U8(o.byte0), r.U8(0), r.U16(static_cast<WORD>(o.points.size()));
    if (o.type == 14) {
      // An image has no points or text; the handle written here has to be replaced when the file
      // is loaded.
      r.U32(kStaleHandle), r.U16(0);
    } else if (o.type == 4) {
      // Each offset is taken before its block grows. The first is in bytes, two per coordinate:
      // after a line of two points the text's point is at 4.
      r.U16(static_cast<WORD>(2 * points)), r.U16(static_cast<WORD>(b[8].size())), r.U16(static_cast<WORD>(b[9].size()));
      tv::ByteWriter t(b[8]);
      t.I16(o.height), t.I16(o.escapement), t.I16(o.orientation), t.U8(o.font), t.U8(o.pitch), t.U16(o.bits);
      // The extra byte is the terminating NUL, which the readers depend on.
      tv::ByteWriter(b[9]).Bytes(o.text.c_str(), o.text.size() + 1);
    } else {
      r.U16(static_cast<WORD>(2 * points)), r.U8(o.width), r.U8(o.style), r.U8(o.brush), r.U8(o.bkMode);
    }
    tv::ByteWriter rr(b[3]);
    rr.U8(o.layer), rr.U8(0), WriteRect(rr, BoundsOf(o));
    tv::ByteWriter c(b[4]);
    c.Bytes(o.colours.data(), o.colours.size()), c.U8(0);
    for (const Pt& p : o.points) {
      tv::ByteWriter(b[5]).I16(p.x), tv::ByteWriter(b[6]).I16(p.y), tv::ByteWriter(b[7]).I16(p.z);
      ++points;
    }
  }
  // An image's byte count is the word after its record: the next record's
  // first word, or two bytes more after the last record.
  for (std::size_t i = 0; i < d.objects.size(); ++i) {
    // Runs as a second pass because the next record must exist before its first word is replaced.
    // An image at index 1 has its count at byte 20. That overwrites byte0 of the object after it,
    // so a text of several lines must not directly follow an image.
    if (d.objects[i].type != 14) continue;
    const std::size_t at = 10 * i + 10;
    if (at + 2 > b[2].size()) b[2].resize(at + 2);
    tv::ByteWriter(b[2]).PatchU16(at, static_cast<WORD>(d.objects[i].image.size()));
  }
  for (const MObject& m : d.mobjects) {
    tv::ByteWriter w(b[0]);
    // A fixed part of 18 bytes with the member count at offset 4, followed by one label word per
    // member.
    w.U8(m.state), w.Zeros(3), w.U16(static_cast<WORD>(m.members.size())), w.Zeros(12);
    for (WORD l : m.members) w.U16(l);
  }
  if (chains) {
    // Room for 256 layers of 4 bytes: the offsets of the layer's first and last link. Links start
    // at 1024, so 0 can stand for no link.
    b[10].assign(1024, 0);
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
      const int layer = d.objects[i].layer;
      tv::ByteWriter w(b[10]);
      const WORD at = static_cast<WORD>(b[10].size());
      // The old last link must be read before the head is changed. A link is 8 bytes: label, entry
      // offset, next, previous. With objects 0, 1 and 3 on layer 0, their links lie at 1024, 1032
      // and 1048, and the next word of 1032 becomes 1048.
      const WORD last = GetU16(b[10], 4 * layer + 2);
      w.U16(static_cast<WORD>(d.firstLabel + i)), w.U16(static_cast<WORD>(10 * i)), w.U16(0), w.U16(last);
      if (last) PutU16(b[10], last + 4, at);
      else PutU16(b[10], 4 * layer, at);
      PutU16(b[10], 4 * layer + 2, at);
    }
  }
  b[12] = d.extra;
  return b;
}

// Rounds up to whole steps of 512 with a minimum: 0 gives 512, 513 gives 1024, and a chain block
// of 1064 used bytes gives 1536.
WORD AllocatedFor(int block, std::size_t used) {
  const std::size_t least = block == 10 ? 1536 : 512;
  return static_cast<WORD>(std::max(least, (used + 511) / 512 * 512));
}

// The field widths add up to 2552 bytes, the header size the load tests expect. Adding or dropping
// a field moves everything behind it, the face table included.
void WriteContainerHeader(tv::ByteWriter& w, const Drawing& d, const Blocks& b) {
  w.FixedString("BRISEL", 7), w.Zeros(5);
  for (int i = 0; i < 13; ++i) {
    const std::size_t used = i == 11 ? 8 : b[i].size();  // block 11's stored words claim entries
    w.U32(kStaleHandle), w.U16(static_cast<WORD>(used)), w.U16(AllocatedFor(i, used));
  }
  w.Zeros(16);  // full extent, mapping window
  w.I16(0), w.I16(0), w.I16(800), w.I16(600);
  w.I16(-32767), w.I16(32767), w.I16(32767), w.I16(-32767);
  w.U8(1);
  // One byte per layer, 0 for hidden and 1 for visible.
  for (int i = 0; i < 256; ++i) w.U8(d.hidden.count(i) ? 0 : 1);
  w.U8(1), w.U8(0), w.U8(0), w.U8(255), w.U8(2), w.Zeros(3), w.U8(255), w.U8(0), w.U8(0), w.U8(3), w.U8(0);
  w.U16(static_cast<WORD>(d.firstLabel + d.objects.size())), w.U16(static_cast<WORD>(d.mobjects.size() + 1));
  w.U8(d.defaultLayer), w.U8(0), w.Zeros(3), w.U8(0), w.U8(1), w.Zeros(3), w.U8(0), w.Zeros(3);
  w.U16(100), w.U16(0), w.U16(0), w.U8(0), w.U8(0x22), w.U16(4), w.Zeros(3), w.U8(255), w.U8(255), w.U8(255);
  const auto destroyed = std::count_if(d.objects.begin(), d.objects.end(), [](const Object& o) { return o.state == 3; });
  w.U16(static_cast<WORD>(destroyed)), w.U8(0), w.U8(0);
  w.Zeros(8), w.U16(0), w.U16(0), w.U8(1), w.U8(0), w.U8(2), w.U8(0);
  w.Zeros(8);
  w.I16(-32767), w.I16(32767), w.I16(32767), w.I16(-32767);
  w.Zeros(16);
  // Always 64 names of 32 bytes; places past the given faces are written empty.
  for (int i = 0; i < 64; ++i) w.FixedString(i < static_cast<int>(d.faces.size()) ? d.faces[i] : "", 32);
}

Rect4 PackedRect(const Drawing& d) {
  Rect4 r;
  // The first object's box starts the union, so the zeros of r do not widen it.
  for (std::size_t i = 0; i < d.objects.size(); ++i) r = i ? Union(r, BoundsOf(d.objects[i])) : BoundsOf(d.objects[i]);
  return r;
}

// Blocks 1 to 7 are always stored; 8, 9 and 12 only when they hold something.
bool StoredInPacked(int i, const Blocks& b) { return (i >= 1 && i <= 7) || ((i == 8 || i == 9 || i == 12) && !b[i].empty()); }

void AppendPackedBlocks(Image& img, const Blocks& b) {
  tv::ByteWriter w(img.bytes);
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
    if (!StoredInPacked(i, b)) continue;
    img.at[i] = img.bytes.size();
    w.Bytes(b[i].data(), b[i].size());
  }
}

}  // namespace

void PutU8(std::vector<BYTE>& b, std::size_t at, BYTE v) { b.at(at) = v; }
void PutU16(std::vector<BYTE>& b, std::size_t at, WORD v) {
  // Low byte first; at() throws when the offset is past the end, so a wrong test offset cannot
  // pass unnoticed.
  b.at(at) = static_cast<BYTE>(v), b.at(at + 1) = static_cast<BYTE>(v >> 8);
}
WORD GetU16(const std::vector<BYTE>& b, std::size_t at) { return static_cast<WORD>(b.at(at) | b.at(at + 1) << 8); }

Image ContainerFile(const Drawing& d) {
  const Blocks b = LayOut(d, true);
  Image img;
  img.at.fill(Image::npos);
  tv::ByteWriter w(img.bytes);
  WriteContainerHeader(w, d, b);
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
    img.at[i] = img.bytes.size();
    w.Bytes(b[i].data(), b[i].size());
  }
  // Image bytes follow the last block in object order with nothing between them; their lengths
  // stand only in block 2.
  img.imagesAt = img.bytes.size();
  for (const Object& o : d.objects)
    if (o.type == 14) w.Bytes(o.image.data(), o.image.size());
  return img;
}

Image PackedFile(const Drawing& d) {
  const Blocks b = LayOut(d, false);
  Image img;
  img.at.fill(Image::npos);
  tv::ByteWriter w(img.bytes);
  w.FixedString("BRISEL", 7), w.Zeros(5);
  for (int i = 0; i < 13; ++i) {
    // Empty blocks 8, 9 and 12 still get a descriptor, with 0 used and 512 allocated bytes, though
    // no data follows.
    const bool used = i != 0 && i != 10 && i != 11;
    w.U32(used ? kStaleHandle : 0), w.U16(static_cast<WORD>(used ? b[i].size() : 0));
    w.U16(used ? AllocatedFor(i, b[i].size()) : 0);
  }
  WriteRect(w, PackedRect(d));
  // The object count is at byte 124: 12 bytes of start, 13 descriptors of 8 and a rectangle of 8.
  w.U16(static_cast<WORD>(d.objects.size())), w.Zeros(2);
  AppendPackedBlocks(img, b);
  return img;
}

Image PackedMemory(const Drawing& d) {
  const Blocks b = LayOut(d, false);
  Image img;
  img.at.fill(Image::npos);
  // Descriptors here begin at byte 10 and take 6 bytes, as the handle word is 16 bits. The used
  // word of block 3 is at 30 instead of 40, and the object count at 96.
  img.descriptors = 10, img.descriptorStep = 6;
  tv::ByteWriter w(img.bytes);
  w.FixedString("BRISEL", 7), w.Zeros(3);
  for (int i = 0; i < 13; ++i) {
    const bool used = i != 0 && i != 10 && i != 11;
    w.U16(0xABCD), w.U16(static_cast<WORD>(used ? b[i].size() : 0)), w.U16(used ? AllocatedFor(i, b[i].size()) : 0);
  }
  WriteRect(w, PackedRect(d));
  w.U16(static_cast<WORD>(d.objects.size()));
  AppendPackedBlocks(img, b);
  return img;
}

}  // namespace legacytest
