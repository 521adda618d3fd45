// CPreviewDC.
#include "framework/PreviewDC.h"

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC() { m_bPrinting = TRUE; }

CPreviewDC::~CPreviewDC() {
  // A page still being recorded is closed and thrown away. The attribute DC is only forgotten
  // here, not deleted.
  if (m_hDC) ::DeleteEnhMetaFile(EndPreviewPage());
  m_hAttribDC = nullptr;
}

void CPreviewDC::SetAttribDC(HDC hDC) {
  m_hAttribDC = hDC;
  m_bPrinting = TRUE;
}

void CPreviewDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }

CSize CPreviewDC::GetPaperSize() const {
  if (!m_hAttribDC) return CSize(0, 0);
  return CSize(::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES));
}

// The frame is the paper in hundredths of a millimetre, so that playing the
// page into a rectangle maps the whole sheet onto it.
BOOL CPreviewDC::StartPreviewPage() {
  if (!m_hAttribDC || m_hDC) return FALSE;
  const CSize paper = GetPaperSize();
  const int dpiX = ::GetDeviceCaps(m_hAttribDC, LOGPIXELSX);
  const int dpiY = ::GetDeviceCaps(m_hAttribDC, LOGPIXELSY);
  if (paper.cx <= 0 || paper.cy <= 0 || dpiX <= 0 || dpiY <= 0) return FALSE;
  // At 600 dpi a width of 4960 pixels gives 4960 * 2540 / 600 = 20997, or 209.97 mm.
  const RECT frame{0, 0, MulDiv(paper.cx, 2540, dpiX), MulDiv(paper.cy, 2540, dpiY)};
  m_hDC = ::CreateEnhMetaFile(m_hAttribDC, nullptr, &frame, "Tovren\0Side\0");
  if (!m_hDC) return FALSE;
  // Drawing a page may change the attribute DC; EndPreviewPage restores this state, so the next
  // page starts from the same one.
  m_nSavedAttrib = ::SaveDC(m_hAttribDC);
  MirrorFont();
  return TRUE;
}

// The caller owns the returned metafile and must delete it. The result is null when no page is
// open.
HENHMETAFILE CPreviewDC::EndPreviewPage() {
  if (!m_hDC) return nullptr;
  HENHMETAFILE page = ::CloseEnhMetaFile(m_hDC);
  m_hDC = nullptr;
  // Closing the metafile ended its DC, so these fonts are no longer selected and can be deleted.
  for (HFONT hFont : m_mirrorFonts) ::DeleteObject(hFont);
  m_mirrorFonts.clear();
  if (m_hAttribDC && m_nSavedAttrib) ::RestoreDC(m_hAttribDC, m_nSavedAttrib);
  m_nSavedAttrib = 0;
  return page;
}

CFont* CPreviewDC::SelectObject(CFont* pFont) {
  CFont* pOld = CDC::SelectObject(pFont);
  MirrorFont();
  return pOld;
}

CGdiObject* CPreviewDC::SelectStockObject(int nIndex) {
  CGdiObject* pOld = CDC::SelectStockObject(nIndex);
  // The stock fonts run from 10 to 17, with the palette at 15 among them.
  if (nIndex >= OEM_FIXED_FONT && nIndex <= DEFAULT_GUI_FONT && nIndex != DEFAULT_PALETTE) MirrorFont();
  return pOld;
}

void CPreviewDC::MirrorFont() {
  if (!m_hDC || !m_hAttribDC) return;
  HGDIOBJ hFont = ::GetCurrentObject(m_hAttribDC, OBJ_FONT);
  LOGFONT lf{};
  if (!hFont || ::GetObject(hFont, sizeof lf, &lf) != (int)sizeof lf) return;
  // The copy lives until EndPreviewPage, whatever happens to the caller's own font in the
  // meantime.
  HFONT hMirror = ::CreateFontIndirect(&lf);
  if (!hMirror) return;
  ::SelectObject(m_hDC, hMirror);
  m_mirrorFonts.push_back(hMirror);
}
