#pragma once
// The framework's OLE start-up and shut-down, and the data-transfer records
// that data sources render into.
//
// No other program connects to this one as a server, so OLE itself is
// nothing but the clipboard: AfxOleInit makes the program ready to put data
// sources on it and arranges that AfxOleTerm runs when the program ends
// (after its ExitInstance, once it has set a data source), which renders what the program's data source
// still promises, so that other programs can paste it after this one has
// gone, and releases the data source.
#include "framework/AfxDefs.h"

#include <windows.h>

struct IUnknown;
struct IStream;
struct IStorage;
class COccManager;

#ifndef DVASPECT_CONTENT
typedef WORD CLIPFORMAT;
typedef CLIPFORMAT* LPCLIPFORMAT;
struct DVTARGETDEVICE;
#define DVASPECT_CONTENT 1
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON 4
#define DVASPECT_DOCPRINT 8

#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_ISTORAGE 8
#define TYMED_GDI 16
#define TYMED_MFPICT 32
#define TYMED_ENHMF 64
#define TYMED_NULL 0

typedef struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
} FORMATETC, *LPFORMATETC;

typedef struct tagSTGMEDIUM {
  DWORD tymed;
  union {
    HBITMAP hBitmap;
    HANDLE hMetaFilePict;
    HENHMETAFILE hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
    IStorage* pstg;
  };
  IUnknown* pUnkForRelease;
} STGMEDIUM, *LPSTGMEDIUM;
#endif

#ifndef CLIPBRD_E_CANT_OPEN
#define CLIPBRD_E_CANT_OPEN ((HRESULT)0x800401D0L)
#define CLIPBRD_E_CANT_EMPTY ((HRESULT)0x800401D1L)
#define CLIPBRD_E_CANT_SET ((HRESULT)0x800401D2L)
#define CLIPBRD_E_CANT_CLOSE ((HRESULT)0x800401D4L)
#endif
#ifndef DV_E_FORMATETC
#define DV_E_FORMATETC ((HRESULT)0x80040064L)
#endif

// Frees what a medium holds (global memory, a metafile, a bitmap); a
// medium with pUnkForRelease set belongs to that object and is left alone.
void ReleaseStgMedium(LPSTGMEDIUM lpMedium);

// TRUE once OLE is ready for this program (every further call too).
BOOL AfxOleInit();
// Renders and releases the program's data source on the clipboard and
// destroys the window that owned it; bJustRevoke leaves the clipboard alone.
void AfxOleTerm(BOOL bJustRevoke = FALSE);
// The program may host ActiveX controls (their containment is made by the
// window classes of the controls themselves).
void AfxEnableControlContainer(COccManager* pOccManager = nullptr);

namespace tv {
// Forgets AfxOleInit (tests).
void ResetOle();
}  // namespace tv
