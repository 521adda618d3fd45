#pragma once
// CObArray: an array of object pointers; Serialize writes each object with
// WriteObject, so the array holds (and on loading, creates) whole objects.
#include "framework/Array.h"

class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)

 public:
  CObArray() = default;

  void Serialize(CArchive& ar) override;
};
