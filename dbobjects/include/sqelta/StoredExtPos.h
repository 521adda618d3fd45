#pragma once
// CStoredExtPos: a position entry of a class with an extension part.
#include "sqelta/StoredPos.h"

class CStoredExtPos : public CStoredPos {
 public:
  // -1 once the extension part proved unreadable: it is not read again.
  std::int32_t m_nExtOffset = 0;
  std::int32_t m_nExtLength = 0;
};
