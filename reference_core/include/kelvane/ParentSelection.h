#pragma once
// CParentSelection: the modal dialog in which the user picks which parent
// of an article that occurs several times in a functional group the
// occurrence to remove lies under.
#include <afxwin.h>

#include "framework/Array.h"

class CFunctGrp;
class CReference;

class CParentSelection : public CDialog {
 public:
  CParentSelection(CReference* reference, CWnd* parent);
  ~CParentSelection() override = default;

  // The chosen parent; null when nothing was chosen.
  CReference* GetSelectedParent() const { return m_pSelectedParent; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnSelchangeList();
  DECLARE_MESSAGE_MAP()

 private:
  CListBox m_list;
  CReference* m_pReference;
  CReference* m_pSelectedParent = nullptr;
};

// The functional group's way of choosing a parent (its default
// CFunctGrp::m_static_pfnChooseParent): the dialog, and a parent only when
// the user chose one of `parents`.
BOOL ChooseParentByDialog(CFunctGrp& group, CReference* reference, const CArray<CReference*, CReference*>& parents,
                          CReference*& chosen);
