#pragma once
// An engine list (tagBLOCK) of 8-byte entries read field by field and freed
// with the engine when it goes out of scope.
#include <cstring>
#include <vector>

#include "grafex/Grafex.h"

namespace plandor {

class EngineList {
 public:
  EngineList() = default;
  ~EngineList() {
    if (m_block.handle) SK_GlobalFree(m_block.handle);
  }
  EngineList(const EngineList&) = delete;
  EngineList& operator=(const EngineList&) = delete;

  tagBLOCK* get() { return &m_block; }

  // The labels of the entries of one kind ('X' objects, 'V' multi-objects),
  // in list order; only the used bytes of the block are read.
  std::vector<WORD> Labels(WORD kind) const {
    std::vector<WORD> labels;
    const auto* data = m_block.handle ? static_cast<const BYTE*>(SK_GlobalLock(m_block.handle)) : nullptr;
    if (!data) return labels;
    const std::size_t used = std::min<std::size_t>(m_block.used, SK_GlobalSize(m_block.handle));
    for (std::size_t at = 0; at + 8 <= used; at += 8) {
      const WORD entryKind = WORD(data[at] | data[at + 1] << 8);
      if (entryKind == kind) labels.push_back(WORD(data[at + 2] | data[at + 3] << 8));
    }
    return labels;
  }

 private:
  tagBLOCK m_block{};
};

// The labels of the selected objects of a drawing.
inline std::vector<WORD> SelectedObjects(HMGU drawing) {
  EngineList list;
  SK_GetSetSelected(drawing, 1, 0, list.get());
  return list.Labels(SK_KIND_OBJECT);
}

// The description of one object; false when the engine has no such object.
inline bool DescribeObject(HMGU drawing, WORD label, tagCOMM& comm) {
  EngineList points;
  return SK_DataComm(drawing, label, &comm, points.get()) != 0;
}

}  // namespace plandor
