#pragma once
// CTovrenToolBar: the project's toolbar 6101 with its view-mode combo
// (1 with covers, 2 without covers, 3 busbars). A change of mode goes to the
// frame as command 32776 with a pointer to the new mode.
#include "framont/BaseToolBar.h"
#include "ostrel/DynComboBox.h"

class CTovrenToolBar_ViewCombo : public CDynComboBox {
 public:
  struct Item {
    BYTE defined = 0;
    int value = 0;
    UINT stringId = 0;
  };
  static constexpr int kItems = 3;

  CTovrenToolBar_ViewCombo();
  ~CTovrenToolBar_ViewCombo() override;

  void DefineItem(int index, int value, UINT stringId);
  // Each defined item's string, with its value as item data.
  void Fill();
  // The selected item's value; 1 for none, beyond the items or out of 1..3.
  int GetMode() const;
  // Selects the item of that value (none found: the first).
  void SelectMode(int mode);

  Item m_items[kItems];
};

class CTovrenToolBar : public CBaseToolBar {
  DECLARE_DYNCREATE(CTovrenToolBar)

 public:
  CTovrenToolBar();
  ~CTovrenToolBar() override;

  CComboBox* CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                            CFont* pFont) override;
  void InitToolBar() override;

  int GetViewMode() const;
  void SetViewMode(int mode);
  CTovrenToolBar_ViewCombo* GetViewCombo() const { return m_pViewCombo; }

 protected:
  afx_msg void OnViewComboChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void ModeChanged();
  CTovrenToolBar_ViewCombo* m_pViewCombo = nullptr;
  int m_nViewMode = 1;
};
