/*
 * Fills an article from the catalogue database part by part and notes the parts already read as
 * bits in m_wLoaded. Constructors that are given an id or a name call Get, which finds the id if
 * needed and reads the main row. That row supplies the ids with which the loaders for provider,
 * service, family, category and message select their own rows, so it must be read before them. The
 * article owns its characteristic records and component articles. The last methods search the
 * opposite way, from a list of components to the one composite article made of them.
 */
#include "select/ExtendedReference.h"

#include "Rows.h"
#include "ReferenceParts.h"
#include "framework/SingleLock.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/FunctionalGroup.h"
#include "select/RefGrp.h"
#include "sqelta/Query.h"

using namespace selectlib;

IMPLEMENT_DYNAMIC(CExtendedReference, CObject)

CExtendedReference::CExtendedReference() = default;

CExtendedReference::CExtendedReference(CSqlUser* connection, short id) : CReference(connection, id) { Get(); }

CExtendedReference::CExtendedReference(short id, unsigned short count, CSqlUser* connection)
    : CReference(id, count, connection) {
  Get();
}

CExtendedReference::CExtendedReference(const CString& provider, const CString& catalog, const CString& name,
                                       unsigned short count, CSqlUser* connection)
    : CReference(provider, catalog, name, count, connection ? connection : GetConnection()) {
  Get();
}

CExtendedReference::CExtendedReference(const CExtendedReference& other) : CReference() {
  CReference::operator=(other);
  CopyOwn(other);
  // CopyOwn stores the records without signalling, so the event for a full set is sent here.
  if (m_wLoaded & PART_CHARACTS) SignalPart(EV_CHARACTS);
  // Reads the main row only if PART_REF is not yet set; otherwise it returns at once.
  Get();
}

CExtendedReference& CExtendedReference::operator=(const CExtendedReference& other) {
  // CopyOwn deletes this article's records before it reads the other's, so assigning an article to
  // itself would lose them.
  if (this == &other) return *this;
  CReference::operator=(other);
  CopyOwn(other);
  return *this;
}

CExtendedReference::~CExtendedReference() {
  DeleteCaracts();
  DeleteComponents();
}

void CExtendedReference::CopyOwn(const CExtendedReference& o) {
  m_csLocalRef = o.m_csLocalRef, m_csShortLabel = o.m_csShortLabel, m_nUnit = o.m_nUnit, m_nIdCard = o.m_nIdCard;
  m_csPrice2 = o.m_csPrice2, m_nIdBehFamPro = o.m_nIdBehFamPro, m_nIdBehFamAccess = o.m_nIdBehFamAccess;
  m_nIdBehGrp = o.m_nIdBehGrp, m_csClass = o.m_csClass, m_nIdMessage = o.m_nIdMessage;
  m_csInfoProduit = o.m_csInfoProduit, m_nNbPackage = o.m_nNbPackage, m_fQtyInRef = o.m_fQtyInRef;
  m_csTechDocument = o.m_csTechDocument, m_nIdSymbol = o.m_nIdSymbol, m_nIdRefSubst = o.m_nIdRefSubst;
  m_nCatalogPage = o.m_nCatalogPage, m_nHalfModules = o.m_nHalfModules, m_nTermSteps = o.m_nTermSteps;
  m_csSymMulti = o.m_csSymMulti, m_csSymUni = o.m_csSymUni;
  // The records are copied one by one instead of sharing pointers, since both articles delete
  // their own.
  DeleteCaracts();
  CString name;
  void* p = nullptr;
  for (POSITION pos = o.m_mapCaracts.GetStartPosition(); pos;) {
    o.m_mapCaracts.GetNextAssoc(pos, name, p);
    AddCaract(static_cast<const _SCaract*>(p));
  }
  // The copy has none of the source's component articles: it builds its own
  // on first use.
  DeleteComponents();
  m_wLoaded &= static_cast<unsigned short>(~PART_COMPONENTS);
}

void CExtendedReference::DeleteCaracts() {
  CString name;
  void* p = nullptr;
  for (POSITION pos = m_mapCaracts.GetStartPosition(); pos;) {
    m_mapCaracts.GetNextAssoc(pos, name, p);
    delete static_cast<_SCaract*>(p);
  }
  // Pointers obtained from LookupCharact are invalid from here on.
  m_mapCaracts.RemoveAll();
}

// The array and the map point to the same components. Deletion goes through the array, because a
// component id that occurs twice has one entry in the map but two objects in the array.
void CExtendedReference::DeleteComponents() {
  for (INT_PTR i = 0; i < m_aComponents.GetSize(); ++i) delete static_cast<CReference*>(m_aComponents[i]);
  m_aComponents.RemoveAll();
  m_mapComponents.RemoveAll();
}

// Looks the id up by catalogue and article name and returns the query's code: 1 for found, 100 for
// no row. Code 100 sets the id to -1, and other codes leave it as it was.
long CExtendedReference::ConvertToId() {
  short id = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(
      "SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szCatName = #ST    AND szRef = #ST",
      Arg(m_csCatalogName), Arg(m_csName), &id);
  if (rc == 1) m_nId = id;
  if (rc == 100) m_nId = -1;
  return rc;
}

// An article with an id counts as existing without a query. Otherwise the name is looked up, and
// an empty name or code 100 gives 0.
int CExtendedReference::Exist() {
  if (m_nId != -1) return 1;
  return !m_csName.IsEmpty() && ConvertToId() != 100 ? 1 : 0;
}

// Reads the main row once. Without a connection, or when the name lookup returns 100 or 0, it
// gives up before PART_REF is set, so a later call tries again.
int CExtendedReference::Get() {
  if (m_wLoaded & PART_REF) return 1;
  if (!m_pConnection) return 0;
  if (m_nId == -1) {
    const long rc = ConvertToId();
    if (rc == 100 || rc == 0) return 0;
  }
  short type = 0, cat = 0, unit = 0, card = 0, famPro = 0, famAccess = 0, grp = 0, service = 0, family = 0;
  short categ = 0, message = 0, package = 0, symbol = 0, subst = 0, page = 0, half = 0, steps = 0, unit2 = 0;
  LONG eanBase = 0, ean = 0;
  float qty = 0;
  TextBuf name, label, local, shortLabel, klass, image, drawing, picture;
  CountedBuf price, price2;
  CQuery query(m_pConnection);
  // The output pointers must stand in the order of the selected columns. The column nUnit is
  // selected twice, for m_nUnit and at the end for m_nUnit2, and the prices are fetched as text
  // through STRING.
  const long rc = query.SelectOne(
      "SELECT nRefType, szRef, szRefLabel, szLocalRef, szRefShortLabel, nIdCat, nUnit, nIdCard, lRefEanBase, "
      "lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, STRING(nSalesPrice), STRING(nSalesPrice2), nIdService, "
      "nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage,  nQtyInRef,  nIdSymbol, nIdRefSubst, nCatalogPage, "
      "nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nUnit FROM Ref   WHERE "
      "nIdRef = #SI ",
      m_nId, &type, name.s, label.s, local.s, shortLabel.s, &cat, &unit, &card, &eanBase, &ean, &famPro, &famAccess,
      &grp, price.b, price2.b, &service, &family, &categ, &message, klass.s, &package, &qty, &symbol, &subst, &page,
      &half, &steps, image.s, drawing.s, picture.s, &unit2);
  // The row goes into locals first, so a failed read leaves the members unchanged.
  if (rc == 1) {
    // The cast to unsigned short keeps the sign from spreading into the upper bits: a stored
    // -32768 becomes 0x8000, not 0xFFFF8000. GetReleaseShape tests these bits.
    m_dwType = static_cast<unsigned short>(type);
    m_csName = Cut(name.s, 20), m_csLabel = Cut(label.s, 82), m_csLocalRef = Cut(local.s, 30);
    m_csShortLabel = Cut(shortLabel.s, 40), m_nProviderId = cat, m_nUnit = unit, m_nIdCard = card;
    m_lEanBase = eanBase, m_lEan = ean, m_nIdBehFamPro = famPro, m_nIdBehFamAccess = famAccess, m_nIdBehGrp = grp;
    m_csPrice = price.Text(), m_csPrice2 = price2.Text();
    m_nServiceId = service, m_nFamilyId = family, m_nCategId = categ, m_nIdMessage = message;
    m_csClass = Cut(klass.s, 20), m_nNbPackage = package, m_fQtyInRef = qty, m_nIdSymbol = symbol;
    m_nIdRefSubst = subst, m_nCatalogPage = page, m_nHalfModules = half, m_nTermSteps = steps;
    m_csImageFileName = Cut(image.s, 30), m_csDrawingFileName = Cut(drawing.s, 30);
    m_csPictureFileName = Cut(picture.s, 30), m_nUnit2 = unit2;
  }
  // The part is marked whatever the query returned, so the row is not asked for again.
  MarkLoaded(PART_REF, EV_REF);
  return rc == 1 ? 1 : 0;
}

// Does its work on the first call: it loads the first part still absent, in the order main row,
// provider, technical document. PART_LOAD is set beforehand, so later calls return 1 at once.
int CExtendedReference::Load() {
  if (m_wLoaded & PART_LOAD) return 1;
  m_wLoaded |= PART_LOAD;
  if (!(m_wLoaded & PART_REF)) return Get() ? 1 : 0;
  if (!(m_wLoaded & PART_PROVIDER)) return LoadProvider() ? 1 : 0;
  if (!(m_wLoaded & PART_TECHDOC)) return LoadTechDocument() ? 1 : 0;
  return 1;
}

// Reads the catalogue row that belongs to m_nProviderId, which Get fills from nIdCat. The part is
// marked only on success, so a failed read is tried again on the next call.
int CExtendedReference::LoadProvider() {
  if (m_wLoaded & PART_PROVIDER) return 1;
  if (!m_pConnection) return 0;
  CScan scan(m_pConnection, CursorName("Catalog", this));
  // Emptied before the query, so a failed read leaves no names of an earlier catalogue behind.
  m_csCatalogName.Empty(), m_csCatalogLabel.Empty(), m_csPaperCatalogLabel.Empty(), m_csProviderName.Empty();
  if (!OpenScan(scan,
                "SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   WHERE "
                "nIdCat = #SI",
                m_nProviderId))
    return 0;
  TextBuf n, l, p, pr;
  float v = 0;
  // Receives lCatType to keep the bound outputs in step with the columns; the value is not stored.
  LONG t = 0;
  if (!WalkScan(
          scan,
          [&] {
            m_csCatalogName = Cut(n.s, 10), m_csCatalogLabel = Cut(l.s, 22), m_fCatalogVersion = v;
            m_csPaperCatalogLabel = Cut(p.s, 42), m_csProviderName = Cut(pr.s, 16);
            // Returning false ends the walk after the first row.
            return false;
          },
          n.s, l.s, &v, p.s, &t, pr.s))
    return 0;
  MarkLoaded(PART_PROVIDER, EV_PROVIDER);
  return 1;
}

// Depends on m_nServiceId from the main row. As in LoadProvider, a failure leaves the part
// unmarked.
int CExtendedReference::LoadServices() {
  if (m_wLoaded & PART_SERVICES) return 1;
  if (!m_pConnection) return 0;
  if (!ReadServiceRow(m_pConnection, this,
                      "SELECT szServName, szServLabel, tStudy, tMounting, tWiring, tInstall, STRING(nMountingCost), "
                      "STRING(nWiringCost) FROM Service WHERE nIdService = #SI",
                      m_nServiceId, m_csServName, m_csServLabel, m_csService))
    return 0;
  MarkLoaded(PART_SERVICES, EV_SERVICES);
  return 1;
}

// The join goes through Ref.nIdSymbol in the database, so this needs the article's id but not the
// m_nIdSymbol read by Get. The walk stops after one row.
int CExtendedReference::LoadSymbols() {
  if (m_wLoaded & PART_SYMBOLS) return 1;
  if (!m_pConnection) return 0;
  m_csSymMulti.Empty(), m_csSymUni.Empty();
  CScan scan(m_pConnection, CursorName("Symbols", this));
  if (!OpenScan(scan,
                "SELECT szSymMultiName, szSymUniName FROM Ref, Symbol WHERE Ref.nIdSymbol = Symbol.nIdSymbol AND "
                "Ref.nIdRef = #SI",
                m_nId))
    return 0;
  TextBuf m, u;
  if (!WalkScan(
          scan, [&] { m_csSymMulti = Cut(m.s, 10), m_csSymUni = Cut(u.s, 10); return false; }, m.s, u.s))
    return 0;
  MarkLoaded(PART_SYMBOLS, EV_SYMBOLS);
  return 1;
}

int CExtendedReference::LoadProductFamily() {
  if (m_wLoaded & PART_FAMILY) return 1;
  TextBuf f;
  const long rc =
      SelectPartRow(m_pConnection, "SELECT szFamilyName FROM Family  WHERE nIdFamily = #SI", m_nFamilyId, f.s);
  if (rc == 1) m_csFamilyName = Cut(f.s, 42);
  // Unlike provider, service and symbols, the family is marked as loaded even when no row was
  // found, so it is queried once and the name then stays as it was. LoadProductCateg does the
  // same.
  MarkLoaded(PART_FAMILY, EV_FAMILY);
  return rc == 1 ? 1 : 0;
}

int CExtendedReference::LoadProductCateg() {
  if (m_wLoaded & PART_CATEG) return 1;
  TextBuf n, l;
  const long rc = SelectPartRow(m_pConnection, "SELECT szCategName, szCategLabel FROM Categ  WHERE nIdCateg = #SI",
                                m_nCategId, n.s, l.s);
  if (rc == 1) m_csCategName = Cut(n.s, 10), m_csCategLabel = Cut(l.s, 42);
  MarkLoaded(PART_CATEG, EV_CATEG);
  return rc == 1 ? 1 : 0;
}

int CExtendedReference::LoadTechDocument() {
  if (m_wLoaded & PART_TECHDOC) return 1;
  m_csTechDocument.Empty();
  MarkLoaded(PART_TECHDOC, EV_TECHDOC);
  return 0;
}

int CExtendedReference::LoadInfoProduit() {
  if (m_wLoaded & PART_INFOPRODUIT) return 1;
  TextBuf t;
  const long rc = SelectPartRow(m_pConnection, "SELECT szMessageLabel FROM InfoProduit  WHERE nIdMessage = #SI",
                                m_nIdMessage, t.s);
  if (rc == 1) m_csInfoProduit = Cut(t.s, 256);
  m_wLoaded |= PART_INFOPRODUIT;
  // Returns the query's own code on the first call, so a result other than 0 does not mean
  // success: 1 is a row found and 100 is none. No event is signalled for this part.
  return static_cast<int>(rc);
}

CString CExtendedReference::GetInfoProduit() {
  if (!(m_wLoaded & PART_INFOPRODUIT)) LoadInfoProduit();
  return m_csInfoProduit;
}

// The pointer is dereferenced without a test and must not be null.
int CExtendedReference::GetAccessIds(CWordArray* ids) { return GetAccessIds(*ids); }

int CExtendedReference::GetAccessIds(CWordArray& ids) {
  if (!gpdbAccess) return 0;
  CSingleLock lock(&GetSelectLock(), TRUE);
  return gpdbAccess->GetAccessIDs(m_nId, ids) ? 1 : 0;
}

void CExtendedReference::GetSymbol(CString& multi, CString& uni) {
  if (!(m_wLoaded & PART_SYMBOLS)) LoadSymbols();
  multi = m_csSymMulti, uni = m_csSymUni;
}

// Loads before it writes: once the read has succeeded and PART_SYMBOLS is set, a later GetSymbol
// returns these names instead of reading the stored ones over them.
void CExtendedReference::SetSymbol(const CString& multi, const CString& uni) {
  if (!(m_wLoaded & PART_SYMBOLS)) LoadSymbols();
  m_csSymMulti = multi, m_csSymUni = uni;
}

// Builds the behaviours in two steps, first the behaviours themselves and then their terminals,
// which are matched by behaviour id. The lock is taken for each query separately and is free while
// the map is filled.
int CExtendedReference::SetBehavs() {
  if (m_wLoaded & PART_BEHAVS) return 1;
  if (!gpdbAccess) return 0;
  CWordArray ids, termBehavs;
  CStringArray names, labels, terminals;
  {
    CSingleLock lock(&GetSelectLock(), TRUE);
    if (!gpdbAccess->GetBehavs(m_nId, ids, names, labels)) return 0;
  }
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) AddBehav(static_cast<short>(ids[i]), names[i], labels[i]);
  {
    CSingleLock lock(&GetSelectLock(), TRUE);
    if (!gpdbAccess->GetTerminals(m_nId, termBehavs, terminals)) return 0;
  }
  CString name;
  void* p = nullptr;
  for (POSITION pos = m_mapBehavs.GetStartPosition(); pos;) {
    m_mapBehavs.GetNextAssoc(pos, name, p);
    auto* behav = static_cast<SBehTerm*>(p);
    for (INT_PTR t = 0; t < terminals.GetSize(); ++t) {
      // Equal indexes in termBehavs and terminals belong together. The ids are kept as unsigned
      // words, so the cast back to short is needed for a negative id to match: -1 is held as
      // 65535.
      if (static_cast<short>(termBehavs[t]) == behav->nIdBehav) behav->aTerminals.Add(terminals[t]);
    }
  }
  MarkLoaded(PART_BEHAVS, EV_BEHAVS);
  return 1;
}

// Loads the behaviours if needed. An unknown behaviour gives -1, while 0 means a known one without
// terminals.
int CExtendedReference::GetTerminalCount(const CString& behavName) {
  SetBehavs();
  void* p = nullptr;
  if (!m_mapBehavs.Lookup(behavName, p)) return -1;
  return static_cast<int>(static_cast<SBehTerm*>(p)->aTerminals.GetSize());
}

// Does not load anything itself, so SetBehavs or GetTerminalCount must have run before. An unknown
// behaviour or an index out of range gives an empty string.
CString CExtendedReference::GetTerminalAt(int index, const CString& behavName) {
  void* p = nullptr;
  if (!m_mapBehavs.Lookup(behavName, p)) return CString();
  const CStringArray& terminals = static_cast<SBehTerm*>(p)->aTerminals;
  if (index < 0 || index >= terminals.GetSize()) return CString();
  return terminals[index];
}

// Searches with m_nIdBehFamPro, so the main row must have been read. Without database access it
// returns 0 and leaves the outputs untouched.
long CExtendedReference::GetMainFamilyBehavior(short& id, CString& name, CString& label) {
  if (!gpdbAccess) return 0;
  return gpdbAccess->GetMainFamilyBehavior(m_nIdBehFamPro, id, name, label);
}

// Switches the top bit of m_dwEnableFlags and leaves the other bits alone.
void CExtendedReference::Enable(int on) {
  if (on)
    m_dwEnableFlags |= 0x80000000UL;
  else
    m_dwEnableFlags &= ~0x80000000UL;
}

// Combines two groups of type bits. For example 0x4800 gives 1, 0x4000 gives 0, 0x0800 alone gives
// 2, and a type with none of these bits gives RELEASE_UNDEFINED.
ReleaseShape CExtendedReference::GetReleaseShape() {
  const bool kind = (m_dwType & 0xC000) != 0, release = (m_dwType & 0x0800) != 0;
  if (kind) return static_cast<ReleaseShape>(release ? 1 : 0);
  return release ? static_cast<ReleaseShape>(2) : RELEASE_UNDEFINED;
}

// Finds the articles whose nIdBehFamPro is a behaviour family listed for this article in
// BehFamAccess. When all is 0 the walk stops after the first one.
int CExtendedReference::GetMainReferenceIds(CWordArray& ids, int all) {
  ids.RemoveAll();
  CScan scan(m_pConnection, CursorName("Main refs", this));
  if (!OpenScan(scan,
                "SELECT Ref.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  AND "
                "BehFamAccess.nIdRef = #SI",
                m_nId))
    return 0;
  short id = 0;
  return WalkScan(
      scan, [&] { ids.Add(id); return all != 0; }, &id);
}

// Appends to both arrays without emptying them. Equal indexes give a component and its quantity,
// in the order of nOrder.
int CExtendedReference::GetComponents(CWordArray& ids, CWordArray& quantities) {
  CScan scan(m_pConnection, CursorName("Components", this));
  if (!OpenScan(scan, "SELECT nIdRef, nQte FROM RefComp WHERE nIdRefParent = #SI ORDER BY nOrder", m_nId)) return 0;
  short id = 0, qty = 0;
  return WalkScan(
      scan, [&] { ids.Add(id), quantities.Add(qty); return true; }, &id, &qty);
}

int CExtendedReference::BuildComponents() {
  if (m_wLoaded & PART_COMPONENTS) return 1;
  // Set before the work, so the components are looked up once; after a failure later calls return
  // 1 with an empty list.
  m_wLoaded |= PART_COMPONENTS;
  if (!m_pConnection) return 0;
  CWordArray ids, quantities;
  if (!GetComponents(ids, quantities)) return 0;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    // The constructor reads the component's main row. Its own components are not built here but
    // when they are first asked for.
    auto* component = new CExtendedReference(m_pConnection, static_cast<short>(ids[i]));
    component->SetCount(quantities[i]);
    component->Get();
    // The map keeps one entry for an id, the last one, while the array keeps every component in
    // order and is what DeleteComponents frees.
    m_mapComponents.SetAt(ids[i], component);
    m_aComponents.Add(component);
  }
  return 1;
}

int CExtendedReference::GetComponentCount() {
  if (!(m_wLoaded & PART_COMPONENTS)) BuildComponents();
  return static_cast<int>(m_aComponents.GetSize());
}

// Does not build the list, so GetComponentCount or BuildComponents has to be called first. The
// component returned still belongs to this article.
CReference* CExtendedReference::GetComponentAt(int index) {
  if (index < 0 || index >= m_aComponents.GetSize()) return nullptr;
  return static_cast<CReference*>(m_aComponents[index]);
}

POSITION CExtendedReference::GetComponentStartPosition() {
  if (!(m_wLoaded & PART_COMPONENTS)) BuildComponents();
  return m_mapComponents.GetStartPosition();
}

void CExtendedReference::GetNextComponent(POSITION& pos, int& id, CReference*& component) {
  WORD key = 0;
  void* p = nullptr;
  m_mapComponents.GetNextAssoc(pos, key, p);
  // The key is an unsigned word; the cast to short restores a negative id before it is widened to
  // int.
  id = static_cast<short>(key);
  component = static_cast<CReference*>(p);
}

void CExtendedReference::Init() {
  m_csLocalRef.Empty(), m_csShortLabel.Empty(), m_csPrice2.Empty();
  m_nUnit = m_nIdCard = m_nIdBehFamPro = m_nIdBehFamAccess = m_nIdBehGrp = -1;
  m_csClass.Empty(), m_csInfoProduit.Empty();
  m_nIdMessage = -1;
  m_fQtyInRef = -1.0f;
  m_nNbPackage = m_nIdSymbol = m_nIdRefSubst = m_nCatalogPage = m_nHalfModules = m_nTermSteps = -1;
  // The records and components are owned through raw pointers and must be freed here, before the
  // base class resets its own part.
  DeleteCaracts();
  DeleteComponents();
  CReference::Init();
}

// ------------------------------------------------------------ panels

namespace {

// The text some catalogues store for an article that must carry no panel.
constexpr const char* kNoPanels = "Invalid";

}  // namespace

// With mode 0 the names are searched by article name, and a result replaces the stored names only
// if it is not empty. Other modes use the stored names and, if there are none, ask the container
// group. The marker kNoPanels is reported as an empty string.
CString CExtendedReference::GetPanelNames(int mode) {
  if (m_csPanelNames == kNoPanels) return CString();
  if (mode != 0) {
    // The group works out the panels of all its articles and stores them.
    if (m_pContainerGrp && m_csPanelNames.IsEmpty()) {
      CString names;
      // The text returned in names is not used; the call is made for what it stores in
      // m_csPanelNames.
      m_pContainerGrp->IsPanelIndividuel(names);
    }
    return m_csPanelNames;
  }
  const CString found = FindPanelNamesOfReference(m_csName);
  if (!found.IsEmpty()) m_csPanelNames = found;
  return m_csPanelNames;
}

// Unlike the overload with a mode, this asks the group even if names are already stored. Without a
// group it searches by article name, then cuts the stored text into single names.
short CExtendedReference::GetPanelNames(CStringArray& names) {
  if (m_csPanelNames == kNoPanels) return 0;
  if (m_pContainerGrp) {
    CString all;
    m_pContainerGrp->IsPanelIndividuel(all);
  } else {
    GetPanelNames(0);
  }
  return CutPanelNames(m_csPanelNames, names);
}

// ------------------------------------------------------ composite articles

int CExtendedReference::GetUnicReferences(short component, short quantity, CArray<short, short>& parents) {
  parents.RemoveAll();
  CString text;
  // Both numbers are shorts formatted with %d, so nothing but digits and a sign gets into the
  // statement.
  text.Format("SELECT nIdRefParent FROM RefComp WHERE nIdRef = %d AND nQte = %d", component, quantity);
  CScan scan(GetConnection(), "Unic");
  if (!OpenScan(scan, text)) return 0;
  return WalkIds(scan, parents);
}

// Finds the composite article made of exactly these components in these quantities by narrowing a
// list of parents. For ids 5 and 7 with quantities 1 and 2, suppose 5 occurs once in parents 20,
// 21 and 22, which have 2, 3 and 2 components. The count leaves 20 and 22. If 7 occurs twice in 22
// and 30, only 22 remains and is returned.
short CExtendedReference::GetUnicReferenceId(const CArray<short, short>& ids, const CArray<short, short>& quantities) {
  // Each id needs its quantity, and an empty list describes no article.
  if (ids.GetSize() != quantities.GetSize() || ids.IsEmpty()) return -1;
  std::vector<short> candidates;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    CArray<short, short> parents;
    if (!GetUnicReferences(ids[i], quantities[i], parents) || parents.IsEmpty()) return -1;
    std::vector<short> next;
    for (INT_PTR p = 0; p < parents.GetSize(); ++p) {
      // The number of components is checked on the first pass alone, since later passes can only
      // remove candidates. Without it, a parent with further components would match too.
      if (i == 0) {
        CString text;
        text.Format("SELECT count(*) FROM RefComp WHERE nIdRefParent = %d", parents[p]);
        LONG count = -1;
        CQuery query(GetConnection());
        if (query.SelectOne(text, &count) == 1 && count == ids.GetSize()) next.push_back(parents[p]);
      } else if (std::find(candidates.begin(), candidates.end(), parents[p]) != candidates.end()) {
        next.push_back(parents[p]);
      }
    }
    candidates = std::move(next);
    if (candidates.empty()) return -1;
  }
  // Several articles with the same components are no unique answer, so they give -1 just like
  // none.
  return candidates.size() == 1 ? candidates.front() : -1;
}

// Reads ids and quantities in turn, so "5:1,7:2" gives ids 5 and 7 with quantities 1 and 2. Comma
// and colon are treated alike; only the position counts. A last id without a quantity makes the
// arrays unequal, and the result is -1.
short CExtendedReference::GetUnicReferenceId(const CString& pairs) {
  CArray<short, short> ids, quantities;
  int start = 0;
  bool isId = true;
  for (CString token = pairs.Tokenize(",:", start); start >= 0; token = pairs.Tokenize(",:", start)) {
    (isId ? ids : quantities).Add(static_cast<short>(std::atoi(token)));
    isId = !isId;
  }
  return GetUnicReferenceId(ids, quantities);
}

// The caller owns the new article and must delete it. A null pointer means that no article, or
// more than one, has these components.
CExtendedReference* CExtendedReference::GetUnicReference(const CArray<short, short>& ids,
                                                         const CArray<short, short>& quantities) {
  const short id = GetUnicReferenceId(ids, quantities);
  return id == -1 ? nullptr : new CExtendedReference(id, 1, GetConnection());
}

CExtendedReference* CExtendedReference::GetUnicReference(const CString& pairs) {
  const short id = GetUnicReferenceId(pairs);
  return id == -1 ? nullptr : new CExtendedReference(id, 1, GetConnection());
}
