// The document's styles in the engine: making them current, reading them
// back, and applying a change to the selected objects.
#include <cstring>

#include "EngineColour.h"
#include "EngineList.h"
#include "grafex/Grafex.h"
#include "plandor/BriselDoc.h"
#include "plandor/PlandorIds.h"

using plandor::FromEngineColour;
using plandor::ToEngineColour;

namespace {

// Moves draw, text and layer styles between the document's members and the engine's numbered
// defaults, one code at a time through small typed helpers. Setting a draw or text style copies it
// into the document's member and then pushes its attributes; reading back fills the same member
// from the engine. A change to selected objects takes another path: the style's mask picks the
// attributes, which go out as object modifications while refresh is off. Background modes are
// stored one higher than the engine's, so 1 is subtracted going in and added coming out.
constexpr RGBTRIPLE kBlack{0, 0, 0};

// The engine is handed an address, so the value is first narrowed to a BYTE of its own. Only the
// low eight bits survive: 300 would arrive as 44.
void SetByte(HMGU h, BYTE code, int value) {
  BYTE b = BYTE(value);
  SK_SetDefault(h, code, &b);
}

// A COLORREF is four bytes and an RGBTRIPLE three, so the colour is converted before its address
// is passed.
void SetColour(HMGU h, BYTE code, COLORREF colour) {
  RGBTRIPLE c = ToEngineColour(colour);
  SK_SetDefault(h, code, &c);
}

// The result starts at 0, which is what comes back if the engine writes nothing.
BYTE GetByte(HMGU h, BYTE code) {
  BYTE b = 0;
  SK_GetDefault(h, code, &b);
  return b;
}

// The engine as built passes the text alignment (code 33) as a WORD.
void SetAlignment(HMGU h, BYTE align) {
  WORD w = align;
  SK_SetDefault(h, 33, &w);
}

// The engine writes two bytes for this code, so it needs a WORD to write into; the generic byte
// reader would be overrun.
BYTE GetAlignment(HMGU h) {
  WORD w = 0;
  SK_GetDefault(h, 33, &w);
  return BYTE(w);
}

COLORREF GetColour(HMGU h, BYTE code) {
  RGBTRIPLE c{};
  SK_GetDefault(h, code, &c);
  return FromEngineColour(c);
}

}  // namespace

CDrawStyle* CBriselDoc::GetDrawStyle() { return &m_drawStyle; }

CTextStyle* CBriselDoc::GetTextStyle() { return &m_textStyle; }

// Unlike the draw and text getters, this one rereads the engine on each call. Without an engine
// handle it returns the member as last filled. The pointer leads into the document, so the caller
// must not free it.
CShowStyle* CBriselDoc::GetShowStyle() {
  if (m_hMGU) {
    SK_GetDefault(m_hMGU, 10, &m_showStyle.m_nCurrentLayer);
    SK_GetView(m_hMGU, 9, m_showStyle.m_layers);
  }
  return &m_showStyle;
}

// A null style pushes the stored member again, which is how SetDefaults restores it. Without an
// engine handle the call returns before the copy, so the new style isn't remembered either.
void CBriselDoc::SetCurrentDrawStyle(CDrawStyle* pStyle) {
  if (!m_hMGU) return;
  if (pStyle) m_drawStyle = *pStyle;
  const CDrawStyle& s = m_drawStyle;
  SetByte(m_hMGU, 16, s.m_nLineStyle);
  SetByte(m_hMGU, 20, s.m_nLineWidth);
  SetColour(m_hMGU, 15, s.m_crLine);
  SetByte(m_hMGU, 17, s.GetBrushStyleByte());
  SetColour(m_hMGU, 11, s.m_crBrush);
  // Modes 1 and 2 (Windows' TRANSPARENT and OPAQUE) go in as 0 and 1. The text style writes this
  // same code 21, so whichever style is set last decides the mode.
  SetByte(m_hMGU, 21, s.m_nBkMode - 1);
  SetColour(m_hMGU, 14, s.m_crBk);
}

// Follows the same null rule as SetCurrentDrawStyle, but sends the font as one LOGFONTA under code
// 19 and ends by updating the toolbars.
void CBriselDoc::SetCurrentTextFontAndStyle(CTextStyle* pStyle) {
  if (!m_hMGU) return;
  if (pStyle) m_textStyle = *pStyle;
  LOGFONTA font = m_textStyle.MakeLogFont();
  SK_SetDefault(m_hMGU, 19, &font);
  SetAlignment(m_hMGU, m_textStyle.m_nAlign);
  SetColour(m_hMGU, 12, m_textStyle.m_crText);
  SetByte(m_hMGU, 21, m_textStyle.m_nBkMode - 1);
  SetColour(m_hMGU, 13, m_textStyle.m_crBk);
  UpdateToolBars();
}

// Writes to the engine only; m_showStyle catches up at the next GetShowStyle.
void CBriselDoc::SetShowStyle(CShowStyle* pShow) {
  if (!m_hMGU || !pShow) return;
  SK_SetDefault(m_hMGU, 10, &pShow->m_nCurrentLayer);
  SK_SetView(m_hMGU, 9, pShow->m_layers);
}

// Other bits (the 4 that the drawing code passes) change nothing.
void CBriselDoc::SetDefaults(BYTE nWhich) {
  // Text goes before draw, and both write code 21: with nWhich 3 the draw style's background mode
  // is the one left in force.
  if (nWhich & 0x02) SetCurrentTextFontAndStyle(nullptr);
  if (nWhich & 0x01) SetCurrentDrawStyle(nullptr);
}

// Uses the same bits as SetDefaults: 2 reads the text style, 1 the draw style.
void CBriselDoc::GetDefaults(BYTE nWhich) {
  if (!m_hMGU) return;
  if (nWhich & 0x02) {
    CTextStyle& t = m_textStyle;
    LOGFONTA font{};
    // If the engine gives no font, the font fields keep their earlier values while the rest are
    // still refreshed.
    if (SK_GetDefault(m_hMGU, 19, &font)) t.SetFromLogFont(font);
    // A mask of -1 has each bit set, so handing this style to a modify method would apply all the
    // attributes it tests.
    t.m_nMask = -1, t.m_bApply = FALSE;
    t.m_crText = GetColour(m_hMGU, 12);
    t.m_crBk = GetColour(m_hMGU, 13);
    t.m_nAlign = GetAlignment(m_hMGU);
    t.m_nBkMode = GetByte(m_hMGU, 21) + 1;
  }
  if (nWhich & 0x01) {
    CDrawStyle& d = m_drawStyle;
    d.m_nLineStyle = GetByte(m_hMGU, 16);
    d.m_nLineWidth = GetByte(m_hMGU, 20);
    d.m_crLine = GetColour(m_hMGU, 15);
    d.SetFromBrushStyleByte(GetByte(m_hMGU, 17));
    d.m_crBrush = GetColour(m_hMGU, 11);
    // Read from the same code as the text style's mode, so after nWhich 3 both members hold the
    // same background mode.
    d.m_nBkMode = GetByte(m_hMGU, 21) + 1;
    d.m_crBk = GetColour(m_hMGU, 14);
    d.m_nMask = -1, d.m_bApply = FALSE;
  }
}

void CBriselDoc::OnModifySelectDraw(CDrawStyle* pStyle) {
  if (!m_hMGU || !pStyle) return;
  SetRefresh(FALSE);
  // Pairs a mask bit with the mode character that SK_ModifyObject expects for that attribute.
  struct Change {
    int bit;
    BYTE mode;
  };
  // The order in which the attributes reach the engine.
  static constexpr Change kChanges[] = {{CDrawStyle::LINE_STYLE, ';'}, {CDrawStyle::LINE_WIDTH, 'A'},
                                        {CDrawStyle::LINE_COLOR, '>'}, {CDrawStyle::BRUSH_STYLE, ':'},
                                        {CDrawStyle::BK_MODE, '<'},    {CDrawStyle::BRUSH_COLOR, '?'},
                                        {CDrawStyle::BK_COLOR, '='}};
  for (const Change& c : kChanges) {
    if (!(pStyle->m_nMask & c.bit)) continue;
    // Both arguments are passed on each call; the one the attribute doesn't use stays 0 or black.
    BYTE value = 0;
    RGBTRIPLE colour = kBlack;
    switch (c.bit) {
      case CDrawStyle::LINE_STYLE: value = BYTE(pStyle->m_nLineStyle); break;
      case CDrawStyle::LINE_WIDTH: value = BYTE(pStyle->m_nLineWidth); break;
      case CDrawStyle::LINE_COLOR: colour = ToEngineColour(pStyle->m_crLine); break;
      case CDrawStyle::BRUSH_STYLE: value = pStyle->GetBrushStyleByte(); break;
      case CDrawStyle::BK_MODE: value = BYTE(pStyle->m_nBkMode - 1); break;
      case CDrawStyle::BRUSH_COLOR: colour = ToEngineColour(pStyle->m_crBrush); break;
      case CDrawStyle::BK_COLOR: colour = ToEngineColour(pStyle->m_crBk); break;
    }
    SK_ModifyObject(m_hMGU, 0, c.mode, nullptr, 0.0, nullptr, nullptr, value, colour);
  }
  // Refresh is still off here, so the whole batch is invalidated once, after the last attribute,
  // and not per attribute.
  InvalidateRects(TRUE);
  SetModifiedFlag(TRUE);
  SetRefresh(TRUE);
}

// Refresh is switched back on in every case: left off, every later change
// would pile up unpainted.
void CBriselDoc::OnModifySelectTextFont(CTextStyle* pStyle) {
  if (!m_hMGU || !pStyle) return;
  // The labels are collected before anything is modified, so the loop walks a fixed list while the
  // objects change.
  const std::vector<WORD> selected = plandor::SelectedObjects(m_hMGU);
  SetRefresh(FALSE);
  int lastResult = 0;
  for (WORD label : selected) {
    tagCOMM comm{};
    if (!plandor::DescribeObject(m_hMGU, label, comm) || comm.type != SK_TEXT) continue;
    LOGFONTA font{};
    // Each object starts from its own font, so whatever the mask leaves out is kept: with BOLD
    // alone, only lfWeight changes and face and height stay as they were.
    if (!SK_GetFontText(m_hMGU, label, 19, nullptr, nullptr, &font, nullptr)) continue;
    const int mask = pStyle->m_nMask;
    if (mask & CTextStyle::FACE) {
      // The face name cut to the field, always terminated.
      std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
      std::memcpy(font.lfFaceName, pStyle->m_szFace, strnlen(pStyle->m_szFace, sizeof font.lfFaceName - 1));
    }
    if (mask & CTextStyle::SIZE) font.lfHeight = CTextStyle::PointsToHeight(pStyle->m_nSize);
    if (mask & CTextStyle::BOLD) font.lfWeight = pStyle->m_bBold > 0 ? FW_BOLD : FW_NORMAL;
    if (mask & CTextStyle::ITALIC) font.lfItalic = BYTE(pStyle->m_bItalic != 0);
    if (mask & CTextStyle::UNDERLINE) font.lfUnderline = BYTE(pStyle->m_bUnderline != 0);
    if (mask & CTextStyle::STRIKEOUT) font.lfStrikeOut = BYTE(pStyle->m_bStrikeOut != 0);
    lastResult = SetFontText(label, 19, 0, font, nullptr);
  }
  SetRefresh(TRUE);
  if (lastResult) DrawingChanged();
}

// Alignment and background mode go through SetFontText with label 0, the two colours through
// SK_ModifyObject, with the same '>' and '=' modes that OnModifySelectDraw uses for line and
// background colour.
void CBriselDoc::OnModifySelectTextStyle(CTextStyle* pStyle) {
  if (!m_hMGU || !pStyle) return;
  SetRefresh(FALSE);
  const LOGFONTA none{};
  BOOL success = FALSE;
  const int mask = pStyle->m_nMask;
  if (mask & CTextStyle::ALIGN) success = SetFontText(0, 33, pStyle->m_nAlign, none, nullptr);
  if (mask & CTextStyle::TEXT_COLOR) {
    SK_ModifyObject(m_hMGU, 0, '>', nullptr, 0.0, nullptr, nullptr, 0, ToEngineColour(pStyle->m_crText));
    success = TRUE;
  }
  if (mask & CTextStyle::BK_MODE) {
    SetFontText(0, 21, WORD(pStyle->m_nBkMode - 1), none, nullptr);
    success = TRUE;
  }
  if (mask & CTextStyle::BK_COLOR) {
    SK_ModifyObject(m_hMGU, 0, '=', nullptr, 0.0, nullptr, nullptr, 0, ToEngineColour(pStyle->m_crBk));
    success = TRUE;
  }
  InvalidateRects(TRUE);
  SetRefresh(TRUE);
  if (success) DrawingChanged();
}

// ---------------------------------------------------------------- container helpers

void CBriselDoc::SetPenInMGU(HMGU hMGU, COLORREF crColor, int nWidth, int nStyle) {
  // These helpers write to the engine handle they are given, not to m_hMGU, and leave the
  // document's style members alone. The handle isn't checked here.
  SetColour(hMGU, 15, crColor);
  SetByte(hMGU, 20, nWidth);
  SetByte(hMGU, 16, nStyle);
}

void CBriselDoc::SetBrushInMGU(HMGU hMGU, COLORREF crColor, int nKind, int nHatch) {
  SetByte(hMGU, 17, CDrawStyle::BrushStyleByte(nKind, nHatch));
  SetColour(hMGU, 11, crColor);
}

void CBriselDoc::SetBkModeInMGU(HMGU hMGU, int nMode) { SetByte(hMGU, 21, nMode - 1); }
void CBriselDoc::SetColorFontInMGU(HMGU hMGU, COLORREF crColor) { SetColour(hMGU, 12, crColor); }
void CBriselDoc::SetBkColorFontInMGU(HMGU hMGU, COLORREF crColor) { SetColour(hMGU, 13, crColor); }
void CBriselDoc::SetBkColorInMGU(HMGU hMGU, COLORREF crColor) { SetColour(hMGU, 14, crColor); }

// A null font, or one that yields no LOGFONT, leaves the engine's current default font in place.
void CBriselDoc::SetFontInMGU(HMGU hMGU, CFont* pFont) {
  LOGFONTA font{};
  if (pFont && pFont->GetLogFont(&font)) SK_SetDefault(hMGU, 19, &font);
}

// ---------------------------------------------------------------- the text object's words

long CBriselDoc::FormatTextStyle(const CTextStyle& style) {
  // Each attribute has its own bit: opaque, bold and underlined together give 0x04 | 0x10 | 0x02 =
  // 0x16.
  long word = style.m_nBkMode == 2 ? 0x04 : 0;
  if (style.m_bBold) word |= 0x10;
  if (style.m_bItalic) word |= 0x08;
  if (style.m_bUnderline) word |= 0x02;
  if (style.m_bStrikeOut) word |= 0x01;
  return word;
}

// Top of the block, and the block and each line placed after the alignment.
long CBriselDoc::FormatTextFormat(BYTE nAlign) {
  // The low six bits are two groups of three with the same position set in both, so block and
  // lines agree. Results are 0x52 for 1, 0x64 for 2 and 0x49 for anything else.
  switch (nAlign) {
    case 1: return 0x40 | 0x12;
    case 2: return 0x40 | 0x24;
    default: return 0x40 | 0x09;
  }
}
