// The text tool, and the text object it is given.
#include "plandor/CursorText.h"

#include <memory>

#include "DrawingTools.h"
#include "ToolText.h"
#include "numbra/Numbra.h"
#include "ostrel/FormatText.h"
#include "plandor/BriselDoc.h"
#include "plandor/PlandorIds.h"
#include "plandor/TextStyle.h"

namespace {

// The command of the tool started for the planner's other text command.
constexpr UINT kOtherTextCommand = 51032;

// A copy of a text whose size follows the drawing's half super-scale.
class CScaledText : public CFormatText {
 public:
  CScaledText(const CFormatText& text, float scale) {
    CFormatText::operator=(text);
    m_lPoints = long(double(m_lPoints) * scale);
    PurgeFont();  // the font of the old size would measure the old text
    CalcRectText();
  }
};

}  // namespace

namespace plandor {

CFormatText* NewToolText(const CTextStyle& style, const char* pszText, int nAngle) {
  auto* text = new CFormatText;
  text->SetFormatText(CBriselDoc::FormatTextStyle(style), style.m_nSize, style.m_szFace, style.m_crText, style.m_crBk,
                      CBriselDoc::FormatTextFormat(style.m_nAlign), pszText ? pszText : "", nAngle, nullptr);
  return text;
}

}  // namespace plandor

CCursorText::CCursorText(UINT nCommand, CFormatText* pText) : CWorkAreaCursor(nCommand), m_pText(pText) {
  m_nPointsNeeded = 0;
}

CCursorText::~CCursorText() { delete m_pText; }

namespace {

// The text as the drawing shows it: itself at scale 1, else a scaled copy.
template <typename Use>
void WithShownText(CFormatText* text, CBriselDoc* doc, Use use) {
  const float scale = doc ? doc->GetSuperScaleHalf() : 1.0f;
  if (scale == 1.0f) {
    use(*text);
    return;
  }
  CScaledText copy(*text, scale);
  use(copy);
}

}  // namespace

BOOL CCursorText::IsPointValide(CPoint*) {
  CRect work;
  if (!m_pText || !plandor::WorkRect(*this, &work)) return FALSE;
  BOOL inside = FALSE;
  WithShownText(m_pText, plandor::ToolDocument(*this), [&](CFormatText& shown) {
    POINT at = m_ptCur;
    const bool own = &shown == m_pText;
    POINT before{};
    if (own) shown.GetImplantText(&before);
    shown.SetImplantText(&at);
    RECT rect{};
    shown.GetEncombreText(&rect);
    if (own) shown.SetImplantText(&before);
    inside = ZN_RectInRect(&work, &rect) ? TRUE : FALSE;
  });
  return inside;
}

void CCursorText::TraceDynCursor(CDC* pDC, CPoint* pt, int) {
  if (!m_pText) return;
  WithShownText(m_pText, plandor::ToolDocument(*this), [&](CFormatText& shown) {
    POINT at = *pt;
    shown.PaintCursor(pDC, &at);
  });
}

// A placed text ends the tool; a refused one lets the user click again.
BOOL CCursorText::DoAction() {
  if (!m_pText) return FALSE;
  POINT at = m_ptCur;
  m_pText->SetImplantText(&at);
  CString value;
  m_pText->GetValue(&value);
  const UINT command = m_nCommand == kOtherTextCommand ? ID_BRISEL_TEXT_OTHER : ID_BRISEL_CREATE;
  const BOOL placed = plandor::SendObject(*this, 4, {m_ptCur, m_ptCur}, value.GetString(), m_pText->GetAngle(), command);
  EmptyPoints();
  return !placed;
}
