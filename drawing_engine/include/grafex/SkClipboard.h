#pragma once
// Packed drawings on the clipboard: one private format per block, the
// header last. 0x250 the plain 136-byte header, 0x25A the extended
// "PACKEX" header of 2184 bytes; 0x251 block 1, 0x252 block 3, 0x253 block
// 2, 0x254 block 4, 0x255 to 0x257 blocks 5 to 7, 0x258 and 0x259 blocks 8
// and 9 when the drawing has them. Block 12 does not travel.
//
// The clipboard form of a packed drawing is a header global block whose
// descriptors name plain shareable global blocks holding copies of the
// engine blocks. Everything read from the clipboard is another program's
// data: it is copied and checked, and refused (null) when damaged.
#include "grafex/GrafexTypes.h"

#define SK_CF_PACKED 0x250
#define SK_CF_OBJECTS 0x251
#define SK_CF_RECTS 0x252
#define SK_CF_RECORDS 0x253
#define SK_CF_COLOURS 0x254
#define SK_CF_POINTS_X 0x255
#define SK_CF_POINTS_Y 0x256
#define SK_CF_POINT_TAGS 0x257
#define SK_CF_TEXT_RECORDS 0x258
#define SK_CF_STRINGS 0x259
#define SK_CF_PACKEX 0x25A

int SK_IsClipboardAvailable();
int SK_IsClipboardAvailableEx();
// Consume the packed drawing in every case; 1 when it is on the clipboard,
// 0 when the conversion or opening, emptying or setting the clipboard failed.
int SK_SetPackedClip(HPACKED packed, HWND owner);
int SK_SetPackedClipEx(HPACKED packed, HWND owner);
// A new packed drawing made from a checked copy of the clipboard's data;
// null when the format is missing, the clipboard cannot be opened or its
// data is damaged. The clipboard's own blocks are left as they are.
HPACKED SK_GetPackedClip(HWND owner);
HPACKED SK_GetPackedClipEx(HWND owner);
// The conversions consume their input and hand back the other form through
// the same variable; on failure (0) the variable keeps its input.
int SK_ConvertPackedToClipboardFormat(HPACKED& packed);
int SK_ConvertPackedExToClipboardFormatEx(HPACKED& packed);
int SK_ConvertPackedFromClipboardFormat(HPACKED& packed);
int SK_DestroyPackedClipboard(HPACKED packed);
// A copy of a clipboard form; mode '5' moves its points so that the
// bounding RECT's centre lands on the point.
HPACKED SK_DuplicatePackedClipboard(HPACKED packed, BYTE mode, POINT point);
HPACKED SK_DuplicatePackedClipboardEx(HPACKED packed, BYTE mode, POINT point);
