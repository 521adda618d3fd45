#pragma once
// CVCPoint: one point of a view, held in logical coordinates and presented
// in device, logical, user or page units through its view context.
#include "framont/ViewContext.h"

class CVCPoint {
 public:
  explicit CVCPoint(const CViewContext* ctx);
  CVCPoint(const CViewContext* ctx, int x, int y, CoordType t);
  CVCPoint(const CViewContext* ctx, double x, double y, CoordType t);
  CVCPoint(CVCPoint& other) = default;
  CVCPoint& operator=(const CVCPoint& other) = default;
  // Every field but the context.
  void Copy(CVCPoint& other);

  void ChangeContext(const CViewContext* ctx);
  // Takes (x, y) as a point of kind t and stores it as logical.
  void SetRef(int x, int y, CoordType t);
  void SetRef(double x, double y, CoordType t);
  // The stored values taken anew as values of kind t.
  void ResetRef(CoordType t);
  // Presents the stored point in kind t (m_nX, m_dX, m_nY, m_dY).
  void Set(CoordType t);

  const CPoint& GetRef() const { return m_ptRef; }
  int X() const { return m_nX; }
  int Y() const { return m_nY; }
  double DX() const { return m_dX; }
  double DY() const { return m_dY; }
  CoordType GetType() const { return m_nType; }

 protected:
  CPoint m_ptRef;
  const CViewContext* m_pContext;
  CoordType m_nType;
  int m_nX;
  double m_dX;
  int m_nY;
  double m_dY;
};
