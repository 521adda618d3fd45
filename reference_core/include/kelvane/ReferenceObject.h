#pragma once
// CReferenceObject: an intrusive use count. The object deletes itself when
// the count it is brought to by downcount reaches 0.
#include "framework/Object.h"

class CReferenceObject : public CObject {
  DECLARE_DYNAMIC(CReferenceObject)

 public:
  CReferenceObject() = default;
  CReferenceObject(const CReferenceObject&) = delete;
  CReferenceObject& operator=(const CReferenceObject&) = delete;

  void upcount() { ++m_nCount; }
  // The caller must not touch the object after the call that brought the
  // count to 0.
  void downcount();
  long GetUseCount() const { return m_nCount; }

 private:
  long m_nCount = 0;
};
