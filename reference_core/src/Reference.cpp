/*
 * Keeps the state of one reference in memory: its identity, its catalogue, service and family
 * texts, its counts by parent id and its behaviour records. Texts that come from elsewhere are
 * fetched on demand: a bit in m_wLoaded tells whether a part is present, and an accessor that
 * finds it missing runs the loader before it reads the field. The behaviour records are owned
 * through the name map, while the id map points at the same records, so the two maps have to
 * change together. Init brings the object back to its blank state and also serves as the
 * destructor's clean-up. GetKey joins provider, catalogue and name into the text by which two
 * references are compared.
 */
#include "kelvane/Reference.h"

#include "win32/WinClipboard.h"

IMPLEMENT_DYNAMIC(CReference, CObject)

WORD CReference::m_cfPrivateNatif = 0;
// Zero means that the format is not registered yet; CopyToClipboard leaves out a key format that
// is still zero.
WORD CReference::m_cfPrivateKey = 0;
WORD CReference::m_cfPrivateStringKey = 0;

namespace {

// Every construction comes through here, so a format that already has a number is left alone.
// Windows gives the same number to each process that registers the same name, and registered
// numbers lie between 0xC000 and 0xFFFF, so the cast to WORD loses nothing. A failed registration
// leaves 0, and the next construction tries again.
void RegisterOnce(WORD& format, const char* name) {
  if (format == 0) format = static_cast<WORD>(RegisterClipboardFormat(name));
}

}  // namespace

void CReference::RegisterFormats() {
  // These names are what two processes must agree on: a program that registers another text gets
  // another number and does not find the data.
  RegisterOnce(m_cfPrivateNatif, "Ulvarn Reference");
  RegisterOnce(m_cfPrivateKey, "Ulvarn Reference key");
  RegisterOnce(m_cfPrivateStringKey, "Ulvarn Reference string key");
}

// The 10 given to the maps is the number of entries they allocate at a time, not a limit. The
// sheet pointer is set in the initialiser list because InitFields does not touch it.
CReference::CReference(CSqlUser* connection, short id)
    : m_mapParents(10), m_mapBehavsByName(10), m_mapBehavsById(10), m_pPropertySheet(nullptr) {
  CSingleLock lock(&m_lock, TRUE);
  // This has to come before the arguments are stored, since it resets the connection and the id.
  InitFields();
  m_pConnection = connection, m_nId = id;
  RegisterFormats();
}

// Builds a reference known by its texts, with id -1. LOADED_PROVIDER stays clear, so
// GetProviderName still runs the loader the first time, whereas GetKey is content with the texts
// given here.
CReference::CReference(CSqlUser* connection, CString providerName, CString catalogueName, CString name)
    : CReference(connection, static_cast<short>(-1)) {
  CSingleLock lock(&m_lock, TRUE);
  m_sProviderName = providerName, m_sCatalogName = catalogueName, m_sName = name;
}

CReference::CReference(const CReference&) : CReference(nullptr, static_cast<short>(-1)) {}

// The maps would drop their pointers without freeing the records behind them, so Init has to run
// before the members are destroyed.
CReference::~CReference() { CReference::Init(); }

// Resets the plain fields but neither the maps nor the property sheet, which Init handles itself.
// The callers hold the lock. Ids and numbers go back to -1, and the container group is forgotten,
// not deleted.
void CReference::InitFields() {
  m_pConnection = nullptr, m_nId = -1, m_lTypeBits = -1;
  m_sName.Empty(), m_sLabel.Empty();
  m_lEanBase = -1, m_lEan = -1;
  m_sImageFileName.Empty();
  m_nProviderId = -1;
  m_sProviderName.Empty(), m_sCatalogName.Empty(), m_sCatalogLabel.Empty();
  m_fCatalogVersion = -1.0f;
  m_sPaperCatalog.Empty();
  m_nProductFamilyId = -1;
  m_sProductFamilyName.Empty(), m_sProductFamilyLabel.Empty();
  m_sPrice.Empty();
  m_wStatus = 0;
  m_dwEnableFlags = ENABLE_ENABLED;
  // With no part marked as loaded, the next accessor that needs one fetches it again instead of
  // returning the blank text.
  m_wLoaded = 0;
  m_nServiceId = -1;
  m_sServiceName.Empty(), m_sServiceLabel.Empty();
  for (CString& value : m_aServices) value.Empty();
  m_sPanelNames.Empty();
  m_pContainerGroup = nullptr;
}

// Takes no lock of its own: Init and Serialize call it with the lock held. The records are freed
// through the name map alone, because the id map holds the same pointers and a second pass would
// free them twice.
void CReference::DeleteBehavs() {
  POSITION pos = m_mapBehavsByName.GetStartPosition();
  while (pos) {
    CString name;
    void* record = nullptr;
    m_mapBehavsByName.GetNextAssoc(pos, name, record);
    delete static_cast<SBehTerm*>(record);
  }
  // Both maps are emptied at once, so that no lookup can reach a freed record.
  m_mapBehavsByName.RemoveAll();
  m_mapBehavsById.RemoveAll();
}

void CReference::Init() {
  // The sheet goes first, without the lock: its pages read the reference
  // while their windows are destroyed.
  DeletePropertySheet();
  CSingleLock lock(&m_lock, TRUE);
  InitFields();
  m_mapParents.RemoveAll();
  DeleteBehavs();
}

// Parent counts and behaviours are merged into those already here: an equal key is overwritten and
// other entries stay. With counts {2: 4, 3: 2} here and {3: 5, 7: 1} in the source, the result is
// {2: 4, 3: 5, 7: 1}.
CReference& CReference::operator=(const CReference& other) {
  // Without this test a self-assignment would delete each behaviour record below and then copy
  // from the freed memory.
  if (this == &other) return *this;
  m_pConnection = other.m_pConnection, m_nId = other.m_nId, m_lTypeBits = other.m_lTypeBits;
  m_sName = other.m_sName, m_sLabel = other.m_sLabel;
  m_lEanBase = other.m_lEanBase, m_lEan = other.m_lEan;
  m_sImageFileName = other.m_sImageFileName;
  m_nProviderId = other.m_nProviderId, m_sProviderName = other.m_sProviderName;
  m_sCatalogName = other.m_sCatalogName;
  m_nServiceId = other.m_nServiceId;
  m_nProductFamilyId = other.m_nProductFamilyId;
  m_sProductFamilyName = other.m_sProductFamilyName, m_sProductFamilyLabel = other.m_sProductFamilyLabel;
  m_sPrice = other.m_sPrice;
  m_wStatus = other.m_wStatus;
  m_wLoaded = other.m_wLoaded;
  m_sServiceName = other.m_sServiceName, m_sServiceLabel = other.m_sServiceLabel;
  for (int i = 0; i < 6; ++i) m_aServices[i] = other.m_aServices[i];
  POSITION pos = other.m_mapParents.GetStartPosition();
  while (pos) {
    short parent = -1;
    WORD count = 0;
    other.m_mapParents.GetNextAssoc(pos, parent, count);
    m_mapParents.SetAt(parent, count);
  }
  pos = other.m_mapBehavsByName.GetStartPosition();
  while (pos) {
    CString name;
    void* record = nullptr;
    other.m_mapBehavsByName.GetNextAssoc(pos, name, record);
    const SBehTerm& source = *static_cast<SBehTerm*>(record);
    void* mine = nullptr;
    // A record of the same name here is replaced, not leaked.
    if (m_mapBehavsByName.Lookup(name, mine)) {
      // The old record may carry another id than the incoming one, so its entry is removed under
      // its own id; otherwise the id map would keep a pointer to the deleted record.
      m_mapBehavsById.RemoveKey(static_cast<SBehTerm*>(mine)->nIdBehav);
      delete static_cast<SBehTerm*>(mine);
    }
    // A deep copy is needed because each reference deletes its own records; a shared pointer would
    // be freed twice.
    auto* copy = new SBehTerm;
    copy->nIdBehav = source.nIdBehav, copy->sName = source.sName, copy->sLabel = source.sLabel;
    copy->aTerminals.Copy(source.aTerminals);
    m_mapBehavsByName.SetAt(name, copy);
    m_mapBehavsById.SetAt(copy->nIdBehav, copy);
  }
  m_pContainerGroup = other.m_pContainerGroup;
  return *this;
}

bool CReference::IsLoaded(WORD part) {
  CSingleLock lock(&m_lock, TRUE);
  // One common bit is enough: a mask of several parts gives TRUE as soon as one of them is loaded.
  return (m_wLoaded & part) != 0;
}

void CReference::MarkLoaded(WORD part) {
  CSingleLock lock(&m_lock, TRUE);
  m_wLoaded |= part;
}

void CReference::ClearLoaded(WORD part) {
  CSingleLock lock(&m_lock, TRUE);
  // The complement is computed as an int, hence the cast back to WORD. With 0x0007 loaded,
  // clearing 0x0002 leaves 0x0005.
  m_wLoaded &= static_cast<WORD>(~part);
}

// The field is passed by reference so that it is read after the loader has filled it; passed by
// value it would still hold the old text. The loader's result is ignored, so after a failure the
// caller gets whatever the field holds.
CString CReference::LoadedText(WORD part, BOOL (CReference::*loader)(), const CString& field) {
  if (!IsLoaded(part)) (this->*loader)();
  return ReadField(field);
}

void CReference::SetEnableBit(DWORD bit, BOOL on) {
  CSingleLock lock(&m_lock, TRUE);
  m_dwEnableFlags = on ? (m_dwEnableFlags | bit) : (m_dwEnableFlags & ~bit);
}

// ---- Plain accessors ----

CSqlUser* CReference::GetConnection() { return ReadField(m_pConnection); }
void CReference::SetConnection(CSqlUser* connection) { WriteField(m_pConnection, connection); }
short CReference::GetRefId() { return ReadField(m_nId); }
void CReference::GetRefId(short& id) { id = ReadField(m_nId); }
void CReference::SetId(short id) { WriteField(m_nId, id); }
CString CReference::GetName() { return ReadField(m_sName); }
void CReference::GetName(CString& name) { name = ReadField(m_sName); }
void CReference::SetName(const CString& name) { WriteField(m_sName, name); }
CString CReference::GetLabel() { return ReadField(m_sLabel); }
void CReference::GetLabel(CString& label) { label = ReadField(m_sLabel); }
void CReference::SetLabel(const CString& label) { WriteField(m_sLabel, label); }
long CReference::GetEAN() { return ReadField(m_lEan); }
void CReference::SetEAN(long ean) { WriteField(m_lEan, ean); }
long CReference::GetEANBase() { return ReadField(m_lEanBase); }
void CReference::SetEANBase(long eanBase) { WriteField(m_lEanBase, eanBase); }

// Both numbers are copied under one lock, so they belong together; two separate getter calls could
// have a change between them.
void CReference::GetEanRef(long& eanBase, long& ean) {
  CSingleLock lock(&m_lock, TRUE);
  eanBase = m_lEanBase, ean = m_lEan;
}

CString CReference::GetStringEAN() {
  CString text;
  // The cast makes the argument match %d. A number that was never set comes out as "-1".
  text.Format("%d", static_cast<int>(GetEAN()));
  return text;
}

CString CReference::GetStringEANBase() {
  CString text;
  text.Format("%d", static_cast<int>(GetEANBase()));
  return text;
}

CString CReference::GetImageFileName() { return ReadField(m_sImageFileName); }
void CReference::SetImageFileName(const CString& name) { WriteField(m_sImageFileName, name); }
short CReference::GetProvider() { return ReadField(m_nProviderId); }
void CReference::GetProvider(short& id) { id = ReadField(m_nProviderId); }
void CReference::SetProvider(short id) { WriteField(m_nProviderId, id); }
CString CReference::GetCatalogName() { return ReadField(m_sCatalogName); }
short CReference::GetServiceId() { return ReadField(m_nServiceId); }
void CReference::GetServiceId(short& id) { id = ReadField(m_nServiceId); }
void CReference::SetService(short id) { WriteField(m_nServiceId, id); }
short CReference::GetProductFamily() { return ReadField(m_nProductFamilyId); }
void CReference::GetProductFamily(short& id) { id = ReadField(m_nProductFamilyId); }
void CReference::SetProductFamily(short id) { WriteField(m_nProductFamilyId, id); }
CString CReference::GetPrice() { return ReadField(m_sPrice); }
WORD CReference::GetStatus() { return ReadField(m_wStatus); }
void CReference::SetStatus(WORD status) { WriteField(m_wStatus, status); }
void CReference::SetPanelNames(const CString& names) { WriteField(m_sPanelNames, names); }
CFunctGrp* CReference::GetContainerFunctGrp() { return ReadField(m_pContainerGroup); }
void CReference::SetContainerFunctGrp(CFunctGrp* group) { WriteField(m_pContainerGroup, group); }
BOOL CReference::IsProduct() { return (ReadField(m_lTypeBits) & 0x4000) != 0; }
long CReference::GetTypeBits() { return ReadField(m_lTypeBits); }
void CReference::SetTypeBits(long bits) { WriteField(m_lTypeBits, bits); }
WORD CReference::GetLoadedParts() { return ReadField(m_wLoaded); }

// ---- Accessors that load their part first ----

CString CReference::GetProviderName() {
  return LoadedText(LOADED_PROVIDER, &CReference::LoadProvider, m_sProviderName);
}
CString CReference::GetCatalogLabel() {
  return LoadedText(LOADED_PROVIDER, &CReference::LoadProvider, m_sCatalogLabel);
}
CString CReference::GetPaperCatalogLabel() {
  return LoadedText(LOADED_PROVIDER, &CReference::LoadProvider, m_sPaperCatalog);
}

void CReference::GetCatalogInformation(CString& provider, CString& catalogue, CString& catalogueLabel,
                                       float& version, CString& paperCatalogue) {
  // The part is loaded before the lock is taken; the five values are then copied under a single
  // lock as one consistent set.
  if (!IsLoaded(LOADED_PROVIDER)) LoadProvider();
  CSingleLock lock(&m_lock, TRUE);
  provider = m_sProviderName, catalogue = m_sCatalogName, catalogueLabel = m_sCatalogLabel;
  version = m_fCatalogVersion, paperCatalogue = m_sPaperCatalog;
}

void CReference::SetCatalogInformation(const CString& provider, const CString& catalogue,
                                       const CString& catalogueLabel, float version,
                                       const CString& paperCatalogue) {
  CSingleLock lock(&m_lock, TRUE);
  m_sProviderName = provider, m_sCatalogName = catalogue, m_sCatalogLabel = catalogueLabel;
  m_fCatalogVersion = version, m_sPaperCatalog = paperCatalogue;
  // Marking the part as loaded makes the getters return these values instead of running
  // LoadProvider.
  m_wLoaded |= LOADED_PROVIDER;
}

CString CReference::GetServiceName() {
  return LoadedText(LOADED_SERVICES, &CReference::LoadServices, m_sServiceName);
}
CString CReference::GetServiceLabel() {
  return LoadedText(LOADED_SERVICES, &CReference::LoadServices, m_sServiceLabel);
}

CString CReference::GetService(ServiceType type) {
  // The element is bound to a reference in the call below even when nothing needs loading, so the
  // index has to be checked first. A type outside the range gives an empty text.
  if (type < SERV_PLANNING_TIME || type > SERV_WIRING_COST) return CString();
  return LoadedText(LOADED_SERVICES, &CReference::LoadServices, m_aServices[type]);
}

CString CReference::GetProductFamilyName() {
  return LoadedText(LOADED_PRODUCT_FAMILY, &CReference::LoadProductFamily, m_sProductFamilyName);
}
CString CReference::GetProductFamilyLabel() {
  return LoadedText(LOADED_PRODUCT_FAMILY, &CReference::LoadProductFamily, m_sProductFamilyLabel);
}

// ---- Identity ----

CString CReference::GetKey() {
  // The key goes by the texts and not by the loaded bits: a reference built from its three names
  // needs no load at all.
  if (ReadField(m_sName).IsEmpty()) Get();
  bool incomplete = false;
  {
    // The lock covers just the test, so it is released again before LoadProvider runs.
    CSingleLock lock(&m_lock, TRUE);
    incomplete = m_sProviderName.IsEmpty() || m_sCatalogName.IsEmpty();
  }
  if (incomplete) LoadProvider();
  CSingleLock lock(&m_lock, TRUE);
  // The loads may have failed, so the three texts are tested again. One missing text gives an
  // empty key, never a partial one such as "A//C"; the full form is "A/B/C".
  if (m_sProviderName.IsEmpty() || m_sCatalogName.IsEmpty() || m_sName.IsEmpty()) return CString();
  CString key;
  key.Format("%s/%s/%s", m_sProviderName.GetString(), m_sCatalogName.GetString(), m_sName.GetString());
  return key;
}

// Letter case does not count. GetKey may load missing texts on either side, which is why the other
// operand cannot be const.
BOOL CReference::operator==(CReference& other) { return GetKey().CompareNoCase(other.GetKey()) == 0; }

// The tests run from the highest bit down and the first match wins: 0xC000 gives REF_ACCESSORY,
// although IsProduct answers TRUE for the same bits. A failed load gives REF_UNDEFINED.
ReferenceType CReference::GetType() {
  if (!IsLoaded(LOADED_REF) && !Get()) return REF_UNDEFINED;
  const long bits = GetTypeBits();
  if (bits & 0x8000) return REF_ACCESSORY;
  if (bits & 0x4000) return REF_PRODUCT;
  if (bits & 0x2000) return REF_SYSTEM_MODULE;
  if (bits & 0x1000) return REF_MACRO;
  return REF_UNDEFINED;
}

// Works on the type bits as they stand and loads nothing. The pair is tested first, because either
// single test would also match it: 0x6 gives STATE_2, 0x2 STATE_0 and 0x4 STATE_1.
ReferenceState CReference::GetState() {
  const long bits = GetTypeBits();
  const bool two = bits & 0x2, four = bits & 0x4;
  if (two && four) return STATE_2;
  if (two) return STATE_0;
  if (four) return STATE_1;
  return STATE_UNDEFINED;
}
