#pragma once
// CAccessPage: the selection page "Tilbehør" on which the user completes the
// group being built with accessories of its articles. The accessories that
// the group's rules forbid are greyed, the mandatory ones marked; they go
// into the group by button, double click, key or by dragging them onto the
// group's list.
#include <afxcmn.h>

#include "select/BehaviorListCtrl.h"
#include "select/ReferenceListCtrl.h"
#include "select/RowDragPage.h"

class CReference;

class CAccessPage : public CRowDragPage {
  DECLARE_DYNCREATE(CAccessPage)

 public:
  CAccessPage();
  ~CAccessPage() override;

  int UpdateDisplay() override;
  int DisplayAccessories(CReference* article);
  void AddAccessory();
  void RemoveSelection();

  CReferenceListCtrl& GetAccessList() { return m_lstAccess; }
  CReferenceListCtrl& GetSelectionList() { return m_lstSelection; }
  const CString& GetShownReference() const { return m_strShownRef; }

 protected:
  CWnd& DropTarget() override { return m_lstSelection; }
  void OnRowsDropped() override { AddAccessory(); }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnAddButton();
  afx_msg void OnShowButton();
  afx_msg void OnRemoveButton();
  afx_msg void OnAccessClick(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionClick(NMHDR* header, LRESULT* result);
  afx_msg void OnAccessDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnAccessKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnAccessBeginDrag(NMHDR* header, LRESULT* result);
  afx_msg void OnAccessItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnAccessFocus(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionFocus(NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CFunctGrp* Group() const { return GetStaticFunctGrp(); }
  // Greys the rows the rules forbid (enabling the others when asked) and
  // marks the mandatory ones.
  void ApplyRules(short articleId, bool enableOthers);
  void FillAccessList();
  void RefillSelection();
  void UpdateAddButton(bool pointer);
  void UpdateSelectionButtons();
  void ShowArticle(CReference* article);

  CBehaviorListCtrl m_lstBehav;
  CReferenceListCtrl m_lstAccess;
  CReferenceListCtrl m_lstSelection;
  CStatic m_stcInfo;
  CString m_strShownRef;
  short m_nShownRefId = -1;
  CWordArray m_arrAccessIds;
  BOOL m_bUpdate = TRUE;
};
