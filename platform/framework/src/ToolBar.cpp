// CToolBar: the framework's toolbar over the toolbar control: buttons from
// a "TOOLBAR" resource and its image strip, the bar's own layout (one row
// docked along the top or bottom, a column at the sides, rows of the last
// chosen width while floating), and the buttons' states at idle.
#include "framework/ToolBar.h"

#include "framework/AfxModule.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/ToolBarCtrl.h"
#include "framework/ToolTipCtrl.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr int kDefaultSeparator = 8;  // the control's width of a separator without one
// The control's own placement: the bar places and sizes it.
constexpr DWORD kControlStyles = CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
// A "TOOLBAR" resource no real bar exceeds.
constexpr WORD kMaxResourceButtons = 1024;
constexpr WORD kMaxImageSide = 256;

// The bar's state of an item as the update handlers set it.
class CToolCmdUI : public CCmdUI {
 public:
  // Changes only the disabled bit and keeps the rest of the style. Since SetButton ignores an
  // unchanged button, repeating the same state at every idle pass sends nothing to the control.
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
    if (!bOn) nStyle |= TBBS_DISABLED;
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
  }
  void SetCheck(int nCheck) override {
    auto* pBar = static_cast<CToolBar*>(m_pOther);
    // Both bits are cleared first, so checked and indeterminate never stand together; 0 leaves the
    // button unchecked.
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) nStyle |= TBBS_CHECKED;
    if (nCheck == 2) nStyle |= TBBS_INDETERMINATE;
    // A checked state only shows on a check button.
    pBar->SetButtonStyle((int)m_nIndex, nStyle | TBBS_CHECKBOX);
  }
  void SetText(LPCSTR) override {}  // buttons keep their images
};

}  // namespace

CToolBar::CToolBar() {
  m_cxLeftBorder = m_cxRightBorder = 1;
  m_cyTopBorder = m_cyBottomBorder = 1;
}

CToolBar::~CToolBar() {
  // The window goes first because the control draws from the image strip until it is destroyed;
  // the strip itself is owned by the bar.
  if (m_hWnd) DestroyWindow();
  if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
  m_hbmImageWell = nullptr;
}

// ---- Creation ----

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // This CRect carries four border widths, not a position.
  return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                  nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  SetBorders(rcBorders);
  // The CBRS_ bits are kept in m_dwStyle for the bar and stripped from the window style. Of
  // dwCtrlStyle only the low word, where a control's own styles live, is passed on. Borders and
  // m_dwStyle are set before the window exists so that messages sent during creation already find
  // them.
  m_dwStyle = dwStyle & CBRS_ALL;
  const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & 0xFFFF) | kControlStyles | WS_CHILD;
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  // Comes after creation because the owner can be passed on to the control only once there is a
  // window.
  SetOwner(pParentWnd);
  return TRUE;
}

int CToolBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CControlBar::OnCreate(lpcs) == -1) return -1;
  // The control must know the size of TBBUTTON before any button is added, and the image size
  // before any bitmap is.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(m_sizeImage.cx, m_sizeImage.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(m_sizeButton.cx, m_sizeButton.cy));
  return 0;
}

void CToolBar::SetOwner(CWnd* pOwnerWnd) {
  CWnd::SetOwner(pOwnerWnd);
  // The control's commands and notifications go straight to the owner.
  if (m_hWnd) SendMessage(TB_SETPARENT, (WPARAM)tv::SafeHwnd(pOwnerWnd));
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const {
  // The bar is the control's window; the wrapper only sends it messages.
  return *reinterpret_cast<CToolBarCtrl*>(const_cast<CToolBar*>(this));
}

// ---- Sizes ----

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  // A button holds its image with room for its edges.
  m_sizeButton = CSize(std::max<int>(sizeButton.cx, sizeImage.cx + 7), std::max<int>(sizeButton.cy, sizeImage.cy + 6));
  m_sizeImage = sizeImage;
  // Without a window the sizes are only remembered; OnCreate sends them later.
  if (!m_hWnd) return;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(m_sizeImage.cx, m_sizeImage.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(m_sizeButton.cx, m_sizeButton.cy));
  Invalidate();
}

// Spreads the height left over by the drawn edges and the buttons across the top and bottom
// borders, the odd pixel going to the top. For a height of 31, one 3D edge and buttons 22 high: 31
// - 2 - 22 = 7, so the bottom gets 3 and the top 4. A height too small for the buttons gives
// borders of 0.
void CToolBar::SetHeight(int cyHeight) {
  const int edge = (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
  if (m_dwStyle & CBRS_BORDER_TOP) cyHeight -= edge;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) cyHeight -= edge;
  const int nSpare = std::max(0, cyHeight - (int)m_sizeButton.cy);
  m_cyBottomBorder = nSpare / 2;
  m_cyTopBorder = nSpare - m_cyBottomBorder;
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- Resources ----

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName) {
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
  HRSRC hRsrc = ::FindResource(hInst, lpszResourceName, RT_TOOLBAR);
  if (!hRsrc) return FALSE;
  const DWORD cb = ::SizeofResource(hInst, hRsrc);
  const void* pData = ::LockResource(::LoadResource(hInst, hRsrc));
  if (!pData) return FALSE;
  // version 1, image width, height, count, then count WORD ids.
  tv::ByteReader in(pData, cb);
  const WORD wVersion = in.U16();
  const WORD wWidth = in.U16();
  const WORD wHeight = in.U16();
  const WORD wCount = in.U16();
  // The header is checked in full, and the ids it promises must be present, before wCount sizes
  // the vector.
  if (!in.ok() || wVersion != 1 || wWidth == 0 || wHeight == 0 || wWidth > kMaxImageSide ||
      wHeight > kMaxImageSide || wCount > kMaxResourceButtons || in.remaining() < (size_t)wCount * 2)
    return FALSE;
  std::vector<UINT> ids(wCount);
  for (UINT& id : ids) id = in.U16();
  if (!SetButtons(ids.data(), (int)ids.size())) return FALSE;
  // The sizes must be set before the bitmap is loaded, since AddReplaceBitmap divides the strip by
  // the image width. An image of 16 x 15 gives buttons of 23 x 22.
  SetSizes(CSize(wWidth + 7, wHeight + 7), CSize(wWidth, wHeight));
  return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
  HRSRC hRsrc = ::FindResource(hInst, lpszResourceName, RT_BITMAP);
  if (!hRsrc) return FALSE;
  HBITMAP hbm = ::LoadBitmap(hInst, lpszResourceName);
  if (!hbm) return FALSE;
  m_hInstImageWell = hInst;
  m_hRsrcImageWell = hRsrc;
  return AddReplaceBitmap(hbm);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell) {
  m_hInstImageWell = nullptr;
  m_hRsrcImageWell = nullptr;
  return AddReplaceBitmap(hbmImageWell);
}

// Once the control has been asked, the bitmap belongs to the bar: it is kept on success and
// deleted if the control refuses it. With no window the function returns before touching it.
BOOL CToolBar::AddReplaceBitmap(HBITMAP hbmImageWell) {
  if (!hbmImageWell || !m_hWnd) return FALSE;
  BITMAP bm{};
  ::GetObject(hbmImageWell, sizeof(bm), &bm);
  // The strip holds its images side by side: 160 pixels at 16 each make 10 images.
  const int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
  BOOL bResult = FALSE;
  // Replacing the earlier strip in place keeps the image indexes of the existing buttons valid,
  // where adding would append new ones after the old.
  if (m_hbmImageWell) {
    TBREPLACEBITMAP replace{nullptr, (UINT_PTR)m_hbmImageWell, nullptr, (UINT_PTR)hbmImageWell, nImages};
    bResult = (BOOL)SendMessage(TB_REPLACEBITMAP, 0, (LPARAM)&replace);
  } else {
    TBADDBITMAP add{nullptr, (UINT_PTR)hbmImageWell};
    bResult = SendMessage(TB_ADDBITMAP, (WPARAM)nImages, (LPARAM)&add) != -1;
  }
  if (!bResult) {
    ::DeleteObject(hbmImageWell);
    return FALSE;
  }
  // The old strip may be deleted only now that the control has stopped using it.
  if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
  m_hbmImageWell = hbmImageWell;
  Invalidate();
  return TRUE;
}

// ---- Buttons ----

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (!m_hWnd || nIDCount < 0) return FALSE;
  // Deleting index 0 each time works because the remaining buttons move down by one.
  for (int n = (int)SendMessage(TB_BUTTONCOUNT); n > 0; --n) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons((size_t)nIDCount);
  int iImage = 0;
  for (int i = 0; i < nIDCount; ++i) {
    TBBUTTON& b = buttons[(size_t)i];
    std::memset(&b, 0, sizeof b);
    b.fsState = TBSTATE_ENABLED;
    // A null array makes every item a separator, leaving places that SetButtonInfo can fill in
    // later.
    const UINT nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    if (nID == ID_SEPARATOR) {
      b.fsStyle = TBSTYLE_SEP;
    } else {
      b.fsStyle = TBSTYLE_BUTTON;
      b.idCommand = (int)nID;
      // Only real buttons use up an image: for the ids 10, separator, 11 the images are 0 and 1,
      // so the strip has no gap for the separator.
      b.iBitmap = iImage++;
    }
  }
  if (nIDCount > 0 && !SendMessage(TB_ADDBUTTONS, (WPARAM)nIDCount, (LPARAM)buttons.data())) return FALSE;
  // The index checks and loops below rely on m_nCount instead of asking the control.
  m_nCount = nIDCount;
  return TRUE;
}

TBBUTTON CToolBar::GetButton(int nIndex) const {
  TBBUTTON b;
  // Zeroed first, so that without a window the caller gets an empty button rather than stray
  // memory.
  std::memset(&b, 0, sizeof b);
  if (m_hWnd) ::SendMessage(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&b);
  return b;
}

// SetButtonStyle, SetButtonInfo and ApplyWraps all write through here, so the comparison below
// spares each of them a needless update.
void CToolBar::SetButton(int nIndex, const TBBUTTON& button) {
  const TBBUTTON now = GetButton(nIndex);
  if (now.idCommand == button.idCommand && now.iBitmap == button.iBitmap && now.fsState == button.fsState &&
      now.fsStyle == button.fsStyle)
    return;  // no relayout, no flicker
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  // TBIF_BYINDEX makes the control read wParam as a position; otherwise it would be taken as a
  // command id.
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_IMAGE | TBIF_STATE | TBIF_STYLE;
  info.idCommand = button.idCommand;
  info.iImage = button.iBitmap;
  info.fsState = button.fsState;
  info.fsStyle = button.fsStyle;
  SendMessage(TB_SETBUTTONINFO, (WPARAM)nIndex, (LPARAM)&info);
  // A separator that changes width moves what follows it.
  if (now.iBitmap != button.iBitmap && (button.fsStyle & TBSTYLE_SEP)) Invalidate();
}

// Returns copies, so the layout functions can plan wraps on them without disturbing the control
// until ApplyWraps.
std::vector<TBBUTTON> CToolBar::Buttons() const {
  std::vector<TBBUTTON> buttons((size_t)std::max(0, m_nCount));
  for (int i = 0; i < m_nCount; ++i) buttons[(size_t)i] = GetButton(i);
  return buttons;
}

// Gives the first match if several buttons share a command, and -1 if there is none.
int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < m_nCount; ++i)
    if ((UINT)GetButton(i).idCommand == nIDFind) return i;
  return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return ID_SEPARATOR;
  return (UINT)GetButton(nIndex).idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  ::SetRectEmpty(lpRect);
  if (nIndex >= 0 && nIndex < m_nCount) ::SendMessage(m_hWnd, TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

// Packs fsStyle into the low word and fsState into the high word, with the enabled bit inverted so
// that a plain enabled button has a high word of 0. An enabled and checked button has state 0x05,
// which becomes 0x01; a disabled one gets 0x04, the bit TBBS_DISABLED tests. SetButtonStyle undoes
// this with the same XOR.
UINT CToolBar::GetButtonStyle(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return 0;
  const TBBUTTON b = GetButton(nIndex);
  return MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
}

// Replaces all style and state bits, including hidden and wrap, so a caller changing one bit
// should start from GetButtonStyle.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  TBBUTTON b = GetButton(nIndex);
  b.fsStyle = (BYTE)LOWORD(nStyle);
  b.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
  SetButton(nIndex, b);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  if (nIndex < 0 || nIndex >= m_nCount) {
    nID = 0;
    nStyle = 0;
    iImage = 0;
    return;
  }
  const TBBUTTON b = GetButton(nIndex);
  nID = (UINT)b.idCommand;
  nStyle = MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
  iImage = b.iBitmap;
}

// For a separator iImage is its width in pixels, not an image.
void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  TBBUTTON b = GetButton(nIndex);
  b.idCommand = (int)nID;
  b.iBitmap = iImage;
  b.fsStyle = (BYTE)LOWORD(nStyle);
  b.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
  SetButton(nIndex, b);
}

BOOL CToolBar::SetButtonText(int nIndex, LPCSTR lpszText) {
  if (nIndex < 0 || nIndex >= m_nCount || !lpszText) return FALSE;
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
  info.pszText = const_cast<LPSTR>(lpszText);
  return (BOOL)SendMessage(TB_SETBUTTONINFO, (WPARAM)nIndex, (LPARAM)&info);
}

CString CToolBar::GetButtonText(int nIndex) const {
  CString s;
  GetButtonText(nIndex, s);
  return s;
}

void CToolBar::GetButtonText(int nIndex, CString& rString) const {
  // Emptied first, so a bad index or a failed query leaves an empty string and not the caller's
  // old text.
  rString.Empty();
  if (nIndex < 0 || nIndex >= m_nCount) return;
  char buffer[256] = {};
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
  info.pszText = buffer;
  info.cchText = (int)sizeof buffer;
  if (::SendMessage(m_hWnd, TB_GETBUTTONINFO, (WPARAM)nIndex, (LPARAM)&info) >= 0) rString = buffer;
}

// ---- Layout ----

int CToolBar::SeparatorWidth(const TBBUTTON& button) const {
  // The control keeps a separator's width in iBitmap; 0 means none was given.
  return button.iBitmap > 0 ? button.iBitmap : kDefaultSeparator;
}

void CToolBar::WrapAll(std::vector<TBBUTTON>& buttons, bool bWrap) const {
  for (TBBUTTON& b : buttons) b.fsState = bWrap ? (b.fsState | TBSTATE_WRAP) : (b.fsState & ~TBSTATE_WRAP);
}

// Plans rows on the copies by setting the wrap bit on the last item of each row. With buttons 23
// wide, a separator of 8 and a width of 60, two buttons and the separator reach 54; the third
// button would reach 77, so the separator gets the wrap and the third button starts a new row.
void CToolBar::WrapToWidth(std::vector<TBBUTTON>& buttons, int nWidth) const {
  WrapAll(buttons, false);
  int x = 0;
  TBBUTTON* pPrev = nullptr;
  for (TBBUTTON& b : buttons) {
    // Hidden items take no room and must not become the item that carries a wrap.
    if (b.fsState & TBSTATE_HIDDEN) continue;
    const int w = (b.fsStyle & TBSTYLE_SEP) ? SeparatorWidth(b) : (int)m_sizeButton.cx;
    // A row breaks before an item that would cross the width (a separator
    // there becomes the gap between the rows).
    if (pPrev && x > 0 && x + w > nWidth) {
      // The x > 0 test above lets an item wider than the whole row still stand alone instead of
      // wrapping endlessly before it.
      pPrev->fsState |= TBSTATE_WRAP;
      x = 0;
      if (b.fsStyle & TBSTYLE_SEP) {
        b.fsState |= TBSTATE_WRAP;  // no row starts with a separator
        pPrev = &b;
        continue;
      }
    }
    x += w;
    pPrev = &b;
  }
}

CSize CToolBar::CalcSize(const std::vector<TBBUTTON>& buttons) const {
  // The control's rules: rows of button height; a separator that ends a
  // row is a gap below it (two thirds of its width, all of it when flat).
  const bool bFlat = (GetStyle() & TBSTYLE_FLAT) != 0;
  // x and y are the running position, cx and cy the extent so far. Take buttons of 23 x 22 and the
  // items button, button, wrapping separator of 8, button, button on a bar that is not flat: the
  // first row is 46 x 22, the gap is 8 * 2 / 3 = 5, the second row starts at 27, and the result is
  // 46 x 49.
  int x = 0, y = 0, cx = 0, cy = 0;
  bool rowUsed = false;
  for (const TBBUTTON& b : buttons) {
    if (b.fsState & TBSTATE_HIDDEN) continue;
    const bool bSep = (b.fsStyle & TBSTYLE_SEP) != 0;
    const int w = bSep ? SeparatorWidth(b) : (int)m_sizeButton.cx;
    const bool bWraps = (b.fsState & TBSTATE_WRAP) != 0;
    if (bSep && bWraps) {
      const int gap = bFlat ? w : w * 2 / 3;
      // If the button before the separator already wrapped, y has moved past its row and only the
      // gap is added.
      if (rowUsed) y += m_sizeButton.cy;
      y += gap;
      cy = std::max(cy, y);
      x = 0;
      rowUsed = false;
      continue;
    }
    x += w;
    rowUsed = true;
    cx = std::max(cx, x);
    cy = std::max(cy, y + (int)m_sizeButton.cy);
    if (bWraps) {
      y += m_sizeButton.cy;
      x = 0;
      rowUsed = false;
    }
  }
  // An empty bar keeps the height of one button so that it does not collapse.
  if (buttons.empty()) cy = m_sizeButton.cy;
  return CSize(cx, cy);
}

// Takes only the wrap bit from the plan and everything else from the control's current button,
// skipping items whose wrap already agrees.
void CToolBar::ApplyWraps(const std::vector<TBBUTTON>& buttons) {
  for (int i = 0; i < (int)buttons.size() && i < m_nCount; ++i) {
    TBBUTTON now = GetButton(i);
    if ((now.fsState & TBSTATE_WRAP) == (buttons[(size_t)i].fsState & TBSTATE_WRAP)) continue;
    now.fsState = (BYTE)((now.fsState & ~TBSTATE_WRAP) | (buttons[(size_t)i].fsState & TBSTATE_WRAP));
    SetButton(i, now);
  }
}

CSize CToolBar::AddNonClient(CSize sizeClient, BOOL bHorz) const {
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, bHorz);
  // The borders shrink an empty rectangle to a negative size, so subtracting it adds them: borders
  // of 2 in total give a width of -2, and 100 becomes 102.
  return CSize(sizeClient.cx - inside.Width(), sizeClient.cy - inside.Height());
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  std::vector<TBBUTTON> buttons = Buttons();
  // A horizontal bar has no wraps and is one row; a vertical one wraps after every item and is a
  // column.
  WrapAll(buttons, !bHorz);
  ApplyWraps(buttons);
  CSize size = AddNonClient(CalcSize(buttons), bHorz);
  if (bStretch) {
    if (bHorz)
      size.cx = 32767;
    else
      size.cy = 32767;
  }
  return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
  // Floating: rows no wider than the width asked for (or last chosen).
  const BOOL bHorz = (dwMode & LM_HORZ) != 0;
  std::vector<TBBUTTON> buttons = Buttons();
  // A vertical request with neither a length nor the remembered width becomes a single column.
  if (!bHorz && !(dwMode & LM_MRUWIDTH) && nLength < 0) {
    WrapAll(buttons, true);
  } else {
    // The || binds before the ?:, so the remembered width serves both for LM_MRUWIDTH and for a
    // negative length.
    int nWidth = (dwMode & LM_MRUWIDTH) || nLength < 0 ? (int)m_nMRUWidth : nLength;
    if ((dwMode & LM_LENGTHY) && nLength >= 0) nWidth = 32767;  // one row for a length across
    // At least one button wide, whatever was asked for.
    WrapToWidth(buttons, std::max(nWidth, (int)m_sizeButton.cx));
    // Only a commit changes the remembered width, so trying out sizes while dragging does not lose
    // it. The wraps below are applied either way, so even a query changes the control's rows.
    if (dwMode & LM_COMMIT) m_nMRUWidth = (UINT)std::max(nWidth, 1);
  }
  ApplyWraps(buttons);
  return AddNonClient(CalcSize(buttons), TRUE);
}

// ---- Idle updates, tips ----

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_nCount;
  for (int i = 0; i < m_nCount; ++i) {
    const TBBUTTON b = GetButton(i);
    if (b.fsStyle & TBSTYLE_SEP) continue;  // separators (and the places of controls) have no state
    state.m_nIndex = (UINT)i;
    state.m_nID = (UINT)b.idCommand;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
  // Embedded controls take their states as a dialog's controls do.
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// Returns the command id of the visible button under the point, filling pTI only if the caller
// passes one.
INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  for (int i = 0; i < m_nCount; ++i) {
    const TBBUTTON b = GetButton(i);
    if ((b.fsStyle & TBSTYLE_SEP) || (b.fsState & TBSTATE_HIDDEN)) continue;
    CRect rect;
    GetItemRect(i, rect);
    if (!rect.PtInRect(point)) continue;
    // The size test accepts callers with the oldest TOOLINFO layout; just fields present in it are
    // written. LPSTR_TEXTCALLBACK makes the tip ask for its text when it is shown.
    if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
      pTI->hwnd = m_hWnd;
      pTI->rect = rect;
      pTI->uId = (UINT_PTR)b.idCommand;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return b.idCommand;
  }
  // Over an embedded control: its own tip.
  return CWnd::OnToolHitTest(point, pTI);
}

// Default hands the message on to the toolbar control, which draws its own buttons; erasing the
// background below works the same way.
void CToolBar::OnPaint() { Default(); }

BOOL CToolBar::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
