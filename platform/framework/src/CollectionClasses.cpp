// Run-time classes of the framework's fixed-type collections, as the
// original declares them: the storable ones are serial (schema 0), the
// pointer collections only dynamic.
#include "framework/ByteArray.h"
#include "framework/DWordArray.h"
#include "framework/MapPtrToPtr.h"
#include "framework/MapStringToOb.h"
#include "framework/MapStringToPtr.h"
#include "framework/MapStringToString.h"
#include "framework/MapWordToOb.h"
#include "framework/MapWordToPtr.h"
#include "framework/ObArray.h"
#include "framework/ObList.h"
#include "framework/PtrArray.h"
#include "framework/PtrList.h"
#include "framework/StringArray.h"
#include "framework/StringList.h"
#include "framework/UIntArray.h"
#include "framework/WordArray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

// Objects go through WriteObject/ReadObject (tags, class records, back
// references); keys as the archive writes strings and numbers.

void CObArray::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
    for (INT_PTR i = 0; i < m_nSize; ++i) ar << m_pData[i];
    return;
  }
  LoadElements(ar.ReadCount(), [&ar](CObject** first, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i) ar >> first[i];
  });
}

// Loading adds to what the list holds, as the original does.
void CObList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
    for (CNode* node = m_pNodeHead; node; node = node->pNext) ar << node->data;
    return;
  }
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    CObject* object = nullptr;
    ar >> object;
    AddTail(object);
  }
}

namespace {

// Key and object of each association in walking order; loading adds to the
// map.
template <class Map, class Key>
void SerializeObjectMap(Map& map, CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(map.GetCount()));
    for (POSITION pos = map.GetStartPosition(); pos;) {
      Key key{};
      CObject* value = nullptr;
      map.GetNextAssoc(pos, key, value);
      ar << key << value;
    }
    return;
  }
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    Key key{};
    CObject* value = nullptr;
    ar >> key >> value;
    map.SetAt(key, value);
  }
}

}  // namespace

void CMapStringToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  SerializeObjectMap<CMapStringToOb, CString>(*this, ar);
}

void CMapWordToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  SerializeObjectMap<CMapWordToOb, WORD>(*this, ar);
}
