#pragma once
// CSelectionUpdateInfo: the hint of a selection change, the rectangles the
// selection covered before and covers now (logical coordinates of the
// worksheet view), so that the views repaint only those.
#include <afx.h>

class CSelectionUpdateInfo : public CObject {
  DECLARE_DYNAMIC(CSelectionUpdateInfo)

 public:
  CSelectionUpdateInfo() = default;
  CSelectionUpdateInfo(const CRect& rcOld, const CRect& rcNew) : m_rcOld(rcOld), m_rcNew(rcNew) {}

  CRect m_rcOld{0, 0, 0, 0};
  CRect m_rcNew{0, 0, 0, 0};
};
