/*
 * Turns a tree of entries into a compound file image: a header, the stream pieces and the tables.
 * The Layout constructor numbers the directory entries; Write then places the streams, assigns
 * sector numbers and only then emits bytes, since the header and tables quote those numbers.
 * Streams under 4096 bytes share one mini stream, while larger ones get whole sectors or keep
 * those they have in the pending file. Pieces must come out in the order PlaceSectors numbered
 * them, or the FAT would point at the wrong data.
 */
#include "CompoundFormat.h"

#include "storage/ObjBase.h"
#include "win32/ByteIO.h"

#include <algorithm>

namespace tv::cfb {
namespace {

constexpr std::size_t kSectorSize = 512;
constexpr std::size_t kMiniSectorSize = 64;
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::size_t kIdsPerSector = kSectorSize / 4;
// Padding pieces point into this array, so it needs static storage to outlive the Layout that made
// them.
constexpr std::uint8_t kZeroSector[kSectorSize] = {};

struct ReadFault {};

enum Colour : std::uint8_t { kRed = 0, kBlack = 1 };

struct DirSlot {
  const Entry* entry = nullptr;
  std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  Colour colour = kBlack;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

std::size_t SectorsFor(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit; }

class Layout {
 public:
  // Sectors below `firstFree` are the pending file's: the spilled streams'
  // and, between them, free ones.
  Layout(const Entry& root, std::uint32_t firstFree) : nextSector_(firstFree), firstFree_(firstFree) {
    slots_.push_back({&root});
    slots_[0].child = PlaceChildren(root);
  }

  CompoundImage Write() {
    PlaceStreams();
    PlaceSectors();
    CompoundImage image;
    image.header.reserve(kSectorSize);
    WriteHeader(image.header);
    for (const DirSlot* s : largeStreams_) {
      if (s->entry->spilled) continue;
      // Only a view of the entry's bytes, so the entry tree must stay unchanged until the pieces
      // are written.
      image.pieces.push_back(s->entry->data);
      if (const std::size_t pad = PaddingFor(s->entry->data.size()))
        image.pieces.push_back(std::span<const std::uint8_t>(kZeroSector, pad));
    }
    WriteTables(image.tables);
    // This piece views the buffer of image.tables, so it is taken only after WriteTables has
    // stopped growing it.
    image.pieces.push_back(image.tables);
    return image;
  }

 private:
  // Gives the children of a storage directory slots and links them as a
  // balanced binary tree in the format's name order. Nodes on the deepest,
  // partly filled level are red and all others black, which satisfies the
  // red-black rules (equal black height on every path, no red parent of a
  // red node).
  std::uint32_t PlaceChildren(const Entry& storage) {
    std::vector<const Entry*> sorted;
    for (const auto& c : storage.children) sorted.push_back(c.get());
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry* a, const Entry* b) { return CompareNames(a->name, b->name) < 0; });
    std::vector<std::uint32_t> ids;
    for (const Entry* e : sorted) {
      ids.push_back(static_cast<std::uint32_t>(slots_.size()));
      slots_.push_back({e});
    }
    // Finds the fewest levels that hold all children. Four children need three levels (3 < 4 <=
    // 7), so the tree is not perfect: Link puts ids[2] on top, ids[1] and ids[3] black below it,
    // and ids[0] red on the third level.
    std::size_t height = 0;
    while ((std::size_t{1} << height) - 1 < ids.size()) ++height;
    const bool perfect = ((std::size_t{1} << height) - 1) == ids.size();
    const std::uint32_t top = Link(ids, 0, ids.size(), 0, height, perfect);
    for (std::size_t i = 0; i < sorted.size(); ++i)
      if (sorted[i]->IsStorage()) {
        // The recursion grows slots_, so no reference into it may be held across this call; the
        // index ids[i] stays valid.
        const std::uint32_t child = PlaceChildren(*sorted[i]);
        slots_[ids[i]].child = child;
      }
    return top;
  }

  // Builds the subtree for ids[begin, end) with the middle element on top, so the halves differ by
  // at most one node and the name order is kept. An empty range gives kNoStream.
  std::uint32_t Link(const std::vector<std::uint32_t>& ids, std::size_t begin, std::size_t end,
                     std::size_t depth, std::size_t height, bool perfect) {
    if (begin >= end) return kNoStream;
    const std::size_t mid = begin + (end - begin) / 2;
    const std::uint32_t id = ids[mid];
    const std::uint32_t left = Link(ids, begin, mid, depth + 1, height, perfect);
    const std::uint32_t right = Link(ids, mid + 1, end, depth + 1, height, perfect);
    slots_[id].left = left;
    slots_[id].right = right;
    slots_[id].colour = (!perfect && depth + 1 == height) ? kRed : kBlack;
    return id;
  }

  // Small streams go into the mini stream, the others into sectors of their own.
  void PlaceStreams() {
    for (auto& slot : slots_) {
      if (slot.entry->type != EntryType::Stream) continue;
      const std::size_t size = static_cast<std::size_t>(slot.entry->Size());
      slot.size = size;
      if (size == 0) continue;
      if (size < kMiniCutoff) {
        // Mini FAT and mini stream grow in step, 64 bytes for each id. With three ids in use, a
        // 100-byte stream starts at 3, adds the ids 4 and end of chain, and lies at offset 192
        // with 28 zeros behind it.
        slot.start = static_cast<std::uint32_t>(miniFat_.size());
        const std::size_t n = SectorsFor(size, kMiniSectorSize);
        for (std::size_t i = 0; i < n; ++i)
          miniFat_.push_back(i + 1 < n ? slot.start + static_cast<std::uint32_t>(i) + 1 : kEndOfChain);
        const std::size_t at = miniStream_.size();
        miniStream_.resize(miniFat_.size() * kMiniSectorSize, 0);
        if (!slot.entry->Fetch(0, miniStream_.data() + at, size)) throw ReadFault{};
      } else {
        // The pointer stays valid because slots_ no longer grows after the constructor.
        largeStreams_.push_back(&slot);
      }
    }
    slots_[0].size = miniStream_.size();
  }

  // Chains count consecutive sectors and moves nextSector_ past them, so fat_ must have its full
  // size already. From sector 10, a count of 3 writes 11, 12 and the end mark; a count of 0 takes
  // no sector.
  std::uint32_t Allocate(std::size_t count, std::uint32_t& first) {
    first = count ? static_cast<std::uint32_t>(nextSector_) : kEndOfChain;
    for (std::size_t i = 0; i < count; ++i) {
      const auto s = static_cast<std::uint32_t>(nextSector_++);
      fat_[s] = i + 1 < count ? s + 1 : kEndOfChain;
    }
    return first;
  }

  void PlaceSectors() {
    dataSectors_ = 0;
    for (const DirSlot* s : largeStreams_)
      if (!s->entry->spilled) dataSectors_ += SectorsFor(s->size, kSectorSize);
    const std::size_t miniStreamSectors = SectorsFor(miniStream_.size(), kSectorSize);
    miniFatSectors_ = SectorsFor(miniFat_.size() * 4, kSectorSize);
    dirSectors_ = SectorsFor(slots_.size() * 128, kSectorSize);
    // The FAT is indexed from sector 0, so the pending file's sectors below firstFree_ need
    // entries too.
    const std::size_t content = firstFree_ + dataSectors_ + miniStreamSectors + miniFatSectors_ + dirSectors_;
    // The FAT describes itself and the DIFAT: grow both until they fit.
    fatSectors_ = 0;
    difatSectors_ = 0;
    // Both counts start at zero and only rise with the total, so the loop settles. For 128 content
    // sectors one FAT sector seems enough, but that makes 129 sectors, which need two; 130 still
    // need two.
    for (;;) {
      const std::size_t total = content + fatSectors_ + difatSectors_;
      const std::size_t needFat = SectorsFor(total, kIdsPerSector);
      const std::size_t needDifat =
          needFat > kHeaderDifatCount ? SectorsFor(needFat - kHeaderDifatCount, kIdsPerSector - 1) : 0;
      if (needFat == fatSectors_ && needDifat == difatSectors_) break;
      fatSectors_ = needFat;
      difatSectors_ = needDifat;
    }
    sectorTotal_ = content + fatSectors_ + difatSectors_;
    // Whatever is not chained below stays free: unused sectors of the pending file and the tail of
    // the last FAT sector.
    fat_.assign(fatSectors_ * kIdsPerSector, kFreeSect);

    for (DirSlot* s : largeStreams_) {
      if (!s->entry->spilled) {
        Allocate(SectorsFor(s->size, kSectorSize), s->start);
        continue;
      }
      // Already in the pending file: its sectors are chained where they lie.
      const std::vector<std::uint32_t> chain = s->entry->spilled->Chain();
      s->start = chain.front();
      for (std::size_t i = 0; i < chain.size(); ++i) fat_[chain[i]] = i + 1 < chain.size() ? chain[i + 1] : kEndOfChain;
    }
    Allocate(miniStreamSectors, slots_[0].start);
    Allocate(miniFatSectors_, firstMiniFat_);
    Allocate(dirSectors_, firstDir_);
    firstFat_ = static_cast<std::uint32_t>(nextSector_);
    // These sectors are marked, not chained. They must be consecutive because the header and the
    // DIFAT compute their numbers from firstFat_.
    for (std::size_t i = 0; i < fatSectors_; ++i) fat_[nextSector_++] = kFatSect;
    firstDifat_ = difatSectors_ ? static_cast<std::uint32_t>(nextSector_) : kEndOfChain;
    for (std::size_t i = 0; i < difatSectors_; ++i) fat_[nextSector_++] = kDifatSect;
  }

  void WriteHeader(std::vector<std::uint8_t>& out) const {
    ByteWriter w(out);
    w.Bytes(kSignature, sizeof kSignature);
    w.Zeros(16);      // class id
    w.U16(0x003E);    // minor version
    w.U16(0x0003);    // major version
    w.U16(0xFFFE);    // byte order
    w.U16(9);         // sector shift
    w.U16(6);         // mini sector shift
    w.Zeros(6);
    w.U32(0);         // directory sectors: always 0 in version 3
    w.U32(static_cast<std::uint32_t>(fatSectors_));
    w.U32(firstDir_);
    w.U32(0);         // transaction signature
    w.U32(kMiniCutoff);
    w.U32(miniFatSectors_ ? firstMiniFat_ : kEndOfChain);
    w.U32(static_cast<std::uint32_t>(miniFatSectors_));
    w.U32(firstDifat_);
    w.U32(static_cast<std::uint32_t>(difatSectors_));
    for (std::size_t i = 0; i < kHeaderDifatCount; ++i)
      w.U32(i < fatSectors_ ? firstFat_ + static_cast<std::uint32_t>(i) : kFreeSect);
  }

  // 5000 bytes take ten sectors, or 5120 bytes, so 120 are missing. Whole sectors and an empty
  // input give 0.
  static std::size_t PaddingFor(std::size_t bytes) { return SectorsFor(bytes, kSectorSize) * kSectorSize - bytes; }

  static void PadSector(std::vector<std::uint8_t>& out) { out.resize(out.size() + PaddingFor(out.size()), 0); }

  // Everything after the large streams' sectors: the mini stream and the
  // tables, whose sizes are whole sectors.
  void WriteTables(std::vector<std::uint8_t>& out) const {
    out.reserve((sectorTotal_ - dataSectors_ - firstFree_) * kSectorSize);
    ByteWriter w(out);
    w.Bytes(miniStream_.data(), miniStream_.size());
    PadSector(out);
    for (std::uint32_t id : miniFat_) w.U32(id);
    for (std::size_t i = miniFat_.size(); i < miniFatSectors_ * kIdsPerSector; ++i) w.U32(kFreeSect);
    for (const DirSlot& slot : slots_) WriteDirEntry(w, slot);
    // Four entries of 128 bytes fill a sector; unused ones complete the last sector so that the
    // FAT starts on a boundary.
    for (std::size_t i = slots_.size(); i < dirSectors_ * 4; ++i) WriteUnusedEntry(w);
    for (std::uint32_t id : fat_) w.U32(id);
    WriteDifat(w);
  }

  // Lists the FAT sectors that the header has no room for, 127 to a sector, with the last id
  // linking to the next DIFAT sector. Two such FAT sectors give two numbers, 125 free marks and
  // the end mark.
  void WriteDifat(ByteWriter& w) const {
    std::size_t fatIndex = kHeaderDifatCount;
    for (std::size_t d = 0; d < difatSectors_; ++d) {
      for (std::size_t k = 0; k < kIdsPerSector - 1; ++k, ++fatIndex)
        w.U32(fatIndex < fatSectors_ ? firstFat_ + static_cast<std::uint32_t>(fatIndex) : kFreeSect);
      w.U32(d + 1 < difatSectors_ ? firstDifat_ + static_cast<std::uint32_t>(d) + 1 : kEndOfChain);
    }
  }

  static void WriteDirEntry(ByteWriter& w, const DirSlot& slot) {
    const Entry& e = *slot.entry;
    // At most 31 units are kept, so the 64-byte field ends with a zero. The length after it is in
    // bytes and counts that zero: a four-letter name gives 10.
    const std::size_t units = std::min<std::size_t>(e.name.size(), 31);
    for (std::size_t i = 0; i < 32; ++i) w.U16(i < units ? e.name[i] : 0);
    w.U16(static_cast<std::uint16_t>((units + 1) * 2));
    w.U8(static_cast<std::uint8_t>(e.type));
    w.U8(slot.colour);
    w.U32(slot.left);
    w.U32(slot.right);
    w.U32(slot.child);
    w.U32(e.clsid.Data1);
    w.U16(e.clsid.Data2);
    w.U16(e.clsid.Data3);
    w.Bytes(e.clsid.Data4, 8);
    w.U32(e.stateBits);
    // Streams carry no time stamps in the format.
    const bool stamped = e.type != EntryType::Stream;
    w.U32(stamped ? e.created.dwLowDateTime : 0);
    w.U32(stamped ? e.created.dwHighDateTime : 0);
    w.U32(stamped ? e.modified.dwLowDateTime : 0);
    w.U32(stamped ? e.modified.dwHighDateTime : 0);
    // A storage has no data; an empty stream or mini stream ends at once.
    if (e.type == EntryType::Storage)
      w.U32(0);
    else
      w.U32(slot.size ? slot.start : kEndOfChain);
    w.U64(slot.size);
  }

  // Adds up to 128 bytes like a used entry. The links are kNoStream because 0 would name the root
  // entry.
  static void WriteUnusedEntry(ByteWriter& w) {
    w.Zeros(64 + 2 + 2);
    w.U32(kNoStream);
    w.U32(kNoStream);
    w.U32(kNoStream);
    w.Zeros(16 + 4 + 16 + 4 + 8);
  }

  std::vector<DirSlot> slots_;
  std::vector<DirSlot*> largeStreams_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<std::uint8_t> miniStream_;
  std::vector<std::uint32_t> fat_;
  std::size_t nextSector_ = 0;
  std::size_t firstFree_ = 0;
  std::size_t dataSectors_ = 0, sectorTotal_ = 0, fatSectors_ = 0, difatSectors_ = 0, miniFatSectors_ = 0, dirSectors_ = 0;
  std::uint32_t firstMiniFat_ = kEndOfChain, firstDir_ = kEndOfChain, firstFat_ = 0, firstDifat_ = kEndOfChain;
};

}  // namespace

// The image is assigned only after the whole layout has succeeded, so after either error it keeps
// its former content.
HRESULT LayOutCompoundFile(const Entry& root, std::uint32_t firstFree, CompoundImage& image) {
  try {
    image = Layout(root, firstFree).Write();
  } catch (const ReadFault&) {
    return STG_E_READFAULT;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  image.firstSector = firstFree;
  return S_OK;
}

}  // namespace tv::cfb
