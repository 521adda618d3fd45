// The functional group's life: construction (from a composition, a macro
// group or another group), clearing, its catalogue identity, its count of
// occurrences and the behaviours asked of it.
#include "kelvane/FunctGrp.h"
#include "kelvane/ParentSelection.h"

#include "Columns.h"
#include "framework/AfxMessageBox.h"
#include "framework/AfxModule.h"
#include "framework/SingleLock.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/KelBehav.h"
#include "kelvane/MacroGrp.h"
#include "kelvane/SimpleReference.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"
#include "win32/WinClipboard.h"

#include <typeinfo>

using namespace kelvane;

IMPLEMENT_DYNAMIC(CFunctGrp, CReferenceObject)

WORD CFunctGrp::m_cfPrivateNatif = 0;
// Zero means not registered yet for both format ids; CopyToClipboard passes over a format that is
// still zero.
WORD CFunctGrp::m_cfPrivateStringKey = 0;
// Asks the user in the parent selection dialog.
CFunctGrp::ParentChooser CFunctGrp::m_static_pfnChooseParent = ChooseParentByDialog;

namespace {

// Case counts: the first constructor compares with ==, so "User" makes LoadCatalog look in
// Company, while "user" would be looked up in Catalog.
constexpr const char* kUserCatalogue = "User";
constexpr UINT IDS_DELETE_REFERENCES = 26251;
constexpr UINT kMaxCount = 32000;

}  // namespace

// RegisterClipboardFormat gives the same id for the same string across the session, so the ids can
// be static and shared by the groups. It returns 0 on failure, and the zero test then lets the
// next constructed group try again.
void CFunctGrp::RegisterFormats() {
  if (m_cfPrivateNatif == 0)
    m_cfPrivateNatif = static_cast<WORD>(RegisterClipboardFormat("Ulvarn Functional Group"));
  if (m_cfPrivateStringKey == 0)
    m_cfPrivateStringKey = static_cast<WORD>(RegisterClipboardFormat("Ulvarn Functional Group string key"));
}

// The order matters: LoadCatalog reads the connection, the names and the user flag, so these are
// set before it runs, and the composition is handed to SetReferences after that. With either name
// empty no lookup is made.
CFunctGrp::CFunctGrp(CSqlUser* connection, CString provider, CString catalogue, CString composition)
    : m_mapCaracts(10), m_mapReferences(10) {
  {
    CSingleLock lock(&m_lock, TRUE);
    m_pConnection = connection, m_sProviderName = provider, m_sCatalogName = catalogue;
    m_bUserDefined = catalogue == kUserCatalogue;
  }
  if (!provider.IsEmpty() && !catalogue.IsEmpty()) LoadCatalog();
  SetReferences(composition, TRUE, nullptr, nullptr, nullptr);
  m_nCount = 1;
  RegisterFormats();
}

// Turns the references of the macro group into members. A user-defined one is copied as it is; any
// other becomes a CExtendedReference, the one at index 0 as main reference and later ones as
// accessories. A null macro skips the loop and gives a count of 1.
CFunctGrp::CFunctGrp(CMacroGrp* macro, CSqlUser* connection) : m_mapCaracts(10), m_mapReferences(10) {
  // Stays null when the reference at index 0 is user-defined or was not accepted; accessories are
  // then added without a parent.
  CReference* parent = nullptr;
  for (int i = 0; macro && i < macro->GetReferenceCount(); ++i) {
    CSimpleReference* r = macro->GetReferenceAt(i);
    if (r->IsUserDefinedReference()) {
      SetUserDefined(TRUE);
      CReference* copy = new CSimpleReference(*r);
      // Bit 0 of the result is read as "taken". When it is clear, the lookup by name makes sure
      // the group does not hold this very object, because deleting a stored one would leave a
      // dangling pointer in the map.
      if (!(AddReference(copy, 0, nullptr) & 1) && copy && GetReference(copy->GetName(), nullptr) != copy)
        delete copy;
      continue;
    }
    CReference* reference = new CExtendedReference(connection, *r);
    reference->Get();
    WORD added = 0;
    if (i == 0) {
      reference->SetStatus(STATUS_MAIN | STATUS_ACTIVE);
      reference->LoadProvider();
      CString provider, catalogue, label, paper;
      float version = -1.0f;
      reference->GetCatalogInformation(provider, catalogue, label, version, paper);
      {
        CSingleLock lock(&m_lock, TRUE);
        // Only the reference at index 0 gets here, so the group carries the catalogue identity of
        // its main reference.
        m_nCatalogId = reference->GetProvider(), m_sProviderName = provider, m_sCatalogName = catalogue;
        m_sCatalogLabel = label, m_fCatalogVersion = version, m_sPaperCatalog = paper;
      }
      added = AddReference(reference, 15, nullptr);
      if (added & 1) parent = reference;
    } else {
      reference->SetStatus(STATUS_ACCESSORY | STATUS_ACTIVE);
      // The count read without a parent is set again as the count under the main reference, before
      // the accessory is added with that parent.
      if (parent) reference->SetCount(parent, reference->GetCount(nullptr));
      added = AddReference(reference, 9, parent);
    }
    if (!(added & 1) && reference && GetReference(reference->GetName(), nullptr) != reference) delete reference;
  }
  m_nCount = macro ? macro->GetGroupCount() : 1;
  RegisterFormats();
}

CFunctGrp::CFunctGrp(const CFunctGrp* other) : m_mapCaracts(10), m_mapReferences(10) {
  if (other) CopyFrom(*other);
  RegisterFormats();
}

CFunctGrp::CFunctGrp(const CFunctGrp&) : CReferenceObject(), m_mapCaracts(10), m_mapReferences(10) {
  RegisterFormats();
}

CFunctGrp& CFunctGrp::operator=(const CFunctGrp& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

// Copies identity and count, then merges the references by name: a member whose name the source
// lacks stays. Both locks are held to the end, so another thread that takes them cannot change
// either group halfway. operator= keeps self-assignment out, since the loop would otherwise
// replace entries in the map it is walking.
void CFunctGrp::CopyFrom(const CFunctGrp& other) {
  auto& source = const_cast<CFunctGrp&>(other);
  CSingleLock theirs(&source.m_lock, TRUE);
  CSingleLock mine(&m_lock, TRUE);
  m_pConnection = source.m_pConnection, m_sProviderName = source.m_sProviderName;
  m_nCatalogId = source.m_nCatalogId, m_sCatalogName = source.m_sCatalogName;
  m_sCatalogLabel = source.m_sCatalogLabel, m_fCatalogVersion = source.m_fCatalogVersion;
  m_sPaperCatalog = source.m_sPaperCatalog, m_lCatalogType = source.m_lCatalogType;
  m_nCount = source.m_nCount, m_bUserDefined = source.m_bUserDefined;
  POSITION pos = source.m_mapReferences.GetStartPosition();
  while (pos) {
    CString key;
    void* value = nullptr;
    source.m_mapReferences.GetNextAssoc(pos, key, value);
    auto* reference = static_cast<CReference*>(value);
    CReference* copy = nullptr;
    // The copy is created with the matching class so that this class's own assignment runs. A
    // plain CReference is recognised by its exact type: an object of another subclass that fits
    // neither cast is skipped rather than sliced.
    if (auto* extended = dynamic_cast<CExtendedReference*>(reference)) {
      copy = new CExtendedReference(nullptr, static_cast<short>(-1));
      *static_cast<CExtendedReference*>(copy) = *extended;
    } else if (auto* user = dynamic_cast<CSimpleReference*>(reference)) {
      copy = new CSimpleReference(nullptr, static_cast<short>(-1));
      *static_cast<CSimpleReference*>(copy) = *user;
    } else if (reference && typeid(*reference) == typeid(CReference)) {
      copy = new CReference(nullptr, static_cast<short>(-1));
      *copy = *reference;
    }
    if (!copy) continue;
    // Done after the assignment, so that whatever container the source member had, the copy ends
    // up pointing to this group.
    copy->SetContainerFunctGrp(this);
    // A member of the same name gives way to the copy and is freed: nothing
    // else owns it.
    void* old = nullptr;
    const CString name = copy->GetName();
    if (m_mapReferences.Lookup(name, old) && old != copy) delete static_cast<CReference*>(old);
    m_mapReferences.SetAt(name, copy);
  }
  m_sComposition = source.m_sComposition, m_sPanelNames = source.m_sPanelNames;
  for (INT_PTR i = 0; i < source.m_aRequestedBehavs.GetSize(); ++i)
    m_aRequestedBehavs.Add(new CKelBehav(*source.m_aRequestedBehavs[i]));
}

CFunctGrp::~CFunctGrp() { Clear(); }

void CFunctGrp::InitIdentity() {
  m_sProviderName.Empty(), m_sCatalogName.Empty(), m_sCatalogLabel.Empty(), m_sPaperCatalog.Empty();
  // -1 marks id, version and type as unknown; LoadCatalog falls back to the same marks when it
  // finds nothing.
  m_nCatalogId = -1, m_fCatalogVersion = -1.0f, m_lCatalogType = -1;
}

// The destructor relies on this to free what the group owns: the property sheet, the references
// and the requested behaviours.
void CFunctGrp::Clear() {
  // The sheet goes first, without the lock: its pages read the group.
  DeletePropertySheet();
  // Empty and RemoveAllRequestedBehavs take m_lock again while it is held here, so it must stay a
  // lock that one thread can enter repeatedly.
  CSingleLock lock(&m_lock, TRUE);
  m_pConnection = nullptr;
  InitIdentity();
  m_bUserDefined = FALSE, m_nCount = 0;
  Empty();
  RemoveAllRequestedBehavs();
  m_sPanelNames.Empty();
}

void CFunctGrp::Empty() {
  CSingleLock lock(&m_lock, TRUE);
  // The objects are deleted while the map still holds their addresses; entries are removed only
  // after the walk, so the position stays valid throughout.
  POSITION pos = m_mapReferences.GetStartPosition();
  while (pos) {
    CString key;
    void* value = nullptr;
    m_mapReferences.GetNextAssoc(pos, key, value);
    delete static_cast<CReference*>(value);
  }
  m_mapReferences.RemoveAll();
  // The characteristic records belonged to the references just freed.
  m_mapCaracts.RemoveAll();
  // A saved walk position would point into the map just emptied, so it is dropped as well.
  m_posRefWalk = nullptr;
}

BOOL CFunctGrp::IsEmpty() {
  CSingleLock lock(&m_lock, TRUE);
  return m_mapReferences.IsEmpty();
}

// ---- Identity ----

BOOL CFunctGrp::DropReferencesFor(BOOL ask) {
  // Shared gate of the setters below: the members go before the connection or catalogue they came
  // with is changed. An empty group passes without a question. With ask set, a cancelled box
  // returns FALSE and the setter leaves its field alone.
  if (m_mapReferences.IsEmpty()) return TRUE;
  if (ask) {
    CString text;
    text.LoadString(IDS_DELETE_REFERENCES);
    if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return FALSE;
  }
  Empty();
  return TRUE;
}

CSqlUser* CFunctGrp::GetConnection() {
  CSingleLock lock(&m_lock, TRUE);
  return m_pConnection;
}

// Passing the current connection returns early and so does not empty the group. A new one is
// stored only once DropReferencesFor has agreed; a refusal leaves both connection and references
// as they were.
BOOL CFunctGrp::SetConnection(CSqlUser* connection, BOOL ask) {
  CSingleLock lock(&m_lock, TRUE);
  if (connection == m_pConnection) return TRUE;
  if (!DropReferencesFor(ask)) return FALSE;
  m_pConnection = connection;
  return TRUE;
}

// Case is ignored: with "Abc" stored, "ABC" returns TRUE at once and keeps both the references and
// the old spelling. A real change replaces this name alone; id, label and version are not touched.
BOOL CFunctGrp::SetProviderName(CString provider, BOOL ask) {
  CSingleLock lock(&m_lock, TRUE);
  if (provider.CompareNoCase(m_sProviderName) == 0) return TRUE;
  if (!DropReferencesFor(ask)) return FALSE;
  m_sProviderName = provider;
  return TRUE;
}

// Changes the id only. LoadProvider is the call that then brings the names into line with it.
BOOL CFunctGrp::SetCatalogId(short id, BOOL ask) {
  CSingleLock lock(&m_lock, TRUE);
  if (id == m_nCatalogId) return TRUE;
  if (!DropReferencesFor(ask)) return FALSE;
  m_nCatalogId = id;
  return TRUE;
}

BOOL CFunctGrp::SetCatalogName(CString catalogue, BOOL ask) {
  CSingleLock lock(&m_lock, TRUE);
  if (catalogue.CompareNoCase(m_sCatalogName) == 0) return TRUE;
  if (!DropReferencesFor(ask)) return FALSE;
  m_sCatalogName = catalogue;
  return TRUE;
}

// Unlike the setters above, this neither asks nor drops references. The catalogue id is not among
// the arguments and keeps its value.
void CFunctGrp::SetCatalog(CString provider, CString catalogue, CString label, float version, CString paper,
                           long type) {
  CSingleLock lock(&m_lock, TRUE);
  m_sProviderName = provider, m_sCatalogName = catalogue, m_sCatalogLabel = label;
  m_fCatalogVersion = version, m_sPaperCatalog = paper, m_lCatalogType = type;
}

void CFunctGrp::SetCatalogLabel(CString label) {
  CSingleLock lock(&m_lock, TRUE);
  m_sCatalogLabel = label;
}
void CFunctGrp::SetCatalogVersion(float version) {
  CSingleLock lock(&m_lock, TRUE);
  m_fCatalogVersion = version;
}
void CFunctGrp::SetPaperCatalog(CString paper) {
  CSingleLock lock(&m_lock, TRUE);
  m_sPaperCatalog = paper;
}
// In this and the other text getters the returned CString is built before the lock is released, so
// the caller gets a copy of its own.
CString CFunctGrp::GetProviderName() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sProviderName;
}
CString CFunctGrp::GetCatalogName() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sCatalogName;
}
CString CFunctGrp::GetCatalogLabel() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sCatalogLabel;
}
CString CFunctGrp::GetPaperCatalogLabel() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sPaperCatalog;
}
float CFunctGrp::GetCatalogVersion() {
  CSingleLock lock(&m_lock, TRUE);
  return m_fCatalogVersion;
}
long CFunctGrp::GetCatalogType() {
  CSingleLock lock(&m_lock, TRUE);
  return m_lCatalogType;
}

// One lock covers the six values, so they belong together; separate calls to the single getters
// could mix the states before and after a SetCatalog on another thread. The result is 0 in every
// case.
long CFunctGrp::GetCatalog(CString& provider, CString& catalogue, CString& label, float& version, CString& paper,
                           long& type) {
  CSingleLock lock(&m_lock, TRUE);
  provider = m_sProviderName, catalogue = m_sCatalogName, label = m_sCatalogLabel;
  version = m_fCatalogVersion, paper = m_sPaperCatalog, type = m_lCatalogType;
  return 0;
}

short CFunctGrp::GetCatId() {
  CSingleLock lock(&m_lock, TRUE);
  return m_nCatalogId;
}
short CFunctGrp::GetCatalogId() { return GetCatId(); }
BOOL CFunctGrp::IsUserDefined() {
  CSingleLock lock(&m_lock, TRUE);
  return m_bUserDefined;
}
void CFunctGrp::SetUserDefined(BOOL userDefined) {
  CSingleLock lock(&m_lock, TRUE);
  m_bUserDefined = userDefined;
}

// Goes from names to id, where LoadProvider goes from id to names. What it loads is reset first,
// so a failed or fruitless query leaves the marks for unknown instead of stale values. The query's
// own result is returned: compare it with 1 rather than testing for nonzero.
BOOL CFunctGrp::LoadCatalog() {
  CSingleLock lock(&m_lock, TRUE);
  m_nCatalogId = -1, m_sCatalogLabel.Empty(), m_fCatalogVersion = -1.0f, m_sPaperCatalog.Empty();
  m_lCatalogType = -1;
  if (!m_pConnection) return 0;
  CQuery query(m_pConnection);
  short id = -1;
  // For a user group the id is that of the company whose short name is the provider name; label,
  // version, paper title and type stay at their reset values.
  if (m_bUserDefined) {
    TextColumn company;
    const long rc = query.SelectOne("SELECT nIdCompany, szCompanyName FROM Company WHERE szShortCompanyName = #ST",
                                    Bound(m_sProviderName), &id, company.s);
    if (rc == 1) m_nCatalogId = id;
    return rc;
  }
  TextColumn label, paper, provider;
  float version = -1.0f;
  LONG type = -1;
  const long rc = query.SelectOne(
      "SELECT nIdCat, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog WHERE szCatName = #ST",
      Bound(m_sCatalogName), &id, label.s, &version, paper.s, &type, provider.s);
  // The provider column is read but not stored: the group keeps the provider name it was given.
  if (rc == 1) {
    m_nCatalogId = id, m_sCatalogLabel = label.Text(22), m_fCatalogVersion = version;
    m_sPaperCatalog = paper.Text(42), m_lCatalogType = type;
  }
  return rc;
}

BOOL CFunctGrp::LoadProvider() {
  CSingleLock lock(&m_lock, TRUE);
  // The id is the key of the lookup below, so it is left out of this reset.
  m_sProviderName.Empty(), m_sCatalogName.Empty(), m_sCatalogLabel.Empty(), m_sPaperCatalog.Empty();
  m_fCatalogVersion = -1.0f, m_lCatalogType = -1;
  if (!m_pConnection) return FALSE;
  if (m_bUserDefined) {
    CString statement;
    statement.Format("SELECT szShortCompanyName, szCompanyName FROM Company  WHERE nIdCompany = %d", m_nCatalogId);
    TextColumn shortName, company;
    CQuery query(m_pConnection);
    if (query.SelectOne(statement, shortName.s, company.s) != 1) return FALSE;
    m_sProviderName = shortName.Text(42), m_sCatalogName = kUserCatalogue;
    return TRUE;
  }
  CScan scan(m_pConnection, "Catalog");
  TextColumn name, label, paper, provider;
  float version = -1.0f;
  LONG type = -1;
  // Starts as 0, the failure code, so that a failed Init and a failed first Get end in the same
  // error branch.
  long rc = 0;
  if (scan.Init("SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   "
                "WHERE nIdCat = #SI",
                static_cast<int>(m_nCatalogId)))
    rc = scan.Get(GET_FIRST, name.s, label.s, &version, paper.s, &type, provider.s);
  if (rc == 0) {
    scan.ShowError();
    scan.Free();
    return FALSE;
  }
  // Without a row the fields stay cleared, yet the result is still the one from Free; a caller who
  // must know whether the id exists looks at the names.
  if (rc == 1) {
    m_sCatalogName = name.Text(10), m_sCatalogLabel = label.Text(22), m_fCatalogVersion = version;
    m_sPaperCatalog = paper.Text(42), m_lCatalogType = type, m_sProviderName = provider.Text(16);
  }
  return scan.Free();
}

// The id tells whether the name was found: it is -1 unless a row was read, while the result only
// reports how the scan went. GetConnection locks just long enough to read the pointer, so this
// method does not hold the lock during the query.
long CFunctGrp::GetCatalogId(CString catalogue, short& id) {
  id = -1;
  CSqlUser* connection = GetConnection();
  if (!connection) return 0;
  CScan scan(connection, "Catalog ID");
  long rc = 0;
  short found = -1;
  if (scan.Init("SELECT nIdCat FROM Catalog  WHERE szCatName = #ST", Bound(catalogue)))
    rc = scan.Get(GET_FIRST, &found);
  if (rc == 0) {
    scan.ShowError();
    scan.Free();
    return 0;
  }
  if (rc == 1) id = found;
  return scan.Free();
}

long CFunctGrp::GetBehavId(CString behaviour, short& id) {
  id = -1;
  // An empty name counts as success without a behaviour: the result is 1 and id is -1, even with
  // no connection. Callers test the id as well.
  if (behaviour.IsEmpty()) return 1;
  CSqlUser* connection = GetConnection();
  if (!connection) return 0;
  CQuery query(connection);
  return query.SelectOne("SELECT nIdBehav FROM Behav  WHERE szBehavName = #ST", Bound(behaviour), &id);
}

// ---- Occurrences ----

UINT CFunctGrp::SetCount(UINT count) {
  CSingleLock lock(&m_lock, TRUE);
  // Accepts 1 to 32000. On a group with count 1, SetCount(5) returns 1 and stores 5; SetCount(0)
  // returns 4294967295, which is -1 as UINT, and stores nothing.
  if (count < 1 || count > kMaxCount) return static_cast<UINT>(-1);
  const UINT previous = m_nCount;
  m_nCount = count;
  return previous;
}
UINT CFunctGrp::GetCount() {
  CSingleLock lock(&m_lock, TRUE);
  return m_nCount;
}
UINT CFunctGrp::IncrementCount() {
  CSingleLock lock(&m_lock, TRUE);
  // Returns the new count, where SetCount returns the previous one.
  return ++m_nCount;
}
UINT CFunctGrp::DecrementCount() {
  CSingleLock lock(&m_lock, TRUE);
  return --m_nCount;
}

// ---- Requested behaviours ----

namespace {

// Two objects with the same id count as the same behaviour, whatever their addresses. Entries are
// dereferenced unchecked, so the list must never hold null; callers hold m_lock while they use the
// index.
INT_PTR FindBehav(const CArray<CKelBehav*, CKelBehav*>& list, short id) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    if (list[i]->GetId() == id) return i;
  }
  return -1;
}

// A behaviour of the name loaded; null when the name is not in Behav (an
// unknown name is not a behaviour of the group) or the read failed.
CKelBehav* LoadedBehav(CSqlUser* connection, const CString& name, WORD count) {
  auto* behaviour = new CKelBehav(connection, name, count);
  if (behaviour->Load() != 1) {
    delete behaviour;
    return nullptr;
  }
  return behaviour;
}

}  // namespace

// Ownership depends on the outcome. With a new id the list keeps the pointer and deletes it later;
// with a known id only the count is added and the caller still owns the argument. With 2 stored
// and 3 passed, the result is 5 and the list does not grow.
int CFunctGrp::AddRequestedBehav(CKelBehav* behaviour) {
  if (!behaviour) return -1;
  CSingleLock lock(&m_lock, TRUE);
  const INT_PTR at = FindBehav(m_aRequestedBehavs, behaviour->GetId());
  if (at >= 0) {
    CKelBehav* stored = m_aRequestedBehavs[at];
    stored->SetCount(static_cast<WORD>(stored->GetCount() + behaviour->GetCount()));
    return stored->GetCount();
  }
  m_aRequestedBehavs.Add(behaviour);
  return behaviour->GetCount();
}

int CFunctGrp::AddRequestedBehav(CString name, WORD count) {
  // The database read comes before the lock, so this method does not make other threads wait for
  // it.
  CKelBehav* behaviour = LoadedBehav(GetConnection(), name, count);
  if (!behaviour) return -1;
  CSingleLock lock(&m_lock, TRUE);
  const int result = AddRequestedBehav(behaviour);
  // The id is surely in the list by now, so the index is valid. If another object is stored under
  // it, the counts were merged and the new object is surplus. The lock spans both steps so that
  // the entry cannot change between them.
  if (m_aRequestedBehavs[FindBehav(m_aRequestedBehavs, behaviour->GetId())] != behaviour) delete behaviour;
  return result;
}

// Lowers the stored count or, when nothing would remain, drops the entry. With 5 stored, removing
// 2 returns 3, and removing 5 or more returns 0. An id that is not in the list gives -1.
int CFunctGrp::RemoveRequestedBehav(CKelBehav* behaviour) {
  if (!behaviour) return -1;
  CSingleLock lock(&m_lock, TRUE);
  const INT_PTR at = FindBehav(m_aRequestedBehavs, behaviour->GetId());
  if (at < 0) return -1;
  CKelBehav* stored = m_aRequestedBehavs[at];
  if (stored->GetCount() > behaviour->GetCount()) {
    stored->SetCount(static_cast<WORD>(stored->GetCount() - behaviour->GetCount()));
    return stored->GetCount();
  }
  // A caller may pass the stored object itself; it then leaves the list undeleted and belongs to
  // the caller again.
  if (stored != behaviour) delete stored;
  m_aRequestedBehavs.RemoveAt(at);
  return 0;
}

int CFunctGrp::RemoveRequestedBehav(CString name, WORD count) {
  CKelBehav* behaviour = LoadedBehav(GetConnection(), name, count);
  if (!behaviour) return -1;
  const int result = RemoveRequestedBehav(behaviour);
  // The temporary only carries id and count and is never the stored object, so it is freed
  // whatever the outcome.
  delete behaviour;
  return result;
}

void CFunctGrp::RemoveAllRequestedBehavs() {
  CSingleLock lock(&m_lock, TRUE);
  for (INT_PTR i = 0; i < m_aRequestedBehavs.GetSize(); ++i) delete m_aRequestedBehavs[i];
  m_aRequestedBehavs.RemoveAll();
}

int CFunctGrp::GetRequestedBehavCount(CKelBehav* behaviour) {
  if (!behaviour) return -1;
  CSingleLock lock(&m_lock, TRUE);
  const INT_PTR at = FindBehav(m_aRequestedBehavs, behaviour->GetId());
  // -1 means not requested, which differs from a behaviour stored with count 0.
  return at < 0 ? -1 : m_aRequestedBehavs[at]->GetCount();
}

int CFunctGrp::GetRequestedBehavCount(CString name) {
  CKelBehav* behaviour = LoadedBehav(GetConnection(), name, 0);
  if (!behaviour) return -1;
  const int result = GetRequestedBehavCount(behaviour);
  delete behaviour;
  return result;
}

int CFunctGrp::GetRequestedBehavsCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_aRequestedBehavs.GetSize());
}

CKelBehav* CFunctGrp::GetRequestedBehavAt(int index) {
  CSingleLock lock(&m_lock, TRUE);
  // The pointer still belongs to the group and dies with its entry; an index out of range gives
  // null.
  return index >= 0 && index < m_aRequestedBehavs.GetSize() ? m_aRequestedBehavs[index] : nullptr;
}

// ---- Fixed answers ----

long CFunctGrp::GetMatchingReferenceId(short&) { return CReference::kNoCharact; }

int CFunctGrp::ReleaseShape(short typeBits) {
  // The two tests give four codes: 0x4000 gives 1, 0x4800 gives 2, 0x0800 gives 3 and 0 gives 0. A
  // negative short is harmless here, as sign extension only sets bits above the tested ones.
  const bool article = (typeBits & 0xC000) != 0, released = (typeBits & 0x800) != 0;
  if (article) return released ? 2 : 1;
  return released ? 3 : 0;
}
