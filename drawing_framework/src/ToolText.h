#pragma once
// The text object of the text tool, made from a text style: the view's
// text command and the document's style command (51306) both make it.
#include <afxwin.h>

class CFormatText;
class CTextStyle;

namespace plandor {

// A new text object (the caller owns it) with the style's attributes, the
// text and the angle; no font manager, no anchor.
CFormatText* NewToolText(const CTextStyle& style, const char* pszText, int nAngle);

}  // namespace plandor
