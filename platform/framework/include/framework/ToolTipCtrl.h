#pragma once
// CToolTipCtrl: the framework's wrapper of a tooltip control
// ("tooltips_class32"). Texts given to AddTool and UpdateTipText are the
// tool's own; LPSTR_TEXTCALLBACK asks the tool's window each time.
#include "framework/Wnd.h"
#include "controls/ToolTip.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

  void Activate(BOOL bActivate) { Send(TTM_ACTIVATE, (WPARAM)bActivate); }
  // A tool for a window (TTF_IDISHWND | TTF_SUBCLASS), or for a rectangle of
  // it when nIDTool is given; lpszText may be a string id of the resource
  // module (MAKEINTRESOURCE).
  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  BOOL GetToolInfo(TOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  void SetToolInfo(LPTOOLINFO lpToolInfo) { Send(TTM_SETTOOLINFO, 0, (LPARAM)lpToolInfo); }
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  int GetToolCount() const { return (int)Send(TTM_GETTOOLCOUNT); }
  void RelayEvent(LPMSG lpMsg) { Send(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
  void SetDelayTime(UINT nDelay) { Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)nDelay); }
  void SetDelayTime(DWORD dwDuration, int iTime) { Send(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
  int GetDelayTime(DWORD dwDuration) const { return (int)Send(TTM_GETDELAYTIME, dwDuration); }
  int SetMaxTipWidth(int iWidth) { return (int)Send(TTM_SETMAXTIPWIDTH, 0, (LPARAM)iWidth); }
  int GetMaxTipWidth() const { return (int)Send(TTM_GETMAXTIPWIDTH); }
  void SetTipBkColor(COLORREF clr) { Send(TTM_SETTIPBKCOLOR, (WPARAM)clr); }
  void SetTipTextColor(COLORREF clr) { Send(TTM_SETTIPTEXTCOLOR, (WPARAM)clr); }
  COLORREF GetTipBkColor() const { return (COLORREF)Send(TTM_GETTIPBKCOLOR); }
  COLORREF GetTipTextColor() const { return (COLORREF)Send(TTM_GETTIPTEXTCOLOR); }
  void Pop() { Send(TTM_POP); }
  void Update() { Send(TTM_UPDATE); }
  BOOL AddTool(LPTOOLINFO lpToolInfo) { return (BOOL)Send(TTM_ADDTOOL, 0, (LPARAM)lpToolInfo); }

 private:
  void FillInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
