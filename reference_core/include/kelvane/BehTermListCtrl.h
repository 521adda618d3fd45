#pragma once
// CBehTermListCtrl: the behaviours of a reference, one row per terminal:
// behaviour id (hidden column), name, label and terminal.
#include "select/Rowlex.h"

struct SBehTerm;

class CBehTermListCtrl : public CRowlex {
 public:
  CBehTermListCtrl() = default;
  ~CBehTermListCtrl() override = default;

  // The saved column layout, or the four columns of the list. TRUE.
  BOOL RestorePersistStorage();
  // Inserts the behaviour's rows at the top of the list: a behaviour
  // inserted later comes before those inserted earlier.
  BOOL InsertBehTerm(const CString& name, SBehTerm* behaviour);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnItemchanging(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};
