#pragma once
// Vimbrel: drawings and packed drawings of the older "BRISEL" format.
//
// A container (header and thirteen blocks) is created empty or loaded from a
// file; a packed drawing is loaded from a file or from memory. A packed
// drawing can be merged into a container, and a container converted into a
// drawing of the drawing engine. Handles belong to the caller and are freed
// through the two destroy functions. The library keeps one current
// container while an export runs: one call at a time, from one thread.
//
// Load modes: '3' opens the path; '^' (packed drawings only) reads the
// memory form at `source`, no further than `length` bytes when it is given;
// any other mode reads the open file handle `file` from its current position
// and leaves it open. Every failure shows the library's error box.
#include "grafex/GrafexTypes.h"

#include <windows.h>

struct tagShortPoint {
  short x;
  short y;
};

// Mode 'T' also reads the profile "KZQ.INI" of the installation's data
// folder; a key it lacks keeps the created value.
HGLOBAL VBL_CreateBrisel(BYTE mode);
int VBL_DestroyBrisel(void* container);
int VBL_DestroyPacked(void* packed);
HGLOBAL VBL_LoadBrisel(const char* path, BYTE mode, HFILE file);
HGLOBAL VBL_LoadPacked(char* source, BYTE mode, HFILE file, DWORD length = 0xFFFFFFFF);
// Merges `packed` into `container`, centred on `insertAt` ((0, 0): no move).
// 1, or 0 after an error (the objects merged before it stay).
int VBL_AddPacked(void* container, void* packed, BYTE unused, int selectMerged, tagShortPoint insertAt,
                  int toDefaultLayer);
// Re-creates every visible object of `legacy` in the engine's `engine`,
// layer by layer. 1, or 0 after an error (the objects made before it stay).
int VBL_ConvertMGU(void* legacy, HMGU engine);
