/*
 * Keeps the view mode in step between the toolbar, its combo and the frame. InitToolBar fills the
 * combo that CreateComboBox made, and each item carries its mode as item data, so the mode does
 * not depend on the text. A change by the user or through SetViewMode is stored first and then
 * announced by ModeChanged.
 */
#include "TovrenToolBar.h"

#include "../../resources/TovrenIds.h"

// ---- The view combo ----

CTovrenToolBar_ViewCombo::CTovrenToolBar_ViewCombo() = default;
CTovrenToolBar_ViewCombo::~CTovrenToolBar_ViewCombo() = default;

void CTovrenToolBar_ViewCombo::DefineItem(int index, int value, UINT stringId) {
  if (index < 0 || index >= kItems) return;
  m_items[index] = {1, value, stringId};
}

void CTovrenToolBar_ViewCombo::Fill() {
  ResetContent();
  for (const Item& item : m_items) {
    if (!item.defined) continue;
    CString text;
    text.LoadString(item.stringId);
    // The value is attached at the index AddString returns, which stays right even if the list
    // orders its items itself.
    const int index = AddString(text);
    SetItemData(index, static_cast<DWORD_PTR>(item.value));
  }
}

int CTovrenToolBar_ViewCombo::GetMode() const {
  if (!m_hWnd) return 1;
  const int selected = GetCurSel();
  // GetCurSel gives -1 when nothing is selected.
  if (selected < 0 || selected >= kItems) return 1;
  const int value = static_cast<int>(GetItemData(selected));
  return value >= 1 && value <= 3 ? value : 1;
}

void CTovrenToolBar_ViewCombo::SelectMode(int mode) {
  for (int i = 0; i < GetCount(); ++i) {
    if (static_cast<int>(GetItemData(i)) == mode) {
      SetCurSel(i);
      return;
    }
  }
  SetCurSel(0);
}

// ---- The bar ----

IMPLEMENT_DYNCREATE(CTovrenToolBar, CBaseToolBar)

BEGIN_MESSAGE_MAP(CTovrenToolBar, CBaseToolBar)
  ON_CONTROL(CBN_SELCHANGE, ID_TOVREN_VIEW_COMBO, OnViewComboChanged)
END_MESSAGE_MAP()

CTovrenToolBar::CTovrenToolBar() = default;
CTovrenToolBar::~CTovrenToolBar() = default;

CComboBox* CTovrenToolBar::CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                          CFont* pFont) {
  // Only the view combo gets the special class; its pointer is kept once the window exists, so a
  // failed creation leaves m_pViewCombo as it was.
  if (nID != ID_TOVREN_VIEW_COMBO) return CBaseToolBar::CreateComboBox(nIndex, dwStyle, rect, pParent, nID, pFont);
  auto* combo = new CTovrenToolBar_ViewCombo;
  if (!combo->Create(dwStyle, rect, pParent, nID)) {
    delete combo;
    return nullptr;
  }
  if (pFont) combo->SetFont(pFont);
  m_pViewCombo = combo;
  return combo;
}

void CTovrenToolBar::InitToolBar() {
  CBaseToolBar::InitToolBar();
  if (!m_pViewCombo) return;
  m_pViewCombo->DefineItem(0, 1, ID_TOVREN_VIEW_COVERS);
  m_pViewCombo->DefineItem(1, 2, ID_TOVREN_VIEW_NO_COVERS);
  m_pViewCombo->DefineItem(2, 3, ID_TOVREN_VIEW_BUSBARS);
  m_pViewCombo->Fill();
  m_pViewCombo->SetCurSel(0);
}

int CTovrenToolBar::GetViewMode() const { return m_pViewCombo ? m_pViewCombo->GetMode() : 1; }

void CTovrenToolBar::SetViewMode(int mode) {
  m_nViewMode = mode;
  // With the combo on 1, a call with 3 selects the third item and tells the frame; a second call
  // with 3 stops here.
  if (!m_pViewCombo || m_pViewCombo->GetMode() == mode) return;
  m_pViewCombo->SelectMode(mode);
  // Selecting from code raises no CBN_SELCHANGE, so the frame has to be told explicitly.
  ModeChanged();
}

void CTovrenToolBar::OnViewComboChanged() {
  if (!m_pViewCombo) return;
  const int mode = m_pViewCombo->GetMode();
  // Picking the current mode again sends nothing.
  if (mode == m_nViewMode) return;
  m_nViewMode = mode;
  ModeChanged();
}

// The frame redraws in the new mode; the combo then shows the stored one.
void CTovrenToolBar::ModeChanged() {
  // The frame receives the address of the member itself, so a value it writes there is what the
  // combo shows next.
  SendCommandToFrame(ID_TOVREN_VIEW_MODE_CHANGED, &m_nViewMode);
  if (m_pViewCombo) m_pViewCombo->SelectMode(m_nViewMode);
}
