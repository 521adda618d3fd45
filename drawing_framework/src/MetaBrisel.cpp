// CMetaBrisel: the conversion of an enhanced metafile into an engine
// drawing, and the packed copy of that drawing.
#include "plandor/MetaBrisel.h"

#include "MetaBriselRecords.h"
#include "PackedCentre.h"
#include "grafex/Grafex.h"
#include "plandor/BriselDoc.h"

namespace {

constexpr BYTE kCentreAlignment = 1;

// The enumeration's record: its type and size are read as bytes, and the
// handler sees no more than the size the platform checked.
int CALLBACK EnumEnhMetaFileProc(HDC hDC, HANDLETABLE* pTable, const ENHMETARECORD* pRecord, int nObjects,
                                 LPARAM lData) {
  return CMetaBrisel::EnumMFIndirect(hDC, pTable, nullptr, const_cast<ENHMETARECORD*>(pRecord), nObjects, lData);
}

}  // namespace

CMetaBrisel::CMetaBrisel(HENHMETAFILE hMetaFile) {
  if (hMetaFile) MetafileToMGU(hMetaFile, nullptr);
}

CMetaBrisel::~CMetaBrisel() {
  if (m_hMGU) SK_DestroyBrisel(m_hMGU);
}

void CMetaBrisel::SetMetaFile(HENHMETAFILE hMetaFile) {
  if (!m_hMGU && hMetaFile) MetafileToMGU(hMetaFile, nullptr);
}

// Plain metafiles are not converted: no caller hands one over, and the
// clipboard's pictures come as enhanced metafiles.
HMGU CMetaBrisel::MetafileToMGU(HENHMETAFILE hEnhMetaFile, HMETAFILE) {
  if (!hEnhMetaFile || m_hMGU) return nullptr;
  m_hMGU = SK_CreateBrisel(0);
  if (!m_hMGU) return nullptr;
  CBriselDoc::LoadBriselFonts(m_hMGU);
  SetDefaults();
  tagDataMfProc data{m_hMGU, this};
  if (!EnumEnhMetaFile(nullptr, hEnhMetaFile, EnumEnhMetaFileProc, &data, nullptr)) return nullptr;
  return m_hMGU;
}

// Centred texts on an opaque white background, as the document sets them.
void CMetaBrisel::SetDefaults() {
  WORD align = kCentreAlignment;
  SK_SetDefault(m_hMGU, plandor::kDefaultAlignment, &align);
  CBriselDoc::SetBkColorInMGU(m_hMGU, RGB(255, 255, 255));
  CBriselDoc::SetBkModeInMGU(m_hMGU, OPAQUE);
}

int CMetaBrisel::EnumMFIndirect(HDC hDC, HANDLETABLE* pTable, METARECORD* pRecord, ENHMETARECORD* pEnhRecord,
                                int nObjects, LPARAM lData) {
  auto* data = reinterpret_cast<tagDataMfProc*>(lData);
  if (!data || !data->pMetaBrisel) return 1;
  if (pEnhRecord) {
    tv::ByteReader head(pEnhRecord, 8);
    head.U32();
    const std::uint32_t size = head.U32();
    if (size >= 8) {
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(pEnhRecord), size);
      data->pMetaBrisel->DecodeEnhMetaFileRecord(hDC, pTable, bytes, nObjects, data);
    }
  } else if (pRecord) {
    data->pMetaBrisel->DecodeMetaFileRecord(hDC, pTable, pRecord, nObjects, data);
  }
  return 1;
}

void CMetaBrisel::DecodeEnhMetaFileRecord(HDC hDC, HANDLETABLE*, std::span<const std::uint8_t> record, int,
                                          tagDataMfProc* pData) {
  if (!pData || !pData->hMGU) return;
  MetaRecordDecoder(*this, pData->hMGU, hDC, record).Decode();
}

// The points go to device units and back through the drawing's own
// mapping; without a device context they stay as they are.
void CMetaBrisel::SetDataToFirstMap(HDC hDC, int nCount, POINT* pPoints) {
  if (!hDC || !m_hMGU || nCount <= 0 || !pPoints) return;
  LPtoDP(hDC, pPoints, nCount);
  SK_GetMap(m_hMGU, 49, hDC, nullptr);
  DPtoLP(hDC, pPoints, nCount);
}

bool CMetaBrisel::YRunsDown() const {
  if (m_nMapMode == MM_TEXT) return true;
  tagORGEXT window{};
  return m_hMGU && SK_GetMap(m_hMGU, plandor::kWindowMap, nullptr, &window) && window.extentY > 0;
}

HPACKED CMetaBrisel::CreatePackedEx() {
  if (!m_hMGU) return nullptr;
  HPACKED packed = SK_CreatePackedEx(m_hMGU, '!');
  if (!packed) return nullptr;
  plandor::CentrePackedAtOrigin(packed);
  if (YRunsDown()) SK_ModifyPacked(packed, 'b', 0.0, POINT{0, 0}, POINT{0, 0});
  return packed;
}
