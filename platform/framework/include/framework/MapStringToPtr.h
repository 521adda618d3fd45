#pragma once
// CMapStringToPtr: string keys (compared exactly: case counts) to untyped pointers.
// Walking order: see Map.h.
#include "framework/Map.h"

class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)

 public:
  explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}

  // Not stored by Serialize (the original's class has none).
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
