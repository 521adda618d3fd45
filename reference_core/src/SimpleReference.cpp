/*
 * Keeps one user reference in step with its row in the Ref table: it reads, inserts, updates and
 * deletes the row through CQuery, using the fields of the object as bound values. Load reads the
 * row and then the provider's name, and bits in m_wLoaded record which parts have been tried. An
 * object made from provider and name has the id -1 until ConvertToId finds the row or Add creates
 * one; Get, Modify and Delete select by that id. The queries run with m_lock held. Behaviours come
 * from the type bits, and panel names from the reference group.
 */
#include "kelvane/SimpleReference.h"

#include "Columns.h"
#include "kelvane/RefGrp.h"
#include "sqelta/Query.h"
#include "win32/WinClipboard.h"
#include "win32/WinModule.h"

using namespace kelvane;

IMPLEMENT_DYNAMIC(CSimpleReference, CReference)

WORD CSimpleReference::m_cfPrivateNatif = 0;

namespace {

constexpr const char* kUserCatalogue = "User";

// Ties one type bit to a behaviour name and to the string resource of its label.
struct SMarker {
  DWORD bit;
  const char* behaviour;
  UINT labelId;
};

// The first bit set decides.
constexpr SMarker kMarkers[] = {
    {0x10000UL, "-Device", 26226},  {0x20000UL, "-EIB", 26227},    {0x40000UL, "-Enclosu", 26228},
    {0x80000UL, "-Trunk", 26229},   {0x100000UL, "-Rail", 26230},  {0x200000UL, "-Upright", 26231},
    {0x400000UL, "-BusBar", 26232}, {0x800000UL, "-Termin", 26207}, {0x1000000UL, "-Recep", 26233},
};

// Tests the bits in table order: 0x30000 has both 0x10000 and 0x20000 and gives "-Device". The
// result is null when no bit of 0x1FF0000 is set. It points into the constant table, so the caller
// must not free it.
const SMarker* MarkerOf(long typeBits) {
  for (const SMarker& marker : kMarkers) {
    if (static_cast<DWORD>(typeBits) & marker.bit) return &marker;
  }
  return nullptr;
}

CString MarkerLabel(const SMarker& marker) {
  // The buffer starts as zeros, so a string that cannot be loaded gives an empty label.
  char text[256] = {};
  LoadString(tv::ThisModule(), marker.labelId, text, sizeof text);
  return CString(text);
}

constexpr WORD kUserDefined = 0x1;
// Four bits, one for each mounting from 0 to 3: 0x10, 0x20, 0x40 and 0x80.
constexpr WORD kMountingBits = 0xF0;

}  // namespace

// Sets defaults and stores the id without reading the row; that is left to Get or Load.
CSimpleReference::CSimpleReference(CSqlUser* connection, short id) : CReference(connection, id) {
  CSingleLock lock(&m_lock, TRUE);
  InitOwnFields();
  // A user reference always belongs to the catalogue "User", so that its
  // key (provider/User/name) names it whichever way it was made.
  m_sCatalogName = kUserCatalogue;
  // The format number is shared by all objects through the static member. Windows returns the same
  // number for the same name, so it need not be registered again.
  if (m_cfPrivateNatif == 0)
    m_cfPrivateNatif = static_cast<WORD>(RegisterClipboardFormat("Ulvarn Simple Reference"));
}

// The delegated constructor sets the defaults and the id -1; the provider and name stored here are
// what ConvertToId later searches by.
CSimpleReference::CSimpleReference(CSqlUser* connection, CString providerName, CString name)
    : CSimpleReference(connection, static_cast<short>(-1)) {
  CSingleLock lock(&m_lock, TRUE);
  m_sProviderName = providerName, m_sName = name;
}

// Starts from a default object and then assigns both halves, so copying and assignment share the
// same steps.
CSimpleReference::CSimpleReference(const CSimpleReference& other) : CSimpleReference() {
  CReference::operator=(other);
  CopyOwnFields(other);
}

CSimpleReference& CSimpleReference::operator=(const CSimpleReference& other) {
  if (this == &other) return *this;
  CReference::operator=(other);
  CopyOwnFields(other);
  return *this;
}

// Takes no lock itself; the constructor and Init call it with m_lock held. The value -1 stands for
// no id, and the flags fall back to the user bit with no mounting set.
void CSimpleReference::InitOwnFields() {
  m_nIdFunction = -1, m_nIdFamily = -1, m_nIdProductClass = -1, m_nIdSisterRef = -1;
  m_sPriceB.Empty();
  m_wFlags = kUserDefined;
  m_wStatus = STATUS_UNDETERMINED;
}

// Copies what this class adds, and the price. A new field of this class must be added here, or
// copies and assignments would lose it.
void CSimpleReference::CopyOwnFields(const CSimpleReference& other) {
  m_nIdFunction = other.m_nIdFunction, m_nIdFamily = other.m_nIdFamily;
  m_nIdProductClass = other.m_nIdProductClass, m_nIdSisterRef = other.m_nIdSisterRef;
  m_sPrice = other.m_sPrice, m_sPriceB = other.m_sPriceB;
  m_wFlags = other.m_wFlags;
}

void CSimpleReference::Init() {
  {
    // The inner block releases the lock before the base Init is called.
    CSingleLock lock(&m_lock, TRUE);
    InitOwnFields();
  }
  CReference::Init();
  // The base's defaults, and the status of a user reference.
  WriteField(m_wStatus, static_cast<WORD>(STATUS_UNDETERMINED));
}

// Puts the descriptive values back to their defaults but keeps the id, name, label and provider;
// Initialize clears those. The prices become "0.00" and not empty, as Add and Modify bind these
// texts to the price columns.
void CSimpleReference::Reset() {
  CSingleLock lock(&m_lock, TRUE);
  m_lTypeBits = -1, m_nIdFunction = -1, m_nIdFamily = -1;
  m_lEanBase = -1, m_lEan = -1, m_nServiceId = -1, m_nProductFamilyId = -1;
  m_nIdProductClass = -1, m_nIdSisterRef = -1;
  m_sPrice = "0.00", m_sPriceB = "0.00";
  m_wFlags = kUserDefined;
}

void CSimpleReference::Initialize(short providerId) {
  {
    // The block ends before Reset is called, since Reset takes the lock itself.
    CSingleLock lock(&m_lock, TRUE);
    m_nProviderId = providerId, m_nId = -1;
    m_sName.Empty(), m_sLabel.Empty();
  }
  Reset();
}

// ---- Own fields ----

void CSimpleReference::SetFunction(short id) { WriteField(m_nIdFunction, id); }
short CSimpleReference::GetFunction() { return ReadField(m_nIdFunction); }
void CSimpleReference::GetFunction(short& id) { id = ReadField(m_nIdFunction); }
void CSimpleReference::SetFamily(short id) { WriteField(m_nIdFamily, id); }
short CSimpleReference::GetFamily() { return ReadField(m_nIdFamily); }
void CSimpleReference::SetSisterId(short id) { WriteField(m_nIdSisterRef, id); }
short CSimpleReference::GetSisterId() { return ReadField(m_nIdSisterRef); }
// Price A has no separate member: it lives in m_sPrice, which Get fills from dPriceA. Price B has
// its own.
void CSimpleReference::SetPriceA(CString& price) { WriteField(m_sPrice, price); }
void CSimpleReference::GetPriceA(CString& price) { price = ReadField(m_sPrice); }
void CSimpleReference::SetPriceB(const CString& price) { WriteField(m_sPriceB, price); }
CString CSimpleReference::GetPriceB() { return ReadField(m_sPriceB); }
void CSimpleReference::SetProductClass(short id) { WriteField(m_nIdProductClass, id); }
short CSimpleReference::GetProductClass() { return ReadField(m_nIdProductClass); }
WORD CSimpleReference::GetFlags() { return ReadField(m_wFlags); }
BOOL CSimpleReference::IsUserDefinedReference() { return (GetFlags() & kUserDefined) != 0; }

// Clears all four mounting bits before setting one, so at most one is set and the user bit
// survives: flags 0x21 with mounting 3 become 0x81. A value outside 0 to 3 leaves no mounting set.
void CSimpleReference::SetMounting(short mounting) {
  CSingleLock lock(&m_lock, TRUE);
  m_wFlags &= static_cast<WORD>(~kMountingBits);
  if (mounting >= 0 && mounting <= 3) m_wFlags |= static_cast<WORD>(0x10 << mounting);
}

// Returns the position of the lowest mounting bit, so 0x40 gives 2. The result 0 stands both for
// bit 0x10 and for no mounting at all.
short CSimpleReference::GetMounting() {
  const WORD flags = GetFlags();
  for (short m = 0; m <= 3; ++m) {
    if (flags & (0x10 << m)) return m;
  }
  return 0;
}

// The user bit overrides whatever type the base class would report.
ReferenceType CSimpleReference::GetType() {
  if (IsUserDefinedReference()) return REF_USER;
  return CReference::GetType();
}

// A user reference has no sister reference object to ask.
void CSimpleReference::GetHalfModuleNb(short& count) { count = 0; }
short CSimpleReference::GetHalfModuleNb() { return 0; }
void CSimpleReference::GetTermStepNb(short& count) { count = 0; }
short CSimpleReference::GetTermStepNb() { return 0; }

// ---- Enable flags ----

void CSimpleReference::Enable(BOOL enable) { SetEnableBit(ENABLE_ENABLED, enable); }
BOOL CSimpleReference::IsEnable() { return HasEnableBit(ENABLE_ENABLED); }
void CSimpleReference::Mandatory(BOOL mandatory) { SetEnableBit(ENABLE_MANDATORY, mandatory); }
BOOL CSimpleReference::IsMandatory() { return HasEnableBit(ENABLE_MANDATORY); }
// Replaces the whole set of flags, whereas Enable and Mandatory each change a single one.
void CSimpleReference::SetEnableFlags(DWORD flags) { WriteField(m_dwEnableFlags, flags); }
DWORD CSimpleReference::GetEnableFlags() { return ReadField(m_dwEnableFlags); }

// ---- The row ----

BOOL CSimpleReference::Get() {
  if (IsLoaded(LOADED_REF)) return TRUE;
  CSingleLock lock(&m_lock, TRUE);
  // Leaves before LOADED_REF is set, so a call without a connection can be repeated once there is
  // one.
  if (!m_pConnection) return FALSE;
  // The columns are read into locals and copied to the members after rc has been checked, so a
  // missing row leaves the members as they were. The widths must match the columns, because the
  // query writes through these addresses in the order of the select list.
  LONG typeBits = 0, eanBase = 0, ean = 0;
  short provider = 0, function = 0, family = 0, service = 0, productFamily = 0, productClass = 0, sister = 0;
  short flags = 0;
  TextColumn name, label;
  CountedColumn priceA, priceB;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(
      "SELECT nRefType, szRef, szRefLabel, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, "
      "nIdService, nIdProductFamily, nIdProductClass, nIdSisterRef, STRING(dPriceA), STRING(dPriceB), nFlags "
      "FROM Ref   WHERE nIdRef = #SI ",
      static_cast<int>(m_nId), &typeBits, name.s, label.s, &provider, &function, &family, &eanBase, &ean,
      &service, &productFamily, &productClass, &sister, priceA.b, priceB.b, &flags);
  // A failed read still counts as done: later accessors do not retry.
  m_wLoaded |= LOADED_REF;
  if (rc != 1) return FALSE;
  m_lTypeBits = typeBits, m_sName = name.Text(20), m_sLabel = label.Text(82);
  m_nProviderId = provider, m_nIdFunction = function, m_nIdFamily = family;
  m_lEanBase = eanBase, m_lEan = ean, m_nServiceId = service, m_nProductFamilyId = productFamily;
  m_nIdProductClass = productClass, m_nIdSisterRef = sister;
  m_sPrice = priceA.Text().Left(14), m_sPriceB = priceB.Text().Left(14);
  m_wFlags = static_cast<WORD>(flags);
  return TRUE;
}

// Looks up the company by m_nProviderId. If there is no such row, rc is 100: the previous name
// stays and the result is TRUE.
BOOL CSimpleReference::SetProviderName() {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  TextColumn name;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne("SELECT szShortCompanyName FROM Company  WHERE nIdCompany = #SI",
                                  static_cast<int>(m_nProviderId), name.s);
  if (rc == 1) m_sProviderName = name.Text(42);
  // A missing company is no failure.
  return rc != 0;
}

BOOL CSimpleReference::LoadProvider() {
  if (IsLoaded(LOADED_PROVIDER)) return TRUE;
  const BOOL ok = SetProviderName();
  // Marked whatever the outcome, so the lookup runs once; later calls return TRUE without a query.
  MarkLoaded(LOADED_PROVIDER);
  return ok;
}

BOOL CSimpleReference::Load() {
  {
    CSingleLock lock(&m_lock, TRUE);
    if (m_wLoaded & LOADED_ALL) return TRUE;
    // Set before the work begins, so a second or nested call returns at once instead of loading
    // again.
    m_wLoaded |= LOADED_ALL;
  }
  BOOL ok = TRUE;
  if (!IsLoaded(LOADED_REF)) ok = Get() && ok;
  // Has to follow Get, which supplies the provider id. The call stands to the left of &&, so it
  // runs even when Get has failed, and the failure is still reported.
  if (!IsLoaded(LOADED_PROVIDER)) ok = LoadProvider() && ok;
  return ok;
}

// Finds the id by the provider's short company name and the reference name. The result is the
// query's code: 1 stores the id found, 100 means no such row and sets the id to -1, and other
// codes leave the id alone.
long CSimpleReference::ConvertToId() {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return 0;
  short id = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(
      "SELECT nIdRef FROM Ref, Company  WHERE Company.nIdCompany = Ref.nIdProvider    AND szShortCompanyName = "
      "#ST    AND szRef = #ST",
      Bound(m_sProviderName), Bound(m_sName), &id);
  if (rc == 1) m_nId = id;
  if (rc == 100) m_nId = -1;
  return rc;
}

BOOL CSimpleReference::Exist() {
  {
    // The block releases the lock before ConvertToId takes it. A known id answers without a query,
    // and an empty name cannot be looked up. A successful lookup also leaves the id in m_nId.
    CSingleLock lock(&m_lock, TRUE);
    if (m_nId != -1) return TRUE;
    if (m_sName.IsEmpty()) return FALSE;
  }
  return ConvertToId() != 100;
}

// The texts as the admin columns hold them (CHAR(n) and the price columns).
BOOL CSimpleReference::Add() {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  CQuery query(m_pConnection);
  // The upper limit is the largest value a short can hold, so the cast to m_nId loses nothing.
  long id = 0, low = 1, high = 32767;
  if (!query.NewRangeId("nIdRef", "Ref", &id, &low, &high)) return FALSE;
  // Assigned before the INSERT, which binds it as its first value.
  m_nId = static_cast<short>(id);
  // The type bits are bound as 32 bits: the marker bits lie above the
  // first 16.
  return query.Query(
      "INSERT INTO Ref ( nIdRef, nRefType, szRef, szRefLabel,   nIdProvider, nIdFunction, nIdFamily,   "
      "lRefEanBase, lRefEan,   nIdService, nIdProductFamily, nIdProductClass,   nIdSisterRef,   dPriceA, dPriceB,  "
      " nFlags ) VALUES (\t#SI, #LI, #ST, #ST,           #SI, #SI, #SI,           #LI, #LI,           #SI , #SI, "
      "#SI,           #SI,           #ST, #ST,           #SI )",
      static_cast<int>(m_nId), static_cast<int>(m_lTypeBits), Bound(m_sName), Bound(m_sLabel),
      static_cast<int>(m_nProviderId), static_cast<int>(m_nIdFunction), static_cast<int>(m_nIdFamily),
      static_cast<int>(m_lEanBase), static_cast<int>(m_lEan), static_cast<int>(m_nServiceId),
      static_cast<int>(m_nProductFamilyId), static_cast<int>(m_nIdProductClass), static_cast<int>(m_nIdSisterRef),
      Bound(m_sPrice), Bound(m_sPriceB), static_cast<int>(m_wFlags));
}

BOOL CSimpleReference::Modify() {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  CQuery query(m_pConnection);
  // The values are bound by position, so their order must follow the markers. The id comes last
  // here, for the WHERE clause, while in Add it comes first.
  return query.Query(
      "UPDATE Ref SET nRefType = #LI, szRef = #ST, szRefLabel = #ST, nIdProvider = #SI, nIdFunction = #SI, "
      "nIdFamily = #SI, lRefEanBase = #LI, lRefEan = #LI, nIdService = #SI, nIdProductFamily = #SI, "
      "nIdProductClass = #SI, nIdSisterRef = #SI, dPriceA = #ST, dPriceB = #ST, nFlags = #SI  WHERE nIdRef = #SI",
      static_cast<int>(m_lTypeBits), Bound(m_sName), Bound(m_sLabel), static_cast<int>(m_nProviderId),
      static_cast<int>(m_nIdFunction), static_cast<int>(m_nIdFamily), static_cast<int>(m_lEanBase),
      static_cast<int>(m_lEan), static_cast<int>(m_nServiceId), static_cast<int>(m_nProductFamilyId),
      static_cast<int>(m_nIdProductClass), static_cast<int>(m_nIdSisterRef), Bound(m_sPrice), Bound(m_sPriceB),
      static_cast<int>(m_wFlags), static_cast<int>(m_nId));
}

BOOL CSimpleReference::Delete() {
  CSingleLock lock(&m_lock, TRUE);
  if (!m_pConnection) return FALSE;
  CQuery query(m_pConnection);
  short used = -1;
  const long rc =
      query.SelectOne("SELECT nIdRef FROM MacroComp WHERE nIdRef = #SI", static_cast<int>(m_nId), &used);
  // The code 100 means that no macro contains the reference. A row found, or a failed query, keeps
  // the reference from being deleted.
  if (rc != 100) return FALSE;
  return query.Query("DELETE FROM Ref WHERE nIdRef = #SI", static_cast<int>(m_nId));
}

// ---- Behaviour and panels ----

BOOL CSimpleReference::SetBehavs() {
  if (IsLoaded(LOADED_BEHAVS)) return TRUE;
  const SMarker* marker = MarkerOf(GetTypeBits());
  // Without a marker bit nothing is recorded as loaded, so a later call looks at the type bits
  // again.
  if (!marker) return FALSE;
  // A type with 0x200000 as its first marker bit gets "-Upright" with the label from string 26231.
  // The loaded mark set afterwards keeps a second call from adding it twice.
  AddBehav(-1, marker->behaviour, MarkerLabel(*marker), CString());
  MarkLoaded(LOADED_BEHAVS);
  return TRUE;
}

// The argument is not used. The group is looked up by the id written as text, so 57 is searched as
// "57". The lookup is repeated on each call, and the result is also stored through SetPanelNames.
CString CSimpleReference::GetPanelNames(int) {
  CString id;
  id.Format("%d", static_cast<int>(GetRefId()));
  CSqlUser* connection = GetConnection();
  const short group = FindRefGrp(connection, id, 0, 0, 1);
  CString panels;
  GetRefGrpPanels(connection, group, panels);
  SetPanelNames(panels);
  return panels;
}

// Splits the comma-separated text and appends the parts to names without clearing it; the return
// value counts what this call added. "A,B" adds two entries, and an empty text adds none.
short CSimpleReference::GetPanelNames(CStringArray& names, int which) {
  const CString panels = GetPanelNames(which);
  short appended = 0;
  int start = 0;
  // The <= lets a trailing comma yield an empty last entry: for "A," the second pass starts at 2,
  // which equals the length, and adds "".
  while (start <= panels.GetLength() && !panels.IsEmpty()) {
    const int comma = panels.Find(',', start);
    const int end = comma < 0 ? panels.GetLength() : comma;
    names.Add(panels.Mid(start, end - start));
    ++appended;
    if (comma < 0) break;
    start = comma + 1;
  }
  return appended;
}
