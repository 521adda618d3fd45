#pragma once
// CObjectPreview: the modal dialog that shows every field of a record as
// a name and value row and lets the values be edited in place. It works
// on a copy of the record; OK copies the edited values back.
#include "DynaTabList.h"

#include "framework/Dialog.h"
#include "framework/ImageList.h"

#include <memory>

class CDBObject;

class CObjectPreview : public CDialog {
 public:
  enum { IDD = 16207 };
  CObjectPreview(CDBObject* record, BOOL allowEdit, CWnd* parent);
  ~CObjectPreview() override;

  CDynaTabList m_list;
  CDBObject* m_pRecord = nullptr;
  CDBObject* m_pCopy = nullptr;
  BOOL m_bAllowEdit = FALSE;
  CImageList m_images;
  BOOL m_bModified = FALSE;
  CString m_strTitle;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnValidate();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowTitle();
};
