// The accessory page: the accessories of one article of the group, greyed
// or marked by the group's rules, the group's content and its functions,
// adding by button, key, double click or drop, and the validation.
#include "select/AccessPage.h"
#include "PageTools.h"

#include "framework/WaitCursor.h"
#include "select/Connection.h"
#include "select/DisplayFlags.h"
#include "select/ExtendedReference.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "sqelta/Query.h"
#include "win32/WinModule.h"

// Lets the user pick accessories for the articles of a functional group. UpdateDisplay loads the
// accessory identifiers into m_arrAccessIds and FillAccessList turns them into rows. ApplyRules
// then greys or marks those rows by index, so the array and the list must stay parallel. Adding
// and removing change the group first, then refill the selection and behaviour lists and ask the
// rules again. The group holds a pointer to the page's identifier array, and OnApply hands the
// finished group over.
IMPLEMENT_DYNCREATE(CAccessPage, CRowDragPage)

namespace {

using namespace selectui;

constexpr UINT kTemplate = 26002;
constexpr UINT kBehaviours = 26045;
constexpr UINT kAccessories = 26062;
constexpr UINT kAdd = 26133;
constexpr UINT kSelection = 26049;
constexpr UINT kRemove = 26136;
constexpr UINT kShow = 26161;
constexpr UINT kInfo = 26603;
// These three are command identifiers: they are answered in OnCommand, while the control
// identifiers above go through the message map.
constexpr UINT kChooseCommand = 26252;
constexpr UINT kRemoveCommand = 26264;
constexpr UINT kShowCommand = 26283;


}  // namespace

BEGIN_MESSAGE_MAP(CAccessPage, CRowDragPage)
  ON_CONTROL(BN_CLICKED, kAdd, OnAddButton)
  ON_CONTROL(BN_CLICKED, kShow, OnShowButton)
  ON_CONTROL(BN_CLICKED, kRemove, OnRemoveButton)
  ON_NOTIFY(NM_CLICK, kAccessories, OnAccessClick)
  ON_NOTIFY(NM_CLICK, kSelection, OnSelectionClick)
  ON_NOTIFY(NM_DBLCLK, kAccessories, OnAccessDoubleClick)
  ON_NOTIFY(LVN_KEYDOWN, kAccessories, OnAccessKeyDown)
  ON_NOTIFY(LVN_KEYDOWN, kSelection, OnSelectionKeyDown)
  ON_NOTIFY(LVN_BEGINDRAG, kAccessories, OnAccessBeginDrag)
  ON_NOTIFY(LVN_ITEMCHANGED, kAccessories, OnAccessItemChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, kSelection, OnSelectionItemChanged)
  ON_NOTIFY(NM_SETFOCUS, kAccessories, OnAccessFocus)
  ON_NOTIFY(NM_SETFOCUS, kSelection, OnSelectionFocus)
  ON_MESSAGE(WM_HELP, OnHelpMessage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CAccessPage::CAccessPage() : CRowDragPage(kTemplate, 0) {
  m_lstAccess.m_nSelectionList = 0;
  // FillAccessList passes this mode along with each accessory it inserts.
  m_lstAccess.m_nIconMode = 1;
  m_lstAccess.SetPersistName("dwAccessAccessFlags");
  m_lstSelection.m_nIconMode = 0;
  m_lstSelection.SetPersistName("dwAccessSelectionFlags");
}

CAccessPage::~CAccessPage() = default;

void CAccessPage::DoDataExchange(CDataExchange* dx) {
  CSelectPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kSelection, m_lstSelection);
  DDX_Control(dx, kBehaviours, m_lstBehav);
  DDX_Control(dx, kAccessories, m_lstAccess);
  DDX_Control(dx, kInfo, m_stcInfo);
}

BOOL CAccessPage::OnInitDialog() {
  CSelectPropertyPage::OnInitDialog();
  m_bUpdate = TRUE;
  return TRUE;
}

// ---- Refreshing ------------------------------------------------------------------

void CAccessPage::ApplyRules(short articleId, bool enableOthers) {
  // The rules answer with row numbers, not article identifiers. With enableOthers every row is
  // enabled first, so rows greyed by an earlier call come back unless they are greyed again;
  // without it the old greying stays and new greying adds to it. A nonzero answer means that no
  // row is greyed, but mandatory rows are marked in both cases.
  CFunctGrp* group = Group();
  if (!group) return;
  CWordArray grey, mandatory;
  const short free = group->CheckRules(articleId, grey, mandatory);
  const int rows = static_cast<int>(m_arrAccessIds.GetSize());
  if (free) {
    if (enableOthers) {
      for (int row = 0; row < rows; ++row) m_lstAccess.CheckReference(row, TRUE);
    }
  } else {
    if (enableOthers) {
      for (int row = 0; row < rows; ++row) m_lstAccess.CheckReference(row, TRUE);
    }
    for (INT_PTR i = 0; i < grey.GetSize(); ++i) {
      // The bound skips row numbers beyond the present list.
      if (grey[i] < rows) m_lstAccess.CheckReference(grey[i], FALSE);
    }
  }
  for (INT_PTR i = 0; i < mandatory.GetSize(); ++i) {
    if (mandatory[i] < rows) m_lstAccess.MarkReference(mandatory[i], TRUE);
  }
}

void CAccessPage::FillAccessList() {
  // A row whose texts failed still holds its article; an article without a
  // row leaves the ids too, which the rules answer by row.
  for (INT_PTR i = 0; i < m_arrAccessIds.GetSize();) {
    // The list takes the new object over when it is inserted. Only when the insert fails and the
    // object is not found in the list is it deleted here, together with its identifier. With
    // identifiers 10, 20, 30 and 20 refused, the array becomes 10, 30 and row 1 stands for 30,
    // which is why i does not advance after RemoveAt.
    auto* accessory = new CExtendedReference(GetConnection(), static_cast<short>(m_arrAccessIds[i]));
    accessory->Get();
    if (!m_lstAccess.InsertReference(accessory, m_lstAccess.m_nIconMode) && m_lstAccess.FindReference(accessory) < 0) {
      delete accessory;
      m_arrAccessIds.RemoveAt(i);
      continue;
    }
    ++i;
  }
}

void CAccessPage::RefillSelection() {
  // The sheet lets go of its current article before the rows go, so that it does not keep pointing
  // to one that is no longer listed.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
  m_lstSelection.DeleteAllRows();
  if (CFunctGrp* group = Group()) {
    m_lstSelection.InsertFunctGrp(group);
    m_lstBehav.InsertFunctGrp(group, FALSE);
  }
}

// Returns 0 only when there is no main article, and OnSetActive then refuses the activation.
// Otherwise the sheet's change level decides how much is redone: below 0 nothing, 0 the selection
// and the rules, 1 also resets the shown article to the main one, 2 or more also reloads the
// accessories.
int CAccessPage::UpdateDisplay() {
  CWaitCursor wait;
  CFrameSheet* sheet = GetFrameSheet();
  CFunctGrp* group = Group();
  CReference* main = GetStaticMainRef();
  if (!main) {
    // Nothing to complete: back one page, but never before the first tab.
    if (sheet && sheet->GetActiveIndex() > 0) sheet->SetActivePage(sheet->GetActiveIndex() - 1);
    return 0;
  }
  SetModified(1);
  // The group keeps the address, so later changes to the array reach its rule check without
  // another call.
  group->SetCheckAccessPtr(&m_arrAccessIds);
  const int change = sheet ? sheet->GetPageChange(2) : -1;
  if (change < 0) return 1;
  if (change >= 2) {
    m_lstAccess.DeleteAllReferences();
    m_arrAccessIds.RemoveAll();
    if (CWordArray* ids = group->GetAccessIds()) {
      for (INT_PTR i = 0; i < ids->GetSize(); ++i) {
        const WORD id = (*ids)[i];
        if (group->GetSansVignetteAccessoire() == 1) {
          // Without sister references: the catalogue row must name none.
          short sister = 0;
          CQuery query(GetConnection());
          // An identifier is kept only when exactly one row is read and its sister is -1; a
          // missing row drops the article just as a named sister does.
          if (query.SelectOne("SELECT nIdSisterRef  FROM Ref  WHERE nIdRef = #SI", int(id), &sister) != 1 ||
              sister != -1)
            continue;
        }
        m_arrAccessIds.Add(id);
      }
    }
    FillAccessList();
  }
  if (change >= 1) {
    m_strShownRef = main->GetName();
    m_nShownRefId = main->GetRefId();
  }
  // The selection is refilled before the rules are asked, and both buttons go off because the
  // refilled list has no chosen row to act on.
  RefillSelection();
  ApplyRules(-1, true);
  GetDlgItem(kRemove)->EnableWindow(FALSE);
  GetDlgItem(kShow)->EnableWindow(FALSE);
  return 1;
}

BOOL CAccessPage::OnSetActive() {
  if (!CSelectPropertyPage::OnSetActive()) return FALSE;
  // OnApply clears m_bUpdate so that the next activation leaves the display as it is; the flag is
  // then set again, so the skip holds for one activation.
  if (m_bUpdate && !UpdateDisplay()) return FALSE;
  m_bUpdate = TRUE;
  return TRUE;
}

BOOL CAccessPage::OnKillActive() {
  // Clearing the change level here means that the next activation redoes only what was marked in
  // the meantime. The accessories of the main article are put back in case those of another
  // article were on show.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->ClearPageChange(2);
  if (CReference* main = GetStaticMainRef()) DisplayAccessories(main);
  CancelDrag();
  return TRUE;
}

int CAccessPage::DisplayAccessories(CReference* article) {
  CFunctGrp* group = Group();
  // Names are compared without regard to case, and an article already on show returns 0 with the
  // list untouched. RemoveSelection, OnShowButton and OnKillActive can therefore call this freely.
  if (!article || !group || article->GetName().CompareNoCase(m_strShownRef) == 0) return 0;
  m_strShownRef = article->GetName();
  m_nShownRefId = article->GetRefId();
  m_lstAccess.DeleteAllReferences();
  m_arrAccessIds.RemoveAll();
  // Status bit 0x01 selects the group's own accessory identifiers; any other article supplies its
  // own. The same bit chooses the form of InitMounting below, so both tests must agree.
  if (article->GetStatus() & 0x01) {
    if (CWordArray* ids = group->GetAccessIds()) m_arrAccessIds.Copy(*ids);
  } else {
    article->GetAccessIds(m_arrAccessIds);
  }
  group->SetCheckAccessPtr(&m_arrAccessIds);
  if (article->GetStatus() & 0x01)
    group->InitMounting();
  else
    group->InitMounting(article->GetRefId(), article->GetProductBehavFamilyId());
  FillAccessList();
  // The rows are freshly made, so nothing has to be enabled again and false is enough.
  if (m_arrAccessIds.GetSize() > 0) ApplyRules(-1, false);
  // The old rows went together with their selection, so there is nothing left to add.
  GetDlgItem(kAdd)->EnableWindow(FALSE);
  return 1;
}

// ---- Adding and removing ------------------------------------------------------------

void CAccessPage::AddAccessory() {
  CFunctGrp* group = Group();
  auto* selected = dynamic_cast<CExtendedReference*>(SelectedOf(m_lstAccess));
  if (group && selected && selected->IsEnable()) {
    // The group gets a copy because the selected object stays with the accessory list.
    CReference* copy = new CExtendedReference(*selected);
    // 18 is 0x12, so bit 0x01 is clear and RemoveSelection does not refuse the article on that
    // account. Its parent is the article whose accessories are on show, which need not be the main
    // one.
    copy->SetStatus(18);
    copy->SetParentId(m_nShownRefId);
    const WORD result = AddToGroup(*group, copy, ADDREF_CHECK_RETRIEVED | ADDREF_LOAD);
    if (!(result & 0x01)) {
      // The group did not take it (an equal article had its count raised).
      if (result == 3) RefillSelection();
      UpdateAddButton(false);
      return;
    }
    CFrameSheet* sheet = GetFrameSheet();
    if (sheet) sheet->SetOutcome(SELECT_ACCESS);
    SetModified(1);
    if (sheet) sheet->MarkPagesChanged(0);
    // The new article's rules are added to the greying already in force; rows greyed before stay
    // grey.
    ApplyRules(copy->GetRefId(), false);
    RefillSelection();
  }
  UpdateAddButton(false);
}

void CAccessPage::RemoveSelection() {
  CFunctGrp* group = Group();
  CReference* selected = SelectedOf(m_lstSelection);
  // An article with status bit 0x01 cannot be removed here; UpdateSelectionButtons disables the
  // button by the same test.
  if (!group || !selected || (selected->GetStatus() & 0x01)) return;
  // Identifier and row are read before the removal, since the article may no longer exist after
  // it.
  const short id = selected->GetRefId();
  const int row = m_lstSelection.GetSelectedIndex();
  // A nonzero result leaves the article in the list and its row is only redrawn. With 0 it is
  // gone: the list is refilled, and if its accessories were on show the page returns to those of
  // the main article.
  if (group->RemoveReference(selected, 1, 1, 1) != 0) {
    m_lstSelection.UpdateReference(row);
  } else {
    RefillSelection();
    if (id == m_nShownRefId) DisplayAccessories(GetStaticMainRef());
    GetDlgItem(kRemove)->EnableWindow(FALSE);
  }
  CFrameSheet* sheet = GetFrameSheet();
  if (sheet) sheet->MarkPagesChanged(0);
  // Removing an article can lift a restriction, so all rows are enabled before the remaining rules
  // grey them again.
  ApplyRules(-1, true);
  // The branch that only redraws the row has not touched the behaviour counts, so they are
  // refreshed here.
  m_lstBehav.InsertFunctGrp(group, FALSE);
  if (sheet) sheet->SetOutcome(SELECT_ACCESS);
  SetModified(1);
}

// ---- Buttons, lists and keys ----------------------------------------------------------

void CAccessPage::UpdateAddButton(bool pointer) {
  UpdateChooseButtonOf(GetDlgItem(kAdd), m_lstAccess, pointer);
}

void CAccessPage::UpdateSelectionButtons() {
  CReference* selected = SelectedOf(m_lstSelection);
  CWordArray ids;
  GetDlgItem(kRemove)->EnableWindow(selected && !(selected->GetStatus() & 0x01));
  // Showing accessories needs an article that has at least one of them.
  GetDlgItem(kShow)->EnableWindow(selected && selected->GetAccessIds(ids) && ids.GetSize() > 0);
}

void CAccessPage::ShowArticle(CReference* article) {
  if (article) {
    if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(article);
    if (IsShowPicture()) DisplayReferencePicture(article, FALSE);
  }
  // The text control is attached last in DoDataExchange, so a list can notify before it has a
  // window. A null article clears the text.
  if (m_stcInfo.m_hWnd) m_stcInfo.SetWindowText(article ? article->GetInfoProduit() : CString());
}

void CAccessPage::OnAddButton() { AddAccessory(); }
void CAccessPage::OnShowButton() {
  if (CReference* selected = SelectedOf(m_lstSelection)) DisplayAccessories(selected);
}
void CAccessPage::OnRemoveButton() { RemoveSelection(); }

void CAccessPage::OnAccessClick(NMHDR*, LRESULT* result) {
  UpdateAddButton(true);
  *result = 0;
}

void CAccessPage::OnSelectionClick(NMHDR*, LRESULT* result) {
  UpdateSelectionButtons();
  *result = 0;
}

void CAccessPage::OnAccessDoubleClick(NMHDR*, LRESULT* result) {
  AddAccessory();
  *result = 0;
}

void CAccessPage::OnAccessKeyDown(NMHDR* header, LRESULT* result) {
  if (IsChooseKey(KeyOf(header)) && IsChoosableSelected(m_lstAccess)) AddAccessory();
  *result = 0;
}

void CAccessPage::OnSelectionKeyDown(NMHDR* header, LRESULT* result) {
  if (KeyOf(header) == VK_DELETE) RemoveSelection();
  *result = 0;
}

void CAccessPage::OnAccessItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  UpdateAddButton(false);
  // Only the step from unselected to selected counts. When the selection moves from row 2 to row
  // 5, the notification for row 2 is passed over and row 5 is shown.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
    ShowArticle(m_lstAccess.GetReference(change->iItem));
}

void CAccessPage::OnSelectionItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  UpdateSelectionButtons();
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
    ShowArticle(m_lstSelection.GetReference(change->iItem));
}

void CAccessPage::OnAccessFocus(NMHDR*, LRESULT* result) {
  CReference* selected = SelectedOf(m_lstAccess);
  if (m_stcInfo.m_hWnd) m_stcInfo.SetWindowText(selected ? selected->GetInfoProduit() : CString());
  *result = 0;
}

void CAccessPage::OnSelectionFocus(NMHDR*, LRESULT* result) {
  CReference* selected = SelectedOf(m_lstSelection);
  if (m_stcInfo.m_hWnd) m_stcInfo.SetWindowText(selected ? selected->GetInfoProduit() : CString());
  *result = 0;
}

BOOL CAccessPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators send a zero lParam, while controls send their window handle and are
  // left to the message map.
  if (lParam == 0) {
    switch (LOWORD(wParam)) {
      case kChooseCommand: AddAccessory(); return TRUE;
      case kRemoveCommand: RemoveSelection(); return TRUE;
      case kShowCommand: OnShowButton(); return TRUE;
      default: break;
    }
  }
  return CSelectPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CAccessPage::OnHelpMessage(WPARAM, LPARAM) {
  ShowSelectHelp(4, 15);
  return TRUE;
}

// ---- Dragging ------------------------------------------------------------------------

void CAccessPage::OnAccessBeginDrag(NMHDR* header, LRESULT* result) {
  const auto* drag = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  CReference* article = m_lstAccess.GetReference(drag->iItem);
  // Only an enabled row that is selected starts a drag.
  if (article && article->IsEnable() && m_lstAccess.GetItemState(drag->iItem, LVIS_SELECTED))
    BeginDrag(m_lstAccess, *drag);
}


// ---- Validation and the end ----------------------------------------------------------

BOOL CAccessPage::OnApply() {
  CFrameSheet* sheet = GetFrameSheet();
  // Only the active page hands the group over; any other page takes the plain base handling.
  if (!sheet || sheet->GetActivePage() != this) return CPropertyPage::OnApply();
  // FALSE refuses the apply and keeps the sheet open.
  if (!HandOverGroup(Group())) return FALSE;
  m_bUpdate = FALSE;
  CSelectPropertyPage::OnApply();
  SetModified(0);
  return TRUE;
}

void CAccessPage::OnCancel() {
  CancelDrag();
  CSelectPropertyPage::OnCancel();
}

void CAccessPage::OnDestroy() {
  CancelDrag();
  // The group may be gone by now: it is not touched here. Its rule check
  // keeps this page's (emptied) id array, which lives with the sheet.
  CSelectPropertyPage::OnDestroy();
  // The child lists still exist while the page handles WM_DESTROY, so their rows can be freed
  // here. The shown article is reset too, or DisplayAccessories could take a later one for already
  // shown.
  m_lstAccess.DeleteAllReferences();
  m_arrAccessIds.RemoveAll();
  m_strShownRef.Empty();
  m_nShownRefId = -1;
}
