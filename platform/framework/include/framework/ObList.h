#pragma once
// CObList: a list of object pointers; Find compares pointers; Serialize
// writes each object with WriteObject.
#include "framework/List.h"

class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)

 public:
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}

  void Serialize(CArchive& ar) override;
};
