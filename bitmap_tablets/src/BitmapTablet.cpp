// The tablet window: construction from a configuration, its pictures, the
// painting of raised and pressed cells, and the accessors.
#include "tabulon/BitmapTablet.h"

#include <afxpriv.h>

#include "pixlor/Dib.h"
#include "tabulon/TabulonConfig.h"
#include "tabulon/TabulonIds.h"
#include "tabulon/WndInfoBulle.h"

// Keeps a tablet's pictures in memory and paints them in a grid of equal cells, raised or pressed.
// The constructor and RefreshBitmap fill the lists and load the pictures. Painting and both
// hit-test directions then go through PictureNumber, so a cell shows the same picture that a click
// on it finds. The pressed look is shared by all tablets: static members name the one tablet that
// holds it, while its picture index and cell origin sit in that tablet. A press therefore needs
// its index set as well as its effect drawn, because repainting and releasing find the cell again
// through the index.
BOOL CBitmapTablet::m_bPressed = FALSE;
CBitmapTablet* CBitmapTablet::m_pPressedWnd = nullptr;
CWndInfoBulle* CBitmapTablet::m_pInfoBulle = nullptr;
BOOL CBitmapTablet::m_bInfoBulleOn = TRUE;
BOOL CBitmapTablet::m_bInfoBulleIsDisplayed = FALSE;
BOOL CBitmapTablet::m_bInfoBulleTimer1 = FALSE;
BOOL CBitmapTablet::m_bCanToolTipBeDisplayedImmediatly = FALSE;
// Neither start value is a picture index, which begins at 0, and the two differ from each other.
int CBitmapTablet::m_nProductIndex = -2;
int CBitmapTablet::m_nOldProductIndex = -1;
CBitmapTablet* CBitmapTablet::m_ptCrtToolTipFatherWnd = nullptr;

// Registered when the library loads, so every tablet and the planner share
// the numbers.
UINT CBitmapTablet::WM_PANELDRAG = ::RegisterWindowMessage("PanelDrag");
// The same string gives the same number throughout the session, so sender and receiver agree by
// the text alone; changing it on one side breaks the link silently.
UINT CBitmapTablet::SM_DESTROY = ::RegisterWindowMessage("SlaveDestroyed");
UINT CBitmapTablet::SM_MOVE = ::RegisterWindowMessage("SlaveMoved");
UINT CBitmapTablet::WM_SUPPRESS = ::RegisterWindowMessage("Suppress");
UINT CBitmapTablet::WM_MODIF = ::RegisterWindowMessage("modification");
UINT CBitmapTablet::WM_RESTORE = ::RegisterWindowMessage("Restore");

namespace {

constexpr COLORREF kTransparent = RGB(192, 192, 192);

CString ReadyText() {
  CString text;
  text.LoadString(IDS_TABULON_READY);
  return text;
}

// A line from (x1, y1) to (x2, y2), the end point left out.
void Line(CDC& dc, COLORREF color, int x1, int y1, int x2, int y2) {
  CPen pen(PS_SOLID, 1, color);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  // The old pen goes back first, because GDI cannot delete a pen that is still selected when the
  // local one is destroyed.
  dc.SelectObject(old);
}

}  // namespace

CBitmapTablet::CBitmapTablet(CTabulonConfig* pConfig, WORD wDrawMode, BOOL bStatusInfo)
    : m_bStatusInfo(bStatusInfo), m_wDrawMode(wDrawMode) {
  m_nCount = int(pConfig->m_csaBitmapPath.GetSize());
  // The picture slots are a fixed array of this size; a larger count would run past its end in
  // LoadPictures.
  if (m_nCount > kMaxPictures) m_nCount = kMaxPictures;
  m_csaPaths.Copy(pConfig->m_csaBitmapPath);
  m_csaInfos.Copy(pConfig->m_csaInfo);
  m_csaToolTips.Copy(pConfig->m_csaToolTips);
  // A cell size of 0 would divide the layout by zero.
  m_wCellWidth = m_wMinCellWidth = pConfig->m_wCellWidth ? pConfig->m_wCellWidth : CTabulonConfig::kDefaultCell;
  m_wCellHeight = m_wMinCellHeight =
      pConfig->m_wCellHeight ? pConfig->m_wCellHeight : CTabulonConfig::kDefaultCell;
  m_nSide = m_nLastSide = pConfig->m_wSide;
  // The line count runs across the docked edge: on sides 20551 and 20552 a tablet of 2 columns and
  // 5 rows has 2 lines, on other sides 5.
  m_nLineCount = IsTallSide() ? pConfig->m_nColumns : pConfig->m_nRows;
  if (m_nLineCount < 1) m_nLineCount = 1;
  m_bContextMenu = pConfig->m_bContextMenu;
  m_csName = pConfig->m_csName;
  LoadPictures();
  m_menu.LoadMenu(pConfig->m_nMenuKind == 0 ? "SYSMENU" : "SYSMENU_DEFAULT");
}

CBitmapTablet::~CBitmapTablet() {
  FreePictures();
  m_menu.DestroyMenu();
}

// Overwrites the slots without deleting what they hold, so FreePictures must run first on a tablet
// that already has pictures.
void CBitmapTablet::LoadPictures() {
  for (int i = 0; i < m_nCount; ++i) {
    m_pDibs[i] = new CDib;
    // A missing or unreadable file leaves the cell without a picture.
    CFile file;
    if (file.Open(m_csaPaths[i], CFile::modeRead | CFile::shareDenyWrite)) m_pDibs[i]->OpenDIB(file);
  }
}

// Walks all slots rather than the current count, so it works whatever the count was, and clearing
// them makes a second call harmless.
void CBitmapTablet::FreePictures() {
  for (CDib*& dib : m_pDibs) {
    delete dib;
    dib = nullptr;
  }
}

// The tablet's own lists are emptied before the copy, so the arguments must not be those same
// arrays. A null argument leaves its list empty, and null paths leave no pictures.
void CBitmapTablet::RefreshBitmap(CStringArray* pPaths, CStringArray* pInfos, CStringArray* pToolTips) {
  FreePictures();
  m_csaPaths.RemoveAll();
  m_csaInfos.RemoveAll();
  m_csaToolTips.RemoveAll();
  if (pPaths) m_csaPaths.Copy(*pPaths);
  if (pInfos) m_csaInfos.Copy(*pInfos);
  if (pToolTips) m_csaToolTips.Copy(*pToolTips);
  m_nCount = int(m_csaPaths.GetSize());
  if (m_nCount > kMaxPictures) m_nCount = kMaxPictures;
  LoadPictures();
  if (m_hWnd) Invalidate();
}

// ---- Geometry ----

int CBitmapTablet::GetNbBitmapX() const { return m_wCellWidth ? ColumnsOf(m_rcPlacement) : 0; }
// Only whole cells count: a placement 214 high loses 14 for frame and caption, and 200 / 40 gives
// 5 rows.
int CBitmapTablet::GetNbBitmapY() const { return m_wCellHeight ? RowsOf(m_rcPlacement) : 0; }

// With 5 columns, 2 rows and first picture 1, column 3 of row 1 holds 5 * 1 + 1 + 3 = 9. An equal
// number of columns and rows counts as not wide, so pictures run down the columns. The result can
// exceed the picture count, which callers must check.
int CBitmapTablet::PictureNumber(int column, int row) const {
  return IsWide() ? GetNbBitmapX() * row + m_nFirst + column : GetNbBitmapY() * column + m_nFirst + row;
}

int CBitmapTablet::GetSelectedBitmap(CPoint point) const {
  // Division rounds toward zero, so without this test x = -5 would land in column 0.
  if (point.x < 0 || point.y < 0) return -1;
  const int column = point.x / m_wCellWidth, row = point.y / m_wCellHeight;
  // Only whole cells of the placement's grid hold pictures.
  if (column >= GetNbBitmapX() || row >= GetNbBitmapY()) return -1;
  const int n = PictureNumber(column, row);
  return n <= m_nCount ? n - 1 : -1;
}

// Tries each shown cell until one holds the index, so a picture scrolled out of view gives FALSE.
// With 2 columns, 5 rows and first picture 1, index 7 is found at column 1, row 2, whose origin
// with 40-pixel cells is (40, 80).
BOOL CBitmapTablet::GetSelectedBitmap(CPoint* pOrigin, int nIndex) const {
  const int cols = GetNbBitmapX(), rows = GetNbBitmapY();
  if (cols < 1 || nIndex < 0) return FALSE;
  for (int column = 0; column < cols; ++column)
    for (int row = 0; row < rows; ++row)
      if (PictureNumber(column, row) - 1 == nIndex) {
        if (pOrigin) *pOrigin = CPoint(column * m_wCellWidth, row * m_wCellHeight);
        return TRUE;
      }
  return FALSE;
}

CString CBitmapTablet::GetBitmapInfo(int nIndex) const {
  return nIndex >= 0 && nIndex < m_csaInfos.GetSize() ? m_csaInfos[nIndex] : ReadyText();
}

// Unlike the info string, an empty tooltip is also replaced by the ready text.
CString CBitmapTablet::GetBitmapToolTips(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_csaToolTips.GetSize() || m_csaToolTips[nIndex].IsEmpty()) return ReadyText();
  return m_csaToolTips[nIndex];
}

BOOL CBitmapTablet::FindTooltip(const CString& key1, const CString& key2, CString& tooltip) const {
  if (key1.IsEmpty() || key2.IsEmpty()) return FALSE;
  // The closing comma ends the second key: "12" and "3" give "12,3,", which does not match
  // "12,34,".
  const CString prefix = key1 + "," + key2 + ",";
  for (int i = 0; i < m_csaInfos.GetSize(); ++i) {
    // The first two fields must be the keys themselves, not their beginnings.
    if (m_csaInfos[i].Left(prefix.GetLength()) == prefix) {
      // A match without a tooltip still returns TRUE with an empty text; without a match the
      // caller's string is left alone.
      tooltip = i < m_csaToolTips.GetSize() ? m_csaToolTips[i] : CString();
      return TRUE;
    }
  }
  return FALSE;
}

void CBitmapTablet::GotoFirstBitmap() {
  m_nFirst = m_nLastLineStart = 1;
  if (!m_hWnd) return;
  Invalidate();
  // Invalidate covers only the client area, so the caption with its scroll buttons needs its own
  // paint message.
  SendMessage(WM_NCPAINT, 1, 0);
}

void CBitmapTablet::SetShowScrollBar(BOOL bShow) {
  m_bScrollEnabled = bShow;
  if (!m_hWnd) return;
  Invalidate();
  SendMessage(WM_NCPAINT, 1, 0);
}

void CBitmapTablet::SetLibelleBarre(const CString& text) {
  if (m_hWnd) SetWindowText(text);
}

void CBitmapTablet::SetVisible(BOOL bHide) {
  // The inverted sense is the interface's own: nonzero hides.
  if (m_hWnd) ShowWindow(bHide ? SW_HIDE : SW_SHOW);
}

void CBitmapTablet::DeleteInfoBulle() {
  if (m_pInfoBulle) {
    // The window goes while its C++ object still exists; the shared pointer and flags are then
    // reset, so a later call finds nothing to delete.
    m_pInfoBulle->DestroyWindow();
    delete m_pInfoBulle;
  }
  m_pInfoBulle = nullptr;
  m_bInfoBulleIsDisplayed = FALSE;
  m_bInfoBulleTimer1 = FALSE;
  m_ptCrtToolTipFatherWnd = nullptr;
}

// ---- Painting ----

void CBitmapTablet::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(client);
  dc.FillSolidRect(client, GetButtonColor());
  const int cols = GetNbBitmapX(), rows = GetNbBitmapY();
  for (int column = 0; column < cols; ++column)
    for (int row = 0; row < rows; ++row) {
      const int n = PictureNumber(column, row);
      if (n >= 1 && n <= m_nCount) DrawDib(dc, n - 1, column * m_wCellWidth, row * m_wCellHeight);
    }
  CPoint origin;
  if (m_bPressed && m_pPressedWnd == this && m_wDrawMode != 1 && GetSelectedBitmap(&origin, m_nSelected)) {
    // The cell may have moved since the press, and DrawCell relies on this point later.
    m_ptPressed = origin;
    DrawPressedLook(dc, origin.x, origin.y, TRUE);
  }
}

void CBitmapTablet::DrawDib(CDC& dc, int nIndex, int x, int y) {
  CDib* dib = nIndex >= 0 && nIndex < kMaxPictures ? m_pDibs[nIndex] : nullptr;
  if (!dib) return;
  const int w = m_wCellWidth, h = m_wCellHeight;
  RECT destination{x, y, x + w, y + h};
  RECT source{0, 0, w, h};
  if (m_wDrawMode != 2 && m_wDrawMode != 3) {
    dib->RealizeDIBPalette(&dc, FALSE);
    dib->PaintDIB(&dc, &destination, &source);
    return;
  }
  // The picture on its own, then copied with light grey as the transparent
  // colour by a monochrome mask.
  CDC picture, mask;
  picture.CreateCompatibleDC(&dc);
  mask.CreateCompatibleDC(&dc);
  CBitmap pictureBits, maskBits;
  // Made from the target context, since a new memory context holds a monochrome bitmap and would
  // give another one.
  pictureBits.CreateCompatibleBitmap(&dc, w, h);
  maskBits.CreateBitmap(w, h, 1, 1, nullptr);
  CBitmap* oldPicture = picture.SelectObject(&pictureBits);
  CBitmap* oldMask = mask.SelectObject(&maskBits);
  // Whatever the picture leaves unpainted, or the whole cell when it is empty, stays in the
  // transparent colour.
  picture.FillSolidRect(0, 0, w, h, kTransparent);
  RECT inCell{0, 0, w, h};
  if (!dib->IsEmpty()) dib->PaintDIB(&picture, &inCell, &source);
  picture.SetBkColor(kTransparent);
  // Copying colour to monochrome turns pixels of the background colour white and all others black.
  mask.BitBlt(0, 0, w, h, &picture, 0, 0, SRCCOPY);
  const COLORREF oldBk = dc.SetBkColor(RGB(255, 255, 255));
  const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
  // Where the mask is white, the two XORs cancel and the ground returns; where it is black, the
  // AND clears the pixel and the second XOR leaves the picture's colour. The white background and
  // black text colours set above make the mask act this way.
  dc.BitBlt(x, y, w, h, &picture, 0, 0, SRCINVERT);
  dc.BitBlt(x, y, w, h, &mask, 0, 0, SRCAND);
  dc.BitBlt(x, y, w, h, &picture, 0, 0, SRCINVERT);
  dc.SetBkColor(oldBk);
  dc.SetTextColor(oldText);
  // The bitmaps are destroyed before their contexts, so they must be deselected here.
  picture.SelectObject(oldPicture);
  mask.SelectObject(oldMask);
  DrawRaised(dc, x, y);
}

// Later lines win at shared corners, so the black right and bottom edges cover the ends of the
// light ones.
void CBitmapTablet::DrawRaised(CDC& dc, int x, int y) {
  const int w = m_wCellWidth, h = m_wCellHeight;
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF black = RGB(0, 0, 0);
  Line(dc, light, x, y, x + w - 1, y);
  Line(dc, light, x, y, x, y + h);
  Line(dc, shadow, x + w - 2, y + h - 2, x, y + h - 2);
  Line(dc, shadow, x + w - 2, y + h - 2, x + w - 2, y);
  Line(dc, black, x + w - 1, y + h - 1, x - 1, y + h - 1);
  Line(dc, black, x + w - 1, y, x + w - 1, y + h);
  dc.SetPixel(x + w - 1, y, black);
}

void CBitmapTablet::DrawPressedLook(CDC& dc, int x, int y, BOOL bPressed) {
  const int w = m_wCellWidth, h = m_wCellHeight;
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE), black = RGB(0, 0, 0);
  if (m_wDrawMode == 1) {
    // Inverts for press and release alike, so the two must alternate to restore the cell.
    dc.PatBlt(x, y, w, h, DSTINVERT);
  } else if (m_wDrawMode == 2) {
    const COLORREF first = bPressed ? shadow : light, second = bPressed ? light : shadow;
    Line(dc, first, x, y, x + w, y);
    Line(dc, first, x, y, x, y + h - 1);
    Line(dc, second, x + w - 1, y + h - 1, x - 1, y + h - 1);
    Line(dc, second, x + w - 1, y + h - 1, x + w - 1, y);
  } else if (bPressed) {
    Line(dc, black, x, y, x + w, y);
    Line(dc, black, x, y, x, y + h);
    Line(dc, shadow, x + 1, y + 1, x + 1, y + h);
    Line(dc, shadow, x + 1, y + 1, x + w, y + 1);
    Line(dc, light, x + w - 1, y + h - 1, x - 1, y + h - 1);
    Line(dc, light, x + w - 1, y + 1, x + w - 1, y + h - 1);
    Line(dc, face, x + w - 2, y + h - 2, x, y + h - 2);
    Line(dc, face, x + w - 2, y + h - 2, x + w - 2, y);
    // The light and face lines above run over these three corner pixels, which get their black and
    // shadow back.
    dc.SetPixel(x, y + h - 1, black);
    dc.SetPixel(x + 1, y + h - 2, shadow);
    dc.SetPixel(x + w - 2, y + 1, shadow);
  } else {
    // Released: the raised cell, its inner edge wiped of the pressed shadow.
    DrawRaised(dc, x, y);
    // DrawRaised does not touch the inner top and left lines, where the pressed look left its
    // shadow.
    Line(dc, face, x + 1, y + 1, x + 1, y + h - 2);
    Line(dc, face, x + 1, y + 1, x + w - 2, y + 1);
  }
}

void CBitmapTablet::DrawCell(BOOL bPressed) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawPressedLook(dc, m_ptPressed.x, m_ptPressed.y, bPressed);
}

void CBitmapTablet::PressedEffect(CPoint* pOrigin, BOOL bRelease) {
  // Must come before the new origin is stored: if this same tablet holds the old press, its point
  // still names the old cell.
  if (bRelease && m_bPressed && m_pPressedWnd) m_pPressedWnd->DrawCell(FALSE);
  m_ptPressed = *pOrigin;
  DrawCell(TRUE);
  m_pPressedWnd = this;
  m_bPressed = TRUE;
}

void CBitmapTablet::ReleasedEffect() {
  CPoint origin;
  // When another tablet holds the press, or the picture is in no shown cell, nothing is drawn and
  // the shared state stays as it is.
  if (!m_bPressed || m_pPressedWnd != this || !GetSelectedBitmap(&origin, m_nSelected)) return;
  m_ptPressed = origin;
  DrawCell(FALSE);
  m_bPressed = FALSE;
  m_pPressedWnd = nullptr;
}
