/*
 * Reads the enclosure articles the catalogue offers for one enclosure size and answers searches
 * over them. One catalogue row holds up to six article ids, and Load makes a descriptor of each
 * one present, so depth and protection values repeat while variant and door kind differ. The
 * single-value getters share one first-match search, while FindBest ranks by likeness.
 * FilterMontDV thins the list by looking into the sister articles, and since Load starts from an
 * empty list, the filter has to be run again after it.
 */
#include "RefInConfList.h"

#include "ConfigRecordArchive.h"
#include "SisterRefInConfList.h"
#include "select/Connection.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"
#include "win32/ByteIO.h"

namespace {

constexpr const char* kBehavNameStatement = "SELECT szBehavName  FROM Behav  WHERE nIdBehav = %d";

// The inner SELECT keeps configurations with exactly one RefInConf row whose family has the asked
// protection degree and system type; the outer conditions then test size and mounting type.
// Counting before the size test matters: otherwise a configuration of several positions would pass
// when just one of them has that size. Load fetches the columns by position and fills the
// placeholders in the order protection degree, system type, rows, steps, mounting type, so a
// change here needs the same change there.
constexpr const char* kConfigStatement =
    " SELECT RefInConf.nIdConf, EnclosureConfig.nIPBase, EnclosureConfig.nIP1, EnclosureConfig.nIPMax, "
    "EnclosureConfig.ProfondeurC, nIdRef1pp, nIdRef1pt, nIdRef1sp, nIdRef2pp, nIdRef2pt, nIdRef2sp, "
    "EnclosureConfig.nBehav1ForIPMax, EnclosureConfig.nBehav2ForIPMax, EnclosureConfig.nBehav3ForIPMax FROM "
    "(RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN "
    "FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily WHERE "
    "RefInConf.nIdConf IN ( SELECT RefInConf.nIdConf FROM (RefInConf INNER JOIN EnclosureConfig ON "
    "RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily "
    "= FamEnclosure.nIdEnclosureFamily GROUP BY RefInConf.nIdConf, EnclosureConfig.szConfLabel, "
    "FamEnclosure.nIPMax, FamEnclosure.nTypSys HAVING Count(RefInConf.nPosInConf)=1 AND FamEnclosure.nIPMax=%d "
    "AND FamEnclosure.nTypSys=%d ) AND RefInConf.nNbRows=%d AND RefInConf.nNbStepsByRow=%d AND "
    "EnclosureConfig.nTypeMontageVignette=%d";

// Room for a behaviour name (CHAR(10)) and its end, with margin.
constexpr int kBehavNameRoom = 32;

constexpr const char* kCablePlate = "PlaCablH";
constexpr const char* kBottomPlate = "PanBTF";
constexpr const char* kDoorMounting = "MontDV";

// One row of the configuration statement, as the catalogue's columns give
// it: SMALLINT columns as 16-bit values, the depth (INTEGER) as 32 bits.
struct SConfigRow {
  short nIdConf = 0, nIPBase = 0, nIP1 = 0, nIPMax = 0;
  std::int32_t lDepth = 0;
  short refs[6] = {};  // 1pp, 1pt, 1sp, 2pp, 2pt, 2sp: the statement's column order
  short behavs[3] = {};
};

// The article columns in the order descriptors are made: (column index in
// SConfigRow::refs, variant, door kind).
struct SArticleColumn {
  int nColumn;
  int nVariant;
  int nDoorKind;
};
// The order shows in the results: FindFirst and FindBest prefer the earlier descriptor, so within
// a row variant 0 comes before variant 1 and door kind 0 before 1 and 2.
constexpr SArticleColumn kArticleColumns[] = {
    {2, 0, 0}, {0, 0, 1}, {1, 0, 2},  // nIdRef1sp, nIdRef1pp, nIdRef1pt
    {5, 1, 0}, {3, 1, 1}, {4, 1, 2},  // nIdRef2sp, nIdRef2pp, nIdRef2pt
};

// Adds none to six descriptors for a row. With refs {12, -1, 7, -1, -1, -1} it adds article 7 as
// variant 0, door kind 0, then article 12 as variant 0, door kind 1.
void AppendDescriptors(CRefInConfList& list, const SConfigRow& row) {
  for (const SArticleColumn& column : kArticleColumns) {
    // The column is signed: -1 turns into 65535, which is kNoRef, and an id above 32767 that
    // arrives negative gets its unsigned value back.
    const auto id = static_cast<std::uint16_t>(row.refs[column.nColumn]);
    if (id == CRefInConfList::kNoRef) continue;
    CRefInConfDescriptor d;
    d.nIPBase = static_cast<std::uint16_t>(row.nIPBase);
    d.nIP1 = static_cast<std::uint16_t>(row.nIP1);
    d.nIPMax = static_cast<std::uint16_t>(row.nIPMax);
    d.lDepth = row.lDepth;
    d.lVariant = column.nVariant;
    d.lDoorKind = column.nDoorKind;
    d.nRefId = id;
    list.AddTail(d);
  }
}

// Whether the sister articles of that enclosure article hold a door
// mounting.
bool HasDoorMounting(std::uint16_t nRefId) {
  // Each call runs a statement and opens sister articles one by one until a door mounting is
  // found.
  CSisterRefInConfList sisters;
  sisters.Load(nRefId);
  return sisters.FindMontDV();
}

}  // namespace

CString GetBehavName(short nIdBehav) {
  CString statement;
  statement.Format(kBehavNameStatement, static_cast<int>(nIdBehav));
  // Zeroed here and closed again at its last byte after the query, so the text ends inside the
  // buffer whatever was written to it.
  char name[kBehavNameRoom] = {};
  CQuery query(GetConnection());
  // The empty text equals neither plate name, so GetIPMaxMounting simply goes on to its next id.
  if (query.SelectOne(statement, name) != 1) return CString();
  name[kBehavNameRoom - 1] = '\0';
  return CString(name);
}

int GetIPMaxMounting(short nId1, short nId2, short nId3) {
  for (short id : {nId1, nId2, nId3}) {
    // Skipping -1 also saves a query, as each name looked up costs one.
    if (id == -1) continue;
    const CString name = GetBehavName(id);
    if (name == kCablePlate) return 1;
    if (name == kBottomPlate) return 2;
  }
  return 0;
}

// Three 16-bit fields and 2 zero bytes make 8, three 32-bit fields 12, the id and 2 more zero
// bytes 4: together the 24 of kArchiveSize. Read skips the same gaps, so the two and the constant
// change together.
void CRefInConfDescriptor::Write(tv::ByteWriter& out) const {
  out.U16(nIPBase), out.U16(nIP1), out.U16(nIPMax), out.Zeros(2);
  out.I32(lDepth), out.I32(lVariant), out.I32(lDoorKind);
  out.U16(nRefId), out.Zeros(2);
}

void CRefInConfDescriptor::Read(tv::ByteReader& in) {
  nIPBase = in.U16(), nIP1 = in.U16(), nIPMax = in.U16(), in.Skip(2);
  lDepth = in.I32(), lVariant = in.I32(), lDoorKind = in.I32();
  nRefId = in.U16(), in.Skip(2);
}

int CRefInConfList::Load(int nTypeSys, int nIPMax, int nRows, int nStepsByRow, int nMountingType) {
  // Emptied before the statement runs, so a failure leaves no rows of an earlier size behind.
  RemoveAll();
  CString statement;
  statement.Format(kConfigStatement, nIPMax, nTypeSys, nRows, nStepsByRow, nMountingType);
  CScan scan(GetConnection(), "scanConfig");
  int code = 0;
  if (scan.Init(statement)) {
    SConfigRow row;
    while (scan.Get(GET_NEXT, &row.nIdConf, &row.nIPBase, &row.nIP1, &row.nIPMax, &row.lDepth, &row.refs[0],
                    &row.refs[1], &row.refs[2], &row.refs[3], &row.refs[4], &row.refs[5], &row.behavs[0],
                    &row.behavs[1], &row.behavs[2]) == 1) {
      // The names are queried while this scan is still open, and each row replaces the code of the
      // row before.
      code = GetIPMaxMounting(row.behavs[0], row.behavs[1], row.behavs[2]);
      AppendDescriptors(*this, row);
    }
  }
  scan.Free();
  return code;
}

// Only the depth has a wildcard: -1 as variant or door kind matches just descriptors that hold -1
// themselves. The pointer leads into the list and ends with its element.
const CRefInConfDescriptor* CRefInConfList::FindFirst(long lDepth, long lVariant, long lDoorKind) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CConfigDescriptor& d = GetNext(pos);
    if (d.lVariant == lVariant && d.lDoorKind == lDoorKind && (lDepth == -1 || d.lDepth == lDepth)) return &d;
  }
  return nullptr;
}

// The member pointer lets the four getters share one search. A stored 0xFFFF and a missing
// descriptor give the same answer.
std::uint16_t CRefInConfList::FieldOfFirst(long lDepth, long lVariant, long lDoorKind,
                                           std::uint16_t CConfigDescriptor::*field) const {
  const CConfigDescriptor* d = FindFirst(lDepth, lVariant, lDoorKind);
  return d ? d->*field : kNoRef;
}

std::uint16_t CRefInConfList::GetIPBase(long lDepth, long lVariant, long lDoorKind) const {
  return FieldOfFirst(lDepth, lVariant, lDoorKind, &CConfigDescriptor::nIPBase);
}

std::uint16_t CRefInConfList::GetIP1(long lDepth, long lVariant, long lDoorKind) const {
  return FieldOfFirst(lDepth, lVariant, lDoorKind, &CConfigDescriptor::nIP1);
}

std::uint16_t CRefInConfList::GetIPMax(long lDepth, long lVariant, long lDoorKind) const {
  return FieldOfFirst(lDepth, lVariant, lDoorKind, &CConfigDescriptor::nIPMax);
}

std::uint16_t CRefInConfList::GetRefId(long lDepth, long lVariant, long lDoorKind) const {
  return FieldOfFirst(lDepth, lVariant, lDoorKind, &CConfigDescriptor::nRefId);
}

CRefInConfDescriptor CRefInConfList::FindBest(const CConfigDescriptor& wanted) const {
  CConfigDescriptor best;
  // Below the lowest score of 0, so a list with elements always yields one of them, even when
  // nothing matches.
  int bestScore = -1;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CConfigDescriptor& d = GetNext(pos);
    // Depth outweighs the rest together: a match in depth alone scores 100, matches in reference,
    // door kind and variant without it 30, and a full match 130.
    const int score = ((d.lDepth == wanted.lDepth) * 10 + (d.nRefId == wanted.nRefId) +
                       (d.lDoorKind == wanted.lDoorKind) + (d.lVariant == wanted.lVariant)) *
                      10;
    // Strictly greater: of equal scores the earlier descriptor stays.
    if (score > bestScore) best = d, bestScore = score;
  }
  return best;
}

void CRefInConfList::GetDepths(CArray<long, long>& depths) const {
  depths.RemoveAll();
  for (POSITION pos = GetHeadPosition(); pos;) {
    const long depth = GetNext(pos).lDepth;
    bool known = false;
    // Looks through the depths gathered so far: 250, 400, 250 in the list gives 250, 400.
    for (INT_PTR i = 0; i < depths.GetSize() && !known; ++i) known = depths[i] == depth;
    if (!known) depths.Add(depth);
  }
}

void CRefInConfList::FilterMontDV(const CString& mode) {
  const bool wantDoorMounting = !mode.IsEmpty();
  for (POSITION pos = GetHeadPosition(); pos;) {
    // Kept because GetNext moves pos on; removing the element at the old position leaves pos valid
    // for the next round.
    const POSITION here = pos;
    const CConfigDescriptor& d = GetNext(pos);
    if (d.nRefId == kNoRef) continue;
    if (HasDoorMounting(d.nRefId) != wantDoorMounting) RemoveAt(here);
  }
}

void CRefInConfList::Serialize(CArchive& ar) {
  // Calls CObject's version and not CList's, which would archive the elements a second time in its
  // own way.
  CObject::Serialize(ar);
  SerializeConfigRecords(*this, ar);
}
