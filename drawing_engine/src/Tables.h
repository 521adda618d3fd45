#pragma once
// Services on the current container's tables: label look-ups, layer chains,
// the selection list, multi-object records and the rectangles kept in the
// header.
#include "Records.h"

#include <vector>

namespace grafex {

// The object-table offset of the live object with the label, SK_NOLABEL when
// none; raises 13 for a label outside the range of the table's live labels.
WORD FindObject(WORD label);
// The offset in block 0 of the first multi-object record with the label.
WORD FindMObject(WORD label);
WORD DestroyMObjectRecord(WORD label);
int RemoveMObjectRecord(std::size_t offset);
int ResizeMObjectRecord(std::size_t offset, WORD count);

// The object's rectangle and layer, read through its table entry.
RECT ObjectRect(const ObjectEntry& e);
BYTE ObjectLayer(const ObjectEntry& e);
void SetObjectRect(const ObjectEntry& e, const RECT& r);
// The object's points as 32-bit points (none for a bitmap).
std::vector<POINT> ObjectPoints(const ObjectEntry& e);

// Layer chains. The walks are bounded, so a damaged chain cannot loop.
void AppendToLayerChain(WORD label, WORD entry, BYTE layer);
// The offset of the link that names the label in the layer's chain, 0 when none.
WORD FindLink(BYTE layer, WORD label);
void UnlinkFromChain(BYTE layer, WORD link);
// The table offsets along one layer's chain, first to last.
std::vector<WORD> ChainEntries(int layer);

// Selection list (block 11).
WORD SelectionCount();
std::vector<std::pair<WORD, WORD>> SelectionEntries();  // {label, table offset}
void SelectObjectEntry(HWND window, WORD label, WORD entry, bool clearFirst);
int RemoveFromSelection(WORD label);
void ClearSelection(HWND window);
void SelectionRect();
void DrawingRect();
// The multi-object's record selected with its members (state 1).
void SelectMObject(std::size_t offset);

// Destroying one object: state 3, unselected, counted, unlinked, rectangle 0.
void DestroyObjectEntry(WORD entryOffset, bool zeroRect = true);
// Every record whose parent is `label` takes `newParent`.
void ReparentChildren(WORD label, WORD newParent);

// Walks every multi-object record of block 0 in order.
template <typename F>
void ForEachMObject(F&& f) {
  std::size_t o = 0;
  while (o + kMObjectHead <= Used(kMObjects)) {
    const MObjectHead m = ReadMObject(o);
    f(static_cast<WORD>(o), m);
    o += m.Length();
  }
}

}  // namespace grafex
