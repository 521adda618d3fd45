// The grid of a palette button.
#include "ostrel/GridPalette.h"

#include "ostrel/OwnerPalette.h"

// Runs a popup of equal cells, with an optional wide extra cell below them, while the mouse button
// is held. Create places and shows the window and takes the capture; each move onto another cell
// then redraws the frame and passes the choice to the owner. A button release keeps the hovered
// cell, a lost capture goes back to the initial one, and m_bEnding lets just one of these endings
// run. Both end in DestroyWindow, after which the object deletes itself.
IMPLEMENT_DYNAMIC(CGridPalette, CStatic)

BEGIN_MESSAGE_MAP(CGridPalette, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETFOCUS()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CGridPalette::CGridPalette(COwnerPalette* pOwner, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns,
                           int bExtraCell)
    : m_pOwner(pOwner),
      m_nCellWidth(nCellWidth),
      m_nCellHeight(nCellHeight),
      m_nRows(nRows),
      m_nColumns(nColumns),
      m_bExtraCell(bExtraCell) {}

CGridPalette::~CGridPalette() = default;

// The hover starts on the initial cell, so a release without a move reports no new choice. The
// extra cell is given as the row count with column UINT(-1).
void CGridPalette::SetInitialCell(UINT nRow, UINT nColumn) {
  m_nInitRow = m_nHoverRow = nRow;
  m_nInitColumn = m_nHoverColumn = nColumn;
}

// Only the left and top of the rectangle are read. With 3 rows and 4 columns of 20 x 20 and the
// extra cell, the grid is 80 x 80.
BOOL CGridPalette::Create(CRect& where) {
  const int width = int(m_nColumns * m_nCellWidth);
  const int height = int(m_nRows * m_nCellHeight + (m_bExtraCell ? m_nCellHeight : 0));
  where.right = where.left + width;
  where.bottom = where.top + height;
  // Kept on the screen: above the button when it would leave at the bottom.
  if (where.bottom > ::GetSystemMetrics(SM_CYSCREEN)) {
    CRect button;
    m_pOwner->GetClientRect(&button);
    where.OffsetRect(0, -(height + button.Height()));
  }
  const int excess = where.right - ::GetSystemMetrics(SM_CXSCREEN);
  if (excess > 0) where.OffsetRect(-excess, 0);
  // The left edge is corrected last, so a grid wider than the screen still shows its first column.
  if (where.left < 0) where.OffsetRect(-where.left, 0);

  const char* windowClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!CreateEx(WS_EX_TOPMOST, windowClass, "", WS_POPUP | WS_BORDER, where, AfxGetMainWnd(), 0)) return FALSE;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  // The border takes its pixels from the client area, so the outer size grows by the difference,
  // plus one: with a border of 1, a width of 80 becomes 80 + 80 - 78 + 1 = 83.
  SetWindowPos(nullptr, 0, 0, width + window.Width() - client.Width() + 1,
               height + window.Height() - client.Height() + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNA);
  SetCapture();
  return TRUE;
}

// The grid must come from new, and no member may be used once DestroyWindow has returned.
void CGridPalette::PostNcDestroy() {
  m_pOwner->ForgetGrid(this);
  delete this;
}

// Column UINT(-1) selects the strip under the last row, whatever nRow is.
CRect CGridPalette::CellRect(UINT nRow, UINT nColumn) const {
  const int w = int(m_nCellWidth), h = int(m_nCellHeight);
  if (nColumn == UINT(-1)) return CRect(0, int(m_nRows) * h, int(m_nColumns) * w, int(m_nRows + 1) * h);
  return CRect(int(nColumn) * w, int(nRow) * h, int(nColumn + 1) * w, int(nRow + 1) * h);
}

BOOL CGridPalette::CellAt(CPoint point, UINT& nRow, UINT& nColumn) const {
  // Under the capture, points left of or above the grid arrive as negative values, which must be
  // refused before the cast to UINT.
  if (point.x < 0 || point.y < 0 || m_nCellWidth == 0 || m_nCellHeight == 0) return FALSE;
  const UINT row = UINT(point.y) / m_nCellHeight, column = UINT(point.x) / m_nCellWidth;
  if (column >= m_nColumns) return FALSE;
  if (row < m_nRows) {
    nRow = row;
    nColumn = column;
    return TRUE;
  }
  if (m_bExtraCell && row == m_nRows) {
    nRow = m_nRows;
    nColumn = UINT(-1);
    return TRUE;
  }
  return FALSE;
}

BOOL CGridPalette::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CGridPalette::FrameHovered(CDC* pDC) {
  // The extra cell needs its own test, as its column would fail the range check below.
  const bool extra = m_nHoverColumn == UINT(-1) && m_bExtraCell && m_nHoverRow == m_nRows;
  if (!extra && (m_nHoverRow >= m_nRows || m_nHoverColumn >= m_nColumns)) return;
  m_rcFrame = CellRect(m_nHoverRow, m_nHoverColumn);
  CPen* previousPen = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
  CBrush* previousBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
  pDC->Rectangle(m_rcFrame.left + 1, m_rcFrame.top + 1, m_rcFrame.right, m_rcFrame.bottom);
  pDC->SelectObject(previousBrush);
  pDC->SelectObject(previousPen);
}

void CGridPalette::OnPaint() {
  CPaintDC dc(this);
  for (UINT row = 0; row < m_nRows; ++row) {
    for (UINT column = 0; column < m_nColumns; ++column) {
      CRect cell = CellRect(row, column);
      m_pOwner->PaintGrid(&dc, cell, row, column);
    }
  }
  if (m_bExtraCell) {
    CRect cell = CellRect(m_nRows, UINT(-1));
    m_pOwner->PaintExtra(&dc, cell);
  }
  FrameHovered(&dc);
}

// Points outside the grid change nothing, so a release out there takes the last cell hovered.
void CGridPalette::OnMouseMove(UINT, CPoint point) {
  UINT row = 0, column = 0;
  if (!CellAt(point, row, column) || (row == m_nHoverRow && column == m_nHoverColumn)) return;
  CClientDC dc(this);
  if (!m_rcFrame.IsRectEmpty()) {
    CRect previous = m_rcFrame;
    previous.DeflateRect(1, 1);
    m_pOwner->DrawRectGrid(&dc, previous);
  }
  m_nHoverRow = row;
  m_nHoverColumn = column;
  FrameHovered(&dc);
  {
    CSingleLock lock(&m_csWitness, TRUE);
    CClientDC button(m_pOwner);
    m_pOwner->PaintWitness(&button, row, column);
  }
  m_pOwner->ClearNone();
  if (column == UINT(-1))
    m_pOwner->SetCurExtra();
  else
    m_pOwner->SetCurSel(row, column);
}

void CGridPalette::OnLButtonUp(UINT, CPoint) {
  if (m_bEnding) return;
  // Set before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
  // Abandon would otherwise restore the initial cell.
  m_bEnding = TRUE;
  ReleaseCapture();
  m_pOwner->ReleaseButton(m_nHoverRow, m_nHoverColumn);
  if (m_nHoverRow != m_nInitRow || m_nHoverColumn != m_nInitColumn) {
    if (CWnd* parent = m_pOwner->GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_pOwner->GetDlgCtrlID(), OPN_NEWCHOICE),
                          reinterpret_cast<LPARAM>(m_pOwner->m_hWnd));
  }
  DestroyWindow();
}

// Ends the grid with the initial cell and without OPN_NEWCHOICE.
void CGridPalette::Abandon() {
  if (m_bEnding) return;
  m_bEnding = TRUE;
  if (::GetCapture() == m_hWnd) ReleaseCapture();
  m_pOwner->ReleaseButton(m_nInitRow, m_nInitColumn);
  DestroyWindow();
}

// Without the capture no release reaches the grid: it would stay on the
// screen, topmost, with its button pressed.
void CGridPalette::OnCaptureChanged(CWnd* pWnd) {
  CStatic::OnCaptureChanged(pWnd);
  if (!pWnd || pWnd->m_hWnd != m_hWnd) Abandon();
}

// Hands the focus straight back to the window that had it.
void CGridPalette::OnSetFocus(CWnd* pOldWnd) {
  if (pOldWnd && pOldWnd->m_hWnd != m_hWnd) pOldWnd->SetFocus();
}
