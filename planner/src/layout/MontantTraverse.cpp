/*
 * Extends the plain mounting record with four integers that it stores without interpreting them.
 */
#include "MontantTraverse.h"

// The base class copies the accessory names, so the array behind pAccessories need only last for
// this call; it may be null.
CMontantTraverse::CMontantTraverse(int nFirst, int nSecond, int nThird, int nFourth, const CString& symbolName,
                                   const CString& referenceName, const CString& provider, int itemNumber,
                                   int rotation, int length, int quantity, long id, const CString& label,
                                   const CStringArray* pAccessories)
    : CMountingInfo(symbolName, referenceName, provider, itemNumber, rotation, length, quantity, id, label,
                    pAccessories),
      m_nFirst(nFirst),
      m_nSecond(nSecond),
      m_nThird(nThird),
      m_nFourth(nFourth) {}

CMontantTraverse::~CMontantTraverse() = default;
