#pragma once
// CMapWordToPtr: 16-bit keys to untyped pointers.
// Walking order: see Map.h.
#include "framework/Map.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)

 public:
  explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}

  // Not stored by Serialize (the original's class has none).
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};
