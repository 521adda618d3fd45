// The terminal behaviours of an article.
#include "select/BehTermListCtrl.h"

#include "Decimal.h"
#include "ListSetup.h"
#include "select/Reference.h"

// Lists the terminals of a behaviour, one row each. The columns are inserted once, either on
// subclassing or on creation, and InsertBehTerm fills them in that fixed order.
BEGIN_MESSAGE_MAP(CBehTermListCtrl, CListCtrl)
  ON_WM_CREATE()
END_MESSAGE_MAP()

void CBehTermListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // A dialog control that is subclassed gets no further WM_CREATE, so its columns are made here; a
  // control created by code gets them in OnCreate.
  if (selectui::IsListViewCreated(m_hWnd)) InsertColumns();
}

int CBehTermListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CListCtrl::OnCreate(create) == -1) return -1;
  InsertColumns();
  return 0;
}

void CBehTermListCtrl::InsertColumns() {
  static const struct {
    UINT heading;
    int format;
    int width;
  } kColumns[] = {{26357, LVCFMT_RIGHT, 50}, {26237, LVCFMT_LEFT, 100}, {26233, LVCFMT_LEFT, 200},
                  {26330, LVCFMT_LEFT, 100}};
  int c = 0;
  for (const auto& column : kColumns) {
    CString heading;
    heading.LoadString(column.heading);
    InsertColumn(c++, heading, column.format, column.width);
  }
}

BOOL CBehTermListCtrl::InsertBehTerm(const CString& name, SBehTerm* term) {
  if (!term) return FALSE;
  const CString number = selectui::Decimal(term->nIdBehav);
  for (INT_PTR k = 0; k < term->aTerminals.GetSize(); ++k) {
    // Rows start at 0 for each behaviour, so two new terminals take rows 0 and 1 and push earlier
    // rows down. A failure leaves the rows already inserted.
    const int row = InsertItem((int)k, number);
    if (row < 0) return FALSE;
    if (!SetItemText(row, 0, number) || !SetItemText(row, 1, name) || !SetItemText(row, 2, term->csLabel) ||
        !SetItemText(row, 3, term->aTerminals[k])) {
      return FALSE;
    }
  }
  return TRUE;
}
