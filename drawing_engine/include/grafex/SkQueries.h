/*
 * Declares lookups on a container given by its handle: sets of objects, the relations and
 * rectangle of a multi-object, and the tool point. Lists, rectangles, points and offsets pass
 * through pointers that the caller supplies, beside a WORD or int result.
 */
#pragma once
// Questions about objects and multi-objects, and the tool point.
#include "grafex/GrafexTypes.h"

WORD SK_GetSetSelected(HMGU container, WORD withObjects, WORD kindMask, tagBLOCK* list);
WORD SK_GetSet(HMGU container, BYTE mode, POINT* point, RECT* rect, WORD label, WORD kind, tagBLOCK* list);
WORD SK_GetLabelMObject(HMGU container, POINT* point);
WORD SK_GetSonsMob(HMGU container, WORD label, tagBLOCK* list);
WORD SK_GetParentMob(HMGU container, WORD label, tagBLOCK* list);
WORD SK_GetObjectsMob(HMGU container, WORD label, tagBLOCK* list);
WORD SK_GetSetView(HMGU container, BYTE type, WORD layer, int fill, tagBLOCK* list);
WORD SK_GetSetFix(HMGU container, int fixedOnly, tagBLOCK* list);
WORD SK_GetSetTemporary(HMGU container, int temporaryOnly, tagBLOCK* list);
int SK_GetRectMob(HMGU container, WORD label, RECT* rect);
WORD SK_GetLayerMObject(HMGU container, WORD label);
int SK_ToolPoint(HMGU container, UINT radius, POINT* point, SIZE* offset);
