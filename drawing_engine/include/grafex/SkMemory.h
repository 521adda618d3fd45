#pragma once
// Engine blocks as callers see them: the containers, lists and copies the
// engine hands out are freed only through SK_GlobalFree.
#include "grafex/GrafexTypes.h"

void* SK_GlobalLock(HGLOBAL handle);      // the data; null for a bad handle
int SK_GlobalUnlock(HGLOBAL handle);      // 1, nothing else
int SK_GlobalFree(HGLOBAL handle);        // 1
unsigned long SK_GlobalSize(HGLOBAL handle);  // the data's real size; 0 for a bad handle
// Writes the real size of each of the 13 blocks into its descriptor's
// allocated size (called last by a block-by-block rebuild).
void SK_UpdateHandleSize(HMGU container);
