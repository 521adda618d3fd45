#pragma once
// CDlgSubFont: a dialog whose edit, combo box and list box children show the
// dialog's font at normal weight (the dialog's own font is often bold).
#include <afxwin.h>

class CDlgSubFont : public CDialog {
 public:
  CDlgSubFont(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CDlgSubFont() override;

  // Centres the dialog and gives its font to the children.
  BOOL OnInitDialog() override;
  // A normal-weight copy of the dialog's font for every child whose class
  // is exactly "Edit", "ComboBox" or "ListBox"; nothing without a font.
  virtual void SubclassFont();
  // Gives the copy (or no font, before there is one) to one window.
  void SubFontCtrl(CWnd* pWnd);
  void SubFontCtrl(UINT nID);

 protected:
  CFont* m_pFont;  // owned; null until made
};
