// The tablet's docking and sizing: creation and destruction, its part in
// the frame's layout, the caption with its scroll buttons, scrolling, the
// inner-edge drag and the side change.
#include <afxpriv.h>

#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonIds.h"
#include "tabulon/WndInfoBulle.h"

namespace {

// Button steps as the caption draws them.
constexpr int kNoStep = 0;
constexpr int kLeftStep = 1;
constexpr int kRightStep = 2;

constexpr int kButtonWidth = 10;
constexpr int kButtonHeight = 9;

}  // namespace

// ---- Creation and destruction ----

int CBitmapTablet::OnCreate(LPCREATESTRUCT lpcs) {
  // A failed base creation returns -1 at once, so no caption is set and no bubble is made for a
  // window that will not exist.
  if (CSmallTablet::OnCreate(lpcs) == -1) return -1;
  m_bFirstLayout = TRUE;
  SetOwner(GetParent());
  // With WS_BORDER gone, PaintFrame skips its single border and draws only the double one that
  // belongs to WS_THICKFRAME.
  ModifyStyle(WS_BORDER | WS_DLGFRAME, 0, 0);
  CString caption = m_csName;
  caption.MakeUpper();
  SetWindowText(caption);
  ShowWindow(SW_SHOW);
  // A bubble that already exists is reused. OnDestroy hides it but does not delete it.
  if (!m_pInfoBulle) m_pInfoBulle = new CWndInfoBulle(GetParent());
  return 0;
}

void CBitmapTablet::OnDestroy() {
  // The pressed state is cleared only if this tablet holds it. Another tablet's pressed picture
  // stays as it is.
  if (m_pPressedWnd == this) {
    m_bPressed = FALSE;
    m_pPressedWnd = nullptr;
  }
  // The bubble must not check a tablet that is gone.
  if (m_ptCrtToolTipFatherWnd == this) {
    if (m_pInfoBulle) m_pInfoBulle->Hide();
    m_ptCrtToolTipFatherWnd = nullptr;
  }
  if (m_bToolTipTimer) KillTimer(kToolTipTimer);
  CWnd* parent = GetParent();
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
    // Laid out without this tablet: it is hidden first so it takes no space.
    ShowWindow(SW_HIDE);
    // The frame sends WM_SIZEPARENT to its children here, and Layout returns early for a window
    // without WS_VISIBLE, so the freed strip goes to the others.
    frame->RecalcLayout();
  }
  // The message is sent, not posted: the parent handles it while m_hWnd is still valid and after
  // the frame has been laid out again.
  if (parent) parent->SendMessage(SM_DESTROY, 0, (LPARAM)m_hWnd);
  CSmallTablet::OnDestroy();
}

// ---- Layout ----

LRESULT CBitmapTablet::OnSizeParent(WPARAM, LPARAM lParam) {
  Layout(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
  return 0;
}

// Cuts the tablet's strip off the side of the rectangle that m_nSide names and leaves the rest to
// the windows laid out after it. A hidden tablet takes nothing. Without a window the placement is
// still computed, only the repainting and moving are skipped.
void CBitmapTablet::Layout(AFX_SIZEPARENTPARAMS* pLayout) {
  if (!pLayout || (m_hWnd && !(GetStyle() & WS_VISIBLE))) return;
  // Each layout goes back to the first picture, so a scroll position does not outlive a frame
  // resize or a side change. Picture positions count from 1.
  m_nFirst = m_nLastLineStart = 1;
  RECT& R = pLayout->rect;
  const int colsAvailable = (R.right - R.left - kExtraWidth) / m_wCellWidth;
  const int rowsAvailable = (R.bottom - R.top - kExtraHeight) / m_wCellHeight;
  const bool lastTall = m_nLastSide == ID_TABULON_LEFT || m_nLastSide == ID_TABULON_RIGHT;
  if (IsTallSide()) {
    // A line count chosen for rows means nothing for columns, so a change between tall and wide
    // starts again with one line. Otherwise lines are dropped while one fewer still holds all
    // pictures: with 12 pictures, 5 rows and 4 columns, 3 * 5 = 15 is enough and 2 * 5 = 10 is
    // not, so 3 columns remain. The first layout skips this and keeps the count it was given.
    if (!lastTall) {
      m_nLineCount = 1;
    } else if (!m_bFirstLayout) {
      while (m_nLineCount >= 2 && (m_nLineCount - 1) * rowsAvailable >= m_nCount) --m_nLineCount;
    }
    const int width = m_nLineCount * m_wCellWidth + kExtraWidth;
    if (m_nSide == ID_TABULON_LEFT) {
      m_rcPlacement.SetRect(R.left, R.top, R.left + width, R.bottom);
      R.left += width;
    } else {
      m_rcPlacement.SetRect(R.right - width, R.top, R.right, R.bottom);
      R.right -= width;
    }
    pLayout->sizeTotal.cx += width;
  } else {
    if (lastTall) {
      m_nLineCount = 1;
    } else if (!m_bFirstLayout) {
      while (m_nLineCount >= 2 && (m_nLineCount - 1) * colsAvailable >= m_nCount) --m_nLineCount;
    }
    const int height = m_nLineCount * m_wCellHeight + kExtraHeight;
    if (m_nSide == ID_TABULON_TOP) {
      m_rcPlacement.SetRect(R.left, R.top, R.right, R.top + height);
      R.top += height;
    } else {
      m_rcPlacement.SetRect(R.left, R.bottom - height, R.right, R.bottom);
      R.bottom -= height;
    }
    pLayout->sizeTotal.cy += height;
  }
  m_nLastSide = m_nSide;
  if (m_hWnd) {
    Invalidate(TRUE);
    // A null hDWP means the frame is only measuring: the rectangle and the total are updated, but
    // the window stays where it is.
    if (pLayout->hDWP) AfxRepositionWindow(pLayout, m_hWnd, &m_rcPlacement);
    SendMessage(WM_NCPAINT, 1, 0);
  }
  m_bFirstLayout = FALSE;
}

void CBitmapTablet::MoveToSide(int nSide) {
  ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
  // The window has just gone to the bottom of the Z order. The frame lays out its children from
  // the top down, so this tablet now takes its strip last, from what the others leave. The side
  // must be set before RecalcLayout, which reads it in Layout.
  m_nSide = nSide;
  CWnd* parent = GetParent();
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) frame->RecalcLayout();
  // Sent after the layout, so the parent finds the tablet in its new place.
  if (parent) parent->SendMessage(SM_MOVE, 0, (LPARAM)m_hWnd);
}

void CBitmapTablet::GetPosition(DWORD* pSide, CRect& rect) const {
  if (pSide) *pSide = DWORD(m_nSide);
  // Only left and top are coordinates. Right and bottom carry the number of columns and rows, so
  // the rectangle's width and height have no meaning.
  rect.SetRect(m_rcPlacement.left, m_rcPlacement.top, GetNbBitmapX(), GetNbBitmapY());
}

void CBitmapTablet::OnSize(UINT nType, int cx, int cy) {
  CSmallTablet::OnSize(nType, cx, cy);
  // The caption's buttons sit at the right edge, which has moved.
  SendMessage(WM_NCPAINT, 1, 0);
}

void CBitmapTablet::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  lpMMI->ptMinTrackSize.x = m_wCellWidth - 10;
  CSmallTablet::OnGetMinMaxInfo(lpMMI);
}

// ---- Hit test, cursor and caption ----

LRESULT CBitmapTablet::OnNcHitTest(CPoint point) {
  // A drag keeps the edge it started on.
  if (m_bEdgeDrag) return HTCLIENT;
  // The real zone is kept in m_nHitCode, while the edges, the caption and the buttons are all
  // reported as HTCLIENT. Windows therefore starts no sizing or moving of its own, and clicks
  // there reach OnLButtonDown, which reads m_nHitCode.
  m_nHitCode = int(FrameHitTest(point));
  m_hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  switch (m_nHitCode) {
    // Only the edge facing the frame's middle can be dragged, so only that one gets a sizing
    // cursor: the left edge when docked right, and so on for the other sides.
    case HTLEFT:
      if (m_nSide == ID_TABULON_RIGHT) m_hCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
      return HTCLIENT;
    case HTRIGHT:
      if (m_nSide == ID_TABULON_LEFT) m_hCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
      return HTCLIENT;
    case HTTOP:
      if (m_nSide == ID_TABULON_BOTTOM) m_hCursor = ::LoadCursor(nullptr, IDC_SIZENS);
      return HTCLIENT;
    case HTBOTTOM:
      if (m_nSide == ID_TABULON_TOP) m_hCursor = ::LoadCursor(nullptr, IDC_SIZENS);
      return HTCLIENT;
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      return HTCLIENT;
    default:
      break;
  }
  // Both buttons lie inside the caption, so they are tested before it is reported. For a window
  // with right = 400 and top = 100, the right button takes x 388 to 396, the left one x 378 to
  // 386, both y 104 to 112.
  if (NeedsScrollButtons()) {
    CRect w;
    GetWindowRect(w);
    if (point.y > w.top + 3 && point.y < w.top + 13) {
      if (point.x > w.right - 13 && point.x < w.right - 3) {
        m_nHitCode = kHitRightScroll;
        return HTCLIENT;
      }
      if (point.x > w.right - 23 && point.x < w.right - 13) {
        m_nHitCode = kHitLeftScroll;
        return HTCLIENT;
      }
    }
  }
  if (m_nHitCode == HTCAPTION) return HTCLIENT;
  return m_nHitCode;
}

BOOL CBitmapTablet::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The cursor was chosen by the hit test, which Windows sends before this message. Returning TRUE
  // keeps it from being replaced.
  if (!m_hCursor) return CSmallTablet::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(m_hCursor);
  return TRUE;
}

void CBitmapTablet::OnNcPaint() {
  // One context for frame, caption text and buttons.
  CWindowDC dc(this);
  CRect w;
  GetWindowRect(w);
  const int W = w.Width();
  PaintFrame(dc, W, w.Height());
  // The direction must be set before DrawScrollBar, which picks its arrows by it.
  m_bHorizontalScroll = IsTallSide();
  m_bVerticalScroll = !m_bHorizontalScroll;
  const BOOL buttons = NeedsScrollButtons() && m_bScrollEnabled;
  CFont font;
  font.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  CFont* old = dc.SelectObject(&font);
  CString text;
  GetWindowText(text);
  // Text that does not fit is left out, not cut. With W = 150 and buttons it must be narrower than
  // 116, so from x = 12 it ends before 127, where the left button begins.
  const int room = buttons ? W - 34 : W - 14;
  if (dc.GetTextExtent(text).cx < room) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
    dc.TextOut(12, 0, text);
  }
  dc.SelectObject(old);
  if (buttons) DrawScrollBar(dc, kNoStep);
  // The buttons have just been drawn at rest, so OnLButtonUp need not repaint them.
  m_bScrollPressed = FALSE;
}

// ---- Scrolling ----

BOOL CBitmapTablet::NeedsScrollButtons() const { return GetNbBitmapX() * GetNbBitmapY() < m_nCount; }

// The left button moves forward in a wide tablet and back in a tall one. Wide, it is grayed once
// the last visible row reaches the final picture: with 25 pictures and 10 columns, a last row
// starting at 21 gives 30 and grays it, one starting at 11 gives 20 and does not.
BOOL CBitmapTablet::IsLeftScrollGrayed() const {
  if (IsWide()) return m_nLastLineStart + GetNbBitmapX() - 1 >= m_nCount;
  return m_nFirst == 1;
}

BOOL CBitmapTablet::IsRightScrollGrayed() const {
  if (IsWide()) return m_nFirst == 1;
  return m_nLastLineStart + GetNbBitmapY() - 1 >= m_nCount;
}

// Goes one column forward in a tall tablet, one row back in a wide one. Tall, with 4 rows, 2
// columns and 10 pictures, m_nFirst goes from 1 to 5 and the last column starts at 9. 9 + 4 - 1 =
// 12 then covers all 10, so the next call returns at the gray test.
void CBitmapTablet::ScrollTopRight() {
  if (IsRightScrollGrayed()) return;
  const int cols = GetNbBitmapX(), rows = GetNbBitmapY();
  m_bHorizontalScroll = IsTallSide();
  m_bVerticalScroll = !m_bHorizontalScroll;
  if (m_bHorizontalScroll && m_nFirst + rows * cols <= m_nCount) {
    m_nFirst += rows;
    m_nLastLineStart = (cols - 1) * rows + m_nFirst;
  } else if (m_bVerticalScroll && m_nFirst > cols) {
    m_nFirst -= cols;
    m_nLastLineStart = (rows - 1) * cols + m_nFirst;
  } else {
    return;
  }
  AfterScrollStep(kRightStep);
}

// The counterpart of ScrollTopRight: one column back when tall, one row forward when wide. Both
// members must move together, because the gray tests read m_nFirst at one end and m_nLastLineStart
// at the other.
void CBitmapTablet::ScrollBottomLeft() {
  if (IsLeftScrollGrayed()) return;
  const int cols = GetNbBitmapX(), rows = GetNbBitmapY();
  m_bHorizontalScroll = IsTallSide();
  m_bVerticalScroll = !m_bHorizontalScroll;
  if (m_bHorizontalScroll && m_nFirst > rows) {
    m_nFirst -= rows;
    m_nLastLineStart = (cols - 1) * rows + m_nFirst;
  } else if (m_bVerticalScroll && m_nFirst + rows * cols <= m_nCount) {
    m_nFirst += cols;
    m_nLastLineStart = (rows - 1) * cols + m_nFirst;
  } else {
    return;
  }
  AfterScrollStep(kLeftStep);
}

void CBitmapTablet::AfterScrollStep(int nStep) {
  if (!m_hWnd) return;
  // The whole client is drawn again from the new first picture: the same
  // result as moving it by a cell and drawing the uncovered line.
  Invalidate(FALSE);
  UpdateWindow();
  RepaintButtons(nStep);
  // Two flags end the pressed look: OnLButtonUp repaints the frame if this one is set, and
  // OnMouseMove does so through m_bScrollRepaint once the pointer leaves the buttons.
  m_bScrollPressed = TRUE;
  m_bScrollRepaint = TRUE;
}

void CBitmapTablet::RepaintButtons(int nStep) {
  if (!m_bScrollEnabled || !NeedsScrollButtons()) return;
  CWindowDC dc(this);
  DrawScrollBar(dc, nStep);
}

void CBitmapTablet::DrawScrollBar(CDC& dc, int nStep) {
  CRect w;
  GetWindowRect(w);
  const int W = w.Width();
  // The arrows lie side by side in one bitmap, 10 pixels each: offsets 0 and 10 for horizontal
  // scrolling, 20 and 30 for vertical.
  const int glyphLeft = m_bHorizontalScroll ? 0 : 20, glyphRight = m_bHorizontalScroll ? 10 : 30;
  const BOOL leftGrayed = IsLeftScrollGrayed(), rightGrayed = IsRightScrollGrayed();
  // -1: not drawn; else the bitmap of the look.
  UINT left = IDB_TABULON_ARROWS, right = IDB_TABULON_ARROWS;
  if (nStep == kNoStep) {
    if (leftGrayed) left = IDB_TABULON_ARROWS_GRAYED;
    else if (rightGrayed) right = IDB_TABULON_ARROWS_GRAYED;
  } else if (leftGrayed) {
    left = IDB_TABULON_ARROWS_GRAYED;
    // After a left step that reached the end, the right button gets id 0: blit skips it and its
    // pixels stay as they are.
    right = nStep == kRightStep ? IDB_TABULON_ARROWS_PRESSED : 0;
  } else if (rightGrayed) {
    left = nStep == kLeftStep ? IDB_TABULON_ARROWS_PRESSED : IDB_TABULON_ARROWS;
    right = IDB_TABULON_ARROWS_GRAYED;
  } else {
    (nStep == kLeftStep ? left : right) = IDB_TABULON_ARROWS_PRESSED;
  }
  auto blit = [&](UINT id, int glyph, int x) {
    if (!id) return;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id)) return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc.BitBlt(x, 3, kButtonWidth, kButtonHeight, &memory, glyph, 0, SRCCOPY);
    // The bitmap must leave the memory context before both are destroyed at the end of the lambda.
    memory.SelectObject(old);
  };
  blit(left, glyphLeft, W - 23);
  blit(right, glyphRight, W - 13);
}

// ---- The inner edge ----

void CBitmapTablet::StartEdgeDrag() {
  m_bEdgeDrag = TRUE;
  // From here until FinishEdgeDrag, m_rcPlacement holds screen coordinates instead of the parent's
  // client coordinates that Layout stores.
  GetWindowRect(m_rcPlacement);
  DrawInvertFrame(m_rcPlacement);
}

void CBitmapTablet::ContinueEdgeDrag(CPoint point) {
  ClientToScreen(&point);
  const CRect before = m_rcPlacement;
  NewSizeWhenResize(point);
  if (before == m_rcPlacement) return;
  // Inverting the same pixels twice restores them, so drawing the old outline again erases it. An
  // unchanged rectangle returned above, since two equal outlines would cancel out.
  DrawInvertFrame(before);
  DrawInvertFrame(m_rcPlacement);
}

void CBitmapTablet::FinishEdgeDrag() {
  m_bEdgeDrag = FALSE;
  // The last outline is erased while the rectangle is still in screen coordinates, as it was when
  // drawn.
  DrawInvertFrame(m_rcPlacement);
  CWnd* main = GetParent();
  if (main) main->ScreenToClient(m_rcPlacement);
  // The line count is the lasting result of the drag: Layout computes the strip's width or height
  // from it, so it must be set before RecalcLayout.
  m_nLineCount = IsTallSide() ? GetNbBitmapX() : GetNbBitmapY();
  if (m_nLineCount < 1) m_nLineCount = 1;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  if (auto* frame = dynamic_cast<CFrameWnd*>(main)) frame->RecalcLayout();
}

void CBitmapTablet::DrawInvertFrame(const CRect& rect) {
  CWnd* main = GetParent();
  CRect inMain = rect;
  if (main) main->ScreenToClient(inMain);
  // The test depends only on the rectangle and the parent's position, so an outline skipped when
  // drawn is also skipped when erased.
  if (inMain.top < 0) return;
  CDC* dc = CDC::FromHandle(::GetDC(nullptr));
  const int width = rect.Width(), height = rect.Height();
  dc->PatBlt(rect.left, rect.top, width, 3, DSTINVERT);
  dc->PatBlt(rect.left, rect.bottom - 3, width, 3, DSTINVERT);
  // The side strips leave out 3 pixels at both ends, since a corner inverted twice would vanish. A
  // height of 100 gives strips of 94.
  dc->PatBlt(rect.left, rect.top + 3, 3, height - 6, DSTINVERT);
  dc->PatBlt(rect.right - 3, rect.top + 3, 3, height - 6, DSTINVERT);
  ::ReleaseDC(nullptr, dc->m_hDC);
}

// Tells whether a grid of c columns and r rows is still of use: it is refused if the grid already
// holds all pictures with one line fewer. For 3 columns and 5 rows, 2 * 5 = 10 is less than 11
// pictures, so it may grow; with 10 pictures it may not.
BOOL CBitmapTablet::CanGrow(int c, int r) const {
  if (m_nHitCode != HTLEFT && m_nHitCode != HTRIGHT && m_nHitCode != HTTOP && m_nHitCode != HTBOTTOM) return FALSE;
  const bool growsColumns = m_nHitCode == HTLEFT || m_nHitCode == HTRIGHT;
  if (growsColumns ? r == 1 && c > m_nCount : c == 1 && r > m_nCount) return FALSE;
  if (c <= r) return (c - 1) * r < m_nCount;
  return (r - 1) * c < m_nCount;
}

// Moves m_nFirst to the start of a line when lines become n long. With m_nFirst = 9 and n = 5 the
// starts are 1, 6, 11, so it becomes 11. If m = 2 lines from there would begin the last one at 16
// and there are only 15 pictures, it goes back to 6.
void CBitmapTablet::ProxTopLeft(int n, int m) {
  // A line length of 0 would keep the loop below from ending.
  if (n < 1) return;
  int f = 1;
  while (f < m_nFirst) f += n;
  m_nFirst = f;
  if ((m - 1) * n + f > m_nCount && f > n) m_nFirst = f - n;
}

// Moves the dragged edge by at most one cell per call, so a fast pointer is caught up with on
// later moves. An early return leaves the rectangle untouched, which ContinueEdgeDrag takes as
// nothing to redraw.
void CBitmapTablet::NewSizeWhenResize(CPoint p) {
  CRect& P = m_rcPlacement;
  const int cw = m_wCellWidth, ch = m_wCellHeight, mw = m_wMinCellWidth, mh = m_wMinCellHeight;
  const int cols = ColumnsOf(P), rows = RowsOf(P);
  m_nLastLineStart = cols > rows ? m_nFirst + (rows - 1) * cols : m_nFirst + (cols - 1) * rows;
  const int x = p.x, y = p.y;
  switch (m_nHitCode) {
    case HTLEFT:  // docked right
      if (x > P.right - mw - 3) {
        P.left = P.right - mw - 3;
        m_nFirst = m_nLastLineStart;
      } else if (x >= P.left + 3) {
        // The edge moves only after a full cell. With left = 100 and a cell width of 40, x = 142
        // gives 39 / 40 = 0 and nothing happens, while x = 143 gives 1 and left becomes 140.
        if ((x - P.left - 3) / cw == 0) return;
        P.left += cw;
        // When the grid runs by columns, losing the leftmost one makes the next column's first
        // picture the new start.
        if (cols - 1 >= rows) ProxTopLeft(cols - 1, rows);
        else m_nFirst += rows;
      } else if (x < P.left) {
        if ((P.left - x) / cw == 0 || !CanGrow(cols + 1, rows)) return;
        P.left -= cw;
        if (cols + 1 >= rows || m_nFirst <= rows) ProxTopLeft(cols + 1, rows);
        else m_nFirst -= rows;
      }
      break;
    case HTRIGHT:  // docked left
      if (x < P.left + mw + 3) {
        P.right = P.left + mw + 6;
      } else if (x <= P.right - 3) {
        if ((P.right - x - 3) / cw == 0) return;
        P.right -= cw;
        if (cols - 1 >= rows) ProxTopLeft(cols - 1, rows);
      } else if (x > P.right) {
        if ((x - P.right) / cw == 0 || !CanGrow(cols + 1, rows)) return;
        P.right += cw;
        // If the added column would lie past the last picture, the view goes back one column to
        // fill it.
        if (cols + 1 >= rows) ProxTopLeft(cols + 1, rows);
        else if (m_nLastLineStart + rows > m_nCount) m_nFirst -= rows;
      }
      break;
    case HTTOP:  // docked at the bottom
      if (y > P.bottom - mh - 3) {
        P.top = P.bottom - mh - 17;
        m_nFirst = m_nLastLineStart;
      } else if (y < P.top + 14) {
        if (y >= P.top + 2) return;
        if ((P.top - y + 2) / ch == 0 || !CanGrow(cols, rows + 1)) return;
        P.top -= ch;
        if (cols > rows + 1) {
          if (m_nFirst > cols) m_nFirst -= cols;
        } else {
          ProxTopLeft(rows + 1, cols);
        }
      } else {
        if ((y - P.top - 14) / ch == 0) return;
        P.top += ch;
        if (cols > rows - 1) m_nFirst += cols;
        else ProxTopLeft(rows - 1, cols);
      }
      break;
    case HTBOTTOM:  // docked at the top
      if (y < P.top + mh + 14) {
        P.bottom = P.top + mh + 17;
      } else if (y > P.bottom - 3) {
        if (y <= P.bottom) return;
        if ((y - P.bottom) / ch == 0 || !CanGrow(cols, rows + 1)) return;
        P.bottom += ch;
        if (cols > rows + 1) {
          if (m_nLastLineStart + cols > m_nCount) m_nFirst -= cols;
        } else {
          ProxTopLeft(rows + 1, cols);
        }
      } else {
        if ((P.bottom - y - 3) / ch == 0) return;
        P.bottom -= ch;
        if (cols <= rows - 1) ProxTopLeft(rows - 1, cols);
      }
      break;
    default:
      break;
  }
  // Some steps back above subtract a line without checking, and 3 - 5 would give -2. Positions
  // start at 1.
  if (m_nFirst < 1) m_nFirst = 1;
}
