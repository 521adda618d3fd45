#pragma once
// CPtrArray: an array of untyped pointers.
#include "framework/Array.h"

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)

 public:
  CPtrArray() = default;

  // Not stored by Serialize (the original's class has none).
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
