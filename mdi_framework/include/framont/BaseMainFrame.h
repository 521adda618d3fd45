#pragma once
// CBaseMainFrame: the application's MDI main frame with its bar registry.
// Every toolbar and frame-registered dialog bar of the application is
// built here once, from its description or template, kept for the frame's
// life and deleted with it; the child frames only say which bars they use.
// The frame also has the status bar with the wait monitor's job indicator
// and the coordinate panes, docking on all sides, the bar menu of a right
// click on any bar, and remembers its placement in the profile.
#include <afxext.h>
#include <afxtempl.h>

#include "framont/BaseMDIClientWnd.h"
#include "framont/RegToolBar.h"
#include "ostrel/JobIndicatorCtrl.h"

class CBaseToolBar;
class CBaseMdiChild;

class CBaseMainFrame : public CMDIFrameWnd {
  DECLARE_DYNAMIC(CBaseMainFrame)

 public:
  CBaseMainFrame();
  ~CBaseMainFrame() override;

  // ---- Bar registry ----
  // The registry holds toolbars and dialog bars alike, as control bars;
  // each lookup asks the bar's class for its identifier and record.
  // The first registered toolbar with that identifier.
  CBaseToolBar* GetToolBar(UINT nID);
  // The first registered bar of either kind with that identifier.
  CControlBar* GetRegisteredBar(UINT nID);
  // The record or identifier of a toolbar or dialog bar; NULL or 0 for any other object.
  CRegToolBar* GetRegistre(CControlBar* pBar);
  UINT GetID(CControlBar* pBar);
  CFont* GetToolBarFont() { return m_pToolBarFont; }
  const CTypedPtrList<CPtrList, CControlBar*>& GetToolBars() const { return m_listToolBars; }

  // ---- Creation ----
  // From the "TOOLBAR32" (and "TOOLBAR32_VERTICAL") description nID; TRUE
  // at once for a bar already built. The child is not used.
  BOOL CreateToolBar(CWnd* pChild, UINT nID, BOOL bEnable, BOOL bVisible, CRuntimeClass* pClass);
  // From a filled record, which the bar then owns (deleted on failure).
  BOOL CreateToolBar(CRegToolBar* pReg, BOOL bVisible, CRuntimeClass* pClass);
  BOOL DecodeResourceHor(void* hBlock, CRegToolBar* pReg);
  BOOL DecodeResourceVer(void* hBlock, CRegToolBar* pReg);

  BOOL CreateDialogBar(CBaseMdiChild* pChild, UINT nID, UINT nStyle, BOOL bShow, UINT nMode,
                       BOOL bDisableIfNoHndler, CRuntimeClass* pClass);
  // Mode 1 (the registry); TRUE at once when the registry holds the identifier.
  BOOL CreateDialogBar(CBaseMdiChild* pChild, UINT nID, UINT nStyle, BOOL bShow, BOOL bDisableIfNoHndler,
                       CRuntimeClass* pClass);

  // Takes a bar out of the registry (a child's DestroyToolBar); the caller deletes it.
  BOOL RemoveFromRegistry(CControlBar* pBar);

  // ---- Showing and hiding (bDelay: the framework's delayed show) ----
  BOOL ShowToolBar(CRegToolBar* pReg, BOOL bShow, BOOL bDelay);
  // FALSE when no registered bar has the identifier.
  BOOL ShowToolBar(UINT nID, BOOL bShow, BOOL bDelay);
  // The bars the child owns as visible that the registry has hidden.
  void ShowToolBar(CMDIChildWnd* pChild);
  // Every shown bar that pChild does not own as visible.
  void HideToolBar(CWnd* pChild);
  // Disabled bars hidden; enabled bars of pChild by its visible flags.
  void ResetToolBar(CWnd* pChild);
  void SwapToolBars(BOOL bDelay);
  void UnSwapToolBars(BOOL bDelay);
  void EnableToolBars(BOOL bEnable, BOOL bDelay);
  void InitialiseToolBar(UINT nID);
  void UpdataDataToolBar(UINT nID, int nHint);

  // ---- Placement in the profile ("Settings"/"WindowPos") ----
  BOOL ReadWindowPlacement(WINDOWPLACEMENT* pwp);
  void WriteWindowPlacement(WINDOWPLACEMENT* pwp);

  CStatusBar& GetStatusBar() { return m_wndStatusBar; }
  CJobIndicatorCtrl& GetJobIndicator() { return m_wndJobIndicator; }
  CBaseMDIClientWnd& GetMDIClient() { return m_wndMDIClient; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
  // The bars' layout, and the job indicator kept in its pane: the status
  // bar's panes move whenever the bars round it change (a toolbar or a
  // docked bar shown or hidden), not only when the frame is resized.
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // Moves the job indicator onto pane 17110 (after the panes changed).
  void PlaceJobIndicator();

 protected:
  void SetID(CControlBar* pBar, UINT nID);
  BOOL IsRegToolBarExist(UINT nID);
  BOOL CreateDialogBar(CBaseMdiChild* pChild, CRegToolBar* pReg, UINT nStyle, BOOL bShow, UINT nMode,
                       BOOL bDisableIfNoHndler, CRuntimeClass* pClass);

  // Record decoders: the payload bytes consumed (orientation 1 horizontal,
  // 2 vertical). A payload cut short by the block's end gives 0.
  WORD DecodeTitle(CRegToolBar* pReg, char* pData);
  WORD DecodeStyle(CRegToolBar* pReg, char* pData);
  WORD DecodeSeparator(CRegToolBar* pReg, char* pData, WORD nOrientation);
  WORD DecodeButton(CRegToolBar* pReg, char* pData, WORD nOrientation);
  WORD DecodeSizeImage(CRegToolBar* pReg, char* pData);
  WORD DecodeSizeButton(CRegToolBar* pReg, char* pData);
  WORD DecodeCombo(CRegToolBar* pReg, char* pData);
  WORD DecodeCustomControl(CRegToolBar* pReg, char* pData);
  WORD DecodeBitmap(CRegToolBar* pReg, char* pData, WORD nOrientation);
  WORD DecodeColumns(CRegToolBar* pReg, char* pData);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

  CString m_strSection;
  CString m_strEntry;
  CString m_strFormat;
  CFont* m_pToolBarFont = nullptr;
  CTypedPtrList<CPtrList, CControlBar*> m_listToolBars;
  CStatusBar m_wndStatusBar;
  CBaseMDIClientWnd m_wndMDIClient;
  CJobIndicatorCtrl m_wndJobIndicator;

 private:
  // The bar menu of a right button press over a control bar.
  void TrackBarMenu(const MSG* pMsg);
  // The bar the press fell on: the window, its parent or grandparent.
  static CControlBar* BarUnder(HWND hwnd);
  void ShowBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  BOOL DecodeResource(void* hBlock, CRegToolBar* pReg, WORD nOrientation);
  // One record's payload; false ends the decoding.
  bool DecodeRecord(WORD nTag, CRegToolBar* pReg, char* pData, WORD nOrientation, WORD& nConsumed);
  // Builds the bar's embedded controls and the sides it may dock on.
  void EmbedControls(CBaseToolBar* pBar, CRegToolBar* pReg);
  const BYTE* m_pDecodeEnd = nullptr;  // the end of the block being decoded
};
