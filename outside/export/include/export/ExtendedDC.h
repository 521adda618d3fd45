#pragma once
// C_extended_dc: the drawing calls through which every picture of the system
// reaches a device context. Each call acts on the context as the platform
// call of the same name does; while a layered export is being recorded
// (get_current_mode_graphic() == 1) what is drawn is also recorded, into the
// layer named by AddLayer and the group named by setCurrentRegroupment, and
// EndLayeredExport writes it as a DXF file. Contexts come as a CDC or as a
// handle.
//
// Objects: selectObject hands back what it replaced; deleteObject releases
// only what the library itself handed out (never a caller's object, never a
// stock object) and forgets what it recorded about the handle.
#include "framework/DC.h"

#include <cstdint>
#include <string>

// A context given as a CDC or as its handle.
struct ExtDC {
  ExtDC(CDC* dc) : cdc(dc), hdc(dc ? dc->m_hDC : nullptr) {}
  ExtDC(CDC& dc) : cdc(&dc), hdc(dc.m_hDC) {}
  ExtDC(HDC h) : cdc(nullptr), hdc(h) {}
  CDC* cdc;
  HDC hdc;
  HDC attrib() const { return cdc && cdc->m_hAttribDC ? cdc->m_hAttribDC : hdc; }
};

// Export types: what SetExportTypeDXFDWF takes.
#define EXPORT_TYPE_DXF 0
#define EXPORT_TYPE_DWG 1

class C_extended_dc {
 public:
  // Drawing.
  static BOOL moveToEx(ExtDC dc, int x, int y, LPPOINT old = nullptr);
  static CPoint moveTo(ExtDC dc, int x, int y);
  static CPoint moveTo(ExtDC dc, POINT point);
  static BOOL lineTo(ExtDC dc, int x, int y);
  static BOOL lineTo(ExtDC dc, POINT point);
  static BOOL polygon(ExtDC dc, const POINT* points, int count);
  static BOOL polyline(ExtDC dc, const POINT* points, int count);
  static BOOL rectangle(ExtDC dc, int left, int top, int right, int bottom);
  static BOOL rectangle(ExtDC dc, LPCRECT rect);
  static BOOL roundRect(ExtDC dc, int left, int top, int right, int bottom, int width, int height);
  static BOOL ellipse(ExtDC dc, int left, int top, int right, int bottom);
  static BOOL ellipse(ExtDC dc, LPCRECT rect);
  static BOOL arc(ExtDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
  static BOOL chord(ExtDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
  static BOOL pie(ExtDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
  static COLORREF setPixel(ExtDC dc, int x, int y, COLORREF color);
  static BOOL extTextOut(ExtDC dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                         LPINT dx = nullptr);
  // Also measures: with DT_CALCRECT the rectangle takes the text's extent.
  static int drawText(ExtDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
  // One line with its reference point at (x, y); the two integers and three
  // strings are what the layered export attaches to the text (0 and empty
  // strings for plain painting); format is the text's format word.
  static BOOL textOut(ExtDC dc, int x, int y, const CString& line, int attribute1 = 0, int attribute2 = 0,
                      CString model = CString(), CString label = CString(), CString value = CString(),
                      long format = 0);
  // A picture file (BMP) stretched into the rectangle; a damaged or missing
  // file draws nothing and gives FALSE.
  static BOOL Image(ExtDC dc, const char* file, int x, int y, int width, int height);
  // A picture already decoded, drawn and exported as a picture file is;
  // the bitmap stays the caller's.
  static BOOL Image(ExtDC dc, HBITMAP bitmap, int x, int y, int width, int height);

  // Objects and state.
  static HGDIOBJ selectObject(ExtDC dc, HGDIOBJ object);
  static CGdiObject* selectObject(ExtDC dc, CGdiObject* object);
  static CPen* selectObject(ExtDC dc, CPen* pen);
  static CBrush* selectObject(ExtDC dc, CBrush* brush);
  static CFont* selectObject(ExtDC dc, CFont* font);
  static BOOL selectObject(ExtDC dc, CFont* font, CFont** previous);
  static HGDIOBJ selectStockObject(ExtDC dc, int index);
  static BOOL deleteObject(HGDIOBJ object);
  static BOOL deleteObject(CGdiObject* object);
  static COLORREF setTextColor(ExtDC dc, COLORREF color);
  static COLORREF setBkColor(ExtDC dc, COLORREF color);
  static int setBkMode(ExtDC dc, int mode);
  static UINT setTextAlign(ExtDC dc, UINT flags);
  static int setROP2(ExtDC dc, int rop2);
  static int setPolyFillMode(ExtDC dc, int mode);
  static BOOL setBrushOrgEx(ExtDC dc, int x, int y, LPPOINT old = nullptr);
  static int getBkMode(ExtDC dc);
  static COLORREF getBkColor(ExtDC dc);
  static CPoint getCurrentPosition(ExtDC dc);
  static BOOL getCurrentPositionEx(ExtDC dc, LPPOINT out);
  static int getDeviceCaps(ExtDC dc, int index);
  static int saveDC(ExtDC dc);
  static BOOL restoreDC(ExtDC dc, int saved);

  // Mapping.
  static BOOL assert_valid(ExtDC dc);
  static int setMapMode(ExtDC dc, int mode);
  static CPoint setWindowOrg(ExtDC dc, int x, int y);
  static CSize setWindowExt(ExtDC dc, int cx, int cy);
  static CPoint setViewportOrg(ExtDC dc, int x, int y);
  static CSize setViewportExt(ExtDC dc, int cx, int cy);
  static BOOL setWindowOrgEx(ExtDC dc, int x, int y, LPPOINT old = nullptr);
  static BOOL setWindowExtEx(ExtDC dc, int cx, int cy, LPSIZE old = nullptr);
  static BOOL setViewportOrgEx(ExtDC dc, int x, int y, LPPOINT old = nullptr);
  static BOOL setViewportExtEx(ExtDC dc, int cx, int cy, LPSIZE old = nullptr);
  static BOOL getWindowOrgEx(ExtDC dc, LPPOINT out);
  static BOOL getWindowExtEx(ExtDC dc, LPSIZE out);
  static BOOL getViewportOrgEx(ExtDC dc, LPPOINT out);
  static BOOL getViewportExtEx(ExtDC dc, LPSIZE out);
  static void lPtoDP(ExtDC dc, LPPOINT points, int count = 1);
  static void lPtoDP(ExtDC dc, LPSIZE size);
  static void lPtoDP(ExtDC dc, LPRECT rect);
  static void dPtoLP(ExtDC dc, LPPOINT points, int count = 1);
  static void dPtoLP(ExtDC dc, LPSIZE size);
  static void dPtoLP(ExtDC dc, LPRECT rect);

  // Contexts.
  static HDC getSafeHdc(ExtDC dc);
  static HDC get_hdc(ExtDC dc);
  static BOOL attach(CDC* dc, HDC hdc);
  static void setOutputDC(CDC* dc, HDC hdc);
  static void setAttribDC(CDC* dc, HDC hdc);
  static BOOL isPrinting(ExtDC dc);
  static BOOL isKindOf(const CDC* dc, const CRuntimeClass* runtimeClass);

  // The layered export.
  static int get_current_mode_graphic();
  static void AddLayer(const char* name);
  static void setCurrentRegroupment(const void* object);
  static void setCurrentRegroupment(long position);
  static void SetExportTypeDXFDWF(DWORD type);
  static DWORD GetExportTypeDXFDWF();
  // Starts recording what is drawn on dc; ends it and writes the file
  // (DXF; a DWG request writes DXF beside it, under the .dxf extension, and
  // says so on the log). Returns the path written, empty on failure.
  static BOOL BeginLayeredExport(ExtDC dc, const char* path);
  static std::string EndLayeredExport();
  static void AbortLayeredExport();
  // Process-wide state back to its start (tests).
  static void Reset();
};
