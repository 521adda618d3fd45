#pragma once
// Helpers of the drawing layer for the rest of the layer and for tests.
#include "gdi/WinGdi.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The fontconfig family list a face name of the original platform is drawn
// with ("Arial" -> "Liberation Sans", "MS Sans Serif" -> "Liberation Sans",
// "Courier New" -> "Liberation Mono", ...).
std::string ResolveFontFamily(const std::string& face, int pitchAndFamily);

// The dash pattern of a pen style (PS_DASH ...): on, off, on, ... in
// device pixels for cosmetic pens, in pen widths for geometric ones; empty
// for solid styles.
std::vector<double> PenDashes(int style, bool geometric);

// The text DrawText shows for a line: without its prefix marks ("&x"
// shows x, "&&" one "&"), unless the format has DT_NOPREFIX.
std::string DrawnText(std::string_view line, UINT format);

// Writes a bitmap, or what a context shows (its bitmap, window part or the
// screen), as a PNG file (a Linux path). False when there are no pixels.
bool SaveBitmapPng(HBITMAP bitmap, const std::string& path);
bool SaveDCPng(HDC hdc, const std::string& path);

// The bitmap of a BMP file's bytes, decoded as LoadImage decodes the file
// (LR_LOADFROMFILE, its own size); null when the bytes are no BMP file.
// The caller deletes it.
HBITMAP LoadBmpBytes(const void* bytes, std::size_t size);

// The size of an icon's or cursor's picture, as GetIconInfo's bitmaps give
// it, without copying them; false when the handle is no icon.
bool IconSize(HICON icon, SIZE* size);

// A rectangle and the brush FillRect would fill it with.
struct BrushRect {
  RECT rect;
  HBRUSH brush;
};
// Fills the rectangles in their order, with the pixels FillRect called for
// each would give, the context's clip taken once for all of them: the many
// small fills of a glyph.
void FillRects(HDC hdc, std::span<const BrushRect> rects);

// Drops the process-wide caches of the drawing layer (realised fonts).
void ResetGdiCaches();

}  // namespace tv
