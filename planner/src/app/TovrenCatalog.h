#pragma once
// CTovrenCatalog: the planner's three catalogue tables, read once from the
// catalogue tables file (an ini file): the cabinet families, the
// configurator vignettes of each family and the bitmap tablets offered for
// each family key (the family id, plus 1000 for the Zelvor HS range).
#include <afx.h>
#include <afxcoll.h>

#include <vector>

class CTovrenCatalog {
 public:
  struct CTableEntry {
    int m_nKey = 0;
    CString m_strFirst;   // family, vignette or tablet name
    CString m_strSecond;  // VIGNETTE: the matrix name offered
    int m_nNumber = 0;    // FAMILY: offered; VIGNETTE: looked up by name
  };

  // Reads the sections FAMILY, VIGNETTE CONFIGURATEUR and TABLETTE in that
  // order; throws XFile when a section is missing, empty or too big (the
  // tables read so far stay).
  void Load(const CString& path);

  // id 0 (key 0) gives every line.
  void GetFamilyNames(CStringArray& names, int id) const;
  void GetFamiliesForSystemChange(CStringArray& names) const;
  int GetFamilyId(const CString& name) const;
  // Whether a FAMILY line has the key.
  bool HasFamily(int id) const;
  void GetVignetteNames(CStringArray& names, int familyId) const;
  void GetMatrixNames(CStringArray& names, int familyId) const;
  int GetVignetteNumber(const CString& name) const;
  void GetTabletNames(CStringArray& names, int key) const;

  const std::vector<CTableEntry>& Families() const { return m_families; }
  const std::vector<CTableEntry>& Vignettes() const { return m_vignettes; }
  const std::vector<CTableEntry>& Tablets() const { return m_tablets; }

 private:
  std::vector<CTableEntry> m_families;
  std::vector<CTableEntry> m_vignettes;
  std::vector<CTableEntry> m_tablets;
};
