#pragma once
// CFontDialog: the font dialog over m_cf. An initial LOGFONT given to the
// constructor is the one the dialog starts from and fills on OK (and m_lf
// gets a copy); without one the dialog fills m_lf. A derived dialog may set
// its own template (m_cf.hInstance, m_cf.lpTemplateName, CF_ENABLETEMPLATE)
// from any module; the framework's hook is always installed.
#include "framework/CommonDialog.h"
#include "framework/String.h"

class CDC;

class CFontDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFontDialog)

 public:
  explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

  INT_PTR DoModal() override;

  // While the dialog is open: its current choice; else the result.
  void GetCurrentFont(LPLOGFONT lplf);
  CString GetFaceName() const;
  CString GetStyleName() const;
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return m_cf.lpLogFont->lfWeight; }
  BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut != 0; }
  BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline != 0; }
  BOOL IsBold() const { return m_cf.lpLogFont->lfWeight == FW_BOLD; }
  BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic != 0; }

  CHOOSEFONT m_cf{};
  LOGFONT m_lf{};

 protected:
  char m_szStyleName[64] = {};
};
