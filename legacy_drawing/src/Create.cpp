// Creating and destroying containers and packed drawings, and the profile
// that mode 'T' reads.
#include "Container.h"
#include "Records.h"

#include "grafex/ProfileKeys.h"
#include "grafex/SkSettings.h"

#include <span>
#include <string>

namespace vimbrel {

namespace {

void Rect(tv::ByteWriter& w, short l, short t, short r, short b) { w.I16(l), w.I16(t), w.I16(r), w.I16(b); }
void Colour(tv::ByteWriter& w, BYTE blue, BYTE green, BYTE red) { w.U8(blue), w.U8(green), w.U8(red); }

// Used and allocated sizes of the blocks of a new container.
WORD CreatedUsed(int block) { return block == kChains ? kChainHeads : 0; }
WORD CreatedAllocated(int block) { return block == kChains ? 1536 : 512; }

// The creation values of the header, field by field; descriptor handles 0.
std::vector<std::uint8_t> CreatedHeader() {
  std::vector<std::uint8_t> h;
  tv::ByteWriter w(h);
  w.FixedString("QUIVEX", 7);  // the engine's magic: such a container is not loaded back
  w.Zeros(5);
  for (int i = 0; i < kBlocks; ++i) w.U32(0), w.U16(CreatedUsed(i)), w.U16(CreatedAllocated(i));
  Rect(w, 0, 0, 0, 0);  // full extent
  Rect(w, 0, 0, 0, 0);  // mapping window
  Rect(w, 0, 0, static_cast<short>(GetSystemMetrics(SM_CXSCREEN)), static_cast<short>(GetSystemMetrics(SM_CYSCREEN)));
  Rect(w, -32767, 32767, 32767, -32767);  // view
  w.U8(1);  // scale
  w.Bytes(std::vector<std::uint8_t>(kLayerCount, 1).data(), kLayerCount);
  w.U8(1);  // factor
  Colour(w, 0, 0, 255), w.U8(2);  // selection colour and line
  Colour(w, 0, 0, 0);             // background
  Colour(w, 255, 0, 0), w.U8(3);  // second selection colour and line
  w.U8(0);                        // layer view flag
  w.U16(1), w.U16(1);             // next labels
  w.U8(0), w.U8(0);               // default layer, line style
  Colour(w, 0, 0, 0), w.U8(0);    // line colour, width
  w.U8(1), Colour(w, 0, 0, 0);    // brush style, colour
  w.U8(0);
  Colour(w, 0, 0, 0);             // background colour
  w.U16(100), w.U16(0), w.U16(0); // font height, escapement, orientation
  w.U8(0), w.U8(0x22), w.U16(4);  // font number, pitch and family, bits
  Colour(w, 0, 0, 0), Colour(w, 255, 255, 255);  // text and text background colours
  w.U16(0), w.U8(0), w.U8(0);     // destroyed count, modified, proximity
  Rect(w, 0, 0, 0, 0);            // selection
  w.U16(0), w.U16(0);             // brush origin
  w.U8(1), w.U8(0), w.U8(2), w.U8(0);  // polygon fill, mapping and background modes
  Rect(w, 0, 0, 0, 0);            // drawing
  Rect(w, -32767, 32767, 32767, -32767);  // work
  Rect(w, 0, 0, 0, 0);            // last merged packed drawing
  w.Zeros(8);
  w.FixedString("Arial", kFaceSize);
  w.Zeros(kFaceSize * (kFaceCount - 1));
  return h;
}

// ------------------------------------------------------------ the profile

// Where the engine's profile keys lie in this header: the same file, found
// where the engine finds it, read the same way.
const CProfileKeys& ProfileKeys() {
  static const CProfileKeys keys({
      .headerSize = hdr::kSize, .wide = CProfileKeys::kWord,
      .window = hdr::kMapping, .scale = hdr::kScale, .layers = hdr::kLayers, .factor = hdr::kFactor,
      .selC = hdr::kSelC, .selLine = hdr::kSelLine, .bkc = hdr::kBkc, .mslc = hdr::kMslc,
      .mslLine = hdr::kMslLine, .lbView = hdr::kLbView,
      .defLayer = hdr::kDefLayer, .lStyle = hdr::kLStyle, .lWidth = hdr::kLWidth, .lColor = hdr::kLColor,
      .bStyle = hdr::kBStyle, .bColor = hdr::kBColor, .bkColor = hdr::kBkColor,
      .fHeight = hdr::kFHeight, .fEscape = hdr::kFEscape, .fOrient = hdr::kFOrient, .fNumber = hdr::kFNumber,
      .fFamPitch = hdr::kFFamPitch, .fontFlags = hdr::kFontBits, .fColor = hdr::kFColor, .fBkColor = hdr::kFBkColor,
      .prox = hdr::kProx, .borgX = hdr::kBorgX, .borgY = hdr::kBorgY, .poly = hdr::kPoly, .mpMode = hdr::kMpMode,
      .bkMode = hdr::kBkMode,
      .fontNames = hdr::kFaces, .fontEntry = kFaceSize,
      .layerCount = kLayerCount, .fontCount = kFaceCount});
  return keys;
}

// A key the profile lacks keeps the created value, as the engine does: a
// default of 0 would hide every layer and empty the first face name.
void ReadProfile(const Span& h) {
  const std::string path = SK_ProfilePath();
  if (path.empty()) return;
  ProfileKeys().Read(std::span(h.data(), h.size()), path);
}

// The handles of a container's blocks, and of its images, that the library made.
std::vector<HGLOBAL> OwnedHandles(const Drawing& d, bool withImages) {
  std::vector<HGLOBAL> handles;
  for (int i = 0; i < kBlocks; ++i)
    if (IsOurs(d.Handle(i), Kind::kBlock)) handles.push_back(d.Handle(i));
  if (!withImages) return handles;
  for (std::size_t o = 0; d.InUsed(kObjects, o, kEntrySize); o += kEntrySize) {
    const Entry e = ReadEntry(d, o);
    if (e.type != kImageType || !d.InUsed(kRecords, e.record, kEntrySize)) continue;
    HGLOBAL image = HandleFromValue(ReadRecord(d, e.record).image());
    if (IsOurs(image, Kind::kImage)) handles.push_back(image);
  }
  return handles;
}

}  // namespace

}  // namespace vimbrel

using namespace vimbrel;

HGLOBAL VBL_CreateBrisel(BYTE mode) {
  return Export<HGLOBAL>(nullptr, [&] {
    NewBlocks made;
    std::vector<std::uint8_t> header = CreatedHeader();
    HGLOBAL handle = made.Add(hdr::kSize, Kind::kContainer);
    tv::ByteWriter w(header);
    for (int i = 0; i < kBlocks; ++i)
      w.PatchU32(Descriptor(i), HandleValue(made.Add(CreatedAllocated(i), Kind::kBlock)));
    Span(LockBlock(handle, Kind::kContainer), hdr::kSize).Write(0, header);
    UnlockBlock(handle);
    if (mode == 'T') {
      Current().Lock(handle);
      ReadProfile(Current().header());
      Current().Unlock();
    }
    made.Keep();
    return handle;
  });
}

int VBL_DestroyBrisel(void* container) {
  return Export(0, [&] {
    Current().Lock(container);
    const std::vector<HGLOBAL> handles = OwnedHandles(Cur(), true);
    Current().Unlock();
    for (HGLOBAL h : handles) FreeBlock(h);
    FreeBlock(static_cast<HGLOBAL>(container));
    return 1;
  });
}

int VBL_DestroyPacked(void* packed) {
  return Export(0, [&] {
    std::vector<HGLOBAL> handles;
    {
      const PackedLock lock(packed);
      handles = OwnedHandles(lock.drawing(), false);
    }
    for (HGLOBAL h : handles) FreeBlock(h);
    FreeBlock(static_cast<HGLOBAL>(packed));
    return 1;
  });
}
