#pragma once
// CUserPage: the selection page "Bruker" on which the user takes articles of
// the user catalogue (the administration database): browsed by catalogue,
// function and family, or searched by reference, EAN, local number or
// label. The page builds its own user-defined group; the articles go into
// it by button, key, double click or by dragging them onto the group list.
#include <afxcmn.h>

#include "select/ReferenceListCtrl.h"
#include "select/RowDragPage.h"

class CSimpleReference;

class CUserPage : public CRowDragPage {
  DECLARE_DYNCREATE(CUserPage)

 public:
  CUserPage();
  ~CUserPage() override;

  void AddUserArticle();
  void RemoveUserArticle();
  void FillCatalogs();
  void OnCatalogChanged();
  void FillFamilies();
  void FillArticles();
  void Search();
  void SetBrowseMode();
  void SetSearchMode();
  void UpdateHint();
  int UpdateDisplay() override;

  // The user catalogue to choose first (the group's user provider).
  void SetCatalog(const CString& name) { m_strCatalog = name; }
  const CString& GetCatalog() const { return m_strCatalog; }
  int GetFindIn() const { return m_nFindIn; }
  int GetFindWhere() const { return m_nFindWhere; }
  BOOL IsSearchMode() const { return m_bSearchMode; }
  short GetProvider() const { return m_nProvider; }
  CReferenceListCtrl& GetResultList() { return m_lstResult; }
  CReferenceListCtrl& GetSelectionList() { return m_lstSelection; }
  CComboBox& GetSearchBox() { return m_cmbSearch; }
  CComboBox& GetFindInBox() { return m_cmbFindIn; }

 protected:
  CWnd& DropTarget() override { return m_lstSelection; }
  void OnRowsDropped() override { AddUserArticle(); }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnBrowseRadio();
  afx_msg void OnSearchRadio();
  afx_msg void OnSearchSelChange();
  afx_msg void OnSearchEditChange();
  afx_msg void OnSearchKillFocus();
  afx_msg void OnClear();
  afx_msg void OnFindInChange();
  afx_msg void OnSearchButton();
  afx_msg void OnAddButton();
  afx_msg void OnRemoveButton();
  afx_msg void OnResultClick(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionClick(NMHDR* header, LRESULT* result);
  afx_msg void OnResultDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnResultKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnResultItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnResultFocus(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionFocus(NMHDR* header, LRESULT* result);
  afx_msg void OnResultBeginDrag(NMHDR* header, LRESULT* result);
  afx_msg void OnRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // The page's group: the caller's, or the one it made (and owns).
  CFunctGrp* Group() const { return GetFunctGrp(); }
  void MakeOwnGroup();
  void FreeOwnGroup();
  void AppendLoaded(const CWordArray& ids);
  void RefillSelection();
  // A copy of the selected result accepted beside the group's main
  // article; null (the message reported) when it is refused.
  CSimpleReference* AcceptBesideMain(CReference* main, CSimpleReference* copy);
  void ShowInfo(CReference* article);
  void ShowModeControls(bool search);
  // The user catalogue's values below `parent` at `level` (0 functions of a
  // provider, 1 families of a function) added to the list box, the first
  // selected: TRUE when there is any.
  BOOL AddTreeValues(UINT listId, short parent, short level);
  void InsertText(int row, const CString& text);
  void RemoveText(int row);

  CString m_strCatalog;
  short m_nProvider = -1;
  short m_nFunction = -1;
  short m_nFamily = -1;
  int m_nFindIn = 0;
  int m_nFindWhere = 0;
  BOOL m_bSearchMode = FALSE;
  UINT_PTR m_nTimerSelection = 0;
  UINT_PTR m_nTimerResult = 0;
  UINT_PTR m_nTimerLeave = 0;
  BOOL m_bUpdate = TRUE;
  CFunctGrp* m_pOwnGroup = nullptr;
  CComboBox m_cmbFindIn;
  CComboBox m_cmbSearch;
  CStringArray m_texts;  // the search box's entries, kept beside its own
  CString m_strSearch;
  CString m_strHint;
  CReferenceListCtrl m_lstResult;
  CReferenceListCtrl m_lstSelection;
  CStatic m_stcInfo;
};
