// Packed drawings in engine form: reading them whole, building new ones, and
// the checked making of one from the raw bytes of a file or the clipboard.
#include "Packed.h"

#include "Geometry.h"
#include "Tables.h"

#include <algorithm>
#include <cstring>

namespace grafex {

namespace {

// A type passes only between SK_LINE and SK_BITMAP and if it is not SK_MOBJECT; ReadPackedContents
// relies on this to refuse a drawing with an entry of another kind.
void CheckType(const ObjectEntry& e) {
  if (e.type < SK_LINE || e.type > SK_BITMAP || e.type == SK_MOBJECT) Raise(SK_ERR_DATABASE);
}

// Takes a LONG so that the test runs before WriteObjects narrows a coordinate to 16 bits; 32767
// passes, 32768 does not.
bool FitsShort(LONG v) { return v >= -32768 && v <= 32767; }

// The engine blocks made so far for a new packed drawing, freed unless kept.
class MadeBlocks {
 public:
  // Runs during unwinding too, so a Raise halfway through building gives back each block made
  // until then. After Keep the list is empty and nothing is freed.
  ~MadeBlocks() {
    for (HGLOBAL h : made_) EngineFree(h);
  }
  HGLOBAL Alloc(std::size_t size) {
    HGLOBAL h = EngineAlloc(size);
    made_.push_back(h);
    return h;
  }
  // Belongs after the last step that can raise, since from here on the blocks are owned through
  // the packed header alone.
  void Keep() { made_.clear(); }

 private:
  std::vector<HGLOBAL> made_;
};

Bytes Whole(HGLOBAL h) { return Bytes(EngineLock(h), EngineSize(h)); }

// A descriptor holds the handle, then the used size at +4 and the allocated size at +6. A null
// handle gets allocated size 0, which FreeBlocks takes as nothing to free.
void SetDescriptor(const Bytes& header, int block, HGLOBAL h, std::size_t used) {
  const std::size_t o = pk::Descriptor(block);
  header.SetU32(o, HandleValue(h));
  header.SetU16(o + 4, static_cast<WORD>(used));
  header.SetU16(o + 6, h ? RecordedSize(EngineSize(h)) : 0);
}

// The byte sizes the objects need in each block.
struct BlockSizes {
  std::size_t n[kBlocks] = {};
};

// Must count just what WriteObjects writes. A text "abc" with 3 points adds 6 bytes to each of the
// three point blocks and 4 to the strings, its closing zero included.
BlockSizes SizesOf(const PackedContents& c) {
  BlockSizes s;
  for (const PackedObject& o : c.objects) {
    s.n[kObjects] += kEntrySize, s.n[kRecords] += kRecordSize, s.n[kRects] += kRectSize;
    s.n[kColours] += kColourSize;
    for (int b : {kPointsX, kPointsY, kPointTags}) s.n[b] += 2 * o.points.size();
    if (o.entry.type == SK_TEXT) s.n[kTextRecords] += kTextRecordSize, s.n[kStrings] += o.string.size() + 1;
  }
  s.n[kExtra] = c.extra.size();
  for (std::size_t n : s.n)
    if (n > kBlockLimit) Raise(SK_ERR_SEGMENT_LIMIT);
  return s;
}

// Writes the objects at dense offsets into the blocks' views.
void WriteObjects(const PackedContents& c, const Bytes* views) {
  std::size_t point = 0, text = 0, string = 0;
  for (std::size_t i = 0; i < c.objects.size(); ++i) {
    const PackedObject& o = c.objects[i];
    ObjectEntry e = o.entry;
    // The offsets that came with the entry belong to the blocks it was read from, so they are
    // replaced by the object's place in the new ones.
    e.record = static_cast<WORD>(i * kRecordSize);
    e.rect = static_cast<WORD>(i * kRectSize);
    e.colour = static_cast<WORD>(i * kColourSize);
    WriteEntryIn(views[kObjects], i * kEntrySize, e);
    ObjectRecord r = o.record;
    if (e.type != SK_BITMAP) {
      r.setFirstPoint(static_cast<WORD>(point));
      r.setCount(static_cast<WORD>(o.points.size()));
      // The offset counts bytes and runs on across objects: after a first object with 3 points the
      // next one starts at 6.
      for (std::size_t p = 0; p < o.points.size(); ++p, point += 2) {
        views[kPointsX].SetI16(point, static_cast<short>(o.points[p].x));
        views[kPointsY].SetI16(point, static_cast<short>(o.points[p].y));
        views[kPointTags].SetU16(point, p < o.tags.size() ? o.tags[p] : 0);
      }
    }
    if (e.type == SK_TEXT) {
      r.setTextRecord(static_cast<WORD>(text));
      r.setString(static_cast<WORD>(string));
      WriteTextRecordIn(views[kTextRecords], text, o.text);
      views[kStrings].Copy(string, o.string.c_str(), o.string.size() + 1);
      text += kTextRecordSize, string += o.string.size() + 1;
    }
    // Written only now because the record's point, text and string offsets were filled in above.
    WriteRecordIn(views[kRecords], e.record, r);
    WriteRectRecordIn(views[kRects], e.rect, o.rect);
    WriteColoursIn(views[kColours], e.colour, o.colours);
  }
}

// Frees every block the header names with an allocated size.
void FreeBlocks(const Bytes& header) {
  for (int i : pk::kBlocks)
    if (HGLOBAL h = HandleFromValue(header.U32(pk::Descriptor(i))); h && header.U16(pk::Descriptor(i) + 6) != 0)
      EngineFree(h);
}

}  // namespace

PackedContents ReadPackedContents(const PackedView& view) {
  PackedContents c;
  c.rect = view.rect();
  for (std::size_t i = 0; i < view.count(); ++i) {
    c.objects.push_back(ReadPackedObject(view, i));
    CheckType(c.objects.back().entry);
  }
  const Bytes& extra = view.block(kExtra);
  if (extra.size()) c.extra.assign(extra.data(), extra.data() + extra.size());
  if (view.extended()) {
    // A non-empty font table is also what later tells MakePacked and ReplacePacked to use the
    // extended header.
    const BYTE* p = view.header().At(pk::kFonts, pk::kFontCount * pk::kFontSize);
    c.fonts.assign(p, p + pk::kFontCount * pk::kFontSize);
  }
  return c;
}

HPACKED MakePacked(const PackedContents& c) {
  // Comes before the first allocation, so contents beyond the block limit raise with nothing to
  // undo.
  const BlockSizes sizes = SizesOf(c);
  MadeBlocks made;
  const bool extended = !c.fonts.empty();
  HPACKED packed = made.Alloc(extended ? pk::kExSize : pk::kSize);
  const Bytes header = Whole(packed);
  header.Copy(pk::kMagic, extended ? pk::kExMagic : pk::kPlainMagic, sizeof pk::kPlainMagic);
  header.SetRect(pk::kRect, c.rect);
  header.SetU16(pk::kCount, static_cast<WORD>(c.objects.size()));
  if (extended) header.Copy(pk::kFonts, c.fonts.data(), std::min(c.fonts.size(), pk::kFontCount * pk::kFontSize));
  Bytes views[kBlocks];
  for (int i : pk::kBlocks) {
    const std::size_t n = sizes.n[i];
    // A required block without content still gets one byte, so that it has a handle, while its
    // descriptor records 0 used bytes.
    HGLOBAL h = n || !pk::Optional(i) ? made.Alloc(std::max<std::size_t>(n, 1)) : nullptr;
    if (h) views[i] = Whole(h);
    SetDescriptor(header, i, h, n);
  }
  WriteObjects(c, views);
  if (!c.extra.empty()) views[kExtra].Copy(0, c.extra.data(), c.extra.size());
  made.Keep();
  return packed;
}

void FreePacked(HPACKED packed) {
  // GlobalSize gives 0 on failure, so a handle it cannot size is left alone, as is one too small
  // to hold the descriptors.
  if (!packed || GlobalSize(packed) < pk::kSize) return;
  FreeBlocks(Whole(packed));
  EngineFree(packed);
}

// Copies the new contents into the packed drawing's own handle, which its
// holders keep: the old blocks are freed, the new header takes its place.
void ReplacePacked(HPACKED target, const PackedContents& c) {
  // Built in full before the target is touched, so a failure here leaves the old drawing intact.
  HPACKED fresh = MakePacked(c);
  const std::size_t size = c.fonts.empty() ? pk::kSize : pk::kExSize;
  try {
    if (EngineSize(target) < size) {
      HGLOBAL grown = target;
      EngineRealloc(grown, size);
      if (grown != target) Raise(SK_ERR_ALLOC);
    }
  } catch (...) {
    FreePacked(fresh);
    throw;
  }
  const Bytes header = Whole(target);
  // Has to precede the zeroing, because the header holds the only handles of the old blocks used
  // here.
  FreeBlocks(header);
  // Clears the full size, not just the new form's: a target that was extended and becomes plain
  // keeps no old font bytes.
  header.Zero(0, header.size());
  header.Copy(0, EngineLock(fresh), size);
  // Frees the header alone; its blocks now belong to the target, so FreePacked would destroy them.
  EngineFree(fresh);
}

PackedObject ContainerObject(WORD entryOffset) {
  PackedObject o;
  o.entry = ReadEntry(entryOffset);
  o.record = ReadRecord(o.entry.record);
  o.rect = ReadRectRecord(o.entry.rect);
  o.colours = ReadColours(o.entry.colour);
  o.points = ObjectPoints(o.entry);
  for (std::size_t i = 0; i < o.points.size(); ++i) o.tags.push_back(PointTag(o.record.firstPoint() + 2 * i));
  if (o.entry.type == SK_TEXT) {
    o.text = ReadTextRecord(o.record.textRecord());
    const Bytes& s = Block(kStrings);
    // Stops at the closing zero or at the end of the used bytes, whichever comes first.
    for (std::size_t i = o.record.string(); i < Used(kStrings) && s.U8(i) != 0; ++i)
      o.string += static_cast<char>(s.U8(i));
  }
  return o;
}

void MovePackedPoints(PackedObject& o, SIZE d) {
  for (std::size_t i = 0; i < o.points.size(); ++i) {
    if (o.entry.type == SK_ROUNDRECT && i == 2) continue;
    o.points[i].x += d.cx, o.points[i].y += d.cy;
    // Points before the failing one have already moved when this raises, so the caller must
    // discard the object.
    if (!FitsShort(o.points[i].x) || !FitsShort(o.points[i].y)) Raise(SK_ERR_OUTSIDE_WORK);
  }
}

HPACKED MakePackedFromRaw(const RawPacked& raw, bool extended, bool keepExtra) {
  const std::size_t size = extended ? pk::kExSize : pk::kSize;
  if (raw.header.size() < size) return nullptr;
  Bytes stored(const_cast<BYTE*>(raw.header.data()), size);
  if (PackedMagic(stored) != (extended ? 2 : 1)) return nullptr;
  if (!extended && (stored.U8(pk::kVersion) != 0 || stored.U8(pk::kSubversion) != 0)) return nullptr;
  HPACKED packed = nullptr;
  try {
    MadeBlocks made;
    packed = made.Alloc(size);
    const Bytes header = Whole(packed);
    // Brings in handle values from the raw bytes as well. The next line and SetDescriptor in the
    // loop overwrite them all before PackedView follows any.
    header.Copy(0, stored.data(), size);
    for (int i : {0, 10, 11, 12}) header.Zero(pk::Descriptor(i), SK_PACKED_DESCRIPTOR_SIZE);
    for (int i : pk::kBlocks) {
      const std::size_t used = i == kExtra && !keepExtra ? 0 : stored.U16(pk::Descriptor(i) + 4);
      // The used size is a claim of the raw header; it must be covered by bytes really present
      // before the copy below.
      if (used > raw.blocks[i].size() || used > kBlockLimit) Raise(SK_ERR_DATABASE);
      HGLOBAL h = used || !pk::Optional(i) ? made.Alloc(std::max<std::size_t>(used, 1)) : nullptr;
      if (h) Whole(h).Copy(0, raw.blocks[i].data(), used);
      SetDescriptor(header, i, h, used);
    }
    const PackedView view(packed);
    // Stricter than the view, which only bars a count above the table: 3 objects need exactly 3 *
    // kEntrySize used bytes.
    if (std::size_t{header.U16(pk::kCount)} * kEntrySize != view.used(kObjects)) Raise(SK_ERR_DATABASE);
    // Reading each object whole is the check of its offsets, strings and type; damage raises and
    // ends in the null result.
    const PackedContents checked = ReadPackedContents(view);
    for (std::size_t i = 0; i < checked.objects.size(); ++i) {
      const ObjectEntry& e = checked.objects[i].entry;
      if (e.type != SK_BITMAP) continue;
      ObjectRecord r = checked.objects[i].record;
      r.setDescriptor(0);
      WriteRecordIn(view.block(kRecords), e.record, r);
    }
    made.Keep();
    return packed;
  } catch (const CBriselException&) {
  } catch (const std::bad_alloc&) {
  }
  // Reached only after a caught failure, when unwinding has already freed the header and blocks
  // through MadeBlocks.
  return nullptr;
}

}  // namespace grafex
