#pragma once
// CPrintDialog: the print dialog, or the print set-up dialog, over m_pd.
// The DEVMODE and DEVNAMES blocks it fills (m_pd.hDevMode, hDevNames) stay
// with the caller, who frees them, and are given to the next dialog.
#include "framework/CommonDialog.h"
#include "framework/String.h"

class CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);

  INT_PTR DoModal() override;
  // The default printer's settings without a dialog.
  BOOL GetDefaults();
  // A printer context from hDevNames and hDevMode (into m_pd.hDC).
  HDC CreatePrinterDC();

  LPDEVMODE GetDevMode() const;  // locked; stays valid while hDevMode lives
  CString GetDriverName() const;
  CString GetDeviceName() const;
  CString GetPortName() const;
  HDC GetPrinterDC() const { return m_pd.hDC; }
  int GetCopies() const;
  BOOL GetCollate() const;
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

  PRINTDLG m_pd{};

 private:
  CString NameAt(int which) const;
};
