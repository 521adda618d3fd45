#pragma once
// CListSelection: the selected rows of a list box, taken when it is made.
// A single-selection list gives its current selection (or none).
#include "framework/Object.h"

#include <vector>

class CListBox;

class CListSelection : public CObject {
 public:
  explicit CListSelection(CListBox* list);
  BOOL Contains(int item) const;
  int GetLast() const { return m_items.empty() ? -1 : m_items.back(); }
  int GetCount() const { return (int)m_items.size(); }
  int GetAt(int i) const { return m_items.at(i); }

 private:
  std::vector<int> m_items;
};
