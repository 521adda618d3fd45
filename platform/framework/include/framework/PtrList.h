#pragma once
// CPtrList: a list of untyped pointers; Find compares pointers.
#include "framework/List.h"

class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)

 public:
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}

  // Not stored by Serialize (the original's class has none).
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
