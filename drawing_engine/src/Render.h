#pragma once
// Drawing one object, of the current container or of a packed drawing,
// through the export library's drawing calls (so that one drawing serves the
// screen, the printer and the layered export), and the frames around
// selections.
#include "Packed.h"

namespace grafex {

// An object selected through the library for the length of a scope: the
// previous one is selected again afterwards, the library told to forget
// both, and an object made for the drawing (`owned`) deleted.
class Chosen {
 public:
  Chosen(HDC dc, HGDIOBJ object, bool owned);
  ~Chosen();
  Chosen(const Chosen&) = delete;
  Chosen& operator=(const Chosen&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_ = nullptr;
  bool owned_;
};

// How an object is drawn. Texts take their face names from the current
// container's font-name table.
struct DrawOptions {
  int mode = 0;         // TYPEDRAW: 1 texts turned back and centred
  bool styled = true;   // false: outlines with a plain pen only (ghosts)
  bool packed = false;  // the packed renderer: bitmaps as frames, state put back
};

// One object of the current container; nothing for a destroyed one; a
// multi-object raises 18.
void DrawObject(HDC dc, WORD entryOffset, int mode);
// One object of a packed drawing (a multi-object raises 18).
void DrawPackedObject(HDC dc, const PackedObject& o, bool styled, int mode);
void DrawObjectWith(HDC dc, const PackedObject& o, const DrawOptions& options);

// The outline of a rectangle from its top-left corner round, with the pen
// selected in the context through the styled-line pen.
void DrawFrame(HDC dc, const RECT& r);
// Fills with the selected brush and no pen, then outlines the closed polygon
// with the selected pen through the styled-line pen.
void FillPolygonOutlined(HDC dc, const POINT* points, int count);
void DrawPolyline(HDC dc, const POINT* points, int count);
// A brush for a brush style: 0 solid, 2 to 7 hatches 0 to 5, else the stock
// hollow brush (not to be deleted: `owned` false).
HBRUSH BrushFromStyle(BYTE style, COLORREF colour, bool& owned);

// The lines of a multi-line text: ended by CR LF, CR or LF, or (`runs`) by
// any run of CR and LF.
std::vector<std::string> TextLines(const std::string& text, bool runs);


}  // namespace grafex
