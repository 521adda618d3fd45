// CColorRectTracker: construction of its own drawing objects and drawing.
#include "ostrel/ColorRectTracker.h"

namespace {

// The rasterop that inverts the destination where the pattern is set.
constexpr DWORD kInversePattern = 0x000F0001;

}  // namespace

CColorRectTracker::CColorRectTracker() : m_crHandle(RGB(0, 0, 0)) {
  DynaConstruct();
  m_nStyle = resizeOutside;
}

CColorRectTracker::CColorRectTracker(const RECT* lpSrcRect, UINT nStyle, COLORREF crHandle)
    : CRectTracker(lpSrcRect, nStyle), m_crHandle(crHandle) {
  DynaConstruct();
  m_nStyle = nStyle;
}

// The copy makes a pen, bitmap and brush of its own: every destructor deletes its set, so shared
// handles would be deleted twice.
CColorRectTracker::CColorRectTracker(const CColorRectTracker& other)
    : CRectTracker(other), m_crHandle(other.m_crHandle) {
  DynaConstruct();
}

CColorRectTracker& CColorRectTracker::operator=(const CColorRectTracker& other) {
  // The framework tracker's members and the colour; the drawing objects stay ours.
  if (this != &other) {
    CRectTracker::operator=(other);
    m_crHandle = other.m_crHandle;
  }
  return *this;
}

CColorRectTracker::~CColorRectTracker() {
  m_penDotted.DeleteObject();
  // The brush goes before the bitmap it was made from.
  m_brushHatch.DeleteObject();
  m_bmpHatch.DeleteObject();
}

void CColorRectTracker::DynaConstruct() {
  // Rows 0x11, 0x22, 0x44, 0x88 twice: a diagonal hatch, one word per row.
  static const WORD kHatchRows[8] = {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};
  if (!m_penDotted.CreatePen(PS_DOT, 1, RGB(0, 0, 0))) AfxThrowMemoryException();
  if (!m_bmpHatch.CreateBitmap(8, 8, 1, 1, kHatchRows)) AfxThrowMemoryException();
  if (!m_brushHatch.CreatePatternBrush(&m_bmpHatch)) AfxThrowMemoryException();
}

COLORREF CColorRectTracker::SetHandleColor(COLORREF crHandle) {
  const COLORREF previous = m_crHandle;
  m_crHandle = crHandle;
  return previous;
}

void CColorRectTracker::Draw(CDC* pDC) const {
  if (!pDC || !pDC->GetSafeHdc()) return;
  const HDC hdc = pDC->GetSafeHdc();
  const int saved = SaveDC(hdc);
  const HGDIOBJ oldPen = GetCurrentObject(hdc, OBJ_PEN);
  const HGDIOBJ oldBrush = GetCurrentObject(hdc, OBJ_BRUSH);
  // From here on the drawing is in device pixels, so m_rect is taken as device coordinates
  // whatever mapping the caller had set; RestoreDC brings that back.
  SetMapMode(hdc, MM_TEXT);
  SetViewportOrgEx(hdc, 0, 0, nullptr);
  SetWindowOrgEx(hdc, 0, 0, nullptr);
  CRect rect = m_rect;
  rect.NormalizeRect();
  const HBRUSH hatch = static_cast<HBRUSH>(m_brushHatch.GetSafeHandle());

  if (m_nStyle & (solidLine | dottedLine)) {
    SelectObject(hdc, (m_nStyle & dottedLine) ? m_penDotted.GetSafeHandle() : GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    SetROP2(hdc, R2_COPYPEN);
    // Rectangle leaves out its right and bottom edge, so the line runs just outside the tracked
    // area: for 10 to 50 it is drawn at 9 and 50.
    Rectangle(hdc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
  }
  if (m_nStyle & (hatchInside | hatchedBorder)) {
    UnrealizeObject(hatch);
    SetBrushOrgEx(hdc, 0, 0, nullptr);
  }
  if (m_nStyle & hatchInside) {
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, hatch);
    SetBkMode(hdc, TRANSPARENT);
    SetROP2(hdc, R2_MASKNOTPEN);
    // With no pen, Rectangle fills one pixel less at the right and bottom: for 10 to 50 it covers
    // pixels 11 to 48, one pixel in from each side.
    Rectangle(hdc, rect.left + 1, rect.top + 1, rect.right, rect.bottom);
  }
  if (m_nStyle & hatchedBorder) DrawHatchedBorder(hdc, rect);
  if (m_nStyle & (resizeInside | resizeOutside)) DrawHandles(hdc);

  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  RestoreDC(hdc, saved);
}

void CColorRectTracker::DrawHatchedBorder(HDC hdc, const CRect& rect) const {
  CRect outer;
  GetTrueRect(&outer);
  SelectObject(hdc, m_brushHatch.GetSafeHandle());
  SetBkMode(hdc, OPAQUE);
  // The four strips fill the space between the rectangles without overlapping: top and bottom take
  // the full outer width, the sides only the height between. With 10 to 50 inside 5 to 55 the top
  // is 50 by 5 and the left 5 by 40.
  PatBlt(hdc, outer.left, outer.top, outer.Width(), rect.top - outer.top, kInversePattern);
  PatBlt(hdc, outer.left, rect.bottom, outer.Width(), outer.bottom - rect.bottom, kInversePattern);
  PatBlt(hdc, outer.left, rect.top, rect.left - outer.left, rect.Height(), kInversePattern);
  PatBlt(hdc, rect.right, rect.top, outer.right - rect.right, rect.Height(), kInversePattern);
}

void CColorRectTracker::DrawHandles(HDC hdc) const {
  const UINT mask = GetHandleMask();
  HBRUSH fill = CreateSolidBrush(m_crHandle);
  // The hatch inside may have left its raster operation set, which would blend the handles with
  // the picture.
  SetROP2(hdc, R2_COPYPEN);
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  SelectObject(hdc, fill);
  for (int i = 0; i < 8; ++i) {
    // Bit i stands for handle i: a mask of 0x05 draws handles 0 and 2.
    if (!(mask & (1u << i))) continue;
    CRect handle;
    GetHandleRect(i, &handle);
    Rectangle(hdc, handle.left, handle.top, handle.right, handle.bottom);
  }
  // The brush must leave the device context before it is deleted.
  SelectObject(hdc, GetStockObject(NULL_BRUSH));
  DeleteObject(fill);
}
