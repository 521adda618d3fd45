#include "CompoundFormat.h"

#include "storage/ObjBase.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace tv::cfb {
namespace {


struct Corrupt {};

struct DirRecord {
  std::u16string name;
  std::uint8_t type = 0;
  std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  CLSID clsid{};
  DWORD stateBits = 0;
  FILETIME created{}, modified{};
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::shared_ptr<Entry> Read() {
    ReadHeader();
    ReadFat();
    ReadDirectory();
    ReadMiniStream();
    auto root = MakeEntry(0);
    std::unordered_set<std::uint32_t> seen{0};
    AddChildren(*root, records_[0].child, seen);
    return root;
  }

 private:
  void Check(bool condition) const {
    if (!condition) throw Corrupt{};
  }

  void ReadHeader() {
    ByteReader r(bytes_);
    r.Skip(24);
    r.U16();  // minor version
    major_ = r.U16();
    const std::uint16_t byteOrder = r.U16();
    const std::uint16_t sectorShift = r.U16();
    const std::uint16_t miniShift = r.U16();
    r.Skip(6);
    r.U32();  // directory sector count (version 4 only)
    fatSectorCount_ = r.U32();
    firstDirSector_ = r.U32();
    r.U32();  // transaction signature
    miniCutoff_ = r.U32();
    firstMiniFatSector_ = r.U32();
    miniFatSectorCount_ = r.U32();
    firstDifatSector_ = r.U32();
    difatSectorCount_ = r.U32();
    for (std::size_t i = 0; i < kHeaderDifatCount; ++i) difat_.push_back(r.U32());
    Check(r.ok() && byteOrder == 0xFFFE && miniShift == 6);
    Check((major_ == 3 && sectorShift == 9) || (major_ == 4 && sectorShift == 12));
    sectorSize_ = std::size_t{1} << sectorShift;
    Check(bytes_.size() >= sectorSize_);
    sectorCount_ = (bytes_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_;
    Check(miniCutoff_ == 4096);
  }

  std::span<const std::uint8_t> Sector(std::uint32_t id) const {
    Check(id < sectorCount_);
    const std::size_t offset = (std::size_t{id} + 1) * sectorSize_;
    const std::size_t length = std::min(sectorSize_, bytes_.size() - offset);
    return bytes_.subspan(offset, length);
  }

  std::uint32_t SectorWord(std::uint32_t sector, std::size_t index) const {
    auto s = Sector(sector);
    ByteReader r(s);
    r.Seek(index * 4);
    const std::uint32_t v = r.U32();
    // A short last sector reads as free entries.
    return r.ok() ? v : kFreeSect;
  }

  void ReadFat() {
    // The DIFAT: the header's 109 entries, then a chain of DIFAT sectors.
    const std::size_t perSector = sectorSize_ / 4 - 1;
    std::uint32_t next = firstDifatSector_;
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t i = 0; i < difatSectorCount_ && next <= kMaxRegSect; ++i) {
      Check(seen.insert(next).second);
      for (std::size_t k = 0; k < perSector; ++k) difat_.push_back(SectorWord(next, k));
      next = SectorWord(next, perSector);
    }
    Check(fatSectorCount_ <= difat_.size());
    const std::size_t perFat = sectorSize_ / 4;
    for (std::uint32_t i = 0; i < fatSectorCount_; ++i) {
      const std::uint32_t sector = difat_[i];
      Check(sector < sectorCount_);
      for (std::size_t k = 0; k < perFat; ++k) fat_.push_back(SectorWord(sector, k));
    }
  }

  // The sectors of a chain; a loop, a number past the end or a chain longer
  // than the file is damage.
  std::vector<std::uint32_t> Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                   std::size_t limit) const {
    std::vector<std::uint32_t> chain;
    std::vector<bool> seen(table.size(), false);
    for (std::uint32_t s = start; s != kEndOfChain;) {
      Check(s < table.size() && s < limit && !seen[s]);
      seen[s] = true;
      chain.push_back(s);
      s = table[s];
    }
    return chain;
  }

  std::vector<std::uint8_t> ReadChain(std::uint32_t start, std::uint64_t size) const {
    std::vector<std::uint8_t> out;
    if (size == 0) return out;
    Check(size <= bytes_.size());
    const auto chain = Chain(start, fat_, sectorCount_);
    Check(chain.size() * sectorSize_ >= size);
    out.reserve(size);
    for (std::uint32_t s : chain) {
      auto sector = Sector(s);
      const std::size_t take = std::min<std::size_t>(sector.size(), size - out.size());
      out.insert(out.end(), sector.begin(), sector.begin() + take);
      if (out.size() == size) break;
    }
    Check(out.size() == size);
    return out;
  }

  void ReadDirectory() {
    const auto chain = Chain(firstDirSector_, fat_, sectorCount_);
    Check(!chain.empty());
    for (std::uint32_t s : chain) {
      auto sector = Sector(s);
      Check(sector.size() == sectorSize_);
      for (std::size_t off = 0; off + kDirEntrySize <= sector.size(); off += kDirEntrySize)
        records_.push_back(ParseRecord(sector.subspan(off, kDirEntrySize)));
    }
    Check(records_[0].type == 5);
  }

  DirRecord ParseRecord(std::span<const std::uint8_t> raw) const {
    ByteReader r(raw);
    DirRecord d;
    std::uint16_t units[32];
    for (auto& u : units) u = r.U16();
    const std::uint16_t nameBytes = r.U16();
    d.type = r.U8();
    r.U8();  // colour
    d.left = r.U32();
    d.right = r.U32();
    d.child = r.U32();
    d.clsid.Data1 = r.U32();
    d.clsid.Data2 = r.U16();
    d.clsid.Data3 = r.U16();
    r.Bytes(d.clsid.Data4, 8);
    d.stateBits = r.U32();
    d.created.dwLowDateTime = r.U32();
    d.created.dwHighDateTime = r.U32();
    d.modified.dwLowDateTime = r.U32();
    d.modified.dwHighDateTime = r.U32();
    d.start = r.U32();
    const std::uint32_t sizeLow = r.U32();
    const std::uint32_t sizeHigh = r.U32();
    // Version 3 files may carry garbage in the high half of the size.
    d.size = major_ == 3 ? sizeLow : (std::uint64_t{sizeHigh} << 32 | sizeLow);
    if (d.type != 0) {
      Check(nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0);
      d.name.assign(units, units + (nameBytes / 2 - 1));
    }
    return d;
  }

  void ReadMiniStream() {
    const DirRecord& root = records_[0];
    miniStream_ = ReadChain(root.start, root.size);
    if (miniFatSectorCount_ == 0 || firstMiniFatSector_ == kEndOfChain) return;
    const auto chain = Chain(firstMiniFatSector_, fat_, sectorCount_);
    for (std::uint32_t s : chain)
      for (std::size_t k = 0; k < sectorSize_ / 4; ++k) miniFat_.push_back(SectorWord(s, k));
  }

  std::vector<std::uint8_t> ReadStreamData(const DirRecord& d) const {
    if (d.size >= miniCutoff_) return ReadChain(d.start, d.size);
    std::vector<std::uint8_t> out;
    if (d.size == 0) return out;
    const std::size_t miniSectors = miniStream_.size() / 64;
    const auto chain = Chain(d.start, miniFat_, miniSectors);
    Check(chain.size() * 64 >= d.size);
    for (std::uint32_t s : chain) {
      const std::size_t take = std::min<std::size_t>(64, d.size - out.size());
      out.insert(out.end(), miniStream_.begin() + s * 64, miniStream_.begin() + s * 64 + take);
      if (out.size() == d.size) break;
    }
    return out;
  }

  std::shared_ptr<Entry> MakeEntry(std::uint32_t id) const {
    const DirRecord& d = records_[id];
    auto e = std::make_shared<Entry>();
    e->name = d.name;
    e->type = static_cast<EntryType>(d.type);
    e->clsid = d.clsid;
    e->stateBits = d.stateBits;
    e->created = d.created;
    e->modified = d.modified;
    if (d.type == 2) e->data = ReadStreamData(d);
    return e;
  }

  // Walks the red-black tree of one storage in order; every entry may be
  // reached once only, which also rules out cycles.
  void AddChildren(Entry& parent, std::uint32_t node, std::unordered_set<std::uint32_t>& seen) {
    if (node == kNoStream) return;
    Check(node < records_.size() && seen.insert(node).second);
    const DirRecord& d = records_[node];
    Check(d.type == 1 || d.type == 2);
    AddChildren(parent, d.left, seen);
    auto child = MakeEntry(node);
    if (d.type == 1) AddChildren(*child, d.child, seen);
    parent.children.push_back(std::move(child));
    AddChildren(parent, d.right, seen);
  }

  std::span<const std::uint8_t> bytes_;
  std::uint16_t major_ = 3;
  std::size_t sectorSize_ = 512;
  std::size_t sectorCount_ = 0;
  std::uint32_t fatSectorCount_ = 0, firstDirSector_ = 0, miniCutoff_ = 0;
  std::uint32_t firstMiniFatSector_ = 0, miniFatSectorCount_ = 0;
  std::uint32_t firstDifatSector_ = 0, difatSectorCount_ = 0;
  std::vector<std::uint32_t> difat_, fat_, miniFat_;
  std::vector<DirRecord> records_;
  std::vector<std::uint8_t> miniStream_;
};

}  // namespace

bool HasSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

HRESULT ReadCompoundFile(std::span<const std::uint8_t> bytes, std::shared_ptr<Entry>& root) {
  if (!HasSignature(bytes)) return STG_E_FILEALREADYEXISTS;
  try {
    root = Reader(bytes).Read();
    return S_OK;
  } catch (const Corrupt&) {
    return STG_E_DOCFILECORRUPT;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace tv::cfb
