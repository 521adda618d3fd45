#pragma once
// Types shared by every family of the engine's exported functions.
//
// A drawing container (HMGU) and a packed drawing (HPACKED) are engine
// blocks: movable global memory blocks of the platform whose handle never
// changes while the block lives (the data may move when it grows). Record
// fields that hold a handle hold its 32-bit value.
#include <windows.h>

typedef HGLOBAL HMGU;
typedef HGLOBAL HPACKED;

// The engine's growable list handed to callers: an engine block with its used
// and capacity sizes in bytes. Object and multi-object lists have 8-byte
// entries {WORD kind ('X' 88 object, 'V' 86 multi-object), WORD label,
// WORD third, WORD fourth}; the caller frees the block with SK_GlobalFree.
struct tagBLOCK {
  HGLOBAL handle;
  WORD used;
  WORD capacity;
};

// An origin and an extent (window or viewport).
struct tagORGEXT {
  LONG originX;
  LONG originY;
  LONG extentX;
  LONG extentY;
};

// The description of one object filled by SK_DataComm: the 64 bytes of the
// engine's record, field by field.
struct tagCOMM {
  BYTE type;
  BYTE state;
  BYTE selected;
  BYTE spare1;
  WORD label;
  WORD owner;
  BYTE recordByte0;  // object type, a text's line mode, or 1 for a bitmap
  BYTE spare2;
  WORD pointCount;
  BYTE lineWidth;  // bytes 12 to 15: not filled for texts and bitmaps
  BYTE lineStyle;
  BYTE brushStyle;
  BYTE backgroundMode;
  BYTE layer;
  BYTE spare3[3];
  RECT rect;
  RGBTRIPLE lineColour;  // a text's colour
  RGBTRIPLE brushColour;
  RGBTRIPLE backgroundColour;  // a text's background colour
  BYTE spare4[3];
  LONG height;  // bytes 48 to 63: texts only
  LONG escapement;
  LONG orientation;
  BYTE pitchAndFamily;
  BYTE spare5;
  WORD fontFlags;
};

// Object types.
#define SK_LINE 1
#define SK_POLYLINE 2
#define SK_ARC 3
#define SK_TEXT 4
#define SK_RECTANGLE 5
#define SK_ROUNDRECT 6
#define SK_CIRCLE 7
#define SK_ELLIPSE 8
#define SK_POLYGON 9
#define SK_MOBJECT 10
#define SK_CHORD 11
#define SK_PIE 12
#define SK_SPLINE 13
#define SK_BITMAP 14

// Object states.
#define SK_STATE_NORMAL 0
#define SK_STATE_FIXED 2
#define SK_STATE_DESTROYED 3
#define SK_STATE_TEMPORARY 4

// Labels: 0 names nothing; lookups answer SK_NOLABEL when nothing is found.
#define SK_NOLABEL 0xFFFF

// List entry kinds.
#define SK_KIND_OBJECT 88   // 'X'
#define SK_KIND_MOBJECT 86  // 'V'

// Error ids of the engine's string table (SK_ShowError).
#define SK_ERR_CAPTION 0
#define SK_ERR_LOCK 1
#define SK_ERR_DATABASE 2
#define SK_ERR_ALLOC 3
#define SK_ERR_SEGMENT_LIMIT 4
#define SK_ERR_REDIRECT 5
#define SK_ERR_OPEN 6
#define SK_ERR_OUTSIDE_WORK 7
#define SK_ERR_ADDRESS 8
#define SK_ERR_NO_OBJECT_IN_WORK 9
#define SK_ERR_FREE 10
#define SK_ERR_MAX_CHARS 11
#define SK_ERR_TEXT_OUTSIDE 12
#define SK_ERR_IDENTIFIER 13
#define SK_ERR_NO_SUCH_OBJECT 14
#define SK_ERR_NOTHING_SELECTED 15
#define SK_ERR_VERSION 16
#define SK_ERR_BAD_ARC 17
#define SK_ERR_OPTION 18
#define SK_ERR_BAD_SEGMENT 19
#define SK_ERR_CAPACITY 20
