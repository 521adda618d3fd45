// The archive record of an extended reference: the base record, then its
// own fields and collections.
#include "kelvane/ExtendedReference.h"

namespace {

// The slots that once held the writing process's object addresses are
// written as 0 and skipped when read.
constexpr DWORD kNoAddress = 0;

// Reads a count of entries of `slots` 32-bit values each and drops them.
void SkipEntries(CArchive& ar, int slots) {
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    for (int i = 0; i < slots; ++i) {
      DWORD value = 0;
      ar >> value;
    }
  }
}

void WriteAddresses(CArchive& ar, INT_PTR count) {
  ar.WriteCount(count);
  for (INT_PTR i = 0; i < count; ++i) ar << kNoAddress;
}

}  // namespace

void CExtendedReference::Serialize(CArchive& ar) {
  CReference::Serialize(ar);
  CSingleLock lock(&m_lock, TRUE);
  SerializeOwnFields(ar);
  SerializeCollections(ar);
}

void CExtendedReference::SerializeOwnFields(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_sLocalRef << m_sShortLabel << m_nUnit << m_nIdCard << m_sPrice2 << m_nIdBehFamPro << m_nIdBehFamAccess
       << m_nIdBehGrp << m_sClassName << m_nIdTechTree << m_sTechDocFileName << m_nIdSymbol << m_nIdRefSubst
       << m_nCatalogPage << m_nHalfModuleNb << m_nTermStepNb << m_nClass << m_sSymMultiName << m_sSymUniName
       << m_sPictureFileName << m_sDrawingFileName;
    return;
  }
  short classNumber = 0;  // the class number is never taken from a record
  ar >> m_sLocalRef >> m_sShortLabel >> m_nUnit >> m_nIdCard >> m_sPrice2 >> m_nIdBehFamPro >> m_nIdBehFamAccess >>
      m_nIdBehGrp >> m_sClassName >> m_nIdTechTree >> m_sTechDocFileName >> m_nIdSymbol >> m_nIdRefSubst >>
      m_nCatalogPage >> m_nHalfModuleNb >> m_nTermStepNb >> classNumber >> m_sSymMultiName >> m_sSymUniName >>
      m_sPictureFileName >> m_sDrawingFileName;
}

void CExtendedReference::SerializeCollections(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_aAccessIds.GetSize());
    for (INT_PTR i = 0; i < m_aAccessIds.GetSize(); ++i) ar << m_aAccessIds[i];
    WriteAddresses(ar, m_aFamilyBehaviors.GetSize());
    WriteAddresses(ar, m_aRules.GetSize());
    ar.WriteCount(m_mapComponents.GetCount());
    POSITION pos = m_mapComponents.GetStartPosition();
    while (pos) {
      int id = 0;
      CReference* component = nullptr;
      m_mapComponents.GetNextAssoc(pos, id, component);
      ar << id << kNoAddress;
    }
    WriteAddresses(ar, m_aComponents.GetSize());
    return;
  }
  m_aAccessIds.RemoveAll();
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    short id = -1;
    ar >> id;
    m_aAccessIds.Add(id);
  }
  // Family behaviours, rules and components are not in the record: the
  // reader's own are dropped and their parts marked for loading again, as
  // are the characteristics, which the record never holds.
  DeleteOwned();
  m_wLoaded &= static_cast<WORD>(~(LOADED_FAMILY_BEHAVS | LOADED_RULES | LOADED_COMPONENTS | LOADED_CHARACTS));
  SkipEntries(ar, 1);
  SkipEntries(ar, 1);
  SkipEntries(ar, 2);
  SkipEntries(ar, 1);
}
