#pragma once
// CFilter: the snap grids of one graphic view, up to ten named grids of
// which one is current, with the switches visible (painted as dots) and
// active (mouse points snap to it).
#include <afxwin.h>

class CGraphView;

// One grid, also the form in which a grid is handed out.
struct tagFilterDef {
  CPoint ptOrigin;  // a point the grid passes through (logical)
  CSize sizeStep;   // distance between grid lines (logical)
  COLORREF crColor;
  BOOL bUsed;
  CString strName;
};

class CFilter : public CObject {
 public:
  static constexpr int kMaxGrids = 10;

  CFilter(CGraphView* pView, int nMinPixels);
  ~CFilter() override;

  // Stores a grid in the first free entry and gives its index; a grid with
  // an x step of 50 becomes current. With every entry used nothing is stored
  // and the result is 0 (indistinguishable from index 0).
  int AddFilter(LPCSTR name, const CPoint* origin, const CSize* step, COLORREF color);
  // index 0: the current grid; 1 to 9: that entry.
  int DeleteFilter(int index);
  // index -1: the current grid; 0 to 9: that entry. FALSE for a free entry.
  BOOL GetCurrentFilter(tagFilterDef* def, int index) const;
  CPoint SetOriginFilter(const CPoint* pt, int index);
  CSize SetSizeFilter(const CSize* sz, int index);
  // Gives the previous colour of the current grid.
  COLORREF SetColorFilter(COLORREF color, int index);
  void ActivateFilter(BOOL bActive) { m_bActive = bActive; }
  BOOL GetActivateFilter() const { return m_bActive; }
  // Repaints the whole view.
  void SetVisibilityFilter(BOOL bVisible);
  BOOL GetVisibilityFilter() const { return m_bVisible; }
  int GetCurrent() const { return m_nCurrent; }
  void SetCurrent(int index) { m_nCurrent = index; }

  // Called with the raster operation R2_NOTXORPEN: a dot of the grid's
  // colour at each crossing inside the view.
  virtual void PaintFilter(CDC* pDC);
  virtual void ApplicFilter(UINT flags, const CPoint* in, CPoint* out);

 protected:
  tagFilterDef m_grids[kMaxGrids];
  CGraphView* m_pView;

 public:
  int m_nCurrent;

 protected:
  int m_nMinPixels;
  BOOL m_bActive;
  BOOL m_bVisible;

 private:
  // The entry of DeleteFilter's and the setters' index (0: current).
  tagFilterDef& Entry(int index);
  void SnapToGrid(const tagFilterDef& g, const CPoint* in, CPoint* out) const;
  void SnapToAngle(const CPoint* in, CPoint* out) const;
};
