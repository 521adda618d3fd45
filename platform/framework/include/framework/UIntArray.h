#pragma once
// CUIntArray: an array of unsigned numbers.
#include "framework/Array.h"

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)

 public:
  CUIntArray() = default;

  // Not stored by Serialize (the original's class has none).
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
