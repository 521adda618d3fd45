// The tablet's mouse, menu and tooltip handling: pressing and announcing a
// picture, the status-bar texts, the context menu and its commands, and the
// tablet's side of the shared tooltip bubble.
#include <afxpriv.h>

#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonIds.h"
#include "tabulon/WndInfoBulle.h"

#define TABULON_ON_WM_NCRBUTTONDOWN() TV_ON_MOUSE(WM_NCRBUTTONDOWN, OnNcRButtonDown)

// Messages not listed here go on to CSmallTablet's map. WM_COMMAND is not listed because the
// OnCommand override takes it.
BEGIN_MESSAGE_MAP(CBitmapTablet, CSmallTablet)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CONTEXTMENU()
  TABULON_ON_WM_NCRBUTTONDOWN()
  ON_WM_TIMER()
  ON_WM_NCHITTEST()
  ON_WM_NCPAINT()
  ON_WM_SETCURSOR()
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

namespace {

// A missing string resource gives an empty text, not an error.
CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

// Does nothing if the parent is not a frame window, so callers need not check.
void CBitmapTablet::SetStatus(const CString& text) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->SetMessageText(text);
}

void CBitmapTablet::OnLButtonDown(UINT nFlags, CPoint point) {
  ToolTipButtonDown();
  // With the capture, moves and the release arrive here even when the pointer leaves the tablet,
  // as an edge drag needs.
  SetCapture();
  // Must be cleared before OnNcHitTest, which returns early during a drag and would leave an old
  // zone in m_nHitCode.
  m_bEdgeDrag = FALSE;
  m_bPressInClient = FALSE;
  CPoint screen = point;
  ClientToScreen(&screen);
  // Edges, caption and buttons all arrive as client clicks, so the zone is worked out again from
  // the screen position.
  OnNcHitTest(screen);
  const bool innerEdge = (m_nHitCode == HTLEFT && m_nSide == ID_TABULON_RIGHT) ||
                         (m_nHitCode == HTRIGHT && m_nSide == ID_TABULON_LEFT) ||
                         (m_nHitCode == HTTOP && m_nSide == ID_TABULON_BOTTOM) ||
                         (m_nHitCode == HTBOTTOM && m_nSide == ID_TABULON_TOP);
  if (m_nHitCode == HTCLIENT) m_bPressInClient = TRUE;
  else if (innerEdge) StartEdgeDrag();
  else if (m_nHitCode == kHitRightScroll) ScrollTopRight();
  else if (m_nHitCode == kHitLeftScroll) ScrollBottomLeft();
  if (m_bPressInClient) {
    const int index = GetSelectedBitmap(point);
    if (index >= 0) {
      // Integer division rounds down to the cell's corner: with cells of 32 by 32, the point (75,
      // 50) gives (64, 32).
      CPoint origin(point.x / m_wCellWidth * m_wCellWidth, point.y / m_wCellHeight * m_wCellHeight);
      PressedEffect(&origin, TRUE);
      if (m_bStatusInfo) SetStatus(GetBitmapInfo(index));
      // A press on an empty spot does not change m_nSelected. OnLButtonUp therefore compares it
      // with the picture under the pointer before announcing.
      m_nSelected = index;
    }
  }
  CSmallTablet::OnLButtonDown(nFlags, point);
}

void CBitmapTablet::OnMouseMove(UINT nFlags, CPoint point) {
  ToolTipMouseMove(point);
  bool taken = false;
  if (m_bEdgeDrag) {
    ContinueEdgeDrag(point);
    // Keeps the hover text below from replacing the status line during a drag.
    taken = true;
  } else if (m_bScrollRepaint) {
    // After a scroll step the button still looks pressed. The first move off both buttons repaints
    // the frame and clears the flag, so this happens once per step.
    CPoint screen = point;
    ClientToScreen(&screen);
    OnNcHitTest(screen);
    if (m_nHitCode != kHitRightScroll && m_nHitCode != kHitLeftScroll) {
      m_bScrollRepaint = FALSE;
      SendMessage(WM_NCPAINT, 1, 0);
      taken = true;
    }
  }
  // While the button is held, the picture follows the pointer like a push button: released when
  // the pointer leaves its cell, pressed again when it returns. The selection itself stays.
  if (m_bPressInClient && m_nSelected >= 0 && (nFlags & MK_LBUTTON)) {
    const CRect cell(m_ptPressed, CSize(m_wCellWidth, m_wCellHeight));
    if (cell.PtInRect(point)) {
      if (!m_bPressed) PressedEffect(&m_ptPressed, TRUE);
      if (m_bStatusInfo) SetStatus(GetBitmapInfo(m_nSelected));
    } else {
      if (m_bPressed && m_pPressedWnd == this) {
        DrawCell(FALSE);
        m_bPressed = FALSE;
        m_pPressedWnd = nullptr;
      }
      SetStatus(LoadText(IDS_TABULON_READY));
    }
  } else if (!taken) {
    const int index = GetSelectedBitmap(point);
    SetStatus(index >= 0 ? GetBitmapToolTips(index) : m_csName);
  }
  CSmallTablet::OnMouseMove(nFlags, point);
}

void CBitmapTablet::OnLButtonUp(UINT nFlags, CPoint point) {
  ToolTipButtonUp();
  ReleaseCapture();
  if (m_bPressInClient && m_nSelected >= 0) {
    // Only draw mode 1 releases the picture here. In the other modes it stays pressed after the
    // click.
    if (m_wDrawMode == 1 && m_bPressed && m_pPressedWnd == this) {
      DrawCell(FALSE);
      m_bPressed = FALSE;
      m_pPressedWnd = nullptr;
    }
    const CRect cell(m_ptPressed, CSize(m_wCellWidth, m_wCellHeight));
    // A click counts only if it ends on the picture it began on, so sliding off before letting go
    // cancels it.
    if (cell.PtInRect(point) && GetSelectedBitmap(point) == m_nSelected) Announce(WM_PANELDRAG);
    SetStatus(LoadText(IDS_TABULON_READY));
  }
  m_bPressInClient = FALSE;
  if (m_bEdgeDrag) FinishEdgeDrag();
  m_bScrollRepaint = FALSE;
  // m_bScrollPressed is still set if the frame has not been painted since the last scroll step.
  // OnNcPaint draws the buttons at rest and clears it.
  if (m_bScrollPressed && m_hWnd) SendMessage(WM_NCPAINT, 1, 0);
  CSmallTablet::OnLButtonUp(nFlags, point);
}

// Passes the selected picture through the main window's command routing, with the message number
// as the command id. The info structure lives on this stack frame, so a handler must copy what it
// wants to keep. Without a main window nothing is sent.
void CBitmapTablet::Announce(UINT nMessage) {
  // A picture without an info string stands for no product.
  if (m_nSelected < 0 || m_nSelected >= m_csaInfos.GetSize() || m_csaInfos[m_nSelected].IsEmpty()) return;
  SPanelDragInfo info;
  info.nBitmapIndex = m_nSelected;
  info.pTablet = this;
  info.csInfo = m_csaInfos[m_nSelected];
  if (CWnd* main = AfxGetMainWnd()) main->OnCmdMsg(nMessage, 0, &info, nullptr);
}

// ---- Context menu ----

void CBitmapTablet::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  // Set even if no menu is shown. An index below 0 means no picture and grays Delete and Modify in
  // PrepareMenu.
  m_nSelected = GetSelectedBitmap(client);
  if (m_bContextMenu) ShowContextMenu(point);
}

void CBitmapTablet::OnNcRButtonDown(UINT nHitTest, CPoint point) {
  if (nHitTest != HTNOWHERE && m_bContextMenu) ShowContextMenu(point);
}

void CBitmapTablet::PrepareMenu(CMenu& popup) {
  const BOOL tall = !IsWide();
  // The command ids are fixed, only the labels follow the tablet's shape. ModifyMenu also resets
  // an item's state, so the graying must come after it.
  popup.ModifyMenu(ID_TABULON_SCROLL_TOPRIGHT, MF_BYCOMMAND | MF_STRING, ID_TABULON_SCROLL_TOPRIGHT,
                   LoadText(tall ? IDS_TABULON_SCROLL_RIGHT : IDS_TABULON_SCROLL_UP));
  popup.ModifyMenu(ID_TABULON_SCROLL_BOTTOMLEFT, MF_BYCOMMAND | MF_STRING, ID_TABULON_SCROLL_BOTTOMLEFT,
                   LoadText(tall ? IDS_TABULON_SCROLL_LEFT : IDS_TABULON_SCROLL_DOWN));
  const BOOL scroll = NeedsScrollButtons();
  auto enable = [&](UINT id, BOOL on) { popup.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  // The same gray tests as for the caption buttons, so menu and buttons agree on when an end is
  // reached.
  enable(ID_TABULON_SCROLL_TOPRIGHT, scroll && !IsRightScrollGrayed());
  enable(ID_TABULON_SCROLL_BOTTOMLEFT, scroll && !IsLeftScrollGrayed());
  enable(ID_TABULON_DELETE, m_nSelected >= 0 && m_bRoutedEnable);
  enable(ID_TABULON_MODIFY, m_nSelected >= 0 && m_bRoutedEnable);
  enable(ID_TABULON_RESTORE, m_bRoutedEnable);
}

void CBitmapTablet::ShowContextMenu(CPoint point) {
  CMenu* popup = m_menu.GetSubMenu(0);
  if (!popup) return;
  PrepareMenu(*popup);
  // The tablet is the menu's owner, so the chosen command arrives in OnCommand.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CBitmapTablet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case ID_TABULON_LEFT:
    case ID_TABULON_RIGHT:
    case ID_TABULON_TOP:
    case ID_TABULON_BOTTOM:
      // The menu ids of the four sides are themselves the values of m_nSide, so no mapping is
      // needed.
      MoveToSide(int(id));
      return TRUE;
    case ID_TABULON_SCROLL_TOPRIGHT:
      ScrollTopRight();
      // The step drew the button pressed, but no mouse release follows a menu command, so the
      // frame is repainted at once.
      SendMessage(WM_NCPAINT, 1, 0);
      return TRUE;
    case ID_TABULON_SCROLL_BOTTOMLEFT:
      ScrollBottomLeft();
      SendMessage(WM_NCPAINT, 1, 0);
      return TRUE;
    case ID_TABULON_CLOSE:
      // PostNcDestroy deletes the object during this call, so no member may be used after it.
      DestroyWindow();
      return TRUE;
    case ID_TABULON_DELETE:
      // Checked again here, since a command can also come from elsewhere than the grayed menu.
      if (m_bRoutedEnable) Announce(WM_SUPPRESS);
      return TRUE;
    case ID_TABULON_MODIFY:
      if (m_bRoutedEnable) Announce(WM_MODIF);
      return TRUE;
    case ID_TABULON_RESTORE:
      if (m_bRoutedEnable) Announce(WM_RESTORE);
      return TRUE;
    default:
      return CSmallTablet::OnCommand(wParam, lParam);
  }
}

// ---- Tooltips ----

void CBitmapTablet::ToolTipMouseMove(CPoint point) {
  if (!m_pInfoBulle) return;
  const int index = GetSelectedBitmap(point);
  m_nProductIndex = index;
  // Moves within one picture leave the timer running, so the delay counts from entering the
  // picture, not from the last move.
  if (index == m_nOldProductIndex) return;
  if (m_bInfoBulleIsDisplayed) {
    // Hiding resets both indexes: no timer starts on this move.
    m_pInfoBulle->Hide();
  } else if (m_bToolTipTimer) {
    KillTimer(kToolTipTimer);
    m_bToolTipTimer = FALSE;
  }
  m_nOldProductIndex = m_nProductIndex;
  if (m_nProductIndex >= 0) {
    SetTimer(kToolTipTimer, m_bCanToolTipBeDisplayedImmediatly ? kToolTipQuickDelay : kToolTipDelay, nullptr);
    m_bToolTipTimer = TRUE;
  }
}

void CBitmapTablet::ToolTipTimer() {
  // A window timer repeats until it is killed, and the bubble needs a single shot.
  KillTimer(kToolTipTimer);
  m_bToolTipTimer = FALSE;
  if (!m_pInfoBulle) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CPoint client = cursor;
  ScreenToClient(&client);
  // The pointer can leave the window without a further move message, so the picture under it is
  // looked up again before anything is shown.
  if (GetSelectedBitmap(client) != m_nProductIndex) return;
  // A picture without a tooltip shows none (its accessor answers "Klar").
  const int index = m_nProductIndex;
  const bool hasTip = index >= 0 && index < m_csaToolTips.GetSize() && !m_csaToolTips[index].IsEmpty();
  if (!hasTip) {
    m_pInfoBulle->Hide();
    return;
  }
  m_pInfoBulle->SetText(GetBitmapToolTips(index));
  m_ptCrtToolTipFatherWnd = this;
  m_pInfoBulle->ShowAt(cursor);
  m_bInfoBulleIsDisplayed = TRUE;
}

void CBitmapTablet::ToolTipButtonDown() {
  if (m_pInfoBulle && m_bInfoBulleIsDisplayed) {
    m_pInfoBulle->Hide();
    m_bCanToolTipBeDisplayedImmediatly = FALSE;
  } else if (m_bToolTipTimer) {
    // A press before the bubble appeared cancels it, so it does not pop up in the middle of a
    // click.
    KillTimer(kToolTipTimer);
    m_bToolTipTimer = FALSE;
  }
}

void CBitmapTablet::ToolTipButtonUp() {
  m_bCanToolTipBeDisplayedImmediatly = FALSE;
  m_bInfoBulleTimer1 = FALSE;
  if (m_pInfoBulle) m_pInfoBulle->RestartCheck();
}

void CBitmapTablet::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kToolTipTimer) {
    ToolTipTimer();
    return;
  }
  CSmallTablet::OnTimer(nIDEvent);
}
