// The payload commands of the drawing document and the style buttons of
// the tool bars: each handler takes the sender's record, which lives only
// during the call, and answers whether it did what was asked.
#include <afxdlgs.h>

#include <cstring>

#include "EngineColour.h"
#include "EngineList.h"
#include "ToolText.h"
#include "ostrel/FormatText.h"
#include "grafex/Grafex.h"
#include "numbra/Numbra.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "plandor/CursorText.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"

using plandor::FromEngineColour;
using plandor::ToEngineColour;

// The payload handlers pass the record's request to the engine, then mark the document and tell
// the views. The style buttons go a longer way: they read a style record with OnGetStyleText or
// OnGetStyleDraw, change one attribute, name it in the mask and send the record through
// ApplyTextStyle or ApplyDrawStyle. The mask says which attribute changes, and m_bApply says
// whether the selection or the style of new objects takes it. Label 0 in a record stands for the
// current selection.
BEGIN_MESSAGE_MAP(CBriselDoc, CBaseDoc)
  ON_COMMAND(ID_BRISEL_CREATE, OnCreateDecor)
  ON_COMMAND(ID_BRISEL_SELECT_POINT, OnSelectBriselByPoint)
  ON_COMMAND(ID_BRISEL_SELECT_RECT, OnSelectBriselByRect)
  ON_COMMAND(ID_BRISEL_GET_TEXTSTYLE, OnGetStyleText)
  ON_COMMAND(ID_BRISEL_MODIFY_TEXTSTYLE, OnModifyFontStyle)
  ON_COMMAND(ID_BRISEL_GET_DRAWSTYLE, OnGetStyleDraw)
  ON_COMMAND(ID_BRISEL_MODIFY_DRAWSTYLE, OnModifyLineStyle)
  ON_COMMAND(ID_BRISEL_MOVE, OnMoveDecor)
  ON_COMMAND(ID_BRISEL_DUPLICATE, OnDuplicateDecor)
  ON_COMMAND(ID_BRISEL_ROTATE, OnRotateDecor)
  ON_COMMAND(ID_BRISEL_DELETE, OnDeleteDecor)
  ON_COMMAND(ID_BRISEL_FRONT, OnFrontDecor)
  ON_COMMAND(ID_BRISEL_BACK, OnBackDecor)
  ON_COMMAND(ID_BRISEL_RESIZE, OnResizeDecor)
  ON_COMMAND(ID_BRISEL_LIST_FONT, OnGetListFont)
  ON_COMMAND(ID_BRISEL_GET_SHOWSTYLE, OnGetShowStyle)
  ON_COMMAND(ID_BRISEL_MODIFY_SHOWSTYLE, OnModifyShowStyle)
  ON_COMMAND(ID_BRISEL_EDITABLE_LAYERS, OnGetCouchesDecorEditables)
  ON_COMMAND(ID_STYLE_COLOR_LINE, OnUpdateColorLine)
  ON_COMMAND(ID_STYLE_COLOR_BRUSH, OnUpdateColorBrush)
  ON_COMMAND(ID_STYLE_COLOR_BKG, OnUpdateColorBkgBrush)
  ON_COMMAND(ID_FONT_BOLD, OnUpdateWidthFont)
  ON_COMMAND(ID_FONT_ITALIC, OnUpdateItalicFont)
  ON_COMMAND(ID_FONT_UNDERLINE, OnUpdateUnderlineFont)
  ON_COMMAND(ID_FONT_STRIKE, OnUpdateStrikeFont)
  ON_COMMAND(ID_FONT_ALIGN_LEFT, OnUpdateLAlignFont)
  ON_COMMAND(ID_FONT_ALIGN_CENTER, OnUpdateCAlignFont)
  ON_COMMAND(ID_FONT_ALIGN_RIGHT, OnUpdateRAlignFont)
  ON_COMMAND(ID_FONT_COLOR, OnUpdateColorFont)
  ON_COMMAND(ID_FONT_BKCOLOR, OnUpdateBackColorFont)
  ON_COMMAND(ID_STYLE_BKMODE, OnUpdateBkMode)
  ON_COMMAND(ID_BRISEL_DECOR_ACCEPT, OnDecorAccept)
  ON_COMMAND(ID_BRISEL_DECOR_CANCEL, OnDecorCancel)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_DECOR_ACCEPT, OnUpdateDecorEnd)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_DECOR_CANCEL, OnUpdateDecorEnd)
END_MESSAGE_MAP()

namespace {

// Fills the colour argument of engine calls that move, turn, restack or resize, where no colour is
// being chosen.
constexpr RGBTRIPLE kBlack{0, 0, 0};

// A change mask names exactly one of the attributes up to `last`.
bool IsSingleBit(int mask, int last) { return mask > 0 && (mask & (mask - 1)) == 0 && mask <= last; }

// The engine's object types that 51300 makes from points alone.
bool IsPlainShape(int kind) {
  switch (kind) {
    case SK_LINE: case SK_POLYLINE: case SK_ARC: case SK_RECTANGLE: case SK_CIRCLE: case SK_ELLIPSE: case SK_POLYGON:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CBriselDoc::ReadSelectionCounts() {
  WORD all = 0, texts = 0;
  if (m_hMGU) {
    // A count the engine does not deliver is taken as 0, so the subtraction below works on defined
    // values. Five selected objects with two texts leave three others.
    if (!SK_GetControl(m_hMGU, 95, &all)) all = 0;
    if (!SK_GetControl(m_hMGU, 90, &texts)) texts = 0;
  }
  m_nSelectedTexts = texts;
  m_nSelectedOthers = int(all) - int(texts);
}

// ---------------------------------------------------------------- create and select

BOOL CBriselDoc::OnCreateDecor(void* pData) {
  auto* rec = static_cast<SDecorData*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  // Clearing the old selection first lets a newly selected object stand alone in it. The quarter
  // turn of a text below depends on that, since it acts on the selection.
  UnSelectAll();
  const WORD count = WORD(rec->count);
  WORD label = 0;
  if (IsPlainShape(rec->kind)) {
    label = CreateObject(BYTE(rec->kind), count, rec->points, nullptr, 0, m_bSelectNew);
  } else if (rec->kind == SK_TEXT) {
    label = CreateObject(SK_TEXT, count, rec->points, rec->text, BYTE(rec->count > 1), m_bSelectNew);
    // The new text is the selection: the active view turns it a quarter
    // turn about its first point.
    if (label && rec->angle == 90 && rec->points) {
      if (CView* view = ActiveView()) {
        // The two angles have different units: the creation record holds degrees, the turn record
        // counts quarter turns, so 90 becomes 1. The centre points into the sender's array, which
        // is valid because the command is handled before this call returns.
        SDecorData turn;
        turn.angle = 1;
        turn.centre = &rec->points[0];
        view->OnCmdMsg(ID_BRISEL_ROTATE, CN_COMMAND, &turn, nullptr);
      }
    }
  } else if (rec->kind == SK_BITMAP) {
    label = CreateObject(SK_BITMAP, count, rec->points, rec->text, 0, m_bSelectNew);
  } else {
    return FALSE;  // round rectangles, chords, pies, splines and groups are not made here
  }
  // Label 0 means that no object was made, so the document is neither marked as modified nor
  // redrawn.
  if (label == 0) {
    AfxMessageBox(IDS_BRISEL_OUTSIDE_WORK, MB_OK);
    return FALSE;
  }
  SetModifiedFlag(TRUE);
  Redraw();
  OnSelChangeBrisel();
  // The sender reads the new object's label from its own record.
  rec->label = label;
  return TRUE;
}

BOOL CBriselDoc::OnSelectBriselByPoint(void* pData) {
  if (!m_hMGU || !pData) return FALSE;
  SSelectPointData rec = *static_cast<SSelectPointData*>(pData);
  SetDefaults(4);
  // The search is limited to the current layer; 0 is used if the engine does not fill it in.
  BYTE layer = 0;
  SK_GetDefault(m_hMGU, 10, &layer);
  if (rec.useHitTest == 0) {
    SK_SetObject(m_hMGU, '%', nullptr, &rec.point, nullptr, 0, layer);
  } else {
    // The last two arguments are opposites, so exactly one of them is set, whatever the record
    // holds.
    GetObjectA('%', &rec.point, nullptr, 0, layer, rec.replace, !rec.replace);
  }
  OnSelChangeBrisel();
  return TRUE;
}

BOOL CBriselDoc::OnSelectBriselByRect(void* pData) {
  if (!m_hMGU || !pData) return FALSE;
  SSelectRectData rec = *static_cast<SSelectRectData*>(pData);
  // Works on the local copy, so the sender's rectangle stays as it was given.
  ZN_CorrectRect(&rec.rect);
  SetDefaults(4);
  BYTE layer = 0;
  SK_GetDefault(m_hMGU, 10, &layer);
  if (rec.useHitTest == 0) {
    SK_SetObject(m_hMGU, '&', nullptr, nullptr, &rec.rect, 0, layer);
  } else {
    GetObjectA('&', nullptr, &rec.rect, 0, layer, rec.replace, !rec.replace);
  }
  OnSelChangeBrisel();
  return TRUE;
}

// ---------------------------------------------------------------- read the styles

namespace {

// The selection's style: the first object that `read` describes fills the
// record; every later one clears the mask bits of the attributes in which
// it differs (`differ`).
template <typename Style, typename Read, typename Differ>
void MergeSelectedStyles(HMGU drawing, Style* rec, Read read, Differ differ) {
  // All bits set means that the objects agree in every attribute; differences only ever remove
  // bits. If `read` accepts no object, the record keeps the defaults its caller put in, but with
  // this mask and the apply flag set.
  rec->m_nMask = -1;
  rec->m_bApply = TRUE;
  bool first = true;
  for (WORD label : plandor::SelectedObjects(drawing)) {
    Style s;
    // An object that cannot be described, or is of the wrong type, neither fills the record nor
    // clears a bit.
    if (!read(label, s)) continue;
    if (first) {
      *rec = s;
      // Copying the whole style has just overwritten the mask and the apply flag, so both are set
      // again.
      rec->m_nMask = -1, rec->m_bApply = TRUE;
      first = false;
    } else {
      // Comparing with the first object is enough: if all the others equal it, they equal each
      // other. Line widths 1, 1 and 3 with equal colours clear LINE_WIDTH alone, and the record
      // still shows width 1.
      rec->m_nMask &= ~differ(s, *rec);
    }
  }
}

int DrawDifferences(const CDrawStyle& a, const CDrawStyle& b) {
  int bits = 0;
  if (a.m_nLineStyle != b.m_nLineStyle) bits |= CDrawStyle::LINE_STYLE;
  if (a.m_nLineWidth != b.m_nLineWidth) bits |= CDrawStyle::LINE_WIDTH;
  if (a.m_crLine != b.m_crLine) bits |= CDrawStyle::LINE_COLOR;
  // The kind and the hatch form one attribute, so a difference in either clears the same bit.
  if (a.m_nBrushKind != b.m_nBrushKind || a.m_nHatch != b.m_nHatch) bits |= CDrawStyle::BRUSH_STYLE;
  if (a.m_crBrush != b.m_crBrush) bits |= CDrawStyle::BRUSH_COLOR;
  if (a.m_nBkMode != b.m_nBkMode) bits |= CDrawStyle::BK_MODE;
  if (a.m_crBk != b.m_crBk) bits |= CDrawStyle::BK_COLOR;
  return bits;
}

// Face names compare case-sensitively; bold is weight 700 alone.
int TextDifferences(const CTextStyle& a, const CTextStyle& b) {
  int bits = 0;
  if (std::strcmp(a.m_szFace, b.m_szFace) != 0) bits |= CTextStyle::FACE;
  if (a.m_nSize != b.m_nSize) bits |= CTextStyle::SIZE;
  if (a.m_bBold != b.m_bBold) bits |= CTextStyle::BOLD;
  if (a.m_bItalic != b.m_bItalic) bits |= CTextStyle::ITALIC;
  if (a.m_bUnderline != b.m_bUnderline) bits |= CTextStyle::UNDERLINE;
  if (a.m_bStrikeOut != b.m_bStrikeOut) bits |= CTextStyle::STRIKEOUT;
  if (a.m_nAlign != b.m_nAlign) bits |= CTextStyle::ALIGN;
  if (a.m_crText != b.m_crText) bits |= CTextStyle::TEXT_COLOR;
  if (a.m_nBkMode != b.m_nBkMode) bits |= CTextStyle::BK_MODE;
  if (a.m_crBk != b.m_crBk) bits |= CTextStyle::BK_COLOR;
  return bits;
}

}  // namespace

// Texts and pictures have no line or fill style of their own.
BOOL CBriselDoc::OnGetStyleDraw(void* pData) {
  auto* rec = static_cast<CDrawStyle*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  ReadSelectionCounts();
  GetDefaults(1);
  // FALSE marks the record as the style of new objects, and MergeSelectedStyles turns it to TRUE
  // when it describes the selection. The modify handlers read the flag back, so a sender that
  // returns the record changes the same target it was shown.
  m_drawStyle.m_bApply = FALSE;
  *rec = m_drawStyle;
  if (m_nSelectedOthers <= 0) return TRUE;
  const auto read = [&](WORD label, CDrawStyle& s) {
    tagCOMM c{};
    // The count of other objects may include pictures, so the type is tested again for each
    // object.
    if (!plandor::DescribeObject(m_hMGU, label, c) || c.type == SK_TEXT || c.type == SK_BITMAP) return false;
    // The two zeros for brush kind and hatch are only placeholders; the engine's single brush byte
    // sets them in the next statement.
    s = CDrawStyle(c.lineStyle, c.lineWidth, FromEngineColour(c.lineColour), 0, 0, FromEngineColour(c.brushColour),
                   c.backgroundMode + 1, FromEngineColour(c.backgroundColour));
    s.SetFromBrushStyleByte(c.brushStyle);
    return true;
  };
  MergeSelectedStyles(m_hMGU, rec, read, DrawDifferences);
  return TRUE;
}

BOOL CBriselDoc::OnGetStyleText(void* pData) {
  auto* rec = static_cast<CTextStyle*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  ReadSelectionCounts();
  GetDefaults(2);
  m_textStyle.m_bApply = FALSE;
  *rec = m_textStyle;
  if (m_nSelectedTexts <= 0) return TRUE;
  const auto read = [&](WORD label, CTextStyle& s) {
    tagCOMM c{};
    LOGFONTA font{};
    if (!plandor::DescribeObject(m_hMGU, label, c) || c.type != SK_TEXT) return false;
    // A text whose font cannot be read is left out of the merge, rather than compared with default
    // values.
    if (!SK_GetFontText(m_hMGU, label, 19, nullptr, nullptr, &font, nullptr)) return false;
    // Both start at 0, so an unanswered query gives left alignment and a transparent background.
    WORD bkMode = 0, align = 0;
    SK_GetFontText(m_hMGU, label, 21, &bkMode, nullptr, nullptr, nullptr);
    SK_GetFontText(m_hMGU, label, 33, &align, nullptr, nullptr, nullptr);
    s.SetFromLogFont(font);
    s.m_nAlign = BYTE(align);
    // For a text object, the engine's line colour is the colour of the letters.
    s.m_crText = FromEngineColour(c.lineColour);
    s.m_crBk = FromEngineColour(c.backgroundColour);
    // The engine counts background modes from 0 and the style from 1: 0 becomes 1 (transparent), 1
    // becomes 2 (opaque).
    s.m_nBkMode = bkMode + 1;
    return true;
  };
  MergeSelectedStyles(m_hMGU, rec, read, TextDifferences);
  return TRUE;
}

// ---------------------------------------------------------------- change the styles

BOOL CBriselDoc::OnModifyLineStyle(void* pData) {
  auto* rec = static_cast<CDrawStyle*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  // A mask of 8 passes (8 & 7 is 0), while 12 does not (12 & 11 is 8). The mask -1 that a freshly
  // read record may carry fails too, so a sender must name one attribute before sending it back. A
  // refused mask changes no style but is still answered with TRUE.
  if (IsSingleBit(rec->m_nMask, CDrawStyle::BK_COLOR)) {
    if (rec->m_bApply) {
      OnModifySelectDraw(rec);
    } else {
      // The whole record becomes the style of new objects, not just the attribute named by the
      // mask, so a sender should start from a record it has read.
      m_drawStyle = *rec;
      SetCurrentDrawStyle(nullptr);
    }
  }
  InvalidateRects(FALSE);
  return TRUE;
}

// A text tool of the active view takes a text object of the new style,
// with its text and angle.
void CBriselDoc::RestyleTextTool() {
  auto* view = dynamic_cast<CGraphView*>(ActiveView());
  auto* tool = view ? dynamic_cast<CCursorText*>(view->GetCurentCursor()) : nullptr;
  if (!tool) return;
  // The tool is switched off while its text object is exchanged, and on again once the new one is
  // in place.
  tool->Activate(0);
  CFormatText* old = tool->GetFormatText();
  CString text;
  if (old) old->GetValue(&text);
  tool->SetFormatText(plandor::NewToolText(m_textStyle, text.GetString(), old ? old->GetAngle() : 0));
  // Freed last: its text and angle were needed to build the new object, and the tool has been
  // given its replacement by now.
  delete old;
  tool->Activate(1);
}

BOOL CBriselDoc::OnModifyFontStyle(void* pData) {
  auto* rec = static_cast<CTextStyle*>(pData);
  // A missing record or a mask without exactly one bit is ignored, and the answer is still TRUE.
  if (!rec || !IsSingleBit(rec->m_nMask, CTextStyle::BK_COLOR)) return TRUE;
  if (!rec->m_bApply) {
    m_textStyle = *rec;
    SetCurrentTextFontAndStyle(nullptr);
    // Has to follow the assignment above, because the tool's new text object is built from
    // m_textStyle.
    RestyleTextTool();
  } else if (rec->m_nMask >= CTextStyle::ALIGN) {
    OnModifySelectTextStyle(rec);
  } else {
    OnModifySelectTextFont(rec);
  }
  return TRUE;
}

BOOL CBriselDoc::ApplyTextStyle(CTextStyle* pStyle) { return OnModifyFontStyle(pStyle); }
BOOL CBriselDoc::ApplyDrawStyle(CDrawStyle* pStyle) { return OnModifyLineStyle(pStyle); }

// ---------------------------------------------------------------- move, copy, turn, delete

BOOL CBriselDoc::OnMoveDecor(void* pData) {
  auto* rec = static_cast<SDecorData*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  POINT offset{rec->offset.cx, rec->offset.cy};
  SK_ModifyObject(m_hMGU, 0, '5', nullptr, 0.0, nullptr, &offset, 0, kBlack);
  SetModifiedFlag(TRUE);
  DrawingChanged();
  return TRUE;
}

// A failure the engine explains itself ends the copy too (FALSE), so that
// the move tool's copy loop stops at the first box.
BOOL CBriselDoc::OnDuplicateDecor(void* pData) {
  auto* rec = static_cast<SDecorData*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  WORD result = 0;
  {
    // The inner block frees the list of copies before the result is handled, so it does not live
    // on while a message box waits.
    plandor::EngineList created;
    result = DuplicateObject('!', 0, rec->offset, m_bSelectNew, created.get());
  }
  switch (result) {
    case 0xFFFF:
      SetModifiedFlag(TRUE);
      DrawingChanged();
      return TRUE;
    // Here the drawing is treated as changed although the answer is FALSE. A refusal for lying
    // outside the work rectangle leaves the modified flag alone.
    case SK_ERR_SEGMENT_LIMIT:
      AfxMessageBox(IDS_BRISEL_SEGMENT_LIMIT, MB_OK);
      SetModifiedFlag(TRUE);
      DrawingChanged();
      return FALSE;
    case SK_ERR_OUTSIDE_WORK:
      AfxMessageBox(IDS_BRISEL_OUTSIDE_WORK, MB_OK);
      return FALSE;
    default:
      SK_ShowError(result);
      return FALSE;
  }
}

BOOL CBriselDoc::TurnSelection(int nTurns, const POINT* pCentre) {
  // Without a selection there is nothing to turn, and FALSE keeps the caller from marking the
  // document.
  if (!SK_GetControl(m_hMGU, 66, nullptr)) return FALSE;
  POINT centre{};
  if (pCentre) {
    centre = *pCentre;
  } else {
    // The centre is worked out once, before the first turn, so that all the quarter turns share
    // the same point.
    RECT selection{};
    SK_GetControl(m_hMGU, 27, &selection);
    ZN_CenterRect(&selection, &centre);
  }
  for (int i = 0; i < nTurns; ++i) SK_ModifyObject(m_hMGU, 0, '7', nullptr, 0.0, &centre, nullptr, 0, kBlack);
  return TRUE;
}

// A negative count is no valid record; four turns are none, so the count
// is taken modulo 4.
BOOL CBriselDoc::OnRotateDecor(void* pData) {
  if (!m_hMGU || !pData) return FALSE;
  SDecorData rec = *static_cast<SDecorData*>(pData);
  if (rec.angle < 0) return FALSE;
  // 5 gives one turn; 4 and 0 give none, which still counts as a valid request and is answered
  // with TRUE.
  const int turns = rec.angle % 4;
  // Only a turn the engine made changes the drawing.
  bool turned = false;
  if (rec.label == 0) {
    // The test for a positive count comes first because TurnSelection answers TRUE for any
    // selection, even when its loop makes no turn.
    turned = turns > 0 && TurnSelection(turns, rec.centre);
  } else {
    POINT centre{};
    tagCOMM comm{};
    const bool exists = plandor::DescribeObject(m_hMGU, WORD(rec.label), comm);
    if (rec.centre) centre = *rec.centre;
    else if (exists) ZN_CenterRect(&comm.rect, &centre);
    // The engine call stands before `|| turned` on purpose. The other way round, the first
    // successful turn would short-circuit the rest, and a request for three turns would make only
    // one.
    for (int i = 0; exists && i < turns; ++i)
      turned = SK_ModifyObject(m_hMGU, WORD(rec.label), '7', nullptr, 0.0, &centre, nullptr, 0, kBlack) || turned;
  }
  if (turned) {
    SetModifiedFlag(TRUE);
    DrawingChanged();
  }
  return TRUE;
}

BOOL CBriselDoc::OnDeleteDecor(void* pData) {
  auto* rec = static_cast<SDecorData*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  // A label names one object, selected or not; label 0 deletes the selection if there is one.
  if (rec->label != 0) DestroyObject('"', WORD(rec->label));
  else if (SK_GetControl(m_hMGU, 66, nullptr)) DestroyObject('!', 0);
  SetModifiedFlag(TRUE);
  Redraw();
  OnSelChangeBrisel();
  return TRUE;
}

// The engine's last changed area is what the new order repaints.
BOOL CBriselDoc::Restack(BYTE nMode) {
  if (!m_hMGU) return FALSE;
  SK_ModifyObject(m_hMGU, 0, nMode, nullptr, 0.0, nullptr, nullptr, 0, kBlack);
  SetModifiedFlag(TRUE);
  // The restacked area joins what is pending (refresh may be off), as every
  // other change does.
  InvalidateRects(TRUE);
  Redraw();
  return TRUE;
}

BOOL CBriselDoc::OnFrontDecor(void*) { return Restack('9'); }
BOOL CBriselDoc::OnBackDecor(void*) { return Restack('8'); }

// The view's tracker follows the new selection rectangle with the drawing
// view itself.
BOOL CBriselDoc::OnResizeDecor(void* pData) {
  auto* rec = static_cast<SDecorData*>(pData);
  if (!m_hMGU || !rec) return FALSE;
  // A labelled object can be resized without being selected; label 0 needs a selection.
  if (rec->label != 0 || SK_GetControl(m_hMGU, 66, nullptr))
    ModifyObjectEx(WORD(rec->label), '6', rec->xScale, rec->yScale, rec->centre, nullptr, 0, kBlack);
  SetModifiedFlag(TRUE);
  Redraw();
  OnSelChangeBrisel();
  if (CView* view = ActiveView()) {
    const LOGFONTA none{};
    SetFontText(0, 4, 0, none, nullptr);
    // Runs after the resize, so the tracker is fitted to the new rectangle. An active view of
    // another class is passed over.
    if (auto* drawing = dynamic_cast<CBriselView*>(view)) drawing->UpdateSelection();
  }
  return TRUE;
}

// ---------------------------------------------------------------- fonts and layers

BOOL CBriselDoc::OnGetListFont(void* pData) {
  GetListFont(static_cast<char*>(pData));
  return TRUE;
}

BOOL CBriselDoc::OnGetShowStyle(void* pData) {
  // The sender gets a copy, so changing it has no effect until it comes back through
  // OnModifyShowStyle.
  if (pData) *static_cast<CShowStyle*>(pData) = *GetShowStyle();
  return TRUE;
}

BOOL CBriselDoc::OnModifyShowStyle(void* pData) {
  SetShowStyle(static_cast<CShowStyle*>(pData));
  // Showing or hiding a layer can affect objects anywhere, so the whole drawing is repainted.
  Invalidate(0);
  return TRUE;
}

// ---------------------------------------------------------------- style buttons

void CBriselDoc::ToggleTextAttribute(int nMask) {
  CTextStyle style;
  // With several texts selected, the record holds the values of the first one described, and the
  // toggle starts from these. If that text is bold and the next is not, the request is for "not
  // bold".
  if (!OnGetStyleText(&style)) return;
  switch (nMask) {
    case CTextStyle::BOLD: style.m_bBold = !style.m_bBold; break;
    case CTextStyle::ITALIC: style.m_bItalic = !style.m_bItalic; break;
    case CTextStyle::UNDERLINE: style.m_bUnderline = !style.m_bUnderline; break;
    case CTextStyle::STRIKEOUT: style.m_bStrikeOut = !style.m_bStrikeOut; break;
  }
  // Replaces the mask left by reading, which may have many bits set and would be refused by
  // OnModifyFontStyle.
  style.m_nMask = nMask;
  ApplyTextStyle(&style);
  UpdateToolBars();
}

void CBriselDoc::SetTextAlignment(BYTE nAlign) {
  CTextStyle style;
  if (!OnGetStyleText(&style)) return;
  // Sets the value outright instead of toggling, so pressing the same alignment button again asks
  // for the same alignment.
  style.m_nAlign = nAlign;
  style.m_nMask = CTextStyle::ALIGN;
  ApplyTextStyle(&style);
  UpdateToolBars();
}

namespace {

// The framework's colour dialog, fully open and without owner; false when
// the user cancels.
bool PickColour(COLORREF initial, COLORREF& chosen) {
  CColorDialog dialog(initial, CC_FULLOPEN, nullptr);
  // On cancel `chosen` is left untouched, and the callers return before applying anything.
  if (dialog.DoModal() != IDOK) return false;
  // Keeps the three colour bytes and drops the top one: 0x02FF8040 becomes 0x00FF8040.
  chosen = dialog.GetColor() & 0x00FFFFFF;
  return true;
}

}  // namespace

void CBriselDoc::PickTextColor(int nMask) {
  CTextStyle style;
  if (!OnGetStyleText(&style)) return;
  // The reference ties the dialog to the field that the mask will name; any mask other than
  // TEXT_COLOR means the background colour.
  COLORREF& target = nMask == CTextStyle::TEXT_COLOR ? style.m_crText : style.m_crBk;
  // The same field is the starting colour and the result. This works because the starting colour
  // is passed by value.
  if (!PickColour(target, target)) return;
  style.m_nMask = nMask;
  ApplyTextStyle(&style);
  UpdateToolBars();
}

void CBriselDoc::PickDrawColor(int nMask) {
  CDrawStyle style;
  if (!OnGetStyleDraw(&style)) return;
  // The field chosen here must match nMask, since the mask alone tells the modify handler which
  // attribute to take from the record.
  COLORREF& target = nMask == CDrawStyle::LINE_COLOR    ? style.m_crLine
                     : nMask == CDrawStyle::BRUSH_COLOR ? style.m_crBrush
                                                        : style.m_crBk;
  if (!PickColour(target, target)) return;
  style.m_nMask = nMask;
  ApplyDrawStyle(&style);
  UpdateToolBars();
}

void CBriselDoc::OnUpdateColorLine() { PickDrawColor(CDrawStyle::LINE_COLOR); }
void CBriselDoc::OnUpdateColorBrush() { PickDrawColor(CDrawStyle::BRUSH_COLOR); }
void CBriselDoc::OnUpdateColorBkgBrush() { PickDrawColor(CDrawStyle::BK_COLOR); }
void CBriselDoc::OnUpdateWidthFont() { ToggleTextAttribute(CTextStyle::BOLD); }
void CBriselDoc::OnUpdateItalicFont() { ToggleTextAttribute(CTextStyle::ITALIC); }
void CBriselDoc::OnUpdateUnderlineFont() { ToggleTextAttribute(CTextStyle::UNDERLINE); }
void CBriselDoc::OnUpdateStrikeFont() { ToggleTextAttribute(CTextStyle::STRIKEOUT); }
void CBriselDoc::OnUpdateLAlignFont() { SetTextAlignment(0); }
void CBriselDoc::OnUpdateCAlignFont() { SetTextAlignment(1); }
void CBriselDoc::OnUpdateRAlignFont() { SetTextAlignment(2); }
void CBriselDoc::OnUpdateColorFont() { PickTextColor(CTextStyle::TEXT_COLOR); }
void CBriselDoc::OnUpdateBackColorFont() { PickTextColor(CTextStyle::BK_COLOR); }

void CBriselDoc::OnUpdateBkMode() {
  CDrawStyle style;
  if (!OnGetStyleDraw(&style)) return;
  // 2 (opaque) becomes 1 (transparent), and any other value becomes 2. The change goes through the
  // draw style, so it is the background mode of lines and fills that is switched, not that of the
  // text style.
  style.m_nBkMode = style.m_nBkMode == 2 ? 1 : 2;
  style.m_nMask = CDrawStyle::BK_MODE;
  ApplyDrawStyle(&style);
  UpdateToolBars();
}
