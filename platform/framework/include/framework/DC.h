/*
 * Wraps GDI device contexts for drawing, measuring, mapping and printing, and adds three classes
 * that hold a window's context for the length of a scope. The inline POINT and SIZE overloads only
 * unpack their argument and call the coordinate forms, several of which are virtual so that a
 * derived context can step in. The private Both helper applies one operation to the output and
 * attribute contexts without doing it twice when they are the same. Window contexts depend on the
 * tv::WindowDCHooks table, which has to be set before they can reach real windows.
 */
#pragma once
// CDC and the window contexts. A CDC draws on m_hDC (the output context)
// and asks m_hAttribDC (the attribute context) for measurements and
// attributes; normally both are one context. Settings that change both
// (mapping, colours, modes, selected objects) go to each of them.
//
// CClientDC, CWindowDC and CPaintDC take their context from the window
// manager through the hooks below; until a window manager sets them, a
// window context is a context on the screen.
#include <windows.h>

#include "framework/Bitmap.h"
#include "framework/Brush.h"
#include "framework/Font.h"
#include "framework/GdiObject.h"
#include "framework/Palette.h"
#include "framework/Pen.h"
#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/Rgn.h"
#include "framework/Size.h"
#include "framework/String.h"

// A forward declaration is enough because CWnd appears here only as a pointer; the hooks' windowOf
// turns it into an HWND.
class CWnd;

class CDC : public CObject {
  // Creation by run-time class needs the default constructor. The window contexts below use
  // DECLARE_DYNAMIC instead, since they cannot be made without a CWnd argument.
  DECLARE_DYNCREATE(CDC)

 public:
  CDC() = default;
  ~CDC() override;
  // A copy would hold the same two handles as the original, leaving two objects responsible for
  // one context.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;

  // Context handles.
  operator HDC() const { return GetSafeHdc(); }
  HDC GetSafeHdc() const;  // null for a null object pointer too
  BOOL Attach(HDC hDC);
  HDC Detach();
  virtual void SetAttribDC(HDC hDC);
  virtual void SetOutputDC(HDC hDC);
  virtual void ReleaseAttribDC();
  virtual void ReleaseOutputDC();
  BOOL IsPrinting() const { return m_bPrinting; }
  // Don't store the returned pointer: a wrapper made just for this call is temporary and goes when
  // DeleteTempMap runs.
  static CDC* PASCAL FromHandle(HDC hDC);
  static void PASCAL DeleteTempMap();

  BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
  BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  virtual int SaveDC();
  // Takes the number SaveDC gave, or a negative one counted back from the latest save: -1 undoes
  // the last.
  virtual BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;

  // Objects.
  CPen* SelectObject(CPen* pPen);
  // The result is the object selected before. Select it back before destroying pBrush, because GDI
  // objects must not be deleted while a context holds them.
  CBrush* SelectObject(CBrush* pBrush);
  virtual CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // A region is the exception: the int is the kind of clipping region that results, not an earlier
  // object to put back.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  virtual CGdiObject* SelectStockObject(int nIndex);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette();
  COLORREF GetNearestColor(COLORREF crColor) const;

  // Attributes.
  virtual COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  virtual COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const;
  int SetROP2(int nDrawMode);
  int GetROP2() const;
  int SetPolyFillMode(int nPolyFillMode);
  int GetPolyFillMode() const;
  int SetStretchBltMode(int nStretchMode);
  int GetStretchBltMode() const;
  int SetArcDirection(int nArcDirection);
  int GetArcDirection() const;
  int SetTextCharacterExtra(int nCharExtra);
  int GetTextCharacterExtra() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT point);
  CPoint GetBrushOrg() const;
  CPoint GetCurrentPosition() const;

  // Mapping.
  virtual int SetMapMode(int nMapMode);
  int GetMapMode() const;
  virtual CPoint SetViewportOrg(int x, int y);
  // Goes through the virtual form, so an override of that one serves both. A derived class that
  // declares its own SetViewportOrg hides this overload by name unless it adds a using
  // declaration.
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetViewportOrg() const;
  // GDI honours new extents only in MM_ISOTROPIC and MM_ANISOTROPIC; the other mapping modes have
  // fixed extents.
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  // Each extent becomes old * num / denom: 100 scaled by 3 and 2 gives 150. The denominators must
  // not be zero.
  virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  CSize GetViewportExt() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const;
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  CSize GetWindowExt() const;
  // Converts in place. With an array, pass nCount, as the default converts just the first point.
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  void DPtoLP(LPRECT lpRect) const;
  void DPtoLP(LPSIZE lpSize) const;
  // Device x is (x - window origin) * viewport extent / window extent + viewport origin. With
  // window origin 10, extents 200 over 100 and viewport origin 5, logical 60 gives 50 * 2 + 5 =
  // 105.
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  void LPtoDP(LPSIZE lpSize) const;

  // Clipping.
  virtual int GetClipBox(LPRECT lpRect) const;
  virtual BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
  virtual BOOL RectVisible(LPCRECT lpRect) const;
  // A null region removes the clipping. GDI reads the region in device units, whereas
  // ExcludeClipRect and IntersectClipRect take logical ones.
  int SelectClipRgn(CRgn* pRgn);
  int SelectClipRgn(CRgn* pRgn, int nMode);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect);
  int OffsetClipRgn(int x, int y);

  // Lines and shapes.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // The end point itself is not drawn, but it becomes the current position, so joined segments
  // don't paint a shared point twice.
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  // The last two points only give the directions of the arc's start and end from the centre; they
  // need not lie on the ellipse.
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL PolylineTo(const POINT* lpPoints, int nCount);
  // Needs 3n + 1 points for n curves: 4 for one, 7 for two. PolyBezierTo starts at the current
  // position and so needs 3n.
  BOOL PolyBezier(const POINT* lpPoints, int nCount);
  BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  // nCount is the number of polygons, not of points: counts of {3, 4} go with nCount 2 and seven
  // consecutive points.
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL RoundRect(LPCRECT lpRect, POINT point);
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  BOOL SetPixelV(int x, int y, COLORREF crColor);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  // Drawn by XOR, so a second call with the same rectangle removes it.
  void DrawFocusRect(LPCRECT lpRect);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);
  BOOL PaintRgn(CRgn* pRgn);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

  // Bitmaps.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);

  // Text.
  virtual BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                          LPINT lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
  virtual CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                              LPINT lpnTabStopPositions, int nTabOrigin);
  // With DT_CALCRECT nothing is drawn and lpRect is resized to fit the text, which is why the
  // rectangle is not const.
  virtual int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  // Measures on the output context, while GetTextExtent uses the attribute context; the results
  // can differ when the two are separate.
  CSize GetOutputTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetOutputTextExtent(const CString& str) const;
  CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
  // lpBuffer needs nLastChar - nFirstChar + 1 entries: 26 for 'A' to 'Z'.
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
  int GetTextFace(int nCount, LPSTR lpszFacename) const;
  int GetTextFace(CString& rString) const;

  // Metafiles and printing.
  BOOL PlayMetaFile(HENHMETAFILE hEnhMetaFile, LPCRECT lpBounds);
  // Printing goes StartDoc, then StartPage and EndPage around each page, then EndDoc, or AbortDoc
  // to give up. GDI reports failure as zero or less.
  int StartDoc(LPDOCINFO lpDocInfo);
  int StartDoc(LPCSTR lpszDocName);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData);
  // New printer settings (paper, orientation) between pages (DCPrint.cpp).
  BOOL ResetDC(const DEVMODE* lpDevMode);

 private:
  template <typename F>
  void Both(F&& f) const {
    // With one shared handle this test fails and f runs once, below. With two, the attribute
    // context comes last, so a result that f stores by overwriting is that context's. Null handles
    // are skipped, and with both null f never runs.
    if (m_hDC && m_hDC != m_hAttribDC) f(m_hDC);
    if (m_hAttribDC) f(m_hAttribDC);
  }
};

namespace tv {

// What the window manager supplies for window contexts. windowOf gives the
// HWND of a CWnd (null for a null window: the screen).
struct WindowDCHooks {
  HWND (*windowOf)(CWnd* window) = nullptr;
  HDC (*getDC)(HWND window, BOOL wholeWindow) = nullptr;
  // Pairs with getDC and needs the same window, which is why the context classes keep m_hWnd.
  int (*releaseDC)(HWND window, HDC hdc) = nullptr;
  HDC (*beginPaint)(HWND window, PAINTSTRUCT* paint) = nullptr;
  BOOL (*endPaint)(HWND window, const PAINTSTRUCT* paint) = nullptr;
};
void SetWindowDCHooks(const WindowDCHooks& hooks);
const WindowDCHooks& GetWindowDCHooks();

}  // namespace tv

// Meant as a local variable: the destructor ends the use of the context, so don't keep its handle
// beyond the scope.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// For use while handling WM_PAINT: BeginPaint validates the update region, and without that the
// system would keep sending the message.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  // Its rcPaint is the area that needs redrawing, which a handler can use to skip the rest.
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
