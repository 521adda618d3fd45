#pragma once
// CByteArray: an array of bytes; Serialize writes the count and the bytes.
#include "framework/Array.h"

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)

 public:
  CByteArray() = default;
};
