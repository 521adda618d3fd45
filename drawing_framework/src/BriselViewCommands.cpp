// The drawing view's commands on the selection and their update rules, and
// its window messages.
#include "plandor/BriselView.h"

#include <string>
#include <vector>

#include "framont/Cursor.h"
#include "framont/FramontIds.h"
#include "grafex/Grafex.h"
#include "ostrel/InputText.h"
#include "plandor/BriselDoc.h"
#include "plandor/DecorData.h"
#include "plandor/PlandorIds.h"

// Connects window messages and menu commands to the view, and pairs commands with handlers that
// enable or tick their menu items. The size, scroll, wheel and zoom handlers let CGraphView act
// first, then refresh what depends on the visible area: the snap distance after a change of scale,
// the tracker or selection after the picture has moved. Rotate, front, back and delete edit
// nothing here: they pass a command id to SendToDocument, and their shared update handler asks the
// document whether anything is selected.
BEGIN_MESSAGE_MAP(CBriselView, CGraphView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND(ID_FRAMONT_ZOOM, OnZoom)
  ON_COMMAND(ID_FRAMONT_FULLPAGE, OnCmdPleinePage)
  ON_COMMAND(ID_FRAMONT_PREVVIEW, OnCmdEspacePreced)
  ON_COMMAND(ID_BRISEL_SELECTIONNER, OnCmdSelectionner)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_SELECTIONNER, OnUpdateSelectionner)
  ON_COMMAND(ID_BRISEL_ROTATEDECOR, OnCmdRotateDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_ROTATEDECOR, OnUpdateNeedSelection)
  ON_COMMAND(ID_BRISEL_DESSUS, OnCmdDessusDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_DESSUS, OnUpdateNeedSelection)
  ON_COMMAND(ID_BRISEL_DESSOUS, OnCmdDessousDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_DESSOUS, OnUpdateNeedSelection)
  ON_COMMAND(ID_BRISEL_SILHOUETTE, OnCmdSilhouette)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_SILHOUETTE, OnUpdateSilhouette)
  ON_COMMAND(ID_BRISEL_INSERTDECOR, OnCmdInsertDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_INSERTDECOR, OnUpdateInsertDecor)
  ON_COMMAND(ID_BRISEL_MODIFYTEXT, OnPlandorModifyText)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_MODIFYTEXT, OnUpdateModifyText)
  ON_COMMAND(ID_BRISEL_DELETEDECOR, OnCmdDeleteDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_DELETEDECOR, OnUpdateNeedSelection)
  // The tools (BriselViewTools.cpp).
  ON_COMMAND(ID_BRISEL_MOVEDECOR, OnCmdMoveDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_MOVEDECOR, OnUpdateMoveDecor)
  ON_COMMAND(ID_BRISEL_DUPLICATEDECOR, OnCmdDuplicateDecor)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_DUPLICATEDECOR, OnUpdateMoveDecor)
  ON_COMMAND(ID_BRISEL_ZOOM, OnCmdZoomTool)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_ZOOM, OnUpdateToolCommand)
  ON_COMMAND(ID_BRISEL_SEGMENT, OnCmdSegment)
  ON_COMMAND(ID_BRISEL_POLYLINE, OnCmdPolyline)
  ON_COMMAND(ID_BRISEL_RECTANGLE, OnCmdRectangle)
  ON_COMMAND(ID_BRISEL_POLYGON, OnCmdPolygon)
  ON_COMMAND(ID_BRISEL_CIRCLE, OnCmdCircle)
  ON_COMMAND(ID_BRISEL_ELLIPSE, OnCmdEllipse)
  ON_COMMAND(ID_BRISEL_ARC, OnCmdArc)
  ON_COMMAND(ID_BRISEL_TEXT, OnCmdText)
  ON_UPDATE_COMMAND_UI_RANGE(ID_BRISEL_SEGMENT, ID_BRISEL_TEXT, OnUpdateToolCommand)
  // The clipboard and the picture (BriselViewClipboard.cpp).
  ON_COMMAND(ID_BRISEL_COPIER, OnCmdCopier)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_COPIER, OnCmdUICopier)
  ON_COMMAND(ID_BRISEL_COUPER, OnCmdCouper)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_COUPER, OnCmdUICopier)
  ON_COMMAND(ID_BRISEL_COLLER, OnCmdColler)
  ON_UPDATE_COMMAND_UI(ID_BRISEL_COLLER, OnCmdUIColler)
  ON_COMMAND(ID_BRISEL_IMAGE, OnCmdImage)
END_MESSAGE_MAP()

namespace {

// Control code given to SK_GetControl, which answers into a WORD; OnUpdateModifyText enables its
// command for a value above 0.
constexpr BYTE kSelectedTexts = 90;

}  // namespace

// ---------------------------------------------------------------- window messages

int CBriselView::OnCreate(LPCREATESTRUCT lpcs) { return CGraphView::OnCreate(lpcs) == -1 ? -1 : 0; }

// A view closed while editing the decor leaves the mode first: the frame
// gets its menu and accelerators back and the drawing is whole again.
void CBriselView::OnDestroy() {
  if (m_bEditDecor) {
    if (CBriselDoc* doc = GetDocument()) {
      // The mode is closed before the base class handles the destruction, so the document is still
      // given a view that has not begun to be torn down.
      doc->CloseDecorOf(this);
      doc->CommitDecor();
    }
  }
  CGraphView::OnDestroy();
}

// A new size changes the logical width of the snap square as a zoom does.
void CBriselView::OnSize(UINT nType, int cx, int cy) {
  CGraphView::OnSize(nType, cx, cy);
  CalcDistCritere();
  UpdateTrackerRect();
}

void CBriselView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Scrolling moves the picture but keeps the scale, so the tracker has to follow and the snap
  // distance stays as it is.
  CGraphView::OnHScroll(nSBCode, nPos, pScrollBar);
  UpdateTrackerRect();
}

void CBriselView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CGraphView::OnVScroll(nSBCode, nPos, pScrollBar);
  UpdateTrackerRect();
}

BOOL CBriselView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  const BOOL result = CGraphView::OnMouseWheel(nFlags, zDelta, pt);
  // A wheel message the base did not take changes nothing here. With Ctrl held the scale may have
  // changed, so the snap distance is worked out again before the tracker.
  if (result) {
    if (nFlags & MK_CONTROL) CalcDistCritere();
    UpdateTrackerRect();
  }
  return result;
}

void CBriselView::OnLButtonDblClk(UINT nFlags, CPoint point) { CGraphView::OnLButtonDblClk(nFlags, point); }

BOOL CBriselView::OnZoom(void* pRect) {
  const BOOL result = CGraphView::OnZoom(pRect);
  // Done whatever the base returned; the result is passed on unchanged.
  CalcDistCritere();
  return result;
}

// ---------------------------------------------------------------- view area

void CBriselView::OnCmdPleinePage() {
  CGraphView::OnCmdPleinePage();
  CalcDistCritere();
  UpdateSelection();
}

void CBriselView::OnCmdEspacePreced() {
  CGraphView::OnCmdEspacePreced();
  CalcDistCritere();
  UpdateSelection();
}

// ---------------------------------------------------------------- commands

void CBriselView::OnCmdSelectionner() { ResetCursor(1); }

void CBriselView::OnUpdateSelectionner(CCmdUI* pCmdUI) {
  // The tool carries an id of its own, not that of the menu command, so pCmdUI->m_nID would not do
  // for this test.
  pCmdUI->SetCheck(GetActiveCommand() == ID_BRISEL_SELECTION_TOOL);
}

void CBriselView::OnUpdateNeedSelection(CCmdUI* pCmdUI) {
  CBriselDoc* doc = GetDocument();
  // Without a document the item is greyed, as it is without a selection.
  pCmdUI->Enable(doc && doc->IsSelect());
}

void CBriselView::OnCmdRotateDecor() {
  SDecorData rec;
  rec.label = 0;
  rec.angle = 1;
  rec.centre = nullptr;
  // The record is a local, so the receiver has to finish with it before SendToDocument returns.
  SendToDocument(ID_BRISEL_ROTATE, &rec);
}

// Front and back have no parameters: whatever handles these two ids must accept a null record.
void CBriselView::OnCmdDessusDecor() { SendToDocument(ID_BRISEL_FRONT, nullptr); }

void CBriselView::OnCmdDessousDecor() { SendToDocument(ID_BRISEL_BACK, nullptr); }

void CBriselView::OnCmdSilhouette() {
  CCursor* tool = GetCurentCursor();
  // The tool is switched off before the flag changes and on again after it, so it is not active
  // across the change of mode. LoadEditProfile also comes through here when the stored setting
  // differs, and the null tests cover a view with no tool.
  if (tool) tool->Activate(0);
  m_bSilhouette = !m_bSilhouette;
  if (tool) tool->Activate(1);
}

void CBriselView::OnUpdateSilhouette(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bSilhouette ? 1 : 0); }

// Label 0 and layer 0 are passed on; OnEditDecor returns at once if this or another view is
// already editing.
void CBriselView::OnCmdInsertDecor() { OnEditDecor(0, 0); }

// Nothing is set, so MFC's default applies: the item is enabled because its command has a handler.
void CBriselView::OnUpdateInsertDecor(CCmdUI*) {}

void CBriselView::OnPlandorModifyText() {
  ResetCursor(1);
  CBriselDoc* doc = GetDocument();
  if (!doc) return;
  CInputText dialog;
  WORD length = 0;
  // Two calls are needed: the first gets the length, the second fills a buffer of that size. A
  // length of 12 gives 13 zeroed bytes, so the text stays terminated. If either call fails, the
  // dialog opens without the existing text.
  if (doc->GetMGU() && doc->GetFontText(0, 'F', &length, nullptr, nullptr, nullptr)) {
    std::vector<char> text(size_t(length) + 1, '\0');
    if (doc->GetFontText(0, 4, nullptr, nullptr, nullptr, text.data())) dialog.m_strText = text.data();
  }
  if (dialog.DoModal() != IDOK) return;
  const LOGFONTA none{};
  std::string text(dialog.m_strText.GetString());
  // The text goes back under the same code 4 it was read with. An emptied text is sent too, unlike
  // in OnCmdText, where it ends the command.
  doc->SetFontText(0, 4, 0, none, text.data());
  UpdateSelection();
}

void CBriselView::OnUpdateModifyText(CCmdUI* pCmdUI) {
  CBriselDoc* doc = GetDocument();
  WORD texts = 0;
  // The count starts at 0 and is only asked for when there is an MGU, so the item is greyed
  // otherwise.
  if (doc && doc->GetMGU()) SK_GetControl(doc->GetMGU(), kSelectedTexts, &texts);
  pCmdUI->Enable(texts > 0);
}

void CBriselView::OnCmdDeleteDecor() {
  SDecorData rec;
  rec.label = 0;
  SendToDocument(ID_BRISEL_DELETE, &rec);
  YieldAction();
}
