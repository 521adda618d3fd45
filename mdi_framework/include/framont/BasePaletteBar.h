#pragma once
// CBasePaletteBar: a toolbar whose buttons stand in columns, as many as its
// column count while wider than tall, the items over that count while
// taller than wide.
#include "framont/BaseToolBar.h"

class CBasePaletteBar : public CBaseToolBar {
  DECLARE_DYNCREATE(CBasePaletteBar)

 public:
  CBasePaletteBar();
  ~CBasePaletteBar() override = default;

  void SetColumns(UINT nColumns);
  UINT GetColumns() const { return m_nColumns; }
  void SetPosition(int cx, int cy);
  // The columns of the layout in place.
  UINT GetLayoutColumns() const { return m_nLayoutColumns; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

 protected:
  const char* SectionSuffix() const override { return " PALETTE_BAR ID:"; }
  // A column count of 0 counts as 1.
  UINT Columns() const { return m_nColumns ? m_nColumns : 1; }
  CSize ColumnLayout();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  DECLARE_MESSAGE_MAP()

  UINT m_nColumns = 2;
  UINT m_nLayoutColumns = 2;
};
