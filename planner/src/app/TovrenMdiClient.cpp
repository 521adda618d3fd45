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

// The picture tiled from the top-left corner, column by column.
BOOL CTovrenMdiClient::OnEraseBkgnd(CDC* pDC) {
  if (!m_pBitmap) return CBaseMDIClientWnd::OnEraseBkgnd(pDC);
  BITMAP info = {};
  m_pBitmap->GetBitmap(&info);
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return CBaseMDIClientWnd::OnEraseBkgnd(pDC);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  CBitmap* old = memory.SelectObject(m_pBitmap);
  for (int x = 0; x < client.right; x += info.bmWidth)
    for (int y = 0; y < client.bottom; y += info.bmHeight)
      pDC->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
  return TRUE;
}

void CTovrenMdiClient::OnSize(UINT nType, int cx, int cy) {
  CBaseMDIClientWnd::OnSize(nType, cx, cy);
  if (m_pBitmap) Invalidate();
}
