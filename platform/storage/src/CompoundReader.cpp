#include "CompoundFormat.h"

#include "storage/ObjBase.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_set>


namespace tv::cfb {
namespace {

struct Corrupt {};
struct ReadFault {};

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
  Reader(std::shared_ptr<const SourceFile> file, std::span<const std::uint8_t> head, std::uint64_t fileSize)
      : file_(std::move(file)), head_(head), fileSize_(fileSize) {}

  std::shared_ptr<Entry> Read() {
    ReadHeader();
    ReadTail();
    ReadFat();
    ReadDirectory();
    ReadMiniStream();
    auto root = MakeEntry(0);
    std::vector<bool> seen(records_.size());
    seen[0] = true;
    AddChildren(*root, records_[0].child, seen);
    return root;
  }

 private:
  void Check(bool condition) const {
    if (!condition) throw Corrupt{};
  }

  void ReadHeader() {
    ByteReader r(head_);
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
    Check(fileSize_ >= sectorSize_);
    sectorCount_ = static_cast<std::size_t>((fileSize_ - sectorSize_ + sectorSize_ - 1) / sectorSize_);
    Check(miniCutoff_ == 4096);
  }

  std::uint64_t SectorOffset(std::uint32_t id) const { return (std::uint64_t{id} + 1) * sectorSize_; }

  // Writers that put the tables after the streams (as ours does) leave the
  // FAT, the directory and the mini FAT in the file's last bytes: those are
  // read with one call, from the first of the sectors the header names.
  void ReadTail() {
    constexpr std::uint64_t kMaxTail = 1 << 20;
    std::uint64_t from = fileSize_;
    const auto consider = [&](std::uint32_t id) {
      if (id <= kMaxRegSect && id < sectorCount_) from = std::min(from, SectorOffset(id));
    };
    consider(firstDirSector_);
    consider(firstMiniFatSector_);
    consider(firstDifatSector_);
    for (std::size_t i = 0; i < std::min<std::size_t>(fatSectorCount_, difat_.size()); ++i) consider(difat_[i]);
    // Not where the tables lie scattered among the streams (what is read
    // then must be about as much as the tables themselves).
    const std::uint64_t tables = std::uint64_t{fatSectorCount_} + miniFatSectorCount_ + difatSectorCount_;
    const std::uint64_t bound = std::min<std::uint64_t>(kMaxTail, 2 * tables * sectorSize_ + (256 << 10));
    if (from >= fileSize_ || fileSize_ - from > bound) return;
    // Not cleared first: every byte is read over at once. Held as words,
    // so that a FAT lying whole in it can be used where it lies.
    tailSize_ = static_cast<std::size_t>(fileSize_ - from);
    tail_ = std::make_unique_for_overwrite<std::uint32_t[]>((tailSize_ + 3) / 4);
    if (file_->ReadAt(from, tail_.get(), tailSize_) != static_cast<std::ptrdiff_t>(tailSize_)) throw ReadFault{};
    tailAt_ = from;
  }

  std::span<const std::uint8_t> TailBytes() const {
    return {reinterpret_cast<const std::uint8_t*>(tail_.get()), tailSize_};
  }

  // The FAT where the tail holds it: its sectors one after another, each
  // whole, on a host whose words lie as the file's do (our writer puts them
  // so); else an empty span.
  std::span<const std::uint32_t> FatInTail() const {
    if constexpr (std::endian::native != std::endian::little) return {};
    if (!tail_ || fatSectorCount_ == 0) return {};
    const std::uint32_t first = difat_[0];
    for (std::uint32_t i = 0; i < fatSectorCount_; ++i)
      if (difat_[i] != first + i) return {};
    if (first >= sectorCount_ || SectorOffset(first) < tailAt_) return {};
    const std::uint64_t at = SectorOffset(first) - tailAt_;
    const std::uint64_t bytes = std::uint64_t{fatSectorCount_} * sectorSize_;
    if (at + bytes > tailSize_) return {};
    return {tail_.get() + at / 4, static_cast<std::size_t>(bytes / 4)};
  }

  // The bytes of a sector in the file: all of it, or what the file holds of
  // a last sector cut short.
  std::size_t SectorLength(std::uint32_t id) const {
    return static_cast<std::size_t>(std::min<std::uint64_t>(sectorSize_, fileSize_ - SectorOffset(id)));
  }

  // Reads the sectors named, in their order, each run of consecutive
  // sectors with one call, and hands each sector's bytes to `use`.
  template <typename Use>
  void ForEachSector(std::span<const std::uint32_t> ids, Use&& use) {
    constexpr std::size_t kMaxRun = 1 << 20;
    for (std::size_t i = 0; i < ids.size();) {
      Check(ids[i] < sectorCount_);
      std::size_t n = 1;
      while (i + n < ids.size() && ids[i + n] == ids[i] + n && (n + 1) * sectorSize_ <= kMaxRun) {
        Check(ids[i + n] < sectorCount_);
        ++n;
      }
      const std::uint32_t last = ids[i + n - 1];
      const std::size_t bytes = static_cast<std::size_t>(SectorOffset(last) + SectorLength(last) - SectorOffset(ids[i]));
      std::span<const std::uint8_t> run;
      if (tail_ && SectorOffset(ids[i]) >= tailAt_) {
        run = TailBytes().subspan(static_cast<std::size_t>(SectorOffset(ids[i]) - tailAt_), bytes);
      } else {
        buffer_.resize(bytes);
        if (file_->ReadAt(SectorOffset(ids[i]), buffer_.data(), bytes) != static_cast<std::ptrdiff_t>(bytes)) throw ReadFault{};
        run = buffer_;
      }
      for (std::size_t k = 0; k < n; ++k) use(run.subspan(k * sectorSize_, SectorLength(ids[i + k])));
      i += n;
    }
  }

  // Word `index` of a sector's bytes; a short last sector reads as free
  // entries.
  static std::uint32_t SectorWord(std::span<const std::uint8_t> sector, std::size_t index) {
    ByteReader r(sector);
    r.Seek(index * 4);
    const std::uint32_t v = r.U32();
    return r.ok() ? v : kFreeSect;
  }

  // The first `count` words of a sector; a short last sector reads as free
  // entries past its end.
  static void AppendWords(std::span<const std::uint8_t> sector, std::size_t count, std::vector<std::uint32_t>& to) {
    const std::size_t whole = std::min(count, sector.size() / 4);
    const std::size_t at = to.size();
    to.resize(at + whole);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to.data() + at, sector.data(), whole * 4);
    } else {
      const std::uint8_t* b = sector.data();
      for (std::size_t k = 0; k < whole; ++k, b += 4)
        to[at + k] = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    }
    to.insert(to.end(), count - whole, kFreeSect);
  }

  void ReadFat() {
    // The DIFAT: the header's 109 entries, then a chain of DIFAT sectors.
    const std::size_t perSector = sectorSize_ / 4 - 1;
    std::uint32_t next = firstDifatSector_;
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t i = 0; i < difatSectorCount_ && next <= kMaxRegSect; ++i) {
      Check(seen.insert(next).second);
      const std::uint32_t id = next;
      ForEachSector(std::span(&id, 1), [&](std::span<const std::uint8_t> sector) {
        AppendWords(sector, perSector, difat_);
        next = SectorWord(sector, perSector);
      });
    }
    // Each FAT sector is a sector of its own in the file.
    Check(fatSectorCount_ <= difat_.size() && fatSectorCount_ <= sectorCount_);
    // Every FAT sector is checked to be a sector of the file either way.
    for (std::uint32_t i = 0; i < fatSectorCount_; ++i) Check(difat_[i] < sectorCount_);
    fat_ = FatInTail();
    if (!fat_.empty()) return;
    const std::size_t perFat = sectorSize_ / 4;
    fatWords_.reserve(std::size_t{fatSectorCount_} * perFat);
    ForEachSector(std::span(difat_).first(fatSectorCount_),
                  [&](std::span<const std::uint8_t> sector) { AppendWords(sector, perFat, fatWords_); });
    fat_ = fatWords_;
  }

  // The sectors of a chain; a loop, a number past the end or a chain longer
  // than the file is damage. A chain that passes more sectors than there
  // are has passed one twice: that is how a loop shows, without marks.
  std::vector<std::uint32_t> Chain(std::uint32_t start, std::span<const std::uint32_t> table,
                                   std::size_t limit) {
    std::vector<std::uint32_t> chain;
    const std::size_t most = std::min(table.size(), limit);
    for (std::uint32_t s = start; s != kEndOfChain;) {
      Check(s < most && chain.size() < most);
      chain.push_back(s);
      s = table[s];
    }
    return chain;
  }

  // A stream's bytes read whole (the mini stream).
  std::vector<std::uint8_t> ReadChain(std::uint32_t start, std::uint64_t size) {
    std::vector<std::uint8_t> out;
    if (size == 0) return out;
    Check(size <= fileSize_);
    const auto chain = Chain(start, fat_, sectorCount_);
    Check(chain.size() * sectorSize_ >= size);
    out.reserve(static_cast<std::size_t>(size));
    ForEachSector(chain, [&](std::span<const std::uint8_t> sector) {
      const std::size_t take = std::min<std::size_t>(sector.size(), static_cast<std::size_t>(size) - out.size());
      out.insert(out.end(), sector.begin(), sector.begin() + take);
    });
    Check(out.size() == size);
    return out;
  }

  // Where a large stream's bytes lie, checked as a read would check them
  // (the whole chain walked, as Chain walks it); the bytes themselves are read
  // when they are wanted. A writer lays a stream's sectors one after the
  // other, so the chain is walked a stretch of consecutive sectors at a
  // time: a stretch cannot loop, and the count of sectors passed still
  // shows a loop between stretches.
  std::shared_ptr<const StoredBytes> StoredChain(std::uint32_t start, std::uint64_t size) {
    Check(size <= fileSize_);
    auto stored = std::make_shared<StoredBytes>();
    stored->file = file_;
    stored->size = size;
    auto& runs = stored->runs;
    const std::size_t most = std::min(fat_.size(), sectorCount_);
    std::uint64_t done = 0, sectors = 0;
    for (std::uint32_t s = start; s != kEndOfChain;) {
      Check(s < most && sectors < most);
      const std::uint32_t* fat = fat_.data();
      const std::size_t limit = most - 1;
      std::uint32_t last = s;
      // Eight entries a step while they run on (the compiler compares them
      // side by side), then one at a time.
      while (last + 8 <= limit) {
        bool consecutive = true;
        for (std::uint32_t k = 0; k < 8; ++k) consecutive &= fat[last + k] == last + k + 1;
        if (!consecutive) break;
        last += 8;
      }
      while (last < limit && fat[last] == last + 1) ++last;
      sectors += std::uint64_t{last} - s + 1;
      Check(sectors <= most);
      if (done < size) {
        const std::uint64_t end = SectorOffset(last) + SectorLength(last);
        const std::uint64_t take = std::min<std::uint64_t>(end - SectorOffset(s), size - done);
        runs.push_back({done, SectorOffset(s), take});
        done += take;
      }
      s = fat_[last];
    }
    Check(sectors * sectorSize_ >= size && done == size);
    return stored;
  }

  void ReadDirectory() {
    const auto chain = Chain(firstDirSector_, fat_, sectorCount_);
    Check(!chain.empty());
    ForEachSector(chain, [&](std::span<const std::uint8_t> sector) {
      Check(sector.size() == sectorSize_);
      for (std::size_t off = 0; off + kDirEntrySize <= sector.size(); off += kDirEntrySize)
        records_.push_back(ParseRecord(sector.subspan(off, kDirEntrySize)));
    });
    Check(records_[0].type == 5);
  }

  DirRecord ParseRecord(std::span<const std::uint8_t> raw) const {
    ByteReader r(raw);
    DirRecord d;
    // The name's 32 units come first; they are decoded once its length is
    // known, and only for an entry in use.
    r.Seek(64);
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
      Check(r.ok() && nameBytes >= 2 && nameBytes <= 64 && nameBytes % 2 == 0);
      d.name.resize(nameBytes / 2 - 1);
      for (std::size_t i = 0; i < d.name.size(); ++i)
        d.name[i] = static_cast<char16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    }
    return d;
  }

  void ReadMiniStream() {
    const DirRecord& root = records_[0];
    miniStream_ = ReadChain(root.start, root.size);
    if (miniFatSectorCount_ == 0 || firstMiniFatSector_ == kEndOfChain) return;
    const auto chain = Chain(firstMiniFatSector_, fat_, sectorCount_);
    ForEachSector(chain, [&](std::span<const std::uint8_t> sector) { AppendWords(sector, sectorSize_ / 4, miniFat_); });
  }

  // A small stream's bytes, from the mini stream.
  StreamBytes ReadMiniData(const DirRecord& d) {
    StreamBytes out;
    if (d.size == 0) return out;
    const std::size_t miniSectors = miniStream_.size() / 64;
    const auto chain = Chain(d.start, miniFat_, miniSectors);
    Check(chain.size() * 64 >= d.size);
    out.resize(static_cast<std::size_t>(d.size));
    std::size_t done = 0;
    for (std::uint32_t s : chain) {
      const std::size_t take = std::min<std::size_t>(64, static_cast<std::size_t>(d.size) - done);
      std::memcpy(out.data() + done, miniStream_.data() + std::size_t{s} * 64, take);
      done += take;
      if (done == d.size) break;
    }
    return out;
  }

  std::shared_ptr<Entry> MakeEntry(std::uint32_t id) {
    const DirRecord& d = records_[id];
    auto e = std::make_shared<Entry>();
    e->name = d.name;
    e->type = static_cast<EntryType>(d.type);
    e->clsid = d.clsid;
    e->stateBits = d.stateBits;
    e->created = d.created;
    e->modified = d.modified;
    if (d.type == 2) {
      if (d.size >= miniCutoff_)
        e->stored = StoredChain(d.start, d.size);
      else
        e->data = ReadMiniData(d);
    }
    return e;
  }

  // Walks the red-black tree of one storage in order; every entry may be
  // reached once only, which also rules out cycles.
  void AddChildren(Entry& parent, std::uint32_t node, std::vector<bool>& seen) {
    if (node == kNoStream) return;
    Check(node < records_.size() && !seen[node]);
    seen[node] = true;
    const DirRecord& d = records_[node];
    Check(d.type == 1 || d.type == 2);
    AddChildren(parent, d.left, seen);
    auto child = MakeEntry(node);
    if (d.type == 1) AddChildren(*child, d.child, seen);
    parent.children.push_back(std::move(child));
    AddChildren(parent, d.right, seen);
  }

  std::shared_ptr<const SourceFile> file_;
  std::span<const std::uint8_t> head_;  // the file's first bytes, the header among them
  std::uint64_t fileSize_ = 0;
  std::vector<std::uint8_t> buffer_;    // the sectors of the last read
  std::unique_ptr<std::uint32_t[]> tail_;  // the file's last bytes, from tailAt_ on, when they hold the tables
  std::size_t tailSize_ = 0;
  std::uint64_t tailAt_ = 0;
  std::uint16_t major_ = 3;
  std::size_t sectorSize_ = 512;
  std::size_t sectorCount_ = 0;
  std::uint32_t fatSectorCount_ = 0, firstDirSector_ = 0, miniCutoff_ = 0;
  std::uint32_t firstMiniFatSector_ = 0, miniFatSectorCount_ = 0;
  std::uint32_t firstDifatSector_ = 0, difatSectorCount_ = 0;
  std::vector<std::uint32_t> difat_, miniFat_;
  std::vector<std::uint32_t> fatWords_;  // the FAT read sector by sector, when the tail does not hold it
  std::span<const std::uint32_t> fat_;   // the FAT, in the tail or in fatWords_
  std::vector<DirRecord> records_;
  std::vector<std::uint8_t> miniStream_;
};

}  // namespace

bool HasSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

HRESULT ReadCompoundFile(const std::shared_ptr<const SourceFile>& file, std::uint64_t fileSize,
                         std::shared_ptr<Entry>& root) {
  std::uint8_t head[512];
  const std::ptrdiff_t got = file->ReadAt(0, head, sizeof head);
  if (got < 0) return STG_E_READFAULT;
  const std::span<const std::uint8_t> header(head, static_cast<std::size_t>(got));
  if (!HasSignature(header)) return STG_E_FILEALREADYEXISTS;
  try {
    root = Reader(file, header, fileSize).Read();
    return S_OK;
  } catch (const Corrupt&) {
    return STG_E_DOCFILECORRUPT;
  } catch (const ReadFault&) {
    return STG_E_READFAULT;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace tv::cfb
