#include "TovrenMdiClient.h"

BEGIN_MESSAGE_MAP(CTovrenMdiClient, CBaseMDIClientWnd)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CTovrenMdiClient::CTovrenMdiClient() = default;

CTovrenMdiClient::~CTovrenMdiClient() { delete m_pBitmap; }

void CTovrenMdiClient::SetBackgroundBitmap(UINT nID) {
  const bool locked = m_hWnd && ::LockWindowUpdate(m_hWnd);
  delete m_pBitmap;
  m_pBitmap = new CBitmap;
  if (!m_pBitmap->Attach(::LoadBitmap(tv::ThisModule(), MAKEINTRESOURCE(nID)))) {
    delete m_pBitmap;
    m_pBitmap = nullptr;
  }
  if (locked) ::LockWindowUpdate(nullptr);
}

// The picture tiled from the top-left corner, column by column and row by
// row. One row of tiles is laid out in memory and copied down the client:
// a few dozen copies instead of one per tile (some five hundred on a
// maximised frame), the same pixels.
BOOL CTovrenMdiClient::OnEraseBkgnd(CDC* pDC) {
  if (!m_pBitmap) return CBaseMDIClientWnd::OnEraseBkgnd(pDC);
  BITMAP info = {};
  m_pBitmap->GetBitmap(&info);
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return CBaseMDIClientWnd::OnEraseBkgnd(pDC);
  CRect client;
  GetClientRect(&client);
  CDC picture;
  picture.CreateCompatibleDC(pDC);
  CBitmap* old = picture.SelectObject(m_pBitmap);
  const CSize tile(info.bmWidth, info.bmHeight);
  if (!TileByRows(pDC, &picture, tile, client))
    for (int x = 0; x < client.right; x += tile.cx)
      for (int y = 0; y < client.bottom; y += tile.cy) pDC->BitBlt(x, y, tile.cx, tile.cy, &picture, 0, 0, SRCCOPY);
  picture.SelectObject(old);
  return TRUE;
}

// False when the row of tiles cannot be made; the caller tiles one by one.
bool CTovrenMdiClient::TileByRows(CDC* pDC, CDC* pPicture, CSize tile, const CRect& client) {
  if (client.right <= 0 || client.bottom <= 0) return true;
  const int width = (client.right + tile.cx - 1) / tile.cx * tile.cx;
  CBitmap strip;
  if (!strip.CreateCompatibleBitmap(pDC, width, tile.cy)) return false;
  CDC row;
  row.CreateCompatibleDC(pDC);
  CBitmap* old = row.SelectObject(&strip);
  for (int x = 0; x < width; x += tile.cx) row.BitBlt(x, 0, tile.cx, tile.cy, pPicture, 0, 0, SRCCOPY);
  for (int y = 0; y < client.bottom; y += tile.cy) pDC->BitBlt(0, y, width, tile.cy, &row, 0, 0, SRCCOPY);
  row.SelectObject(old);
  return true;
}

void CTovrenMdiClient::OnSize(UINT nType, int cx, int cy) {
  CBaseMDIClientWnd::OnSize(nType, cx, cy);
  if (m_pBitmap) Invalidate();
}
