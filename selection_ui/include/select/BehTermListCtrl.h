#pragma once
// CBehTermListCtrl: the terminal behaviours of an article with their
// terminals, one row per terminal.
#include <afxcmn.h>

struct SBehTerm;

class CBehTermListCtrl : public CListCtrl {
 public:
  CBehTermListCtrl() = default;
  ~CBehTermListCtrl() override = default;

  BOOL InsertBehTerm(const CString& name, SBehTerm* term);

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()

 private:
  void InsertColumns();
};
