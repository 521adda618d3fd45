// Reaching a packed drawing's header and blocks for reading.
#include "Packed.h"

#include <cstring>

namespace grafex {

// Tells the two header kinds apart: 1 for plain, 2 for extended, 0 for neither. The size test
// comes first because the magic may be read only from a full header.
int PackedMagic(const Bytes& header) {
  if (header.size() < pk::kSize) return 0;
  const BYTE* p = header.At(pk::kMagic, sizeof pk::kPlainMagic);
  if (std::memcmp(p, pk::kPlainMagic, sizeof pk::kPlainMagic) == 0) return 1;
  if (std::memcmp(p, pk::kExMagic, sizeof pk::kExMagic) == 0) return 2;
  return 0;
}

// Locks the header and its blocks and checks them before any reader runs; damage raises
// SK_ERR_DATABASE. The readers below rely on these checks.
PackedView::PackedView(HPACKED packed) : handle_(packed) {
  header_ = Bytes(EngineLock(packed), EngineSize(packed));
  const int magic = PackedMagic(header_);
  if (magic == 0) Raise(SK_ERR_DATABASE);
  extended_ = magic == 2;
  // An extended header is longer than a plain one, so the size test in PackedMagic does not cover
  // it.
  if (extended_ && header_.size() < pk::kExSize) Raise(SK_ERR_DATABASE);
  for (int i : pk::kBlocks) {
    HGLOBAL h = blockHandle(i);
    const WORD n = used(i);
    // A missing block is fine as long as its descriptor claims no used bytes; its view then stays
    // empty.
    if (!h) {
      if (n != 0) Raise(SK_ERR_DATABASE);
      continue;
    }
    BYTE* data = EngineLock(h);
    if (n > EngineSize(h)) Raise(SK_ERR_DATABASE);
    // The view spans the used bytes, not the allocated ones, so leftovers behind them are out of
    // the readers' reach.
    blocks_[i] = Bytes(data, n);
  }
  // The smaller of the stated count and the entries that fit wins: a header claiming 10 objects
  // over a block of 6 entries gives 6.
  count_ = static_cast<WORD>(std::min<std::size_t>(header_.U16(pk::kCount), used(kObjects) / kEntrySize));
}

// A descriptor holds the block handle in its first four bytes, then the used size at 4 and the
// allocated size at 6, both as words.
HGLOBAL PackedView::blockHandle(int i) const { return HandleFromValue(header_.U32(pk::Descriptor(i))); }
WORD PackedView::used(int i) const { return header_.U16(pk::Descriptor(i) + 4); }
WORD PackedView::allocated(int i) const { return header_.U16(pk::Descriptor(i) + 6); }

std::string PackedView::String(const ObjectRecord& r) const {
  const Bytes& b = blocks_[kStrings];
  const std::size_t start = r.string();
  // Called for its range check alone: `start` must lie inside the block before the remaining
  // length b.size() - start is reckoned.
  b.At(start, 1);
  const BYTE* p = b.data() + start;
  const void* end = std::memchr(p, 0, b.size() - start);
  // A string must end within the used bytes; otherwise the search for its zero byte would have to
  // leave the block.
  if (!end) Raise(SK_ERR_DATABASE);
  return std::string(reinterpret_cast<const char*>(p), static_cast<const BYTE*>(end) - p);
}

std::vector<POINT> PackedView::Points(const ObjectEntry& e, const ObjectRecord& r) const {
  std::vector<POINT> pts;
  if (e.type == SK_BITMAP) return pts;
  const std::size_t first = r.firstPoint(), n = r.count();
  // firstPoint is a byte offset and count a number of points, two bytes per coordinate. With an
  // offset of 8 and 3 points, bytes 8 to 13 are checked in both blocks and read at 8, 10 and 12.
  blocks_[kPointsX].At(first, 2 * n);
  blocks_[kPointsY].At(first, 2 * n);
  pts.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    pts.push_back(POINT{blocks_[kPointsX].I16(first + 2 * i), blocks_[kPointsY].I16(first + 2 * i)});
  return pts;
}

std::vector<WORD> PackedView::Tags(const ObjectEntry& e, const ObjectRecord& r) const {
  std::vector<WORD> tags;
  // Bitmaps have neither points nor tags, so their record's point fields must not be followed.
  if (e.type == SK_BITMAP) return tags;
  const std::size_t first = r.firstPoint(), n = r.count();
  blocks_[kPointTags].At(first, 2 * n);
  for (std::size_t i = 0; i < n; ++i) tags.push_back(blocks_[kPointTags].U16(first + 2 * i));
  return tags;
}

// The entry comes first, since it leads to the record, rectangle and colours, and the record in
// turn to text, string and points. Text fields stay at their defaults for other types.
PackedObject ReadPackedObject(const PackedView& view, std::size_t index) {
  PackedObject o;
  o.entry = view.Entry(index);
  o.record = view.Record(o.entry);
  o.rect = view.Rect(o.entry);
  o.colours = view.Colours(o.entry);
  if (o.entry.type == SK_TEXT) {
    o.text = view.Text(o.record);
    o.string = view.String(o.record);
  }
  o.points = view.Points(o.entry, o.record);
  o.tags = view.Tags(o.entry, o.record);
  return o;
}

}  // namespace grafex
