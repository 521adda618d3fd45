// CDialogBar: a control bar made from a dialog template.
#include "framework/DialogBar.h"

#include "DialogResource.h"
#include "WndThreadState.h"
#include "framework/AfxModule.h"
#include "framework/FrameWnd.h"
#include "controls/WinDialog.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
END_MESSAGE_MAP()

namespace {

// The dialog manager's part of the bar: it only says that the first
// control takes the focus; everything else goes the framework's way.
INT_PTR CALLBACK DialogBarProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The styles of a template that make no sense for a child bar.
constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                                  WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME;

// A copy of the template whose style is that of a hidden child window;
// empty when the bytes are no template.
std::vector<BYTE> ChildTemplate(const void* pData, DWORD cb) {
  const auto header = tv::dlg::ReadDialogTemplateHeader(pData, cb);
  if (!header) return {};
  std::vector<BYTE> bytes(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + cb);
  const DWORD dwChild = (header->style & ~kTopLevelStyles) | WS_CHILD | WS_CLIPSIBLINGS;
  for (size_t i = 0; i < 4; ++i) bytes[header->styleOffset + i] = (BYTE)(dwChild >> (8 * i));
  return bytes;
}

}  // namespace

CDialogBar::CDialogBar() { m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0; }

CDialogBar::~CDialogBar() {
  if (m_hWnd) DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
  return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID) {
  HINSTANCE hInst = nullptr;
  DWORD cb = 0;
  const void* pData = tv::FindDialogTemplate(lpszTemplateName, &hInst, &cb);
  if (!pData) return FALSE;
  std::vector<BYTE> bytes = ChildTemplate(pData, cb);
  if (bytes.empty()) return FALSE;

  m_dwStyle = nStyle & CBRS_ALL;
  tv::HookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParam(hInst, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()),
                                          tv::SafeHwnd(pParentWnd), &DialogBarProc, 0);
  if (!tv::UnhookWindowCreate() || !hWnd) return FALSE;
  SetDlgCtrlID((int)nID);
  SetOwner(pParentWnd);
  // A dialog made without WM_CREATE to the framework still joins its frame.
  if (!m_pDockSite && pParentWnd && pParentWnd->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    if (!m_pDockSite->m_listControlBars.Find(this)) m_pDockSite->AddControlBar(this);
  }
  // The template's size is the client area: the borders come round it.
  CRect window;
  GetWindowRect(window);
  const CSize sizeTemplate = window.Size();
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || !(m_dwStyle & CBRS_ORIENT_ANY));
  m_sizeDefault = CSize(sizeTemplate.cx - inside.Width(), sizeTemplate.cy - inside.Height());
  SetWindowPos(nullptr, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ExecuteDlgInit(lpszTemplateName);
  if (nStyle & WS_VISIBLE) ShowWindow(SW_SHOWNA);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (!bStretch) return m_sizeDefault;
  return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
