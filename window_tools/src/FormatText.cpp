// The formatted text: measuring, painting through the extended context,
// the placing cursor and the font dialogs' preview.
#include "ostrel/FormatText.h"

#include "TextFont.h"
#include "export/ExtendedDC.h"
#include "numbra/Numbra.h"
#include "ostrel/DlgFont.h"
#include "ostrel/FontMgr.h"

#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CFormatText, CObject)

namespace {

constexpr long kDefaultFormat = 0x109;
constexpr const char* kSampleText = "AaBbCcDd";
// Measuring takes '&' as a character, as the painting writes it.
constexpr UINT kMeasure = DT_CALCRECT | DT_NOPREFIX;

// The text cut at each "\r\n"; the part after the last one is the last line.
std::vector<CString> SplitLines(const CString& text) {
  std::vector<CString> lines;
  int start = 0;
  for (int end; (end = text.Find("\r\n", start)) >= 0; start = end + 2) lines.push_back(text.Mid(start, end - start));
  lines.push_back(text.Mid(start));
  return lines;
}

bool IsQuarterTurn(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

// One line of a text placed against the paint point: its rectangle in the
// context's logical units (y up), before turning.
struct PlacedLine {
  CString text;
  CRect rect;
};

// The lines of a text, each measured at `at` by `measure` (a DrawText with
// DT_CALCRECT) and moved into its place: down by the running offset, which
// starts at `firstOffset` and grows by each line's height (negative with y
// up, so the lines go down); non-empty lines across by `shift` and by their
// alignment inside a block of width W (0x02 centred, 0x04 right).
template <typename Measure>
std::vector<PlacedLine> PlaceLines(const CString& text, int firstOffset, int shift, int W, long format, POINT at,
                                   Measure measure) {
  int offset = firstOffset;
  std::vector<PlacedLine> placed;
  for (const CString& line : SplitLines(text)) {
    CRect L(at.x, at.y, at.x, at.y);
    measure(line.IsEmpty() ? CString(" ") : line, &L);
    L.OffsetRect(0, offset);
    if (!line.IsEmpty()) {
      L.OffsetRect(shift, 0);
      if (format & 0x02) L.OffsetRect((W - L.Width()) / 2, 0);
      else if (format & 0x04) L.OffsetRect(W - L.Width(), 0);
    }
    placed.push_back(PlacedLine{line, L});
    offset += L.bottom - L.top;
  }
  return placed;
}

// The lines of a painted text of block width W and height H, placed
// against the paint point by the format word.
template <typename Measure>
std::vector<PlacedLine> PlaceBlockLines(const CString& text, long format, CSize block, POINT at, Measure measure) {
  const int W = block.cx, H = block.cy;
  const int first = (format & 0x40) ? 0 : (format & 0x80) ? H / 2 : (format & 0x100) ? H : 0;
  const int shift = (format & 0x08) ? 0 : (format & 0x10) ? -W / 2 : (format & 0x20) ? -W : 0;
  return PlaceLines(text, first, shift, W, format, at, measure);
}

// Width and height of the block in the enclosing rectangle: turned a
// quarter at 90 and 270 degrees.
CSize BlockSize(const CRect& r, int angle) {
  const int width = std::abs(r.right - r.left), height = std::abs(r.top - r.bottom);
  return (angle == 90 || angle == 270) ? CSize(height, width) : CSize(width, height);
}

// Where a placed line is written at a quarter turn: the corner it starts
// from at angle 0 (its top-left), turned with the text about the paint
// point, so that the turned line covers its turned rectangle.
POINT LineOrigin(const CRect& L, int angle, POINT at) {
  RECT turned = L;
  if (angle != 0) ZN_RotateRect(&turned, angle, &at);
  return POINT{turned.left, turned.top};
}

}  // namespace

// ---------------------------------------------------------------- life

CFormatText::CFormatText()
    : m_lStyle(0),
      m_lPoints(11),
      m_strFace("Arial"),
      m_dwTextColor(0),
      m_dwBkColor(0xFFFFFF),
      m_lFormat(kDefaultFormat),
      m_nAngle(0),
      m_rcEncombre(0, 0, 0, 0),
      m_pFont(nullptr),
      m_pFontMgr(nullptr),
      m_ptImplant(0, 0) {
  SetValue("");
}

CFormatText::CFormatText(long lStyle, long lPoints, const CString& strFace, DWORD dwTextColor, DWORD dwBkColor,
                         long lFormat, const char* lpszText, int nAngle, CFontMgr* pFontMgr, CPoint* pAnchor)
    : m_lStyle(lStyle),
      m_lPoints(lPoints),
      m_strFace(strFace),
      m_dwTextColor(dwTextColor),
      m_dwBkColor(dwBkColor),
      m_lFormat(lFormat),
      m_nAngle(nAngle),
      m_rcEncombre(0, 0, 0, 0),
      m_pFont(nullptr),
      m_pFontMgr(pFontMgr),
      m_ptImplant(pAnchor ? *pAnchor : CPoint(0, 0)) {
  SetValue(lpszText ? lpszText : "");
}

CFormatText::~CFormatText() { DropFont(); }

CFormatText& CFormatText::operator=(const CFormatText& other) {
  if (this == &other) return *this;
  m_lStyle = other.m_lStyle;
  m_lPoints = other.m_lPoints;
  m_strFace = other.m_strFace;
  m_dwTextColor = other.m_dwTextColor;
  m_dwBkColor = other.m_dwBkColor;
  m_lFormat = other.m_lFormat;
  m_nAngle = other.m_nAngle;
  m_rcEncombre = other.m_rcEncombre;
  // The font goes by the manager the text had: a manager's font is never
  // deleted here, even when the text is left without a manager.
  DropFont();
  if (m_pFontMgr) m_pFontMgr = other.m_pFontMgr;
  if (!m_pFontMgr) m_pFont = CFontMgr::BuildFont(m_strFace, int(m_lPoints), m_lStyle, m_nAngle);
  m_ptImplant = other.m_ptImplant;
  m_strText = other.m_strText;
  return *this;
}

void CFormatText::SetFormatText(long lStyle, long lPoints, const CString& strFace, DWORD dwTextColor,
                                DWORD dwBkColor, long lFormat, const char* lpszText, int nAngle,
                                CFontMgr* pFontMgr) {
  m_lStyle = lStyle;
  m_lPoints = lPoints;
  m_strFace = strFace;
  m_dwTextColor = dwTextColor;
  m_dwBkColor = dwBkColor;
  m_lFormat = lFormat;
  m_nAngle = nAngle;
  DropFont();
  m_pFontMgr = pFontMgr;
  SetValue(lpszText ? lpszText : kSampleText);
}

// ---------------------------------------------------------------- attributes

int CFormatText::SetValue(const char* lpszText) {
  if (lpszText) m_strText = lpszText;
  CalcRectText();
  return 1;
}

void CFormatText::GetValue(CString* pstrText) {
  if (pstrText) *pstrText = m_strText;
}

int CFormatText::SetAngle(int nAngle) {
  const int previous = m_nAngle;
  m_nAngle = nAngle;
  CalcRectText();
  return previous;
}

int CFormatText::GetAngle() { return m_nAngle; }

void CFormatText::SetImplantText(POINT* pPoint) {
  if (!pPoint) return;
  m_rcEncombre.OffsetRect(pPoint->x - m_ptImplant.x, pPoint->y - m_ptImplant.y);
  m_ptImplant = *pPoint;
}

void CFormatText::GetImplantText(POINT* pPoint) {
  if (pPoint) *pPoint = m_ptImplant;
}

void CFormatText::GetEncombreText(RECT* pRect) {
  if (pRect) *pRect = m_rcEncombre;
}

void CFormatText::SetStructFont(LOGFONTA* pLogFont) {
  if (pLogFont) ostrel::FillTextFont(*pLogFont, m_strFace, int(m_lPoints), m_lStyle, m_nAngle);
}

// ---------------------------------------------------------------- fonts

int CFormatText::GetFont() {
  if (m_pFontMgr) {
    m_pFont = m_pFontMgr->GetFont(m_strFace, int(m_lPoints), m_lStyle, m_nAngle);
    return m_pFont ? 1 : 0;
  }
  if (!m_pFont) m_pFont = CFontMgr::BuildFont(m_strFace, int(m_lPoints), m_lStyle, m_nAngle);
  return m_pFont ? 1 : 0;
}

void CFormatText::PurgeFont() {
  if (m_pFontMgr) {
    m_pFontMgr->Purge();
    m_pFont = nullptr;
    return;
  }
  DropFont();
}

void CFormatText::DropFont() {
  if (!m_pFontMgr) delete m_pFont;
  m_pFont = nullptr;
}

void CFormatText::ReleaseBorrowedFont() {
  if (m_pFontMgr) m_pFont = nullptr;
}

// ---------------------------------------------------------------- measuring

void CFormatText::CalcRectText() {
  if (!GetFont()) return;
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CFont* previous = memory.SelectObject(m_pFont);

  // The block below the anchor (y up), then placed by the format word.
  CRect measured(0, 0, 0, 0);
  memory.DrawText(m_strText, &measured, kMeasure);
  const int w = measured.Width(), h = measured.Height();
  CRect R(m_ptImplant.x, m_ptImplant.y - h, m_ptImplant.x + w, m_ptImplant.y);
  if (!(m_lFormat & 0x40)) {
    if (m_lFormat & 0x80) R.OffsetRect(0, h / 2);
    else if (m_lFormat & 0x100) R.OffsetRect(0, h);
  }
  if (R.IsRectEmpty()) {
    m_rcEncombre = R;
  } else {
    if (!(m_lFormat & 0x08)) {
      if (m_lFormat & 0x10) R.OffsetRect(-w / 2, 0);
      else if (m_lFormat & 0x20) R.OffsetRect(-w, 0);
    }
    if (m_nAngle == 0) {
      m_rcEncombre = R;
      ZN_CorrectRect(&m_rcEncombre);
    } else if (IsQuarterTurn(m_nAngle)) {
      POINT anchor = m_ptImplant;
      ZN_RotateRect(&R, m_nAngle, &anchor);
      m_rcEncombre = R;
    }
  }

  memory.SelectObject(previous);
  memory.DeleteDC();
  if (m_pFontMgr) m_pFontMgr->Purge();
  ReleaseBorrowedFont();
}

// ---------------------------------------------------------------- painting

int CFormatText::Paint(CDC* pDC, POINT* pAt, int nAttribute1, int nAttribute2, const CString& strModel,
                       const CString& strLabel, const CString& strValue) {
  const POINT at = pAt ? *pAt : POINT(m_ptImplant);
  if (!pDC || !GetFont()) return 0;
  CFont* previousFont = nullptr;
  C_extended_dc::selectObject(pDC, m_pFont, &previousFont);
  const COLORREF previousColor = C_extended_dc::setTextColor(pDC, m_dwTextColor);
  C_extended_dc::setBkMode(pDC, (m_lStyle & 0x04) ? OPAQUE : TRANSPARENT);
  C_extended_dc::setBkColor(pDC, m_dwBkColor);
  const UINT previousAlign = C_extended_dc::setTextAlign(pDC, 0);

  if (IsQuarterTurn(m_nAngle)) {
    auto measure = [&](const CString& s, RECT* r) { C_extended_dc::drawText(pDC, s, s.GetLength(), r, kMeasure); };
    for (const auto& line : PlaceBlockLines(m_strText, m_lFormat, BlockSize(m_rcEncombre, m_nAngle), at, measure)) {
      if (line.text.IsEmpty()) continue;
      const POINT origin = LineOrigin(line.rect, m_nAngle, at);
      C_extended_dc::textOut(pDC, origin.x, origin.y, line.text, nAttribute1, nAttribute2, strModel, strLabel,
                             strValue, m_lFormat);
    }
  }

  C_extended_dc::setTextColor(pDC, previousColor);
  if (previousFont) C_extended_dc::selectObject(pDC, previousFont);
  C_extended_dc::setTextAlign(pDC, previousAlign);
  ReleaseBorrowedFont();
  return 1;
}

int CFormatText::Paint(CDC* pDC, POINT* pAt) { return Paint(pDC, pAt, 0, 0, CString(), CString(), CString()); }

void CFormatText::PaintCursor(CDC* pDC, POINT* pAt) {
  if (!pDC || !pAt || !GetFont()) return;
  CFont* previousFont = pDC->SelectObject(m_pFont);
  CBrush brush(m_dwTextColor);
  CPen pen(PS_NULL, 0, m_dwTextColor);
  CBrush* previousBrush = pDC->SelectObject(&brush);
  CPen* previousPen = pDC->SelectObject(&pen);
  const UINT previousAlign = pDC->SetTextAlign(0);

  if (IsQuarterTurn(m_nAngle)) {
    auto measure = [&](const CString& s, RECT* r) { pDC->DrawText(s, r, kMeasure); };
    for (const auto& line : PlaceBlockLines(m_strText, m_lFormat, BlockSize(m_rcEncombre, m_nAngle), *pAt, measure)) {
      if (line.text.IsEmpty()) continue;
      RECT filled = line.rect;
      if (m_nAngle != 0) ZN_RotateRect(&filled, m_nAngle, pAt);
      pDC->Rectangle(&filled);
    }
  }

  pDC->SetTextAlign(previousAlign);
  pDC->SelectObject(previousPen);
  pDC->SelectObject(previousBrush);
  if (previousFont) pDC->SelectObject(previousFont);
  ReleaseBorrowedFont();
}

// ---------------------------------------------------------------- preview

namespace {

// A rectangle made smaller by d on every side, whichever way its y runs.
CRect Shrunk(CRect r, int d) {
  const int dy = r.bottom >= r.top ? d : -d;
  return CRect(r.left + d, r.top + dy, r.right - d, r.bottom - dy);
}

}  // namespace

void CFormatText::PaintRect(CDC* pDC, LOGFONTA* pLogFont, CWnd* pSample) {
  if (!pDC || !pLogFont || !pSample) return;
  CFont font;
  if (!font.CreateFontIndirect(pLogFont)) return;
  CFont* previousFont = pDC->SelectObject(&font);
  const COLORREF previousColor = pDC->SetTextColor(m_dwTextColor);
  pDC->SetBkMode((m_lStyle & 0x04) ? OPAQUE : TRANSPARENT);
  pDC->SetBkColor(m_dwBkColor);
  const UINT previousAlign = pDC->SetTextAlign(0);

  // The sample's frame in the logical units of its parent's context.
  CRect outer;
  pSample->GetClientRect(&outer);
  if (CWnd* parent = pSample->GetParent()) pSample->MapWindowPoints(parent, &outer);
  pDC->DPtoLP(&outer);
  pDC->Rectangle(&outer);
  const CRect S = Shrunk(outer, 1);
  const int down = S.bottom >= S.top ? 1 : -1;

  // The block measured from the frame's bottom-left, centred in the frame,
  // and pushed against the anchor's side when it does not fit.
  CRect B(outer.left, outer.bottom, outer.left, outer.bottom);
  pDC->DrawText(m_strText, &B, kMeasure);
  B.OffsetRect(0, -B.Height());
  B.OffsetRect(S.left + (S.Width() - B.Width()) / 2 - B.left, S.top + (S.Height() - B.Height()) / 2 - B.top);
  if (std::abs(B.Height()) > std::abs(S.Height())) {
    if (m_lFormat & 0x40) B.OffsetRect(0, S.top + 10 * down - B.top);
    else if (!(m_lFormat & 0x80) && (m_lFormat & 0x100)) B.OffsetRect(0, S.bottom - 10 * down - B.bottom);
  }
  if (B.Width() > S.Width()) {
    if (m_lFormat & 0x08) B.OffsetRect(S.left + 10 - B.left, 0);
    else if (!(m_lFormat & 0x10) && (m_lFormat & 0x20)) B.OffsetRect(S.right - 10 - B.right, 0);
  }

  auto measure = [&](const CString& s, RECT* r) { pDC->DrawText(s, r, kMeasure); };
  const POINT from{B.left, B.bottom};
  for (const auto& line : PlaceLines(m_strText, -B.Height(), 0, B.Width(), m_lFormat, from, measure)) {
    if (line.text.IsEmpty()) continue;
    pDC->ExtTextOut(line.rect.left, line.rect.top, ETO_CLIPPED, &S, line.text, nullptr);
  }

  pDC->SetTextColor(previousColor);
  if (previousFont) pDC->SelectObject(previousFont);
  pDC->SetTextAlign(previousAlign);
  font.DeleteObject();

  pDC->IntersectClipRect(&S);
  const int x = (m_lFormat & 0x08) ? B.left : (m_lFormat & 0x20) ? B.right : B.left + B.Width() / 2;
  const int y = (m_lFormat & 0x40) ? B.top : (m_lFormat & 0x100) ? B.bottom : B.bottom + (B.top - B.bottom) / 2;
  TraceOrig(pDC, x, y);
}

void CFormatText::TraceOrig(CDC* pDC, int x, int y) {
  pDC->MoveTo(x, y - 10);
  pDC->LineTo(x, y + 10);
  pDC->MoveTo(x - 10, y);
  pDC->LineTo(x + 10, y);
}

// ---------------------------------------------------------------- dialogs

namespace {

// The extended font dialog on a text, without a parent; the text takes the
// dialog's copy back only when the dialog ends with OK.
long EditInFontDialog(CFormatText& text, long lMode, int bShowPositions) {
  LOGFONTA lf{};
  text.SetStructFont(&lf);
  CDlgFontEx dialog(lMode, &text, &lf, bShowPositions, nullptr);
  const long result = long(dialog.DoModal());
  if (result == IDOK) dialog.GetDataText(&text);
  return result;
}

}  // namespace

long CFormatText::Modify(int bShowPositions) { return EditInFontDialog(*this, 2, bShowPositions); }

long CFormatText::View(int bShowPositions) { return EditInFontDialog(*this, 4, bShowPositions); }
