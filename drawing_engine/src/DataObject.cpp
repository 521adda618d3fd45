// CDataObject: one packed object with copies of its points and text.
#include "grafex/DataObject.h"

#include "Guard.h"
#include "Packed.h"

#include <cstring>
#include <utility>

namespace grafex {

namespace {

HGLOBAL CopyBlock(HGLOBAL from) {
  if (!from) return nullptr;
  const std::size_t n = EngineSize(from);
  HGLOBAL to = EngineAlloc(n);
  std::memcpy(EngineLock(to), EngineLock(from), n);
  return to;
}

// Value i lies at byte 2 * i. An object without values gets a null handle, not an empty block, and
// GetPoint tests for that.
HGLOBAL ValuesBlock(const std::vector<WORD>& values) {
  if (values.empty()) return nullptr;
  HGLOBAL h = EngineAlloc(2 * values.size());
  const Bytes b(EngineLock(h), EngineSize(h));
  for (std::size_t i = 0; i < values.size(); ++i) b.SetU16(2 * i, values[i]);
  return h;
}

// Allocated with new[] because Release frees it with delete[]; CopyString follows the same rule.
BYTE* CopyText(const BYTE* from) {
  if (!from) return nullptr;
  BYTE* to = new BYTE[kTextRecordSize];
  std::memcpy(to, from, kTextRecordSize);
  return to;
}

char* CopyString(const char* from) {
  if (!from) return nullptr;
  const std::size_t n = std::strlen(from) + 1;
  char* to = new char[n];
  std::memcpy(to, from, n);
  return to;
}

// Fill and the assignment both commit their result through this exchange, so a field added to
// CDataObject must be added here too or its new value would be lost.
void Swap(CDataObject& a, CDataObject& b) {
  std::swap(a.label, b.label), std::swap(a.owner, b.owner), std::swap(a.type, b.type);
  std::swap(a.layer, b.layer), std::swap(a.lineWidth, b.lineWidth), std::swap(a.penStyle, b.penStyle);
  std::swap(a.brushStyle, b.brushStyle), std::swap(a.backgroundMode, b.backgroundMode);
  std::swap(a.lineColour, b.lineColour), std::swap(a.brushColour, b.brushColour);
  std::swap(a.backgroundColour, b.backgroundColour), std::swap(a.rect, b.rect);
  std::swap(a.pointCount, b.pointCount), std::swap(a.xCopy, b.xCopy), std::swap(a.yCopy, b.yCopy);
  std::swap(a.thirdCopy, b.thirdCopy), std::swap(a.textRecord, b.textRecord), std::swap(a.string, b.string);
}

// Fills a fresh record with the object, then hands it over whole, so a
// failure leaves the caller's record as it was.
void Fill(const PackedObject& o, CDataObject& out) {
  CDataObject r;
  r.label = o.entry.label;
  r.owner = o.entry.owner;
  r.type = o.entry.type;
  r.layer = o.rect.layer;
  r.lineWidth = o.record.width(), r.penStyle = o.record.style();
  r.brushStyle = o.record.brush(), r.backgroundMode = o.record.bkMode();
  r.lineColour = ToColorRef(o.colours.line);
  r.brushColour = ToColorRef(o.colours.brush);
  r.backgroundColour = ToColorRef(o.colours.background);
  r.rect = o.rect.rect;
  r.pointCount = static_cast<WORD>(o.points.size());
  std::vector<WORD> xs, ys;
  // Coordinates are cut to 16 bits and read back as signed by ValueAt: -5 is stored as 65531 and
  // returns as -5. Values outside -32768 to 32767 would not survive.
  for (const POINT& p : o.points) xs.push_back(static_cast<WORD>(p.x)), ys.push_back(static_cast<WORD>(p.y));
  r.xCopy = ValuesBlock(xs);
  r.yCopy = ValuesBlock(ys);
  r.thirdCopy = ValuesBlock(o.tags);
  // For other types the text record and string stay null, as the constructor left them.
  if (o.entry.type == SK_TEXT) {
    r.textRecord = new BYTE[kTextRecordSize];
    WriteTextRecordIn(Bytes(r.textRecord, kTextRecordSize), 0, o.text);
    r.string = CopyString(o.string.c_str());
  }
  // After the exchange `r` holds the caller's former contents, and its destructor frees them on
  // return.
  Swap(r, out);
}

// Finds the object by its rank within the layer, counting from 0 in packed order. Returns 0 and
// leaves the record alone when the layer holds too few objects.
int FillNth(HPACKED packed, CDataObject* record, BYTE layer, UINT n) {
  return Guarded<int>(0, [&] {
    if (!record) return 0;
    const PackedView view(packed);
    UINT seen = 0;
    for (std::size_t i = 0; i < view.count(); ++i) {
      if (view.Rect(view.Entry(i)).layer != layer) continue;
      // With layers 1, 2, 1, 1 and n = 1 on layer 1, the first object raises `seen` to 1, the
      // second is passed over by its layer, and the third is taken.
      if (seen++ < n) continue;
      Fill(ReadPackedObject(view, i), *record);
      return 1;
    }
    return 0;
  });
}

short ValueAt(HGLOBAL h, int index) { return Bytes(EngineLock(h), EngineSize(h)).I16(2 * std::size_t(index)); }

}  // namespace

}  // namespace grafex

using namespace grafex;

CDataObject::CDataObject()
    : label(0), owner(0), type(0), layer(0), lineWidth(0), penStyle(0), brushStyle(0), backgroundMode(0),
      lineColour(0), brushColour(0), backgroundColour(0), rect{}, pointCount(0), xCopy(nullptr), yCopy(nullptr),
      thirdCopy(nullptr), textRecord(nullptr), string(nullptr) {}

CDataObject::~CDataObject() { Release(); }

// The members are set to null first, because the assignment swaps them into a temporary whose
// destructor releases them.
CDataObject::CDataObject(const CDataObject& other) : CDataObject() { *this = other; }

CDataObject& CDataObject::operator=(const CDataObject& other) {
  if (this == &other) return *this;
  // The copy is built aside: if an allocation fails, its destructor frees what it had gathered and
  // this object keeps its old contents.
  CDataObject copy;
  copy.label = other.label, copy.owner = other.owner, copy.type = other.type, copy.layer = other.layer;
  copy.lineWidth = other.lineWidth, copy.penStyle = other.penStyle, copy.brushStyle = other.brushStyle;
  copy.backgroundMode = other.backgroundMode, copy.lineColour = other.lineColour;
  copy.brushColour = other.brushColour, copy.backgroundColour = other.backgroundColour;
  copy.rect = other.rect, copy.pointCount = other.pointCount;
  copy.xCopy = CopyBlock(other.xCopy);
  copy.yCopy = CopyBlock(other.yCopy);
  copy.thirdCopy = CopyBlock(other.thirdCopy);
  copy.textRecord = CopyText(other.textRecord);
  copy.string = CopyString(other.string);
  Swap(copy, *this);
  return *this;
}

// Handles and pointers are reset so that a second call or the destructor does not free them again.
// The plain fields, `pointCount` included, keep their values.
void CDataObject::Release() {
  for (HGLOBAL* h : {&xCopy, &yCopy, &thirdCopy}) {
    EngineFree(*h);
    *h = nullptr;
  }
  delete[] textRecord;
  delete[] string;
  textRecord = nullptr;
  string = nullptr;
}

int CDataObject::GetPoint(int index, POINT* point) const {
  // The handles are tested beside the index because the count alone does not prove that the copies
  // exist, for instance after Release.
  if (index < 0 || index >= pointCount || !point || !xCopy || !yCopy) return 0;
  return Guarded<int>(0, [&] {
    *point = POINT{ValueAt(xCopy, index), ValueAt(yCopy, index)};
    return 1;
  });
}

// Built from the first two points, not from the `rect` member, and not sorted: points (9, 7) and
// (2, 3) give left 9, top 7, right 2, bottom 3. `r` is written only when both points could be
// read.
int CDataObject::GetRect(RECT* r) const {
  POINT a, b;
  if (pointCount < 2 || !r || !GetPoint(0, &a) || !GetPoint(1, &b)) return 0;
  *r = RECT{a.x, a.y, b.x, b.y};
  return 1;
}

int SK_GetFirstObjectPacked(HPACKED packed, CDataObject* record, BYTE layer) {
  return FillNth(packed, record, layer, 0);
}

int SK_GetObjectPacked(HPACKED packed, CDataObject* record, BYTE layer, UINT n) {
  return FillNth(packed, record, layer, n);
}
