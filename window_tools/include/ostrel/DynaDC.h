#pragma once
// CDynaDC: a context that draws the dashed pen styles itself, at any pen
// width, with dash lengths in tenths of a millimetre on the device. It wraps
// another context: sharing that context's handle (mode non-zero) or
// attaching it (mode 0); the wrapped context outlives it.
//
// Patterns by pen style: 1 (dash) long dash and space of the dash-dot
// lengths; 3 (dash-dot) long dash, space, short dash, space; 4
// (dash-dot-dot) the same steps with its own lengths. Defaults: 80, 20, 20
// for dash-dot and 70, 5, 15 for dash-dot-dot (long, short, space).
#include <afxwin.h>

class CDynaDC : public CDC {
  DECLARE_DYNAMIC(CDynaDC)

 public:
  CDynaDC();
  CDynaDC(int nLong3, int nShort3, int nSpace3, int nLong4, int nShort4, int nSpace4);
  CDynaDC(CDC* pDC, int nLong3, int nShort3, int nSpace3, int nLong4, int nShort4, int nSpace4, int nMode);
  CDynaDC(CDC* pDC, int nMode);
  // Lets go of the wrapped context's handle without deleting it.
  ~CDynaDC() override;

  void OverloadDC(CDC* pDC);

  // For styles 3 and 4: store a length (tenths of a millimetre) and return
  // the previous one; any other style changes nothing and returns nTenths.
  int SetLongSegment(int nStyle, int nTenths);
  int SetShortSegment(int nStyle, int nTenths);
  int SetSpaceSegment(int nStyle, int nTenths);
  // The stored length for styles 3 and 4, else 0.
  int GetLongSegment(int nStyle);
  int GetShortSegment(int nStyle);
  int GetSpaceSegment(int nStyle);

  // Dashed pens (styles 1, 3, 4) draw their pattern from the current
  // position; others draw the ordinary line through the extended context.
  BOOL LineTo(POINT point);
  BOOL LineTo(int x, int y);
  // Each segment starts its pattern anew; 0 for fewer than two points.
  BOOL Polyline(POINT* lpPoints, int nCount);

 protected:
  // The lengths in logical units of the context.
  void Convert();

  int m_nLong3, m_nShort3, m_nSpace3;
  int m_nLong4, m_nShort4, m_nSpace4;
  int m_nLogLong3, m_nLogShort3, m_nLogSpace3;
  int m_nLogLong4, m_nLogShort4, m_nLogSpace4;
  CDC* m_pDC;
  HDC m_hPrevDC;
  // One segment: the step vectors of the long dash, the short dash and the
  // space, and its length, all in logical units.
  double m_dLongX, m_dLongY, m_dShortX, m_dShortY, m_dSpaceX, m_dSpaceY;
  double m_dLength;
  CPen* m_pDrawPen;
  CPen* m_pBkPen;
  CPen* m_pOldPen;
  int m_nPixelsPerMm;
  int m_nMode;

 private:
  int DashedStyle();
  void PrepareSegment(POINT from, POINT to, int nStyle);
  void TraceSegment(POINT from, POINT to, int nStyle);
  int LengthOf(int nTenths);
};
