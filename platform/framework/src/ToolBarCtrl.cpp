// CToolBarCtrl: creation and the members that build a record or map a
// wrapper object to its handle.
#include "framework/ToolBarCtrl.h"

#include "framework/AfxModule.h"
#include "WndThreadState.h"

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

CToolBarCtrl::CToolBarCtrl() = default;
// The window goes while the object is still a CToolBarCtrl; in the base destructor, virtual calls
// would no longer reach this class.
CToolBarCtrl::~CToolBarCtrl() { DestroyWindow(); }

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(TOOLBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // The control must know the size of TBBUTTON before buttons are added.
  SetButtonStructSize(sizeof(TBBUTTON));
  return TRUE;
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID) {
  // With a module given, the second field is a bitmap resource id.
  TBADDBITMAP add{AfxFindResourceHandle(MAKEINTRESOURCE(nBitmapID), RT_BITMAP), nBitmapID};
  return (int)Send(TB_ADDBITMAP, (WPARAM)nNumButtons, (LPARAM)&add);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap) {
  // A null module tells the control that the second field is a bitmap handle instead.
  TBADDBITMAP add{nullptr, (UINT_PTR)(pBitmap ? (HBITMAP)*pBitmap : nullptr)};
  return (int)Send(TB_ADDBITMAP, (WPARAM)nNumButtons, (LPARAM)&add);
}

int CToolBarCtrl::AddString(UINT nStringID) {
  // String resources are stored in blocks of 16 numbered from 1, so the module is searched by
  // block: id 100 gives (100 >> 4) + 1 = 7, the block of ids 96 to 111.
  return (int)Send(TB_ADDSTRING, (WPARAM)AfxFindResourceHandle(MAKEINTRESOURCE((nStringID >> 4) + 1), RT_STRING),
                   (LPARAM)nStringID);
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList) {
  return CImageList::FromHandle(
      (HIMAGELIST)Send(TB_SETIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList) {
  return CImageList::FromHandle(
      (HIMAGELIST)Send(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList) {
  return CImageList::FromHandle(
      (HIMAGELIST)Send(TB_SETHOTIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

CToolTipCtrl* CToolBarCtrl::GetToolTips() const {
  return tv::TemporaryWindow<CToolTipCtrl>((HWND)Send(TB_GETTOOLTIPS));
}

void CToolBarCtrl::SetToolTips(CToolTipCtrl* pTip) { Send(TB_SETTOOLTIPS, (WPARAM)tv::SafeHwnd(pTip)); }

void CToolBarCtrl::SetOwner(CWnd* pWnd) {
  CWnd::SetOwner(pWnd);
  // TB_SETPARENT redirects the control's notifications; the window's real parent stays.
  Send(TB_SETPARENT, (WPARAM)tv::SafeHwnd(pWnd));
}
