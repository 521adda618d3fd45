#pragma once
// CMontantTraverse: the record of an upright or a crossbar of a Zelvor
// cabinet. Besides the plain record it keeps four values of the
// configurator's frame (what they hold is the frame mounting's business).
#include "MountingInfo.h"

class CMontantTraverse : public CMountingInfo {
 public:
  CMontantTraverse(int nFirst, int nSecond, int nThird, int nFourth, const CString& symbolName,
                   const CString& referenceName, const CString& provider, int itemNumber, int rotation, int length,
                   int quantity, long id, const CString& label, const CStringArray* pAccessories);
  ~CMontantTraverse() override;

  int GetFirst() const { return m_nFirst; }
  int GetSecond() const { return m_nSecond; }
  int GetThird() const { return m_nThird; }
  int GetFourth() const { return m_nFourth; }
  void SetFirst(int nValue) { m_nFirst = nValue; }
  void SetThird(int nValue) { m_nThird = nValue; }

 private:
  int m_nFirst;
  int m_nSecond;
  int m_nThird;
  int m_nFourth;
};
