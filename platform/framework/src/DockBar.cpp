// CDockBar: rows of docked bars along one side of a frame, or the inside of
// a floating frame.
#include "framework/DockBar.h"

#include "framework/DockContext.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"

#include <algorithm>

// Holds control bars in rows inside one window and lays them out. The rows live in a flat array,
// m_arrBars, where a null entry ends a row and a leading null is always kept. Docking finds a
// place in that array, inserts the bar and then calls Adopt, which moves the window over, detaches
// it from its former dock bar and fixes its style. Exact positions come later from
// CalcFixedLayout, which OnSizeParent prepares with the space on offer and with whether this is
// only a query.
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

namespace {

// For a docked bar the parent is the dock bar, so the result is in the coordinates the row layout
// uses.
CRect RectInParent(const CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(rect);
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(rect);
  return rect;
}

}  // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  // Because of this null the array is never empty and each bar has index 1 or more, so reading the
  // last entry, or the one before a bar, stays in range.
  m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar() {
  // Bars still docked here outlive it: they forget it.
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    if (auto* pBar = static_cast<CControlBar*>(m_arrBars[i]); pBar && pBar->m_pDockBar == this)
      pBar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  return CWnd::Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// ---- The rows ----

std::vector<std::pair<int, int>> CDockBar::Rows() const {
  // Gives half-open index ranges and skips empty rows: null, A, B, null, C, null yields (1,3) and
  // (4,5).
  std::vector<std::pair<int, int>> rows;
  int first = -1;
  for (int i = 0; i < (int)m_arrBars.GetSize(); ++i) {
    if (m_arrBars[i]) {
      if (first < 0) first = i;
    } else if (first >= 0) {
      rows.emplace_back(first, i);
      first = -1;
    }
  }
  // The last row may lack its closing null, as after Insert has placed a bar at the very end.
  if (first >= 0) rows.emplace_back(first, (int)m_arrBars.GetSize());
  return rows;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const {
  for (int i = 0; i < (int)m_arrBars.GetSize(); ++i)
    if (i != nPosExclude && m_arrBars[i] == pBar) return i;
  return -1;
}

CControlBar* CDockBar::GetDockedControlBar(int nPos) const {
  // Null therefore means either a position out of range or the end of a row.
  if (nPos < 0 || nPos >= (int)m_arrBars.GetSize()) return nullptr;
  return static_cast<CControlBar*>(m_arrBars[nPos]);
}

int CDockBar::GetDockedCount() const {
  int n = 0;
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    if (m_arrBars[i]) ++n;
  return n;
}

int CDockBar::GetDockedVisibleCount() const {
  int n = 0;
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    if (auto* pBar = static_cast<CControlBar*>(m_arrBars[i]); pBar && pBar->IsVisible()) ++n;
  return n;
}

void CDockBar::ShowAll(BOOL bShow) {
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
    if (auto* pBar = static_cast<CControlBar*>(m_arrBars[i]))
      if (CFrameWnd* pFrame = pBar->m_pDockSite) pFrame->ShowControlBar(pBar, bShow, TRUE);
}

// Only the array changes here; the bar's window and its m_pDockBar are left to the caller.
// Removing A from null, A, null first gives null, null, and then the second null goes too.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int) {
  const int nPos = FindBar(pBar, nPosExclude);
  if (nPos < 0) return FALSE;
  m_arrBars.RemoveAt(nPos);
  // A row left empty closes (two row ends in a row, or one at the very end
  // after the leading null).
  if (nPos < (int)m_arrBars.GetSize() && !m_arrBars[nPos] && !m_arrBars[nPos - 1]) m_arrBars.RemoveAt(nPos);
  return TRUE;
}

// Finds the array index for a bar dropped at rect, in this window's client coordinates, without
// inserting the bar itself. The middle of the rectangle picks the row, its left or top edge the
// place within it. With rows at 0-26 and 26-52, a middle of 30 picks the second.
int CDockBar::Insert(CControlBar*, CRect rect, CPoint ptMid) {
  const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  const int across = bHorz ? ptMid.y : ptMid.x;
  const int along = bHorz ? rect.left : rect.top;
  const auto rows = Rows();
  for (const auto& [first, end] : rows) {
    int lo = 32767, hi = -32768;
    for (int i = first; i < end; ++i) {
      const CRect r = RectInParent(GetDockedControlBar(i));
      lo = std::min(lo, bHorz ? (int)r.top : (int)r.left);
      hi = std::max(hi, bHorz ? (int)r.bottom : (int)r.right);
    }
    if (across < lo) {
      // The added null will close the new row once the caller inserts the bar in front of it:
      // null, A, null becomes null, B, null, A, null.
      m_arrBars.InsertAt((INT_PTR)first, (void*)nullptr);  // a new row before this one
      return first;
    }
    if (across < hi) {
      int i = first;
      while (i < end) {
        const CRect r = RectInParent(GetDockedControlBar(i));
        // The bar goes before the first one that starts further along; when none does, i reaches
        // end and the bar is appended to the row.
        if ((bHorz ? r.left : r.top) > along) break;
        ++i;
      }
      return i;
    }
  }
  // Below every row: a row of its own at the end.
  if (m_arrBars[m_arrBars.GetSize() - 1]) m_arrBars.Add(nullptr);
  // This index is one past the last entry, so the caller's InsertAt appends and the new row stays
  // open at its end.
  return (int)m_arrBars.GetSize();
}

// ---- Docking ----

void CDockBar::TakeFromOldDockBar(CControlBar* pBar) {
  CDockBar* pOld = pBar->m_pDockBar;
  if (!pOld) return;
  pOld->RemoveControlBar(pBar);
  pBar->m_pDockBar = nullptr;
  // Hidden bars count as well, so a floating frame survives while it still holds one.
  if (pOld == this || !pOld->m_bFloating || pOld->GetDockedCount() > 0) return;
  // Its floating frame is empty now; the bar has a new parent already.
  if (CWnd* pMini = pOld->GetParent()) pMini->DestroyWindow();
}

void CDockBar::Adopt(CControlBar* pBar, const CRect* pRectClient) {
  CDockBar* pOld = pBar->m_pDockBar;
  // The new parent must come first: TakeFromOldDockBar may destroy the old floating frame, and a
  // bar still inside would be destroyed with it.
  if (pBar->GetParent() != this) pBar->SetParent(this);
  if (pOld && pOld != this)
    TakeFromOldDockBar(pBar);
  pBar->m_pDockBar = this;
  DWORD dwStyle = pBar->m_dwStyle;
  if (m_bFloating) {
    dwStyle |= CBRS_FLOATING;
  } else {
    // A docked bar takes over this side's alignment, whereas a floating one keeps the alignment it
    // had.
    dwStyle = (dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY);
  }
  pBar->SetBarStyle(dwStyle);
  const CRect rect = pRectClient ? *pRectClient : CRect(0, 0, 0, 0);
  UINT swp = SWP_NOZORDER | SWP_NOACTIVATE;
  // Without a rectangle the bar keeps its size and starts at 0,0 until the next layout places it.
  if (!pRectClient) swp |= SWP_NOSIZE;
  pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), swp | SWP_FRAMECHANGED);
  pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
  if (!m_bFloating && pBar->m_pDockContext) pBar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (!pBar) return;
  // Taken out first, so that a row it leaves empty has closed before the new index is worked out.
  if (pBar->m_pDockBar == this) RemoveControlBar(pBar);
  CRect rect;
  int nPos = 0;
  if (lpRect) {
    rect = *lpRect;
    ScreenToClient(rect);
    nPos = Insert(pBar, rect, rect.CenterPoint());
    m_arrBars.InsertAt(nPos, pBar);
  } else {
    // Closes an open last row; otherwise the bar would join it instead of starting its own.
    if (m_arrBars[m_arrBars.GetSize() - 1]) m_arrBars.Add(nullptr);
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
  }
  Adopt(pBar, lpRect ? &rect : nullptr);
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect) { DockControlBar(pBar, lpRect); }

void CDockBar::PlaceControlBar(CControlBar* pBar, CPoint pos, BOOL bNewRow) {
  if (!pBar) return;
  if (FindBar(pBar) >= 0) RemoveControlBar(pBar);
  // An nLast of 0 means that only the leading null is there, so the bar starts the first row even
  // without bNewRow.
  const INT_PTR nLast = m_arrBars.GetSize() - 1;
  if (bNewRow || nLast == 0) {
    if (m_arrBars[nLast]) m_arrBars.Add(nullptr);
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
  } else if (!m_arrBars[nLast]) {
    m_arrBars.InsertAt(nLast, pBar);  // before the last row's end
  } else {
    m_arrBars.Add(pBar);
  }
  CRect rect;
  pBar->GetWindowRect(rect);
  // The size stays as it is; pos is in this window's client coordinates, which SetWindowPos
  // expects for a child.
  rect.MoveToXY(pos.x, pos.y);
  Adopt(pBar, &rect);
}

// ---- Layout ----

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  m_rectLayout = lpLayout->rect;
  // Without a deferred-position handle the frame only asks how much space is needed, so
  // CalcFixedLayout must move or show nothing.
  m_bLayoutQuery = lpLayout->hDWP == nullptr;
  const LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
  m_bLayoutQuery = FALSE;
  // An empty rectangle makes later calls of CalcFixedLayout fall back on the parent's client area.
  m_rectLayout.SetRectEmpty();
  return result;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // The length a row may take: the frame's remaining side, or (floating) any.
  int nAvail = 32767;
  if (!m_bFloating) {
    CRect rectMax = m_rectLayout;
    if (rectMax.IsRectEmpty())
      if (CWnd* pParent = GetParent()) pParent->GetClientRect(rectMax);
    nAvail = bHorz ? rectMax.Width() : rectMax.Height();
  }
  int nAcross = 0;  // where the next row starts
  int nLongest = 0;
  for (const auto& [first, end] : Rows()) {
    int nAlong = 0;
    int nThick = 0;
    for (int i = first; i < end; ++i) {
      CControlBar* pBar = GetDockedControlBar(i);
      // A hidden bar takes no room, and a row of nothing but hidden bars adds no thickness; its
      // pending show is still applied outside a query.
      if (!pBar->IsVisible()) {
        if (!m_bLayoutQuery) pBar->ApplyDelayedShow();
        continue;
      }
      DWORD dwMode = 0;
      if (m_bFloating)
        dwMode = (pBar->m_dwStyle & CBRS_ORIENT_HORZ) ? (LM_HORZ | LM_MRUWIDTH) : LM_MRUWIDTH;
      else
        dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
      const CSize size = pBar->CalcDynamicLayout(-1, dwMode);
      const int nLength = bHorz ? size.cx : size.cy;
      // A bar keeps its offset along the row while there is room for it.
      const CRect rectNow = RectInParent(pBar);
      // The bar may not start before the end of its predecessor, so overlapping bars are pushed
      // along the row.
      int nStart = std::max(nAlong, m_bFloating ? 0 : (int)(bHorz ? rectNow.left : rectNow.top));
      // With 500 available, a bar 100 long at 450 moves back to 400. If its predecessor ends at
      // 420 it starts there and runs over the edge, since bars do not wrap.
      if (nStart + nLength > nAvail) nStart = std::max(nAlong, nAvail - nLength);
      CRect rect = bHorz ? CRect(CPoint(nStart, nAcross), size) : CRect(CPoint(nAcross, nStart), size);
      if (!m_bLayoutQuery) {
        // A bar already in place is left alone, which saves a needless redraw at each layout.
        if (rect != rectNow) {
          pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
          // Its borders and gripper are drawn anew in their new place.
          pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
        }
        if (!m_bFloating && pBar->m_pDockContext) {
          // Recorded at each real layout, so the dock context knows the last docked place once the
          // bar has been floated.
          pBar->m_pDockContext->m_rectMRUDockPos = rect;
          pBar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();
        }
        pBar->ApplyDelayedShow();
      }
      nAlong = nStart + nLength;
      nThick = std::max(nThick, bHorz ? (int)size.cy : (int)size.cx);
    }
    // The thickest visible bar sets the step to the next row.
    nAcross += nThick;
    nLongest = std::max(nLongest, nAlong);
  }
  const int nLength = bStretch ? 32767 : nLongest;
  return bHorz ? CSize(nLength, nAcross) : CSize(nAcross, nLength);
}

// ---- Idle ----

// Its bars take their own idle updates, floating ones too (their frames are
// owned by the main window, which the idle pass reaches).
void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// Paints nothing here: the bars draw themselves, and Adopt and CalcFixedLayout ask them to redraw
// after a move.
void CDockBar::DoPaint(CDC*) {}
