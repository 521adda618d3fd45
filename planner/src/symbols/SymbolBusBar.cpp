// The busbar symbols' fields and records in every project-file version.
#include "SymbolBusBar.h"

#include "ArchiveNumbers.h"
#include "app/DocVersion.h"

// Loads, stores and copies the three busbar symbols. Each Serialize lets its base class handle its
// part of the record first, then adds its own fields, so the order of reads must mirror the order
// of writes. What a record holds depends on CDocVersion, whose numbers run downwards: -5 is newer
// than -4. The bar set loads through ReadValues, which alone deals with the older layouts; the
// mechanical assembly tests the version itself, and the support's record is the same in each
// version.
IMPLEMENT_SERIAL(CSymbolBusBar, CSymbolDynamic, 2)
IMPLEMENT_SERIAL(CSymbolBusbarMecanique, CSymbolParent, 2)
IMPLEMENT_SERIAL(CSymbolBusbarSupport, CSymbol, 2)

namespace {

// Files of version -3 and older carry four groups of (name, three
// numbers) after the bar set's dimensions that nothing reads any more.
void SkipOldGroups(CArchive& ar) {
  for (int group = 0; group < 4; ++group) {
    CString unused;
    // The values are read only to move the archive on to the quantity; one read too few would
    // shift every field after them.
    ar >> unused;
    for (int i = 0; i < 3; ++i) ReadInt32(ar);
  }
}

}  // namespace

// ---- Bar set ----

CSymbolBusBar::CSymbolBusBar() { SetLength(-1); }

CSymbolBusBar::CSymbolBusBar(const CString& strSymbolName, const CString& strReferenceName,
                             const CString& strProvider, long lLength)
    : CSymbolDynamic(strSymbolName, strReferenceName, strProvider, lLength) {}

CSymbolBusBar::~CSymbolBusBar() = default;

void CSymbolBusBar::CopyFrom(const CSymbol& source) {
  CSymbolDynamic::CopyFrom(source);
  // A source of another kind fails the cast: only the base fields are taken and the values here
  // stay as they were.
  if (const auto* pSource = dynamic_cast<const CSymbolBusBar*>(&source)) m_values = pSource->m_values;
}

void CSymbolBusBar::Serialize(CArchive& ar) {
  CSymbolDynamic::Serialize(ar);
  if (ar.IsLoading()) {
    ReadValues(ar, CDocVersion::Get());
    return;
  }
  const SValues& v = m_values;
  // Written in the newest layout, without the old groups and with the bar type last. A field added
  // or moved here needs the same change in ReadValues.
  ar << v.wSystemType << v.wHeight << v.wWidth << v.wFirstReferenceLength << v.wSecondReferenceLength;
  for (long mounting : v.lMounting) WriteInt32(ar, mounting);
  ar << v.wPoles << v.wBarsPerPole << v.wCentreDistance << v.wShortCircuitCurrent << v.wSupportDistance;
  WriteInt32(ar, v.lQuantity);
  ar << v.wBarType;
}

void CSymbolBusBar::ReadValues(CArchive& ar, int nVersion) {
  SValues& v = m_values;
  ar >> v.wSystemType >> v.wHeight >> v.wWidth >> v.wFirstReferenceLength >> v.wSecondReferenceLength;
  for (long& mounting : v.lMounting) mounting = ReadInt32(ar);
  ar >> v.wPoles >> v.wBarsPerPole >> v.wCentreDistance >> v.wShortCircuitCurrent >> v.wSupportDistance;
  // Version -3 skips the groups and ends at the quantity; version -4 has no groups and goes on to
  // the bar type.
  if (nVersion >= -3) SkipOldGroups(ar);
  v.lQuantity = ReadInt32(ar);
  // After an older file the bar type keeps the value it had, 0xFFFF in a new symbol.
  if (nVersion <= -4) ar >> v.wBarType;
}

// ---- Mechanical assembly ----

CSymbolBusbarMecanique::CSymbolBusbarMecanique() = default;

CSymbolBusbarMecanique::CSymbolBusbarMecanique(const CString& strSymbolName, const CString& strReferenceName,
                                               const CString& strProvider, const CStringArray* pAccessories)
    : CSymbolParent(strSymbolName, strReferenceName, strProvider, pAccessories) {}

CSymbolBusbarMecanique::~CSymbolBusbarMecanique() = default;

void CSymbolBusbarMecanique::CopyFrom(const CSymbol& source) {
  CSymbolParent::CopyFrom(source);
  if (const auto* pSource = dynamic_cast<const CSymbolBusbarMecanique*>(&source))
    m_lEnvelopeDepth = pSource->m_lEnvelopeDepth;
}

void CSymbolBusbarMecanique::Serialize(CArchive& ar) {
  // The version test that follows holds for storing as well as loading, so both agree on whether
  // the depth is there. At -4 it is neither written nor read, and a new object keeps 0.
  CSymbolParent::Serialize(ar);
  // The envelope depth exists from version -5 on.
  if (CDocVersion::Get() >= -4) return;
  if (ar.IsStoring())
    WriteInt32(ar, m_lEnvelopeDepth);
  else
    m_lEnvelopeDepth = ReadInt32(ar);
}

// ---- Support ----

CSymbolBusbarSupport::CSymbolBusbarSupport() = default;

CSymbolBusbarSupport::CSymbolBusbarSupport(const CString& strSymbolName, const CString& strReferenceName,
                                           const CString& strProvider, const CStringArray* pAccessories)
    : CSymbol(strSymbolName, strReferenceName, strProvider, pAccessories) {}

CSymbolBusbarSupport::~CSymbolBusbarSupport() = default;

void CSymbolBusbarSupport::CopyFrom(const CSymbol& source) {
  CSymbol::CopyFrom(source);
  if (const auto* pSource = dynamic_cast<const CSymbolBusbarSupport*>(&source)) m_lOffset = pSource->m_lOffset;
}

void CSymbolBusbarSupport::Serialize(CArchive& ar) {
  CSymbol::Serialize(ar);
  if (ar.IsStoring())
    WriteInt32(ar, m_lOffset);
  else
    m_lOffset = ReadInt32(ar);
}
