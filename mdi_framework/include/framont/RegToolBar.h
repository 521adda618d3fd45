#pragma once
// The description record of a bar: what the main frame reads from a
// "TOOLBAR32" resource (and its "TOOLBAR32_VERTICAL" twin) before it builds
// the bar, and the state flags the bar registry keeps for it.
#include <afxtempl.h>
#include <afxwin.h>

// Record tags of a toolbar description.
#define TB32_END 0
#define TB32_TITLE 10001
#define TB32_STYLE 10002
#define TB32_SEPARATOR 10003
#define TB32_BUTTON 10004
#define TB32_SIZEIMAGE 10005
#define TB32_SIZEBUTTON 10006
#define TB32_COMBO 10007
#define TB32_CUSTOM 10008
#define TB32_BITMAP 10009
#define TB32_COLUMNS 10010

// One horizontal item: a separator, a button, a combo box or a custom control.
class CRegObjectBar {
 public:
  CRegObjectBar() = default;
  CRegObjectBar(UINT nType, UINT nID, UINT nHeight, DWORD dwStyle, DWORD dwExStyle, const char* lpszText,
                const char* lpszClass);

  UINT m_nType = 0;  // the tag that made it
  UINT m_nID = 0;
  UINT m_nHeight = 0;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  CString m_strText;
  CString m_strClass;
};

// The item records of a bar, owned.
class CRegPosToolBar : public CTypedPtrList<CPtrList, CRegObjectBar*> {
 public:
  CRegPosToolBar() : CTypedPtrList<CPtrList, CRegObjectBar*>(10) {}
  ~CRegPosToolBar();
  CRegPosToolBar(const CRegPosToolBar&) = delete;
  CRegPosToolBar& operator=(const CRegPosToolBar&) = delete;
};

class CRegToolBar {
 public:
  CRegToolBar();
  explicit CRegToolBar(UINT nID);
  CRegToolBar(const CRegToolBar&) = delete;
  CRegToolBar& operator=(const CRegToolBar&) = delete;

  CString m_strTitle;
  UINT m_nID = 0;
  UINT m_nBitmapHorz = 0;
  UINT m_nBitmapVert = 0;
  UINT m_nColumns = 1;
  BOOL m_bVisible = FALSE;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;  // kept with the record, used by nothing
  CSize m_sizeButton{0, 0};
  CSize m_sizeImage{0, 0};
  // Item words: command identifier in the high word, width in the low word.
  CDWordArray m_arrHorz;
  CDWordArray m_arrVert;
  CRegPosToolBar m_listObjects;  // one per horizontal item
  BOOL m_bEnabled = FALSE;
  BOOL m_bSavedEnabled = FALSE;
  BOOL m_bSavedVisible = FALSE;
};

// A bar's position as its profile record holds it.
struct tagPOSITIONBAR {
  RECT rcBar;
  BOOL bFloating;
  int nDockBar;
  int nOrientation;  // 2 narrower than tall, else 1
};
