// The drawing-style bar: its controls, the style of the active document in
// them, and the user's choices sent back as draw-style commands.
#include "plandor/DessinToolBar.h"

#include <string>

#include "BarFields.h"
#include "ostrel/CtrlStyleBrush.h"
#include "ostrel/CtrlStyleLine.h"
#include "ostrel/OwnerPalette.h"
#include "plandor/PlandorIds.h"
#include "plandor/ToolBarComboBoxes.h"

// Shows the active document's line, brush and layer settings in the bar and sends the user's
// choices back. For a width or style choice the handler fills a field of m_pDrawStyle,
// SendDrawStyle marks the attribute in m_nMask and sends the command, and UpdateData then asks the
// document for its style again, into the same object. Layers take a parallel path through
// m_showStyle and OnUpdateCoucheDecor. Since a choice ends in a refresh, the controls follow what
// the document holds rather than what was picked. Controls are made by item index and may be
// missing, so their pointers are tested before use.
IMPLEMENT_DYNCREATE(CDessinToolBar, CBaseToolBar)

BEGIN_MESSAGE_MAP(CDessinToolBar, CBaseToolBar)
  ON_CONTROL(CBN_EDITUPDATE, IDC_STYLE_WIDTH, OnEditUpdateSizeLine)
  ON_CONTROL(CBN_SELCHANGE, IDC_STYLE_WIDTH, OnUpdateSizeLine)
  ON_CONTROL(CBN_SELCHANGE, IDC_STYLE_LAYER, OnUpdateCoucheDecor)
  ON_CONTROL(OPN_NEWCHOICE, IDC_STYLE_LINE, OnSelStyleLine)
  ON_CONTROL(OPN_NEWCHOICE, ID_STYLE_COLOR_LINE, OnSelColorLine)
  ON_CONTROL(OPN_NEWCHOICE, IDC_STYLE_BRUSH, OnSelStyleBrush)
  ON_CONTROL(OPN_NEWCHOICE, ID_STYLE_COLOR_BRUSH, OnSelColorBrush)
  ON_CONTROL(OPN_NEWCHOICE, ID_STYLE_COLOR_BKG, OnSelColorBkBrush)
  ON_UPDATE_COMMAND_UI(ID_STYLE_BKMODE, OnUpdateBkModeUI)
  ON_UPDATE_COMMAND_UI(ID_STYLE_COLOR_LINE, OnUpdateEnable)
  ON_UPDATE_COMMAND_UI(ID_STYLE_COLOR_BRUSH, OnUpdateEnable)
  ON_UPDATE_COMMAND_UI(ID_STYLE_COLOR_BKG, OnUpdateEnable)
END_MESSAGE_MAP()

namespace {

// The items of the bar's description that carry controls.
constexpr UINT kItemLineStyle = 1;
// These indices must follow the bar's description if items are added or moved, or the base class
// would make the controls instead.
constexpr UINT kItemWidth = 3;
constexpr UINT kItemBrushStyle = 9;
constexpr UINT kItemLayer = 15;
constexpr int kWidths = 13;  // "0" to "12"

// Bitmaps of the window tools' pickers.
constexpr UINT kLineNormal = 16703, kLinePressed = 16704, kLineNone = 16705;
constexpr UINT kBrushNormal = 16712, kBrushPressed = 16714, kBrushNone = 16713;

}  // namespace

CDessinToolBar::CDessinToolBar() : m_pDrawStyle(new CDrawStyle) {}

CDessinToolBar::~CDessinToolBar() { delete m_pDrawStyle; }

CComboBox* CDessinToolBar::CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                          CFont* pFont) {
  // The pointer is kept so that later methods can reach the control; items not matched here fall
  // to the base.
  if (nIndex == kItemWidth) return m_pComboWidth = plandor::MakeCombo<CComboWidthLine>(dwStyle, rect, pParent, nID, pFont);
  if (nIndex == kItemLayer)
    return m_pComboCouche = plandor::MakeCombo<CComboCoucheDecor>(dwStyle, rect, pParent, nID, pFont);
  return CBaseToolBar::CreateComboBox(nIndex, dwStyle, rect, pParent, nID, pFont);
}

CWnd* CDessinToolBar::CreateCustomControl(UINT nIndex, CString& strClass, CString& strText, DWORD dwStyle,
                                          const RECT& rect, CWnd* pParent, UINT nID, CFont* pFont) {
  if (nIndex == kItemLineStyle)
    return m_pStyleLine = plandor::CreatePicker(
               new CCtrlStyleLine(94, 22, kLineNormal, kLinePressed, kLineNone, 91, 21, 5, 1, pFont), strClass,
               strText, dwStyle, rect, pParent, nID);
  if (nIndex == kItemBrushStyle)
    return m_pStyleBrush = plandor::CreatePicker(
               new CCtrlStyleBrush(94, 22, kBrushNormal, kBrushPressed, kBrushNone, 91, 21, 8, 1, pFont), strClass,
               strText, dwStyle, rect, pParent, nID);
  return CBaseToolBar::CreateCustomControl(nIndex, strClass, strText, dwStyle, rect, pParent, nID, pFont);
}

void CDessinToolBar::InitToolBar() {
  CBaseToolBar::InitToolBar();
  if (!m_pComboWidth) return;
  // Item i reads as the number i, so list position and width agree.
  for (int i = 0; i < kWidths; ++i) m_pComboWidth->AddString(std::to_string(i).c_str());
  m_pComboWidth->SetCurSel(0);
}

// ---------------------------------------------------------------- refreshing

void CDessinToolBar::UpdateData(int nSave) {
  SendCommandToDocument(ID_BRISEL_GET_DRAWSTYLE, m_pDrawStyle);
  // Saving only fetches the style and sets every mask bit; the controls are left alone.
  if (nSave) {
    m_pDrawStyle->m_nMask = -1;
    return;
  }
  InitListeCouchesDecorEditables();
  const CDrawStyle& s = *m_pDrawStyle;
  // In each of the three controls below, a clear mask bit removes the selection, so that an old
  // value is not taken for the document's.
  if (m_pStyleLine) {
    if (s.m_nMask & CDrawStyle::LINE_STYLE) m_pStyleLine->SetStyle(s.m_nLineStyle);
    else m_pStyleLine->SetCurSel(UINT(-1), UINT(-1));
  }
  if (m_pComboWidth) {
    if (s.m_nMask & CDrawStyle::LINE_WIDTH) {
      plandor::SelectPrefixOrShow(*m_pComboWidth, std::to_string(s.m_nLineWidth).c_str());
    } else {
      m_pComboWidth->SetCurSel(-1);
      m_pComboWidth->SetWindowText("");
    }
  }
  if (m_pStyleBrush) {
    // Hatch goes in the high word and kind in the low one: hatch 3 with kind 2 is 0x00030002.
    // OnSelStyleBrush splits it the same way.
    if (s.m_nMask & CDrawStyle::BRUSH_STYLE)
      m_pStyleBrush->SetStyle(DWORD(s.m_nHatch) << 16 | DWORD(s.m_nBrushKind & 0xFFFF));
    else
      m_pStyleBrush->SetCurSel(UINT(-1), UINT(-1));
  }
}

void CDessinToolBar::InitListeCouchesDecorEditables() {
  if (!m_pComboCouche) return;
  m_pComboCouche->ResetContent();
  // One slot per layer for the document to fill; a name left empty keeps its layer out of the
  // list.
  auto* names = new CString[CShowStyle::kLayers];
  SendCommandToDocument(ID_BRISEL_EDITABLE_LAYERS, names);
  for (int layer = 0; layer < CShowStyle::kLayers; ++layer) {
    if (names[layer].IsEmpty()) continue;
    const int index = m_pComboCouche->AddString(names[layer]);
    // Skipped layers make positions differ from layer numbers: with names for 0 and 3 only, layer
    // 3 can sit at position 1. The item data keeps the true number.
    if (index >= 0) m_pComboCouche->SetItemData(index, DWORD_PTR(layer));
  }
  delete[] names;
  // With no editable layer the list is hidden and no layer is chosen.
  if (m_pComboCouche->GetCount() == 0) {
    m_pComboCouche->ShowWindow(SW_HIDE);
    return;
  }
  m_pComboCouche->ShowWindow(SW_SHOW);
  CShowStyle shown;
  SendCommandToDocument(ID_BRISEL_GET_SHOWSTYLE, &shown);
  for (int i = 0; i < m_pComboCouche->GetCount(); ++i) {
    if (m_pComboCouche->GetItemData(i) == shown.m_nCurrentLayer) {
      m_pComboCouche->SetCurSel(i);
      return;
    }
  }
  m_pComboCouche->SetCurSel(0);
  // Choosing the first layer makes it current; the refresh this runs finds
  // it. A document that does not take the layer must not make the refresh
  // choose it again without end: the first layer is applied once a turn.
  if (m_bApplyingFirstLayer) return;
  // OnUpdateCoucheDecor comes back here through UpdateData, and the flag stops that inner pass
  // before it chooses again.
  m_bApplyingFirstLayer = true;
  OnUpdateCoucheDecor();
  m_bApplyingFirstLayer = false;
}

// ---------------------------------------------------------------- choices

void CDessinToolBar::SendDrawStyle(int nMask) {
  // The caller sets the field first, because the mask names just that attribute and the refresh
  // afterwards reuses the same object for the document's answer.
  m_pDrawStyle->m_nMask = nMask;
  SendCommandToDocument(ID_BRISEL_MODIFY_DRAWSTYLE, m_pDrawStyle);
  UpdateData(FALSE);
}

int CDessinToolBar::WidthFieldValue() { return m_pComboWidth ? plandor::FieldNumber(*m_pComboWidth) : 0; }

// Typing sends nothing: a width is applied on a list choice or on Enter.
void CDessinToolBar::OnEditUpdateSizeLine() {
  if (m_pComboWidth) plandor::KeepDigits(*m_pComboWidth);
}

void CDessinToolBar::OnUpdateSizeLine() {
  // At CBN_SELCHANGE the edit field still holds the old text, so the chosen item's text is read
  // instead.
  CString text;
  if (!m_pComboWidth || !plandor::SelectedItemText(*m_pComboWidth, text)) return;
  m_pDrawStyle->m_nLineWidth = plandor::LeadingNumber(text);
  SendDrawStyle(CDrawStyle::LINE_WIDTH);
}

void CDessinToolBar::OnUpdateCoucheDecor() {
  if (!m_pComboCouche) return;
  const int index = m_pComboCouche->GetCurSel();
  if (index < 0) return;
  // Layer 0 stays on beside the chosen one: choosing 3 sets entries 0 and 3 to 1 and the rest to
  // 0.
  for (int layer = 0; layer < CShowStyle::kLayers; ++layer) m_showStyle.m_layers[layer] = layer == 0 ? 1 : 0;
  const BYTE chosen = BYTE(m_pComboCouche->GetItemData(index));
  m_showStyle.m_layers[chosen] = 1;
  m_showStyle.m_nCurrentLayer = chosen;
  m_nCoucheDecor = chosen;
  SendCommandToDocument(ID_BRISEL_MODIFY_SHOWSTYLE, &m_showStyle);
  UpdateData(FALSE);
}

void CDessinToolBar::OnSelStyleLine() {
  if (!m_pStyleLine) return;
  m_pDrawStyle->m_nLineStyle = m_pStyleLine->GetStyle();
  SendDrawStyle(CDrawStyle::LINE_STYLE);
}

void CDessinToolBar::OnSelStyleBrush() {
  if (!m_pStyleBrush) return;
  const DWORD style = m_pStyleBrush->GetStyle();
  m_pDrawStyle->m_nBrushKind = int(LOWORD(style));
  m_pDrawStyle->m_nHatch = int(HIWORD(style));
  SendDrawStyle(CDrawStyle::BRUSH_STYLE);
}

void CDessinToolBar::OnSelColorLine() { SendDrawStyle(CDrawStyle::LINE_COLOR); }

void CDessinToolBar::OnSelColorBrush() { SendDrawStyle(CDrawStyle::BRUSH_COLOR); }

void CDessinToolBar::OnSelColorBkBrush() { SendDrawStyle(CDrawStyle::BK_COLOR); }

// Enter anywhere in the bar takes the width field's number.
BOOL CDessinToolBar::PreTranslateMessage(MSG* pMsg) {
  // The key still goes on to the base class after the width is sent.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_pComboWidth) {
    m_pDrawStyle->m_nLineWidth = WidthFieldValue();
    SendDrawStyle(CDrawStyle::LINE_WIDTH);
  }
  return CBaseToolBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- command states

void CDessinToolBar::OnUpdateBkModeUI(CCmdUI* pCmdUI) {
  // Without the mask bit the button shows check state 2, the undetermined one.
  const CDrawStyle& s = *m_pDrawStyle;
  if (s.m_nMask & CDrawStyle::BK_MODE) pCmdUI->SetCheck(s.m_nBkMode == 1 ? 1 : 0);
  else pCmdUI->SetCheck(2);
}

// An explicit Enable keeps the class library from greying buttons whose id has no command handler.
void CDessinToolBar::OnUpdateEnable(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
