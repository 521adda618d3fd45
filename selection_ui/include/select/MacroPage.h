#pragma once
// CMacroPage: the selection page "Makro" on which the user takes ready-made
// compositions of the administration database. Each group of the chosen
// macro becomes a functional group whose articles are mapped onto the
// manufacturer catalogue (user articles stay user articles); the groups the
// user picks are handed to the receiver at validation, one notification
// each.
#include <afxcmn.h>

#include "select/ReferenceListCtrl.h"
#include "select/RowDragPage.h"

class CMacro;
class CMacroGrp;

class CMacroPage : public CRowDragPage {
  DECLARE_DYNCREATE(CMacroPage)

 public:
  CMacroPage();
  ~CMacroPage() override;

  void FillMacros();
  void LoadMacro();
  BOOL BuildMacroGroups();
  BOOL BuildGroupFromMacroGroup(CMacroGrp& macroGroup, CFunctGrp& group);
  BOOL FillComposition();
  // The given group, or (null) the groups of the selected composition rows.
  BOOL AddGroups(CFunctGrp* group);
  void RemoveSelectedGroup();
  void InsertAll();
  void ResetAll();
  int UpdateDisplay() override;

  CMacro* GetMacro() const { return m_pMacro; }
  const CPtrArray& GetMacroGroups() const { return m_arrMacroGroups; }
  const CPtrArray& GetSelectedGroups() const { return m_arrSelGroups; }
  CComboBox& GetMacroBox() { return m_cmbMacros; }
  CReferenceListCtrl& GetCompositionList() { return m_lstComposition; }
  CReferenceListCtrl& GetSelectionList() { return m_lstSelection; }

 protected:
  CWnd& DropTarget() override { return m_lstSelection; }
  void OnRowsDropped() override { AddGroups(nullptr); }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnMacroChange();
  afx_msg void OnMacroDoubleClick();
  afx_msg void OnAddButton();
  afx_msg void OnInsertAllButton();
  afx_msg void OnRemoveButton();
  afx_msg void OnResetButton();
  afx_msg void OnCompositionClick(NMHDR* header, LRESULT* result);
  afx_msg void OnCompositionDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionClick(NMHDR* header, LRESULT* result);
  afx_msg void OnSelectionItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnCompositionBeginDrag(NMHDR* header, LRESULT* result);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FreeMacroGroups();
  void FreeSelectedGroups();
  void DeselectAll(CReferenceListCtrl& list);
  // Each entry picked once more: its count added to an equal picked group,
  // or a copy of it picked.
  BOOL AddEntries(const CPtrArray& entries);

  CComboBox m_cmbMacros;
  CString m_strDescription;
  CReferenceListCtrl m_lstComposition;
  CReferenceListCtrl m_lstSelection;
  CStatic m_stcInfo;
  CMacro* m_pMacro = nullptr;
  CPtrArray m_arrMacroGroups;  // CFunctGrp*, owned
  CPtrArray m_arrSelGroups;    // CFunctGrp*, owned until handed over
  BOOL m_bUpdate = TRUE;
};
