#pragma once
// CMapWordToOb: 16-bit keys to object pointers; Serialize writes each key and its
// object (WriteObject).
// Walking order: see Map.h.
#include "framework/Map.h"

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
  DECLARE_SERIAL(CMapWordToOb)

 public:
  explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}

  void Serialize(CArchive& ar) override;
};
