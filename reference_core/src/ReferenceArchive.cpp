// The archive record of a reference and its place on the clipboard.
#include <afxadv.h>
#include <afxole.h>

#include "kelvane/ExtendedReference.h"
#include "kelvane/ReferenceOleDataSource.h"
#include "kelvane/SimpleReference.h"

namespace {

// The record once held the writing process's addresses (of the connection
// and of the behaviour records) in 32-bit slots: we write 0 there, and a
// reader never takes what it finds there for an address.
constexpr DWORD kNoAddress = 0;

// Consumes the four bytes of a slot so that the next read starts at the right field.
void SkipAddress(CArchive& ar) {
  DWORD slot = 0;
  ar >> slot;
}

}  // namespace

// The order of the fields is the format: the storing and loading branches must list the same
// fields with the same widths, and a change to one needs the same change in the other. The
// connection and the container group are not stored, and loading leaves them as they are.
void CReference::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  CSingleLock lock(&m_lock, TRUE);
  if (ar.IsStoring()) {
    ar << kNoAddress << m_nId << static_cast<LONG>(m_lTypeBits) << m_sName << m_sLabel
       << static_cast<LONG>(m_lEanBase) << static_cast<LONG>(m_lEan) << m_sImageFileName << m_nProviderId
       << m_sProviderName << m_sCatalogName << m_sCatalogLabel << m_fCatalogVersion << m_sPaperCatalog
       << m_nProductFamilyId << m_sProductFamilyName << m_sProductFamilyLabel << m_sPrice << m_wStatus
       << m_dwEnableFlags << m_wLoaded << m_nServiceId << m_sServiceName << m_sServiceLabel;
    for (const CString& value : m_aServices) ar << value;
    ar << m_sPanelNames;
    // WriteCount uses two bytes for small counts and a longer form for large ones, so it has to be
    // read back with ReadCount.
    ar.WriteCount(m_mapParents.GetCount());
    POSITION pos = m_mapParents.GetStartPosition();
    while (pos) {
      short parent = -1;
      WORD count = 0;
      m_mapParents.GetNextAssoc(pos, parent, count);
      ar << parent << count;
    }
    ar.WriteCount(m_mapBehavsById.GetCount());
    pos = m_mapBehavsById.GetStartPosition();
    while (pos) {
      short id = -1;
      SBehTerm* record = nullptr;
      m_mapBehavsById.GetNextAssoc(pos, id, record);
      // An entry is the two-byte id and an empty four-byte slot; names, labels and terminals are
      // not written.
      ar << id << kNoAddress;
    }
    return;
  }
  SkipAddress(ar);
  // The archive reads into LONG variables of fixed width, from which the long members are set
  // afterwards.
  LONG typeBits = 0, eanBase = 0, ean = 0;
  ar >> m_nId >> typeBits >> m_sName >> m_sLabel >> eanBase >> ean >> m_sImageFileName >> m_nProviderId >>
      m_sProviderName >> m_sCatalogName >> m_sCatalogLabel >> m_fCatalogVersion >> m_sPaperCatalog >>
      m_nProductFamilyId >> m_sProductFamilyName >> m_sProductFamilyLabel >> m_sPrice >> m_wStatus >>
      m_dwEnableFlags >> m_wLoaded >> m_nServiceId >> m_sServiceName >> m_sServiceLabel;
  m_lTypeBits = typeBits, m_lEanBase = eanBase, m_lEan = ean;
  for (CString& value : m_aServices) ar >> value;
  ar >> m_sPanelNames;
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    short parent = -1;
    WORD count = 0;
    ar >> parent >> count;
    m_mapParents.SetAt(parent, count);
  }
  // The behaviour records are not in the record: they are loaded again.
  DeleteBehavs();
  // The bits just read describe the writer's object, where the behaviours may have been loaded, so
  // this must come after the read of m_wLoaded.
  m_wLoaded &= static_cast<WORD>(~LOADED_BEHAVS);
  // The entries are of no use here but must still be read, or whatever follows in the archive
  // would be read from the wrong place.
  for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
    short id = -1;
    ar >> id;
    SkipAddress(ar);
  }
}

// The id fills the low 16 bits and the class is marked above them: id 5 gives 0x10005 for an
// extended reference and 0x20005 for a simple one. Going through WORD stops a negative id from
// spreading its sign over the mark: -1 becomes 0xFFFF. Zero means that there is no numeric key.
DWORD CReference::NumericKey() {
  const DWORD id = static_cast<WORD>(GetRefId());
  if (IsKindOf(RUNTIME_CLASS(CExtendedReference))) return id | 0x10000UL;
  if (IsKindOf(RUNTIME_CLASS(CSimpleReference))) return id | 0x20000UL;
  return 0;
}

// The delayed form announces the formats, and OnRenderGlobalData produces each one when it is
// asked for. The other form stores the native record at once and offers nothing else.
void CReference::CopyToClipboard(BOOL delayed) {
  auto* source = new CReferenceOleDataSource(this);
  try {
    if (delayed) {
      if (m_cfPrivateKey) source->DelayRenderData(m_cfPrivateKey);
      if (m_cfPrivateStringKey) source->DelayRenderData(m_cfPrivateStringKey);
      if (const WORD natif = GetNatifClipFormat()) source->DelayRenderData(natif);
      source->DelayRenderData(CF_TEXT);
    } else {
      CSharedFile file(GMEM_MOVEABLE, 4096);
      CArchive ar(&file, CArchive::store, 4096);
      Serialize(ar);
      // Closing flushes the archive's buffer into the file; this has to happen before Detach takes
      // the memory block away.
      ar.Close();
      source->CacheGlobalData(GetNatifClipFormat(), file.Detach());
    }
    source->SetClipboard();
  } catch (CException*) {
    // This runs when the data source did not reach the clipboard. After a successful SetClipboard
    // the object is released by OLE and must not be deleted here.
    delete source;
    throw;
  }
}
