/*
 * Declares the calls that change existing objects: one label with a single factor, one label with
 * separate factors for x and y, or a list of objects with a single factor.
 */
#pragma once
// Changing objects in place: geometry ('4' to '7') and attributes ('8' to 'A').
#include "grafex/GrafexTypes.h"

int SK_ModifyObject(HMGU container, WORD label, BYTE mode, HWND window, double factor, POINT* centre,
                    POINT* offset, BYTE value, RGBTRIPLE colour);
int SK_ModifyObjectEx(HMGU container, WORD label, BYTE mode, HWND window, double factorX, double factorY,
                      POINT* centre, POINT* offset, BYTE value, RGBTRIPLE colour);
int SK_ModifySetObject(HMGU container, WORD n, tagBLOCK* list, BYTE mode, HWND window, double factor,
                       POINT* centre, POINT* offset, BYTE value, RGBTRIPLE colour);
