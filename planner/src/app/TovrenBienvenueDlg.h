#pragma once
// CTovrenBienvenueDlg ("Velkommen"): the start dialog of a standalone start.
// The user picks a new empty project, a new project from an example, the
// file dialog, or a project of the working folder, and may delete a listed
// project with its companion files.
#include <afxwin.h>

#include "TovrenInstallation.h"

class CTovrenBienvenueDlg : public CDialog {
 public:
  explicit CTovrenBienvenueDlg(CWnd* pParent);

  // 0 new empty project, 1 new from example, 2 open with the file dialog,
  // 3 open the listed project.
  int GetChoice() const { return m_nChoice; }
  CString GetSelectedProject() const { return m_strSelected; }

  // The companions deleted with a project (".qtv" first); each matched
  // without regard to case.
  static const char* const kCompanions[7];
  // Deletes every file of the folder named `name` plus a companion
  // extension; other files stay.
  static void DeleteProjectFiles(const CString& folder, const CString& name);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelectNew();
  afx_msg void OnSelectOpen();
  afx_msg void OnDoubleClickNew();
  afx_msg void OnDoubleClickOpen();
  afx_msg void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void FillOpenList();
  void SelectOpenEntry(int index);

  CListBox m_listNew;
  CListBox m_listOpen;
  int m_nChoice = 0;
  CString m_strFolder;
  CString m_strSelected;
  CStatic m_iconNew;
  CStatic m_iconOpen;
  CStatic m_textAbove;
  CStatic m_textBelow;
  CButton m_buttonDelete;
  CTovrenInstallation m_install;
};
