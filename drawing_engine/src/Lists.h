#pragma once
// Filling the caller's tagBLOCK lists: 8-byte entries, 512-byte steps.
#include "Engine.h"

namespace grafex {

void ResetList(tagBLOCK& list);
// Appends {kind, label, third, fourth}; a multi-object entry is not added when
// a multi-object entry of the same label is in the list already.
void AddToList(tagBLOCK& list, WORD kind, WORD label, WORD third, WORD fourth);
inline WORD ListCount(const tagBLOCK& list) { return static_cast<WORD>(list.used / 8); }
WORD ListLabel(const tagBLOCK& list, std::size_t i);

}  // namespace grafex
