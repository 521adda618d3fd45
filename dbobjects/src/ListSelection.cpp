/*
 * Copies the selected row numbers once, so later changes in the list box do not show.
 */
#include "ListSelection.h"

#include "framework/ListBox.h"

#include <algorithm>

CListSelection::CListSelection(CListBox* list) {
  if (list->GetStyle() & LBS_MULTIPLESEL) {
    const int count = list->GetSelCount();
    if (count > 0) {
      m_items.resize(count);
      // An error result is negative and becomes an empty selection.
      m_items.resize(std::max(0, list->GetSelItems(count, m_items.data())));
    }
  } else if (const int item = list->GetCurSel(); item >= 0) {
    m_items.push_back(item);
  }
}

BOOL CListSelection::Contains(int item) const {
  return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}
