#pragma once
// Writing and copying objects in the current container.
#include "Tables.h"

#include <string>
#include <vector>

namespace grafex {

// What SK_CreateObject hands to the writing of a new object.
struct CreationRecord {
  BYTE type = 0;
  std::vector<POINT> points;  // as stored (five for arcs, one per line of a text)
  std::string string;         // a text's characters
  HGLOBAL image = nullptr;    // a bitmap's picture, read before anything is written
  DWORD imageLength = 0;
  WORD count = 0;             // the point count of the record
  RECT bound{};
  BYTE lineMode = 0;
  bool selected = false;
};

// The next object label, refused (error 4) before the counter would wrap.
WORD TakeObjectLabel();
WORD TakeMObjectLabel();
// Appends every record of a new object; the caller checked room and area.
WORD CreateObjectRecords(const CreationRecord& r);
// Copies the object with the label, moved by the offset; returns the copy's
// table offset. The caller secured room.
WORD CopyObject(WORD label, SIZE offset, bool selected);
// Points 1 to n - 2 of a multi-line text, below point 0 by the line step and
// turned with the escapement.
void PlaceLinePoints(std::vector<POINT>& pts, LONG measuredHeight, LONG escapement);
// True when every point fits the 16-bit point blocks.
bool FitsShortRange(const std::vector<POINT>& pts);
bool FitsShortRange(const RECT& r);

}  // namespace grafex
