#pragma once
// Packed drawings: self-contained copies of some objects of a container
// (symbol graphics, drag images, the clipboard's payload), their file form
// and their copying into a container.
//
// Plain header (136 bytes, little-endian): magic "QUIVEX" and a zero at 0,
// version at 7, subversion at 8, the 13 block descriptors {DWORD handle,
// WORD used, WORD allocated} at 12 + 8 * block (blocks 0, 10 and 11 zero),
// the bounding RECT (left, top, right, bottom; y up) at 116, the WORD object
// count at 132, two zero bytes at 134. Blocks 1 to 9 and 12 hold a
// container's records with offsets into the packed drawing's own blocks.
// The extended form "PACKEX" is 2184 bytes: the first 134 of the plain one
// with the magic "PACKEX", then the source container's 64 font names of 32
// bytes from 134, then two zero bytes.
//
// File form ('3' a path, '^' a memory buffer, any other mode an open file
// handle given in `file`): the 136 header bytes, then the used bytes of
// blocks 1 to 7, then those of blocks 8, 9 and 12 when not 0.
#include "grafex/GrafexTypes.h"

#define SK_PACKED_HEADER_SIZE 136
#define SK_PACKEX_HEADER_SIZE 2184
#define SK_PACKED_MAGIC 0
#define SK_PACKED_VERSION 7
#define SK_PACKED_SUBVERSION 8
#define SK_PACKED_DESCRIPTORS 12  // + 8 * block: handle, +4 used, +6 allocated
#define SK_PACKED_DESCRIPTOR_SIZE 8
#define SK_PACKED_RECT 116
#define SK_PACKED_COUNT 132
#define SK_PACKEX_FONTS 134  // 64 names of 32 bytes
#define SK_PACKEX_FONT_SIZE 32
#define SK_PACKEX_FONT_COUNT 64

// Creating and freeing. Mode '!' packs every object, 34 ('"') the selected
// ones; null when there is nothing to pack or for another mode (error 18).
HPACKED SK_CreatePacked(HMGU container, BYTE mode);
HPACKED SK_CreatePackedEx(HMGU container, BYTE mode);
int SK_DestroyPacked(HPACKED packed);
// Mode '5' moves the copy so that its bounding RECT's centre lands on the
// point; any other mode copies unchanged.
HPACKED SK_DuplicatePacked(HPACKED packed, BYTE mode, POINT point);
HPACKED SK_DuplicatePackedEx(HPACKED packed, BYTE mode, POINT point);
int SK_AddPackedOnPacked(HPACKED target, HPACKED source);

// Reading. `names` receives 64 x 32 bytes (extended drawings only).
void SK_GetFontPackedEx(HPACKED packed, char* names);
int SK_ToolPointPacked(HPACKED packed, DWORD layers, int tolerance, POINT point, SIZE* offset);
DWORD SK_GetSavedPackedSize(HPACKED packed);
// `layers`: 0xFFFFFFFF the stored RECT, 0 an empty RECT, else the union of
// the rectangles of the objects whose layer bit is set.
DWORD SK_GetPackedSize(HPACKED packed, RECT* rect, DWORD layers);
DWORD SK_GetPackedSizeEx(HMGU container, HPACKED packed, RECT* rect, HWND window, DWORD layers);

// Files. A buffer of mode '^' must hold SK_GetSavedPackedSize bytes
// (`capacity` when known); it is read no further than `length` bytes.
// Damaged input gives null; a short write gives 0.
int SK_SavePacked(HPACKED packed, BYTE mode, const char* target, int file, DWORD capacity = 0xFFFFFFFF);
HPACKED SK_LoadPacked(const char* source, BYTE mode, int file, DWORD length = 0xFFFFFFFF);

// Transforms every object in place: '4' scale and move, '5' move, '6' scale,
// '7' quarter turn, '`' stretch to a size, 'a' / 'b' mirror X / Y.
int SK_ModifyPacked(HPACKED packed, BYTE mode, double factor, POINT centre, POINT offset);

// Copying into a container. Mode ')' refuses (7) a drawing that would leave
// the work RECT. 0xFFFF on success, 4 without room, else an error id.
WORD SK_AddPacked(HMGU container, HPACKED packed, BYTE mode, HWND window, int select, POINT point,
                  int defaultLayer);
WORD SK_AddPackedEX(HMGU container, HPACKED packed, BYTE mode, DWORD layers, HWND window, int select,
                    POINT point, int defaultLayer);
// The new multi-object's label, 0xFFFF on any failure (nothing is added).
WORD SK_AddPackedAsMulti(HMGU container, HPACKED packed, BYTE mode, WORD kind, WORD parent, HWND window,
                         int select, POINT point);
