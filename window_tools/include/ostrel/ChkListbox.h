#pragma once
// CChkListbox: a list whose rows carry a check mark (bitmaps 16001 ticked,
// 16002 unticked) toggled by a click. The parent hears of each toggle by
// WM_COMMAND with the list's identifier and notification code 100, and
// reads the row's CToolbarInfo back.
#include "ostrel/OwnListBox.h"

// What the list keeps for one row: its check and a value for the caller.
class CToolbarInfo {
 public:
  CToolbarInfo(int bChecked, DWORD dwValue) : m_bChecked(bChecked), m_dwValue(dwValue) {}
  int m_bChecked;
  DWORD m_dwValue;
};

// The notification of a toggled row.
#define CHKLN_TOGGLED 100

class CChkListbox : public COwnListBox {
  DECLARE_DYNAMIC(CChkListbox)

 public:
  // bToggleSelectedOnly: a click toggles only the row already selected, so
  // a first click on another row just selects it.
  explicit CChkListbox(int bToggleSelectedOnly = 1);
  ~CChkListbox() override;

  // 1 when the row was added, 0 when the list refused it.
  int AddItem(CString* pText, int bTicked, DWORD dwValue);
  CToolbarInfo* GetItemInfo(int nIndex) const;
  int GetLastCheckedIndex() const { return m_nLastChecked; }

  void Draw(CDC* pDC, UINT nState, const RECT* lpRect, int nItem) override;
  void DrawSelect(CDC* pDC, UINT nState, const RECT* lpRect, int nItem) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CBitmap m_bmpTicked;
  CBitmap m_bmpUnticked;
  CRect m_rcCheck;
  CRect m_rcText;
  int m_cxBitmap = 0;
  int m_cyBitmap = 0;
  int m_bToggleSelectedOnly;
  int m_nLastChecked = -1;

 private:
  // The check and text rectangles of a row's rectangle.
  void SplitRow(const CRect& rcItem);
};
