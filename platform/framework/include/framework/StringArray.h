#pragma once
// CStringArray: an array of strings; Serialize writes the count and each string.
#include "framework/Array.h"

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)

 public:
  CStringArray() = default;
};
