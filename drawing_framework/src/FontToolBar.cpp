// The font bar: its combo boxes, the text style of the active document in
// them, and the user's choices sent back as text-style commands.
#include "plandor/FontToolBar.h"

#include <afxdlgs.h>

#include <cstring>
#include <string>

#include "BarFields.h"
#include "ostrel/CtrlColorLine.h"
#include "ostrel/OwnerPalette.h"
#include "plandor/PlandorIds.h"
#include "plandor/ToolBarComboBoxes.h"

// Mirrors the active document's text style in a tool bar and sends the user's choices back. One
// CTextStyle, owned by the bar, carries both directions: UpdateData asks the document for it and
// shows face and size, while the update handlers read the same structure to set the button checks.
// A choice handler changes one field, sends it through SendTextStyle with the mask of that field,
// then calls UpdateData(FALSE) to fetch the style again. Combo boxes and the colour picker may be
// absent, so their pointers are tested before use.
IMPLEMENT_DYNCREATE(CFontToolBar, CBaseToolBar)

BEGIN_MESSAGE_MAP(CFontToolBar, CBaseToolBar)
  ON_CONTROL(CBN_SELCHANGE, IDC_FONT_NAME, OnUpdateFontName)
  ON_CONTROL(CBN_EDITUPDATE, IDC_FONT_SIZE, OnEditUpdateSizeFont)
  ON_CONTROL(CBN_SELCHANGE, IDC_FONT_SIZE, OnUpdateSizeFont)
  ON_CONTROL(0, ID_FONT_COLOR, OnSelColorFont)
  ON_CONTROL(OPN_NEWCHOICE, ID_FONT_BKCOLOR, OnSelBkColorFont)
  ON_UPDATE_COMMAND_UI(ID_FONT_BOLD, OnUpdateWidthFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_ITALIC, OnUpdateItalicFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_UNDERLINE, OnUpdateUnderlineFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_STRIKE, OnUpdateStrikeFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_ALIGN_LEFT, OnUpdateLAlignFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_ALIGN_CENTER, OnUpdateCAlignFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_ALIGN_RIGHT, OnUpdateRAlignFontUI)
  ON_UPDATE_COMMAND_UI(ID_FONT_COLOR, OnUpdateEnable)
  ON_UPDATE_COMMAND_UI(ID_FONT_BKCOLOR, OnUpdateEnable)
END_MESSAGE_MAP()

namespace {

constexpr UINT kItemFontName = 1;
constexpr UINT kItemFontSize = 3;
constexpr UINT kItemBkColour = 16;
// The list command receives only a pointer, no size, so these two numbers must agree with what the
// receiver writes: 64 slots of 32 bytes, 2048 bytes in all.
constexpr int kFontNames = 64;
constexpr int kFontNameSize = 32;

// The text-background picker's bitmaps (window tools).
constexpr UINT kBkNormal = 16718, kBkPressed = 16719, kBkNone = 16720;

}  // namespace

CFontToolBar::CFontToolBar() : m_pTextStyle(new CTextStyle) {}

CFontToolBar::~CFontToolBar() { delete m_pTextStyle; }

// Keeps a typed pointer to the two combo boxes this class works with; any other item is left to
// the base class.
CComboBox* CFontToolBar::CreateComboBox(UINT nIndex, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                        CFont* pFont) {
  if (nIndex == kItemFontName) return m_pComboFont = plandor::MakeCombo<CComboFontName>(dwStyle, rect, pParent, nID, pFont);
  if (nIndex == kItemFontSize) return m_pComboSize = plandor::MakeCombo<CComboFontSize>(dwStyle, rect, pParent, nID, pFont);
  return CBaseToolBar::CreateComboBox(nIndex, dwStyle, rect, pParent, nID, pFont);
}

// Only a custom control at item 16 is the text-background picker; the
// shipped bar has a button there.
CWnd* CFontToolBar::CreateCustomControl(UINT nIndex, CString& strClass, CString& strText, DWORD dwStyle,
                                        const RECT& rect, CWnd* pParent, UINT nID, CFont* pFont) {
  if (nIndex != kItemBkColour)
    return CBaseToolBar::CreateCustomControl(nIndex, strClass, strText, dwStyle, rect, pParent, nID, pFont);
  CCtrlColorBkFont* picker =
      plandor::CreatePicker(new CCtrlColorBkFont(38, 22, kBkNormal, kBkPressed, kBkNone, 18, 18, 4, 4, pFont, 1),
                            strClass, strText, dwStyle, rect, pParent, nID);
  // A picker that could not be made leaves the bar's one as it was.
  if (picker) m_pColorBkFont = picker;
  return picker;
}

// The sizes come from the bar's dialog-initialisation resource, which
// fills the size combo box (a child of the bar) by its id.
void CFontToolBar::InitToolBar() {
  // The base call comes first; ExecuteDlgInit can only fill a combo box that already exists as a
  // child window.
  CBaseToolBar::InitToolBar();
  if (!m_pComboSize) return;
  ExecuteDlgInit(MAKEINTRESOURCE(IDR_BRISEL_BAR_FONT));
  // Selecting from code raises no CBN_SELCHANGE, so this initial choice sends nothing to the
  // document.
  m_pComboSize->SetCurSel(0);
}

// ---------------------------------------------------------------- refreshing

void CFontToolBar::UpdateData(int nSave) {
  // Asked for in both directions: when saving, the fields without a control here keep the values
  // from this request, and only face and size are overwritten.
  SendCommandToDocument(ID_BRISEL_GET_TEXTSTYLE, m_pTextStyle);
  CTextStyle& s = *m_pTextStyle;
  if (nSave) {
    if (m_pComboFont) {
      char face[CTextStyle::kFaceSize] = {};
      m_pComboFont->GetWindowText(face, sizeof face);
      s.SetFace(face);
    }
    if (m_pComboSize) s.m_nSize = plandor::FieldNumber(*m_pComboSize);
    // All bits set: every attribute counts as given.
    s.m_nMask = -1;
    return;
  }
  // Must run before the face is selected, because refilling the list drops the selection.
  OnUpdateListFontName();
  if (m_pComboFont) {
    if (s.m_nMask & CTextStyle::FACE) plandor::SelectPrefixOrShow(*m_pComboFont, s.m_szFace);
    else m_pComboFont->SetCurSel(-1);
  }
  if (m_pComboSize) {
    if (s.m_nMask & CTextStyle::SIZE) {
      const CString size(std::to_string(s.m_nSize).c_str());
      // An exact match, so that size 1 does not pick 10.
      const int index = m_pComboSize->FindStringExact(-1, size);
      if (index != CB_ERR) {
        m_pComboSize->SetCurSel(index);
      } else {
        // Clearing the selection also empties the edit field, so the text has to be set
        // afterwards. With 12 and 14 in the list, a size of 13 appears as plain text with no item
        // selected.
        m_pComboSize->SetCurSel(-1);
        m_pComboSize->SetWindowText(size);
      }
    } else {
      m_pComboSize->SetCurSel(-1);
      m_pComboSize->SetWindowText("");
    }
  }
}

void CFontToolBar::OnUpdateListFontName() {
  if (!m_pComboFont) return;
  m_pComboFont->ResetContent();
  std::string names(size_t(kFontNames) * kFontNameSize, '\0');
  SendCommandToDocument(ID_BRISEL_LIST_FONT, names.data());
  for (int i = 0; i < kFontNames; ++i) {
    const char* name = names.data() + size_t(i) * kFontNameSize;
    // A name may fill its whole slot without a terminator, so the length is bounded by the slot.
    // Slot 3, for example, covers bytes 96 to 127.
    const std::string one(name, strnlen(name, kFontNameSize));
    if (one.empty()) continue;
    const int index = m_pComboFont->AddString(one.c_str());
    if (index >= 0) m_pComboFont->SetItemData(index, 4);
  }
}

// ---------------------------------------------------------------- choices

void CFontToolBar::SendTextStyle(int nMask) {
  m_pTextStyle->m_nMask = nMask;
  SendCommandToDocument(ID_BRISEL_MODIFY_TEXTSTYLE, m_pTextStyle);
}

int CFontToolBar::SizeFieldValue() { return m_pComboSize ? plandor::FieldNumber(*m_pComboSize) : 0; }

void CFontToolBar::OnUpdateFontName() {
  CString face;
  // At CBN_SELCHANGE the edit field still holds the old text, so the choice is taken from the list
  // item.
  if (!m_pComboFont || !plandor::SelectedItemText(*m_pComboFont, face)) return;
  m_pTextStyle->SetFace(face);
  SendTextStyle(CTextStyle::FACE);
  UpdateData(FALSE);
}

void CFontToolBar::OnEditUpdateSizeFont() {
  if (m_pComboSize) plandor::KeepDigits(*m_pComboSize);
}

void CFontToolBar::OnUpdateSizeFont() {
  CString text;
  if (!m_pComboSize || !plandor::SelectedItemText(*m_pComboSize, text)) return;
  m_pTextStyle->m_nSize = plandor::LeadingNumber(text);
  SendTextStyle(CTextStyle::SIZE);
  UpdateData(FALSE);
}

// A typed size raises no CBN_SELCHANGE; the Return key is what sends it. The message still goes on
// to the base class.
BOOL CFontToolBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_pComboSize) {
    m_pTextStyle->m_nSize = SizeFieldValue();
    SendTextStyle(CTextStyle::SIZE);
    UpdateData(FALSE);
  }
  return CBaseToolBar::PreTranslateMessage(pMsg);
}

void CFontToolBar::OnSelColorFont() {
  CColorDialog dialog(m_pTextStyle->m_crText, CC_FULLOPEN, nullptr);
  if (dialog.DoModal() != IDOK) return;
  m_pTextStyle->m_crText = dialog.GetColor() & 0xFFFFFF;
  SendTextStyle(CTextStyle::TEXT_COLOR);
  UpdateData(FALSE);
}

void CFontToolBar::OnSelBkColorFont() {
  if (!m_pColorBkFont) return;
  UINT row = 0, column = 0;
  m_pColorBkFont->GetCurSel(row, column);
  CTextStyle& s = *m_pTextStyle;
  // A position outside the colour grid stands for no background, which sets the mode to 1
  // (transparent).
  if (row < m_pColorBkFont->GetRows() && column < m_pColorBkFont->GetColumns()) {
    s.m_crBk = m_pColorBkFont->GetColor();
    // A colour would not show behind transparent text, so mode 1 is first changed to 2 (opaque)
    // and sent by itself; the colour follows as a second command. In mode 2 only the colour is
    // sent.
    if (s.m_nBkMode == 1) {
      s.m_nBkMode = 2;
      SendTextStyle(CTextStyle::BK_MODE);
    }
    SendTextStyle(CTextStyle::BK_COLOR);
  } else {
    s.m_nBkMode = 1;
    SendTextStyle(CTextStyle::BK_MODE);
  }
  UpdateData(FALSE);
}

// ---------------------------------------------------------------- command states

void CFontToolBar::SetAttributeCheck(CCmdUI* pCmdUI, int nMask, BOOL bOn) {
  // A clear mask bit means the style gives no single value for the attribute, and the button gets
  // the third, undetermined state (2).
  if (m_pTextStyle->m_nMask & nMask) pCmdUI->SetCheck(bOn ? 1 : 0);
  else pCmdUI->SetCheck(2);
}

void CFontToolBar::OnUpdateWidthFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::BOLD, m_pTextStyle->m_bBold);
}

void CFontToolBar::OnUpdateItalicFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::ITALIC, m_pTextStyle->m_bItalic);
}

void CFontToolBar::OnUpdateUnderlineFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::UNDERLINE, m_pTextStyle->m_bUnderline);
}

void CFontToolBar::OnUpdateStrikeFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::STRIKEOUT, m_pTextStyle->m_bStrikeOut);
}

// The three alignment buttons share one mask bit: with it set at most one is checked, with it
// clear all three are undetermined.
void CFontToolBar::OnUpdateLAlignFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::ALIGN, m_pTextStyle->m_nAlign == 0);
}

void CFontToolBar::OnUpdateCAlignFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::ALIGN, m_pTextStyle->m_nAlign == 1);
}

void CFontToolBar::OnUpdateRAlignFontUI(CCmdUI* pCmdUI) {
  SetAttributeCheck(pCmdUI, CTextStyle::ALIGN, m_pTextStyle->m_nAlign == 2);
}

// The colour items have ON_CONTROL handlers rather than ON_COMMAND ones, and MFC can disable an
// item without a command handler; enabling it explicitly prevents that.
void CFontToolBar::OnUpdateEnable(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
