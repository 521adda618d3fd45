// CStatusBar: the framework's status bar over the status bar control: its
// indicator panes, their widths and styles, pane 0 as the frame's message
// line, and the indicators' states at idle.
#include "framework/StatusBar.h"

#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/StatusBarCtrl.h"

#include <algorithm>
#include <cstring>
#include <optional>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

namespace {

// With these styles the control neither places nor sizes itself against its parent and draws no
// divider, which leaves its position to the control bar layout.
constexpr DWORD kControlStyles = CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
constexpr int kPanePadding = 6;  // a pane's frame and margins round its text
constexpr int kPaneGap = 2;      // between two panes

// The state of an indicator as the update handlers set it.
class CStatusCmdUI : public CCmdUI {
 public:
  // Rewrites SBPS_DISABLED alone and keeps the other style bits. SetPaneStyle then blanks or
  // restores the shown text, while the pane keeps its string.
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CStatusBar*>(m_pOther);
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
    if (!bOn) nStyle |= SBPS_DISABLED;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
  }
  void SetCheck(int nCheck) override {
    auto* pBar = static_cast<CStatusBar*>(m_pOther);
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
    if (nCheck) nStyle |= SBPS_POPOUT;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
  }
  void SetText(LPCSTR lpszText) override {
    static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText ? lpszText : "");
  }
};

// Only these bits may join the part index in SB_SETTEXT; SBPS_STRETCH and SBPS_DISABLED are the
// bar's own and are dealt with before sending.
UINT DrawFlags(UINT nStyle) { return nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW); }

}  // namespace

CStatusBar::CStatusBar() {
  m_cxLeftBorder = m_cxRightBorder = 0;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() {
  // Destroyed while the object is still a CStatusBar, so messages sent during destruction still
  // reach this class's handlers.
  if (m_hWnd) DestroyWindow();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
  // The CBRS_ bits describe the bar, not the window, and are masked out of the window style below.
  // They are stored first because messages already arrive during creation.
  m_dwStyle = dwStyle & CBRS_ALL;
  const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & 0xFFFF) | kControlStyles | WS_CHILD;
  if (!CWnd::CreateEx(0, STATUSCLASSNAME, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  return TRUE;
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const {
  // The bar is the control's window; the wrapper only sends it messages.
  return *reinterpret_cast<CStatusBarCtrl*>(const_cast<CStatusBar*>(this));
}

// ---- Panes ----

namespace {

// The bar's screen context with its font selected, for measuring text.
class BarFontDC {
 public:
  explicit BarFontDC(HWND hWnd) : m_hWnd(hWnd), m_hdc(::GetDC(hWnd)) {
    // A null answer to WM_GETFONT means the system font, so nothing is selected and m_hOld stays
    // null.
    if (HFONT hFont = (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0)) m_hOld = ::SelectObject(m_hdc, hFont);
  }
  ~BarFontDC() {
    // The font belongs to the window, so it must leave the context before the context is released.
    if (m_hOld) ::SelectObject(m_hdc, m_hOld);
    ::ReleaseDC(m_hWnd, m_hdc);
  }
  BarFontDC(const BarFontDC&) = delete;
  BarFontDC& operator=(const BarFontDC&) = delete;
  operator HDC() const { return m_hdc; }

 private:
  HWND m_hWnd;
  HDC m_hdc;
  HGDIOBJ m_hOld = nullptr;
};

// The width of a text in the bar's font, on a context with it selected.
int TextWidth(HDC hdc, const CString& text) {
  if (text.IsEmpty()) return 0;
  SIZE size{};
  ::GetTextExtentPoint32(hdc, text, text.GetLength(), &size);
  return size.cx;
}

// The height of one line in the bar's font.
int LineHeight(HWND hWnd) {
  TEXTMETRIC tm{};
  // The temporary context lives to the end of the full expression, so the font is still selected
  // while the metrics are read. Failure gives 0, which CalcFixedLayout takes as not measured.
  return ::GetTextMetrics(BarFontDC(hWnd), &tm) ? (int)tm.tmHeight : 0;
}

}  // namespace

// Replaces all panes. A null lpIDArray makes every pane a separator, and a count of 0 leaves the
// bar without panes. A missing string turns the result to FALSE, but the loop goes on, so the new
// panes are in place either way.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  if (nIDCount < 0) return FALSE;
  m_panes.assign((size_t)nIDCount, AFX_STATUSPANE{0, 0, SBPS_NORMAL, SBPF_UPDATE, CString()});
  BOOL bResult = TRUE;
  // One context measures all the texts.
  std::optional<BarFontDC> measure;
  for (int i = 0; i < nIDCount; ++i) {
    AFX_STATUSPANE& pane = m_panes[(size_t)i];
    pane.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    if (pane.nID == ID_SEPARATOR) {
      // The message pane: the first separator stretches, without a frame.
      if (i == 0) pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
      continue;
    }
    if (!pane.strText.LoadString(pane.nID)) {
      bResult = FALSE;  // an indicator without its string shows nothing
      continue;
    }
    // Without a window there is no font to measure by, and cxText stays 0.
    if (!m_hWnd || pane.strText.IsEmpty()) continue;
    if (!measure) measure.emplace(m_hWnd);
    pane.cxText = TextWidth(*measure, pane.strText);
  }
  measure.reset();
  m_nCount = nIDCount;
  UpdateAllPanes(TRUE, TRUE);
  return bResult;
}

// Serves the pane methods as their bounds check, with null for an index out of range. The pointer
// is good only until SetIndicators refills m_panes.
AFX_STATUSPANE* CStatusBar::_GetPanePtr(int nIndex) const {
  if (nIndex < 0 || nIndex >= PaneCount()) return nullptr;
  return const_cast<AFX_STATUSPANE*>(&m_panes[(size_t)nIndex]);
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < PaneCount(); ++i)
    if (m_panes[(size_t)i].nID == nIDFind) return i;
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  const AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  return pane ? pane->nID : ID_SEPARATOR;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  ::SetRectEmpty(lpRect);
  if (_GetPanePtr(nIndex)) ::SendMessage(m_hWnd, SB_GETRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const {
  const AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  return pane ? pane->strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

// Stores the text, then sends it or, with bUpdate FALSE, marks the pane so that a later
// UpdateAllPanes does. A pane already marked is sent even if its text is the same, which lets
// SetPaneStyle and UpdateAllPanes force a resend.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  if (!pane) return FALSE;
  const char* text = lpszNewText ? lpszNewText : "";
  if (!(pane->nFlags & SBPF_UPDATE) && pane->strText == text) return TRUE;  // no flicker
  pane->strText = text;
  if (!bUpdate) {
    pane->nFlags |= SBPF_UPDATE;
    return TRUE;
  }
  pane->nFlags &= ~SBPF_UPDATE;
  if (!m_hWnd) return TRUE;
  // A disabled pane shows nothing but keeps strText, so enabling it brings the text back.
  const char* shown = (pane->nStyle & SBPS_DISABLED) ? "" : pane->strText.GetString();
  // The control takes the part index in the low byte and the drawing type above it, so pane 2 with
  // the popout bit goes out as 2 | SBT_POPOUT.
  return (BOOL)SendMessage(SB_SETTEXT, (WPARAM)(nIndex | DrawFlags(pane->nStyle)), (LPARAM)shown);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  const AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  nID = pane ? pane->nID : 0;
  nStyle = pane ? pane->nStyle : 0;
  cxWidth = pane ? pane->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  if (!pane) return;
  // Compared before the fields change, since the old values are needed. Only the width and the
  // stretch bit move pane edges.
  const bool bSizeChanged = pane->cxText != cxWidth || ((pane->nStyle ^ nStyle) & SBPS_STRETCH);
  pane->nID = nID;
  pane->cxText = std::max(cxWidth, 0);
  // The width is stored before this call because SetPaneStyle lays out the panes itself when the
  // stretch bit flips.
  SetPaneStyle(nIndex, nStyle);
  if (bSizeChanged) UpdateAllPanes(TRUE, FALSE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  const AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  return pane ? pane->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  AFX_STATUSPANE* pane = _GetPanePtr(nIndex);
  if (!pane || pane->nStyle == nStyle) return;
  const bool bStretchChanged = ((pane->nStyle ^ nStyle) & SBPS_STRETCH) != 0;
  pane->nStyle = nStyle;
  pane->nFlags |= SBPF_UPDATE;  // the frame or the disabled text changes
  if (bStretchChanged) UpdateAllPanes(TRUE, FALSE);
  if (m_hWnd) {
    // A copy, because SetPaneText assigns to the very string the pointer would otherwise come
    // from.
    const CString text = pane->strText;
    SetPaneText(nIndex, text.GetString());
  }
}

// Pushes the stored panes to the control. bUpdateRects recomputes the part edges and bUpdateText
// resends every text; without the latter only panes marked SBPF_UPDATE are sent.
void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) {
  if (!m_hWnd || m_panes.empty()) return;
  if (bUpdateRects) {
    CRect rectClient;
    GetClientRect(rectClient);
    // Fixed panes take their text's width; stretching ones share the rest.
    int nFixed = 0, nStretch = 0;
    for (const AFX_STATUSPANE& pane : m_panes) {
      if (pane.nStyle & SBPS_STRETCH)
        ++nStretch;
      else
        nFixed += pane.cxText + kPanePadding + kPaneGap;
    }
    const int nSpare = std::max(0, rectClient.Width() - nFixed);
    std::vector<int> rights;
    int x = 0;
    for (const AFX_STATUSPANE& pane : m_panes) {
      int w = pane.cxText + kPanePadding;
      // With a client width of 300, a stretching pane without text and a fixed one of 30, nFixed
      // is 30 + 6 + 2 = 38 and nSpare is 262. The first pane gets 262 - 2 = 260, and the right
      // edges are 260 and 298. nStretch cannot be 0 here, as this pane was counted.
      if (pane.nStyle & SBPS_STRETCH) w = std::max(w, nSpare / nStretch - kPaneGap);
      x += w;
      rights.push_back(x);
      x += kPaneGap;
    }
    // SB_SETPARTS expects the right edge of each part in client coordinates, not widths.
    SendMessage(SB_SETPARTS, (WPARAM)rights.size(), (LPARAM)rights.data());
  }
  for (int i = 0; i < PaneCount(); ++i) {
    AFX_STATUSPANE& pane = m_panes[(size_t)i];
    if (bUpdateText || (pane.nFlags & SBPF_UPDATE)) {
      pane.nFlags |= SBPF_UPDATE;
      const CString text = pane.strText;
      SetPaneText(i, text.GetString());
    }
  }
}

// ---- Layout ----

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // One line of the bar's font in a pane's frame.
  if (!m_cyLine && m_hWnd) m_cyLine = LineHeight(m_hWnd);
  const int cyText = m_cyLine ? m_cyLine : 13;
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, TRUE);
  // CalcInsideRect takes the borders off an empty rectangle, so subtracting the resulting negative
  // height adds them. With a line of 13, no larger minimum and a top border of 2 alone, the bar is
  // 13 + 6 + 2 = 21 high.
  const int cy = std::max(cyText + kPanePadding, m_nMinHeight) - inside.Height();
  int cx = 32767;
  if (!bStretch) {
    cx = 0;
    for (const AFX_STATUSPANE& pane : m_panes) cx += pane.cxText + kPanePadding + kPaneGap;
    cx -= inside.Width();
  }
  (void)bHorz;
  return CSize(cx, cy);
}

LRESULT CStatusBar::OnSetFont(WPARAM, LPARAM) {
  const LRESULT lResult = Default();
  // Zero means not measured, so the next CalcFixedLayout reads the font again. Default runs first,
  // so the control has the new font by then.
  m_cyLine = 0;
  return lResult;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The share of a stretching pane depends on the client width, so the edges are recomputed; only
  // marked texts are resent.
  UpdateAllPanes(TRUE, FALSE);
}

// ---- Pane 0 is the window text: the frame's messages ----

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  // The message pane is the first one whose ID is ID_SEPARATOR, wherever it stands; without one
  // the text is refused.
  const int nIndex = CommandToIndex(ID_SEPARATOR);
  if (nIndex < 0) return FALSE;
  return SetPaneText(nIndex, reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  const int nIndex = CommandToIndex(ID_SEPARATOR);
  auto* buffer = reinterpret_cast<LPSTR>(lParam);
  if (!buffer || wParam == 0) return 0;
  const CString text = nIndex >= 0 ? m_panes[(size_t)nIndex].strText : CString();
  // wParam counts the terminator, so a buffer of 5 gets at most 4 characters and the closing null.
  const size_t n = std::min<size_t>((size_t)text.GetLength(), (size_t)wParam - 1);
  std::memcpy(buffer, text.GetString(), n);
  buffer[n] = '\0';
  return (LRESULT)n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
  const int nIndex = CommandToIndex(ID_SEPARATOR);
  return nIndex >= 0 ? m_panes[(size_t)nIndex].strText.GetLength() : 0;
}

LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM lParam) {
  // Kept for CalcFixedLayout, which works out the bar's height, and passed on so that the control
  // knows it too.
  m_nMinHeight = (int)wParam;
  return DefWindowProc(SB_SETMINHEIGHT, wParam, lParam);
}

// ---- Idle ----

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  // Indicators are never disabled for want of a handler: a pane without
  // one just keeps its state.
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)PaneCount();
  for (int i = 0; i < PaneCount(); ++i) {
    state.m_nIndex = (UINT)i;
    state.m_nID = m_panes[(size_t)i].nID;
    // Separators carry no command, which keeps the message pane out of the update.
    if (state.m_nID == ID_SEPARATOR) continue;
    state.DoUpdate(pTarget, FALSE);
  }
  // Sends what is still marked, such as texts set with bUpdate FALSE.
  UpdateAllPanes(FALSE, FALSE);
}

void CStatusBar::OnPaint() { Default(); }

BOOL CStatusBar::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
