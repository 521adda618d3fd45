#pragma once
// CDirectPage: the selection page "Søk". The user types the beginning of an
// article's reference, EAN or electrical number, or some letters of its
// description, searches the current catalogue and adds a found article to
// the shared input group: first its main article (product mode), then its
// accessories (accessory mode), which the group's rules grey or mark. The
// page keeps a history of search texts and takes rows dragged from the
// result list onto the group list.
#include <afxcmn.h>

#include "select/ReferenceListCtrl.h"
#include "select/RowDragPage.h"

class CExtendedReference;
class CReference;

class CDirectPage : public CRowDragPage {
  DECLARE_DYNCREATE(CDirectPage)

 public:
  CDirectPage();
  ~CDirectPage() override;

  void RunSearch();
  void AddFoundArticle(CExtendedReference* article);
  void AddSelectedResult();
  void RemoveGroupArticle();
  void SetProductMode();
  void SetAccessoryMode();
  void UpdateFindHint();
  int UpdateDisplay() override;

  int GetMode() const { return m_nMode; }
  int GetFindIn() const { return m_nFindIn; }
  int GetMatchMode() const { return m_nMatchMode; }
  const CWordArray& GetFoundIds() const { return m_foundIds; }
  CReferenceListCtrl& GetResultList() { return m_lstResults; }
  CReferenceListCtrl& GetGroupList() { return m_lstGroup; }
  CComboBox& GetTextBox() { return m_cbText; }
  CComboBox& GetFindInBox() { return m_cbFindIn; }
  CComboBox& GetCatalogueBox() { return m_cbCatalogues; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  CWnd& DropTarget() override { return m_lstGroup; }
  void OnRowsDropped() override { AddSelectedResult(); }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  afx_msg void OnChoose();
  afx_msg void OnCatalogueChange();
  afx_msg void OnRemove();
  afx_msg void OnSearch();
  afx_msg void OnRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTextEditChange();
  afx_msg void OnTextKillFocus();
  afx_msg void OnTextSelChange();
  afx_msg void OnTextSetFocus();
  afx_msg void OnDestroy();
  afx_msg void OnClear();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnGroupClick(NMHDR* header, LRESULT* result);
  afx_msg void OnResultClick(NMHDR* header, LRESULT* result);
  afx_msg void OnProduct();
  afx_msg void OnAccessory();
  afx_msg void OnResultDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnGroupKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnResultKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnResultFocus(NMHDR* header, LRESULT* result);
  afx_msg void OnGroupFocus(NMHDR* header, LRESULT* result);
  afx_msg void OnResultBeginDrag(NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnResultItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnGroupItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnFocusText();
  afx_msg void OnFindInChange();
  afx_msg void OnAccessPage();
  DECLARE_MESSAGE_MAP()

 private:
  CFrameSheet* Sheet() const { return GetFrameSheet(); }
  CString ReadText();
  // Both modes' common switch: the icons, the choose button's text, the
  // result list and found ids emptied.
  void SwitchMode(int mode);
  void ShowModeIcon(int mode);
  void EnableModeButtons(BOOL enable);
  void ClearResults();
  // Greys the result rows the rules forbid after the article given (-1:
  // the group as it is), enabling the others when asked; marks the
  // mandatory ones.
  void ApplyRules(short articleId, bool enableOthers);
  void RefillGroupList();
  void UpdateChooseButton(bool pointer);
  void UpdateRemoveButton();
  void UpdateSearchButton();
  void ShowInfo(CReference* article);
  // The search text list's entries, kept beside the list's own.
  void InsertText(int row, const CString& text);
  void RemoveText(int row);
  void PutTextFirst(const CString& text);

  int m_nMode = 0;
  int m_nFindIn = 0;
  int m_nMatchMode = 0;
  CWordArray m_foundIds;
  HACCEL m_hAccel = nullptr;
  int m_nRefreshOnActivation = 1;
  CComboBox m_cbFindIn;
  CComboBox m_cbText;
  CComboBox m_cbCatalogues;
  CReferenceListCtrl m_lstResults;
  CReferenceListCtrl m_lstGroup;
  CString m_strText;
  CStringArray m_texts;
  CString m_strHint;
  CStatic m_stcInfo;
  CButton m_btnAccess;
};
