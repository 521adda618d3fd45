// The behaviour list of a functional group.
#include "select/BehaviorListCtrl.h"

#include "Decimal.h"
#include "ListSetup.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/FunctionalGroup.h"
#include "select/RegistryAccess.h"

namespace {

constexpr UINT kBitmapTicked = 26420, kBitmapEmpty = 26421, kBitmapFace = 26422;
constexpr UINT kHeadingLabel = 26280, kHeadingRequested = 26281, kHeadingSelected = 26282;
const char kSelectKey[] = "Software\\Quenor\\TovrenPlan\\Select";

struct WidthValue {
  const char* name;
  DWORD defaultWidth;
};
// The order is that of the columns: entry 0 gives the width of column 0, and OnDestroy writes the
// widths back by the same index.
const WidthValue kWidths[] = {{"dwBehaviorLabelWidth", 275},
                              {"dwBehaviorRequestedCountWidth", 52},
                              {"dwBehaviorSelectedCountWidth", 67}};

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBehaviorListCtrl, CListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CBehaviorListCtrl::CBehaviorListCtrl() {
  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 2);
  // The order sets the image indexes used by InsertBehavior: 0 empty, 1 ticked, 2 face. White
  // becomes the transparent colour.
  for (UINT id : {kBitmapEmpty, kBitmapTicked, kBitmapFace}) {
    CBitmap bitmap;
    if (bitmap.Attach(::LoadBitmap(tv::ThisModule(), MAKEINTRESOURCE(id)))) m_images.Add(&bitmap, RGB(255, 255, 255));
  }
}

void CBehaviorListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // A subclassed dialog control has its WM_CREATE behind it, so the columns are made here;
  // otherwise OnCreate makes them.
  if (selectui::IsListViewCreated(m_hWnd)) InsertColumns();
}

int CBehaviorListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CListCtrl::OnCreate(create) == -1) return -1;
  InsertColumns();
  return 0;
}

void CBehaviorListCtrl::InsertColumns() {
  SetImageList(&m_images, LVSIL_SMALL);
  CRegistryAccess key(HKEY_CURRENT_USER, kSelectKey);
  if (!key.OpenKey(TRUE)) return;
  DWORD widths[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Each width is preset with its default before the registry is read, and the columns are
    // inserted only once all three widths have been gathered.
    widths[i] = kWidths[i].defaultWidth;
    if (!key.GetValueData(kWidths[i].name, widths[i], TRUE)) return;
  }
  CListCtrl::InsertColumn(0, Text(kHeadingLabel), LVCFMT_LEFT, (int)widths[0]);
  CListCtrl::InsertColumn(1, Text(kHeadingRequested), LVCFMT_RIGHT, (int)widths[1]);
  CListCtrl::InsertColumn(2, Text(kHeadingSelected), LVCFMT_RIGHT, (int)widths[2]);
}

void CBehaviorListCtrl::OnDestroy() {
  // The widths are read before the default handling takes the header away.
  int widths[3];
  for (int i = 0; i < 3; ++i) widths[i] = GetColumnWidth(i);
  CListCtrl::OnDestroy();
  CRegistryAccess key(HKEY_CURRENT_USER, kSelectKey);
  if (!key.OpenKey(TRUE)) return;
  for (int i = 0; i < 3; ++i) {
    if (!key.SetValueData(kWidths[i].name, (DWORD)widths[i])) return;
  }
}

BOOL CBehaviorListCtrl::InsertBehavior(SGroupBehav* behaviour) {
  if (!behaviour) return FALSE;
  // A behaviour marker ("-GrpFict") is not a function the user chooses.
  if (behaviour->csName.Left(1) == "-") return TRUE;
  CString label;
  {
    // The lock covers both the test of the shared database object and its use, and is released
    // before the list is touched.
    CSingleLock lock(&GetSelectLock(), TRUE);
    if (!gpdbAccess || !gpdbAccess->GetBehavLabel(behaviour->csName, label) || label.IsEmpty()) return FALSE;
  }
  const WORD requested = (WORD)behaviour->nRequested, selected = (WORD)behaviour->nSelected;
  // With 2 requested, 1 selected gives the empty box (0) and 2 selected gives the tick (1). A
  // behaviour whose bRequested is not 1 gets the face (2) whatever its counts.
  const int image = behaviour->bRequested == 1 ? (selected >= requested ? 1 : 0) : 2;
  // The row stores the pointer to the group's own structure and does not copy it, so the rows must
  // be refilled or cleared before those structures go.
  const int row = CListCtrl::InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, GetItemCount(), label, 0, 0, image,
                                        (LPARAM)behaviour);
  if (row < 0) return FALSE;
  return SetItemText(row, 1, selectui::Decimal(requested)) && SetItemText(row, 2, selectui::Decimal(selected));
}

BOOL CBehaviorListCtrl::InsertFunctGrp(CFunctGrp* group, BOOL append) {
  // Without append the old rows go even when the group is null, so the list can be emptied that
  // way. The first behaviour that fails ends the filling, and the rows inserted before it stay.
  if (!append) DeleteAllItems();
  if (!group) return FALSE;
  CPtrArray& behaviours = group->GetBehaviorStruct();
  for (INT_PTR i = 0; i < behaviours.GetSize(); ++i) {
    if (!InsertBehavior(static_cast<SGroupBehav*>(behaviours[i]))) return FALSE;
  }
  return TRUE;
}
