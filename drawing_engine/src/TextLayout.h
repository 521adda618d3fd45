#pragma once
// Laying texts out: the logical font of a text record, its measured box on
// a device context with the container's mapping, and the font-name table.
#include "Records.h"

#include <string>

namespace grafex {

// The face name of an entry of the font-name table.
std::string FontName(int index);
// The index of the name, entering it when absent; 0 when the table is full
// and its purge frees nothing.
BYTE AddFontName(const std::string& name);
int PurgeFontTable();

// The logical font of a text (character set 1, precisions 4 and 48).
LOGFONTA TextFont(const TextRecord& t);

// Stores a logical font into a text record: height, escapement,
// orientation, weight and bits 4 to 7, the font number of its face (entered
// in the font-name table when absent), pitch and family; bits 8 to 15 stay.
void FontIntoRecord(const LOGFONTA& f, TextRecord& t);

// The measured rectangle of the text at the anchor and its box: moved by
// the alignment and turned by the escapement about the anchor.
struct TextBox {
  RECT measured{};
  RECT box{};
};
TextBox TextRectOnDC(HDC dc, const std::string& text, const TextRecord& t, POINT anchor);
TextBox TextRectOnWindow(HWND window, const std::string& text, const TextRecord& t, POINT anchor);
// The box from a measured rectangle (alignment 0 left, 1 centre, 2 right).
RECT AlignedBox(const RECT& measured, int alignment, POINT anchor, LONG escapement);

// The number of lines boundaries of a multi-line text: line feeds after its
// first character.
std::size_t LineFeedsAfterFirst(const std::string& text);

}  // namespace grafex
