#pragma once
// CIdGroupList: the open packages of one mounting. A reference sold in
// packages of several units gives its units one item number per package:
// the list holds, per reference, the package being filled. One list for
// the process, emptied at the start of each mounting.
#include <afx.h>
#include <afxtempl.h>

class CReference;

// A package being filled: units so far, the reference, units per package
// and the package's item number.
class CRefItem {
 public:
  int m_nCount = 0;
  CString m_strReference;
  int m_nCapacity = 0;
  int m_nItemNumber = 0;
};

class CIdGroupList {
 public:
  static CIdGroupList& Get();
  // Empties the process's list.
  static void Reset();

  // The item number of one more unit of the reference: that of its package
  // while the package has room, else a new package's (the item counter's
  // next number) with the quantity per package as capacity.
  int GetItemNumber(CReference& reference);
  int GetItemNumber(const CString& strReference, int nCapacity);

  INT_PTR GetCount() const { return m_items.GetCount(); }

 private:
  CList<CRefItem, const CRefItem&> m_items;
};
