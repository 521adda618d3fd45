// The font dialogs over a formatted text.
#include "ostrel/DlgFont.h"

#include "ostrel/OsFunctions.h"

#include "OstrelDialogIds.h"

#include <controls/CommonDialogIds.h>

#include <iterator>

namespace {

// Screen and printer fonts, help, our template, start from the font
// description, effects, Apply, scalable TrueType fonts only.
constexpr DWORD kFontFlags = 0x00060357;

constexpr UINT kAlignIds[] = {IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT};
// Matches kAlignIds index by index. The three bits together make the mask 0x07 that OnAlignment
// clears.
constexpr long kAlignBits[] = {0x01, 0x02, 0x04};

// What a view-only dialog disables, whatever the platform enabled again.
constexpr UINT kInputIds[] = {cmb1, cmb2, cmb3, cmb4, IDC_FONT_BKCOLOR, chx1, chx2, IDC_FONT_OPAQUE,
                              IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT, IDOK, psh3};

// Modes 4 and 8 get the view template; TemplateExOf makes the same split and must stay in step.
UINT TemplateOf(long lMode) { return (lMode == 4 || lMode == 8) ? IDD_OSTREL_FONT_VIEW : IDD_OSTREL_FONT; }

UINT TemplateExOf(long lMode, int bShowPositions) {
  if (lMode == 4 || lMode == 8) return bShowPositions ? IDD_OSTREL_FONTEX_VIEW : IDD_OSTREL_FONTEX_NOPOS_VIEW;
  return bShowPositions ? IDD_OSTREL_FONTEX : IDD_OSTREL_FONTEX_NOPOS;
}

// Finds the first item whose data equals the value, or CB_ERR. Colours and sizes are looked up
// this way, so the shown text plays no part.
int FindItemData(CWnd* pList, DWORD_PTR data) {
  const int count = int(pList->SendMessage(CB_GETCOUNT));
  for (int i = 0; i < count; ++i)
    if (DWORD_PTR(pList->SendMessage(CB_GETITEMDATA, WPARAM(i))) == data) return i;
  return CB_ERR;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgFont, CFontDialog)

BEGIN_MESSAGE_MAP(CDlgFont, CFontDialog)
  ON_WM_PAINT()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_MESSAGE(WM_COMPAREITEM, OnOwnerItem)
  ON_MESSAGE(WM_DELETEITEM, OnOwnerItem)
  ON_CONTROL(BN_CLICKED, IDC_FONT_OPAQUE, OnOpaque)
  ON_CONTROL(CBN_SELCHANGE, IDC_FONT_BKCOLOR, OnBackgroundColor)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ALIGN_LEFT, IDC_ALIGN_RIGHT, OnAlignment)
END_MESSAGE_MAP()

CDlgFont::CDlgFont(long lMode, CFormatText* pText, LOGFONTA* pLogFont, CWnd* pParentWnd)
    : CDlgFont(lMode, pText, pLogFont, pParentWnd, TemplateOf(lMode)) {}

// Works on a copy of the caller's text, which stays as it was until GetDataText is called. Without
// a pLogFont the description is built from that copy in m_lf, so lpLogFont is valid for SelectSize
// and OnOK in either case.
CDlgFont::CDlgFont(long lMode, CFormatText* pText, LOGFONTA* pLogFont, CWnd* pParentWnd, UINT nTemplate)
    : CFontDialog(pLogFont, kFontFlags, nullptr, pParentWnd), m_lMode(lMode) {
  if (pText) {
    m_Text = *pText;
    m_Text.PurgeFont();
  }
  if (!pLogFont) {
    m_Text.SetStructFont(&m_lf);
    m_cf.lpLogFont = &m_lf;
  }
  m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  m_cf.rgbColors = m_Text.m_dwTextColor;
  // The template is looked up in this module's resources, not in those of the platform's dialog
  // library.
  m_cf.hInstance = tv::ThisModule();
  m_cf.lpTemplateName = MAKEINTRESOURCE(nTemplate);
}

void CDlgFont::GetDataText(CFormatText* pText) {
  if (pText) *pText = m_Text;
}

// The base class goes first because it fills the colour and size lists that the next steps copy
// and search. Disabling the inputs comes after the steps that enable or tick controls, so a
// view-only dialog ends up locked.
BOOL CDlgFont::OnInitDialog() {
  CFontDialog::OnInitDialog();
  CloneColorList();
  m_Opaque.SubclassDlgItem(IDC_FONT_OPAQUE, this);
  // Bit 0x04 of the style is the opaque background; without it the background colour has no use
  // and its list is off.
  if (m_Text.m_lStyle & 0x04)
    m_Opaque.SetCheck(BST_CHECKED);
  else if (CWnd* background = GetDlgItem(IDC_FONT_BKCOLOR))
    background->EnableWindow(FALSE);
  SelectSize();
  CheckFormatRadio(kAlignIds, kAlignBits, 3);
  if (IsViewOnly(m_lMode)) DisableInputs();
  CenterWindow();
  return TRUE;
}

// The background list shows exactly the colours of the text colour list,
// whatever the platform put in it.
void CDlgFont::CloneColorList() {
  CWnd* colors = GetDlgItem(IDC_FONT_TEXTCOLOR);
  CWnd* background = GetDlgItem(IDC_FONT_BKCOLOR);
  if (!colors || !background) return;
  background->SendMessage(CB_RESETCONTENT);
  const int count = int(colors->SendMessage(CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    CString text;
    const int length = int(colors->SendMessage(CB_GETLBTEXTLEN, WPARAM(i)));
    // An item without text is still added, with an empty string, so that its colour is not lost
    // from the copy.
    if (length > 0) {
      colors->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text.GetBuffer(length + 1)));
      text.ReleaseBuffer(length);
    }
    const LRESULT at = background->SendMessage(CB_ADDSTRING, 0, LPARAM(static_cast<const char*>(text)));
    // The colour is attached at the position CB_ADDSTRING returned, not at i, because a sorted
    // list may put the item elsewhere.
    background->SendMessage(CB_SETITEMDATA, WPARAM(at), colors->SendMessage(CB_GETITEMDATA, WPARAM(i)));
  }
  // An unknown text colour leaves the selection as it is. For the background, CB_ERR is passed on
  // and clears the selection.
  const int text = FindItemData(colors, m_Text.m_dwTextColor);
  if (text != CB_ERR) colors->SendMessage(CB_SETCURSEL, WPARAM(text));
  background->SendMessage(CB_SETCURSEL, WPARAM(FindItemData(background, m_Text.m_dwBkColor)));
}

// The description's height holds the text's size in points.
void CDlgFont::SelectSize() {
  CWnd* sizes = GetDlgItem(IDC_FONT_SIZE);
  if (!sizes) return;
  // A size missing from the list is written into the box as a number instead.
  const int index = FindItemData(sizes, DWORD_PTR(m_cf.lpLogFont->lfHeight));
  if (index != CB_ERR)
    sizes->SendMessage(CB_SETCURSEL, WPARAM(index));
  else
    SetDlgItemInt(IDC_FONT_SIZE, UINT(m_cf.lpLogFont->lfHeight));
}

// Ticks the button of the first bit found and stops, so a format with several of the bits still
// shows one choice. With none of them set no button is ticked.
void CDlgFont::CheckFormatRadio(const UINT* pIds, const long* pBits, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    if (m_Text.m_lFormat & pBits[i]) {
      CheckDlgButton(pIds[i], BST_CHECKED);
      return;
    }
  }
}

// The templates differ in their controls, so an id that is absent is skipped.
void CDlgFont::DisableInputs() {
  for (UINT id : kInputIds)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
}

void CDlgFont::SetFormatBits(long lSet, long lClearMask) {
  // Clearing the group before setting makes the choices exclude each other: format 0x41 with lSet
  // 0x02 and mask 0x07 becomes 0x42, and the bit 0x40 outside the mask survives.
  m_Text.m_lFormat = (m_Text.m_lFormat & ~lClearMask) | lSet;
  RepaintSample();
}

void CDlgFont::RepaintSample() { OS_InvalidateFont(this, GetDlgItem(IDC_FONT_SAMPLE)); }

void CDlgFont::OnOpaque() {
  const bool opaque = m_Opaque.GetCheck() == BST_CHECKED;
  if (opaque)
    m_Text.m_lStyle |= 0x04;
  else
    m_Text.m_lStyle &= ~0x04L;
  if (CWnd* background = GetDlgItem(IDC_FONT_BKCOLOR)) background->EnableWindow(opaque);
  RepaintSample();
}

void CDlgFont::OnBackgroundColor() {
  CWnd* background = GetDlgItem(IDC_FONT_BKCOLOR);
  const int index = int(background->SendMessage(CB_GETCURSEL));
  // Without a selection the former colour stays.
  if (index != CB_ERR) m_Text.m_dwBkColor = DWORD(background->SendMessage(CB_GETITEMDATA, WPARAM(index)));
  RepaintSample();
}

// The subtraction needs the three alignment ids to be consecutive and in the order of kAlignBits.
void CDlgFont::OnAlignment(UINT nID) { SetFormatBits(kAlignBits[nID - IDC_ALIGN_LEFT], 0x07); }

// The background list's items are drawn, measured, compared and deleted
// as the text colour list's, so both show the same swatches.
void CDlgFont::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // Default passes on the current message with its original lParam, which points to this same
  // structure, so the changed CtlID reaches the platform's handler.
  if (nIDCtl == IDC_FONT_BKCOLOR) lpDrawItemStruct->CtlID = IDC_FONT_TEXTCOLOR;
  Default();
}

void CDlgFont::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (nIDCtl == IDC_FONT_BKCOLOR) lpMeasureItemStruct->CtlID = IDC_FONT_TEXTCOLOR;
  Default();
}

LRESULT CDlgFont::OnOwnerItem(WPARAM wParam, LPARAM lParam) {
  if (wParam == IDC_FONT_BKCOLOR && lParam) {
    // The two structures are different types, so the message must decide which one lParam points
    // to.
    const MSG* current = GetCurrentMessage();
    if (current->message == WM_COMPAREITEM)
      reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->CtlID = IDC_FONT_TEXTCOLOR;
    else
      reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->CtlID = IDC_FONT_TEXTCOLOR;
  }
  return Default();
}

void CDlgFont::OnPaint() {
  // Created before the early return, because its constructor and destructor validate the window;
  // without them WM_PAINT would keep coming.
  CPaintDC dc(this);
  CWnd* sample = GetDlgItem(IDC_FONT_SAMPLE);
  if (!sample) return;
  if (CWnd* colors = GetDlgItem(IDC_FONT_TEXTCOLOR)) {
    // The message map has no handler for a change of the text colour, so the selection is read
    // here at each paint, before the sample is drawn.
    const int index = int(colors->SendMessage(CB_GETCURSEL));
    if (index != CB_ERR) m_Text.m_dwTextColor = DWORD(colors->SendMessage(CB_GETITEMDATA, WPARAM(index)));
  }
  LOGFONTA lf{};
  GetCurrentFont(&lf);
  m_Text.PaintRect(&dc, &lf, sample);
}

// Moves the result into m_Text. The base call comes first, since the fields read below are the
// platform's answer.
void CDlgFont::OnOK() {
  CFontDialog::OnOK();
  const LOGFONTA& lf = *m_cf.lpLogFont;
  // Keeps the opaque bit, which the platform does not know, and rebuilds the others: an opaque
  // bold italic gives 0x04 + 0x10 + 0x08 = 0x1C.
  long style = m_Text.m_lStyle & 0x04;
  if (lf.lfWeight == FW_BOLD) style |= 0x10;
  if (lf.lfStrikeOut) style |= 0x01;
  if (lf.lfUnderline) style |= 0x02;
  if (lf.lfItalic) style |= 0x08;
  m_Text.m_lStyle = style;
  // iPointSize is in tenths of a point: 120 gives 12, and 105 is cut to 10.
  m_Text.m_lPoints = m_cf.iPointSize / 10;
  m_Text.m_strFace = lf.lfFaceName;
  m_Text.m_dwTextColor = m_cf.rgbColors;
  // Comes last so that the measuring sees the new face, size and style.
  m_Text.CalcRectText();
}

// ---------------------------------------------------------------- CDlgFontEx

namespace {

constexpr UINT kPlaceIds[] = {IDC_POS_LEFT, IDC_POS_CENTER, IDC_POS_RIGHT, IDC_POS_TOP, IDC_POS_MIDDLE,
                              IDC_POS_BOTTOM};
// Matches kPlaceIds index by index; the first three are the horizontal group, 0x38, the last three
// the vertical one, 0x1C0. OnPosition relies on that split.
constexpr long kPlaceBits[] = {0x08, 0x10, 0x20, 0x40, 0x80, 0x100};

}  // namespace

IMPLEMENT_DYNAMIC(CDlgFontEx, CDlgFont)

BEGIN_MESSAGE_MAP(CDlgFontEx, CDlgFont)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_POS_TOP, IDC_POS_RIGHT, OnPosition)
END_MESSAGE_MAP()

CDlgFontEx::CDlgFontEx(long lMode, CFormatText* pText, LOGFONTA* pLogFont, int bShowPositions, CWnd* pParentWnd)
    : CDlgFont(lMode, pText, pLogFont, pParentWnd, TemplateExOf(lMode, bShowPositions)) {}

BOOL CDlgFontEx::OnInitDialog() {
  const BOOL result = CDlgFont::OnInitDialog();
  m_Top.SubclassDlgItem(IDC_POS_TOP, this);
  m_Left.SubclassDlgItem(IDC_POS_LEFT, this);
  // Only a part of exactly one bit ticks its radio.
  const long horizontal = m_Text.m_lFormat & 0x38, vertical = m_Text.m_lFormat & 0x1C0;
  // Format 0x90 splits into 0x10 and 0x80 and ticks centre and middle. A part such as 0x18 equals
  // no single bit and ticks nothing.
  for (size_t i = 0; i < std::size(kPlaceIds); ++i)
    if (horizontal == kPlaceBits[i] || vertical == kPlaceBits[i]) CheckDlgButton(kPlaceIds[i], BST_CHECKED);
  return result;
}

void CDlgFontEx::DisableInputs() {
  CDlgFont::DisableInputs();
  for (UINT id : kPlaceIds)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
}

// Searches for the id instead of subtracting, since the table does not follow the order of the ids
// in the message range.
void CDlgFontEx::OnPosition(UINT nID) {
  for (size_t i = 0; i < std::size(kPlaceIds); ++i) {
    if (kPlaceIds[i] != nID) continue;
    // Only the clicked button's group is cleared, so the other direction stays: 0x90 with
    // IDC_POS_LEFT becomes 0x88.
    const long group = i < 3 ? 0x38 : 0x1C0;
    SetFormatBits(kPlaceBits[i], group);
  }
}
