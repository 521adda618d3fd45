#pragma once
// CColorCursor: a small coloured, partly transparent marker moved over a
// window without flicker, restoring what was under it. A memory context
// holds the strip bitmap, at least five cells of w x h: cells 0 to 2 are
// working areas, cell 3 the mask (combined by AND), cell 4 the picture
// (combined by XOR). The marker's point lies 9 pixels below its top, at
// the middle of its width.
#include <afxwin.h>

class CColorCursor : public CDC {
  DECLARE_DYNAMIC(CColorCursor)

 public:
  // The strip bitmap from the module that holds it.
  CColorCursor(const char* lpszBitmapName, UINT nCellWidth, UINT nHeight);
  CColorCursor(UINT nBitmapId, UINT nCellWidth, UINT nHeight);
  ~CColorCursor() override;

  // Shows the marker at the point (or again where it is, when the point is
  // null), or hides it when bShow is 0.
  void Draw(CDC* pDC, int bShow, CPoint* pAt);
  // Forgets a shown marker without touching the screen (after a repaint).
  void Initialize();

 protected:
  CBitmap* m_pOldBitmap;
  CBitmap m_bmpStrip;
  UINT m_nWidth;
  UINT m_nHeight;
  int m_nCell[5];
  BOOL m_bShown;
  CRect m_rcShown;

 private:
  void Create(const char* lpszBitmapName);
  void CopyCell(int nTo, int nFrom, const CRect& part, const CRect& toFrame, const CRect& fromFrame);
};
