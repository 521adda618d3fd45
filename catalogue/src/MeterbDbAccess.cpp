/*
 * Answers lookups on VNB rows in the SQL database and hands the results back as strings. One
 * lookup reads the files, agency and behaviour text of a single VNB, while the others list pairs
 * of operator and region names. The list searches differ only in their statement and bound value,
 * and all of them run through Names, which opens the cursor, empties the caller's arrays and fills
 * them row by row.
 */
#include "select/MeterbDbAccess.h"

#include "Rows.h"
#include "select/Connection.h"
#include "sqelta/Query.h"

using namespace selectlib;

namespace {

// The text ends in "AND ", so a caller must append a condition on locality before using it.
// DISTINCT is needed because the join yields one row per matching locality: an operator linked to
// two localities that both fit would otherwise be listed twice.
const char* const kByLocality =
    "SELECT DISTINCT szVNBName, szRegionName FROM VNB, VNBlocality, locality WHERE VNB.nIdVNB = VNBlocality.nIdVNB "
    "AND VNBlocality.nIdLocality = locality.nIdLocality AND ";

// Operator and region names of every row; the arrays are emptied only once
// the cursor is open, so a failed open leaves the caller's lists.
int Names(const char* cursor, const CString& text, CStringArray& vnbNames, CStringArray& regionNames, auto... in) {
  CScan scan(GetConnection(), cursor);
  if (!OpenScan(scan, text, in...)) return 0;
  vnbNames.RemoveAll(), regionNames.RemoveAll();
  TextBuf vnb, region;
  // Both arrays grow in the same step, so index i in one and index i in the other come from the
  // same row.
  return WalkScan(
      scan, [&] { vnbNames.Add(Cut(vnb.s, 82)), regionNames.Add(Cut(region.s, 52)); return true; }, vnb.s,
      region.s);
}

}  // namespace

// Name and region together select the row, and the inner join means a VNB without a matching
// Agency row is not found. Any result other than 1 is returned as it came, with the six output
// strings untouched.
long CMeterbDbAccess::RechercherDonneesVNB(const CString& vnbName, const CString& regionName, CString& tabFile,
                                           CString& bmpFile, CString& drawingFile, CString& agencyName,
                                           CString& agencyLocality, CString& behavVDI) {
  TextBuf tab, bmp, drawing, agency, locality, vdi;
  CQuery query(GetConnection());
  const long rc = query.SelectOne(
      "SELECT szTabFile, szBMPFile, szDrawingFile, szAgencyName, szAgencyLocality, szBehavVDI FROM VNB, Agency WHERE "
      "VNB.nIdAgency = Agency.nIdAgency AND szVNBName = #ST AND szRegionName = #ST",
      Arg(vnbName), Arg(regionName), tab.s, bmp.s, drawing.s, agency.s, locality.s, vdi.s);
  if (rc != 1) return rc;
  tabFile = Cut(tab.s, 52), bmpFile = Cut(bmp.s, 12), drawingFile = Cut(drawing.s, 52);
  agencyName = Cut(agency.s, 52), agencyLocality = Cut(locality.s, 52), behavVDI = Cut(vdi.s, 10);
  return rc;
}

int CMeterbDbAccess::RechercherVNBParNomDeVNB(const CString& start, CStringArray& vnbNames,
                                              CStringArray& regionNames) {
  // The appended % turns the text into a prefix search, so an empty start matches every non-null
  // name.
  const CString pattern = start + "%";
  return Names("NomVNB", "SELECT szVNBName, szRegionName FROM VNB WHERE szVNBName LIKE #ST ORDER BY szVNBName",
               vnbNames, regionNames, Arg(pattern));
}

int CMeterbDbAccess::RechercherVNBParNomDeRegion(const CString& start, CStringArray& vnbNames,
                                                 CStringArray& regionNames) {
  const CString pattern = start + "%";
  return Names("RegionVNB", "SELECT szVNBName, szRegionName FROM VNB WHERE szRegionName LIKE #ST ORDER BY szVNBName",
               vnbNames, regionNames, Arg(pattern));
}

// Compares with = rather than LIKE, so no % is added and the region must be given in full.
int CMeterbDbAccess::RechercherVNBParNomDeRegionExacte(const CString& region, CStringArray& vnbNames,
                                                       CStringArray& regionNames) {
  return Names("RegionVNB", "SELECT szVNBName, szRegionName FROM VNB WHERE szRegionName = #ST ORDER BY szVNBName",
               vnbNames, regionNames, Arg(region));
}

int CMeterbDbAccess::RechercherVNBParNomDeLocalite(const CString& start, CStringArray& vnbNames,
                                                   CStringArray& regionNames) {
  const CString pattern = start + "%";
  return Names("LocaliteVNB",
               CString(kByLocality) + "szLocalityName LIKE #ST ORDER BY szVNBName, szRegionName", vnbNames,
               regionNames, Arg(pattern));
}

int CMeterbDbAccess::RechercherVNBParCodePostalDeLocalite(long postCode, CStringArray& vnbNames,
                                                          CStringArray& regionNames) {
  return Names("CodeVNB", CString(kByLocality) + "szLocalityPostCode = #LI ORDER BY szVNBName, szRegionName",
               vnbNames, regionNames, static_cast<int>(postCode));
}

int CMeterbDbAccess::RechercherVNB(CStringArray& vnbNames, CStringArray& regionNames) {
  return Names("AllVNB", "SELECT szVNBName, szRegionName FROM VNB ORDER BY szVNBName", vnbNames, regionNames);
}
