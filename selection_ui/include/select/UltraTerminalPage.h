#pragma once
// CUltraTerminalPage: the selection page "Ultra terminal" on which the user
// composes a terminal post: a function from a cascade of four lists, a
// range from a tree and a support from a list, in the order of choice the
// user prefers (CDlgUtPreference). Lists later in the order are filtered by
// what was chosen earlier; the post checks every addition. The post stays
// in the page: the page builds no group and sets no outcome.
#include <afxcmn.h>

#include "select/SelectPropertyPage.h"

class CUtPoste;
class CUtPreferences;
class CUtTreeGamme;

class CUltraTerminalPage : public CSelectPropertyPage {
  DECLARE_DYNCREATE(CUltraTerminalPage)

 public:
  CUltraTerminalPage();
  ~CUltraTerminalPage() override;

  void ArrangeControls(int choice);
  void UpdateAddButton();
  void RefreshPoste();
  void FillSupports();
  void FillSupportsOfGamme(int rangeId);
  void FillFonctions1() { FillFonctions(1, false, -1); }
  void FillFonctions2() { FillFonctions(2, false, -1); }
  void FillFonctions3() { FillFonctions(3, false, -1); }
  void FillFonctions4() { FillFonctions(4, false, -1); }
  void FillFonctionsOfGamme1(int rangeId) { FillFonctions(1, true, rangeId); }
  void FillFonctionsOfGamme2(int rangeId) { FillFonctions(2, true, rangeId); }
  void FillFonctionsOfGamme3(int rangeId) { FillFonctions(3, true, rangeId); }
  void FillFonctionsOfGamme4(int rangeId) { FillFonctions(4, true, rangeId); }

  // The statement that fills function level L (1 to 4): its markers are the
  // parent node, and with the filter the parent and the range once for each
  // of the 5 - L selects of its union.
  static CString FonctionStatement(int level, bool filtered);

  CUtPoste* GetPoste() const { return m_pPoste; }
  CUtPreferences* GetPreferences() const { return m_pPreferences; }
  int GetSelectedFonction() const { return m_nSelectedFonction; }
  int GetSelectedSupport() const { return m_nSelectedSupport; }
  int GetSelectedGamme() const { return m_nSelectedGamme; }
  CTreeCtrl& GetGammeTree() { return m_treeGamme; }
  CTreeCtrl& GetPosteTree() { return m_treePoste; }
  CListBox& GetSupportList() { return m_lstSupport; }
  // Function level 1 (top) to 4.
  CListBox& GetFonctionList(int level) { return m_lstFonction[level - 1]; }
  CButton& GetAddButton() { return m_btnAdd; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  afx_msg void OnPreferences();
  afx_msg void OnSelchangedGamme(NMHDR* header, LRESULT* result);
  afx_msg void OnSelchangeSupport();
  afx_msg void OnSelchangeFonction1() { OnSelchangeFonction(1); }
  afx_msg void OnSelchangeFonction2() { OnSelchangeFonction(2); }
  afx_msg void OnSelchangeFonction3() { OnSelchangeFonction(3); }
  afx_msg void OnSelchangeFonction4() { OnSelchangeFonction(4); }
  afx_msg void OnAddToPoste();
  DECLARE_MESSAGE_MAP()

 private:
  // The choice in force, 0 before the first activation.
  int Choice();
  void FillForChoice(int choice);
  // Fills level L (and empties those below it) with the children of the
  // selection of level L - 1, all or only those leading to a function of
  // the range; the first entry is then selected as by the user.
  void FillFonctions(int level, bool filtered, int rangeId);
  // Fills the support list from a cursor opened on the statement.
  void FillSupportList(const char* cursor, const CString& text, int rangeId, const CString& readError);
  void EmptyFonctionsFrom(int level);
  void OnSelchangeFonction(int level);

  CTreeCtrl m_treeGamme;
  CTreeCtrl m_treePoste;
  CButton m_btnAdd;
  CStatic m_stcSupport;
  CStatic m_stcFonction;
  CStatic m_stcGamme;
  CListBox m_lstSupport;
  CListBox m_lstFonction[4];

  CUtPreferences* m_pPreferences = nullptr;
  int m_nInitialised = 0;
  CUtTreeGamme* m_pTreeGamme = nullptr;
  CUtPoste* m_pPoste = nullptr;
  int m_nSelectedFonction = -1;
  int m_nSelectedSupport = -1;
  int m_nSelectedGamme = -1;
};
