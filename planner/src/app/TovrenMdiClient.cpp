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
// row: a brush of the picture with its origin at the client's corner gives
// every pixel the picture's pixel of its place in its tile, and the client
// is filled at once (rows copied whole, instead of a copy per tile, some
// five hundred on a maximised frame). The same pixels.
BOOL CTovrenMdiClient::OnEraseBkgnd(CDC* pDC) {
  if (!m_pBitmap) return CBaseMDIClientWnd::OnEraseBkgnd(pDC);
  BITMAP info = {};
  m_pBitmap->GetBitmap(&info);
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return CBaseMDIClientWnd::OnEraseBkgnd(pDC);
  CRect client;
  GetClientRect(&client);
  if (!TileWithBrush(pDC, client)) TileOneByOne(pDC, CSize(info.bmWidth, info.bmHeight), client);
  return TRUE;
}

// False when the picture's brush cannot be made.
bool CTovrenMdiClient::TileWithBrush(CDC* pDC, const CRect& client) {
  CBrush tiles;
  if (!tiles.CreatePatternBrush(m_pBitmap)) return false;
  const CPoint origin = pDC->SetBrushOrg(0, 0);
  pDC->FillRect(&client, &tiles);
  pDC->SetBrushOrg(origin);
  return true;
}

void CTovrenMdiClient::TileOneByOne(CDC* pDC, CSize tile, const CRect& client) {
  CDC picture;
  picture.CreateCompatibleDC(pDC);
  CBitmap* old = picture.SelectObject(m_pBitmap);
  for (int x = 0; x < client.right; x += tile.cx)
    for (int y = 0; y < client.bottom; y += tile.cy) pDC->BitBlt(x, y, tile.cx, tile.cy, &picture, 0, 0, SRCCOPY);
  picture.SelectObject(old);
}

void CTovrenMdiClient::OnSize(UINT nType, int cx, int cy) {
  CBaseMDIClientWnd::OnSize(nType, cx, cy);
  if (m_pBitmap) Invalidate();
}
