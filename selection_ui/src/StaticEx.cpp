// The coloured text box and the two bitmap statics.
#include "select/StaticEx.h"
#include "select/StaticPicture.h"
#include "select/TransparentBmpStatic.h"

// Paints three kinds of static control by hand. The text box fills its area and centres its window
// text in its own colours. The two picture controls load their bitmap from this module at each
// paint and hold no image in between; one copies it into itself, the other draws through a mask
// onto its parent's surface.
BEGIN_MESSAGE_MAP(CStaticEx, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CStaticEx::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  CBrush brush(m_crBackColor);
  CBrush* oldBrush = dc.SelectObject(&brush);
  // Fills with the selected brush and draws the border with the pen of the device context.
  dc.Rectangle(&rect);
  // The brush must leave the context before its destructor runs, as GDI objects may not be deleted
  // while selected.
  dc.SelectObject(oldBrush);
  CString text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  CFont* oldFont = dc.SelectObject(GetFont());
  dc.SetTextColor(m_crForeColor);
  dc.SetBkColor(m_crBackColor);
  CRect textRect(rect.left + 2, rect.top + 1, rect.right, rect.bottom);
  // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
  dc.DrawText(text, &textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(oldFont);
}

IMPLEMENT_DYNAMIC(CStaticPicture, CStatic)

BEGIN_MESSAGE_MAP(CStaticPicture, CStatic)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStaticPicture::OnEraseBkgnd(CDC* dc) {
  CRect rect;
  GetClientRect(&rect);
  dc->Rectangle(&rect);
  return CStatic::OnEraseBkgnd(dc);
}

void CStaticPicture::OnPaint() {
  CPaintDC dc(this);
  CBitmap bitmap;
  // The paint context exists already, so a bitmap that fails to load still leaves the area
  // validated and brings no endless paint messages.
  if (!bitmap.Attach(::LoadBitmap(tv::ThisModule(), MAKEINTRESOURCE(m_nBitmapId & 0xFFFF)))) return;
  BITMAP info{};
  bitmap.GetBitmap(&info);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&bitmap);
  CRect client;
  GetClientRect(&client);
  dc.IntersectClipRect(&client);
  // Copied at its own size from the top left corner; a larger bitmap is cut off, not shrunk.
  dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

BEGIN_MESSAGE_MAP(CTransparentBmpStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CTransparentBmpStatic::OnPaint() {
  CPaintDC own(this);  // validates the static itself
  CWnd* parent = GetParent();
  CBitmap bitmap;
  if (!parent || !bitmap.Attach(::LoadBitmap(tv::ThisModule(), MAKEINTRESOURCE(m_nBitmapId & 0xFFFF)))) return;
  BITMAP info{};
  bitmap.GetBitmap(&info);
  CRect place;
  GetWindowRect(&place);
  // Drawing goes to the parent's context, so the place must be in the parent's client coordinates.
  parent->ScreenToClient(&place);
  CClientDC dc(parent);
  CDC image, mask;
  image.CreateCompatibleDC(&dc);
  mask.CreateCompatibleDC(&dc);
  CBitmap* oldImage = image.SelectObject(&bitmap);
  // The mask: white where the transparent colour is, black elsewhere.
  CBitmap maskBitmap;
  maskBitmap.CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
  CBitmap* oldMask = mask.SelectObject(&maskBitmap);
  // On a copy from colour to monochrome, source pixels of the background colour become white and
  // the others black; this makes the mask.
  image.SetBkColor(m_crTransparent);
  mask.BitBlt(0, 0, info.bmWidth, info.bmHeight, &image, 0, 0, SRCCOPY);
  const int w = place.Width(), h = place.Height();
  // Parent AND mask keeps the background under the transparent pixels and
  // clears the rest; the image with its transparent pixels made black is
  // then ORed in.
  dc.SetBkColor(RGB(255, 255, 255));
  // On the way back to colour, white mask bits take the target's background colour and black ones
  // its text colour, so these two settings keep the mask unchanged.
  dc.SetTextColor(RGB(0, 0, 0));
  dc.StretchBlt(place.left, place.top, w, h, &mask, 0, 0, info.bmWidth, info.bmHeight, SRCAND);
  image.SetBkColor(RGB(0, 0, 0));
  image.SetTextColor(RGB(255, 255, 255));
  image.BitBlt(0, 0, info.bmWidth, info.bmHeight, &mask, 0, 0, 0x00220326);  // DSna
  dc.StretchBlt(place.left, place.top, w, h, &image, 0, 0, info.bmWidth, info.bmHeight, SRCPAINT);
  image.SelectObject(oldImage);
  mask.SelectObject(oldMask);
}
