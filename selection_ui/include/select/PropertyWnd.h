#pragma once
// CPropertyWnd: the free-floating window that shows the price and the
// characteristics of one article next to the selection sheet.
#include <afxwin.h>

#include "select/CharactListCtrl.h"

class CReference;
struct _SCaract;

class CPropertyWnd : public CDialog {
 public:
  explicit CPropertyWnd(CWnd* parent = nullptr);
  ~CPropertyWnd() override;

  BOOL ShowReference(CReference* reference);
  BOOL AddCharacteristics();
  // The price as the window writes it: "0" before a leading point, the
  // currency after, every "." as the user's decimal separator.
  static CString FormatPrice(const CString& price);
  CReference* GetReference() const { return m_pReference; }
  CCharactListCtrl& GetList() { return m_list; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnShowAll();
  afx_msg void OnCopy();
  afx_msg void OnPrint();
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void StretchList();

  CReference* m_pReference = nullptr;
  _SCaract* m_pPriceRow = nullptr;
  CCharactListCtrl m_list;
  int m_nShowAll = 1;
  CString m_csListPrice;
  CString m_csText;
  CRect m_place;  // where creation put the window; the set-up keeps it there
};
