// The layer window's painting: each tab composed off screen and copied
// through the tab's mask, unselected tabs from the last to the first so
// that each covers the left part of the one after it, the selected tab last.
#include "framont/LayerWnd.h"

#include "framont/FramontIds.h"
#include "ostrel/OsFunctions.h"

namespace {

// Paints the window's frame and its tabs, and draws or removes the focus rectangle. A paint first
// drops the focus, then draws the frame and, if there are layers, builds one set of tab pictures
// at the width the tabs share. Each tab's background, selection stipple and texts are put together
// with the shared picture in a bitmap of their own and reach the screen through the shared mask.
// The line along the top comes after the tabs and leaves the anchor tab's span open. Number 65535
// stands for no layer, both as selection and as focus.
constexpr COLORREF kMaskColour = RGB(255, 255, 0);
constexpr int kTabHeight = 20;
constexpr int kCapWidth = 10;

// A memory context holding one bitmap for the length of a scope.
class MemoryDC {
 public:
  MemoryDC(CDC* pDC, CBitmap& bitmap) {
    m_dc.CreateCompatibleDC(pDC);
    m_pOld = m_dc.SelectObject(&bitmap);
  }
  // GDI does not delete a bitmap that is still selected, so the old one goes back before m_dc is
  // destroyed. The caller's bitmap must outlive this object: declare it first.
  ~MemoryDC() { m_dc.SelectObject(m_pOld); }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  CDC* operator->() { return &m_dc; }
  CDC& dc() { return m_dc; }

 private:
  CDC m_dc;
  CBitmap* m_pOld = nullptr;
};

}  // namespace

// The tab pictures of one paint.
class CDrawingBmps {
 public:
  CDrawingBmps(CLayerWnd* pWnd, CDC* pDC);
  ~CDrawingBmps() = default;
  CBitmap m_bmpTab;
  CBitmap m_bmpMask;
  CBitmap m_bmpLine;
  int m_nTabWidth = 0;
};

// The width is the same for every tab: m_nSelWidth 80 gives 80 + 2 * 10 = 100 pixels. A piece that
// fails to load is skipped and its part of the bitmap stays unpainted.
CDrawingBmps::CDrawingBmps(CLayerWnd* pWnd, CDC* pDC) {
  m_nTabWidth = pWnd->m_nSelWidth + 2 * kCapWidth;
  m_bmpTab.CreateCompatibleBitmap(pDC, m_nTabWidth, kTabHeight);
  CBitmap left, right, middle;
  left.LoadBitmap(IDB_FRAMONT_TAB_LEFT);
  right.LoadBitmap(IDB_FRAMONT_TAB_RIGHT);
  middle.LoadBitmap(IDB_FRAMONT_TAB_MIDDLE);
  {
    // A bitmap can be selected into only one context at a time, so this scope ends before
    // m_bmpTab's handle goes to OS_UpdateButtonColors.
    MemoryDC tab(pDC, m_bmpTab);
    if (left.GetSafeHandle()) {
      MemoryDC piece(pDC, left);
      tab->BitBlt(0, 0, kCapWidth, kTabHeight, &piece.dc(), 0, 0, SRCCOPY);
    }
    if (right.GetSafeHandle()) {
      MemoryDC piece(pDC, right);
      tab->BitBlt(m_nTabWidth - kCapWidth, 0, kCapWidth, kTabHeight, &piece.dc(), 0, 0, SRCCOPY);
    }
    if (middle.GetSafeHandle()) {
      MemoryDC piece(pDC, middle);
      // Two source columns are stretched over everything between the caps: columns 10 to 89 of a
      // 100 pixel tab.
      tab->StretchBlt(kCapWidth, 0, m_nTabWidth - 2 * kCapWidth, kTabHeight, &piece.dc(), 0, 0, 2, kTabHeight,
                      SRCCOPY);
    }
    tab->SetBkColor(kMaskColour);
    // The mask is taken while the picture still has its loaded colours, before
    // OS_UpdateButtonColors gets it.
    m_bmpMask.Attach(OS_DoMask(tab->GetSafeHdc(), 0, 0, m_nTabWidth, kTabHeight));
  }
  OS_UpdateButtonColors(static_cast<HBITMAP>(m_bmpTab.GetSafeHandle()));
  m_bmpLine.LoadBitmap(IDB_FRAMONT_TAB_LINE);
  if (m_bmpLine.GetSafeHandle()) OS_UpdateButtonColors(static_cast<HBITMAP>(m_bmpLine.GetSafeHandle()));
}

void CLayerWnd::OnPaint() {
  CPaintDC dc(this);
  // The focus rectangle is drawn by inversion. It is dropped before the repaint, so that no later
  // erase inverts freshly painted pixels and leaves a stray frame.
  SetLayerFocus(65535);
  CRect rect;
  GetClientRect(rect);
  if (GetStyle() & WS_BORDER) {
    OS_DrawBox(dc.GetSafeHdc(), rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW), 1, 0);
    rect.DeflateRect(1, 1);
  }
  rect.DeflateRect(1, 1);
  DrawHole(&dc, rect);
  if (GetCount() > 0) DrawItems(&dc);
}

// Draws two nested outlines, shadow on the left and light at the bottom and right; the top edge is
// not drawn here. LineTo leaves out its end point, hence the extra -1: with left 1 and i = 0, the
// bottom line runs down to x = 0 exclusive, so pixel 1 is its last.
void CLayerWnd::DrawHole(CDC* pDC, const CRect& rect) {
  CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen* old = pDC->SelectObject(&shadow);
  for (int i = 0; i < 2; ++i) {
    pDC->SelectObject(&shadow);
    pDC->MoveTo(rect.left + i, rect.top + i);
    pDC->LineTo(rect.left + i, rect.bottom - i - 1);
    pDC->SelectObject(&light);
    pDC->MoveTo(rect.right - i - 1, rect.bottom - i - 1);
    pDC->LineTo(rect.left + i - 1, rect.bottom - i - 1);
    pDC->MoveTo(rect.right - i - 1, rect.bottom - i - 1);
    pDC->LineTo(rect.right - i - 1, rect.top + i - 1);
  }
  // The pens are destroyed on return and must not be selected then.
  pDC->SelectObject(old);
}

void CLayerWnd::DrawItems(CDC* pDC) {
  CDrawingBmps bmps(this, pDC);
  const CRect area = GetDrawRect();
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(area);
  for (int i = GetCount() - 1; i >= 0; --i)
    if (i != m_nSel) DrawOneItem(pDC, GetLayer(i), bmps, i);
  if (m_nSel == 65535) {
    DrawUpperLine(pDC, bmps);
  } else {
    // IntersectClipRect can only narrow a clip, so the saved state comes back before the wider one
    // is set. An area of 10 to 200 becomes 9 to 201, giving the selected tab one more pixel on
    // each side.
    pDC->RestoreDC(saved);
    const int wider = pDC->SaveDC();
    CRect clip = area;
    clip.InflateRect(1, 0);
    pDC->IntersectClipRect(clip);
    DrawOneItem(pDC, GetLayer(m_nSel), bmps, m_nSel);
    DrawUpperLine(pDC, bmps);
    pDC->RestoreDC(wider);
    return;
  }
  pDC->RestoreDC(saved);
}

void CLayerWnd::DrawOneItem(CDC* pDC, SOneLayer* pLayer, CDrawingBmps& bmps, int) {
  if (!pLayer) return;
  CRect tab = pLayer->m_rcItem;
  // Only the right edge of the item places the tab. With m_nSelWidth 80 and a right edge of 200
  // the tab spans 110 to 210, 100 pixels, which matches the width of the shared picture and mask.
  tab.left = tab.right - m_nSelWidth - kCapWidth;
  tab.right += kCapWidth;
  if (!pDC->RectVisible(tab)) return;
  const int width = tab.Width(), height = tab.Height();
  CBitmap composed;
  composed.CreateCompatibleBitmap(pDC, width, height);
  MemoryDC work(pDC, composed);
  CFont* oldFont = m_pFont ? work->SelectObject(m_pFont) : nullptr;
  CRect local(0, 0, width, height);
  // A TRUE from DrawLayerBkGnd suppresses the stipple even on a selected layer.
  if (!DrawLayerBkGnd(&work.dc(), &local, pLayer) && (pLayer->m_wState & LAYER_SELECTED)) DoSelect(&work.dc(), &local);
  DrawLayerData(&work.dc(), &local, pLayer);
  {
    MemoryDC picture(pDC, bmps.m_bmpTab);
    picture->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    OS_BitBlt(work->GetSafeHdc(), 0, 0, width, std::min(height, kTabHeight), picture->GetSafeHdc(), 0, 0);
  }
  MemoryDC mask(pDC, bmps.m_bmpMask);
  // At most kTabHeight rows are copied, since the picture and mask have no more.
  OS_MaskBitBlt(pDC->GetSafeHdc(), tab.left, tab.top, width, std::min(height, kTabHeight), work->GetSafeHdc(), 0, 0,
                mask->GetSafeHdc(), 0, 0);
  if (oldFont) work->SelectObject(oldFont);
}

void CLayerWnd::DrawUpperLine(CDC* pDC, CDrawingBmps& bmps) {
  if (!bmps.m_bmpLine.GetSafeHandle()) return;
  CRect area = GetDrawRect();
  area.InflateRect(1, 0);
  // With no selection the first layer is the anchor. For an item from 50 to 130 the line stops at
  // 40 and resumes at 140, so the tab with its caps stays open.
  const SOneLayer* anchor = GetLayer(m_nSel == 65535 ? 0 : m_nSel);
  if (!anchor) return;
  MemoryDC line(pDC, bmps.m_bmpLine);
  const int leftEnd = anchor->m_rcItem.left - kCapWidth;
  const int rightStart = anchor->m_rcItem.right + kCapWidth;
  if (leftEnd > area.left) pDC->StretchBlt(area.left, area.top, leftEnd - area.left, 4, &line.dc(), 0, 0, 2, 4, SRCCOPY);
  if (area.right > rightStart)
    pDC->StretchBlt(rightStart, area.top, area.right - rightStart, 4, &line.dc(), 0, 0, 2, 4, SRCCOPY);
}

BOOL CLayerWnd::DrawLayerBkGnd(CDC* pDC, CRect* pRect, SOneLayer*) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  // The pen has the face colour too, so Rectangle shows no outline.
  CPen pen(PS_SOLID, 1, face);
  CBrush brush(face);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(pRect);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  return FALSE;
}

void CLayerWnd::DoSelect(CDC* pDC, CRect* pRect) {
  // Rows of 16 bits: a light stipple.
  static const WORD kRows[8] = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
  CBitmap pattern;
  pattern.CreateBitmap(8, 8, 1, 1, kRows);
  CBrush brush;
  brush.CreatePatternBrush(&pattern);
  // In a monochrome pattern, set bits take the background colour and clear bits the text colour.
  // Four bits in every other row make 16 of 64 pixels highlighted.
  const COLORREF oldBack = pDC->SetBkColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
  const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNFACE));
  CBrush* old = pDC->SelectObject(&brush);
  pDC->PatBlt(pRect->left, pRect->top, pRect->Width(), pRect->Height(), PATCOPY);
  pDC->SelectObject(old);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

// The code gets m_nCodeWidth pixels at the right and the name the rest: a 100 pixel tab with a
// code width of 20 has its name from 10 to 70 and its code from 70 to 90.
void CLayerWnd::DrawLayerData(CDC* pDC, CRect* pRect, SOneLayer* pLayer) {
  CRect text = *pRect;
  text.DeflateRect(kCapWidth, 0);
  CRect code = text;
  code.left = code.right - m_nCodeWidth;
  CRect name = text;
  name.right = code.left;
  const COLORREF oldColour = pDC->GetTextColor();
  // An opaque background would wipe out the first copy of a disabled text when the second is
  // drawn.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const HFONT font = m_pFont ? static_cast<HFONT>(m_pFont->GetSafeHandle()) : nullptr;
  const bool enabled = (pLayer->m_wState & LAYER_ENABLED) != 0;
  auto draw = [&](CRect box, const char* str) {
    if (!str || !*str || box.Width() <= 0) return;
    POINT at{};
    OS_CenterText(pDC->GetSafeHdc(), font, box, str, &at);
    // A disabled text looks engraved: a light copy one pixel down and right, then the shadow copy
    // over it.
    if (!enabled) {
      pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
      pDC->ExtTextOut(at.x + 1, at.y + 1, ETO_CLIPPED, box, str, int(std::strlen(str)), nullptr);
      pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
    } else {
      pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    }
    pDC->ExtTextOut(at.x, at.y, ETO_CLIPPED, box, str, int(std::strlen(str)), nullptr);
  };
  draw(code, pLayer->m_szCode);
  if (pLayer->m_pName) draw(name, *pLayer->m_pName);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColour);
}

void CLayerWnd::DrawFocus(WORD nItem) {
  const SOneLayer* layer = GetLayer(nItem);
  if (!layer || !m_hWnd) return;
  CClientDC dc(this);
  CRect rect = layer->m_rcItem;
  rect.DeflateRect(2, 2);
  // Inverts pixels, so a second call with the same rectangle removes it.
  dc.DrawFocusRect(rect);
}

void CLayerWnd::SetLayerFocus(WORD nItem) {
  // Drawing the same item again would erase its rectangle.
  if (nItem == m_nFocus) return;
  DrawFocus(m_nFocus);
  m_nFocus = IsValid(nItem) ? nItem : WORD(65535);
  DrawFocus(m_nFocus);
}
