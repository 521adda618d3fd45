/*
 * Ties the name and key type of one index to the typed index object that does the work. Create and
 * loading both build that object through CreateIndex. Insert, Find and Remove ask the stored
 * object for its key by the index name and pass it on; a null object, a null key or a lacking
 * index gives FALSE, or -1 from Find.
 */
#include "sqelta/FileIndexDef.h"

#include "sqelta/CharIndex.h"
#include "sqelta/FileIndex.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StoreObject.h"
#include "sqelta/StreamHold.h"

IMPLEMENT_SERIAL(CFileIndexDef, CObject, 0)

CFileIndexDef::~CFileIndexDef() = default;

BOOL CFileIndexDef::Create(LPCSTR lpszName, tagFIELDTYPE nType, LPCSTR lpszStream) {
  m_strName = lpszName;
  m_nType = nType;
  // Without a stream name the index name serves for both.
  m_strStream = lpszStream && *lpszStream ? lpszStream : lpszName;
  if (!CreateIndex()) return FALSE;
  CStreamHold stream(m_pStorage, m_strStream, CStreamHold::create);
  return stream.File() != nullptr;
}

BOOL CFileIndexDef::CreateIndex() {
  switch (m_nType) {
    case FT_LONG: m_pIndex = std::make_unique<CIntIndex>(FT_LONG, m_pStorage); return TRUE;
    case FT_SHORT: m_pIndex = std::make_unique<CShortIndex>(FT_SHORT, m_pStorage); return TRUE;
    case FT_STRING: m_pIndex = std::make_unique<CCharIndex>(m_pStorage); return TRUE;
    default: m_pIndex.reset(); return FALSE;
  }
}

void CFileIndexDef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strName << static_cast<std::int32_t>(m_nType) << m_strStream;
    return;
  }
  std::int32_t type = 0;
  ar >> m_strName >> type >> m_strStream;
  m_nType = static_cast<tagFIELDTYPE>(type);
  // An unknown key type leaves m_pIndex null, which the lookups test for.
  CreateIndex();
}

BOOL CFileIndexDef::Insert(CStoreObject* pObject, std::int32_t nPosition) {
  void* key = pObject ? pObject->GetIndexValue(m_strName) : nullptr;
  return key && m_pIndex && m_pIndex->Insert(key, nPosition);
}

std::int32_t CFileIndexDef::Find(CStoreObject* pObject) {
  void* key = pObject ? pObject->GetIndexValue(m_strName) : nullptr;
  return key && m_pIndex ? m_pIndex->Find(key) : -1;
}

BOOL CFileIndexDef::Remove(CStoreObject* pObject) {
  void* key = pObject ? pObject->GetIndexValue(m_strName) : nullptr;
  return key && m_pIndex && m_pIndex->Remove(key);
}
