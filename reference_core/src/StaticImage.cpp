// The static image of a dialog.
#include "kelvane/StaticImage.h"

#include "kelvane/Reference.h"

BEGIN_MESSAGE_MAP(CStaticImage, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CStaticImage::RectOfKind(CRect& rect) {
  // The kind decides which of the reference's rectangles is fetched; a kind outside these three
  // leaves rect as the caller passed it.
  switch (m_nKind) {
    case IMAGE: m_pReference->GetImageRect(rect); break;
    case PICTURE: m_pReference->GetPictureRect(rect); break;
    case DRAWING: m_pReference->GetDrawingRect(rect); break;
  }
}

void CStaticImage::SetReference(CReference* reference, BOOL) {
  m_pReference = reference;
  // Before the window exists only the pointer is stored, since resizing and repainting need a
  // handle.
  if (!m_hWnd) return;
  if (!m_bFixedSize && m_pReference) {
    CRect rect;
    RectOfKind(rect);
    SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
}

void CStaticImage::Display(CDC& dc, CPoint& point) {
  if (!m_pReference) {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    CBrush grey(RGB(192, 192, 192));
    dc.FillRect(&client, &grey);
    return;
  }
  CRect rect;
  switch (m_nKind) {
    case IMAGE: m_pReference->DisplayImage(dc, point.x, point.y, 0, rect, FALSE); break;
    case PICTURE: m_pReference->DisplayPicture(dc, point.x, point.y, 0, rect, FALSE, 1.0f, FALSE); break;
    case DRAWING: m_pReference->DisplayDrawing(dc, point.x, point.y, 0, rect, FALSE, 1.0f); break;
  }
  // The rectangle is shifted by the drawing point and becomes the window's place: with point (10,
  // 5), (0, 0, 40, 30) turns into (10, 5, 50, 35).
  rect.OffsetRect(point);
  if (m_hWnd)
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Validating the client area ends the paint request; left invalid, it would make Windows send
// WM_PAINT again and again.
void CStaticImage::OnPaint() {
  // The owner draws the control through Display.
  ValidateRect(nullptr);
}
