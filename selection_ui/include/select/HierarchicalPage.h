#pragma once
// CHierarchicalPage: the selection page "Struktur". The user picks a
// catalogue and walks its product tree through up to ten list boxes; each
// choice fills the deeper levels down to a leaf, whose article becomes the
// main article of the shared input group. Below the tree the page lists the
// group's articles and validates the group.
#include <afxcmn.h>

#include "select/ReferenceListCtrl.h"
#include "select/SelectPropertyPage.h"

class CReference;

class CHierarchicalPage : public CSelectPropertyPage {
  DECLARE_DYNCREATE(CHierarchicalPage)

 public:
  static constexpr int kLevels = 10;
  static constexpr int kPathEntries = 11;

  CHierarchicalPage();
  ~CHierarchicalPage() override;

  BOOL SelectNode(int node, int level);
  BOOL FillFromPath(int node, int level);
  void ResetTree();
  BOOL RestorePath(short articleId);
  BOOL AddTreeArticle(int add);
  void RemoveSelectedArticle();
  int UpdateDisplay() override;

  // The control of a level's list box and title (levels 0..9).
  static UINT LevelListId(int level);
  static UINT LevelTitleId(int level);
  int GetPathEntry(int index) const { return m_path[index]; }
  short GetArticleId() const { return m_nArticleId; }
  CReferenceListCtrl& GetArticleList() { return m_list; }
  CListBox& GetLevelList(int level) { return m_levels[level]; }
  CComboBox& GetCatalogueBox() { return m_catalogues; }
  void SetRefreshOnActivation(int on) { m_nRefreshOnActivation = on; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  afx_msg void OnCatalogueChange();
  afx_msg void OnLevelChange(UINT id);
  afx_msg void OnComposition();
  afx_msg void OnRemove();
  afx_msg void OnAccessories();
  afx_msg void OnListKeyDown(NMHDR* header, LRESULT* result);
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CFrameSheet* Sheet() const { return GetFrameSheet(); }
  // Refills a level's list box with the children read; the row chosen.
  void FillLevel(int level, const CArray<int, int>& ids, const CStringArray& values, int chosen);
  BOOL SetLevelTitle(int level, short titleId);
  void EmptyLevelsFrom(int level);
  void RefillArticleList();
  void UpdateRemoveButton();
  void ShowInfo(CReference* article);

  int m_nRefreshOnActivation = 1;
  int m_path[kPathEntries];
  short m_nArticleId = -1;
  CReferenceListCtrl m_list;
  int m_nComposition = 0;
  CStatic m_info;
  CButton m_access;
  CComboBox m_catalogues;
  CListBox m_levels[kLevels];
};
