// The printout of the extended list: a title, a band of headings on every
// page, and the rows word-wrapped in columns as wide, in share, as on the
// screen. Units are 0.1 mm with the y axis upward, so positions going down
// the page are negative.
#include "select/Rowlex.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Measuring and drawing share these flags, so that the text breaks at the same places in both and
// fits its measured height. Without DT_NOPREFIX an "&" would vanish and underline the next
// character.
constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;

// A copy of a global block, so that the dialog's changes and frees do not
// touch the application's settings.
HGLOBAL CopyBlock(HGLOBAL block) {
  // A null result stands for a missing block as well as for a failed copy; Print gives up in both
  // cases.
  if (!block) return nullptr;
  const SIZE_T size = ::GlobalSize(block);
  HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
  void* to = copy ? ::GlobalLock(copy) : nullptr;
  const void* from = ::GlobalLock(block);
  if (!to || !from) {
    // Either lock may have failed alone, so each one is undone only if it was taken. The source
    // block is unlocked but never freed, as it belongs to the application.
    if (from) ::GlobalUnlock(block);
    if (to) ::GlobalUnlock(copy);
    if (copy) ::GlobalFree(copy);
    return nullptr;
  }
  std::memcpy(to, from, size);
  ::GlobalUnlock(block);
  ::GlobalUnlock(copy);
  return copy;
}

// The height of a text word-wrapped in a width (positive, in logical units).
int WrappedHeight(CDC* dc, const CString& text, int width) {
  // A hidden column has no width to wrap in and adds nothing to the height.
  if (width <= 0) return 0;
  CRect r(0, 0, width, 0);
  // An empty text is measured as a blank, so a row of empty cells still gets the height of one
  // line.
  dc->DrawText(text.IsEmpty() ? CString(" ") : text, &r, kWrapped | DT_CALCRECT);
  // With the y axis upward the measured bottom lies below zero: three lines of 40 units give -120,
  // returned as 120.
  return std::abs(r.Height());
}

void Outline(CDC* dc, const CRect& r) {
  // The hollow brush leaves the inside alone; with any other brush Rectangle would paint over what
  // is already on the page.
  CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&r);
  dc->SelectObject(old);
}

}  // namespace

std::vector<int> CRowlex::PrintWidths(int pageWidth) const {
  std::vector<int> widths;
  // The share is taken as a percentage: 25 on a page 2032 wide gives 508. The division rounds
  // down, so the columns together may end slightly short of the page edge.
  for (int c = 0; c < m_nColumnCount; ++c) widths.push_back(pageWidth * GetColumnWidth(c, TRUE) / 100);
  return widths;
}

// Draws the title and the headings at the top of the current page and returns the y where the
// first row starts. With a title 50 high and a band of 80, that is -130. It reads m_printWidths,
// which must be set before, and uses the font selected in the context.
int CRowlex::PrintHeader(CDC* dc) {
  int rowWidth = 0;
  for (int w : m_printWidths) rowWidth += w;
  // The title, white on black, in a box as wide as its text.
  const CSize title = dc->GetTextExtent(m_csPrintTitle.IsEmpty() ? CString(" ") : m_csPrintTitle);
  CRect titleBox(0, 0, title.cx, -title.cy);
  dc->FillSolidRect(&titleBox, RGB(0, 0, 0));
  dc->SetTextColor(RGB(255, 255, 255));
  dc->SetBkColor(RGB(0, 0, 0));
  dc->DrawText(m_csPrintTitle, &titleBox, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  // The band of headings below it.
  int bandHeight = 0;
  for (int c = 0; c < m_nColumnCount; ++c) {
    // The heading that wraps into the most lines sets the height of the band for all columns.
    bandHeight = std::max(bandHeight, WrappedHeight(dc, GetColumnText(c), m_printWidths[c]));
  }
  const int top = titleBox.bottom;
  CRect band(0, top, rowWidth, top - bandHeight);
  CBrush black(RGB(0, 0, 0)), grey(RGB(192, 192, 192));
  dc->FillRect(&band, &black);
  dc->FillRect(&band, &grey);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SetBkColor(RGB(192, 192, 192));
  // Rectangle fills with the selected brush, hence the grey boxes. The old brush must be back
  // before this function ends, because the local brush is destroyed then and may not still be
  // selected.
  CBrush* oldBrush = dc->SelectObject(&grey);
  int left = 0;
  for (int c = 0; c < m_nColumnCount; ++c) {
    const int w = m_printWidths[c];
    if (w > 0) {
      CRect box(left, top, left + w, top - bandHeight);
      dc->Rectangle(&box);
      dc->DrawText(GetColumnText(c), &box, kWrapped);
    }
    left += w;
  }
  dc->SelectObject(oldBrush);
  return top - bandHeight;
}

// Draws one row into the rectangle Print worked out. Text and boxes use m_printWidths as the
// headings do, so the columns line up with them.
void CRowlex::DrawPrintedRow(LPDRAWITEMSTRUCT draw) {
  CDC* dc = CDC::FromHandle(draw->hDC);
  const int item = static_cast<int>(draw->itemID);
  const CRect band = draw->rcItem;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  Outline(dc, band);
  int left = band.left;
  for (int c = 0; c < m_nColumnCount; ++c) {
    const int w = m_printWidths[c];
    if (w > 0) {
      CRect box(left, band.top, left + w, band.bottom);
      Outline(dc, box);
      UINT align = DT_LEFT;
      // The first column is printed left-aligned whatever its format says, as a list view shows
      // it.
      if (c > 0) {
        const int a = GetAlignment(c);
        align = a == LVCFMT_RIGHT ? DT_RIGHT : a == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      }
      dc->DrawText(GetItemText(item, c), &box, kWrapped | align);
    }
    left += w;
  }
}

void CRowlex::Print() {
  CWinApp* app = AfxGetApp();
  PRINTDLG defaults{};
  defaults.lStructSize = sizeof defaults;
  if (!app || !app->GetPrinterDeviceDefaults(&defaults)) return;
  DWORD flags = PD_ALLPAGES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES;
  if (GetSelectedCount() == 0) flags |= PD_NOSELECTION;
  CPrintDialog dialog(FALSE, flags, this);
  // The dialog may free or replace the blocks it is given, so it gets copies, and the
  // application's defaults stay valid.
  dialog.m_pd.hDevMode = CopyBlock(defaults.hDevMode);
  dialog.m_pd.hDevNames = CopyBlock(defaults.hDevNames);
  // The handles are read from the dialog at the time of the call, not remembered from the start,
  // because the dialog may have exchanged them. Every way out from here on must pass through this.
  auto freeSettings = [&] {
    if (dialog.m_pd.hDevMode) ::GlobalFree(dialog.m_pd.hDevMode);
    if (dialog.m_pd.hDevNames) ::GlobalFree(dialog.m_pd.hDevNames);
    dialog.m_pd.hDevMode = dialog.m_pd.hDevNames = nullptr;
  };
  if (!dialog.m_pd.hDevMode || !dialog.m_pd.hDevNames) {
    freeSettings();
    return;
  }
  if (dialog.DoModal() != IDOK) {
    freeSettings();
    return;
  }
  // The settings must still exist at this point, since CreatePrinterDC builds the context from
  // them.
  HDC printer = dialog.GetPrinterDC() ? dialog.GetPrinterDC() : dialog.CreatePrinterDC();
  if (!printer) {
    freeSettings();
    return;
  }
  const BOOL selectionOnly = dialog.PrintSelection();
  CDC dc;
  dc.Attach(printer);

  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Rowlex";
  dc.StartDoc(&doc);
  dc.StartPage();
  dc.SetMapMode(MM_LOMETRIC);
  CPoint extent(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  // Turns the page size from device pixels into 0.1 mm. At 600 dpi, 4800 by 6600 pixels become
  // 2032 by -2794; the sign of y comes from the axis, hence the abs below.
  dc.DPtoLP(&extent);
  const int pageWidth = std::abs(extent.x), pageHeight = std::abs(extent.y);
  // The widths have to be known before the first heading is drawn and stay the same for all pages.
  m_printWidths = PrintWidths(pageWidth);
  int rowWidth = 0;
  for (int w : m_printWidths) rowWidth += w;
  int y = PrintHeader(&dc);
  // The flag stays set while DrawItem is called with the printer's context, and is cleared only
  // after the last page.
  m_bPrinting = TRUE;

  for (int i = 0; i < GetItemCount(); ++i) {
    if (selectionOnly && !(GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    // The row's font, else the list's, scaled from the screen's pixels.
    LOGFONT face{};
    CFont* rowFont = GetSubItemFont(i, 0) ? GetSubItemFont(i, 0) : GetFont();
    if (rowFont) rowFont->GetLogFont(&face);
    face.lfHeight = 20 * std::abs(face.lfHeight);
    CFont printFont;
    printFont.CreateFontIndirect(&face);
    CFont* oldFont = dc.SelectObject(&printFont);
    int rowHeight = 0;
    for (int c = 0; c < m_nColumnCount; ++c) {
      // The tallest wrapped cell decides the row height. It is measured with the row's own font,
      // which is why the font is selected first.
      if (m_printWidths[c] > 0) rowHeight = std::max(rowHeight, WrappedHeight(&dc, GetItemText(i, c), m_printWidths[c]));
    }
    // A row is not split between pages. At y = -2700 a row of 120 would end at -2820, below the
    // edge at -2794, so it moves to a new page.
    if (y - rowHeight < -pageHeight) {
      // The heading uses the context's original font, not the row's, so that it looks the same on
      // every page. The row font is selected again afterwards and the measured height still holds.
      dc.SelectObject(oldFont);
      dc.EndPage();
      dc.StartPage();
      // The mapping mode is set anew after each StartPage, so that a page does not depend on what
      // StartPage leaves in the context.
      dc.SetMapMode(MM_LOMETRIC);
      y = PrintHeader(&dc);
      oldFont = dc.SelectObject(&printFont);
    }
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.itemID = i;
    draw.hwndItem = m_hWnd;
    draw.hDC = dc.m_hDC;
    draw.rcItem = CRect(0, y, rowWidth, y - rowHeight);
    DrawItem(&draw);
    // The row font is destroyed at the end of each pass and must not be selected any more by then.
    dc.SelectObject(oldFont);
    y -= rowHeight;
  }

  dc.EndPage();
  dc.EndDoc();
  // Detaching first keeps the CDC destructor from deleting the context a second time.
  dc.Detach();
  ::DeleteDC(printer);
  dialog.m_pd.hDC = nullptr;
  freeSettings();
  m_bPrinting = FALSE;
}
