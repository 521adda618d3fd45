#pragma once
// CScrollData: a scroll type with its range, a plain pair.
#include <windows.h>

class CScrollData {
 public:
  CScrollData(UINT type, int range) : m_nScrollType(type), m_nScrollRange(range) {}
  UINT GetScrollType() const { return m_nScrollType; }
  int GetScrollRange() const { return m_nScrollRange; }

 protected:
  UINT m_nScrollType;
  int m_nScrollRange;
};
