#pragma once
// CCheckListBox: an owner-drawn list box (fixed or variable, usually with
// strings) that draws a check box in front of each item. A click on the box,
// or the space bar on the focus item, changes the check (for the automatic
// styles) and tells the parent CLBN_CHKCHANGE. The check, the enabled state
// and the caller's item data live in a record of the control that is the
// list's own item data; GetItemData and SetItemData reach the caller's.
// A class derived from it draws its items in DrawItem: PreDrawItem has drawn
// the check box and hands over the rectangle right of it.
#include "framework/ListBox.h"

// The notification code a CCheckListBox sends when a check changes.
#define CLBN_CHKCHANGE 40

class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)

 public:
  CCheckListBox();
  ~CCheckListBox() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_AUTO3STATE or BS_3STATE.
  void SetCheckStyle(UINT nStyle);
  UINT GetCheckStyle() const { return m_nStyle; }
  void SetCheck(int nIndex, int nCheck);
  int GetCheck(int nIndex);
  void Enable(int nIndex, BOOL bEnabled = TRUE);
  BOOL IsEnabled(int nIndex);
  // The height an item needs for its text and its check box.
  int CalcMinimumItemHeight();
  // Where the check box goes in an item's rectangle.
  virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // The reflected callbacks arrive here first, with the list's record as
  // the item data; each gives the caller's data to the virtual above.
  virtual void PreDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void PreMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int PreCompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual BOOL PreDeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct CheckData;
  CheckData* DataOf(int nIndex);
  void ToggleCheck(int nIndex);
  void InvalidateItem(int nIndex);
  bool InCheckBox(CPoint point, int* pIndex);
  LRESULT OnItemAdded(LRESULT lResult, LPARAM lParam);
  void DrawCheckBox(HDC hDC, const CRect& rectItem, const CheckData& data);

  UINT m_nStyle = BS_AUTOCHECKBOX;
};
