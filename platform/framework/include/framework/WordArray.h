#pragma once
// CWordArray: an array of 16-bit numbers; Serialize writes the count and the
// numbers, little-endian.
#include "framework/Array.h"

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)

 public:
  CWordArray() = default;
};
