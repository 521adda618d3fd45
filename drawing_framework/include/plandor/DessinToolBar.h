#pragma once
// CDessinToolBar: the drawing-style bar (19200). Beside its buttons it has
// the line-style and fill-style pickers, the line-width combo box and the
// combo box of the document's editable decor layers; it shows the style of
// the active document's selection (or its current style) and sends the
// user's choices to the document as style commands.
#include <afxext.h>

#include "framont/BaseToolBar.h"
#include "plandor/DrawStyle.h"
#include "plandor/ShowStyle.h"

class CComboWidthLine;
class CComboCoucheDecor;
class CCtrlStyleLine;
class CCtrlStyleBrush;

class CDessinToolBar : public CBaseToolBar {
  DECLARE_DYNCREATE(CDessinToolBar)

 public:
  CDessinToolBar();
  ~CDessinToolBar() override;

  CComboBox* CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                            CFont* pFont) override;
  CWnd* CreateCustomControl(UINT nIndex, CString& strClass, CString& strText, DWORD dwStyle, const RECT& rect,
                            CWnd* pParent, UINT nID, CFont* pFont) override;
  void InitToolBar() override;
  // The active document's style into the controls (nSave 0), or only the
  // record readied for a full change (nSave non-zero).
  void UpdateData(int nSave) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Reached by the tests ----
  CComboWidthLine* GetComboWidth() const { return m_pComboWidth; }
  CComboCoucheDecor* GetComboCouche() const { return m_pComboCouche; }
  CCtrlStyleLine* GetStyleLine() const { return m_pStyleLine; }
  CCtrlStyleBrush* GetStyleBrush() const { return m_pStyleBrush; }
  const CDrawStyle& GetBarStyle() const { return *m_pDrawStyle; }
  const CShowStyle& GetBarShowStyle() const { return m_showStyle; }

 protected:
  // Fills the decor-layer combo box from the document's editable layers.
  void InitListeCouchesDecorEditables();
  // Sends 51308 with the bar's record and the mask, then shows the result.
  void SendDrawStyle(int nMask);
  // The number at the start of the width field's text.
  int WidthFieldValue();

  afx_msg void OnEditUpdateSizeLine();
  afx_msg void OnUpdateSizeLine();
  afx_msg void OnUpdateCoucheDecor();
  afx_msg void OnSelStyleLine();
  afx_msg void OnSelColorLine();
  afx_msg void OnSelStyleBrush();
  afx_msg void OnSelColorBrush();
  afx_msg void OnSelColorBkBrush();
  afx_msg void OnUpdateBkModeUI(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEnable(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CComboWidthLine* m_pComboWidth = nullptr;
  CCtrlStyleLine* m_pStyleLine = nullptr;
  CCtrlStyleBrush* m_pStyleBrush = nullptr;
  CDrawStyle* m_pDrawStyle = nullptr;
  CComboCoucheDecor* m_pComboCouche = nullptr;
  bool m_bApplyingFirstLayer = false;  // the first layer is being applied by a refresh
  CShowStyle m_showStyle;
  int m_nCoucheDecor = 0;
};
