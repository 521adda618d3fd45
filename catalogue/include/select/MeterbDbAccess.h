#pragma once
// CMeterbDbAccess: the meter-panel look-ups (grid operators, their agencies
// and localities) on the current catalogue connection. Static only; every
// value from the caller is bound, a "begins with" search as the text
// followed by "%".
#include "framework/String.h"
#include "framework/StringArray.h"

class CMeterbDbAccess {
 public:
  // The files and agency of one grid operator in one region: 1 when found,
  // 100 when not (outputs untouched), 0 after an error.
  static long RechercherDonneesVNB(const CString& vnbName, const CString& regionName, CString& tabFile,
                                   CString& bmpFile, CString& drawingFile, CString& agencyName,
                                   CString& agencyLocality, CString& behavVDI);

  // Operator names and their regions, ordered by operator name. The arrays
  // are emptied once the cursor opened; 1 on success, 0 after an error.
  static int RechercherVNBParNomDeVNB(const CString& start, CStringArray& vnbNames, CStringArray& regionNames);
  static int RechercherVNBParNomDeRegion(const CString& start, CStringArray& vnbNames, CStringArray& regionNames);
  static int RechercherVNBParNomDeRegionExacte(const CString& region, CStringArray& vnbNames,
                                               CStringArray& regionNames);
  static int RechercherVNBParNomDeLocalite(const CString& start, CStringArray& vnbNames, CStringArray& regionNames);
  static int RechercherVNBParCodePostalDeLocalite(long postCode, CStringArray& vnbNames, CStringArray& regionNames);
  static int RechercherVNB(CStringArray& vnbNames, CStringArray& regionNames);
};
