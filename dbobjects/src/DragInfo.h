#pragma once
// CDragInfo: what the owner reads during the drag notifications: the
// selected rows being dragged and the pressed item (1033) or the drop
// position (1034).
#include "framework/Object.h"

class CListSelection;

class CDragInfo : public CObject {
 public:
  CListSelection* m_pSelection = nullptr;
  int m_nItem = -1;
};
