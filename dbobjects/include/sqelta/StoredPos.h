#pragma once
// CStoredPos: where one object's main part lies in its class's data stream.
#include <cstdint>

class CStoredPos {
 public:
  virtual ~CStoredPos() = default;

  std::int32_t m_nOffset = 0;   // bytes from the start of the data stream
  std::int32_t m_nLength = 0;   // bytes of the main part
  std::int32_t m_bDeleted = 0;  // 1 once the object was removed
};
