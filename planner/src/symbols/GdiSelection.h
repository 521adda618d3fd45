#pragma once
// Drawing helpers of the symbol classes: GDI objects selected for a scope,
// and the clip test of a logical rectangle.
#include <afxwin.h>

#include "export/ExtendedDC.h"
#include "numbra/Numbra.h"

// Selects GDI objects into a context for a scope and puts the old ones
// back, with the background colour.
class CGdiSelection {
 public:
  CGdiSelection(CDC* pDC, HGDIOBJ pen, HGDIOBJ brush, COLORREF background)
      : m_pDC(pDC),
        m_oldPen(C_extended_dc::selectObject(pDC, pen)),
        m_oldBrush(C_extended_dc::selectObject(pDC, brush)),
        m_oldBackground(C_extended_dc::setBkColor(pDC, background)) {}
  ~CGdiSelection() {
    C_extended_dc::selectObject(m_pDC, m_oldPen);
    C_extended_dc::selectObject(m_pDC, m_oldBrush);
    C_extended_dc::setBkColor(m_pDC, m_oldBackground);
  }
  CGdiSelection(const CGdiSelection&) = delete;
  CGdiSelection& operator=(const CGdiSelection&) = delete;

 private:
  CDC* m_pDC;
  HGDIOBJ m_oldPen, m_oldBrush;
  COLORREF m_oldBackground;
};

// Whether a rectangle meets the (normalised) clip; no clip meets all.
inline bool MeetsClip(const RECT& rect, const RECT* pClip) {
  if (!pClip) return true;
  CRect clip(*pClip);
  clip.NormalizeRect();
  return ZN_IsIntersectionRect(&rect, &clip) != FALSE;
}
