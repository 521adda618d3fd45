/*
 * Shows the fields of a record copy as rows whose value column is bound to the copy's own memory.
 * OnInitDialog builds the rows, OnValidate writes an edited text through its row into the copy,
 * and OnOK carries the fields over to the caller's record. Leaving the dialog without OK therefore
 * leaves that record unchanged.
 */
#include "ObjectPreview.h"

#include "DBField.h"

#include "framework/DataExchange.h"
#include "sqelta/DBObject.h"
#include "win32/WinModule.h"

constexpr int kFieldList = 1044;

BEGIN_MESSAGE_MAP(CObjectPreview, CDialog)
  ON_CONTROL(DTL_VALIDATE, kFieldList, OnValidate)
END_MESSAGE_MAP()

CObjectPreview::CObjectPreview(CDBObject* record, BOOL allowEdit, CWnd* parent)
    : CDialog(IDD, parent), m_pRecord(record), m_bAllowEdit(allowEdit) {
  m_pCopy = static_cast<CDBObject*>(record->GetRuntimeClass()->CreateObject());
  // The keys are copied as well, because the rows and the title show them; OnOK copies back only
  // the fields.
  if (m_pCopy) m_pCopy->Copy(*record, DBCOPY_KEYS | DBCOPY_FIELDS);
}

CObjectPreview::~CObjectPreview() { delete m_pCopy; }

void CObjectPreview::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kFieldList, m_list);
}

namespace {

CString LoadText(UINT id) {
  char text[256] = "";
  ::LoadString(tv::ThisModule(), id, text, sizeof text);
  return text;
}

}  // namespace

BOOL CObjectPreview::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetAutoDelete(TRUE);
  m_list.ShowGrid(TRUE);
  m_list.InitColumns(2);
  m_list.ResetContent();
  const CString name = LoadText(16200), value = LoadText(16201);
  m_list.SetTitles(2, (LPCSTR)name, (LPCSTR)value);
  // The low word is kept and the high word set to the column's edit attribute: names read-only
  // (0), values editable (1).
  m_list.m_columns[0] = MAKELONG(LOWORD(m_list.m_columns[0]), 0);
  m_list.m_columns[1] = MAKELONG(LOWORD(m_list.m_columns[1]), 1);
  m_images.Create(16208, 16, 3, RGB(255, 255, 255));
  m_list.m_pCellImages = &m_images;
  if (!m_pCopy) return TRUE;
  m_pCopy->GetTableName(m_strTitle);
  for (int i = 0; i < m_pCopy->GetTotalFieldsCount(); ++i) {
    CString fieldName;
    tagFIELDTYPE type{};
    int isKey = 0, size = 0;
    m_pCopy->GetFieldInfo(i, &fieldName, &type);
    void* address = m_pCopy->GetFieldValuePtr(i, isKey, size);
    auto* row = new CDBField;
    const BOOL editable = row->Init(fieldName, address, type, size, isKey);
    if (m_list.AddField(row) < 0) {
      // The list did not take this row, so it is still owned here.
      delete row;
      continue;
    }
    // A value stays editable only if the caller allows it, it is no key and Init agreed.
    if (!(m_bAllowEdit && !isKey && editable)) row->SetColumnAttr(1, 0);
    if (isKey) {
      CString text;
      row->GetColumnText(1, text);
      // A key ID of 5 adds " ID=5" to the title.
      m_strTitle += " " + fieldName + "=" + text;
    }
  }
  ShowTitle();
  return TRUE;
}

void CObjectPreview::ShowTitle() { SetWindowText(m_bModified ? m_strTitle + "*" : m_strTitle); }

// The owner's answer to the editors: the value is written into the copy
// when it converts; otherwise the cell shows its previous text again.
void CObjectPreview::OnValidate() {
  CTargetItem* target = m_list.GetTargetItem();
  auto* row = static_cast<CDBField*>(target->m_pField);
  if (row && row->SetValueFromText(target->m_strNewText)) {
    // Confirming an unchanged text does not count as a modification.
    if (target->m_strNewText != target->m_strOldText) {
      m_bModified = TRUE;
      ShowTitle();
    }
  } else {
    target->m_strNewText = target->m_strOldText;
  }
  target->m_bAccepted = TRUE;
}

void CObjectPreview::OnOK() {
  if (m_bModified && m_pCopy) m_pRecord->Copy(*m_pCopy, DBCOPY_FIELDS);
  CDialog::OnOK();
}
