/*
 * Works out Win32 rectangles from their four edges, with right and bottom lying just outside the
 * area. The combining functions finish reading their sources before they write, so the destination
 * may be one of the sources. They share IsRectEmpty as the test for emptiness and store an empty
 * result as four zeros through SetRectEmpty. A null pointer makes a call return FALSE, except in
 * IsRectEmpty, which counts null as empty.
 */
#include "win32/WinRect.h"

#include <algorithm>
#include <cstdint>

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (!lprc) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (!lprcDst || !lprcSrc) return FALSE;
  *lprcDst = *lprcSrc;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* lprc) {
  return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: {0, 0, 10, 10}
// holds (9, 9) but not (10, 10).
BOOL PtInRect(const RECT* lprc, POINT pt) {
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
         pt.y < lprc->bottom;
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
  return lprc1 && lprc2 && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
         lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
               std::min(lprcSrc1->right, lprcSrc2->right),
               std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
  // Rectangles that only touch have no overlap: a right edge of 10 against a left edge of 10 gives
  // width 0.
  if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2) || IsRectEmpty(&r)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  // An empty source is left out, so its coordinates cannot stretch the union.
  const bool empty1 = IsRectEmpty(lprcSrc1), empty2 = IsRectEmpty(lprcSrc2);
  if (empty1 && empty2) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  if (empty1) return CopyRect(lprcDst, lprcSrc2);
  if (empty2) return CopyRect(lprcDst, lprcSrc1);
  const RECT r{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
               std::max(lprcSrc1->right, lprcSrc2->right),
               std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
  *lprcDst = r;
  return TRUE;
}

BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
  RECT r = *lprcSrc1;
  RECT overlap;
  if (IntersectRect(&overlap, lprcSrc1, lprcSrc2)) {
    const bool fullWidth = overlap.left == r.left && overlap.right == r.right;
    const bool fullHeight = overlap.top == r.top && overlap.bottom == r.bottom;
    // An edge moves only when what remains is one rectangle: {0, 0, 10, 10} less {0, 0, 10, 4}
    // leaves {0, 4, 10, 10}, while less {2, 2, 4, 4} it stays whole. A full cover takes this first
    // branch and makes top equal to bottom, which the test below turns into the empty result.
    if (fullWidth && overlap.top == r.top) r.top = overlap.bottom;
    else if (fullWidth && overlap.bottom == r.bottom) r.bottom = overlap.top;
    else if (fullHeight && overlap.left == r.left) r.left = overlap.right;
    else if (fullHeight && overlap.right == r.right) r.right = overlap.left;
  }
  *lprcDst = r;
  if (IsRectEmpty(&r)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  return TRUE;
}

namespace {

// A coordinate moved as the 32-bit machine moves it: wrapping round, which
// callers of the original API may meet with coordinates from a damaged file,
// rather than the undefined overflow of int.
LONG Shifted(LONG v, int d) { return LONG(std::uint32_t(v) + std::uint32_t(d)); }

}  // namespace

BOOL OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left = Shifted(lprc->left, dx), lprc->right = Shifted(lprc->right, dx);
  lprc->top = Shifted(lprc->top, dy), lprc->bottom = Shifted(lprc->bottom, dy);
  return TRUE;
}

// Negative amounts shrink the rectangle and may cross its edges: {0, 0, 10, 10} by -6 gets left 6
// and right 4, which IsRectEmpty counts as empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left = Shifted(lprc->left, -dx), lprc->right = Shifted(lprc->right, dx);
  lprc->top = Shifted(lprc->top, -dy), lprc->bottom = Shifted(lprc->bottom, dy);
  return TRUE;
}
