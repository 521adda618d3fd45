#pragma once
// CDWordArray: an array of 32-bit numbers; Serialize writes the count and the
// numbers, little-endian.
#include "framework/Array.h"

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)

 public:
  CDWordArray() = default;
};
