#pragma once
// CCtrlViewSymbol: a static control showing a packed drawing (a symbol's
// graphics) fitted into it with its aspect kept, inside a sunken frame,
// only the layers of a 32-bit mask; a cross when no drawing is set or the
// drawing has no width or height.
#include <afxwin.h>

#include "grafex/GrafexTypes.h"

class CCtrlViewSymbol : public CStatic {
 public:
  CCtrlViewSymbol();

  // Shows `pPacked` (not copied: the caller keeps it alive and frees it).
  void SetPacked(void* pPacked);
  void ResetLayers(DWORD dwMask);
  void ShowLayer(long lLayer);
  void HideLayer(long lLayer);
  DWORD GetLayers() const { return m_dwLayers; }
  static DWORD PrepareLayerMask(long lLayer);

  CPoint GetWindowOrg() const { return m_ptWindowOrg; }
  CSize GetWindowExt() const { return m_szWindowExt; }
  CPoint GetViewportOrg() const { return m_ptViewportOrg; }
  CSize GetViewportExt() const { return m_szViewportExt; }

 protected:
  // The fit of the drawing into the client area less 10 pixels a side;
  // FALSE without a drawing that has a width and a height.
  BOOL PrepareDrawing();
  void PrepareDC(CDC* pDC);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  DWORD m_dwLayers;
  CPoint m_ptWindowOrg;
  CPoint m_ptViewportOrg;
  CSize m_szWindowExt;
  CSize m_szViewportExt;
  HPACKED m_hPacked;
};
