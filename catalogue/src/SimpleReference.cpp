/*
 * Keeps one article of the user catalogue in step with its row in table Ref. Get finds the id from
 * provider and part name when it is still -1, then reads the row; Add, Modify and Delete write
 * through the same connection. Provider, service, family, category and behaviour are separate
 * parts, each loaded by its own method and noted in m_wLoaded. The behaviour is not stored but
 * derived from the type bits, so a change of the bits goes through SetTypeBits. Half modules and
 * panels come from a reference group, found by way of the sister reference's name.
 */
#include "select/SimpleReference.h"

#include "Rows.h"
#include "ReferenceParts.h"
#include "select/Connection.h"
#include "select/RefGrp.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"
#include "win32/WinModule.h"

#include <cstdint>

using namespace selectlib;

IMPLEMENT_DYNAMIC(CSimpleReference, CObject)

namespace {

constexpr const char* kUserCatalog = "User";

// One kind of user article: the type bit that marks it, the behaviour it brings and that
// behaviour's label.
struct SUserKind {
  unsigned long bit;
  const char* behaviour;
  unsigned int labelId;
  const char* label;  // the text of the string table, when it lacks the id
};

// Tested in this order: the first bit set decides.
constexpr SUserKind kKinds[] = {
    {0x10000UL, "-Device", 26305, "Produkt"},      {0x20000UL, "-EIB", 26306, "EIB"},
    {0x40000UL, "-Enclosu", 26307, "Skap"},        {0x80000UL, "-Trunk", 26308, "Kabelkanal"},
    {0x100000UL, "-Rail", 26309, "DIN-skinne"},    {0x200000UL, "-Upright", 26310, "DIN-skinne"},
    {0x400000UL, "-BusBar", 26311, "Samleskinner"}, {0x800000UL, "-Termin", 26330, "Klemmer"},
    {0x1000000UL, "-Recep", 26334, "Mottaker"},
};

// The bits are tried in table order, so 0x30000, which has the first two set, gives "-Device".
// Null when none of the listed bits is set.
const SUserKind* FindKind(unsigned long typeBits) {
  for (const SUserKind& kind : kKinds) {
    if (typeBits & kind.bit) return &kind;
  }
  return nullptr;
}

CString KindLabel(const SUserKind& kind) {
  char text[256] = {};
  if (LoadString(tv::ThisModule(), kind.labelId, text, sizeof text) <= 0) return CString(kind.label);
  return CString(text);
}

// The admin columns are CHAR(n): a longer text is cut as the engine would.
CString Fit(const CString& text, int length) { return text.GetLength() > length ? text.Left(length) : text; }

}  // namespace

// The outputs change only when a kind is found. behaviour then points into the constant table, so
// the caller must not free it.
bool UserKindOf(unsigned long typeBits, const char*& behaviour, unsigned int& labelId) {
  const SUserKind* kind = FindKind(typeBits);
  if (!kind) return false;
  behaviour = kind->behaviour, labelId = kind->labelId;
  return true;
}

CSimpleReference::CSimpleReference() { m_csCatalogName = kUserCatalog; }

CSimpleReference::CSimpleReference(CSqlUser* connection, short id) : CReference(connection, id) {
  m_csCatalogName = kUserCatalog;
  Get();
}

CSimpleReference::CSimpleReference(const CString& provider, const CString& name, unsigned short count,
                                   CSqlUser* connection)
    : CReference(provider, kUserCatalog, name, count, connection ? connection : GetAdminConnection()),
      m_csPrice2() {
  Get();
}

CSimpleReference::CSimpleReference(const CSimpleReference& other) : CReference() {
  operator=(other);
  Get();
}

CSimpleReference& CSimpleReference::operator=(const CSimpleReference& other) {
  if (this == &other) return *this;
  CReference::operator=(other);
  CopyOwn(other);
  return *this;
}

CSimpleReference::~CSimpleReference() = default;

// A new field of this class must be added here, or both copy construction and assignment lose it.
void CSimpleReference::CopyOwn(const CSimpleReference& o) {
  m_csLocalRef = o.m_csLocalRef, m_nFunctionId = o.m_nFunctionId, m_nUserFamilyId = o.m_nUserFamilyId;
  m_nProductClassId = o.m_nProductClassId, m_nSisterRefId = o.m_nSisterRefId, m_csPrice2 = o.m_csPrice2;
  m_wFlags = o.m_wFlags;
}

// -1 stands for no link in the four id fields; USERREF_OWN makes GetType answer REF_USER.
void CSimpleReference::SetOwnDefaults() {
  m_csLocalRef.Empty();
  m_nFunctionId = m_nUserFamilyId = m_nProductClassId = m_nSisterRefId = -1;
  m_wFlags = USERREF_OWN;
  m_wStatus = 0x08;
}

void CSimpleReference::SetTypeBits(unsigned long bits) {
  // Keeps the low 32 bits where unsigned long is wider.
  m_dwType = bits & 0xFFFFFFFFUL;
  // The one behaviour follows the kind.
  DeleteBehavs();
  // Without clearing this bit SetBehavs would take the emptied list as loaded and answer 0.
  m_wLoaded &= static_cast<unsigned short>(~PART_BEHAVS);
}

ReferenceType CSimpleReference::GetType() {
  if (m_wFlags & USERREF_OWN) return REF_USER;
  return CReference::GetType();
}

// Looks the id up by the provider's short name and the part name, and returns SelectOne's code. A
// row sets the id, 100 (no row) resets it to -1, and any other code leaves it as it was.
long CSimpleReference::ConvertToId() {
  if (!m_pConnection) return 0;
  short id = -1;
  CQuery query(m_pConnection);
  const long rc = query.SelectOne(
      "SELECT nIdRef FROM Ref, Company  WHERE Company.nIdCompany = Ref.nIdProvider    AND szShortCompanyName = #ST  "
      "  AND szRef = #ST",
      Arg(m_csProviderName), Arg(m_csName), &id);
  if (rc == 1) m_nId = id;
  if (rc == 100) m_nId = -1;
  return rc;
}

int CSimpleReference::Exist() {
  // A known id is enough and no query is made; only with -1 is the name looked up.
  if (m_nId != -1) return 1;
  return !m_csName.IsEmpty() && ConvertToId() == 1 ? 1 : 0;
}

int CSimpleReference::Get() {
  if (m_wLoaded & PART_REF) return 1;
  if (!m_pConnection) return 0;
  // The row is read by id, so an id of -1 must first be found from provider and name.
  if (m_nId == -1) {
    const long rc = ConvertToId();
    if (rc == 100 || rc == 0) return 0;
  }
  LONG type = 0, eanBase = 0, ean = 0;
  short provider = 0, function = 0, family = 0, service = 0, productFamily = 0, productClass = 0, categ = 0;
  short sister = 0, flags = 0;
  TextBuf name, label, local;
  CountedBuf price, price2;
  CQuery query(m_pConnection);
  // The marker's value comes first, then one output per selected column in the same order. A
  // column added to the text needs its output at the same place.
  const long rc = query.SelectOne(
      "SELECT nRefType, szRef, szRefLabel, szLocalRef, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, "
      "nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, STRING(dPriceA), STRING(dPriceB), "
      "nFlags FROM Ref   WHERE nIdRef = #SI ",
      m_nId, &type, name.s, label.s, local.s, &provider, &function, &family, &eanBase, &ean, &service,
      &productFamily, &productClass, &categ, &sister, price.b, price2.b, &flags);
  if (rc == 1) {
    // Through uint32_t, so that a LONG with its top bit set is not sign-extended in a wider
    // unsigned long. SetTypeBits also drops a behaviour derived from the former bits.
    SetTypeBits(static_cast<std::uint32_t>(type));
    m_csName = Cut(name.s, 20), m_csLabel = Cut(label.s, 82), m_csLocalRef = Cut(local.s, 30);
    m_nProviderId = provider, m_nFunctionId = function, m_nUserFamilyId = family;
    m_lEanBase = eanBase, m_lEan = ean, m_nServiceId = service, m_nFamilyId = productFamily;
    m_nProductClassId = productClass, m_nCategId = categ, m_nSisterRefId = sister;
    m_csPrice = price.Text(), m_csPrice2 = price2.Text();
    m_wFlags = static_cast<unsigned short>(flags);
  }
  MarkLoaded(PART_REF, EV_REF);
  return rc == 1 ? 1 : 0;
}

int CSimpleReference::Load() {
  if (m_wLoaded & PART_LOAD) return 1;
  m_wLoaded |= PART_LOAD;
  if (!(m_wLoaded & PART_REF)) return Get();
  if (!(m_wLoaded & PART_PROVIDER)) return LoadProvider();
  return 1;
}

int CSimpleReference::SetProviderName() {
  if (!m_pConnection) return 0;
  TextBuf name;
  CQuery query(m_pConnection);
  const long rc =
      query.SelectOne("SELECT szShortCompanyName FROM Company  WHERE nIdCompany = #SI", m_nProviderId, name.s);
  if (rc == 1) m_csProviderName = Cut(name.s, 42);
  return rc == 0 ? 0 : 1;
}

int CSimpleReference::LoadProvider() {
  if (m_wLoaded & PART_PROVIDER) return 1;
  const int rc = SetProviderName();
  MarkLoaded(PART_PROVIDER, EV_PROVIDER);
  return rc;
}

int CSimpleReference::LoadServices() {
  if (m_wLoaded & PART_SERVICES) return 1;
  if (!m_pConnection) return 0;
  // An error leaves the part unmarked, so the next call tries again. A missing row counts as
  // loaded and keeps the service fields as they were.
  if (!ReadServiceRow(m_pConnection, this,
                      "SELECT szServName, szServLabel, tStudyQuenor, tMountingQuenor, tWiringQuenor, tInstallQuenor, "
                      "STRING(dMountingCostQuenor), STRING(dWiringCostQuenor) FROM Service WHERE nIdService = #SI",
                      m_nServiceId, m_csServName, m_csServLabel, m_csService))
    return 0;
  MarkLoaded(PART_SERVICES, EV_SERVICES);
  return 1;
}

int CSimpleReference::LoadProductFamily() {
  TextBuf f;
  // The marker takes the family id, not the article's. Because of the join with Ref, a family that
  // no article uses gives no row, and the name stays as it was.
  const long rc = SelectPartRow(m_pConnection,
                                "SELECT szProductFamilyName FROM Ref, ProductFamily  WHERE Ref.nIdProductFamily "
                                "= ProductFamily.nIdProductFamily    AND Ref.nIdProductFamily = #SI",
                                m_nFamilyId, f.s);
  if (rc == 1) m_csFamilyName = Cut(f.s, 42);
  MarkLoaded(PART_FAMILY, EV_FAMILY);
  return rc == 1 ? 1 : 0;
}

int CSimpleReference::LoadProductCateg() {
  TextBuf n, l;
  const long rc = SelectPartRow(m_pConnection,
                                "SELECT szCategName, szCategLabel FROM Ref, Categ  WHERE Ref.nIdCateg = "
                                "Categ.nIdCateg    AND Ref.nIdCateg = #SI",
                                m_nCategId, n.s, l.s);
  if (rc == 1) m_csCategName = Cut(n.s, 10), m_csCategLabel = Cut(l.s, 42);
  MarkLoaded(PART_CATEG, EV_CATEG);
  return rc == 1 ? 1 : 0;
}

int CSimpleReference::SetBehavs() {
  // Loaded once: every later call finds the behaviour in place, so its count
  // stays 1 however often the behaviours are asked for.
  if (m_wLoaded & PART_BEHAVS) return m_mapBehavs.IsEmpty() ? 0 : 1;
  const SUserKind* kind = FindKind(GetTypeBits());
  // Without a kind the part stays unmarked, so the next call looks at the bits again.
  if (!kind) return 0;
  AddBehav(-1, kind->behaviour, KindLabel(*kind));
  MarkLoaded(PART_BEHAVS, EV_BEHAVS);
  return 1;
}

int CSimpleReference::Complete() { return SetBehavs() ? 1 : 0; }

void CSimpleReference::Init() {
  SetOwnDefaults();
  CReference::Init();
  m_csCatalogName = kUserCatalog;
}

// Blanks the row's values but keeps id, provider, name and label; Initialize sets those itself
// before calling this. Going through SetTypeBits also drops the behaviour of the former kind.
void CSimpleReference::Reset() {
  SetTypeBits(0xFFFFFFFFUL);
  m_nFunctionId = m_nUserFamilyId = m_nProductClassId = m_nSisterRefId = -1;
  m_lEanBase = m_lEan = -1;
  m_nServiceId = m_nFamilyId = m_nCategId = -1;
  m_csPrice = "0.00", m_csPrice2 = "0.00";
  m_wFlags = USERREF_OWN;
}

void CSimpleReference::Initialize(short provider) {
  m_nProviderId = provider;
  m_nId = -1;
  m_csName.Empty(), m_csLabel.Empty();
  Reset();
}

// The mounting is a single bit: 2 sets USERREF_MOUNT0 << 2, after the mask has cleared the former
// one. A value outside 0 to 3 leaves no bit, which GetMounting reads as 0.
void CSimpleReference::SetMounting(short mounting) {
  m_wFlags &= static_cast<unsigned short>(~USERREF_MOUNT_MASK);
  if (mounting >= 0 && mounting <= 3) m_wFlags |= static_cast<unsigned short>(USERREF_MOUNT0 << mounting);
}

short CSimpleReference::GetMounting() const {
  for (short m = 0; m <= 3; ++m) {
    if (m_wFlags & (USERREF_MOUNT0 << m)) return m;
  }
  return 0;
}

int CSimpleReference::Add() {
  if (!m_pConnection) return 0;
  CQuery query(m_pConnection);
  // m_nId is a short, so the new id is asked for between 1 and 32767.
  long id = 0, low = 1, high = 32767;
  if (query.NewRangeId("nIdRef", "Ref", &id, &low, &high) != 1) return 0;
  m_nId = static_cast<short>(id);
  // Arg hands out a pointer into the text, so the cut copies need names that live until the query
  // has run.
  const CString name = Fit(m_csName, 20), label = Fit(m_csLabel, 82);
  const CString priceA = Fit(m_csPrice, 14), priceB = Fit(m_csPrice2, 14);
  // The type bits travel as a long: all 32 of them, kind bits included.
  return query.Query(
      "INSERT INTO Ref ( nIdRef, nRefType, szRef, szRefLabel, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, "
      "lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, dPriceA, dPriceB, nFlags ) "
      "VALUES ( #SI, #LI, #ST, #ST, #SI, #SI, #SI, #LI, #LI, #SI, #SI, #SI, #SI, #SI, #ST, #ST, #SI )",
      static_cast<int>(m_nId), static_cast<int>(GetTypeBits()), Arg(name), Arg(label),
      static_cast<int>(m_nProviderId), static_cast<int>(m_nFunctionId), static_cast<int>(m_nUserFamilyId),
      static_cast<int>(m_lEanBase), static_cast<int>(m_lEan), static_cast<int>(m_nServiceId),
      static_cast<int>(m_nFamilyId), static_cast<int>(m_nProductClassId), static_cast<int>(m_nCategId),
      static_cast<int>(m_nSisterRefId), Arg(priceA), Arg(priceB), static_cast<int>(m_wFlags));
}

int CSimpleReference::Modify() {
  if (!m_pConnection) return 0;
  const CString name = Fit(m_csName, 20), label = Fit(m_csLabel, 82);
  const CString priceA = Fit(m_csPrice, 14), priceB = Fit(m_csPrice2, 14);
  CQuery query(m_pConnection);
  // The id goes last, since its marker stands in the WHERE clause behind all the SET markers.
  return query.Query(
             "UPDATE Ref SET nRefType = #LI, szRef = #ST, szRefLabel = #ST, nIdProvider = #SI, nIdFunction = #SI, "
             "nIdFamily = #SI, lRefEanBase = #LI, lRefEan = #LI, nIdService = #SI, nIdProductFamily = #SI, "
             "nIdProductClass = #SI, nIdCateg = #SI, nIdSisterRef = #SI, dPriceA = #ST, dPriceB = #ST, nFlags = #SI  "
             "WHERE nIdRef = #SI",
             static_cast<int>(GetTypeBits()), Arg(name), Arg(label), static_cast<int>(m_nProviderId),
             static_cast<int>(m_nFunctionId), static_cast<int>(m_nUserFamilyId), static_cast<int>(m_lEanBase),
             static_cast<int>(m_lEan), static_cast<int>(m_nServiceId), static_cast<int>(m_nFamilyId),
             static_cast<int>(m_nProductClassId), static_cast<int>(m_nCategId), static_cast<int>(m_nSisterRefId),
             Arg(priceA), Arg(priceB), static_cast<int>(m_wFlags), static_cast<int>(m_nId)) == 1
             ? 1
             : 0;
}

int CSimpleReference::Delete() {
  if (!m_pConnection) return 0;
  CQuery query(m_pConnection);
  short used = 0;
  // A macro holds the article as a component or as the main article of one
  // of its groups: its row stays.
  long rc = query.SelectOne("SELECT nIdRef FROM MacroComp WHERE nIdRef = #SI", static_cast<int>(m_nId), &used);
  if (rc == 100)
    rc = query.SelectOne("SELECT nIdMainRef FROM MacroGrp WHERE nIdMainRef = #SI", static_cast<int>(m_nId), &used);
  // Only 100, no row in either table, lets the deletion go on; a hit and a failed query both stop
  // it.
  if (rc != 100) return 0;
  return query.Query("DELETE FROM Ref WHERE nIdRef = #SI", static_cast<int>(m_nId)) == 1 ? 1 : 0;
}

// The article's sister reference id belongs to the admin connection, the group to the catalogue.
// The name links the two: id to name there, name to the catalogue's own id here, then that id to
// the group with nNbRefsInGrp = 1. The result is -1 when a step finds nothing.
short CSimpleReference::FindRefGrpId() {
  CSqlUser* admin = GetAdminConnection();
  CSqlUser* catalogue = GetConnection();
  if (!admin || !catalogue->GetConnect()) return -1;
  TextBuf name;
  CQuery adminQuery(admin);
  if (adminQuery.SelectOne("SELECT szSisterRefName FROM SisterRef WHERE nIdSisterRef = #SI",
                           static_cast<int>(m_nSisterRefId), name.s) != 1)
    return -1;
  const CString sisterName = Cut(name.s, 20);
  CQuery query(catalogue);
  short sister = -1, group = -1;
  if (query.SelectOne("SELECT nIdSisterRef FROM SisterRef WHERE szSisterRefName = #ST", Arg(sisterName), &sister) !=
      1)
    return -1;
  if (query.SelectOne("SELECT nIdRefGrp FROM FindRefGrp WHERE nIdSisterRef = #SI AND nNbRefsInGrp = 1",
                      static_cast<int>(sister), &group) != 1)
    return -1;
  return group;
}

short CSimpleReference::GetHalfModuleNb() {
  const short group = FindRefGrpId();
  if (group == -1) return 0;
  short halfModules = 0;
  CQuery query(GetConnection());
  return query.SelectOne("SELECT nNbDMd FROM RefGrp WHERE nIdRefGrp = #SI", static_cast<int>(group), &halfModules) ==
                 1
             ? halfModules
             : 0;
}

CString CSimpleReference::GetPanelNames(int) {
  const short group = FindRefGrpId();
  CString panels;
  // Without a group the text stays empty, which the CStringArray overload turns into no names and
  // 0.
  if (group != -1) GetRefGrpPanels(group, panels);
  return panels;
}

// The 1 only picks the int overload, which does not read it. Names are appended, so what the
// caller's array already holds stays: "A,B" adds two and returns 2.
short CSimpleReference::GetPanelNames(CStringArray& names) { return CutPanelNames(GetPanelNames(1), names); }

void CSimpleReference::GetCompany(CString& shortName) { shortName = GetProviderName(); }

void CSimpleReference::GetService(CString& name, CString& label) {
  name = GetServiceName();
  label = GetServiceLabel();
}

void CSimpleReference::GetProductFamily(CString& name) { name = GetProductFamilyName(); }

void CSimpleReference::GetProductCateg(CString& name, CString& label) {
  name = GetProductCategName();
  label = GetProductCategLabel();
}
