#pragma once
// Containers: creation, files, copies, comparison and block access.
//
// Modes: '3' a file path, '^' a memory buffer, any other an open file handle
// (the handle's 32-bit value in `file`). The container file is the 2640-byte
// header and the used bytes of blocks 0 to 10 and 12.
#include "grafex/GrafexTypes.h"

// Mode 'T' reads the profile "KZQ.INI" over the creation values.
HMGU SK_CreateBrisel(BYTE mode);
// A memory buffer ('^' with `file` 0) is read no further than `length`
// bytes; a buffer of unknown length is read as far as its header says.
// A damaged or foreign file gives a null handle.
HMGU SK_LoadBrisel(const char* source, BYTE mode, int file, DWORD length = 0xFFFFFFFF);
// The buffer of mode '^' must hold SK_GetFileSize bytes (`capacity` when
// known); a write that fails or falls short gives 0.
int SK_SaveBrisel(HMGU container, BYTE mode, const char* target, int file, DWORD capacity = 0xFFFFFFFF);
DWORD SK_GetFileSize(HMGU container);
DWORD SK_GetBriselSize(HMGU container);
// '!' a new copy; ',' copies the settings into `target` (result 1 as a handle).
HMGU SK_DuplicateBrisel(HMGU source, BYTE mode, HMGU target);
int SK_IsIdentical(HMGU a, HMGU b);
int SK_DestroyBrisel(HMGU container);
// Index 0 the header, 1 to 11 blocks 0 to 10, 12 block 12, 13 block 11.
DWORD SK_GetBlock(HMGU container, UINT index, void** handle);
void SK_SetBlock(HMGU container, UINT index, void* handle);
HGLOBAL SK_GetNewBlock(HMGU container, UINT index, DWORD size);
