// The view's attribute tool command: the tool on and off, its check mark,
// and its fields collected again when the worksheet's list may have
// changed.
#include "TovrenView.h"

#include "view/TovrenCurseurAttribut.h"

// Only a tool still on the stack counts: one taken off by a reset of the
// stack is gone.
CTovrenCurseurAttribut* CTovrenView::GetAttributeTool() const {
  if (!m_pAttributeTool) return nullptr;
  for (int i = GetCursorCount() - 1; i >= 0; --i)
    if (dynamic_cast<CTovrenCurseurAttribut*>(GetCursorAt(i)) == m_pAttributeTool) return m_pAttributeTool;
  return nullptr;
}

void CTovrenView::ForgetAttributeTool(const CTovrenCurseurAttribut* pTool) {
  if (m_pAttributeTool == pTool) m_pAttributeTool = nullptr;
}

void CTovrenView::RefreshAttributeTool() {
  if (CTovrenCurseurAttribut* tool = GetAttributeTool()) tool->CollectAttributes();
}

void CTovrenView::OnCmdAttributeTool() {
  if (CTovrenCurseurAttribut* tool = GetAttributeTool()) {
    if (GetCurentCursor() != tool) return;
    m_pAttributeTool = nullptr;
    PopCursor();
    return;
  }
  m_pAttributeTool = nullptr;
  if (!GetDocument()) return;
  auto* tool = new CTovrenCurseurAttribut;
  AddCursor(tool);
  m_pAttributeTool = tool;
  tool->CollectAttributes();
}

void CTovrenView::OnUpdateAttributeTool(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetDocument() != nullptr);
  pCmdUI->SetCheck(GetAttributeTool() ? 1 : 0);
}
