#pragma once
// The draw list of a laid-out tree: the passes its payloads want drawn for
// one view, in drawing order. Built on demand by the description and kept
// until the next layout.
#include "arbolin/ArbolinSymbol.h"

#include <afx.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace arbolin {
// The layer of the layered export for a vignette pass of this layer mask;
// empty for a mask the table does not name.
const char* Export_Layer_Name(DWORD mask);
}  // namespace arbolin

class CElementOfDrawList : public CObject {
 public:
  DWORD level = 0;  // the sort key, compared unsigned
  DWORD view = 0;   // the pass's layer mask
  DWORD mode = 0;   // the pass's part: 0 attributes, 1 symbol, 2 both
  CArbolinSymbol* payload = nullptr;  // not owned
};

class CArbolinDrawList {
 public:
  explicit CArbolinDrawList(unsigned view) : m_view(view) {}
  CArbolinDrawList(const CArbolinDrawList&) = delete;
  CArbolinDrawList& operator=(const CArbolinDrawList&) = delete;

  unsigned View() const { return m_view; }
  // Before the first element of a greater level; among equal levels a
  // busbar stays first, a symbol pass goes before the others and a pass of
  // part 0 or 2 after them.
  void Insert(CArbolinSymbol* payload, DWORD view, DWORD mode, DWORD level);
  // Each element in order: its drawing group, its mask and part, its payload.
  void Draw(CArbolinSymbol::C_Drawing_Context& context) const;

  std::size_t Count() const { return m_elements.size(); }
  const CElementOfDrawList& Element(std::size_t i) const { return *m_elements[i]; }

 private:
  unsigned m_view;
  std::vector<std::unique_ptr<CElementOfDrawList>> m_elements;
};
