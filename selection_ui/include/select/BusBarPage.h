#pragma once
// CBusBarPage: the property page on which the user narrows a busbar system
// (system type, busbar and bar mountings, poles, bars per pole, centre
// distance) and sees the rated current of the first matching busbar. The
// page owns its busbar and frees it with itself.
#include <afxwin.h>

#include "framework/ComboBox.h"
#include "framework/PropertyPage.h"
#include "framework/String.h"
#include "framework/WordArray.h"
#include "sqelta/SqlUser.h"

class CBusBar;

// Which of the three mounting pictures a page shows.
enum BusBarMountingPicture : int { PICTURE_DEPTH = 0, PICTURE_WIDTH_FLAT = 2, PICTURE_WIDTH_FIELD = 3 };

class CBusBarPage : public CPropertyPage {
  DECLARE_DYNCREATE(CBusBarPage)

 public:
  enum { IDD = 26013 };

  CBusBarPage();
  explicit CBusBarPage(CBusBar* busBar);
  CBusBarPage(short barLength, short height, short width, short systemType, int busBarMounting, int barMounting,
              short poles, short barsPerPoleFrom, short barsPerPoleTo, short centreDistanceFrom,
              short centreDistanceTo, CSqlUser* connection);
  ~CBusBarPage() override;

  CBusBar* GetBusBar() const { return m_pBusBar; }

  BOOL UpdateSystemTypes();
  BOOL UpdateBusBarMounting();
  BOOL UpdateBarMounting();
  BOOL UpdatePoles();
  BOOL UpdateBarByPole();
  BOOL UpdateEntreAxes();
  BOOL UpdateResults();
  void DisplayPicture();
  void DisplayPicture(BusBarMountingPicture kind);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  afx_msg void OnSelchangeSysType();
  afx_msg void OnBusbarDepth();
  afx_msg void OnBusbarWidth();
  afx_msg void OnBarFlat();
  afx_msg void OnBarField();
  afx_msg void OnSelchangePole();
  afx_msg void OnSelchangeBarByPole();
  afx_msg void OnSelchangeEntreAxes();
  DECLARE_MESSAGE_MAP()

 private:
  // The mounting handlers: members from controls, the steps from the one
  // after the mounting, the picture.
  void AfterBusBarMounting();
  void AfterBarMounting();
  // A list refilled with numbers, the first selected; FALSE when the
  // loader failed or the list stays empty.
  BOOL FillNumbers(CComboBox& list, const CWordArray& values, BOOL loaded);

  CBusBar* m_pBusBar = nullptr;
  CString m_strSysType;
  CString m_strResult;
  int m_nBusBarMounting = -1;
  int m_nBarMounting = -1;
  CComboBox m_cmbSysType, m_cmbPoles, m_cmbBarByPole, m_cmbEntreAxe;
};
