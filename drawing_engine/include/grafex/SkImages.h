#pragma once
// The images of bitmap objects, numbered from 1 in object-table order, on the
// container of the most recent engine call.
#include "grafex/GrafexTypes.h"

UINT SK_IMAGE_GetNombreImages();
WORD SK_IMAGE_GetTailleSegment(int index);
// The object's descriptor (a global block of 16 bytes), null for none.
void* SK_IMAGE_GetSegmentImage(int index);
UINT SK_IMAGE_GetTailleImage(int index);
void* SK_IMAGE_GetImage(int index);
// Gives the object a descriptor of its own from the 16 stored bytes (a
// global block or a pointer to them); its image comes with SK_IMAGE_SetImage.
void SK_IMAGE_SetSegmentImage(int index, void* descriptor);
// The object takes over the movable global block holding the image file.
void SK_IMAGE_SetImage(int index, void* image);
