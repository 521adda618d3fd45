#pragma once
// Drawing containers and packed drawings into a device context, and the
// device-independent bitmap files. Results: 1 success, 0 failure.
//
// Clips are device rectangles. Packed-drawing filters (one byte): 10 every
// object; '$' the rectangle meets the clip (or no clip); '&' on the layer and
// meeting the clip; '*' on the layer; '+' wider or taller than `limit`. The
// plain form names one layer byte, the mask form (the Ex, GhostEx variants) a
// DWORD with bit n for layer n (layers from 32 on never pass); in the mask
// form '+' measures in device pixels. Another filter fails (error 18).
// Texts of a packed drawing take their faces from the container's font-name
// table: with a null container they are not drawn.
#include "grafex/GrafexTypes.h"

// 0 normal; 1 texts with escapement and orientation negated, centred.
typedef BYTE TYPEDRAW;
#define SK_TYPEDRAW_NORMAL 0
#define SK_TYPEDRAW_TURNED 1

typedef HGLOBAL HDIB;

// Visible layers 0 to 255 in chain order (temporary objects left out), then
// the selection frames (with the labels when LBVIEW is set) and the frames
// of selected multi-objects. A null clip draws everything.
int SK_RestoreScreen(HMGU container, HDC dc, RECT* clip);
// Only the objects whose selected byte is set, temporary ones too; no frames.
int SK_RestoreSelectScreen(HMGU container, HDC dc, RECT* clip, TYPEDRAW mode);

int SK_DrawPacked(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, BYTE layer, double limit,
                  RECT* clip);
// `limit` not 0 also asks the size test '+'; `offset` moves every point
// (a round rectangle's corner size excepted); `mode` applies to texts.
int SK_DrawPackedEx(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, DWORD layers, double limit,
                    RECT* clip, SIZE* offset, TYPEDRAW mode);
// 1 as soon as one object would be drawn; draws nothing.
int SK_IsDrawingPacked(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, BYTE layer, double limit,
                       RECT* clip);
// Every object moved so that the centre of the packed bounding rectangle
// lands on `centre`; the container must be given. The double and the last
// RECT are not used.
int SK_DrawPackedGhost(HMGU container, HPACKED packed, HDC dc, int styled, double unused, SIZE centre,
                       RECT* unusedClip);
int SK_DrawPackedGhostEx(HMGU container, HPACKED packed, HDC dc, BYTE filter, int styled, DWORD layers,
                         double limit, SIZE centre, RECT* clip);
// As the ghost; with `textStyled` 0 texts are drawn as outlines.
int SK_DrawPackedCursor(HMGU container, HPACKED packed, HDC dc, int styled, double unused, SIZE centre,
                        RECT* unusedClip, int textStyled);

// A bitmap file read from the current position of an open file: the bytes
// after its 14-byte file header in a movable global block; null when it is
// no bitmap file or is short.
HDIB SK_ReadDIBFile(HFILE file);
// Writes the file header and the bitmap (40-byte information header only).
int SK_SaveDIB(HDIB dib, HFILE file);
