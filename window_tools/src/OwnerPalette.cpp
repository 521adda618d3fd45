// The palette button.
#include "ostrel/OwnerPalette.h"

#include "ostrel/GridPalette.h"
#include "ostrel/OsFunctions.h"

#include "OstrelDialogIds.h"

namespace {

// Width in pixels of the strip at the right edge of the button that opens the grid; OnLButtonDown
// ignores presses to the left of it.
constexpr int kArrowWidth = 12;

// A bitmap resource of the first module of the chain that holds it.
HBITMAP LoadPaletteBitmap(UINT nID) {
  // Identifier 0 means that no picture was given, so callers get null without a resource search.
  if (!nID) return nullptr;
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nID), RT_BITMAP);
  return ::LoadBitmap(module, MAKEINTRESOURCE(nID));
}

void Load(CBitmap& bitmap, UINT nID) {
  // Attach hands the handle to the CBitmap, which then deletes it; a missing resource leaves the
  // CBitmap empty.
  if (HBITMAP handle = LoadPaletteBitmap(nID)) bitmap.Attach(handle);
}

}  // namespace

IMPLEMENT_DYNAMIC(COwnerPalette, CDynWnd)

BEGIN_MESSAGE_MAP(COwnerPalette, CDynWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

COwnerPalette::COwnerPalette() = default;

COwnerPalette::COwnerPalette(UINT nButtonWidth, UINT nButtonHeight, UINT nNormalBitmap, UINT nPressedBitmap,
                             UINT nNoneBitmap, UINT nCellWidth, UINT nCellHeight, UINT nRows, UINT nColumns,
                             CFont* pFont, int bExtraCell)
    : m_nButtonWidth(nButtonWidth),
      m_nButtonHeight(nButtonHeight),
      m_nNormalBitmap(nNormalBitmap),
      m_nPressedBitmap(nPressedBitmap),
      m_nNoneBitmap(nNoneBitmap),
      m_nCellWidth(nCellWidth),
      m_nCellHeight(nCellHeight),
      m_nRows(nRows),
      m_nColumns(nColumns),
      m_pFont(pFont),
      m_bExtraCell(bExtraCell) {
  Load(m_bmpNormal, nNormalBitmap);
  Load(m_bmpPressed, nPressedBitmap);
  Load(m_bmpNone, nNoneBitmap);
}

// The window may outlive this object's own part (the base class destroys
// it), so an open grid is closed here too.
COwnerPalette::~COwnerPalette() { CloseGrid(); }

// Abandon comes before the pointer is dropped, and the null pointer makes a second call harmless.
// That matters because both OnDestroy and the destructor come through here.
void COwnerPalette::CloseGrid() {
  if (m_pGrid) m_pGrid->Abandon();
  m_pGrid = nullptr;
}

void COwnerPalette::OnDestroy() {
  CloseGrid();
  CDynWnd::OnDestroy();
}

BOOL COwnerPalette::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // A null class name gets a class registered on the spot, with double clicks and the arrow cursor
  // but no background brush, as PaintFace covers the client area itself.
  if (!lpszClassName) lpszClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  return CDynWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void COwnerPalette::GetCurSel(UINT& nRow, UINT& nColumn) {
  nRow = m_nCurRow;
  nColumn = m_nCurColumn;
}

// Row and column both at UINT(-1) stand for no choice. If just one of them is -1, m_bNone stays
// false and OnPaint still calls PaintWitness.
void COwnerPalette::StoreChoice(UINT nRow, UINT nColumn) {
  m_nCurRow = nRow;
  m_nCurColumn = nColumn;
  m_bNone = nRow == UINT(-1) && nColumn == UINT(-1);
}

void COwnerPalette::SetCurSel(UINT nRow, UINT nColumn) {
  StoreChoice(nRow, nColumn);
  if (m_hWnd) Invalidate(TRUE);
}

// The extra cell is stored as the row just past the last one: with 4 rows, numbered 0 to 3, it is
// row 4 with column UINT(-1). The row differs from -1, so this cannot be mistaken for no choice.
void COwnerPalette::SetCurExtra() {
  m_nCurRow = m_nRows;
  m_nCurColumn = UINT(-1);
  m_bNone = FALSE;
  if (m_hWnd) Invalidate(TRUE);
}

// Ends the pressed state and takes over a choice in one step, so a single repaint shows both.
void COwnerPalette::ReleaseButton(UINT nRow, UINT nColumn) {
  m_bPressed = FALSE;
  StoreChoice(nRow, nColumn);
  if (m_hWnd) Invalidate(FALSE);
}

void COwnerPalette::OnLButtonDown(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // With a client width of 40, x from 28 to 39 opens the grid and x up to 27 does nothing.
  if (point.x < client.right - kArrowWidth) return;
  m_bPressed = TRUE;
  CPoint corner(client.left, client.bottom);
  ClientToScreen(&corner);
  // The starting rectangle is empty: it gives just the screen position, one pixel right of the
  // button's lower left corner.
  CRect where(corner.x + 1, corner.y, corner.x + 1, corner.y);
  auto* grid = new CGridPalette(this, m_nCellWidth, m_nCellHeight, m_nRows, m_nColumns, m_bExtraCell);
  // The current choice has to reach the grid before its window is created.
  grid->SetInitialCell(m_nCurRow, m_nCurColumn);
  if (grid->Create(where)) {
    m_pGrid = grid;
  } else {
    // Without a window the grid object is still owned here, so it is deleted and the button goes
    // back to its normal face.
    delete grid;
    m_bPressed = FALSE;
  }
  Invalidate(FALSE);
}

void COwnerPalette::OnLButtonUp(UINT, CPoint) {
  // A press left of the arrow strip never set the flag, so its release causes no repaint.
  if (!m_bPressed) return;
  m_bPressed = FALSE;
  Invalidate(FALSE);
}

// Claiming the erase as done avoids flicker, since PaintFace covers the whole client area.
BOOL COwnerPalette::OnEraseBkgnd(CDC*) { return TRUE; }

void COwnerPalette::PaintFace(CDC* pDC) {
  // The picture for no choice wins even while the button is pressed; without such a picture the
  // pressed or normal one is used.
  const UINT id = (m_bNone && m_nNoneBitmap) ? m_nNoneBitmap : m_bPressed ? m_nPressedBitmap : m_nNormalBitmap;
  CRect client;
  GetClientRect(&client);
  // Reloaded each time, so the face follows the system's 3-D colours.
  HBITMAP face = LoadPaletteBitmap(id);
  // A zero identifier or a missing resource ends here, with a flat button colour as the face.
  if (!face) {
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  OS_UpdateButtonColors3D(face);
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  // The old bitmap is kept so that it can be selected back before the face is deleted; GDI does
  // not delete a bitmap that is still selected.
  HGDIOBJ previous = ::SelectObject(memory.GetSafeHdc(), face);
  pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  ::SelectObject(memory.GetSafeHdc(), previous);
  ::DeleteObject(face);
}

void COwnerPalette::OnPaint() {
  CPaintDC dc(this);
  PaintFace(&dc);
  if (!m_bNone) PaintWitness(&dc, m_nCurRow, m_nCurColumn);
}

// Draws nothing here. OnPaint calls it after the face, so a drawing of the current choice would
// lie on top.
void COwnerPalette::PaintWitness(CDC*, UINT, UINT) {}

void COwnerPalette::PaintGrid(CDC* pDC, CRect& cell, UINT, UINT) {
  CRect inner = cell;
  inner.DeflateRect(1, 1);
  DrawRectGrid(pDC, inner);
}

void COwnerPalette::PaintExtra(CDC* pDC, CRect& cell) {
  CRect inner = cell;
  inner.DeflateRect(1, 1);
  DrawRectGrid(pDC, inner);
}

// LineTo leaves out its end point, so the two pens meet without overlapping. For a rectangle from
// 0,0 to 10,10 the shadow covers the left and top edges, and the light pen starts at 10,0 and
// stops just before 0,10. Column 10 and row 10 are drawn too, which is why the callers shrink the
// cell first.
void COwnerPalette::DrawRectGrid(CDC* pDC, CRect& rect) {
  CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen* previous = pDC->SelectObject(&shadow);
  pDC->MoveTo(rect.left, rect.bottom);
  pDC->LineTo(rect.left, rect.top);
  pDC->LineTo(rect.right, rect.top);
  pDC->SelectObject(&light);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->LineTo(rect.left, rect.bottom);
  // The pens are destroyed on return, so neither may still be selected in the caller's device
  // context.
  pDC->SelectObject(previous);
}

void COwnerPalette::PaintRectExtra(CDC* pDC, CRect& cell) {
  pDC->FillSolidRect(CRect(cell.left + 2, cell.top + 2, cell.right, cell.bottom), RGB(255, 255, 255));
}

void COwnerPalette::PaintNoneCell(CDC* pDC, const CRect& cell, int nTop) {
  // PaintRectExtra takes a non-const reference, hence the copy of the cell.
  CRect white = cell;
  PaintRectExtra(pDC, white);
  CString none;
  none.LoadString(IDS_OSTREL_NONE);
  const COLORREF previousColor = pDC->SetTextColor(RGB(0, 0, 0));
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  pDC->ExtTextOut(cell.left + 6, cell.top + nTop, ETO_CLIPPED, &cell, none, nullptr);
  pDC->SetBkMode(previousMode);
  pDC->SetTextColor(previousColor);
}
