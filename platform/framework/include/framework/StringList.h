#pragma once
// CStringList: a list of strings; Find compares exactly (case counts);
// Serialize writes the count and each string.
#include "framework/List.h"

class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)

 public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
