#pragma once
// One object read out of a packed drawing, with its own copies of the
// object's points and text, so it stays valid after the drawing is gone.
// Copies are deep: a copied or assigned record owns copies of its own, and
// filling a record again frees what it held.
#include "grafex/GrafexTypes.h"

class CDataObject {
 public:
  CDataObject();
  ~CDataObject();
  CDataObject(const CDataObject& other);
  CDataObject& operator=(const CDataObject& other);

  // Point `index` (0 for an index outside the point count).
  int GetPoint(int index, POINT* point) const;
  // The first two points as left-top and right-bottom (not `rect`); 0 with
  // fewer than two points.
  int GetRect(RECT* rect) const;
  // Frees the copies and clears the handles and pointers.
  void Release();

  WORD label;
  WORD owner;  // the multi-object that owns it, 0 for none
  BYTE type;
  BYTE layer;
  // Bytes 6 to 9 of the object record (meaningless for a text).
  BYTE lineWidth;
  BYTE penStyle;
  BYTE brushStyle;  // 0 or 1 a brush style, 2 and above hatch (value - 2)
  BYTE backgroundMode;
  COLORREF lineColour;  // a text's colour
  COLORREF brushColour;
  COLORREF backgroundColour;
  RECT rect;  // the bounding rectangle of its rectangle record
  WORD pointCount;
  // Engine blocks of pointCount 16-bit values each (free with SK_GlobalFree).
  HGLOBAL xCopy;
  HGLOBAL yCopy;
  HGLOBAL thirdCopy;
  // Texts only: the 16 bytes of the text record (height, escapement,
  // orientation as 32-bit values, font number, pitch and family, flags
  // word) and the zero-terminated text.
  BYTE* textRecord;
  char* string;
};

// The first object of the layer, or the n-th (from 0), in object-table
// order; 0 when there is none (the record is then unchanged).
int SK_GetFirstObjectPacked(HPACKED packed, CDataObject* record, BYTE layer);
int SK_GetObjectPacked(HPACKED packed, CDataObject* record, BYTE layer, UINT n);
