#pragma once
// CMapStringToOb: string keys (compared exactly: case counts) to object pointers;
// Serialize writes each key and its object (WriteObject).
// Walking order: see Map.h.
#include "framework/Map.h"

class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)

 public:
  explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}

  void Serialize(CArchive& ar) override;
};
