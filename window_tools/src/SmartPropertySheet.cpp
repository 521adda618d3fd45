// The property sheet laid out from a dialog template.
#include "ostrel/SmartPropertySheet.h"

#include "ostrel/SmartPropertyPage.h"

#include <afxcmn.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kStandardButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
constexpr int kPlaceholder = IDC_SMARTSHEET_PLACEHOLDER;

CRect RectOf(const SDlgItemTemplate& item) { return CRect(item.x, item.y, item.x + item.cx, item.y + item.cy); }

// An edge beyond the centre moves by the growth.
void MoveEdges(short& from, short& extent, int centre, int growth) {
  // With centre 100 and growth 20, an item from 10 to 50 stays, one from 120 to 150 moves to 140
  // to 170, and one from 80 to 150 stretches to 170. An edge exactly on the centre stays put.
  int low = from, high = from + extent;
  if (low > centre) low += growth;
  if (high > centre) high += growth;
  from = short(low);
  extent = short(high - low);
}

}  // namespace

IMPLEMENT_DYNAMIC(CSmartPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CSmartPropertySheet, CPropertySheet)
  ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CSmartPropertySheet::CSmartPropertySheet(UINT nTemplateID, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet("", pParentWnd, iSelectPage),
      m_nTemplateID(nTemplateID),
      m_pTemplate(std::make_unique<CDlgTemplate>(nTemplateID)) {}

CSmartPropertySheet::~CSmartPropertySheet() = default;

// The order matters: controls must exist before ExecuteDlgInit and UpdateData fill them, and the
// template must be in pixels before it is compared with page sizes. With an empty template the
// framework's own layout stays and the sheet is just centred.
BOOL CSmartPropertySheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  const bool withTemplate = !m_pTemplate->IsEmpty();
  if (withTemplate) {
    CreateControls();
    DestroyUnusedButtons();
    // From here on the pages' handlers accept this sheet, which ResizeWindowsFromTemplate relies
    // on to place them.
    m_bInited = TRUE;
  }
  if (!ExecuteDlgInit(MAKEINTRESOURCE(m_nTemplateID))) return FALSE;
  if (!UpdateData(FALSE)) {
    // The system ends a sheet whose controls refuse their data with 3.
    EndDialog(3);
    return FALSE;
  }
  if (withTemplate) {
    SetWindowText(m_pTemplate->m_strTitle);
    MapTemplateCoords();
    ResizeTemplate(GetPagesMinSize());
    ResizeWindowsFromTemplate();
    SetControlsLayout();
  }
  CenterWindow();
  return TRUE;
}

void CSmartPropertySheet::CreateControls() {
  CFont* font = GetFont();
  for (int i = int(m_pTemplate->GetControlCount()) - 1; i >= 0; --i) {
    const SDlgItemTemplate* item = m_pTemplate->GetControlOnPos(WORD(i));
    // The placeholder only reserves the area of the tab control, so it gets no window.
    if (!item || item->id == kPlaceholder) continue;
    CString text = item->strText;
    // A nonzero text identifier replaces the template's own text with a string resource.
    if (item->dwTextID) text.LoadString(item->dwTextID);
    // A control the framework already made, such as the OK button, keeps its window and takes just
    // the new caption; creating it again would give two children one identifier.
    if (CWnd* child = GetDlgItem(item->id)) {
      child->SetWindowText(text);
      continue;
    }
    const void* creation = item->creationData.empty() ? nullptr : item->creationData.data();
    // The controls start with no size; SetControlsLayout places them once the template is in
    // pixels.
    HWND control = ::CreateWindowEx(item->dwExtendedStyle, item->strClass, text, item->style | WS_CHILD | WS_VISIBLE,
                                    0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(INT_PTR(item->id)),
                                    AfxGetInstanceHandle(), const_cast<void*>(creation));
    // A new control does not take its parent's font by itself, and MapTemplateCoords measures with
    // the sheet's font.
    if (control && font) ::SendMessage(control, WM_SETFONT, WPARAM(font->GetSafeHandle()), FALSE);
  }
}

void CSmartPropertySheet::DestroyUnusedButtons() {
  for (UINT id : kStandardButtons) {
    // A standard button stays only if the template lists it: without an ID_APPLY_NOW item, the
    // Apply button is destroyed.
    if (m_pTemplate->GetControlOnID(id)) continue;
    if (CWnd* button = GetDlgItem(id)) button->DestroyWindow();
  }
}

// Dialog units of the sheet's font to pixels, in place.
void CSmartPropertySheet::MapTemplateCoords() {
  CClientDC dc(this);
  CFont* previous = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
  const CSize letters = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  if (previous) dc.SelectObject(previous);
  // Averages the 52 letters with rounding: 312 pixels give (12 + 1) / 2 = 6. With a text height of
  // 13, x = 40 becomes 40 * 6 / 4 = 60 and y = 16 becomes 16 * 13 / 8 = 26. A second run would
  // scale the pixels again, so OnInitDialog calls this once.
  const int width = (letters.cx / 26 + 1) / 2, height = metrics.tmHeight;
  auto horizontal = [width](short& v) { v = short(v * width / 4); };
  auto vertical = [height](short& v) { v = short(v * height / 8); };
  horizontal(m_pTemplate->m_x), horizontal(m_pTemplate->m_cx);
  vertical(m_pTemplate->m_y), vertical(m_pTemplate->m_cy);
  for (WORD i = 0; i < m_pTemplate->GetControlCount(); ++i) {
    SDlgItemTemplate* item = m_pTemplate->GetControlOnPos(i);
    horizontal(item->x), horizontal(item->cx);
    vertical(item->y), vertical(item->cy);
  }
}

// Takes the largest width and the largest height separately: pages of 200 by 100 and 150 by 180
// give 200 by 180. Pages without a window are passed over, so a page created later reports its
// size through ResizeForPage.
CSize CSmartPropertySheet::GetPagesMinSize() {
  CSize size(0, 0);
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (!page || !page->GetSafeHwnd()) continue;
    CSize pageSize;
    if (page->IsKindOf(RUNTIME_CLASS(CSmartPropertyPage))) {
      MINMAXINFO info{};
      page->SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&info));
      pageSize = CSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    } else {
      CRect window;
      page->GetWindowRect(&window);
      pageSize = window.Size();
    }
    size.cx = std::max(size.cx, pageSize.cx);
    size.cy = std::max(size.cy, pageSize.cy);
  }
  return size;
}

CRect CSmartPropertySheet::PlaceholderRect() {
  const SDlgItemTemplate* placeholder = m_pTemplate->GetControlOnID(kPlaceholder);
  return placeholder ? RectOf(*placeholder) : CRect(0, 0, 0, 0);
}

void CSmartPropertySheet::ResizeTemplate(CSize size) {
  CTabCtrl* tab = GetTabControl();
  if (!tab) return;
  CRect needed(0, 0, size.cx, size.cy);
  // Turns the page area into the full tab control rectangle, with room for tabs and borders.
  tab->AdjustRect(TRUE, &needed);
  const CRect placeholder = PlaceholderRect();
  // The template grows but never shrinks. If 320 by 240 is needed and the placeholder is 300 by
  // 250, dx is 20 and dy is 0; a repeated call with the same size then finds the width already
  // there and adds nothing.
  const int dx = std::max(0, needed.Width() - placeholder.Width());
  const int dy = std::max(0, needed.Height() - placeholder.Height());
  m_pTemplate->m_cx = short(m_pTemplate->m_cx + dx);
  m_pTemplate->m_cy = short(m_pTemplate->m_cy + dy);
  // Taken from the copy made before the loop, because the placeholder is itself one of the items
  // that change. Its edges lie on both sides of the centre, so it stretches while controls beside
  // it move.
  const CPoint centre = placeholder.CenterPoint();
  for (WORD i = 0; i < m_pTemplate->GetControlCount(); ++i) {
    SDlgItemTemplate* item = m_pTemplate->GetControlOnPos(i);
    MoveEdges(item->x, item->cx, centre.x, dx);
    MoveEdges(item->y, item->cy, centre.y, dy);
  }
}

void CSmartPropertySheet::ResizeWindowsFromTemplate() {
  // The template holds the client size, so the frame and caption are added for the window.
  CRect window(0, 0, m_pTemplate->m_cx, m_pTemplate->m_cy);
  ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (CTabCtrl* tab = GetTabControl()) tab->MoveWindow(PlaceholderRect());
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    // The zero position and size in the call below are dummies: OnWindowPosChanging replaces them
    // with the rectangle from GetPagePos. A plain page has no such handler and would shrink to
    // nothing, so it is left out.
    if (page && page->GetSafeHwnd() && page->IsKindOf(RUNTIME_CLASS(CSmartPropertyPage)))
      page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CSmartPropertySheet::SetControlsLayout() {
  for (WORD i = 0; i < m_pTemplate->GetControlCount(); ++i) {
    const SDlgItemTemplate* item = m_pTemplate->GetControlOnPos(i);
    if (item->id == kPlaceholder) continue;
    if (CWnd* child = GetDlgItem(item->id)) child->MoveWindow(RectOf(*item));
  }
}

void CSmartPropertySheet::GetPagePos(CPoint& position, CSize& size) {
  CRect area = PlaceholderRect();
  // The reverse of the adjustment in ResizeTemplate: from the tab control's rectangle to the area
  // left for a page.
  if (CTabCtrl* tab = GetTabControl()) tab->AdjustRect(FALSE, &area);
  position = area.TopLeft();
  size = area.Size();
}

// Called while a page is being created. The creation data gives the size the page asks for;
// without it the page's window is measured, and with neither only the existing pages count.
void CSmartPropertySheet::ResizeForPage(CSmartPropertyPage* pPage, CREATESTRUCTA* pCreate) {
  CSize size = GetPagesMinSize();
  CSize page(0, 0);
  if (pCreate) {
    page = CSize(pCreate->cx, pCreate->cy);
  } else if (pPage && pPage->GetSafeHwnd()) {
    CRect window;
    pPage->GetWindowRect(&window);
    page = window.Size();
  }
  size.cx = std::max(size.cx, page.cx);
  size.cy = std::max(size.cy, page.cy);
  ResizeTemplate(size);
  ResizeWindowsFromTemplate();
  SetControlsLayout();
}

void CSmartPropertySheet::OnOK() {
  // When a control refuses its data the command is not passed on, so the sheet stays open.
  if (UpdateData(TRUE)) Default();
}

void CSmartPropertySheet::Default() {
  const MSG* current = GetCurrentMessage();
  // For a button's command, lParam is the button's window. Zero or a dead handle leaves
  // m_nModalResult as it was.
  HWND button = current ? reinterpret_cast<HWND>(current->lParam) : nullptr;
  if (button && ::IsWindow(button)) {
    const LRESULT code = ::SendMessage(button, WM_GETDLGCODE, 0, 0);
    const DWORD style = DWORD(::GetWindowLong(button, GWL_STYLE)) & 0x0F;
    if ((code & 0x2010) && (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON || style == BS_USERBUTTON))
      m_nModalResult = ::GetDlgCtrlID(button);
  }
  CPropertySheet::Default();
  // A modeless sheet that OK ended goes, as the framework's sheet does.
  if (m_bModeless && m_hWnd && ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0) DestroyWindow();
}
