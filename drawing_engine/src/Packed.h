#pragma once
// Packed drawings inside the engine: their header fields and a view of a
// packed drawing's header and blocks for the length of one call. A packed
// drawing never becomes the current container; its records are read through
// the block-view accessors of Records.h.
#include "Records.h"
#include "grafex/SkPacked.h"

#include <string>
#include <vector>

namespace grafex {

namespace pk {
constexpr std::size_t kSize = SK_PACKED_HEADER_SIZE, kExSize = SK_PACKEX_HEADER_SIZE;
constexpr std::size_t kMagic = SK_PACKED_MAGIC, kVersion = SK_PACKED_VERSION, kSubversion = SK_PACKED_SUBVERSION;
constexpr std::size_t kDescriptors = SK_PACKED_DESCRIPTORS, kRect = SK_PACKED_RECT, kCount = SK_PACKED_COUNT;
constexpr std::size_t kFonts = SK_PACKEX_FONTS, kFontSize = SK_PACKEX_FONT_SIZE, kFontCount = SK_PACKEX_FONT_COUNT;
constexpr char kPlainMagic[7] = {'Q', 'U', 'I', 'V', 'E', 'X', 0};
constexpr char kExMagic[7] = {'P', 'A', 'C', 'K', 'E', 'X', 0};
// The blocks a packed drawing carries, in file order.
constexpr int kBlocks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
// Blocks 8, 9 and 12 exist only when used (they travel only then).
constexpr bool Optional(int block) { return block == 8 || block == 9 || block == 12; }
inline std::size_t Descriptor(int block) { return kDescriptors + SK_PACKED_DESCRIPTOR_SIZE * block; }
}  // namespace pk

// Bit n for the layers 0 to 31; the layers above have no bit and never pass
// a mask.
constexpr DWORD LayerBit(unsigned layer) { return layer < 32 ? DWORD{1} << layer : 0; }

// The magic at the start of a header: 0 neither, 1 plain, 2 "PACKEX".
int PackedMagic(const Bytes& header);

// A packed drawing reached for reading. Reading sees only the used bytes of
// each block; a header that is no packed drawing (or too short for its
// form), a present block whose used size exceeds its real size, or a used
// block without a handle is a damaged drawing (error 2); a handle that
// cannot be locked is error 1. Object indexes run below count(), which
// never exceeds the entries the object table holds.
class PackedView {
 public:
  explicit PackedView(HPACKED packed);

  HPACKED handle() const { return handle_; }
  bool extended() const { return extended_; }
  const Bytes& header() const { return header_; }
  const Bytes& block(int i) const { return blocks_[i]; }
  HGLOBAL blockHandle(int i) const;
  WORD used(int i) const;
  WORD allocated(int i) const;
  WORD count() const { return count_; }
  RECT rect() const { return header_.Rect(pk::kRect); }

  ObjectEntry Entry(std::size_t index) const { return ReadEntryIn(blocks_[kObjects], index * kEntrySize); }
  ObjectRecord Record(const ObjectEntry& e) const { return ReadRecordIn(blocks_[kRecords], e.record); }
  RectRecord Rect(const ObjectEntry& e) const { return ReadRectRecordIn(blocks_[kRects], e.rect); }
  ColourRecord Colours(const ObjectEntry& e) const { return ReadColoursIn(blocks_[kColours], e.colour); }
  // A text's text record and string (up to its zero, which must lie in the block).
  TextRecord Text(const ObjectRecord& r) const { return ReadTextRecordIn(blocks_[kTextRecords], r.textRecord()); }
  std::string String(const ObjectRecord& r) const;
  // The object's points and third components (none for a bitmap).
  std::vector<POINT> Points(const ObjectEntry& e, const ObjectRecord& r) const;
  std::vector<WORD> Tags(const ObjectEntry& e, const ObjectRecord& r) const;

 private:
  HPACKED handle_;
  Bytes header_;
  Bytes blocks_[kBlocks];
  bool extended_ = false;
  WORD count_ = 0;
};

// One object of a packed drawing with all its records, read whole.
struct PackedObject {
  ObjectEntry entry;
  ObjectRecord record;
  RectRecord rect;
  ColourRecord colours;
  TextRecord text;     // texts only
  std::string string;  // texts only
  std::vector<POINT> points;
  std::vector<WORD> tags;
};
PackedObject ReadPackedObject(const PackedView& view, std::size_t index);

// A packed drawing's whole contents in memory: what is built into a new
// packed drawing and what a reader takes out of one.
struct PackedContents {
  std::vector<PackedObject> objects;
  RECT rect{};
  std::vector<BYTE> extra;  // block 12
  std::vector<BYTE> fonts;  // the 64 x 32 bytes of the "PACKEX" form, empty for a plain one
};
// Every object read and checked: offsets, lengths and strings (error 2).
PackedContents ReadPackedContents(const PackedView& view);
// A new packed drawing in engine form: the objects' records laid out densely
// in their order; blocks 1 to 7 always have a handle, 8, 9 and 12 only when
// used. A block beyond the engine's block limit raises 4.
HPACKED MakePacked(const PackedContents& contents);
// Frees the header and every block that has a handle.
void FreePacked(HPACKED packed);
// Gives the packed drawing new contents under its own handle, which its
// holders keep: the old blocks are freed, the new header takes the place of
// the old one.
void ReplacePacked(HPACKED target, const PackedContents& contents);

// The object at the table offset of the current container, read whole.
PackedObject ContainerObject(WORD entryOffset);
// Moves an object's points by the offset, all but the corner size of a
// round rectangle (its third point); raises 2 when a point leaves the
// 16-bit range of the point blocks.
void MovePackedPoints(PackedObject& o, SIZE offset);

// The raw bytes of a packed drawing taken from a file, a buffer or the
// clipboard: its header bytes and the bytes of its blocks (at least their
// used sizes). MakePackedFromRaw checks them all (sizes, magic, record
// offsets, strings, point ranges) and gives null for damaged bytes; the
// engine copy keeps the blocks' bytes as they came, with the image
// references of bitmap records cleared (they name nothing of this process).
struct RawPacked {
  std::vector<BYTE> header;
  std::vector<BYTE> blocks[kBlocks];
};
HPACKED MakePackedFromRaw(const RawPacked& raw, bool extended, bool keepExtra);

}  // namespace grafex
