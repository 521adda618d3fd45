// The reference list: catalogue articles with their role or state icons and
// a per-list set of columns over widths shared by all reference lists; the
// article selected is shown in the companion windows.
#include "select/ReferenceListCtrl.h"
#include "Decimal.h"
#include "StringOf.h"

#include "select/DisplayFlags.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/ImageWnd.h"
#include "select/PropertyWnd.h"
#include "select/Reference.h"
#include "select/RegistryAccess.h"
#include "select/TechnicalDocumentView.h"

namespace {

// Shows CReference pointers as list rows: the raw pointer is stored as each row's item data, and
// GetReference turns a row number back into it. SetPersistName chooses the column mask,
// PreSubclassWindow builds the columns from it, and ToggleColumn changes both later. Column widths
// live in g_widths, which a list reads when it gains the focus and updates when it loses it; the
// registry copy is written when the last counted list is destroyed. Selection notifications go
// through FollowSelection to the companion windows, and menu commands come back through OnCommand,
// which handles them or posts them to the parent.
constexpr const char* kUserSelectKey = "Software\\Quenor\\TovrenPlan\\Select";

struct Column {
  WORD bit;
  UINT heading;
  int width;  // index into the shared widths
  int format;
};
// Table order is the left-to-right order on screen. GetColumnIndex stops at the first entry whose
// bit is not below the one asked for, so its count is right only while the entries stand in
// ascending bit order. The two count columns share width slot 5.
const Column kColumns[] = {
    {REFCOL_NAME, 26246, 0, LVCFMT_LEFT},     {REFCOL_LOCAL, 26487, 1, LVCFMT_LEFT},
    {REFCOL_LABEL, 26247, 2, LVCFMT_LEFT},    {REFCOL_EANBASE, 26249, 4, LVCFMT_RIGHT},
    {REFCOL_EAN, 26248, 3, LVCFMT_RIGHT},     {REFCOL_COUNT, 26250, 5, LVCFMT_RIGHT},
    {REFCOL_GROUPCOUNT, 26344, 5, LVCFMT_RIGHT},
};

// Reference, local reference, label, numeric reference, numeric base, count.
const char* const kWidthNames[6] = {"dwReferenceWidth",        "dwLocalReferenceWidth", "dwReferenceLabelWidth",
                                    "dwNumericReferenceWidth", "dwBaseNumericWidth",    "dwReferenceCountWidth"};
// Used for a width the registry does not hold. g_widths starts with the same numbers, so the lists
// have usable widths even when the key cannot be opened.
const int kWidthDefaults[6] = {82, 70, 362, 70, 70, 54};
int g_widths[6] = {82, 70, 362, 70, 70, 54};
// Counts lists that have a window, not list objects. Zero is what lets the constructor read the
// widths and OnDestroy write them.
int g_lists = 0;

// A bitmap's position here becomes its image index, and GetImageIndex, CheckReference and
// MarkReference use those indexes as literals: 26415 is image 4 and 26424 is image 7. Add new
// icons at the end.
const UINT kIcons[] = {26400, 26430, 26027, 26449, 26415, 26419, 26418, 26424, 26444, 26445, 26446};

// The commands of the context menu.
enum : UINT {
  ID_REFLIST_CHOOSE = 26252,
  ID_REFLIST_REMOVE = 26264,
  ID_REFLIST_PAGE_A = 26271,
  ID_REFLIST_PAGE_B = 26272,
  ID_REFLIST_CHARACT = 26337,
  ID_REFLIST_PICTURE = 26338,
  ID_REFLIST_TECHDOC = 26339,
  ID_REFLIST_PROPERTIES = 26349,
};

// The "Vis" sub-menu: command (and its text) by column bit.
const struct {
  UINT command;
  WORD bit;
} kColumnCommands[] = {{26488, REFCOL_LOCAL}, {26267, REFCOL_LABEL}, {26269, REFCOL_EANBASE},
                       {26268, REFCOL_EAN},   {26270, REFCOL_COUNT}, {26344, REFCOL_GROUPCOUNT}};

// Matches one exact bit, so zero or a combination of bits gives nullptr. ToggleColumn relies on
// this before it calls __builtin_ctz, which is undefined for zero.
const Column* ColumnOf(WORD bit) {
  for (const Column& column : kColumns) {
    if (column.bit == bit) return &column;
  }
  return nullptr;
}

}  // namespace

// With the _EX reflect macros the handler's BOOL decides whether the parent also receives the
// notification; returning TRUE would end it in the list.
BEGIN_MESSAGE_MAP(CReferenceListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_DESTROY()
  ON_NOTIFY_REFLECT_EX(NM_RCLICK, OnRightClick)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CReferenceListCtrl::CReferenceListCtrl() {
  // The registry is read only while no list has a window. Later lists must take g_widths as it
  // stands, or they would undo column resizing done in this session.
  if (g_lists == 0) {
    CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
    if (key.OpenKey(TRUE)) {
      for (int i = 0; i < 6; ++i) {
        DWORD width = static_cast<DWORD>(kWidthDefaults[i]);
        g_widths[i] = key.GetValueData(kWidthNames[i], width, TRUE) ? static_cast<int>(width) : kWidthDefaults[i];
      }
    }
  }
  LoadImages();
}

CReferenceListCtrl::~CReferenceListCtrl() {
  // A list destroyed without its window still leaves the count.
  if (m_counted) --g_lists;
  m_counted = false;
}

int CReferenceListCtrl::SharedWidth(WORD bit) {
  const Column* column = ColumnOf(bit);
  return column ? g_widths[column->width] : 0;
}

int CReferenceListCtrl::ListCount() { return g_lists; }

// White pixels become the transparent mask. The image list starts with room for 8 images and grows
// by 2, which the 11 icons need.
void CReferenceListCtrl::LoadImages() {
  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 2);
  for (UINT id : kIcons) {
    CBitmap bitmap;
    if (bitmap.LoadBitmap(id)) m_images.Add(&bitmap, RGB(255, 255, 255));
  }
}

// Sets only the mask, not the columns of an existing window, so call it before the window is
// attached. Without a stored value the mask is 0x25 or 0x05, depending on m_nCountedDefault. The
// name is also the registry value under which OnDestroy saves the mask.
void CReferenceListCtrl::SetPersistName(const CString& name) {
  m_csPersistName = name;
  DWORD columns = m_nCountedDefault ? 0x25 : 0x05;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  // A failed read may not be relied on to leave the variable alone, so the default is set again.
  // Only the low 16 bits are kept afterwards.
  if (key.OpenKey(TRUE) && !key.GetValueData(name, columns, TRUE)) columns = m_nCountedDefault ? 0x25 : 0x05;
  m_wColumns = static_cast<WORD>(columns & 0xFFFF);
}

// A set bit is not enough for the two count columns: they also need a selection list. Code that
// maps columns to positions must ask here and not test m_wColumns, or its indexes would drift from
// the columns really inserted.
bool CReferenceListCtrl::ShowsColumn(WORD bit) const {
  if (!(m_wColumns & bit)) return false;
  return m_nSelectionList || (bit != REFCOL_COUNT && bit != REFCOL_GROUPCOUNT);
}

// Takes a bit number, not a mask, and counts the shown columns before it. With mask 0x25, bit
// number 5 gives 2 when the columns for 0x01 and 0x04 are both shown. The column asked for need
// not be shown; the result is then where it would be inserted.
int CReferenceListCtrl::GetColumnIndex(int bit) const {
  int index = 0;
  for (const Column& column : kColumns) {
    if (column.bit >= (1 << bit)) break;
    if (ShowsColumn(column.bit)) ++index;
  }
  return index;
}

BOOL CReferenceListCtrl::InsertColumns() {
  int position = 0;
  for (const Column& column : kColumns) {
    if (!ShowsColumn(column.bit)) continue;
    if (InsertColumn(position++, StringOf(column.heading), column.format, g_widths[column.width]) < 0) return FALSE;
  }
  return TRUE;
}

void CReferenceListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // Lists count while they have a window: a page's list that was never
  // shown must not keep the shared widths from being written.
  if (!m_counted) ++g_lists;
  // The flag ties this window to exactly one count, which either OnDestroy or the destructor takes
  // back.
  m_counted = true;
  ModifyStyle(0, LVS_SHOWSELALWAYS);
  SetImageList(&m_images, LVSIL_SMALL);
  // A list that finds a companion without a window makes it again.
  EnsureCompanions();
  // Both companions are made with this list as parent, and only if they have no window yet. The
  // columns come last, so they are inserted only once neither creation has failed.
  CImageWnd* picture = GetImageWnd();
  if (picture && !picture->m_hWnd && !picture->CreatePictureWindow(this)) return;
  CPropertyWnd* charact = GetPropertyWnd();
  if (charact && !charact->m_hWnd) {
    if (!charact->Create(26014, this)) return;
    if (IsShowCharacteristics()) charact->ShowWindow(SW_SHOWNOACTIVATE);
  }
  InsertColumns();
}

CString CReferenceListCtrl::ColumnText(CReference* reference, WORD bit) const {
  CString text;
  switch (bit) {
    case REFCOL_NAME: return reference->GetName();
    case REFCOL_LOCAL: return reference->GetLocalReference();
    case REFCOL_LABEL: return reference->GetLabel();
    case REFCOL_EANBASE: return selectui::Decimal(reference->GetEANBase());
    // Pads with zeros to six digits: 1234 is shown as 001234.
    case REFCOL_EAN: text.Format("%06d", int(reference->GetEAN())); return text;
    case REFCOL_COUNT: return selectui::Decimal(reference->GetCount());
    case REFCOL_GROUPCOUNT:
      // An article without a group leaves the cell empty rather than showing a zero.
      if (CFunctGrp* group = reference->GetContainerFunctGrp()) text = selectui::Decimal(group->GetCount());
      return text;
    default: return text;
  }
}

// An iconMode of -1 means the list's own mode. Mode 0 picks the icon from the status bits and mode
// 1 from the state; -1 comes back when nothing fits.
int CReferenceListCtrl::GetImageIndex(CReference* reference, int iconMode) {
  if (iconMode == -1) iconMode = m_nIconMode;
  if (!reference) return -1;
  if (iconMode == 0) {
    // Bit 0x01 is tested first, so an article with status 0x03 gets image 0, not 1.
    if (reference->GetStatus() & 0x01) return 0;
    if (reference->GetStatus() & 0x02) return 1;
    return -1;
  }
  if (iconMode == 1) {
    switch (static_cast<int>(reference->GetState())) {
      case 0: return 4;
      case 1: return 5;
      case 2: return 6;
      default: return -1;
    }
  }
  return -1;
}

// Rewrites the text of the shown columns from the article and leaves the icon alone. Returns 0 for
// a row out of range or at the first text that cannot be set.
int CReferenceListCtrl::UpdateReference(int row) {
  CReference* reference = GetReference(row);
  if (!reference) return 0;
  if (!SetItemText(row, 0, reference->GetName())) return 0;
  int position = 0;
  for (const Column& column : kColumns) {
    if (!ShowsColumn(column.bit)) continue;
    if (!SetItemText(row, position++, ColumnText(reference, column.bit))) return 0;
  }
  return 1;
}

// Appends at the end of the list. The list view keeps the bare pointer, so the article must
// outlive its row. An index of -1 from GetImageIndex is replaced by image 0.
int CReferenceListCtrl::InsertReference(CReference* reference, int iconMode) {
  if (!reference) return 0;
  const int image = GetImageIndex(reference, iconMode);
  const int row = InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, GetItemCount(), reference->GetName(), 0, 0,
                             image < 0 ? 0 : image, reinterpret_cast<LPARAM>(reference));
  if (row < 0) return 0;
  return UpdateReference(row);
}

int CReferenceListCtrl::RefreshReference(CReference* reference) {
  const int row = FindReference(reference);
  return row < 0 ? 0 : UpdateReference(row);
}

int CReferenceListCtrl::RefreshAll() {
  for (int row = 0; row < GetItemCount(); ++row) {
    if (!UpdateReference(row)) return 0;
  }
  if (GetItemCount() > 0) RedrawItems(0, GetItemCount() - 1);
  Invalidate();
  UpdateWindow();
  return 1;
}

namespace {

// Each of the group's rows: its main article, then every article of the
// status mask 22; 0 at the first failure.
template <class Each>
int ForGroupRows(CFunctGrp* group, Each each) {
  if (!group) return 0;
  CString name;
  CReference* reference = nullptr;
  // A group without a main article is no failure; the loop over the others still runs.
  if (group->GetMainRef(name, reference) && reference && !each(reference)) return 0;
  for (POSITION pos = group->GetRefStartPosition(22); pos;) {
    group->GetNextRef(22, pos, name, reference);
    if (!each(reference)) return 0;
  }
  return 1;
}

}  // namespace

int CReferenceListCtrl::InsertFunctGrp(CFunctGrp* group) {
  return ForGroupRows(group, [&](CReference* reference) { return InsertReference(reference, m_nIconMode); });
}

// RefreshReference gives 0 for an article that has no row, so the refresh stops at the first one
// not in this list.
int CReferenceListCtrl::RefreshFunctGrp(CFunctGrp* group) {
  return ForGroupRows(group, [&](CReference* reference) { return RefreshReference(reference); });
}

CReference* CReferenceListCtrl::GetReference(int row) {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  return reinterpret_cast<CReference*>(GetItemData(row));
}

// Searches from the bottom, so an article with several rows is found at its last one.
int CReferenceListCtrl::FindReference(CReference* reference) {
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    if (GetReference(row) == reference) return row;
  }
  return -1;
}

int CReferenceListCtrl::GetSelectedIndex() { return GetNextItem(-1, LVNI_SELECTED); }

// With nothing selected the index is -1, which GetReference turns into nullptr.
CReference* CReferenceListCtrl::GetSelectedReference() { return GetReference(GetSelectedIndex()); }

CFunctGrp* CReferenceListCtrl::GetSelectedFunctGrp() {
  CReference* reference = GetSelectedReference();
  return reference ? reference->GetContainerFunctGrp() : nullptr;
}

// Appends to the array without emptying it and returns its whole size, so pass an empty array to
// get the number added. A group is added once per qualifying row, so it can appear twice.
int CReferenceListCtrl::GetSelectedFunctGrps(CPtrArray& groups) {
  if (GetSelectedCount() == 0) return 0;
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
    CReference* reference = GetReference(row);
    // Rows with status bit 0x02 are passed over, so selecting only such rows adds no group.
    if (reference && !(reference->GetStatus() & 0x02)) groups.Add(reference->GetContainerFunctGrp());
  }
  return static_cast<int>(groups.GetSize());
}

int CReferenceListCtrl::DeleteRow(int row) { return DeleteItem(row) ? 1 : 0; }

// Destroys the articles as well as the rows, unlike DeleteAllRows, so no other holder may use the
// pointers afterwards. Going from the last row up keeps the remaining row numbers valid.
int CReferenceListCtrl::DeleteAllReferences() {
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    delete GetReference(row);
    if (!DeleteItem(row)) return 0;
  }
  return 1;
}

// The rows go first because the test asks each article for its group. If a row cannot be removed,
// the method returns before the group is deleted.
int CReferenceListCtrl::DeleteFunctGrp(CFunctGrp* group, BOOL deleteGroup) {
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    CReference* reference = GetReference(row);
    if (reference && reference->GetContainerFunctGrp() == group && !DeleteItem(row)) return 0;
  }
  if (deleteGroup) delete group;
  return 1;
}

int CReferenceListCtrl::CheckReference(int row, BOOL enable) {
  CReference* reference = GetReference(row);
  if (!reference) return 0;
  reference->Enable(enable);
  // Image 7 stands for a disabled article whatever its state. An enabled one gets 5 for state 1, 6
  // for state 2 and otherwise 4.
  int image = 7;
  if (enable) {
    const int state = static_cast<int>(reference->GetState());
    image = state == 1 ? 5 : state == 2 ? 6 : 4;
  }
  SetItem(row, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0);
  RedrawItems(row, row);
  return 1;
}

// Changes only the icon, not the article. A missing or disabled article is left as it is and still
// counts as success, so a disabled row keeps its image.
int CReferenceListCtrl::MarkReference(int row, BOOL mark) {
  CReference* reference = GetReference(row);
  if (!reference || reference->IsEnable() != 1) return 1;
  const int state = static_cast<int>(reference->GetState());
  int image = 4;
  // Marked states 0, 1 and 2 show images 8, 9 and 10; unmarking goes back to the images
  // CheckReference uses for an enabled article.
  if (mark)
    image = state == 0 ? 8 : state == 1 ? 9 : state == 2 ? 10 : 4;
  else
    image = state == 1 ? 5 : state == 2 ? 6 : 4;
  SetItem(row, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0);
  RedrawItems(row, row);
  return 1;
}

int CReferenceListCtrl::DeleteAllRows() {
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    if (!DeleteItem(row)) return 0;
  }
  return 1;
}

// ---- The companions follow the selection ----------------------------------------------

void CReferenceListCtrl::FollowSelection(CReference* reference) {
  if (!reference) return;
  const WORD flags = GetDisplayFlags();
  // A companion is updated only if its display flag is set and its window exists; nothing is
  // created here.
  if ((flags & DISPLAY_PICTURE) && GetImageWnd() && GetImageWnd()->m_hWnd) {
    GetImageWnd()->ShowWindow(SW_SHOW);
    GetImageWnd()->Display(reference, FALSE);
  }
  if ((flags & DISPLAY_CHARACT) && GetPropertyWnd() && GetPropertyWnd()->m_hWnd) {
    GetPropertyWnd()->ShowWindow(SW_SHOWNOACTIVATE);
    GetPropertyWnd()->ShowReference(reference);
  }
  if (flags & DISPLAY_TECHDATA) CTechnicalDocumentView::_DisplayTechnicalDocuments(reference->GetId());
}

// Clicking a row that is already selected changes no item state, so OnItemChanged does not react;
// this handler brings the companions up to date in that case.
BOOL CReferenceListCtrl::OnClick(NMHDR*, LRESULT* result) {
  FollowSelection(GetSelectedReference());
  *result = 0;
  return FALSE;  // the parent page gets the click as well
}

BOOL CReferenceListCtrl::OnItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  // Acts only when a row goes from unselected to selected. Focus changes and deselection also
  // arrive here and must not refresh the companions.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
    FollowSelection(GetReference(change->iItem));
  *result = 0;
  return FALSE;
}

// ---- Shared widths -----------------------------------------------------------------

void CReferenceListCtrl::OnSetFocus(CWnd* old) {
  CListCtrl::OnSetFocus(old);
  for (const Column& column : kColumns) {
    // The group count column shares its width slot with the count column. It is left out here and
    // in OnKillFocus so that the two cannot overwrite each other's width. __builtin_ctz turns the
    // mask into the bit number GetColumnIndex expects: 0x04 becomes 2.
    if (column.bit == REFCOL_GROUPCOUNT || !ShowsColumn(column.bit)) continue;
    SetColumnWidth(GetColumnIndex(__builtin_ctz(column.bit)), g_widths[column.width]);
  }
}

void CReferenceListCtrl::OnKillFocus(CWnd* next) {
  for (const Column& column : kColumns) {
    if (column.bit == REFCOL_GROUPCOUNT || !ShowsColumn(column.bit)) continue;
    // Read before the base handler runs; the list that next gains the focus picks the new width up
    // from g_widths.
    const int width = GetColumnWidth(GetColumnIndex(__builtin_ctz(column.bit)));
    if (width != g_widths[column.width]) g_widths[column.width] = width;
  }
  CListCtrl::OnKillFocus(next);
}

void CReferenceListCtrl::OnDestroy() {
  // The shared companion objects stay with the library: a later list makes
  // their windows again when they went with this one.
  if (GetFocus() == this) OnKillFocus(nullptr);
  if (m_counted) --g_lists;
  m_counted = false;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  // The mask is saved by each list that has a name, but the widths only by the last counted one,
  // and only if it has a name and its mask was saved. The count must therefore be lowered before
  // this test.
  if (!m_csPersistName.IsEmpty() && key.OpenKey(TRUE) && key.SetValueData(m_csPersistName, DWORD(m_wColumns)) &&
      g_lists == 0) {
    for (int i = 0; i < 6; ++i) {
      if (!key.SetValueData(kWidthNames[i], DWORD(g_widths[i]))) break;
    }
  }
  CListCtrl::OnDestroy();
}

// ---- The context menu and its commands ------------------------------------------------

int CReferenceListCtrl::PageKind() const {
  // Gives -1 without a frame sheet or when the parent is not a property page, so the menu then
  // treats the list as not being on a user or macro page.
  CFrameSheet* sheet = GetFrameSheet();
  auto* page = DYNAMIC_DOWNCAST(CPropertyPage, GetParent());
  return sheet && page ? sheet->KindOfPage(page) : -1;
}

BOOL CReferenceListCtrl::OnRightClick(NMHDR*, LRESULT* result) {
  ShowContextMenu();
  *result = 0;
  return FALSE;  // the parent page gets the right click as well
}

void CReferenceListCtrl::ShowContextMenu() {
  if (!GetParent()) return;
  const int kind = PageKind();
  const bool ownPage = kind == SELECT_USER || kind == SELECT_MACRO;
  CReference* selected = GetSelectedReference();
  CMenu menu, view;
  menu.CreatePopupMenu();
  view.CreatePopupMenu();
  if (m_nSelectionList && m_nCountedDefault) {
    // On a user or macro page removal is offered even with no selection; elsewhere it needs a
    // selected article without status bit 0x01.
    const bool removable = ownPage || (selected && !(selected->GetStatus() & 0x01));
    menu.AppendMenu(MF_STRING | (removable ? 0 : MF_GRAYED), ID_REFLIST_REMOVE, StringOf(26264));
  } else {
    const bool choosable = selected && selected->IsEnable();
    menu.AppendMenu(MF_STRING | (choosable ? 0 : MF_GRAYED), ID_REFLIST_CHOOSE, StringOf(26398));
  }
  menu.AppendMenu(MF_SEPARATOR);
  for (const auto& entry : kColumnCommands) {
    if (entry.bit == REFCOL_COUNT && !m_nSelectionList) continue;
    if (entry.bit == REFCOL_GROUPCOUNT && kind != SELECT_MACRO) continue;
    view.AppendMenu(MF_STRING | (m_wColumns & entry.bit ? MF_CHECKED : 0), entry.command, StringOf(entry.command));
  }
  // Detach hands the sub-menu to the popup, which destroys it with itself. Without it the CMenu
  // object view would destroy the same handle again.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view.Detach()), StringOf(26265));
  menu.AppendMenu(MF_SEPARATOR);
  const UINT companions = selected && !ownPage ? 0 : MF_GRAYED;
  for (UINT command : {ID_REFLIST_CHARACT, ID_REFLIST_PICTURE, ID_REFLIST_TECHDOC})
    menu.AppendMenu(MF_STRING | companions, command, StringOf(command));
  CPoint cursor;
  ::GetCursorPos(&cursor);
  // This list is the owner window, so the chosen command arrives in OnCommand.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Changes the window's column and the mask together; OnDestroy later saves the mask.
void CReferenceListCtrl::ToggleColumn(WORD bit) {
  const Column* column = ColumnOf(bit);
  if (!column) return;
  const int position = GetColumnIndex(__builtin_ctz(bit));
  if (m_wColumns & bit) {
    // The column must go before its bit is cleared, since ShowsColumn tests that bit. When
    // switching on, the bit is set first for the same reason.
    if (ShowsColumn(bit)) DeleteColumn(position);
    m_wColumns = static_cast<WORD>(m_wColumns & ~bit);
  } else {
    m_wColumns = static_cast<WORD>(m_wColumns | bit);
    // Columns switched on here are left-aligned.
    if (ShowsColumn(bit)) InsertColumn(position, StringOf(column->heading), LVCFMT_LEFT, g_widths[column->width]);
  }
  // A newly inserted column has empty cells, so all the rows are written again.
  RefreshAll();
}

BOOL CReferenceListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  CReference* selected = GetSelectedReference();
  // A command handled here ends here: the list view's default handling
  // would hand it to the page a second time (an article added twice).
  switch (id) {
    case ID_REFLIST_CHOOSE:
    case ID_REFLIST_REMOVE:
    case ID_REFLIST_PAGE_A:
    case ID_REFLIST_PAGE_B:
      // The page adds or removes the articles.
      if (CWnd* page = GetParent()) page->PostMessage(WM_COMMAND, wParam, lParam);
      return TRUE;
    case ID_REFLIST_CHARACT:
      if (selected && GetPropertyWnd() && GetPropertyWnd()->m_hWnd) {
        GetPropertyWnd()->ShowWindow(SW_SHOW);
        GetPropertyWnd()->ShowReference(selected);
      }
      return TRUE;
    case ID_REFLIST_PICTURE:
      if (selected && GetImageWnd() && GetImageWnd()->m_hWnd) {
        GetImageWnd()->ShowWindow(SW_SHOW);
        GetImageWnd()->Display(selected, TRUE);
      }
      return TRUE;
    case ID_REFLIST_TECHDOC:
      if (selected) CTechnicalDocumentView::_DisplayTechnicalDocuments(selected->GetId());
      return TRUE;
    case ID_REFLIST_PROPERTIES:
      if (selected) selected->DisplayProperties();
      return TRUE;
    default:
      for (const auto& entry : kColumnCommands) {
        if (entry.command != id) continue;
        ToggleColumn(entry.bit);
        return TRUE;
      }
      return CListCtrl::OnCommand(wParam, lParam);
  }
}

// ---- Dragging ---------------------------------------------------------------------

void CReferenceListCtrl::OnLButtonUp(UINT flags, CPoint point) {
  // Ends a drag before the base class sees the button release: the image is dropped, the capture
  // given back and the cursor shown again. ShowCursor keeps a counter, so clearing the flag stops
  // a later release from raising it twice.
  if (m_nDragging) {
    CImageList::EndDrag();
    ::ReleaseCapture();
    ::ShowCursor(TRUE);
    m_nDragging = 0;
  }
  CListCtrl::OnLButtonUp(flags, point);
}
