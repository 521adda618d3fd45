// The caller's lists of objects and multi-objects.
#include "Lists.h"

namespace grafex {

void ResetList(tagBLOCK& list) { list = tagBLOCK{nullptr, 0, 0}; }

namespace {

Bytes ListBytes(const tagBLOCK& list) { return Bytes(EngineLock(list.handle), EngineSize(list.handle)); }

// A multi-object is listed once. Objects and multi-objects count their
// labels apart (both from 1), so only a multi-object entry of the same label
// is a repeat; an object of that label is someone else.
bool ListsMObject(const tagBLOCK& list, WORD label) {
  if (ListCount(list) == 0) return false;
  const Bytes b = ListBytes(list);
  for (std::size_t i = 0; i < ListCount(list); ++i)
    if (b.U16(8 * i) == SK_KIND_MOBJECT && b.U16(8 * i + 2) == label) return true;
  return false;
}

}  // namespace

WORD ListLabel(const tagBLOCK& list, std::size_t i) { return ListBytes(list).U16(8 * i + 2); }

void AddToList(tagBLOCK& list, WORD kind, WORD label, WORD third, WORD fourth) {
  if (kind == SK_KIND_MOBJECT && ListsMObject(list, label)) return;
  if (!list.handle) {
    list.handle = EngineAlloc(512);
    list.capacity = 512;
  } else if (list.used + 8u > list.capacity) {
    if (list.capacity + 512u > 0xFFFF) Raise(SK_ERR_SEGMENT_LIMIT);
    EngineRealloc(list.handle, list.capacity + 512u);
    list.capacity = static_cast<WORD>(list.capacity + 512);
  }
  const Bytes b = ListBytes(list);
  b.SetU16(list.used, kind);
  b.SetU16(list.used + 2, label);
  b.SetU16(list.used + 4, third);
  b.SetU16(list.used + 6, fourth);
  list.used = static_cast<WORD>(list.used + 8);
}

}  // namespace grafex
