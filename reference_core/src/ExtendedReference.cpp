/*
 * Builds, copies, clears and reads a reference that adds its own fields and collections to the
 * base CReference. Characteristic records, components, family behaviours and rules are owned:
 * copying clones the records, behaviours and rules, and the destructor frees what is held through
 * Init and DeleteOwned. Symbols, the technical document name and components are loaded when first
 * asked for, while the plain getters return what the fields hold. InitOwnFields and DeleteOwned
 * take no lock themselves, so a caller sharing the object must hold m_lock.
 */
#include "kelvane/ExtendedReference.h"

#include "framework/Exception.h"
#include "kelvane/BehavRule.h"
#include "kelvane/FamilyBehav.h"
#include "kelvane/SimpleReference.h"
#include "win32/WinClipboard.h"

IMPLEMENT_DYNCREATE(CExtendedReference, CReference)

WORD CExtendedReference::m_cfPrivateNatif = 0;

namespace {

// RegisterClipboardFormat returns 0 on failure, so a failed registration is tried again by the
// next constructor that gets here. Registering the same name twice yields the same id.
void RegisterNatif() {
  // The numeric key format keeps the base's name ("Ulvarn Reference key"):
  // the base constructor has always registered it before this one runs.
  if (CExtendedReference::m_cfPrivateNatif == 0)
    CExtendedReference::m_cfPrivateNatif = static_cast<WORD>(RegisterClipboardFormat("Ulvarn Extended Reference"));
}

}  // namespace

// The 10 given to each map is its block size for growth, not a limit on the number of entries.
CExtendedReference::CExtendedReference(CSqlUser* connection, short id)
    : CReference(connection, id), m_mapCaracts(10), m_mapComponents(10) {
  CSingleLock lock(&m_lock, TRUE);
  InitOwnFields();
  RegisterNatif();
}

CExtendedReference::CExtendedReference(CSqlUser* connection, CString providerName, CString catalogueName,
                                       CString name)
    : CReference(connection, providerName, catalogueName, name), m_mapCaracts(10), m_mapComponents(10) {
  CSingleLock lock(&m_lock, TRUE);
  InitOwnFields();
  RegisterNatif();
}

// Takes only the base part from the user reference. Id and load marks are reset after the base
// assignment, so the new object counts as having no id and nothing loaded on the given connection.
CExtendedReference::CExtendedReference(CSqlUser* connection, const CSimpleReference& user)
    : CExtendedReference() {
  CReference::operator=(user);
  CSingleLock lock(&m_lock, TRUE);
  m_pConnection = connection, m_nId = -1, m_wLoaded = 0;
  InitOwnFields();
}

// Delegating to the default constructor first gives AppendCollections empty collections to add to.
CExtendedReference::CExtendedReference(const CExtendedReference& other) : CExtendedReference() {
  CReference::operator=(other);
  CopyOwnFields(other);
  AppendCollections(other);
}

CExtendedReference& CExtendedReference::operator=(const CExtendedReference& other) {
  // Needed for more than speed: AppendCollections adds to the arrays while looping up to the other
  // object's size, so with both the same object the behaviour loop would never reach its end.
  if (this == &other) return *this;
  CReference::operator=(other);
  CopyOwnFields(other);
  AppendCollections(other);
  return *this;
}

CExtendedReference::~CExtendedReference() { CExtendedReference::Init(); }

// Sets texts to empty and numbers to -1, the value that stands for not set. Collections are not
// touched.
void CExtendedReference::InitOwnFields() {
  m_sLocalRef.Empty(), m_sShortLabel.Empty(), m_sPrice2.Empty(), m_sClassName.Empty();
  m_sTechDocFileName.Empty(), m_sSymMultiName.Empty(), m_sSymUniName.Empty();
  m_sPictureFileName.Empty(), m_sDrawingFileName.Empty();
  m_nUnit = m_nIdCard = m_nIdBehFamPro = m_nIdBehFamAccess = m_nIdBehGrp = -1;
  m_nIdTechTree = m_nIdSymbol = m_nIdRefSubst = m_nCatalogPage = m_nHalfModuleNb = m_nTermStepNb = -1;
}

void CExtendedReference::CopyOwnFields(const CExtendedReference& other) {
  m_sLocalRef = other.m_sLocalRef, m_sShortLabel = other.m_sShortLabel, m_nUnit = other.m_nUnit;
  m_nIdCard = other.m_nIdCard, m_sPrice2 = other.m_sPrice2, m_nIdBehFamPro = other.m_nIdBehFamPro;
  m_nIdBehFamAccess = other.m_nIdBehFamAccess, m_nIdBehGrp = other.m_nIdBehGrp;
  m_sClassName = other.m_sClassName, m_nIdTechTree = other.m_nIdTechTree;
  m_sTechDocFileName = other.m_sTechDocFileName, m_nIdSymbol = other.m_nIdSymbol;
  m_nIdRefSubst = other.m_nIdRefSubst, m_nCatalogPage = other.m_nCatalogPage;
  m_nHalfModuleNb = other.m_nHalfModuleNb, m_nTermStepNb = other.m_nTermStepNb;
  m_sSymMultiName = other.m_sSymMultiName, m_sSymUniName = other.m_sSymUniName;
  m_sPictureFileName = other.m_sPictureFileName, m_sDrawingFileName = other.m_sDrawingFileName;
}

// Adds deep copies to what this object already holds and removes nothing first. Characteristics
// are the exception, since AddCaract replaces a record of the same name. Components are not
// copied.
void CExtendedReference::AppendCollections(const CExtendedReference& other) {
  POSITION pos = other.m_mapCaracts.GetStartPosition();
  while (pos) {
    CString name;
    void* record = nullptr;
    other.m_mapCaracts.GetNextAssoc(pos, name, record);
    AddCaract(static_cast<_SCaract*>(record));
  }
  m_aAccessIds.Append(other.m_aAccessIds);
  for (INT_PTR i = 0; i < other.m_aFamilyBehaviors.GetSize(); ++i)
    m_aFamilyBehaviors.Add(new CFamilyBehav(*other.m_aFamilyBehaviors[i]));
  for (INT_PTR i = 0; i < other.m_aRules.GetSize(); ++i) {
    // The rule is created with the placeholder id -1 and gets its real content from the assignment
    // that follows.
    auto* rule = new CBehavRule(other.m_pConnection, -1);
    *rule = *other.m_aRules[i];
    m_aRules.Add(rule);
  }
}

// Frees the owned objects and empties their containers, so that no pointer to a freed object
// remains and a second call does nothing. Init and Serialize call it with m_lock held.
void CExtendedReference::DeleteOwned() {
  POSITION caract = m_mapCaracts.GetStartPosition();
  while (caract) {
    CString name;
    void* record = nullptr;
    m_mapCaracts.GetNextAssoc(caract, name, record);
    delete static_cast<_SCaract*>(record);
  }
  m_mapCaracts.RemoveAll();
  // The ordered list holds every component once (the map may have lost one
  // of a repeated id).
  for (INT_PTR i = 0; i < m_aComponents.GetSize(); ++i) delete m_aComponents[i];
  // The list and the map point to the same components, so both are emptied but only the list is
  // used for deleting.
  m_aComponents.RemoveAll();
  m_mapComponents.RemoveAll();
  for (INT_PTR i = 0; i < m_aFamilyBehaviors.GetSize(); ++i) delete m_aFamilyBehaviors[i];
  m_aFamilyBehaviors.RemoveAll();
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) delete m_aRules[i];
  m_aRules.RemoveAll();
}

// The inner block releases the lock before the base Init runs.
void CExtendedReference::Init() {
  {
    CSingleLock lock(&m_lock, TRUE);
    m_sLocalRef.Empty(), m_sShortLabel.Empty(), m_sPrice2.Empty();
    m_nUnit = m_nIdCard = m_nIdBehFamPro = m_nIdBehFamAccess = m_nIdBehGrp = -1;
    m_nIdTechTree = m_nIdSymbol = m_nIdRefSubst = m_nCatalogPage = m_nHalfModuleNb = m_nTermStepNb = -1;
    DeleteOwned();
  }
  CReference::Init();
}

// ---- Plain accessors ----

CString CExtendedReference::GetLocalReference() { return ReadField(m_sLocalRef); }
CString CExtendedReference::GetShortLabel() { return ReadField(m_sShortLabel); }
short CExtendedReference::GetUnit() { return ReadField(m_nUnit); }
CString CExtendedReference::GetPrice2() { return ReadField(m_sPrice2); }
short CExtendedReference::GetProductBehavFamilyId() { return ReadField(m_nIdBehFamPro); }
void CExtendedReference::SetProductBehavFamilyId(short id) { WriteField(m_nIdBehFamPro, id); }
void CExtendedReference::GetCatalogPage(short& page) { page = ReadField(m_nCatalogPage); }
short CExtendedReference::GetCatalogPage() { return ReadField(m_nCatalogPage); }
void CExtendedReference::SetCatalogPage(short page) { WriteField(m_nCatalogPage, page); }
void CExtendedReference::GetHalfModuleNb(short& count) { count = ReadField(m_nHalfModuleNb); }
short CExtendedReference::GetHalfModuleNb() { return ReadField(m_nHalfModuleNb); }
void CExtendedReference::SetHalfModuleNb(short count) { WriteField(m_nHalfModuleNb, count); }
void CExtendedReference::GetTermStepNb(short& count) { count = ReadField(m_nTermStepNb); }
short CExtendedReference::GetTermStepNb() { return ReadField(m_nTermStepNb); }
CString CExtendedReference::GetClassName() { return ReadField(m_sClassName); }
short CExtendedReference::GetClass() { return ReadField(m_nClass); }
void CExtendedReference::SetClass(short value) { WriteField(m_nClass, value); }
short CExtendedReference::GetSymbolId() { return ReadField(m_nIdSymbol); }
short CExtendedReference::GetSubstReferenceId() { return ReadField(m_nIdRefSubst); }
short CExtendedReference::GetCardId() { return ReadField(m_nIdCard); }
short CExtendedReference::GetBehavGroupId() { return ReadField(m_nIdBehGrp); }
short CExtendedReference::GetAccessBehavFamilyId() { return ReadField(m_nIdBehFamAccess); }
short CExtendedReference::GetTechTreeId() { return ReadField(m_nIdTechTree); }

// This count and the next two report what is held at the moment and start no loading, unlike
// GetComponentCount.
int CExtendedReference::GetAccessIdCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_aAccessIds.GetSize());
}
int CExtendedReference::GetFamilyBehaviorCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_aFamilyBehaviors.GetSize());
}
int CExtendedReference::GetRuleCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_aRules.GetSize());
}

void CExtendedReference::SetSymbol(CString multiLine, CString singleLine) {
  CSingleLock lock(&m_lock, TRUE);
  m_sSymMultiName = multiLine, m_sSymUniName = singleLine;
}

// Loads on first use, before taking the lock. The result of LoadSymbols is not looked at, so after
// a failed load the caller simply receives what the two fields hold.
void CExtendedReference::GetSymbol(CString& multiLine, CString& singleLine) {
  if (!IsLoaded(LOADED_SYMBOLS)) LoadSymbols();
  CSingleLock lock(&m_lock, TRUE);
  multiLine = m_sSymMultiName, singleLine = m_sSymUniName;
}

CString CExtendedReference::GetTechnicalDocumentFileName() {
  if (!IsLoaded(LOADED_TECHDOC)) LoadTechDocument();
  return ReadField(m_sTechDocFileName);
}

// Counts the ordered list and not the map, so a component id that occurs twice counts as two.
int CExtendedReference::GetComponentCount() {
  if (!IsLoaded(LOADED_COMPONENTS)) BuildComponents();
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_aComponents.GetSize());
}

// Either of the two bits in 0xC000 makes it an article, and 0x800 makes it released. So 0x8800
// gives RELEASE_1, 0x4000 gives RELEASE_0, 0x800 alone gives RELEASE_2, and none of these bits
// gives RELEASE_UNDEFINED.
ReleaseShape CExtendedReference::GetReleaseShape() {
  const long bits = GetTypeBits();
  const bool article = (bits & 0xC000) != 0, released = (bits & 0x800) != 0;
  if (article) return released ? RELEASE_1 : RELEASE_0;
  return released ? RELEASE_2 : RELEASE_UNDEFINED;
}

// ---- Enable flags (as the user reference's) ----

void CExtendedReference::Enable(BOOL enable) { SetEnableBit(ENABLE_ENABLED, enable); }
BOOL CExtendedReference::IsEnable() { return HasEnableBit(ENABLE_ENABLED); }
void CExtendedReference::Mandatory(BOOL mandatory) { SetEnableBit(ENABLE_MANDATORY, mandatory); }
BOOL CExtendedReference::IsMandatory() { return HasEnableBit(ENABLE_MANDATORY); }
// Replaces the whole flag word, whereas Enable and Mandatory each address a single flag.
void CExtendedReference::SetEnableFlags(DWORD flags) { WriteField(m_dwEnableFlags, flags); }
DWORD CExtendedReference::GetEnableFlags() { return ReadField(m_dwEnableFlags); }

// ---- Behaviours and terminals ----

int CExtendedReference::GetTerminalCount(const CString& behaviour) {
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  if (!m_mapBehavsByName.Lookup(behaviour, found)) return -1;
  return static_cast<int>(static_cast<SBehTerm*>(found)->aTerminals.GetSize());
}

// An unknown behaviour gives an empty text, but a bad index within a known one throws. Valid
// indexes run from 0 to GetTerminalCount - 1.
CString CExtendedReference::GetTerminalAt(int index, const CString& behaviour) {
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  if (!m_mapBehavsByName.Lookup(behaviour, found)) return CString();
  const CStringArray& terminals = static_cast<SBehTerm*>(found)->aTerminals;
  if (index < 0 || index >= terminals.GetSize()) {
    // Released before the throw, so that handlers run without the lock.
    lock.Unlock();
    AfxThrowInvalidArgException();
  }
  return terminals[index];
}
