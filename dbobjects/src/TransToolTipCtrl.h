#pragma once
// CTransToolTipCtrl: the list's in-place tooltip. It stays where the list
// put it (over the shortened text), and a click on it reaches the list.
#include "framework/ToolTipCtrl.h"

class CDynaTabList;

class CTransToolTipCtrl : public CToolTipCtrl {
 public:
  CDynaTabList* m_pList = nullptr;
  CPoint m_ptForced{0, 0};  // screen coordinates

  // Moves the tip to pt (screen) unless it is there already.
  void PlaceAt(CPoint pt);

 protected:
  afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
