// The dashed-line context: dash patterns of any pen width, with lengths in
// tenths of a millimetre on the device.
#include "ostrel/DynaDC.h"

#include "export/ExtendedDC.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CDynaDC, CDC)

namespace {

struct PenLook {
  int style;
  int width;
  COLORREF color;
};

// Style, width and colour of the pen selected in a context, plain or
// extended.
PenLook CurrentPen(HDC hdc) {
  HGDIOBJ pen = GetCurrentObject(hdc, OBJ_PEN);
  EXTLOGPEN extended{};
  if (GetObjectType(pen) == OBJ_EXTPEN && GetObject(pen, sizeof extended, &extended))
    return PenLook{int(extended.elpPenStyle & PS_STYLE_MASK), int(extended.elpWidth), extended.elpColor};
  LOGPEN plain{};
  if (GetObject(pen, sizeof plain, &plain))
    return PenLook{int(plain.lopnStyle & PS_STYLE_MASK), int(plain.lopnWidth.x), plain.lopnColor};
  return PenLook{PS_SOLID, 0, 0};
}

bool IsDashed(int style) { return style == PS_DASH || style == PS_DASHDOT || style == PS_DASHDOTDOT; }

// A solid geometric pen with square ends, as the dashes are drawn.
CPen* SquarePen(int width, COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  auto* pen = new CPen;
  pen->Attach(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, DWORD(width), &brush, 0, nullptr));
  return pen;
}

}  // namespace

// ---------------------------------------------------------------- life

CDynaDC::CDynaDC() : CDynaDC(80, 20, 20, 70, 5, 15) {}

CDynaDC::CDynaDC(int nLong3, int nShort3, int nSpace3, int nLong4, int nShort4, int nSpace4)
    : m_nLong3(nLong3),
      m_nShort3(nShort3),
      m_nSpace3(nSpace3),
      m_nLong4(nLong4),
      m_nShort4(nShort4),
      m_nSpace4(nSpace4),
      m_nLogLong3(0),
      m_nLogShort3(0),
      m_nLogSpace3(0),
      m_nLogLong4(0),
      m_nLogShort4(0),
      m_nLogSpace4(0),
      m_pDC(nullptr),
      m_hPrevDC(nullptr),
      m_dLongX(0),
      m_dLongY(0),
      m_dShortX(0),
      m_dShortY(0),
      m_dSpaceX(0),
      m_dSpaceY(0),
      m_dLength(0),
      m_pDrawPen(nullptr),
      m_pBkPen(nullptr),
      m_pOldPen(nullptr),
      m_nPixelsPerMm(0),
      m_nMode(0) {
  Convert();
}

CDynaDC::CDynaDC(CDC* pDC, int nLong3, int nShort3, int nSpace3, int nLong4, int nShort4, int nSpace4, int nMode)
    : CDynaDC(nLong3, nShort3, nSpace3, nLong4, nShort4, nSpace4) {
  m_nMode = nMode;
  OverloadDC(pDC);
  Convert();
}

CDynaDC::CDynaDC(CDC* pDC, int nMode) : CDynaDC(pDC, 80, 20, 20, 70, 5, 15, nMode) {}

CDynaDC::~CDynaDC() {
  // Detach forgets this object as the handle's wrapper; the handle itself
  // stays the wrapped context's.
  Detach();
  m_hDC = m_hAttribDC = nullptr;
}

void CDynaDC::OverloadDC(CDC* pDC) {
  if (!pDC || !pDC->m_hDC) return;
  m_pDC = pDC;
  m_hPrevDC = m_hDC;
  if (m_nMode) {
    SetOutputDC(pDC->m_hDC);
    SetAttribDC(pDC->m_hDC);
    m_bPrinting = pDC->IsPrinting();
  } else {
    Attach(pDC->m_hDC);
  }
  m_nPixelsPerMm = int(::GetDeviceCaps(m_hDC, LOGPIXELSX) / 25.4);
  // Lengths converted before a context was wrapped were device guesses.
  Convert();
}

// ---------------------------------------------------------------- lengths

int CDynaDC::LengthOf(int nTenths) {
  // Without a context the lengths stay in device pixels.
  if (!m_hAttribDC) return nTenths * m_nPixelsPerMm / 10;
  SIZE size{nTenths * m_nPixelsPerMm / 10, 0};
  DPtoLP(&size);
  return std::abs(int(size.cx));
}

void CDynaDC::Convert() {
  m_nLogLong3 = LengthOf(m_nLong3);
  m_nLogShort3 = LengthOf(m_nShort3);
  m_nLogSpace3 = LengthOf(m_nSpace3);
  m_nLogLong4 = LengthOf(m_nLong4);
  m_nLogShort4 = LengthOf(m_nShort4);
  m_nLogSpace4 = LengthOf(m_nSpace4);
}

namespace {

// Stores a length of a pattern of style 3 or 4 and hands back the previous
// one; any other style keeps everything and hands back the value given.
int Exchange(int style, int tenths, int& dashDot, int& dashDotDot) {
  int* field = style == PS_DASHDOT ? &dashDot : style == PS_DASHDOTDOT ? &dashDotDot : nullptr;
  if (!field) return tenths;
  const int previous = *field;
  *field = tenths;
  return previous;
}

int Stored(int style, int dashDot, int dashDotDot) {
  return style == PS_DASHDOT ? dashDot : style == PS_DASHDOTDOT ? dashDotDot : 0;
}

}  // namespace

int CDynaDC::SetLongSegment(int nStyle, int nTenths) {
  const int previous = Exchange(nStyle, nTenths, m_nLong3, m_nLong4);
  Convert();
  return previous;
}

int CDynaDC::SetShortSegment(int nStyle, int nTenths) {
  const int previous = Exchange(nStyle, nTenths, m_nShort3, m_nShort4);
  Convert();
  return previous;
}

int CDynaDC::SetSpaceSegment(int nStyle, int nTenths) {
  const int previous = Exchange(nStyle, nTenths, m_nSpace3, m_nSpace4);
  Convert();
  return previous;
}

int CDynaDC::GetLongSegment(int nStyle) { return Stored(nStyle, m_nLong3, m_nLong4); }
int CDynaDC::GetShortSegment(int nStyle) { return Stored(nStyle, m_nShort3, m_nShort4); }
int CDynaDC::GetSpaceSegment(int nStyle) { return Stored(nStyle, m_nSpace3, m_nSpace4); }

// ---------------------------------------------------------------- lines

int CDynaDC::DashedStyle() {
  const int style = CurrentPen(m_hAttribDC).style;
  return IsDashed(style) ? style : 0;
}

BOOL CDynaDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

BOOL CDynaDC::LineTo(int x, int y) {
  const int style = DashedStyle();
  if (!style) return C_extended_dc::lineTo(this, x, y);
  TraceSegment(GetCurrentPosition(), POINT{x, y}, style);
  return TRUE;
}

BOOL CDynaDC::Polyline(POINT* lpPoints, int nCount) {
  const int style = DashedStyle();
  if (!style) return ::Polyline(m_hDC, lpPoints, nCount);
  if (!lpPoints || nCount < 2) return FALSE;
  for (int i = 1; i < nCount; ++i) TraceSegment(lpPoints[i - 1], lpPoints[i], style);
  return TRUE;
}

void CDynaDC::PrepareSegment(POINT from, POINT to, int nStyle) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  m_dLength = std::hypot(dx, dy);
  if (m_dLength == 0) return;
  const bool dotDot = nStyle == PS_DASHDOTDOT;
  const double ux = dx / m_dLength, uy = dy / m_dLength;
  const double longStep = dotDot ? m_nLogLong4 : m_nLogLong3;
  // The dash pattern repeats its long dash where the others have a short one.
  const double shortStep = nStyle == PS_DASH ? m_nLogLong3 : dotDot ? m_nLogShort4 : m_nLogShort3;
  const double spaceStep = dotDot ? m_nLogSpace4 : m_nLogSpace3;
  m_dLongX = longStep * ux, m_dLongY = longStep * uy;
  m_dShortX = shortStep * ux, m_dShortY = shortStep * uy;
  m_dSpaceX = spaceStep * ux, m_dSpaceY = spaceStep * uy;
}

// The pattern from one point to another: long dash, space, short dash,
// space, again and again. Every step that would pass the end point ends on
// it, and the tracing stops there, so no dash runs past the segment and the
// current position is the end point.
void CDynaDC::TraceSegment(POINT from, POINT to, int nStyle) {
  PrepareSegment(from, to, nStyle);
  if (m_dLength == 0) {
    MoveTo(to);
    return;
  }
  const PenLook pen = CurrentPen(m_hAttribDC);
  const bool opaque = GetBkMode() == OPAQUE;
  m_pDrawPen = SquarePen(pen.width, pen.color);
  m_pBkPen = opaque ? SquarePen(pen.width, GetBkColor()) : nullptr;
  m_pOldPen = SelectObject(m_pDrawPen);
  MoveTo(from);

  struct Step {
    double x, y;
    bool drawn;
  };
  const Step steps[4] = {{m_dLongX, m_dLongY, true},
                         {m_dSpaceX, m_dSpaceY, false},
                         {m_dShortX, m_dShortY, true},
                         {m_dSpaceX, m_dSpaceY, false}};
  auto lengthOf = [](const Step& s) { return std::hypot(s.x, s.y); };
  const double period = lengthOf(steps[0]) + lengthOf(steps[1]) + lengthOf(steps[2]) + lengthOf(steps[3]);
  double x = from.x, y = from.y, travelled = 0;
  for (int i = 0;; ++i) {
    const Step& step = steps[i % 4];
    const bool last = period <= 0 || travelled + lengthOf(step) >= m_dLength;
    POINT end = to;
    if (!last) {
      x += step.x, y += step.y, travelled += lengthOf(step);
      end = POINT{LONG(x), LONG(y)};
    }
    if (step.drawn || m_pBkPen) {
      SelectObject(step.drawn ? m_pDrawPen : m_pBkPen);
      CDC::LineTo(end);
    } else {
      MoveTo(end);
    }
    if (last) break;
  }

  SelectObject(m_pOldPen);
  delete m_pDrawPen;
  delete m_pBkPen;
  m_pDrawPen = m_pBkPen = m_pOldPen = nullptr;
}
