/*
 * Declares the metafile API and the memory layouts that go with it. A recording starts with
 * CreateEnhMetaFile, whose context takes drawing calls as records instead of pixels;
 * CloseEnhMetaFile ends it and yields the handle that the playing, enumerating, copying and
 * reading calls take, until DeleteEnhMetaFile. Records share a head of type and size, so a reader
 * can step over a type it doesn't handle. The structures mirror stored bytes, so field order and
 * widths are part of the format.
 */
#pragma once
// Enhanced metafiles: recording, reading, playing and enumerating, with the
// record numbers and the header of the published format.
#include "win32/WinTypes.h"

// These numbers are stored in iType, so renumbering one would make existing metafiles play as
// something else. The sequence has a gap at 69.
#define EMR_HEADER 1
#define EMR_POLYBEZIER 2
#define EMR_POLYGON 3
#define EMR_POLYLINE 4
#define EMR_POLYBEZIERTO 5
#define EMR_POLYLINETO 6
#define EMR_POLYPOLYLINE 7
#define EMR_POLYPOLYGON 8
#define EMR_SETWINDOWEXTEX 9
#define EMR_SETWINDOWORGEX 10
#define EMR_SETVIEWPORTEXTEX 11
#define EMR_SETVIEWPORTORGEX 12
#define EMR_SETBRUSHORGEX 13
#define EMR_EOF 14
#define EMR_SETPIXELV 15
#define EMR_SETMAPPERFLAGS 16
#define EMR_SETMAPMODE 17
#define EMR_SETBKMODE 18
#define EMR_SETPOLYFILLMODE 19
#define EMR_SETROP2 20
#define EMR_SETSTRETCHBLTMODE 21
#define EMR_SETTEXTALIGN 22
#define EMR_SETCOLORADJUSTMENT 23
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_OFFSETCLIPRGN 26
#define EMR_MOVETOEX 27
#define EMR_SETMETARGN 28
#define EMR_EXCLUDECLIPRECT 29
#define EMR_INTERSECTCLIPRECT 30
#define EMR_SCALEVIEWPORTEXTEX 31
#define EMR_SCALEWINDOWEXTEX 32
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SETWORLDTRANSFORM 35
#define EMR_MODIFYWORLDTRANSFORM 36
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ANGLEARC 41
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ROUNDRECT 44
#define EMR_ARC 45
#define EMR_CHORD 46
#define EMR_PIE 47
#define EMR_SELECTPALETTE 48
#define EMR_CREATEPALETTE 49
#define EMR_SETPALETTEENTRIES 50
#define EMR_RESIZEPALETTE 51
#define EMR_REALIZEPALETTE 52
#define EMR_EXTFLOODFILL 53
#define EMR_LINETO 54
#define EMR_ARCTO 55
#define EMR_POLYDRAW 56
#define EMR_SETARCDIRECTION 57
#define EMR_SETMITERLIMIT 58
#define EMR_BEGINPATH 59
#define EMR_ENDPATH 60
#define EMR_CLOSEFIGURE 61
#define EMR_FILLPATH 62
#define EMR_STROKEANDFILLPATH 63
#define EMR_STROKEPATH 64
#define EMR_FLATTENPATH 65
#define EMR_WIDENPATH 66
#define EMR_SELECTCLIPPATH 67
#define EMR_ABORTPATH 68
#define EMR_GDICOMMENT 70
#define EMR_FILLRGN 71
#define EMR_FRAMERGN 72
#define EMR_INVERTRGN 73
#define EMR_PAINTRGN 74
#define EMR_EXTSELECTCLIPRGN 75
// PatBlt records this type too, with no source. Its bounds include their last pixel: x 10 with
// width 5 is stored as 10 to 14.
#define EMR_BITBLT 76
#define EMR_STRETCHBLT 77
#define EMR_MASKBLT 78
#define EMR_PLGBLT 79
#define EMR_SETDIBITSTODEVICE 80
#define EMR_STRETCHDIBITS 81
#define EMR_EXTCREATEFONTINDIRECTW 82
#define EMR_EXTTEXTOUTA 83
#define EMR_EXTTEXTOUTW 84
// The types ending in 16 hold their points as 16-bit pairs, so a reader must not use the 32-bit
// point layout for them.
#define EMR_POLYBEZIER16 85
#define EMR_POLYGON16 86
#define EMR_POLYLINE16 87
#define EMR_POLYBEZIERTO16 88
#define EMR_POLYLINETO16 89
#define EMR_POLYPOLYLINE16 90
#define EMR_POLYPOLYGON16 91
#define EMR_POLYDRAW16 92
#define EMR_CREATEMONOBRUSH 93
#define EMR_CREATEDIBPATTERNBRUSHPT 94
#define EMR_EXTCREATEPEN 95

#define ENHMETA_SIGNATURE 0x464D4520
// Set in an object index, this high bit selects a stock object; without it the index is a slot of
// the handle table.
#define ENHMETA_STOCK_OBJECT 0x80000000
#define MM_ISOTROPIC_PICTURE 7

typedef struct tagENHMETAHEADER {
  DWORD iType;
  DWORD nSize;
  // Device units, with the right and bottom edges included, unlike an ordinary RECT.
  RECT rclBounds;
  // Hundredths of a millimetre: 2540 is one inch.
  RECT rclFrame;
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  // Counts slot 0, which is kept for the metafile itself.
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  // Pixels of the reference device. Divided by szlMillimeters it gives the scale between frame and
  // bounds: 1000 pixels over 250 mm is 4 per millimetre, so a frame width of 2540 covers about 102
  // pixels.
  SIZE szlDevice;
  SIZE szlMillimeters;
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZE szlMicrometers;
} ENHMETAHEADER, *PENHMETAHEADER, *LPENHMETAHEADER;

// A record as enumeration hands it over: type, size in bytes (a multiple of
// four) and the parameters.
typedef struct tagENHMETARECORD {
  DWORD iType;
  DWORD nSize;
  // Really as long as nSize says, so step by nSize and never by sizeof. The 23 values PatBlt lists
  // for EMR_BITBLT take 8 + 23 * 4 = 100 bytes.
  DWORD dParm[1];
} ENHMETARECORD, *PENHMETARECORD, *LPENHMETARECORD;

typedef struct tagHANDLETABLE {
  // Runs past its declared length; the callback's objects argument gives the number of slots.
  HGDIOBJ objectHandle[1];
} HANDLETABLE, *PHANDLETABLE, *LPHANDLETABLE;

// The picture description of the old metafile form.
typedef struct tagMETAFILEPICT {
  LONG mm;
  LONG xExt;
  LONG yExt;
  HMETAFILE hMF;
} METAFILEPICT, *LPMETAFILEPICT;

typedef struct tagMETARECORD {
  // Counted in 16-bit words, not bytes, and includes the three words before rdParm.
  DWORD rdSize;
  WORD rdFunction;
  WORD rdParm[1];
} METARECORD, *PMETARECORD, *LPMETARECORD;

// Returning zero stops the enumeration.
typedef int(CALLBACK* ENHMFENUMPROC)(HDC hdc, HANDLETABLE* table, const ENHMETARECORD* record,
                                     int objects, LPARAM data);
typedef int(CALLBACK* MFENUMPROC)(HDC hdc, HANDLETABLE* table, METARECORD* record, int objects,
                                  LPARAM data);

// rect: the frame in hundredths of a millimetre, or null to take the
// bounds of what is drawn. file: a file name, or null for a memory metafile.
HDC CreateEnhMetaFile(HDC reference, LPCSTR file, const RECT* rect, LPCSTR description);
#define CreateEnhMetaFileA CreateEnhMetaFile
HENHMETAFILE CloseEnhMetaFile(HDC hdc);
HENHMETAFILE GetEnhMetaFile(LPCSTR file);
#define GetEnhMetaFileA GetEnhMetaFile
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes);
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE out);
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, LPENHMETAHEADER out);
UINT GetEnhMetaFileDescription(HENHMETAFILE metafile, UINT size, LPSTR out);
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, LPCSTR file);
#define CopyEnhMetaFileA CopyEnhMetaFile
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect);
BOOL EnumEnhMetaFile(HDC hdc, HENHMETAFILE metafile, ENHMFENUMPROC proc, LPVOID data,
                     const RECT* rect);
// Meant for use inside an enumeration callback, with the table passed to it: records that create
// objects fill slots that later records select by index.
BOOL PlayEnhMetaFileRecord(HDC hdc, LPHANDLETABLE table, const ENHMETARECORD* record,
                           UINT objects);
// The old (16-bit) metafile form, converted to an enhanced one.
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bytes, HDC reference,
                                const METAFILEPICT* picture);
