// Converting a container into a drawing of the drawing engine, layer by
// layer, through the engine's defaults and its object creation.
#include "Container.h"
#include "Records.h"

#include "grafex/SkObjects.h"
#include "grafex/SkSettings.h"

#include <cstring>
#include <string>

namespace vimbrel {

namespace {

// Walks the layers of a locked container and recreates their objects in the drawing engine. For
// each object ConvertObject first sets the engine defaults that its type uses and then calls
// Create, so the attributes must be in place before the creation call. Records, colours, points
// and text are all read through Cur(), which is why the container has to be locked first. An error
// leaves through Export, which shows the box, releases the container and returns 0; objects
// created by then are not taken back here.
void SetByte(HMGU engine, BYTE code, BYTE v) { SK_SetDefault(engine, code, &v); }
void SetInt(HMGU engine, BYTE code, int v) { SK_SetDefault(engine, code, &v); }

// Three colour bytes (blue, green, red) of the object's colour record.
void SetColour(HMGU engine, BYTE code, const std::vector<std::uint8_t>& colours, std::size_t at) {
  BYTE c[3] = {colours[at], colours[at + 1], colours[at + 2]};
  SK_SetDefault(engine, code, c);
}

// True for types 5 to 9, 11 and 12. HasLine includes these, so a type with a brush gets its line
// attributes as well.
bool HasBrush(BYTE type) { return type >= 5 && type <= 12 && type != 10; }
bool HasLine(BYTE type) { return type == 1 || type == 2 || type == 3 || type == 13 || HasBrush(type); }

// Only solid and the styles the engine draws wide keep their width.
int LineWidth(const ObjectRecord& rec) {
  const BYTE style = rec.style();
  // Style 3 with width 4 gives 4, while style 1 with width 4 gives 0.
  return style == 0 || style == 3 || style == 4 || style == 5 ? rec.width() : 0;
}

LOGFONTA FontOf(const TextRecord& t) {
  LOGFONTA f{};
  f.lfHeight = static_cast<short>(t.height);
  f.lfEscapement = static_cast<short>(t.escapement);
  f.lfOrientation = static_cast<short>(t.orientation);
  // The low four bits hold the weight in hundreds and the next four are single flags: bits 0x17
  // give weight 700 and italic.
  f.lfWeight = (t.bits & 0xF) * 100;
  f.lfItalic = (t.bits >> 4) & 1;
  f.lfUnderline = (t.bits >> 5) & 1;
  f.lfStrikeOut = (t.bits >> 6) & 1;
  f.lfQuality = (t.bits >> 7) & 1;
  f.lfCharSet = ANSI_CHARSET;
  f.lfPitchAndFamily = t.pitchAndFamily;
  // The font number indexes the header's table of 32-byte names, so it is checked first; number 2
  // reads from 504 + 64 = 568. Taking at most 31 characters leaves room for the terminating null
  // in lfFaceName.
  if (t.font >= kFaceCount) Raise(kErrDamaged);
  const std::string face = Cur().header.Reader(hdr::kFaces + kFaceSize * t.font, kFaceSize).FixedString(kFaceSize - 1);
  std::memcpy(f.lfFaceName, face.c_str(), face.size() + 1);
  return f;
}

void SetAttributes(HMGU engine, BYTE type, const ObjectRecord& rec, const std::vector<std::uint8_t>& colours) {
  // The 10-byte colour record is read as three-byte colours at offsets 0, 3 and 6; the last byte
  // is not used here.
  if (HasBrush(type)) {
    SetByte(engine, 17, rec.brush());
    SetColour(engine, 11, colours, 3);
    SetColour(engine, 14, colours, 6);
    SetByte(engine, 21, rec.bkMode());
  }
  if (HasLine(type)) {
    SetByte(engine, 16, rec.style());
    SetColour(engine, 15, colours, 0);
    SetInt(engine, 20, LineWidth(rec));
  }
  if (type == kTextType) {
    const TextRecord t = ReadTextRecord(Cur(), rec.word6);
    SetColour(engine, 12, colours, 0);
    SetInt(engine, 21, (t.bits >> 10) & 3);
    SetColour(engine, 13, colours, 6);
    LOGFONTA f = FontOf(t);
    SK_SetDefault(engine, 19, &f);
    SetInt(engine, 33, (t.bits >> 8) & 3);
  }
}

std::vector<POINT> PointsOf(const ObjectRecord& rec) {
  const std::size_t n = rec.count;
  // firstPoint is a byte offset, and each coordinate is a signed word: 3 points take 6 bytes from
  // each block. Z is not carried over.
  tv::ByteReader xs = Cur().Read(kPointsX, rec.firstPoint, 2 * n), ys = Cur().Read(kPointsY, rec.firstPoint, 2 * n);
  std::vector<POINT> points(n);
  for (POINT& p : points) p = POINT{xs.I16(), ys.I16()};
  return points;
}

void Create(HMGU engine, BYTE type, std::vector<POINT> points, const char* text = nullptr, BYTE flag = 0) {
  SK_CreateObject(engine, type, static_cast<WORD>(points.size()), points.data(), const_cast<char*>(text), flag,
                  nullptr, 0);
}

void ConvertObject(HMGU engine, std::size_t entry) {
  const Entry e = ReadEntry(Cur(), entry);
  // Tested before the type, so a destroyed entry is skipped whatever type it holds. Images are
  // skipped without an error, but multi-objects and unknown types raise.
  if (e.state == kDestroyedState) return;
  if (e.type == kMObjectType || e.type < 1 || e.type > kImageType) Raise(kErrOption);
  if (e.type == kImageType) return;
  const ObjectRecord rec = ReadRecord(Cur(), e.record);
  // A record with fewer points than its type uses is not read past them.
  if (rec.count < PointsNeeded(e.type)) return;
  SetAttributes(engine, e.type, rec, Cur().Read(kColours, e.record, kEntrySize).Bytes(kEntrySize));
  const std::vector<POINT> p = PointsOf(rec);
  switch (e.type) {
    case 1: case 5: case 7: case 8: return Create(engine, e.type, {p[0], p[1]});
    // These types hand over the third to fifth stored points, so their records must hold at least
    // five.
    case 3: case 11: case 12: return Create(engine, e.type, {p[2], p[3], p[4]});
    case 6: return Create(engine, e.type, {p[0], p[1], p[2]});
    // The temporary string lives until Create returns, so the pointer stays valid during the call.
    // The single anchor point is passed twice.
    case kTextType: return Create(engine, e.type, {p[0], p[0]}, ReadString(Cur(), rec.word8).c_str(), rec.byte0);
    default: return Create(engine, e.type, p);  // 2, 9 and 13: every point
  }
}

}  // namespace

}  // namespace vimbrel

using namespace vimbrel;

int VBL_ConvertMGU(void* legacy, HMGU engine) {
  return Export(0, [&] {
    Current().Lock(legacy);
    for (int layer = 0; layer < kLayerCount; ++layer) {
      // Set before the layer's objects are created, and also for hidden layers, so a completed run
      // leaves this default at 255.
      SetInt(engine, 10, layer);
      if (Cur().header.U8(hdr::kLayers + layer) == 0) continue;
      for (const Link& l : ChainOf(Cur(), layer)) ConvertObject(engine, l.entry);
    }
    Current().Unlock();
    return 1;
  });
}
