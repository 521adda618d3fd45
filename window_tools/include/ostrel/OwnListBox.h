#pragma once
// COwnListBox: an owner-drawn list box. Lists with strings draw their
// texts (through tab stops when it has them) and take the font's height;
// lists without strings show each item's data in decimal and use a fixed
// item height. The selection is a highlight bar.
#include <afxwin.h>

#include <vector>

class COwnListBox : public CListBox {
  DECLARE_DYNAMIC(COwnListBox)

 public:
  COwnListBox() = default;
  ~COwnListBox() override = default;

  // Subclasses the dialog item and sets the item heights the list needs.
  virtual BOOL Init(CWnd* pParent, UINT nID);
  virtual void DrawSelect(CDC* pDC, UINT nState, const RECT* lpRect, int nItem);
  virtual void Draw(CDC* pDC, UINT nState, const RECT* lpRect, int nItem);
  // The height of an item (-1: the edit part, which also gets the extra height).
  virtual int Height(int nItem);

  // The new item and extra heights; gives the former pair.
  SIZE SetSizes(int nHeight, int nExtra);
  void SetTabStops(int nCount, const int* lpPositions);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

 protected:
  BOOL HasStrings() const { return (GetStyle() & LBS_HASSTRINGS) != 0; }
  // The item's text: its string, or its data in decimal.
  CString ItemText(int nItem) const;

  int m_nTabStops = 0;
  std::vector<int> m_tabStops;
  int m_nItemHeight = 16;
  int m_nExtraHeight = 6;
};
