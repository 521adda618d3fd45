#pragma once
// CDlgSelectionJDB: the busbar-set dialog. The user narrows the cabinet
// (system type, width, depth), the mountings and the bar properties in a
// chain of seventeen steps, each list filled by the busbar model for the
// choices above it; the caller's CBusBar is filled in place.
#include <afxwin.h>

#include "framework/ComboBox.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "framework/StringList.h"
#include "select/StaticPicture.h"

#include <span>

class CBusBar;

// The radio choice of a group: the member when its radio is enabled, else
// the first enabled index (the last first with lastFirst), -1 when none is.
int ChooseBusBarRadio(int member, std::span<const bool> enabled, bool lastFirst = false);

// The bitmap of a mounting: by fixing, orientation, busbar mounting and bar
// mounting; type04 is a system type with 0x04 and without 0x100.
UINT BusBarPictureId(int fix, int orientation, int busBarMounting, int barMounting, bool type04);

// Whether a system type is the 0x04 kind (0x04 without 0x100).
bool IsBusBarType04(int sysType);

class CDlgSelectionJDB : public CDialog {
 public:
  enum { IDD = 26530 };

  CDlgSelectionJDB(CBusBar* busBar, CStringList* usedLandmarks, CWnd* parent = nullptr);
  ~CDlgSelectionJDB() override = default;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  afx_msg void OnSysTypeChange();
  afx_msg void OnWidthChange();
  afx_msg void OnDepthChange();
  afx_msg void OnOrientation();
  afx_msg void OnBusBarMounting();
  afx_msg void OnFix();
  afx_msg void OnBarMounting();
  afx_msg void OnPolesChange();
  afx_msg void OnSectionChange();
  afx_msg void OnBarByPoleChange();
  afx_msg void OnEntreAxeChange();
  afx_msg void OnDrilling();
  afx_msg void OnIccChange();
  afx_msg void OnLengthChange();
  DECLARE_MESSAGE_MAP()

 private:
  // The chain: one step each; FALSE when the step's loader failed.
  BOOL C1Widths();
  BOOL C2Depths();
  BOOL C3Orientations();
  BOOL C4BusBarMountings();
  BOOL C5Fixings();
  BOOL C6BarMountings();
  BOOL C7Poles();
  BOOL C8Sections();
  BOOL C9BarsPerPole();
  BOOL C10EntreAxes();
  BOOL C11Drilling();
  BOOL C12Results(int withLength);
  BOOL C13ShortCircuit();
  BOOL C14Lengths();
  BOOL C15ControlStates();
  BOOL C16Picture();
  BOOL C17Composition();
  // Steps first to 17, each run whatever the one before answered.
  void RunChain(int first);
  // Members from controls, the chain from a step, controls from members.
  void Rechain(int first);

  // The cross-section's two numbers from the selected text.
  void OnSectionText();
  void SetFixingTexts();
  void SetBarMountingTexts();
  // The radios of a group enabled as asked, the member chosen and checked.
  void ChooseRadio(std::span<const UINT> ids, std::span<const bool> enabled, int& member, bool lastFirst = false);
  void PutRadioValues();
  void PutListValues();
  bool IsType04() const;
  bool HasBoardDepth() const;
  int SelectedData(CComboBox& list) const;
  // A list refilled with the numbers a loader gives, the previous item data
  // selected again, else the first.
  template <class Load>
  BOOL RefillNumbers(CComboBox& list, Load load);
  CString SelectedText(CComboBox& list) const;
  void ListAccessories(class CExtendedReference& ref, int factor);
  void AddCompositionRow(const CString& provider, int count, const CString& name, const CString& label);
  void DefaultLandmark();
  bool IsComplete();

  CBusBar* m_pBusBar;
  CStringList m_lstUsedLandmarks;
  int m_nOrientation = 0;
  int m_nBusBarMounting = -1;
  int m_nFix = -1;
  int m_nBarMounting = -1;
  int m_nSysType = -1;
  int m_nDrilling = -1;
  int m_nSectionWidth = -1;
  int m_nSectionHeight = -1;
  CString m_strIntensity;
  CString m_strLandmarkPrefix;
  CString m_strLandmarkNumber;

  CComboBox m_cmbSysType, m_cmbWidth, m_cmbDepth, m_cmbPoles, m_cmbSection, m_cmbBarByPole, m_cmbEntreAxe,
      m_cmbLength, m_cmbIcc;
  CListCtrl m_lstComposition;
  CStaticPicture m_stcPicture;
};
