#pragma once
// The font description shared by formatted texts and the font manager.
#include <afxwin.h>

namespace ostrel {

// A description for a face, height, style word and angle (degrees): the
// style's bold, italic, underline and strike-out bits, escapement and
// orientation -10 x angle, TrueType output with clipping that follows the
// angle; the face is cut to 31 characters.
void FillTextFont(LOGFONTA& lf, const char* face, int height, long style, int angle);

}  // namespace ostrel
