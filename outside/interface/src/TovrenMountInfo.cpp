/*
 * Holds one mounted reference and makes it storable in an MFC archive. A record starts empty and
 * without a family-side id, or is filled by the full constructor, by copying or from an archive.
 * Copying, comparison and Serialize all cover the same seven members, so a new member has to be
 * added to each of them.
 */
#include "tovreninterface/TovrenMountInfo.h"

#include "tovreninterface/TovrenInterface.h"

// On reading, the archive creates the record through the default constructor and then calls
// Serialize. The schema number 1 is stored with the class; raise it when the stored fields change,
// or older files would be read in the wrong layout.
IMPLEMENT_SERIAL(CTovrenMountInfo, CArbolinSymbolDescriptionExtension, 1)

CTovrenMountInfo::CTovrenMountInfo()
    : m_nId(ULVARN_ID_UNDEFINED), m_nItem(0), m_nQuantity(0), m_nPlaced(0) {}

CTovrenMountInfo::CTovrenMountInfo(const CString& reference, const CString& label, long id, long item,
                                   long quantity, long placed, const CString& provider)
    : m_strReference(reference),
      m_strLabel(label),
      m_nId(id),
      m_nItem(item),
      m_nQuantity(quantity),
      m_nPlaced(placed),
      m_strProvider(provider) {}

// The base part is built anew; the assignment brings over just this class's own members.
CTovrenMountInfo::CTovrenMountInfo(const CTovrenMountInfo& other) : CArbolinSymbolDescriptionExtension() {
  *this = other;
}

CTovrenMountInfo& CTovrenMountInfo::operator=(const CTovrenMountInfo& other) {
  m_strReference = other.m_strReference;
  m_strLabel = other.m_strLabel;
  m_nId = other.m_nId;
  m_nItem = other.m_nItem;
  m_nQuantity = other.m_nQuantity;
  m_nPlaced = other.m_nPlaced;
  m_strProvider = other.m_strProvider;
  return *this;
}

CTovrenMountInfo::~CTovrenMountInfo() = default;

bool CTovrenMountInfo::operator==(const CTovrenMountInfo& other) const {
  return m_strReference == other.m_strReference && m_strLabel == other.m_strLabel && m_nId == other.m_nId &&
         m_nItem == other.m_nItem && m_nQuantity == other.m_nQuantity && m_nPlaced == other.m_nPlaced &&
         m_strProvider == other.m_strProvider;
}

void CTovrenMountInfo::Serialize(CArchive& ar) {
  CArbolinSymbolDescriptionExtension::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strReference << m_strLabel << m_nId << m_nItem << m_nQuantity << m_nPlaced << m_strProvider;
  } else {
    ar >> m_strReference >> m_strLabel >> m_nId >> m_nItem >> m_nQuantity >> m_nPlaced >> m_strProvider;
  }
}
