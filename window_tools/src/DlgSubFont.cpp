// CDlgSubFont: the normal-weight font of a dialog's text children.
#include "ostrel/DlgSubFont.h"

#include <cstring>
#include <memory>

namespace {

// Matches the exact class name. A longer name is cut to 15 characters and still equals none of the
// three.
bool TakesTheFont(HWND child) {
  char name[16] = {};
  GetClassName(child, name, sizeof name);
  return std::strcmp(name, "Edit") == 0 || std::strcmp(name, "ComboBox") == 0 || std::strcmp(name, "ListBox") == 0;
}

}  // namespace

CDlgSubFont::CDlgSubFont(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_pFont(nullptr) {}

CDlgSubFont::~CDlgSubFont() { delete m_pFont; }

BOOL CDlgSubFont::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SubclassFont();
  return TRUE;
}

// Makes a normal-weight copy of the dialog's own font. Without a dialog font, or if the copy
// fails, the children keep what they have.
void CDlgSubFont::SubclassFont() {
  const auto dialogFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
  LOGFONT description{};
  if (!dialogFont || !::GetObject(dialogFont, sizeof description, &description)) return;
  description.lfWeight = FW_NORMAL;
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&description)) return;
  // Walks the direct children; windows inside those are not visited.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (TakesTheFont(child)) ::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), FALSE);
  }
  // The children use the new font now: the former one may go.
  delete m_pFont;
  // WM_SETFONT does not hand over ownership, so the font is kept here for as long as the children
  // may draw with it.
  m_pFont = font.release();
}

void CDlgSubFont::SubFontCtrl(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return;
  // With no font made, the null handle puts the control back to the system font.
  const HGDIOBJ font = m_pFont ? m_pFont->GetSafeHandle() : nullptr;
  pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void CDlgSubFont::SubFontCtrl(UINT nID) { SubFontCtrl(GetDlgItem(static_cast<int>(nID))); }
