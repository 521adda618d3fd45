// The colour cursor: a marker drawn over a window with a mask and a
// picture, and what it covers kept so that it leaves no trace.
#include "ostrel/ColorCursor.h"

IMPLEMENT_DYNAMIC(CColorCursor, CDC)

namespace {

// The point lies this far below the marker's top.
constexpr int kPointBelowTop = 9;

enum Cell { kScreen = 0, kComposed = 1, kUnder = 2, kMask = 3, kPicture = 4 };

}  // namespace

CColorCursor::CColorCursor(const char* lpszBitmapName, UINT nCellWidth, UINT nHeight)
    : m_pOldBitmap(nullptr), m_nWidth(nCellWidth), m_nHeight(nHeight), m_bShown(FALSE), m_rcShown(0, 0, 0, 0) {
  Create(lpszBitmapName);
}

CColorCursor::CColorCursor(UINT nBitmapId, UINT nCellWidth, UINT nHeight)
    : CColorCursor(MAKEINTRESOURCE(nBitmapId), nCellWidth, nHeight) {}

CColorCursor::~CColorCursor() {
  if (m_pOldBitmap) SelectObject(m_pOldBitmap);
}

void CColorCursor::Create(const char* lpszBitmapName) {
  for (int i = 0; i < 5; ++i) m_nCell[i] = i * int(m_nWidth);
  m_bmpStrip.LoadBitmap(lpszBitmapName);
  CreateCompatibleDC(nullptr);
  if (m_bmpStrip.m_hObject) m_pOldBitmap = SelectObject(&m_bmpStrip);
}

void CColorCursor::Initialize() {
  m_bShown = FALSE;
  m_rcShown.SetRectEmpty();
}

// Copies the part of the screen frame `part` from one cell to another;
// each cell shows the screen area of its frame.
void CColorCursor::CopyCell(int nTo, int nFrom, const CRect& part, const CRect& toFrame, const CRect& fromFrame) {
  BitBlt(m_nCell[nTo] + part.left - toFrame.left, part.top - toFrame.top, part.Width(), part.Height(), this,
         m_nCell[nFrom] + part.left - fromFrame.left, part.top - fromFrame.top, SRCCOPY);
}

void CColorCursor::Draw(CDC* pDC, int bShow, CPoint* pAt) {
  if (!pDC) return;
  const int w = int(m_nWidth), h = int(m_nHeight);
  CRect R;
  if (bShow) {
    if (pAt) {
      const int left = pAt->x - int(m_nWidth / 2), top = pAt->y - kPointBelowTop;
      R.SetRect(left, top, left + w, top + h);
    } else if (m_bShown) {
      R = m_rcShown;
    } else {
      return;
    }
    CRect overlap;
    const bool overlaps = m_bShown && overlap.IntersectRect(&R, &m_rcShown);

    // Cell 0: what lies under R without the shown marker.
    BitBlt(m_nCell[kScreen], 0, w, h, pDC, R.left, R.top, SRCCOPY);
    if (overlaps) CopyCell(kScreen, kUnder, overlap, R, m_rcShown);
    // Cell 1: the marker over it.
    BitBlt(m_nCell[kComposed], 0, w, h, this, m_nCell[kScreen], 0, SRCCOPY);
    BitBlt(m_nCell[kComposed], 0, w, h, this, m_nCell[kMask], 0, SRCAND);
    BitBlt(m_nCell[kComposed], 0, w, h, this, m_nCell[kPicture], 0, SRCINVERT);
    // Removing the old marker must not remove the new one.
    if (overlaps) CopyCell(kUnder, kComposed, overlap, m_rcShown, R);
    pDC->BitBlt(R.left, R.top, w, h, this, m_nCell[kComposed], 0, SRCCOPY);
  }
  if (m_bShown) {
    pDC->BitBlt(m_rcShown.left, m_rcShown.top, w, h, this, m_nCell[kUnder], 0, SRCCOPY);
    m_bShown = FALSE;
  }
  if (bShow) {
    BitBlt(m_nCell[kUnder], 0, w, h, this, m_nCell[kScreen], 0, SRCCOPY);
    m_rcShown = R;
    m_bShown = TRUE;
  }
}
