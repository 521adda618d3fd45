#pragma once
// CTovrenMountInfo: one mounted reference handed back to the family side,
// as a record of the output list and as the extension of a layout-tree
// node (the layout file stores it by class, so a program reading such a
// file links this library, which registers the class when it loads).
#include <afx.h>

#include "arbolin/ArbolinSymbolDescriptionExtension.h"

class CTovrenMountInfo : public CArbolinSymbolDescriptionExtension {
  DECLARE_SERIAL(CTovrenMountInfo)

 public:
  CTovrenMountInfo();
  CTovrenMountInfo(const CString& reference, const CString& label, long id, long item, long quantity,
                   long placed, const CString& provider);
  CTovrenMountInfo(const CTovrenMountInfo& other);
  CTovrenMountInfo& operator=(const CTovrenMountInfo& other);
  ~CTovrenMountInfo() override;

  // The base record first, then the two texts, four integers and the text.
  void Serialize(CArchive& ar) override;
  bool operator==(const CTovrenMountInfo& other) const;

  CString m_strReference;
  CString m_strLabel;
  long m_nId;
  long m_nItem;
  long m_nQuantity;
  long m_nPlaced;
  CString m_strProvider;
};
