#pragma once
// CMapStringToString: string keys (compared exactly: case counts) to strings;
// Serialize writes each key and value.
// Walking order: see Map.h.
#include "framework/Map.h"

class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {
  DECLARE_SERIAL(CMapStringToString)

 public:
  explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
