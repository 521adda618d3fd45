// The drawing object wrappers of the framework.
#include "framework/Bitmap.h"
#include "framework/Brush.h"
#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/GdiObject.h"
#include "framework/Palette.h"
#include "framework/Pen.h"
#include "framework/Rgn.h"
#include "framework/AfxModule.h"
#include "WrapperMap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// GdiWrapperFor tells wrapper kinds apart through IsKindOf, which relies on these entries. A new
// drawing object class needs its own line here, naming CGdiObject as its base.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace {

// One map serves all wrapper kinds. It is created on first use and never deleted, because
// ~CGdiObject reaches it through Detach: a wrapper with static lifetime may be destroyed at
// program exit and must still find the map there.
tv::WrapperMap<HGDIOBJ, CGdiObject>& Wrappers() {
  static auto* map = new tv::WrapperMap<HGDIOBJ, CGdiObject>();
  return *map;
}

}  // namespace

namespace tv {

// Hands Find two callbacks: one builds a wrapper through make, the other checks that an attached
// wrapper is of the wanted kind. An attached CPen thus passes a request for CPen or CGdiObject but
// not one for CBrush.
CGdiObject* GdiWrapperFor(HGDIOBJ handle, const CRuntimeClass* kind, CGdiObject* (*make)()) {
  return Wrappers().Find(
      handle, kind,
      [&] {
        CGdiObject* object = make();
        // The field is set directly because Attach would enter the new object in the map as an
        // attached wrapper.
        object->m_hObject = handle;
        return object;
      },
      [kind](const CGdiObject& attached) { return attached.IsKindOf(kind) != FALSE; });
}

}  // namespace tv

// A wrapper owns the handle it still holds when it dies. Code that wants the GDI object to live on
// has to call Detach first.
CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const {
  std::uintptr_t self;
  // The empty asm passes the pointer through a register the optimizer cannot reason about. C++
  // lets a compiler assume that this is not null, so a plain test of it could be removed and the
  // null answer lost.
  asm("" : "=r"(self) : "0"(this));
  return self ? m_hObject : nullptr;
}

// The Create and Load methods below end here, so a failed GDI call, which yields a null handle,
// becomes FALSE and leaves both field and map untouched. Call it on an empty wrapper: a handle
// already held is replaced, not deleted.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  m_hObject = hObject;
  Wrappers().Attach(hObject, this);
  return TRUE;
}

// Ownership passes to the caller, who must delete the returned handle. An empty wrapper returns
// null without touching the map.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) Wrappers().Detach(h, this);
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach runs first, as the argument, so the map entry is gone before the handle dies. GDI may
  // give the same handle value to a later object, which a stale entry would tie to this wrapper.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
// A stock object is attached like a created one, so DeleteObject will later be called on it too;
// GDI permits that for stock objects.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

// Asks with the base class, which an attached wrapper of any kind in this family satisfies.
CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
  return tv::GdiWrapper<CGdiObject>(hObject, RUNTIME_CLASS(CGdiObject));
}

void PASCAL CGdiObject::DeleteTempMap() {
  // Temporary wrappers only borrow their handle. With the field emptied, DeleteObject returns
  // early in the destructor and the GDI object outlives its wrapper.
  Wrappers().DeleteTemporary([](CGdiObject& object) { object.m_hObject = nullptr; });
}

// ---------------------------------------------------------------- CPen

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
// A constructor cannot return the result of the creation, so callers learn of a failure only by
// finding no handle in the wrapper.
CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
  CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
  return Attach(::ExtCreatePen(DWORD(nPenStyle), DWORD(nWidth), pLogBrush, DWORD(nStyleCount), lpStyle));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

// ---------------------------------------------------------------- CBrush

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  // A null bitmap gives FALSE before GDI is called.
  return pBitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}
BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage) {
  return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}
// A system colour brush is shared: the wrapper keeps a brush of its own colour.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::CreateSolidBrush(::GetSysColor(nIndex))); }

// ---------------------------------------------------------------- CFont

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
  return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                             nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}
// nPointSize counts tenths of a point, so 120 means 12 points. It travels in lfHeight, which
// CreatePointFontIndirect reads in that unit rather than in the usual logical units.
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  // The structure starts zeroed and the last character is never written, so a name that is too
  // long is cut but still terminated.
  if (lpszFaceName) strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (!lpLogFont) return FALSE;
  // Resolution and mapping come from the attribute DC of pDC; without one, a screen DC is opened
  // just for the calculation.
  HDC hdc = pDC ? pDC->m_hAttribDC : ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  LOGFONT lf = *lpLogFont;
  // Tenths of a point to device pixels, then to logical units.
  POINT pt{0, ::MulDiv(::GetDeviceCaps(hdc, LOGPIXELSY), lf.lfHeight, 720)};
  // DPtoLP applies the window and viewport origins as well as the scale. Converting the zero point
  // too and subtracting it leaves the bare height. At 96 dots per inch a size of 120 gives 96 *
  // 120 / 720 = 16 pixels, 720 being 72 points per inch times ten.
  POINT origin{0, 0};
  ::DPtoLP(hdc, &pt, 1);
  ::DPtoLP(hdc, &origin, 1);
  // A mapping mode whose y axis points up yields a negative difference, hence abs. The minus sign
  // then asks the font mapper for character height instead of cell height: 16 becomes -16.
  lf.lfHeight = -std::abs(pt.y - origin.y);
  // Only the DC opened here is deleted; the caller's stays open.
  if (!pDC) ::DeleteDC(hdc);
  return CreateFontIndirect(&lf);
}

// ---------------------------------------------------------------- CBitmap

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
  return Attach(::LoadBitmap(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return pDC && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
  return pDC && Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  return DWORD(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  return DWORD(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), LONG(dwCount), lpBits));
}
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
  // Zeroed beforehand, so a failed call reports 0 by 0 rather than leftover memory.
  SIZE old{};
  ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &old);
  return CSize(old.cx, old.cy);
}
CSize CBitmap::GetBitmapDimension() const {
  SIZE size{};
  ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
  return CSize(size.cx, size.cy);
}

// ---------------------------------------------------------------- CRgn

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) {
  return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
BOOL CRgn::CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode) {
  return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
  return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
// Reshapes the region already held instead of attaching a new one, so one of the Create methods
// must have succeeded before. The same goes for CombineRgn and CopyRgn, which write their result
// into this region.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT r) { ::SetRectRgn(*this, r->left, r->top, r->right, r->bottom); }
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
}
// RGN_COPY takes only the first source, so the second is passed as null.
int CRgn::CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(*this, pRgnSrc ? HRGN(*pRgnSrc) : nullptr, nullptr, RGN_COPY); }
// A null argument counts as unequal.
BOOL CRgn::EqualRgn(const CRgn* pRgn) const { return pRgn && ::EqualRgn(*this, *pRgn); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
int CRgn::OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }

// ---------------------------------------------------------------- CPalette

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
BOOL CPalette::CreateHalftonePalette(CDC*) {
  LOGPALETTE lp{0x300, 1, {{0, 0, 0, 0}}};
  return Attach(::CreatePalette(&lp));
}
int CPalette::GetEntryCount() {
  // For a palette, GetObject delivers the number of entries as a WORD, hence the 16-bit variable.
  // It stays 0 if the call fails.
  WORD count = 0;
  GetObject(sizeof count, &count);
  return count;
}
UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY colors) const {
  return ::GetPaletteEntries(*this, start, count, colors);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY colors) {
  return ::SetPaletteEntries(*this, start, count, colors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
