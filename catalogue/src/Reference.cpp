/*
 * Represents one catalogue article and reads its parts only when they are asked for. The bits of
 * m_wLoaded record which parts are present: most getters test their bit, call the loader if it is
 * clear and then return the member, and MarkLoaded sets the bit along with the part's signal.
 * Behaviours live in a map from name to heap objects that the article owns, filled through
 * AddBehav and walked by position. Parent names and product family quantities are not kept here
 * but queried through gpdbAccess under the select lock.
 */
#include "select/Reference.h"

#include "Settings.h"
#include "framework/SingleLock.h"
#include "select/Connection.h"
#include "select/DbAccess.h"

IMPLEMENT_DYNAMIC(CReference, CObject)

CReference::CReference() = default;

CReference::CReference(CSqlUser* connection, short id) : m_pConnection(connection), m_nId(id) {}

// A null connection falls back to the shared one from GetConnection, so the member is set either
// way.
CReference::CReference(short id, unsigned short count, CSqlUser* connection)
    : m_pConnection(connection ? connection : GetConnection()), m_nId(id), m_wCount(count) {}

CReference::CReference(const CString& provider, const CString& catalog, const CString& name, unsigned short count,
                       CSqlUser* connection)
    : m_csName(name), m_csProviderName(provider), m_csCatalogName(catalog), m_wCount(count) {
  if (connection) m_pConnection = connection;
}

// The type is sign-extended before the mask, so a short of -32768 becomes 0xFFFF8000 and the
// 0x8000 bit that GetType tests survives. The unnamed fifth argument is ignored.
CReference::CReference(short id, CString name, CString label, short type, short, short parentId,
                       unsigned short count)
    : m_nId(id),
      m_dwType(static_cast<unsigned long>(static_cast<long>(type)) & 0xFFFFFFFFUL),
      m_csName(name),
      m_csLabel(label),
      m_wCount(count),
      m_nParentId(parentId) {}

CReference::~CReference() {
  DeleteBehavs();
  delete m_pPropertySheet;
}

// Sets the loaded bit and the signal together, so that the getters and IsPartSignalled agree about
// the part.
void CReference::MarkLoaded(unsigned short bit, PartEvent part) {
  m_wLoaded |= bit;
  SignalPart(part);
}

void CReference::SignalPart(PartEvent part) { m_bPartSignalled[part] = true; }

bool CReference::IsPartSignalled(PartEvent part) const { return m_bPartSignalled[part]; }

// The map stores plain void pointers and would not free the objects itself, so each is deleted
// here first. The position has already moved on when an object is deleted, and RemoveAll then
// drops the dangling pointers.
void CReference::DeleteBehavs() {
  CString name;
  void* p = nullptr;
  for (POSITION pos = m_mapBehavs.GetStartPosition(); pos;) {
    m_mapBehavs.GetNextAssoc(pos, name, p);
    delete static_cast<SBehTerm*>(p);
  }
  m_mapBehavs.RemoveAll();
}

// The bits are tested from the highest down and the first one set decides: 0xC000 gives
// REF_ACCESSORY although the product bit is set too.
ReferenceType CReference::GetType() {
  if (m_dwType & 0x8000) return REF_ACCESSORY;
  if (m_dwType & 0x4000) return REF_PRODUCT;
  if (m_dwType & 0x2000) return REF_SYSTEM;
  if (m_dwType & 0x1000) return REF_MACRO;
  return REF_UNDEFINED;
}

// Two bits encode the state: 0x2 alone gives 0, 0x4 alone gives 1, both (0x6) give 2, and neither
// gives STATE_UNDEFINED.
ReferenceState CReference::GetState() const {
  const bool two = (m_dwType & 0x2) != 0, four = (m_dwType & 0x4) != 0;
  if (two && four) return static_cast<ReferenceState>(2);
  if (two) return static_cast<ReferenceState>(0);
  if (four) return static_cast<ReferenceState>(1);
  return STATE_UNDEFINED;
}

// Reports no main family behaviour for any article: the outputs are reset and the result is 0.
long CReference::GetMainFamilyBehavior(short& id, CString& name, CString& label) {
  id = -1;
  name.Empty(), label.Empty();
  return 0;
}

CString CReference::GetCatalogName() {
  if (!(m_wLoaded & PART_PROVIDER)) LoadProvider();
  return m_csCatalogName;
}

CString CReference::GetCatalogLabel() {
  if (!(m_wLoaded & PART_PROVIDER)) LoadProvider();
  return m_csCatalogLabel;
}

CString CReference::GetPaperCatalogLabel() {
  if (!(m_wLoaded & PART_PROVIDER)) LoadProvider();
  return m_csPaperCatalogLabel;
}

CString CReference::GetProviderName() {
  LoadProvider();
  return m_csProviderName;
}

void CReference::GetCatalogInformation(CString& provider, CString& catalog, CString& label, float& version,
                                       CString& paper) {
  LoadProvider();
  provider = m_csProviderName, catalog = m_csCatalogName, label = m_csCatalogLabel;
  version = m_fCatalogVersion, paper = m_csPaperCatalogLabel;
}

// Marking the part as loaded makes later calls such as GetCatalogName return the values given here
// instead of calling LoadProvider.
void CReference::SetCatalogInformation(const CString& provider, const CString& catalog, const CString& label,
                                       float version, const CString& paper) {
  MarkLoaded(PART_PROVIDER, EV_PROVIDER);
  m_csProviderName = provider, m_csCatalogName = catalog, m_csCatalogLabel = label;
  m_fCatalogVersion = version, m_csPaperCatalogLabel = paper;
}

CString CReference::GetServiceName() {
  if (!(m_wLoaded & PART_SERVICES)) LoadServices();
  return m_csServName;
}

CString CReference::GetServiceLabel() {
  if (!(m_wLoaded & PART_SERVICES)) LoadServices();
  return m_csServLabel;
}

CString CReference::GetService(ServiceType type) {
  if (!(m_wLoaded & PART_SERVICES)) LoadServices();
  // m_csService has six entries, so only 0 to 5 may index it; other values yield an empty string.
  if (type < 0 || type > 5) return CString();
  return m_csService[type];
}

short CReference::GetProductFamily() {
  if (!(m_wLoaded & PART_FAMILY)) LoadProductFamily();
  return m_nFamilyId;
}

void CReference::GetProductFamily(short& id) { id = GetProductFamily(); }

CString CReference::GetProductFamilyName() {
  if (!(m_wLoaded & PART_FAMILY)) LoadProductFamily();
  return m_csFamilyName;
}

CString CReference::GetProductCategName() {
  if (!(m_wLoaded & PART_CATEG)) LoadProductCateg();
  return m_csCategName;
}

CString CReference::GetProductCategLabel() {
  if (!(m_wLoaded & PART_CATEG)) LoadProductCateg();
  return m_csCategLabel;
}

// A parent id of 0 marks a main article, which is answered with a fixed text and without a query.
// Otherwise the name is emptied first, so it is blank when there is no database access, and the
// label, type and family that come with the lookup are discarded.
int CReference::GetParentRef(CString& name) {
  if (m_nParentId == 0) {
    name = "MAIN REFERENCE";
    return 1;
  }
  name.Empty();
  if (!gpdbAccess) return 0;
  CString label;
  short type = 0, family = 0;
  CSingleLock lock(&GetSelectLock(), TRUE);
  return gpdbAccess->GetRefInfos(m_nParentId, name, label, type, family) ? 1 : 0;
}

CString CReference::GetParentRef() {
  CString name;
  GetParentRef(name);
  return name;
}

// Behaviours are keyed by name. Adding a name again raises the count of the existing entry and
// keeps its first id and label, so two calls with the same name return the same pointer. The
// article keeps ownership of it.
SBehTerm* CReference::AddBehav(short id, CString name, CString label) {
  void* p = nullptr;
  if (m_mapBehavs.Lookup(name, p)) {
    auto* behav = static_cast<SBehTerm*>(p);
    ++behav->nCount;
    return behav;
  }
  auto* behav = new SBehTerm;
  behav->nIdBehav = id;
  behav->csLabel = label;
  m_mapBehavs.SetAt(name, behav);
  return behav;
}

// Returns null when the behaviours cannot be set, so a loop over positions simply does not run.
POSITION CReference::GetBehavStartPosition() {
  if (!SetBehavs()) return nullptr;
  return m_mapBehavs.GetStartPosition();
}

// The position must not be null on entry. The object handed out still belongs to the article and
// is gone after DeleteBehavs.
void CReference::GetNextBehav(POSITION& pos, CString& name, SBehTerm*& behav) {
  void* p = nullptr;
  m_mapBehavs.GetNextAssoc(pos, name, p);
  behav = static_cast<SBehTerm*>(p);
}

void CReference::GetNextBehav(POSITION& pos, CString& name, CString& label, short& count) {
  SBehTerm* behav = nullptr;
  GetNextBehav(pos, name, behav);
  label = behav->csLabel, count = behav->nCount;
}

int CReference::GetBehavCount() {
  if (!(m_wLoaded & PART_BEHAVS) && !SetBehavs()) return 0;
  return static_cast<int>(m_mapBehavs.GetCount());
}

int CReference::IsBehavPresent(const CString& name) {
  if (!(m_wLoaded & PART_BEHAVS) && !SetBehavs()) return 0;
  void* p = nullptr;
  return m_mapBehavs.Lookup(name, p) ? 1 : 0;
}

// Zero in next restarts the walk; any other value continues it. With two terminals, successive
// calls return 1, 1, then 0 with an empty name, and that end also rewinds, so a further call gives
// the first terminal again. Behaviours are not loaded here, so they must already be in the map.
int CReference::GetTerminal(int next, const CString& behavName, CString& terminal) {
  // Each behaviour of each article keeps its own position, so walks over
  // different behaviours or articles do not disturb each other.
  void* p = nullptr;
  if (!m_mapBehavs.Lookup(behavName, p)) return 0;
  auto* behav = static_cast<SBehTerm*>(p);
  if (next == 0) behav->nNextTerminal = 0;
  if (behav->nNextTerminal >= behav->aTerminals.GetSize()) {
    behav->nNextTerminal = 0;
    terminal.Empty();
    return 0;
  }
  terminal = behav->aTerminals[behav->nNextTerminal++];
  return 1;
}

int CReference::GetNombreComportementBorne(const CString& name) {
  for (POSITION pos = GetBehavStartPosition(); pos;) {
    CString key;
    SBehTerm* behav = nullptr;
    GetNextBehav(pos, key, behav);
    if (key.Compare(name) == 0) return behav->nCount;
  }
  return 0;
}

namespace {

// The quantity of the behaviour in the product family of the article; -1
// when it has none.
int ProductBehaviourCount(short refId, const CString& name) {
  // Failure and absence both give -1, because 0 is a possible quantity of a behaviour that is
  // present.
  if (!gpdbAccess) return -1;
  CWordArray ids, quantities;
  CStringArray names;
  CSingleLock lock(&GetSelectLock(), TRUE);
  if (!gpdbAccess->GetBehavsPro(refId, ids, names, quantities)) return -1;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    // The quantity is stored as an unsigned word and read back as signed, so 65535 becomes -1 and
    // counts as absent.
    if (names[i].Compare(name) == 0) return static_cast<short>(quantities[i]);
  }
  return -1;
}

}  // namespace

int CReference::GetNombreComportementProduit(const CString& name) {
  const int n = ProductBehaviourCount(m_nId, name);
  return n < 0 ? 0 : n;
}

// A behaviour listed with quantity 0 is present here, while GetNombreComportementProduit returns 0
// for it just as for a missing one.
int CReference::IsBehavProPresent(const CString& name) { return ProductBehaviourCount(m_nId, name) >= 0 ? 1 : 0; }

int CReference::GetBehavs(int id, CWordArray& ids, CStringArray& names) {
  if (!gpdbAccess) return 0;
  return gpdbAccess->GetBehavs(static_cast<short>(id), ids, names);
}

void CReference::Init() {
  m_csProviderName.Empty(), m_csCatalogName.Empty(), m_csName.Empty();
  m_nId = -1;
  m_dwType = 0xFFFFFFFF;
  m_lEanBase = m_lEan = -1;
  m_nProviderId = m_nServiceId = m_nFamilyId = m_nCategId = m_nParentId = -1;
  m_wCount = 1;
  m_wStatus = 0x08;
  // With the loaded bits cleared, the getters that test them call their loaders again.
  m_wLoaded = 0;
  m_pContainerGrp = nullptr;
  m_dwEnableFlags = 0x80000000UL;
  for (bool& signalled : m_bPartSignalled) signalled = false;
  DeleteBehavs();
  delete m_pPropertySheet;
  // The pointer must be cleared after the delete, since the destructor deletes it again and
  // deleting null does nothing.
  m_pPropertySheet = nullptr;
}

CReference& CReference::operator=(const CReference& o) {
  if (this == &o) return *this;
  m_pConnection = o.m_pConnection, m_nId = o.m_nId, m_dwType = o.m_dwType;
  m_csName = o.m_csName, m_csLabel = o.m_csLabel, m_lEanBase = o.m_lEanBase, m_lEan = o.m_lEan;
  m_csImageFileName = o.m_csImageFileName, m_csDrawingFileName = o.m_csDrawingFileName;
  m_nProviderId = o.m_nProviderId, m_csProviderName = o.m_csProviderName, m_csCatalogName = o.m_csCatalogName;
  m_nServiceId = o.m_nServiceId, m_nFamilyId = o.m_nFamilyId, m_csFamilyName = o.m_csFamilyName;
  m_nCategId = o.m_nCategId, m_csCategName = o.m_csCategName, m_csCategLabel = o.m_csCategLabel;
  m_csPrice = o.m_csPrice, m_wCount = o.m_wCount, m_wStatus = o.m_wStatus, m_nParentId = o.m_nParentId;
  m_wLoaded = o.m_wLoaded, m_csServName = o.m_csServName, m_csServLabel = o.m_csServLabel;
  for (int i = 0; i < 6; ++i) m_csService[i] = o.m_csService[i];
  m_csPanelNames = o.m_csPanelNames;
  CString name;
  void* p = nullptr;
  for (POSITION pos = o.m_mapBehavs.GetStartPosition(); pos;) {
    o.m_mapBehavs.GetNextAssoc(pos, name, p);
    const auto* source = static_cast<const SBehTerm*>(p);
    // The pointers themselves must not be copied: each article deletes its own behaviour objects,
    // so sharing one would free it twice.
    SBehTerm* copy = AddBehav(source->nIdBehav, name, source->csLabel);
    copy->aTerminals.Append(source->aTerminals);
  }
  m_pContainerGrp = o.m_pContainerGrp;
  // Pairs each loaded bit with its signal, so that parts taken over as loaded are also signalled
  // here. If only PART_REF and PART_FAMILY are set, just EV_REF and EV_FAMILY are raised. A new
  // part needs a row in this table.
  static const struct {
    unsigned short bit;
    PartEvent part;
  } kParts[] = {{PART_REF, EV_REF},         {PART_PROVIDER, EV_PROVIDER}, {PART_SERVICES, EV_SERVICES},
                {PART_SYMBOLS, EV_SYMBOLS}, {PART_BEHAVS, EV_BEHAVS},     {PART_FAMILY, EV_FAMILY},
                {PART_TECHDOC, EV_TECHDOC}, {PART_CATEG, EV_CATEG}};
  for (const auto& k : kParts) {
    if (m_wLoaded & k.bit) SignalPart(k.part);
  }
  return *this;
}
