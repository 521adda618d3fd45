#pragma once
// Pens and brushes kept by their attributes, so that a redraw of many
// objects makes one pen per line style, width and colour and one brush per
// brush style and colour instead of one of each per object. Only raster
// contexts use them: a metafile records every object made for it, and keeps
// the records it always had.
#include <windows.h>

namespace grafex {

// True for the contexts that draw with kept objects (windows, memory
// bitmaps, printers); false for metafiles.
bool DrawsWithKeptObjects(HDC dc);
// The pen CreatePen(style, width, colour) would make; it stays the cache's.
HPEN KeptPen(int style, int width, COLORREF colour);
// The brush BrushFromStyle gives for the style and colour; it stays the
// cache's (or is the stock hollow brush).
HBRUSH KeptBrush(BYTE style, COLORREF colour);
// Deletes every kept object.
void ForgetKeptObjects();

}  // namespace grafex
