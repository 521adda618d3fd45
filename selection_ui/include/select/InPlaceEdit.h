#pragma once
// CInPlaceEdit: the editor an extended list lays over a cell. When it loses
// the focus it hides itself and reports the end of the edit to the list.
#include "select/EditEx.h"

#include <commctrl.h>

class CInPlaceEdit : public CEditEx {
 public:
  static constexpr UINT kId = 1002;

  CInPlaceEdit() = default;
  ~CInPlaceEdit() override = default;

  void SetItem(int item, int subItem) { m_nItem = item, m_nSubItem = subItem; }
  void GetItem(int& item, int& subItem) const { item = m_nItem, subItem = m_nSubItem; }
  int GetItem() const { return m_nItem; }
  int GetSubItem() const { return m_nSubItem; }

 protected:
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnUpdate();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nItem = -1;
  int m_nSubItem = -1;
  NMLVDISPINFO m_endEdit{};
  char m_text[260] = {};
};
