#pragma once
// CDialog: a window made from a dialog template, modeless (Create,
// CreateIndirect) or modal (DoModal). DoModal finds the template in the
// module that holds it (the framework's resource search), disables the
// owner, creates the dialog modeless with the object attached before
// WM_INITDIALOG, runs the modal loop (RunModalLoop) until EndDialog, then
// enables the owner again and destroys the window.
//
// OnInitDialog fills the template's DLGINIT lists (ExecuteDlgInit) and the
// controls from the members (UpdateData(FALSE)); OnOK reads them back
// (UpdateData(TRUE)) and ends with IDOK unless a value was refused;
// OnCancel ends with IDCANCEL. PreTranslateMessage gives the dialog's
// keyboard input to the dialog manager (IsDialogMessage).
#include <string>

#include "framework/Wnd.h"

class CFont;

// The help ids of dialogs: m_nIDHelp + this.
#define HID_BASE_RESOURCE 0x00020000UL

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // ---- Modeless ----
  virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                              void* lpDialogInit = nullptr);
  virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

  // ---- Modal ----
  // A template in memory for the next DoModal.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr, void* lpDialogInit = nullptr);
  BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
  // The result given to EndDialog; -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  // ---- Operations ----
  DWORD GetDefID() const;
  void SetDefID(UINT nID);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void MapDialogRect(LPRECT lpRect) const;
  void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

  // ---- Overridables ----
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  UINT m_nIDHelp = 0;
  LPCSTR m_lpszTemplateName = nullptr;  // an ordinal, or a copy this object owns
  HGLOBAL m_hDialogTemplate = nullptr;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  void* m_lpDialogInit = nullptr;  // DLGINIT data given with an indirect template
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr;  // the top-level window DoModal disabled

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  // Called before WM_INITDIALOG reaches OnInitDialog.
  virtual void PreInitDialog();
  // The dialog's own owner for DoModal: the parent given, else the main
  // window, as its top-level window.
  HWND PreModal();
  void PostModal();

  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
  // WM_COMMANDHELP: opens the application's help on the context given,
  // else on m_nIDHelp + HID_BASE_RESOURCE, so F1 in a dialog shows the
  // dialog's topic rather than its frame's. FALSE when there is no context
  // (or no application), leaving the request to the owner.
  afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void SetTemplateName(LPCSTR lpszTemplateName);
  BOOL CreateFromTemplate(const void* pTemplate, DWORD cbTemplate, CWnd* pParentWnd, HINSTANCE hInst);
  // Whether HandleInitDialog centres the dialog: a template at (0, 0)
  // without DS_CENTER, DS_CENTERMOUSE or DS_ABSALIGN.
  BOOL CheckAutoCenter() const;

  std::string m_strTemplateName;
  const void* m_pTemplateBytes = nullptr;  // the template of the dialog being made
  DWORD m_cbTemplate = 0;
};

// The dialog procedure of framework dialogs: WM_INITDIALOG goes to the
// object's OnInitDialog; every other message is the object's own.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
