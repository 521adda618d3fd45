// The parent selection dialog, and the functional group's way of asking it.
#include "kelvane/ParentSelection.h"

#include "kelvane/FunctGrp.h"
#include "kelvane/Reference.h"

namespace {

constexpr UINT IDD_PARENT_SELECTION = 26010;
constexpr int IDC_PARENTS = 26100;

}  // namespace

BEGIN_MESSAGE_MAP(CParentSelection, CDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_PARENTS, OnSelchangeList)
END_MESSAGE_MAP()

CParentSelection::CParentSelection(CReference* reference, CWnd* parent)
    : CDialog(IDD_PARENT_SELECTION, parent), m_pReference(reference) {}

void CParentSelection::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PARENTS, m_list);
}

BOOL CParentSelection::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pReference) return TRUE;
  POSITION pos = m_pReference->GetParentStartPosition();
  while (pos) {
    CReference* parent = nullptr;
    WORD count = 0;
    m_pReference->GetNextParent(pos, parent, count);
    if (!parent) continue;
    const int index = m_list.AddString(parent->GetName());
    if (index >= 0) m_list.SetItemDataPtr(index, parent);
  }
  return TRUE;
}

void CParentSelection::OnSelchangeList() {
  const int index = m_list.GetCurSel();
  m_pSelectedParent = index >= 0 ? static_cast<CReference*>(m_list.GetItemDataPtr(index)) : nullptr;
}

// The group asks the user through the dialog; a parent that is not one of
// those offered is not taken.
BOOL ChooseParentByDialog(CFunctGrp&, CReference* reference, const CArray<CReference*, CReference*>& parents,
                          CReference*& chosen) {
  chosen = nullptr;
  CParentSelection dialog(reference, nullptr);
  if (dialog.DoModal() != IDOK) return FALSE;
  for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
    if (parents[i] == dialog.GetSelectedParent()) chosen = parents[i];
  }
  return chosen != nullptr;
}
