// The label search and the compaction of the current container.
#include "Container.h"
#include "Records.h"
#include "Validate.h"

namespace vimbrel {

namespace {

// Squeezes destroyed objects out of the current container and repairs whatever refers to the moved
// ones. CompactContainer copies the used bytes, writes the kept objects back from that copy and
// then sets the new used sizes. The selection and the layer chains store a label beside an entry
// offset, so both are rebuilt by asking FindLabel where each label now lies. That search needs
// labels ascending through the object table, which compaction preserves by keeping the entries in
// order.
WORD LabelAt(std::size_t index) { return ReadEntry(Cur(), index * kEntrySize).label; }

// A copy of the header and of the used parts of the current container's blocks.
Staged Snapshot() {
  // Records, points and strings need not lie in table order, so moving them in place could
  // overwrite bytes still to be read. The copied header also keeps the old used sizes after the
  // live ones change.
  Staged s;
  s.header = Cur().header.Copy(0, Cur().header.size());
  for (int i = 0; i < kBlocks; ++i)
    s.blocks[i] = Cur().blocks[i].Copy(0, std::min<std::size_t>(Cur().Used(i), Cur().blocks[i].size()));
  return s;
}

void FreeImageOf(const Drawing& d, const Entry& e) {
  if (e.type != kImageType) return;
  HGLOBAL image = HandleFromValue(ReadRecord(d, e.record).image());
  if (IsOurs(image, Kind::kImage)) FreeBlock(image);
}

// Step 2: the kept objects, their points, text records and strings, each
// moved to the next free place.
struct Kept {
  std::size_t table = 0, points = 0, texts = 0, strings = 0;
};

Kept KeepLiveObjects(const Drawing& old) {
  const Drawing& d = Cur();
  Kept at;
  // One offset serves the table, records, rectangles and colours. With entries at 0, 10 and 20 and
  // the second destroyed, the third moves to 10; if the kept two have 2 and 3 points, their
  // coordinates start at bytes 0 and 4.
  for (std::size_t o = 0; o + kEntrySize <= old.Used(kObjects); o += kEntrySize) {
    Entry e = ReadEntry(old, o);
    if (e.state == kDestroyedState) {
      FreeImageOf(old, e);
      continue;
    }
    ObjectRecord rec = ReadRecord(old, e.record);
    d.blocks[kRects].Write(at.table, old.Read(kRects, e.record, kEntrySize).View(kEntrySize));
    d.blocks[kColours].Write(at.table, old.Read(kColours, e.record, kEntrySize).View(kEntrySize));
    if (e.type != kImageType) {
      const std::size_t n = 2 * std::size_t{rec.count};
      for (int b : {kPointsX, kPointsY, kPointsZ})
        d.blocks[b].Write(at.points, old.Read(b, rec.firstPoint, n).View(n));
      rec.firstPoint = static_cast<WORD>(at.points);
      at.points += n;
    }
    if (e.type == kTextType) {
      WriteTextRecord(d, at.texts, ReadTextRecord(old, rec.word6));
      rec.word6 = static_cast<WORD>(at.texts);
      at.texts += kEntrySize;
      const std::string s = ReadString(old, rec.word8);
      d.blocks[kStrings].Write(at.strings, std::span(reinterpret_cast<const std::uint8_t*>(s.c_str()), s.size() + 1));
      rec.word8 = static_cast<WORD>(at.strings);
      at.strings += s.size() + 1;
    }
    e.record = static_cast<WORD>(at.table);
    WriteEntry(d, at.table, e);
    WriteRecord(d, at.table, rec);
    at.table += kEntrySize;
  }
  return at;
}

// Step 4. An entry whose object is gone leaves the list: offset 0 would name
// another object.
void RefindSelection() {
  const Drawing& d = Cur();
  std::vector<std::uint8_t> kept;
  tv::ByteWriter w(kept);
  for (std::size_t o = 0; o + kSelectionEntry <= d.Used(kSelection); o += kSelectionEntry) {
    const WORD label = d.Read(kSelection, o, 2).U16();
    const long at = FindLabel(label, false);
    if (at >= 0) w.U16(label), w.U16(static_cast<WORD>(at));
  }
  d.blocks[kSelection].Write(0, kept);
  d.SetUsed(kSelection, kept.size());
}

// Step 5. As for the selection, a link whose object is gone is dropped.
void RebuildChains(const Drawing& old) {
  std::vector<std::uint8_t> bytes(kChainHeads, 0);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    ChainHead head;
    for (const Link& l : ChainOf(old, layer)) {
      const long entry = FindLabel(l.label, false);
      if (entry < 0) continue;
      // Links follow the 1024 bytes of heads, so offset 0 can mean no link. If a layer's first two
      // links land at 1024 and 1032, the first gets next 1032 and the second gets previous 1024.
      const WORD at = static_cast<WORD>(bytes.size());
      tv::ByteWriter w(bytes);
      w.U16(l.label), w.U16(static_cast<WORD>(entry)), w.U16(0), w.U16(head.last);
      if (head.last) tv::ByteWriter(bytes).PatchU16(std::size_t{head.last} + 4, at);
      else head.first = at;
      head.last = at;
    }
    tv::ByteWriter(bytes).PatchU16(4 * static_cast<std::size_t>(layer), head.first);
    tv::ByteWriter(bytes).PatchU16(4 * static_cast<std::size_t>(layer) + 2, head.last);
  }
  Current().ReplaceBlock(kChains, Cur().Allocated(kChains), bytes);
  Cur().SetUsed(kChains, bytes.size());
}

// Step 6.
void DropDestroyedMObjects(const Drawing& old) {
  if (old.Used(kMObjects) == 0) return;
  std::vector<std::uint8_t> kept;
  for (std::size_t o = 0; o < old.Used(kMObjects);) {
    const BYTE state = old.Read(kMObjects, o, kMObjectHead).U8();
    // Multi-object records vary in length: the head plus two bytes for each item counted in the
    // word at offset 4.
    const std::size_t size = kMObjectHead + 2 * std::size_t{old.Read(kMObjects, o + 4, 2).U16()};
    const std::span<const std::uint8_t> record = old.Read(kMObjects, o, size).View(size);
    if (state != kDestroyedState) kept.insert(kept.end(), record.begin(), record.end());
    o += size;
  }
  Current().ReplaceBlock(kMObjects, Cur().Allocated(kMObjects), kept);
  Cur().SetUsed(kMObjects, kept.size());
}

}  // namespace

long FindLabel(WORD label, bool strict) {
  const std::size_t n = Cur().Used(kObjects) / kEntrySize;
  // Besides rejecting labels that cannot be present, this guarantees that the backward walk stops
  // at entry 0 at the latest.
  if (n == 0 || label < LabelAt(0) || label > LabelAt(n - 1)) {
    if (strict) Raise(kErrLabel);
    return -1;
  }
  // Unique labels counting from 1 put a label at index label - 1 or earlier. Each step back covers
  // half the label gap, rounded up, and the forward scan recovers any overshoot. In 1, 2, 5, 9,
  // 10, label 5 starts at index 4, steps back 3 to label 2, then finds 5 at offset 20.
  std::size_t i = std::min<std::size_t>(label - 1u, n - 1);
  for (WORD found = LabelAt(i); found > label; found = LabelAt(i)) {
    const std::size_t back = (found - label + 1u) / 2;
    i = back > i ? 0 : i - back;
  }
  for (; i < n; ++i) {
    const WORD found = LabelAt(i);
    if (found == label) return static_cast<long>(i * kEntrySize);
    if (found > label) return -1;
  }
  return -1;
}

int CompactContainer() {
  Staged copy = Snapshot();
  const Drawing old = copy.View();
  const Kept at = KeepLiveObjects(old);
  const Drawing& d = Cur();
  // These sizes must be set before the selection and chains are rebuilt, because FindLabel takes
  // its entry count from them.
  for (int b : {kObjects, kRecords, kRects, kColours}) d.SetUsed(b, at.table);
  for (int b : {kPointsX, kPointsY, kPointsZ}) d.SetUsed(b, at.points);
  d.SetUsed(kTextRecords, at.texts);
  d.SetUsed(kStrings, at.strings);
  d.header.SetU16(hdr::kDestroyed, 0);
  if (d.Used(kSelection) > 0) RefindSelection();
  RebuildChains(old);
  DropDestroyedMObjects(old);
  return 1;
}

}  // namespace vimbrel
