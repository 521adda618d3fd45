// The palette bar: buttons in columns.
#include "framont/BasePaletteBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBasePaletteBar, CBaseToolBar)

// The non-client handler is there for derived bars to route to; this
// bar's own map leaves the toolbar's in place.
BEGIN_MESSAGE_MAP(CBasePaletteBar, CBaseToolBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CBasePaletteBar::CBasePaletteBar() {
  m_cxLeftBorder = m_cxRightBorder = 5;
  m_cyTopBorder = m_cyBottomBorder = 5;
}

void CBasePaletteBar::SetColumns(UINT nColumns) {
  m_nColumns = nColumns;
  m_nLayoutColumns = Columns();
  if (m_hWnd) {
    ColumnLayout();
    Invalidate(TRUE);
  }
}

void CBasePaletteBar::SetPosition(int cx, int cy) {
  const UINT columns = m_pRegistre && m_pRegistre->m_nColumns ? m_pRegistre->m_nColumns : Columns();
  const UINT items = UINT(GetCount());
  m_nLayoutColumns = cx < cy ? std::max(1u, items / columns) : columns;
  ColumnLayout();
}

// Wraps after every row of the layout's columns.
CSize CBasePaletteBar::ColumnLayout() {
  std::vector<TBBUTTON> buttons = Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if ((i + 1) % m_nLayoutColumns == 0)
      buttons[i].fsState |= TBSTATE_WRAP;
    else
      buttons[i].fsState &= ~TBSTATE_WRAP;
  }
  ApplyWraps(buttons);
  return CalcSize(buttons);
}

CSize CBasePaletteBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = AddNonClient(ColumnLayout(), bHorz);
  if (bStretch) (bHorz ? size.cx : size.cy) = 32767;
  return size;
}

CSize CBasePaletteBar::CalcDynamicLayout(int, DWORD nMode) { return AddNonClient(ColumnLayout(), (nMode & LM_HORZ) != 0); }

void CBasePaletteBar::OnSize(UINT nType, int cx, int cy) {
  CBaseToolBar::OnSize(nType, cx, cy);
  SetPosition(cx, cy);
}

void CBasePaletteBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  CBaseToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
  lpncsp->rgrc[0].bottom -= 10;
}
