// Compaction: rebuilds the blocks without the destroyed objects, keeping
// labels, selection, owners and the drawing order.
#include "Images.h"
#include "Tables.h"

#include <vector>

namespace grafex {

namespace {

// A snapshot is needed because the rebuild writes into the same block from its start while the old
// contents are still being read.
std::vector<BYTE> UsedCopy(int block) {
  const Bytes& b = Block(block);
  const BYTE* p = b.At(0, Used(block));
  return std::vector<BYTE>(p, p + Used(block));
}

// A read-only view of a copy, with the same checks as a block.
Bytes View(std::vector<BYTE>& bytes) { return Bytes(bytes.data(), bytes.size()); }

// Appends to the front part of a block and returns the offset where the data landed, as the 16-bit
// value that entries and records store.
struct Writer {
  int block;
  std::size_t pos = 0;
  WORD Append(const BYTE* p, std::size_t n) {
    const WORD at = static_cast<WORD>(pos);
    Block(block).Copy(pos, p, n);
    pos += n;
    return at;
  }
};

// Walks the old table in order and packs each surviving object to the front of every block,
// correcting the offsets it holds. Entry k is taken to own record k, rectangle k and colour k, so
// these four must stay parallel; points, texts and strings are found through the record.
void RebuildObjects() {
  std::vector<BYTE> entries = UsedCopy(kObjects), records = UsedCopy(kRecords), rects = UsedCopy(kRects),
                    colours = UsedCopy(kColours), xs = UsedCopy(kPointsX), ys = UsedCopy(kPointsY),
                    tags = UsedCopy(kPointTags), texts = UsedCopy(kTextRecords), strings = UsedCopy(kStrings);
  const Bytes oldEntries = View(entries), oldRecords = View(records), oldStrings = View(strings);
  Writer table{kObjects}, rec{kRecords}, rect{kRects}, col{kColours}, text{kTextRecords}, str{kStrings};
  std::size_t points = 0;
  const std::size_t count = entries.size() / kEntrySize;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t eo = k * kEntrySize;
    ObjectRecord r;
    // Called for its range check alone: the byte loop below indexes the vector directly.
    oldRecords.At(k * kRecordSize, kRecordSize);
    for (std::size_t i = 0; i < kRecordSize; ++i) r.raw[i] = records[k * kRecordSize + i];
    const BYTE type = oldEntries.U8(eo);
    if (oldEntries.U8(eo + 1) == SK_STATE_DESTROYED) {
      // A destroyed bitmap's descriptor and image go with its record.
      if (type == SK_BITMAP) FreeDescriptor(r.descriptor());
      continue;
    }
    // A bitmap's record refers to a descriptor instead of points, so its point fields must not be
    // followed or rewritten.
    if (type != SK_BITMAP) {
      // Counts bytes, two for each coordinate or tag. With three objects of two points each stored
      // from 0 and the middle one destroyed, the third one's first point moves from 8 to 4. One
      // offset serves x, y and tag blocks, so they advance together.
      const std::size_t n = 2u * r.count(), from = r.firstPoint();
      View(xs).At(from, n), View(ys).At(from, n), View(tags).At(from, n);
      Block(kPointsX).Copy(points, xs.data() + from, n);
      Block(kPointsY).Copy(points, ys.data() + from, n);
      Block(kPointTags).Copy(points, tags.data() + from, n);
      r.setFirstPoint(static_cast<WORD>(points));
      points += n;
    }
    if (type == SK_TEXT) {
      View(texts).At(r.textRecord(), kTextRecordSize);
      r.setTextRecord(text.Append(texts.data() + r.textRecord(), kTextRecordSize));
      std::size_t len = 0;
      while (oldStrings.U8(r.string() + len) != 0) ++len;
      // The added 1 carries the terminating zero along, which the length search above relies on.
      r.setString(str.Append(strings.data() + r.string(), len + 1));
    }
    View(rects).At(k * kRectSize, kRectSize), View(colours).At(k * kColourSize, kColourSize);
    const WORD ro = rec.Append(r.raw, kRecordSize);
    const WORD rc = rect.Append(rects.data() + k * kRectSize, kRectSize);
    const WORD co = col.Append(colours.data() + k * kColourSize, kColourSize);
    const WORD at = table.Append(entries.data() + eo, kEntrySize);
    // The entry was copied whole, so its label, owner and state survive, but the offsets at 6, 8
    // and 10 still point to the old places until they are replaced here.
    Block(kObjects).SetU16(at + 6, ro);
    Block(kObjects).SetU16(at + 8, rc);
    Block(kObjects).SetU16(at + 10, co);
  }
  SetUsed(kObjects, static_cast<WORD>(table.pos));
  SetUsed(kRecords, static_cast<WORD>(rec.pos));
  SetUsed(kRects, static_cast<WORD>(rect.pos));
  SetUsed(kColours, static_cast<WORD>(col.pos));
  for (int b : {kPointsX, kPointsY, kPointTags}) SetUsed(b, static_cast<WORD>(points));
  SetUsed(kTextRecords, static_cast<WORD>(text.pos));
  SetUsed(kStrings, static_cast<WORD>(str.pos));
  Header().SetU16(hdr::kDestroyed, 0);
}

// The table offset of a label after the rebuild, 0 when it is gone.
WORD OffsetOf(WORD label) {
  WORD found = 0;
  bool done = false;
  ForEachEntry([&](WORD o) {
    // The first entry with the label wins; later entries are still visited but cannot replace it.
    if (!done && ReadEntry(o).label == label) found = o, done = true;
  });
  return found;
}

// Selection entries keep their label and order; only the table offset at +2 is renewed. This needs
// the object table to be rebuilt already.
void RebuildSelection() {
  const Bytes& b = Block(kSelection);
  for (std::size_t o = 0; o + kSelEntrySize <= Used(kSelection); o += kSelEntrySize)
    b.SetU16(o + 2, OffsetOf(b.U16(o)));
}

void RebuildChains() {
  std::vector<std::vector<WORD>> chains(256);
  for (int layer = 0; layer < 256; ++layer)
    for (WORD o = ChainFirst(layer), steps = 0; o != 0; o = ReadLink(o).next) {
      // A chain cannot have more links than the block has room for, so a higher count means a loop
      // and raises instead of running forever.
      if (++steps > Used(kLayerChains) / kLinkSize + 1) Raise(SK_ERR_DATABASE);
      const WORD label = ReadLink(o).label;
      if (label != 0) chains[layer].push_back(label);
    }
  // Labels were gathered first because the links vanish with the old block. The new block is
  // installed before the old one is freed, and its used size then covers just the chain heads.
  // Appending in the gathered order keeps each layer's drawing order.
  HGLOBAL fresh = EngineAlloc(Allocated(kLayerChains));
  HGLOBAL old = BlockHandle(kLayerChains);
  SetBlockHandle(kLayerChains, fresh);
  RefetchBlock(kLayerChains);
  EngineFree(old);
  SetUsed(kLayerChains, kChainHeads);
  for (int layer = 0; layer < 256; ++layer)
    for (WORD label : chains[layer]) AppendToLayerChain(label, OffsetOf(label), static_cast<BYTE>(layer));
}

void RebuildMObjects() {
  if (Used(kMObjects) == 0) return;
  // These records vary in length, so the survivors are collected whole and written back end to
  // end. Clearing the old used range first leaves no remains behind the shortened contents.
  std::vector<BYTE> kept;
  ForEachMObject([&](WORD o, const MObjectHead& m) {
    if (m.state == SK_STATE_DESTROYED) return;
    const BYTE* p = Block(kMObjects).At(o, m.Length());
    kept.insert(kept.end(), p, p + m.Length());
  });
  Block(kMObjects).Zero(0, Used(kMObjects));
  Block(kMObjects).Copy(0, kept.data(), kept.size());
  SetUsed(kMObjects, static_cast<WORD>(kept.size()));
  SetAllocated(kMObjects, RecordedSize(Block(kMObjects).size()));
}

}  // namespace

// The object table comes first, because selection and chains look up their new offsets in it by
// label.
int CompactContainer() {
  RebuildObjects();
  RebuildSelection();
  RebuildChains();
  RebuildMObjects();
  return 1;
}

}  // namespace grafex
