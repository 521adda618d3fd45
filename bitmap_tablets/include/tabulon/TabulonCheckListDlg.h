#pragma once
// CTabulonCheckListDlg: the modeless chooser "Valg av produktfamilier". It
// owns the tablet configurations read from the tablet file, creates and
// destroys the tablet windows as entries are ticked or the filter of the
// current enclosure system changes, keeps each tablet's side, size and
// order in the user's registry, and answers the planner's tooltip queries.
#include <afxdlgs.h>
#include <afxwin.h>

#include "tabulon/TabulonConfig.h"

class CBitmapTablet;

class CTabulonCheckListDlg : public CDialog {
 public:
  CTabulonCheckListDlg(const CString& csTabletFile, const CString& csRegistryKey, CFrameWnd* pMainFrame,
                       BOOL bStatusInfo);
  ~CTabulonCheckListDlg() override;

  // Creates the hidden dialog over the main frame; FALSE, changing nothing,
  // while its window exists.
  BOOL Create(BOOL bShowTooltips);
  using CDialog::Create;
  void FilterTabulon(const CStringArray& names);
  BOOL FindTooltipValidePourSysteme(const CString& key1, const CString& key2, CString& tooltip) const;
  BOOL FindTooltipAll(const CString& key1, const CString& key2, CString& tooltip) const;
  BOOL FindTooltip(const CString& key1, const CString& key2, CString& tooltip) const;
  void GetTabletteInfos(CStringArray* pInfos) const;

  void AddFilter(const CString& csSystem, CStringArray* pNames);
  void SetMapTabletZelvorHS(CMapStringToPtr* pMap);
  void AfficheBoutonZelvor(BOOL bShow) { m_bShowKit = bShow; }
  BOOL GetKitZelvorHS() const { return m_bSetChosen; }
  BOOL CreateFromRegistry();

  // The tablet file's two readings, which LoadFromFile runs in turn:
  // LoadTabulonName makes a fresh configuration for every section (a
  // configuration of the same name gives way) and lists it unless the
  // filter is active; FALSE when the file has no section.
  // LoadTabulonContent reads every configuration's section (parameter and
  // picture lines) into it; always TRUE.
  BOOL LoadTabulonName();
  BOOL LoadTabulonContent();

  void ReleasedEffect(const CString& name);
  void SetPressed(const CString& name, int nIndex, BOOL bRelease);
  int GetPressed(const CString& name);
  void SetLibelleBarre(const CString& name, const CString& text);
  BOOL GetBarreVisible(const CString& name) const;
  void SetBarreVisible(const CString& name, BOOL bShown);

  // The configuration of a tablet name; null when there is none.
  CTabulonConfig* GetConfig(const CString& name) const;
  int GetCreatedCount() const { return m_nCreated; }
  BOOL GetShowTooltips() const { return m_bShowTooltips; }
  CCheckListBox& GetCheckList() { return m_checkList; }

  static UINT SM_DESTROY;
  static UINT SM_MOVE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  // Reads the tablet file (names, then contents) and lists its tablets;
  // FALSE for an empty path, a missing file or a file without sections.
  BOOL LoadFromFile();
  void FillTabulon();
  void ValideHorizontalScroll();
  void ValideBoutonZelvor();
  BOOL CreateTabulon(int nPos, CTabulonConfig* pConfig);
  BOOL DestroyTabulon(int nPos, CTabulonConfig* pConfig);
  void UpdateTabulonOrder(int nOrder);
  CBitmapTablet* GetBitmapTablet(const CString& name) const;
  BOOL WriteRegistry();
  BOOL ReadRegistry(CStringArray& names, CWordArray& sides, CDWordArray& columns, CDWordArray& rows,
                    CWordArray& shown, CDWordArray& orders);
  // Keeps side, columns and rows of the tablet's placement.
  void KeepLayout(CTabulonConfig* pConfig);
  // The configuration whose tablet has that window; null for none.
  CTabulonConfig* ConfigOfWindow(HWND hWnd) const;
  // The smallest window id of the pool that no tablet holds.
  UINT FreeTabletId() const;
  // The whole-text list entry of a name (ignoring case), -1 when none.
  int FindEntry(const CString& name) const;
  void ApplySystemSelection();

  afx_msg void OnCbnSelchangeComboSysteme();
  afx_msg void OnRbSet();
  afx_msg void OnRbKit();
  afx_msg void OnCkTooltip();
  afx_msg void OnSelchangeLTabulon();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSMMove(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSMDestroy(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_comboSystem;
  CString m_csFamily;
  CCheckListBox m_checkList;
  CButton m_checkInfo;
  BOOL m_bShowTooltips = TRUE;
  CButton m_radioKit;
  CButton m_radioSet;
  CFrameWnd* m_pMainFrame;
  CString m_csDirectory;
  CString m_csTabletFile;
  CString m_csRegistryKey;
  CMapStringToPtr m_mapConfigs;
  int m_nCreated = 0;
  CStringArray m_csaFilter;
  BOOL m_bFilterActive = FALSE;
  BOOL m_bStatusInfo;
  BOOL m_bShowKit = FALSE;
  BOOL m_bSetChosen = FALSE;
  CMapStringToPtr m_mapSets;
};
