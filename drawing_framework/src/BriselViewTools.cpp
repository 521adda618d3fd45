// The drawing view's tool commands: the drawing tools at level 1, the move
// and duplicate tools, the zoom tool on top, the text entry before the text
// tool, and their tick marks.
#include "plandor/BriselView.h"

#include "ToolText.h"
#include "ostrel/FormatText.h"
#include "ostrel/InputText.h"
#include "plandor/BriselDoc.h"
#include "plandor/CursorArc.h"
#include "plandor/CursorCircle.h"
#include "plandor/CursorEllipse.h"
#include "plandor/CursorPolygon.h"
#include "plandor/CursorPolyline.h"
#include "plandor/CursorRectangle.h"
#include "plandor/CursorSegment.h"
#include "plandor/CursorText.h"
#include "plandor/CursorZoom.h"
#include "plandor/MoveCursor.h"
#include "plandor/PlandorIds.h"
#include "plandor/TextStyle.h"

void CBriselView::OnCmdMoveDecor() { InsertCursor(new CMoveCursor(ID_BRISEL_MOVEDECOR, IDC_BRISEL_MOVE, FALSE), 1); }

void CBriselView::OnCmdDuplicateDecor() {
  InsertCursor(new CMoveCursor(ID_BRISEL_COPIER, IDC_BRISEL_DUPLICATE, TRUE), 1);
}

// Enabled with a selection, and ticked while the move tool (51002) or the
// duplicate tool (which carries 51007) is the top tool.
void CBriselView::OnUpdateMoveDecor(CCmdUI* pCmdUI) {
  CBriselDoc* doc = GetDocument();
  const bool selection = doc && doc->IsSelect();
  const UINT tool = pCmdUI->m_nID == ID_BRISEL_DUPLICATEDECOR ? ID_BRISEL_COPIER : pCmdUI->m_nID;
  pCmdUI->Enable(selection);
  pCmdUI->SetCheck(selection && GetActiveCommand() == tool);
}

void CBriselView::OnCmdZoomTool() { AddCursor(new CCursorZoom(ID_BRISEL_ZOOM)); }

void CBriselView::OnCmdSegment() { InsertCursor(new CCursorSegment(ID_BRISEL_SEGMENT), 1); }
void CBriselView::OnCmdPolyline() { InsertCursor(new CCursorPolyline(ID_BRISEL_POLYLINE), 1); }
void CBriselView::OnCmdRectangle() { InsertCursor(new CCursorRectangle(ID_BRISEL_RECTANGLE), 1); }
void CBriselView::OnCmdPolygon() { InsertCursor(new CCursorPolygon(ID_BRISEL_POLYGON), 1); }
void CBriselView::OnCmdCircle() { InsertCursor(new CCursorCircle(ID_BRISEL_CIRCLE), 1); }
void CBriselView::OnCmdEllipse() { InsertCursor(new CCursorEllipse(ID_BRISEL_ELLIPSE), 1); }
void CBriselView::OnCmdArc() { InsertCursor(new CCursorArc(ID_BRISEL_ARC), 1); }

// The text first: a cancelled entry or an empty text makes no tool.
void CBriselView::OnCmdText() {
  CBriselDoc* doc = GetDocument();
  if (!doc) return;
  CInputText dialog;
  if (dialog.DoModal() != IDOK || dialog.m_strText.IsEmpty()) return;
  CTextStyle* style = doc->GetTextStyle();
  if (!style) return;
  CFormatText* text = plandor::NewToolText(*style, dialog.m_strText.GetString(), dialog.GetAngle());
  InsertCursor(new CCursorText(ID_BRISEL_TEXT, text), 1);
}

void CBriselView::OnUpdateToolCommand(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetActiveCommand() == pCmdUI->m_nID); }
