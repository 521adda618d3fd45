#pragma once
// CFontToolBar: the font bar (19201): font name and size combo boxes and
// the text attribute, alignment and colour buttons. It shows the text
// style of the active document's selection (or its current text style)
// and sends the user's choices to the document as text-style commands.
#include <afxext.h>

#include "framont/BaseToolBar.h"
#include "plandor/TextStyle.h"

class CComboFontName;
class CComboFontSize;
class CCtrlColorBkFont;

class CFontToolBar : public CBaseToolBar {
  DECLARE_DYNCREATE(CFontToolBar)

 public:
  CFontToolBar();
  ~CFontToolBar() override;

  CComboBox* CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                            CFont* pFont) override;
  CWnd* CreateCustomControl(UINT nIndex, CString& strClass, CString& strText, DWORD dwStyle, const RECT& rect,
                            CWnd* pParent, UINT nID, CFont* pFont) override;
  void InitToolBar() override;
  void UpdateData(int nSave) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Refills the font-name list from the document's fonts.
  void OnUpdateListFontName();
  CComboFontName* GetComboFont() const { return m_pComboFont; }
  CComboFontSize* GetComboSize() const { return m_pComboSize; }
  CCtrlColorBkFont* GetColorBkFont() const { return m_pColorBkFont; }
  const CTextStyle& GetBarStyle() const { return *m_pTextStyle; }

 protected:
  // Sends 51306 with the bar's record and the mask.
  void SendTextStyle(int nMask);
  int SizeFieldValue();
  // Check state of an attribute button: the mask bit clear gives 2.
  void SetAttributeCheck(CCmdUI* pCmdUI, int nMask, BOOL bOn);

  afx_msg void OnUpdateFontName();
  afx_msg void OnEditUpdateSizeFont();
  afx_msg void OnUpdateSizeFont();
  afx_msg void OnSelColorFont();
  afx_msg void OnSelBkColorFont();
  afx_msg void OnUpdateWidthFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateItalicFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateUnderlineFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateStrikeFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateLAlignFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCAlignFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRAlignFontUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEnable(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CTextStyle* m_pTextStyle = nullptr;
  CComboFontName* m_pComboFont = nullptr;
  CComboFontSize* m_pComboSize = nullptr;
  CCtrlColorBkFont* m_pColorBkFont = nullptr;
};
