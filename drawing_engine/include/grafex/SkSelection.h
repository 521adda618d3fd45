/*
 * Declares the calls that select objects and change their fixed, temporary or state marks; a mode
 * byte accompanies the point, rectangle, label or layer given as arguments.
 */
#pragma once
// Selecting and protecting objects.
#include "grafex/GrafexTypes.h"

WORD SK_GetObject(HMGU container, BYTE mode, HWND window, POINT* point, RECT* rect, WORD label, BYTE layer,
                  int clearFirst, int toggle);
int SK_SetObject(HMGU container, BYTE mode, HWND window, POINT* point, RECT* rect, WORD label, BYTE layer);
int SK_FixObjects(HMGU container, BYTE mode, int fix, WORD label);
int SK_SetTemporaryObjects(HMGU container, BYTE mode, int temporary, WORD label);
// Accepts the states 0, 2 and 4 only.
int SK_SetStateObject(HMGU container, HWND window, WORD label, BYTE state);
