/*
 * Declares access to one text object's properties by label and code byte, and a measuring call
 * that takes font and mapping without a container.
 */
#pragma once
// Text objects: their properties, changes and measuring.
#include "grafex/GrafexTypes.h"

int SK_GetFontText(HMGU container, WORD label, BYTE code, WORD* value, RECT* rect, LOGFONTA* font, char* text);
int SK_SetFontText(HMGU container, WORD label, BYTE code, HWND window, WORD value, LOGFONTA font, char* text);
int SK_RectText(tagORGEXT window, tagORGEXT viewport, char* text, WORD reserved, LOGFONTA font, RECT* rect,
                RECT* corners, WORD alignment, HWND hwnd, POINT* anchor);
