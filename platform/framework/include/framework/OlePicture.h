#pragma once
// Pictures loaded from a stream of file bytes (OleLoadPicture) behind the
// IPicture interface: sizes in HIMETRIC (0.01 mm) at the screen's 96 dots
// per inch, drawn with Render. BMP, JPEG, PNG and GIF files are read by the
// platform's image decoders.
#include <windows.h>

typedef UINT OLE_HANDLE;
typedef LONG OLE_XPOS_HIMETRIC;
typedef LONG OLE_YPOS_HIMETRIC;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_METAFILE 2
#define PICTYPE_ICON 3
#define PICTYPE_ENHMETAFILE 4

extern const IID IID_IPicture;

struct IPicture : IUnknown {
  virtual HRESULT get_Handle(OLE_HANDLE* pHandle) = 0;
  virtual HRESULT get_hPal(OLE_HANDLE* phPal) = 0;
  virtual HRESULT get_Type(SHORT* pType) = 0;
  virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* pWidth) = 0;
  virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* pHeight) = 0;
  // The HIMETRIC source rectangle (its y from the bottom: a picture is
  // drawn upright with ySrc the height and cySrc minus the height) into
  // the device rectangle x, y, cx, cy.
  virtual HRESULT Render(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                         OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                         LPCRECT pRcWBounds) = 0;
  virtual HRESULT set_hPal(OLE_HANDLE hPal) = 0;
  virtual HRESULT get_CurDC(HDC* phDC) = 0;
  virtual HRESULT SelectPicture(HDC hDCIn, HDC* phDCOut, OLE_HANDLE* phBmpOut) = 0;
  virtual HRESULT get_KeepOriginalFormat(BOOL* pKeep) = 0;
  virtual HRESULT put_KeepOriginalFormat(BOOL keep) = 0;
  virtual HRESULT PictureChanged() = 0;
  virtual HRESULT SaveAsFile(LPSTREAM pStream, BOOL fSaveMemCopy, LONG* pCbSize) = 0;
  virtual HRESULT get_Attributes(DWORD* pDwAttr) = 0;
};
typedef IPicture* LPPICTURE;

// Reads lSize bytes of lpstream (0: to its end) as a picture; the
// interface riid (IID_IPicture or IUnknown) into *lplpvObj. A stream that
// holds no picture gives CTL_E_INVALIDPICTURE and no object.
HRESULT OleLoadPicture(LPSTREAM lpstream, LONG lSize, BOOL fRunmode, REFIID riid, LPVOID* lplpvObj);
