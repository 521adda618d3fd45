// The checks of a drawing being loaded.
#include "Validate.h"

#include "Records.h"

namespace vimbrel {

namespace {

// One object's records: its entry's own record offset, its points, and for
// a text its text record (with a face number of the table) and its string.
bool ObjectHolds(const Drawing& d, std::size_t offset) {
  const Entry e = ReadEntry(d, offset);
  if (e.record != offset) return false;
  for (int b : {kRecords, kRects, kColours})
    if (!d.InUsed(b, offset, kEntrySize)) return false;
  if (e.type == kImageType) return true;
  const ObjectRecord rec = ReadRecord(d, offset);
  for (int b : {kPointsX, kPointsY, kPointsZ})
    if (!d.InUsed(b, rec.firstPoint, 2 * std::size_t{rec.count})) return false;
  if (e.type != kTextType) return true;
  if (!d.InUsed(kTextRecords, rec.word6, kEntrySize) || ReadTextRecord(d, rec.word6).font >= kFaceCount) return false;
  ReadString(d, rec.word8);  // raises when it does not end in its block
  return true;
}

bool ObjectsHold(const Drawing& d, std::size_t entries) {
  if (d.Used(kObjects) % kEntrySize != 0 || entries * kEntrySize > d.Used(kObjects)) return false;
  for (std::size_t o = 0; o < d.Used(kObjects); o += kEntrySize)
    if (!ObjectHolds(d, o)) return false;
  return true;
}

// Every chain walks inside block 10 to entries of the table, and its last
// link (where the next one is hung) is a link too.
bool ChainsHold(const Drawing& d) {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const ChainHead head = ReadHead(d, layer);
    const std::vector<Link> links = ChainOf(d, layer);
    if (head.first == 0 ? head.last != 0 : !IsLink(d, head.last)) return false;
  }
  return true;
}

bool MObjectsHold(const Drawing& d) {
  for (std::size_t o = 0; o < d.Used(kMObjects);) {
    if (!d.InUsed(kMObjects, o, kMObjectHead)) return false;
    o += kMObjectHead + 2 * std::size_t{d.Read(kMObjects, o + 4, 2).U16()};
    if (o > d.Used(kMObjects)) return false;
  }
  return true;
}

// A check that meets a field outside its block has found a damaged drawing.
template <typename F>
bool Holds(F&& check) {
  try {
    return check();
  } catch (const CBriselException&) {
    return false;
  }
}

}  // namespace

Drawing Staged::View() {
  Drawing d;
  d.header = Span(header.data(), header.size());
  for (int i = 0; i < kBlocks; ++i) d.blocks[i] = Span(blocks[i].data(), blocks[i].size());
  return d;
}

bool DescriptorHolds(const Drawing& d, int block) {
  return d.Used(block) <= d.Allocated(block) && d.Allocated(block) <= kBlockLimit;
}

bool ContainerHolds(const Drawing& d) {
  return Holds([&] {
    return d.Used(kChains) >= kChainHeads && ObjectsHold(d, 0) && ChainsHold(d) && MObjectsHold(d);
  });
}

bool PackedHolds(const Drawing& d) {
  return Holds([&] { return ObjectsHold(d, d.header.U16(pk::kCount)); });
}

std::size_t ImageSize(const Drawing& d, std::size_t record) {
  return d.InUsed(kRecords, record + kEntrySize, 2) ? d.Read(kRecords, record + kEntrySize, 2).U16() : 0;
}

void ClearImageHandles(const Drawing& d) {
  for (std::size_t o = 0; o < d.Used(kObjects); o += kEntrySize) {
    if (ReadEntry(d, o).type != kImageType) continue;
    ObjectRecord rec = ReadRecord(d, o);
    rec.setImage(0);
    WriteRecord(d, o, rec);
  }
}

}  // namespace vimbrel
