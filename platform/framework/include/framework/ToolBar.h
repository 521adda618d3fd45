#pragma once
// CToolBar: a control bar that is a toolbar control ("ToolbarWindow32").
// Its buttons come from a "TOOLBAR" resource (RT_TOOLBAR 241: version 1,
// button width, height, count, then the command ids, 0 for a separator)
// and an image strip (a bitmap of the same id); the bar lays its buttons
// out itself (wrapped rows while vertical or floating), keeps the places of
// embedded controls as separators of their width, and takes its buttons'
// states from the frame at idle (CCmdUI).
#include "framework/ControlBar.h"

#include <controls/ToolBar.h>

#include <vector>

class CToolBarCtrl;

// The bar's button styles: TBSTYLE_ bits in the low word, TBSTATE_ bits in
// the high word (TBBS_DISABLED is the control's ENABLED bit, inverted).
#define TBBS_BUTTON 0x00000000L
#define TBBS_SEPARATOR 0x00000001L
#define TBBS_CHECKBOX 0x00000002L
#define TBBS_GROUP 0x00000004L
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN 0x00000008L
#define TBBS_AUTOSIZE 0x00000010L
#define TBBS_NOPREFIX 0x00000020L
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_HIDDEN 0x00080000L
#define TBBS_INDETERMINATE 0x00100000L
#define TBBS_WRAPPED 0x00200000L
#define TBBS_ELLIPSES 0x00400000L
#define TBBS_MARKED 0x00800000L

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)

 public:
  CToolBar();
  ~CToolBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);

  // Buttons sizeButton, images sizeImage (each at least the image plus 7 x 6).
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  // The bar's height while horizontal (the buttons stay centred).
  void SetHeight(int cyHeight);
  BOOL LoadToolBar(LPCSTR lpszResourceName);
  BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
  // The bar takes the bitmap and deletes it.
  BOOL SetBitmap(HBITMAP hbmImageWell);
  // One button per id, images in order; ID_SEPARATOR makes a separator. A
  // null array makes nIDCount separators for SetButtonInfo to fill.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  // A separator's iImage is its width.
  void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
  BOOL SetButtonText(int nIndex, LPCSTR lpszText);
  CString GetButtonText(int nIndex) const;
  void GetButtonText(int nIndex, CString& rString) const;
  CToolBarCtrl& GetToolBarCtrl() const;
  void SetOwner(CWnd* pOwnerWnd);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  HRSRC m_hRsrcImageWell = nullptr;
  HINSTANCE m_hInstImageWell = nullptr;
  HBITMAP m_hbmImageWell = nullptr;
  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};

 protected:
  // One button as the control holds it.
  TBBUTTON GetButton(int nIndex) const;
  void SetButton(int nIndex, const TBBUTTON& button);
  std::vector<TBBUTTON> Buttons() const;
  // Wrap marks for a layout: none (one row), every item (a column), or
  // rows no wider than nWidth.
  void WrapAll(std::vector<TBBUTTON>& buttons, bool bWrap) const;
  void WrapToWidth(std::vector<TBBUTTON>& buttons, int nWidth) const;
  // The client size of the buttons laid out with those marks, as the
  // control lays them out.
  CSize CalcSize(const std::vector<TBBUTTON>& buttons) const;
  // Gives the control the marks that differ.
  void ApplyWraps(const std::vector<TBBUTTON>& buttons);
  // The window size for a client size (borders and gripper added).
  CSize AddNonClient(CSize sizeClient, BOOL bHorz) const;
  // The width of a separator (its own, or the default).
  int SeparatorWidth(const TBBUTTON& button) const;
  BOOL AddReplaceBitmap(HBITMAP hbmImageWell);

  // The control paints and erases its own client area.
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  DECLARE_MESSAGE_MAP()
};
