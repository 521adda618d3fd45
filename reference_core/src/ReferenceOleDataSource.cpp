#include "kelvane/ReferenceOleDataSource.h"

#include <afxadv.h>

#include "kelvane/Reference.h"
#include "win32/WinClipboard.h"

IMPLEMENT_DYNAMIC(CReferenceOleDataSource, COleDataSource)

int CReferenceOleDataSource::m_static_nClipboardText = 0;

namespace {

// The reference's record as it stands now.
std::vector<std::uint8_t> RecordOf(CReference& reference) {
  CSharedFile file(GMEM_MOVEABLE, 4096);
  CArchive ar(&file, CArchive::store, 4096);
  reference.Serialize(ar);
  ar.Close();
  HGLOBAL block = file.Detach();
  auto bytes = tv::GlobalBlockBytes(block);
  GlobalFree(block);
  return bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>{};
}

}  // namespace

// Everything the formats need is taken now: the clipboard may ask for it
// long after the reference is gone.
CReferenceOleDataSource::CReferenceOleDataSource(CReference* reference) {
  if (!reference) return;
  m_bHasReference = true;
  m_cfNatif = reference->GetNatifClipFormat();
  m_record = RecordOf(*reference);
  m_dwKey = reference->NumericKey();
  m_bHasKey = m_dwKey != 0;
  m_sKey = reference->GetKey();
  // The "Format" page chooses the plain text: the displayed properties or the key.
  if (m_static_nClipboardText == 0) m_sText = reference->GetString();
  else if (m_static_nClipboardText == 1) m_sText = m_sKey;
}

BOOL CReferenceOleDataSource::OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) {
  if (!m_bHasReference || !lpFormatEtc || !phGlobal) return FALSE;
  const CLIPFORMAT format = lpFormatEtc->cfFormat;
  CSharedFile file(GMEM_MOVEABLE, 4096);
  CArchive ar(&file, CArchive::store, 4096);
  if (format == m_cfNatif && m_cfNatif != 0) {
    if (!m_record.empty()) ar.Write(m_record.data(), static_cast<UINT>(m_record.size()));
  } else if (format == CF_TEXT) {
    ar.Write(m_sText.GetString(), static_cast<UINT>(m_sText.GetLength()) + 1);
  } else if (format == CReference::m_cfPrivateKey) {
    if (m_bHasKey) ar << m_dwKey;
  } else if (format == CReference::m_cfPrivateStringKey) {
    ar << m_sKey;
  } else {
    ar.Abort();
    return FALSE;
  }
  ar.Close();
  *phGlobal = file.Detach();
  return TRUE;
}
