#pragma once
// CColorDialog: the colour dialog over m_cc, with the process's sixteen
// custom colours (kept from dialog to dialog, white at first).
#include "framework/CommonDialog.h"

class CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)

 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  INT_PTR DoModal() override;

  COLORREF GetColor() const { return m_cc.rgbResult; }
  // While the dialog is open: makes clr its current colour.
  void SetCurrentColor(COLORREF clr);
  static COLORREF* PASCAL GetSavedCustomColors();
  static void PASCAL SetCustomColors(const COLORREF* colours);  // 16 colours

  CHOOSECOLOR m_cc{};
};
