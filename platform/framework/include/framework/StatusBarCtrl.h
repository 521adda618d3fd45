#pragma once
// CStatusBarCtrl: the framework's wrapper of a status bar control
// ("msctls_statusbar32"). Owner-drawn parts reach DrawItem by reflection.
#include "framework/Wnd.h"
#include "framework/String.h"
#include "controls/StatusBar.h"

class CStatusBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CStatusBarCtrl)

 public:
  CStatusBarCtrl();
  ~CStatusBarCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // nType is 0 or an SBT_ drawing type; with SBT_OWNERDRAW lpszText is the
  // owner's value handed to DrawItem.
  BOOL SetText(LPCSTR lpszText, int nPane, int nType) {
    return (BOOL)Send(SB_SETTEXT, (WPARAM)(nPane | nType), (LPARAM)lpszText);
  }
  CString GetText(int nPane, int* pType = nullptr) const;
  int GetText(LPSTR lpszText, int nPane, int* pType = nullptr) const;
  int GetTextLength(int nPane, int* pType = nullptr) const;
  BOOL SetParts(int nParts, int* pWidths) { return (BOOL)Send(SB_SETPARTS, (WPARAM)nParts, (LPARAM)pWidths); }
  int GetParts(int nParts, int* pParts) const { return (int)Send(SB_GETPARTS, (WPARAM)nParts, (LPARAM)pParts); }
  BOOL GetBorders(int* pBorders) const { return (BOOL)Send(SB_GETBORDERS, 0, (LPARAM)pBorders); }
  BOOL GetBorders(int& nHorz, int& nVert, int& nSpacing) const;
  void SetMinHeight(int nMin) { Send(SB_SETMINHEIGHT, (WPARAM)nMin); }
  BOOL SetSimple(BOOL bSimple = TRUE) { return (BOOL)Send(SB_SIMPLE, (WPARAM)bSimple); }
  BOOL IsSimple() const { return (BOOL)Send(SB_ISSIMPLE); }
  BOOL GetRect(int nPane, LPRECT lpRect) const { return (BOOL)Send(SB_GETRECT, (WPARAM)nPane, (LPARAM)lpRect); }
  COLORREF SetBkColor(COLORREF cr) { return (COLORREF)Send(SB_SETBKCOLOR, 0, (LPARAM)cr); }

  // Draws an owner-drawn part; the bare class draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
