/*
 * Declares the calls that work on a container's objects and multi-objects, which are named by
 * 16-bit labels throughout.
 */
#pragma once
// Objects and multi-objects: creation, copies, destruction, groups.
#include "grafex/GrafexTypes.h"

WORD SK_CreateObject(HMGU container, BYTE type, WORD count, POINT* points, char* text, BYTE lineMode,
                     HWND window, int select);
// 0xFFFF when all was copied, 0xFFFE for an empty selection, else an error id.
WORD SK_DuplicateObject(HMGU container, BYTE mode, WORD label, SIZE offset, HWND window, int select,
                        tagBLOCK* labels);
int SK_DestroyObject(HMGU container, BYTE mode, WORD label, HWND window);
int SK_DestroySetObject(HMGU container, tagBLOCK* list, WORD n, HWND window);
WORD SK_CreateMObject(HMGU container, HWND window, WORD kind, WORD parent, int unused);
WORD SK_GetLabelMObject(HMGU container);
// The label is passed by reference, so the call can change the caller's variable.
int SK_SetMObject(HMGU container, WORD& label, tagBLOCK* list, WORD kind, WORD parent, int select, HWND window);
int SK_GetMObject(HMGU container, WORD label, int clearFirst, HWND window);
int SK_DisconnectMObject(HMGU container, WORD label, HWND window, int keepRecord);
int SK_DestroyMObject(HMGU container, WORD label, HWND window);
// Starts a walk over the multi-objects; each label found is handed to SK_GetNextMObject for the
// following one, until the answer is SK_NOLABEL.
WORD SK_GetFirstMObject(HMGU container);
WORD SK_GetNextMObject(HMGU container, WORD label);
int SK_DataComm(HMGU container, WORD label, tagCOMM* comm, tagBLOCK* points);
