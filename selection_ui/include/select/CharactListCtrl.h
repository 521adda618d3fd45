#pragma once
// CCharactListCtrl: the characteristics of an article or a group with their
// values written out; an extended list whose column layout is kept.
#include "select/Caract.h"
#include "select/Rowlex.h"

class CCharactListCtrl : public CRowlex {
 public:
  CCharactListCtrl();
  ~CCharactListCtrl() override = default;

  BOOL InsertCharact(_SCaract* charact);
  BOOL SortItems(LPARAM column);
  static int CALLBACK CompareProc(LPARAM row1, LPARAM row2, LPARAM column);

 protected:
  // The value as text.
  static CString FormatCharact(long type, short kind, const CString& format, const _UValue& value);

  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg BOOL OnCharactColumnClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void RestoreOrDefaultColumns();
};
