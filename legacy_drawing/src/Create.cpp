// Creating and destroying containers and packed drawings, and the profile
// that mode 'T' reads.
#include "Container.h"
#include "Records.h"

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

std::string DataPath() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char value[1024] = {};
  DWORD size = sizeof value - 1, type = 0;
  const LONG rc = RegQueryValueEx(key, "DataPath", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

std::string ProfilePath() {
  std::string folder = DataPath();
  if (folder.empty()) return {};
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "KZQ.INI";
}

// One numeric key: a byte, a word, or a bit field of the font bits.
struct Key {
  const char* section;
  std::string name;
  std::size_t offset;
  int width;  // 1, 2, or 0 for a field of the font bits
  int shift = 0, bits = 0;
};

void AddColour(std::vector<Key>& k, const char* section, const char* name, std::size_t o) {
  for (auto [c, i] : {std::pair{"B", 0}, {"G", 1}, {"R", 2}}) k.push_back({section, std::string(name) + c, o + i, 1});
}

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    const char *map = "MAPPING", *view = "VIEW", *def = "DEFAULT", *ctl = "CONTROL";
    for (auto [n, o] : {std::pair{"WDL", 0}, {"WDT", 2}, {"WDR", 4}, {"WDB", 6}})
      k.push_back({map, n, hdr::kMapping + o, 2});
    k.push_back({view, "SCALE", hdr::kScale, 1});
    for (int i = 0; i < kLayerCount; ++i) k.push_back({view, "LAYER" + std::to_string(i), hdr::kLayers + i, 1});
    k.push_back({view, "FACTOR", hdr::kFactor, 1});
    AddColour(k, view, "SELC", hdr::kSelC);
    k.push_back({view, "SELLINE", hdr::kSelLine, 1});
    AddColour(k, view, "BKC", hdr::kBkc);
    AddColour(k, view, "MSLC", hdr::kMslc);
    k.push_back({view, "MSLLINE", hdr::kMslLine, 1});
    k.push_back({view, "LBVIEW", hdr::kLbView, 1});
    k.push_back({def, "LAYER", hdr::kDefLayer, 1});
    k.push_back({def, "LSTYLE", hdr::kLStyle, 1});
    AddColour(k, def, "LCOLOR", hdr::kLColor);
    k.push_back({def, "LWIDTH", hdr::kLWidth, 1});
    k.push_back({def, "BSTYLE", hdr::kBStyle, 1});
    AddColour(k, def, "BCOLOR", hdr::kBColor);
    AddColour(k, def, "BKCOLOR", hdr::kBkColor);
    k.push_back({def, "FHEIGHT", hdr::kFHeight, 2});
    k.push_back({def, "FESCAPE", hdr::kFEscape, 2});
    k.push_back({def, "FORIENT", hdr::kFOrient, 2});
    k.push_back({def, "FNUMBER", hdr::kFNumber, 1});
    k.push_back({def, "FFAMPITCH", hdr::kFFamPitch, 1});
    for (auto [n, s, b] : {std::tuple{"FWEIGHT", 0, 4}, {"FITALIC", 4, 1}, {"FUNDERL", 5, 1}, {"FSTRIKE", 6, 1},
                           {"FQUAL", 7, 1}, {"FALIGN", 8, 2}, {"FMODE", 10, 2}})
      k.push_back({def, n, hdr::kFontBits, 0, s, b});
    AddColour(k, def, "FCOLOR", hdr::kFColor);
    AddColour(k, def, "FBKCOLOR", hdr::kFBkColor);
    k.push_back({ctl, "PROX", hdr::kProx, 1});
    k.push_back({ctl, "BORGX", hdr::kBorgX, 2});
    k.push_back({ctl, "BORGY", hdr::kBorgY, 2});
    k.push_back({ctl, "POLY", hdr::kPoly, 1});
    k.push_back({ctl, "MPMODE", hdr::kMpMode, 1});
    k.push_back({ctl, "BKMODE", hdr::kBkMode, 1});
    return k;
  }();
  return keys;
}

int FieldValue(const Span& h, const Key& k) {
  if (k.width == 1) return h.U8(k.offset);
  if (k.width == 2) return h.I16(k.offset);
  return (h.U16(k.offset) >> k.shift) & ((1 << k.bits) - 1);
}

void SetField(const Span& h, const Key& k, int v) {
  if (k.width == 1) return h.SetU8(k.offset, static_cast<BYTE>(v));
  if (k.width == 2) return h.SetU16(k.offset, static_cast<WORD>(v));
  const WORD mask = static_cast<WORD>(((1 << k.bits) - 1) << k.shift);
  h.SetU16(k.offset, static_cast<WORD>((h.U16(k.offset) & ~mask) | ((v << k.shift) & mask)));
}

// A key the profile lacks keeps the created value, as the engine does: a
// default of 0 would hide every layer and empty the first face name.
void ReadProfile(const Span& h) {
  const std::string path = ProfilePath();
  if (path.empty()) return;
  for (const Key& k : Keys())
    SetField(h, k, static_cast<INT>(GetPrivateProfileInt(k.section, k.name.c_str(), FieldValue(h, k), path.c_str())));
  for (int i = 0; i < kFaceCount; ++i) {
    const std::size_t o = hdr::kFaces + kFaceSize * i;
    const std::string current = h.Reader(o, kFaceSize).FixedString(kFaceSize - 1);
    char name[kFaceSize] = {};
    GetPrivateProfileString("CONTROL", ("FNAME" + std::to_string(i)).c_str(), current.c_str(), name, sizeof name,
                            path.c_str());
    std::vector<std::uint8_t> field;
    tv::ByteWriter(field).FixedString(name, kFaceSize);
    h.Write(o, field);
  }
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
