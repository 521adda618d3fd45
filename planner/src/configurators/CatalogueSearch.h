#pragma once
// CCatalogueSearch: the configurators' way of finding catalogue articles by
// what they are rather than by name: a functional group over the maker's
// own catalogue that requests behaviours and holds characteristic rules,
// asked for every article that matches.
#include <afx.h>
#include <afxcoll.h>

#include <memory>

class CExtendedReference;
class CFunctGrp;

class CCatalogueSearch {
 public:
  // The behaviour list is written as the group reads it, each behaviour as
  // name ":" count ("-UpRight:1").
  explicit CCatalogueSearch(const CString& behaviours);
  ~CCatalogueSearch();
  CCatalogueSearch(const CCatalogueSearch&) = delete;
  CCatalogueSearch& operator=(const CCatalogueSearch&) = delete;

  // Rules every matching article must satisfy; the catalogue compares the
  // characteristic with the value as a float.
  CCatalogueSearch& Equal(const CString& characteristic, long lValue);
  CCatalogueSearch& AtLeast(const CString& characteristic, long lValue);
  // A further behaviour the matching articles must carry beside those of
  // the list.
  CCatalogueSearch& Secondary(const CString& behaviour, DWORD nCount);

  // The reference ids of the matching articles, in catalogue order.
  void GetMatchingIds(CWordArray& ids);

  // Whether the catalogue holds a matching article at all.
  bool HasMatch();
  // The first matching article, opened on its own (it outlives the search)
  // and loaded; null when none matches, after writing the miss to the log
  // at level 0: a missing article is no reason to stop a mounting.
  std::unique_ptr<CExtendedReference> OpenFirstMatch(const char* pszMissing);

 private:
  std::unique_ptr<CFunctGrp> m_pGroup;
};
