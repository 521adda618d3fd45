#pragma once
// CDragResult: where one dragged symbol goes, and where it was. The drag
// tool keeps one per symbol, in the order of its list, and hands the list
// to the view on drop (to place them) and on cancel (to put back or delete).
#include <afxwin.h>

class CSymbol;
class CSymbolParent;

class CDragResult {
 public:
  // The symbol where it is now: its parent and position, none moved yet.
  CDragResult(CSymbol* pSymbol, CSize offset);

  CSymbolParent* m_pParent;  // the target parent
  CSymbol* m_pSymbol;
  int m_x, m_y;              // in the target parent's coordinates
  int m_dx, m_dy;            // worksheet origin minus the leader's
  CSymbolParent* m_pOldParent;
  int m_xOld, m_yOld;
};
