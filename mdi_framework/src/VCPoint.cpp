// A point of a view presented in four kinds of coordinates.
#include "framont/VCPoint.h"

#include "Rounding.h"
#include "framont/MapPage.h"

using framont::Round;

// Keeps one point as a logical reference, m_ptRef, and derives the shown coordinates from it on
// request. SetRef converts the given kind to logical, stores it and then calls Set with m_nType,
// while Set works the other way and leaves the reference alone. The device kind needs a context;
// the user and page kinds also need its page map.
CVCPoint::CVCPoint(const CViewContext* ctx)
    : m_ptRef(0, 0), m_pContext(nullptr), m_nType(CT_LOGICAL), m_nX(0), m_dX(0), m_nY(0), m_dY(0) {
  ChangeContext(ctx);
}

CVCPoint::CVCPoint(const CViewContext* ctx, int x, int y, CoordType t) : CVCPoint(ctx) { SetRef(x, y, t); }

CVCPoint::CVCPoint(const CViewContext* ctx, double x, double y, CoordType t) : CVCPoint(ctx) { SetRef(x, y, t); }

void CVCPoint::Copy(CVCPoint& other) {
  const CViewContext* ctx = m_pContext;
  *this = other;
  // The own context is put back after the assignment; the copied coordinates remain the other
  // point's until the next Set.
  m_pContext = ctx;
}

void CVCPoint::ChangeContext(const CViewContext* ctx) {
  m_pContext = ctx;
  Set(m_nType);
}

void CVCPoint::SetRef(int x, int y, CoordType t) {
  const CMapPage* map = m_pContext ? m_pContext->GetMapPage() : nullptr;
  switch (t) {
    case CT_DEVICE:
      if (m_pContext) {
        m_pContext->X_D2L(&x, 1);
        m_pContext->Y_D2L(&y, 1);
      }
      break;
    case CT_USER:
      if (map) {
        x = map->GetLogicValue(x);
        y = map->GetLogicValue(y);
      }
      break;
    case CT_PAGE:
      if (map) {
        map->X_HM2L(&x, 1);
        map->Y_HM2L(&y, 1);
      }
      break;
    default: break;
  }
  m_ptRef.SetPoint(x, y);
  Set(m_nType);
}

void CVCPoint::SetRef(double x, double y, CoordType t) {
  const CMapPage* map = m_pContext ? m_pContext->GetMapPage() : nullptr;
  if (t == CT_USER && map) {
    // User values are converted before rounding: 1.25 with factor 0.1 gives 12.5 and so 13,
    // whereas rounding first would give 10.
    m_ptRef.SetPoint(map->GetLogicValue(x), map->GetLogicValue(y));
    Set(m_nType);
    return;
  }
  SetRef(Round(x), Round(y), t);
}

void CVCPoint::ResetRef(CoordType t) { SetRef(int(m_ptRef.x), int(m_ptRef.y), t); }

void CVCPoint::Set(CoordType t) {
  const CMapPage* map = m_pContext ? m_pContext->GetMapPage() : nullptr;
  int x = m_ptRef.x, y = m_ptRef.y;
  switch (t) {
    case CT_DEVICE:
      if (!m_pContext) return;
      m_pContext->X_L2D(&x, 1);
      m_pContext->Y_L2D(&y, 1);
      break;
    case CT_LOGICAL: break;
    case CT_USER:
      // Without a map the previously derived coordinates stay.
      if (!map) return;
      m_dX = map->GetUserValue(x);
      m_dY = map->GetUserValue(y);
      m_nX = Round(m_dX);
      m_nY = Round(m_dY);
      return;
    case CT_PAGE:
      if (!map) return;
      map->X_L2HM(&x, 1);
      map->Y_L2HM(&y, 1);
      break;
    default: return;
  }
  m_nX = x;
  m_nY = y;
  m_dX = x;
  m_dY = y;
}
