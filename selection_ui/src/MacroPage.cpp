// The macro page: the macros of the administration database, their groups
// made functional groups on the manufacturer catalogue, the groups picked,
// and their hand-over at validation.
#include "select/MacroPage.h"
#include "PageTools.h"

#include "framework/WaitCursor.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/DbAdminAccess.h"
#include "select/ExtendedReference.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/Macro.h"
#include "select/MacroGrp.h"
#include "select/SimpleReference.h"

// Lets the user choose a macro, see its groups in the composition list and collect groups in the
// selection list. LoadMacro reads the macro and builds one functional group for each of its
// groups; picking puts copies into the selection or raises the count of an equal group there. The
// page owns the groups in both arrays, while the lists and the sheet's current reference only
// point at their articles, so these are cleared before groups are deleted. OnApply multiplies the
// counts by the entered quantity and hands each selected group to the sheet's parent, which owns
// those it accepts.
IMPLEMENT_DYNCREATE(CMacroPage, CRowDragPage)

namespace {

using namespace selectui;

constexpr UINT kTemplate = 26004;
constexpr UINT kMacros = 26085;
constexpr UINT kDescription = 26175;
constexpr UINT kComposition = 26152;
constexpr UINT kAdd = 26133;
constexpr UINT kInsertAll = 26172;
constexpr UINT kSelection = 26049;
constexpr UINT kRemove = 26136;
constexpr UINT kReset = 26173;
constexpr UINT kInfo = 26603;
constexpr UINT kChooseCommand = 26252;
constexpr UINT kRemoveCommand = 26264;
// Both limits are inclusive and apply to a group's count after multiplication in OnApply.
constexpr UINT kMinCount = 1;
constexpr UINT kMaxCount = 32000;

// The arrays hold untyped pointers; the cast holds because only CFunctGrp objects are put into
// them.
CFunctGrp* GroupAt(const CPtrArray& groups, INT_PTR i) { return static_cast<CFunctGrp*>(groups[i]); }

}  // namespace

BEGIN_MESSAGE_MAP(CMacroPage, CRowDragPage)
  ON_CONTROL(CBN_SELCHANGE, kMacros, OnMacroChange)
  ON_CONTROL(CBN_DBLCLK, kMacros, OnMacroDoubleClick)
  ON_CONTROL(BN_CLICKED, kAdd, OnAddButton)
  ON_CONTROL(BN_CLICKED, kInsertAll, OnInsertAllButton)
  ON_CONTROL(BN_CLICKED, kRemove, OnRemoveButton)
  ON_CONTROL(BN_CLICKED, kReset, OnResetButton)
  ON_NOTIFY(NM_CLICK, kComposition, OnCompositionClick)
  ON_NOTIFY(NM_DBLCLK, kComposition, OnCompositionDoubleClick)
  ON_NOTIFY(NM_CLICK, kSelection, OnSelectionClick)
  ON_NOTIFY(LVN_ITEMCHANGED, kSelection, OnSelectionItemChanged)
  ON_NOTIFY(LVN_BEGINDRAG, kComposition, OnCompositionBeginDrag)
  ON_WM_TIMER()
  ON_MESSAGE(WM_HELP, OnHelpMessage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMacroPage::CMacroPage() : CRowDragPage(kTemplate, 0) {
  // The composition's default columns are the reference and the label.
  m_lstComposition.m_nCountedDefault = 0;
  m_lstComposition.SetPersistName("dwMacroCompositionFlags");
  m_lstSelection.SetPersistName("dwMacroSelectionFlags");
}

CMacroPage::~CMacroPage() {
  FreeSelectedGroups();
  FreeMacroGroups();
  delete m_pMacro;
}

void CMacroPage::DoDataExchange(CDataExchange* dx) {
  CSelectPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kMacros, m_cmbMacros);
  DDX_Control(dx, kSelection, m_lstSelection);
  DDX_Control(dx, kComposition, m_lstComposition);
  DDX_Text(dx, kDescription, m_strDescription);
  DDX_Control(dx, kInfo, m_stcInfo);
}

BOOL CMacroPage::OnInitDialog() {
  CSelectPropertyPage::OnInitDialog();
  m_lstComposition.m_nIconMode = 0;
  m_lstSelection.m_nIconMode = 0;
  FillMacros();
  return TRUE;
}

void CMacroPage::FillMacros() {
  m_cmbMacros.ResetContent();
  CSqlUser* admin = GetAdminConnection();
  CWordArray ids;
  CStringArray names;
  if (!admin || !CdbAdminAccess(admin).GetMacros(ids, names)) return;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const int item = m_cmbMacros.AddString(names[i]);
    // The id is attached at the index AddString returned, not at `i`, because a sorting combo box
    // may insert the name elsewhere.
    m_cmbMacros.SetItemData(item, ids[i]);
  }
}

// ---- The macro and its groups -----------------------------------------------------------

void CMacroPage::FreeMacroGroups() {
  // No row may show an article of a group that is gone.
  if (m_lstComposition.m_hWnd) m_lstComposition.DeleteAllRows();
  for (INT_PTR i = m_arrMacroGroups.GetSize() - 1; i >= 0; --i) delete GroupAt(m_arrMacroGroups, i);
  m_arrMacroGroups.RemoveAll();
}

void CMacroPage::FreeSelectedGroups() {
  // The window test matters because this also runs from OnDestroy and from the destructor, when
  // the list may have no window left.
  if (m_lstSelection.m_hWnd) m_lstSelection.DeleteAllRows();
  for (INT_PTR i = m_arrSelGroups.GetSize() - 1; i >= 0; --i) delete GroupAt(m_arrSelGroups, i);
  m_arrSelGroups.RemoveAll();
}

void CMacroPage::DeselectAll(CReferenceListCtrl& list) {
  // The search continues behind the row just cleared, so clearing does not disturb the walk.
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    list.SetItemState(row, 0, LVIS_SELECTED);
}

void CMacroPage::LoadMacro() {
  CWaitCursor wait;
  // Adding waits until a suitable row of the new composition is clicked; see OnCompositionClick.
  GetDlgItem(kAdd)->EnableWindow(FALSE);
  GetDlgItem(kInsertAll)->EnableWindow(TRUE);
  const int selection = m_cmbMacros.GetCurSel();
  if (selection < 0) return;
  // The sheet may still show an article of the old composition, whose groups BuildMacroGroups is
  // about to delete.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
  delete m_pMacro;
  m_pMacro = new CMacro(GetAdminConnection(), static_cast<short>(m_cmbMacros.GetItemData(selection)));
  m_pMacro->Load();
  m_strDescription = m_pMacro->GetLabel();
  SetDlgItemText(kDescription, m_strDescription);
  if (!BuildMacroGroups() || !FillComposition()) return;
  DeselectAll(m_lstSelection);
}

// On failure the unfinished group is deleted here, while those already in the array stay owned by
// it until the next FreeMacroGroups. Without a macro the result is an empty array and TRUE.
BOOL CMacroPage::BuildMacroGroups() {
  FreeMacroGroups();
  for (int i = 0; m_pMacro && i < m_pMacro->GetGroupCount(); ++i) {
    auto* group = new CFunctGrp;
    group->EnableUpdateMounting(FALSE);
    if (!BuildGroupFromMacroGroup(*m_pMacro->GetGroupAt(i), *group)) {
      delete group;
      return FALSE;
    }
    m_arrMacroGroups.Add(group);
  }
  return TRUE;
}

// Fills `group` with new article objects, so that it does not depend on those of the macro.
// User-defined articles are read from the administration database, the others are looked up in the
// catalogue by provider and name. A failed lookup gives up the whole group; an article the
// catalogue does not know is merely left out.
BOOL CMacroPage::BuildGroupFromMacroGroup(CMacroGrp& macroGroup, CFunctGrp& group) {
  short firstId = 0;
  for (int i = 0; i < macroGroup.GetReferenceCount(); ++i) {
    CSimpleReference* article = macroGroup.GetReferenceAt(i);
    CReference* reference = nullptr;
    if (article->IsUserDefinedReference()) {
      group.SetUserDefined(TRUE);
      auto* copy = new CSimpleReference(GetAdminConnection(), article->GetId());
      copy->SetCount(article->GetCount());
      copy->Get();
      copy->SetStatus(20);
      reference = copy;
      AddToGroup(group, reference, 0);
      continue;
    }
    article->SetProviderName();
    const CString name = article->GetName(), provider = article->GetProviderName();
    short id = 0;
    if (!Locked([&](CdbAccess& db) { return db.ConvertToId(provider, name, id); })) return FALSE;
    // Taken before the test for 0: if the first article is unknown, the following ones get parent
    // id 0. The first article gets its own id as parent.
    if (i == 0) firstId = id;
    if (id == 0) continue;  // the catalogue does not know it
    auto* extended = new CExtendedReference(GetConnection(), id);
    extended->SetCatalogInformation(provider, CString(), CString(), 0.0f, CString());
    extended->SetCount(article->GetCount());
    // The click handlers test bit 0x01 of the status. 17 (0x11) has it, 18 (0x12) and the 20
    // (0x14) of user-defined articles do not, so the status given here lets a group be picked by
    // its first catalogue article.
    extended->SetStatus(i == 0 ? 17 : 18);
    extended->SetParentId(firstId);
    extended->Get();
    extended->LoadProvider();
    if (i == 0) group.SetCatalog(extended->GetProvider());
    reference = extended;
    AddToGroup(group, reference, 15);
  }
  group.SetCount(static_cast<UINT>(macroGroup.GetQuantity()));
  return TRUE;
}

BOOL CMacroPage::FillComposition() {
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
  m_lstComposition.DeleteAllRows();
  for (INT_PTR i = 0; i < m_arrMacroGroups.GetSize(); ++i) {
    if (!m_lstComposition.InsertFunctGrp(GroupAt(m_arrMacroGroups, i))) return FALSE;
  }
  return TRUE;
}

// ---- Picking groups -----------------------------------------------------------------

BOOL CMacroPage::AddEntries(const CPtrArray& entries) {
  for (INT_PTR e = 0; e < entries.GetSize(); ++e) {
    CFunctGrp* group = GroupAt(entries, e);
    if (!group) continue;
    CFunctGrp* same = nullptr;
    for (INT_PTR i = 0; i < m_arrSelGroups.GetSize() && !same; ++i) {
      // An equal group is merged instead of listed twice: picking a group of count 2 two times
      // leaves one entry of count 4.
      if (GroupAt(m_arrSelGroups, i)->Compare(group) == DIFF_NONE) same = GroupAt(m_arrSelGroups, i);
    }
    if (same) {
      same->SetCount(same->GetCount() + group->GetCount());
      m_lstSelection.RefreshFunctGrp(same);
      continue;
    }
    // A copy, because the composition's groups are deleted as soon as another macro is loaded.
    auto* copy = new CFunctGrp(*group);
    // Stored before the row is inserted, so the copy has an owner even if the insertion fails.
    m_arrSelGroups.Add(copy);
    if (!m_lstSelection.InsertFunctGrp(copy)) return FALSE;
  }
  return TRUE;
}

// A null `group` means the groups selected in the composition list.
BOOL CMacroPage::AddGroups(CFunctGrp* group) {
  CWaitCursor wait;
  CPtrArray entries;
  if (group)
    entries.Add(group);
  else
    m_lstComposition.GetSelectedFunctGrps(entries);
  if (!AddEntries(entries)) return FALSE;
  SetModified(1);
  GetDlgItem(kReset)->EnableWindow(TRUE);
  return TRUE;
}

void CMacroPage::InsertAll() {
  // Going through AddGroups one by one merges groups that are equal to selected ones or to each
  // other.
  for (INT_PTR i = 0; i < m_arrMacroGroups.GetSize(); ++i) AddGroups(GroupAt(m_arrMacroGroups, i));
  SetSelectionOccuredPage(SELECT_MACRO);
  SetModified(1);
  GetDlgItem(kReset)->EnableWindow(TRUE);
}

void CMacroPage::RemoveSelectedGroup() {
  CReference* selected = SelectedOf(m_lstSelection);
  CFunctGrp* group = selected ? selected->GetContainerFunctGrp() : nullptr;
  if (!group) return;
  CWaitCursor wait;
  // Each call takes one off the count: a group of count 3 stays listed with 2, then 1, and
  // disappears at the third removal.
  if (group->DecrementCount() > 0) {
    m_lstSelection.RefreshFunctGrp(group);
  } else {
    // The sheet, the list and the array must all let go of the group before it is deleted below.
    if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
    m_lstSelection.DeleteFunctGrp(group, FALSE);
    // Walking backwards keeps the remaining indexes valid when RemoveAt closes the gap.
    for (INT_PTR i = m_arrSelGroups.GetSize() - 1; i >= 0; --i) {
      if (m_arrSelGroups[i] == group) m_arrSelGroups.RemoveAt(i);
    }
    delete group;
    if (m_arrSelGroups.IsEmpty()) {
      GetDlgItem(kReset)->EnableWindow(FALSE);
      SetModified(0);
    }
  }
  SetSelectionOccuredPage(SELECT_MACRO);
}

void CMacroPage::ResetAll() {
  GetDlgItem(kAdd)->EnableWindow(m_cmbMacros.GetCurSel() >= 0);
  GetDlgItem(kRemove)->EnableWindow(FALSE);
  GetDlgItem(kReset)->EnableWindow(FALSE);
  SetModified(0);
  // Must come before the groups are freed, since the current reference may be one of their
  // articles.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
  FreeSelectedGroups();
}

// ---- Buttons and lists --------------------------------------------------------------------

void CMacroPage::OnMacroChange() { LoadMacro(); }

void CMacroPage::OnMacroDoubleClick() {
  AddGroups(nullptr);
  SetSelectionOccuredPage(SELECT_MACRO);
}

void CMacroPage::OnAddButton() {
  AddGroups(nullptr);
  SetSelectionOccuredPage(SELECT_MACRO);
}

void CMacroPage::OnInsertAllButton() { InsertAll(); }
void CMacroPage::OnRemoveButton() { RemoveSelectedGroup(); }
void CMacroPage::OnResetButton() { ResetAll(); }

void CMacroPage::OnCompositionClick(NMHDR*, LRESULT* result) {
  CReference* selected = SelectedOf(m_lstComposition);
  GetDlgItem(kAdd)->EnableWindow(selected && (selected->GetStatus() & 0x01));
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(selected);
  // A click in one list clears the selection of the other; OnSelectionClick does the same in
  // return.
  DeselectAll(m_lstSelection);
  *result = 0;
}

void CMacroPage::OnCompositionDoubleClick(NMHDR*, LRESULT* result) {
  CReference* selected = SelectedOf(m_lstComposition);
  if (selected && (selected->GetStatus() & 0x01)) {
    AddGroups(selected->GetContainerFunctGrp());
    SetSelectionOccuredPage(SELECT_MACRO);
    SetModified(1);
    GetDlgItem(kReset)->EnableWindow(TRUE);
  }
  *result = 0;
}

void CMacroPage::OnSelectionClick(NMHDR*, LRESULT* result) {
  GetDlgItem(kRemove)->EnableWindow(SelectedOf(m_lstSelection) != nullptr);
  DeselectAll(m_lstComposition);
  *result = 0;
}

void CMacroPage::OnSelectionItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  CReference* selected = SelectedOf(m_lstSelection);
  GetDlgItem(kRemove)->EnableWindow(selected != nullptr);
  if (m_stcInfo.m_hWnd) m_stcInfo.SetWindowText(selected ? selected->GetInfoProduit() : CString());
  // Acts only when the row goes from unselected to selected. Other state changes, such as a moved
  // focus, arrive here too and must not set the reference again.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
    if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(m_lstSelection.GetReference(change->iItem));
  }
}

BOOL CMacroPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu and accelerator commands carry no window handle in lParam. Control notifications do, and
  // go on to the message map through the base class.
  if (lParam == 0) {
    switch (LOWORD(wParam)) {
      case kChooseCommand: AddGroups(nullptr); return TRUE;
      case kRemoveCommand: RemoveSelectedGroup(); return TRUE;
      default: break;
    }
  }
  return CSelectPropertyPage::OnCommand(wParam, lParam);
}

void CMacroPage::OnTimer(UINT_PTR id) {
  CSelectPropertyPage::OnTimer(id);
  // Each timer fires once.
  KillTimer(id);
}

LRESULT CMacroPage::OnHelpMessage(WPARAM, LPARAM) {
  ShowSelectHelp(6, 15);
  return TRUE;
}

// ---- Dragging ------------------------------------------------------------------------

void CMacroPage::OnCompositionBeginDrag(NMHDR* header, LRESULT* result) {
  const auto* drag = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  if (m_lstComposition.GetReference(drag->iItem)) BeginDrag(m_lstComposition, *drag);
}


// ---- Activation, validation and the end ----------------------------------------------------

int CMacroPage::UpdateDisplay() {
  SetModified(m_arrSelGroups.IsEmpty() ? 0 : 1);
  return 1;
}

BOOL CMacroPage::OnSetActive() {
  if (!CSelectPropertyPage::OnSetActive()) return FALSE;
  TurnOffDisplayOptions();
  // OnApply clears `m_bUpdate`, so the first activation after a validation skips the update; the
  // flag is then set again for the next one.
  if (m_bUpdate) UpdateDisplay();
  m_bUpdate = TRUE;
  return TRUE;
}

BOOL CMacroPage::OnKillActive() {
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->ClearPageChange(4);
  // Undoes the TurnOffDisplayOptions of OnSetActive; the OK, cancel and destroy handlers do so as
  // well, for pages that end while active.
  RestoreDisplayOptions();
  CancelDrag();
  return TRUE;
}

void CMacroPage::OnOK() {
  RestoreDisplayOptions();
  CSelectPropertyPage::OnOK();
}

void CMacroPage::OnCancel() {
  FreeAdditionalFGMemory();
  RestoreDisplayOptions();
  CancelDrag();
  CSelectPropertyPage::OnCancel();
}

BOOL CMacroPage::OnApply() {
  CFrameSheet* sheet = GetFrameSheet();
  // Only the active page hands over its selection; otherwise the default handling is enough.
  if (!sheet || sheet->GetActivePage() != this) return CPropertyPage::OnApply();
  // Every new count is checked before any changes: a refused validation
  // multiplies nothing, and a second one does not compound.
  const unsigned long long quantity = GetCountValue();
  for (INT_PTR i = 0; i < m_arrSelGroups.GetSize(); ++i) {
    // Multiplied in 64 bits, so a large product meets the limit instead of wrapping round. 100
    // times 320 is 32000 and passes; 100 times 400 is 40000 and refuses the whole validation.
    const unsigned long long count = quantity * GroupAt(m_arrSelGroups, i)->GetCount();
    if (count < kMinCount || count > kMaxCount) {
      SelectMessage(26359, MB_ICONEXCLAMATION);
      return FALSE;
    }
  }
  for (INT_PTR i = 0; i < m_arrSelGroups.GetSize(); ++i) {
    CFunctGrp* group = GroupAt(m_arrSelGroups, i);
    group->SetCount(static_cast<UINT>(quantity * group->GetCount()));
  }
  // The quantity is now contained in the group counts, so the field goes back to 1.
  SetCount(1);
  sheet->SetCurrentReference(nullptr);
  m_lstSelection.DeleteAllRows();
  // Each group to the receiver; one it does not take (answer 0) is freed.
  CPtrArray picked;
  picked.Copy(m_arrSelGroups);
  // The array is emptied before anything is sent: from here on neither a reset nor the window's
  // end can free a group that the receiver has taken.
  m_arrSelGroups.RemoveAll();
  for (INT_PTR i = 0; i < picked.GetSize(); ++i) {
    CFunctGrp* group = GroupAt(picked, i);
    if (SendSelectionNotify(0, reinterpret_cast<LPARAM>(group), sheet->GetParent()) == 0) delete group;
  }
  GetDlgItem(kReset)->EnableWindow(FALSE);
  GetDlgItem(kRemove)->EnableWindow(FALSE);
  m_bUpdate = FALSE;
  return CSelectPropertyPage::OnApply();
}

void CMacroPage::OnDestroy() {
  // Dragging and display options are settled before the base class handles the destruction.
  CancelDrag();
  RestoreDisplayOptions();
  CSelectPropertyPage::OnDestroy();
  // Picked groups that nobody took end with the window.
  FreeSelectedGroups();
  m_strDescription.Empty();
}
