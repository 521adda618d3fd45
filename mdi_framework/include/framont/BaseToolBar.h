#pragma once
// CBaseToolBar: a toolbar built by the main frame from its description
// record. It owns the record and its embedded combo boxes and custom
// controls, lays its items out again when it turns taller than wide (with
// the vertical description when there is one), routes commands to itself
// and then to its owner frame, and keeps a position record in the profile.
// Derived bars override the creation hooks of their controls.
#include <afxext.h>
#include <afxtempl.h>

#include "framont/RegToolBar.h"

class CBaseToolBar : public CToolBar {
  DECLARE_DYNCREATE(CBaseToolBar)

 public:
  CBaseToolBar();
  explicit CBaseToolBar(UINT nID);
  ~CBaseToolBar() override;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The control made for a combo box item; the bar owns it.
  virtual CComboBox* CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                    CFont* pFont);
  // The control made for a custom item (an empty class: the framework's window class).
  virtual CWnd* CreateCustomControl(UINT nIndex, CString& strClass, CString& strText, DWORD dwStyle,
                                    const RECT& rect, CWnd* pParent, UINT nID, CFont* pFont);
  virtual void UpdateData(int nHint);
  virtual void InitToolBar();

  UINT GetID() const { return m_nID; }
  UINT SetID(UINT nID);
  CRegToolBar* GetRegistre() const { return m_pRegistre; }
  void SetRegistre(CRegToolBar* pRegistre);
  CFont* GetToolBarFont() const { return m_pFont; }
  void AddWndControl(CWnd* pControl) { m_listControls.AddTail(pControl); }
  const CTypedPtrList<CPtrList, CWnd*>& GetControls() const { return m_listControls; }

  // 1 horizontal, 2 vertical.
  void SetPosition(WORD nOrientation);
  CSize CalcSizes(WORD nOrientation);

  void SendCommandToDocument(UINT nID, void* pData);
  BOOL SendCommandToFrame(UINT nID, void* pData);

  BOOL LoadPosition(tagPOSITIONBAR* pPos, CString* pPrefix);
  void SavePosition(CString* pPrefix);

  // The buttons from item words (the high words; 0 makes a separator).
  BOOL SetItemButtons(const CDWordArray& items);

  CSize m_sizeVert{0, 0};
  CSize m_sizeHorz{0, 0};

 protected:
  // The profile section of the position record after the prefix.
  virtual const char* SectionSuffix() const { return " CONTROL_BAR ID:"; }
  // Loads a bitmap of the bar's buttons; FALSE when no module holds it.
  BOOL LoadButtonBitmap(UINT nBitmap);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  UINT m_nID = 0;
  CRegToolBar* m_pRegistre = nullptr;
  CTypedPtrList<CPtrList, CWnd*> m_listControls;
  CFont* m_pFont = nullptr;
  BOOL m_bHorzLoaded = FALSE;
  BOOL m_bVertLoaded = FALSE;
  WORD m_nOrientation = 0;  // the layout last set, 0 before the first
  BOOL m_bInLayout = FALSE;
};

// The profile record of a bar (shared by the toolbars and dialog bars).
BOOL LoadBarPosition(CWnd* pBar, UINT nID, const char* lpszSuffix, tagPOSITIONBAR* pPos, CString* pPrefix);
void SaveBarPosition(CControlBar* pBar, UINT nID, const char* lpszSuffix, CString* pPrefix);
