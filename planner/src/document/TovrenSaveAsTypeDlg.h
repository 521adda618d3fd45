#pragma once
// CTovrenSaveAsTypeDlg (27299, "Lagre som en eksempelfordeling"): the name
// under which the project is stored as an example (MainPath + "\Type").
#include <afxwin.h>

class CTovrenSaveAsTypeDlg : public CDialog {
 public:
  // The edit starts with `name` (the project name).
  explicit CTovrenSaveAsTypeDlg(const CString& name, CWnd* pParent = nullptr);

  // After OK.
  CString GetName() const { return m_strName; }
  // MainPath + "\Type\" + name + ".qtv": where OK found no file or the user
  // agreed to replace it.
  CString GetPath() const { return m_strPath; }

  CString m_strName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  static CString ExamplePath(const CString& name);

  CString m_strPath;
};
