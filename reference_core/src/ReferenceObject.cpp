/*
 * Lets a counted object delete itself when its count reaches zero.
 */
#include "kelvane/ReferenceObject.h"

IMPLEMENT_DYNAMIC(CReferenceObject, CObject)

void CReferenceObject::downcount() {
  if (--m_nCount == 0) delete this;
}
