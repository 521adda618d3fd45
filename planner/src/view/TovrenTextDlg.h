#pragma once
// CTovrenTextDlg (27270, "Tekst"): the text and the orientation of a free
// text on the worksheet, and its font through the platform's font dialog.
// The text object is the caller's; the dialog sets it on OK, and at once
// when the font dialog ends with OK (a later Cancel does not undo that).
#include <afxwin.h>

class CFormatText;

class CTovrenTextDlg : public CDialog {
 public:
  CTovrenTextDlg(CFormatText* pText, CWnd* pParent = nullptr);

  // The user's text defaults (HKEY_CURRENT_USER, "...\Tovren\Texte\"): a
  // new text starts from them and gives them back when the dialog ends with
  // OK. A value that cannot be read keeps its default (30 points "Arial",
  // black on white, format 73, angle 0); the text's string is kept.
  static void ReadDefaults(CFormatText* pText);
  static void WriteDefaults(CFormatText* pText);

  CString m_strText;
  int m_nOrientation = 0;  // 0 horizontal, 1 vertical

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnFont();
  DECLARE_MESSAGE_MAP()

 private:
  // The text object's font as the font dialog shows it: its size taken as
  // tenths of a point times four.
  void FontForDialog(LOGFONT& lf) const;
  // The dialog's text and angle with the text object's other attributes.
  void StoreText(long lStyle, long lPoints, const CString& strFace, DWORD dwTextColor, DWORD dwBkColor,
                 long lFormat);
  int Angle() const;

  CFormatText* m_pText;
};
