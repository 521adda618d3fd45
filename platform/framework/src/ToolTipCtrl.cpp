/*
 * Wraps the Win32 tooltip control, turning a window and a tool id into the TOOLINFO record its
 * messages take. FillInfo builds the part that identifies the tool, and adding, deleting, reading,
 * moving and retexting go through it, so a tool is found again only under the window and id it was
 * added with. Text given as a string resource id also needs its module, which StringModule looks
 * up.
 */
#include "framework/ToolTipCtrl.h"

#include "framework/AfxModule.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// The first module of the framework's chain whose string table has the id.
HINSTANCE StringModule(LPCSTR id) {
  // A cut copy is enough, because only a length above 0 matters; an empty string counts as not
  // found.
  char probe[4];
  for (HINSTANCE module : tv::ResourceChain())
    if (LoadString(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(id)), probe, sizeof(probe)) > 0) return module;
  return AfxGetResourceHandle();
}

}  // namespace

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() { DestroyWindow(); }

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? tv::SafeHwnd(pParentWnd) : nullptr, nullptr);
}

// A tool of pWnd: the window itself when nIDTool is 0 (its parent then
// receives the text requests), else a rectangle of it.
void CToolTipCtrl::FillInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  // Clearing the record first also drops whatever a caller's own TOOLINFO held, as in GetToolInfo.
  ti = TOOLINFO{};
  ti.cbSize = sizeof(ti);
  if (nIDTool == 0) {
    HWND parent = ::GetParent(tv::SafeHwnd(pWnd));
    ti.hwnd = parent ? parent : tv::SafeHwnd(pWnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(tv::SafeHwnd(pWnd));
  } else {
    ti.hwnd = tv::SafeHwnd(pWnd);
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  TOOLINFO ti;
  FillInfo(ti, pWnd, nIDTool);
  // Subclassing lets the control see the window's mouse messages itself; a rectangle tool gets no
  // such flag and needs them relayed.
  if (nIDTool == 0) ti.uFlags |= TTF_SUBCLASS;
  if (lpRectTool) ti.rect = *lpRectTool;
  ti.lpszText = const_cast<LPSTR>(lpszText);
  // A small integer in place of a pointer is a string id, which the control can load only with a
  // module.
  if (lpszText && lpszText != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(lpszText))
    ti.hinst = StringModule(lpszText);
  return AddTool(&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  return AddTool(pWnd, MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  TOOLINFO ti;
  FillInfo(ti, pWnd, nIDTool);
  Send(TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  char buffer[1024] = {};
  TOOLINFO ti;
  FillInfo(ti, pWnd, nIDTool);
  ti.lpszText = buffer;
  // The buffer starts zeroed, so a tool without text gives an empty string.
  Send(TTM_GETTEXT, sizeof(buffer), (LPARAM)&ti);
  str = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  FillInfo(toolInfo, pWnd, nIDTool);
  return (BOOL)Send(TTM_GETTOOLINFO, 0, (LPARAM)&toolInfo);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFO ti;
  FillInfo(ti, pWnd, nIDTool);
  if (lpRect) ti.rect = *lpRect;
  Send(TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
  TTHITTESTINFO hit{};
  hit.hwnd = tv::SafeHwnd(pWnd);
  hit.pt = pt;
  hit.ti.cbSize = sizeof(TOOLINFO);
  if (!Send(TTM_HITTEST, 0, (LPARAM)&hit)) return FALSE;
  // On a miss the caller's record is left untouched.
  if (lpToolInfo) *lpToolInfo = hit.ti;
  return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  TOOLINFO ti;
  FillInfo(ti, pWnd, nIDTool);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  if (lpszText && lpszText != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(lpszText))
    ti.hinst = StringModule(lpszText);
  Send(TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  UpdateTipText(MAKEINTRESOURCE(nIDText), pWnd, nIDTool);
}
