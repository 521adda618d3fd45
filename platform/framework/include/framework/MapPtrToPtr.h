#pragma once
// CMapPtrToPtr: untyped pointer keys to untyped pointers.
// Walking order: see Map.h.
#include "framework/Map.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)

 public:
  explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}

  // Not stored by Serialize (the original's class has none).
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
