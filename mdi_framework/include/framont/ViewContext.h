#pragma once
// CViewContext: the transform of a graphic view between its device pixels
// (D), page pixels (P = D + scroll), page-logical units (PL, from the page's
// top-left corner, right and down) and the document's logical coordinates
// (L = PL x sign + Org of the page map), with an integer zoom atom/divisor.
// Each elementary step is a protected virtual converting an array in place.
#include <afxwin.h>

class CMapPage;

// The kind of one coordinate (CVCPoint).
enum CoordType { CT_DEVICE = 0, CT_LOGICAL = 1, CT_USER = 2, CT_PAGE = 3 };

class CViewContext : public CObject {
  DECLARE_DYNAMIC(CViewContext)

 public:
  CViewContext(CMapPage* map = nullptr, int scrollX = 0, int scrollY = 0, double zoom = 1.0,
               CRect* viewport = nullptr);
  explicit CViewContext(const CViewContext* other);
  void Copy(const CViewContext* other);

  // ---- Conversions ----
  void X_D2L(int* v, int n) const;
  void Y_D2L(int* v, int n) const;
  void X_L2D(int* v, int n) const;
  void Y_L2D(int* v, int n) const;
  void D2L(CPoint* p, int n = 1) const;
  void L2D(CPoint* p, int n = 1) const;
  void D2L(CRect* r, int n = 1) const;
  void L2D(CRect* r, int n = 1) const;
  // Lengths: zoom only (no scroll, sign or origin).
  void D2L(int* v, int n) const;
  void L2D(int* v, int n) const;
  // Sizes: lengths, then signed by the page map's axes.
  void D2L(CSize* s, int n = 1) const;
  void L2D(CSize* s, int n = 1) const;

  // ---- Page and viewport ----
  CRect rcLPage() const;
  CRect rcDPage() const;
  CSize szLPage() const;
  CSize szDPage() const;
  CRect rcDViewport() const { return m_rcViewport; }
  const CRect& GetViewport() const { return m_rcViewport; }
  CRect rcLViewport() const;
  CSize szDViewport() const { return m_rcViewport.Size(); }
  CSize szLViewport() const;
  CPoint ptDViewportOrg() const { return m_rcViewport.TopLeft(); }
  CPoint ptLViewportOrg() const;
  // Normalises the caller's rectangle in place, then copies it.
  void SetViewport(CRect* r);
  void SetViewport(CWnd* w);
  void SetMapPage(const CMapPage* map) { m_pMapPage = map; }
  const CMapPage* GetMapPage() const { return m_pMapPage; }
  int GetAtom() const { return m_nAtom; }
  int GetDivisor() const { return m_nDivisor; }
  BOOL IsScrollStrict() const { return m_bStrict; }
  // A page map and a viewport other than (0, 0, 0, 0).
  BOOL IsActive() const;

  // ---- Scroll and zoom ----
  void SetScrollPos(int x, int y) { baseSetScroll(x, y); }
  void SetScrollPos(CPoint* p) { baseSetScroll(p->x, p->y); }
  void SetScrollPosX(int x) { baseSetScroll(x, ScrollPosY()); }
  void SetScrollPosY(int y) { baseSetScroll(ScrollPosX(), y); }
  int ScrollPosX() const { return baseGetScrollX(); }
  int ScrollPosY() const { return baseGetScrollY(); }
  CPoint ScrollPos() const { return CPoint(ScrollPosX(), ScrollPosY()); }
  void SetStrictScroll(BOOL strict);
  BOOL IsScrollPosXStrict() const { return ScrollPosX() % m_nAtom == 0; }
  BOOL IsScrollPosYStrict() const { return ScrollPosY() % m_nAtom == 0; }
  int Atomize(int v) const;
  // A zoom that is not a positive number keeps the divisor.
  void ScaleTo(double z);
  void ScaleTo(int num, int den);
  double Scale() const { return baseGetZoom(); }
  void IncrementScale();
  void DecrementScale();
  void SetZoomAtom(int a);

  // ---- Centring and showing ----
  void Center(CPoint* lp);
  void Center(CRect* r);
  void Show(CRect* lr);
  void ShowFullPage();

  // ---- Drawing ----
  // Maps the device context (isotropic) onto the logical viewport.
  void SetDC(CDC* dc) const;
  // Repaints in wnd only what differs from old: all of it after a zoom, a
  // scroll of the window contents after a scroll by whole atoms.
  void Invalidate(CViewContext* old, CWnd* wnd, BOOL erase) const;

 protected:
  virtual void baseSetScroll(int x, int y);
  virtual void baseSetZoom(double z);
  virtual double baseGetZoom() const;
  virtual int baseGetScrollX() const;
  virtual int baseGetScrollY() const;
  virtual void baseP2PL(int* v, int n) const;
  virtual void basePL2P(int* v, int n) const;
  virtual void baseX_PL2L(int* v, int n) const;
  virtual void baseY_PL2L(int* v, int n) const;
  virtual void baseX_L2PL(int* v, int n) const;
  virtual void baseY_L2PL(int* v, int n) const;
  virtual void baseX_D2P(int* v, int n) const;
  virtual void baseY_D2P(int* v, int n) const;
  virtual void baseX_P2D(int* v, int n) const;
  virtual void baseY_P2D(int* v, int n) const;

  int m_nAtom;
  BOOL m_bStrict;
  int m_nDivisor;
  int m_nScrollX;
  int m_nScrollY;
  const CMapPage* m_pMapPage;
  CRect m_rcViewport;

 private:
  int XSign() const;
  int YSign() const;
};
