// The catalogue tree page: the catalogue box, the ten level lists that walk
// the product tree down to a leaf, the group's articles and the validation.
#include "select/HierarchicalPage.h"
#include "PageTools.h"
#include "StringOf.h"

#include "framework/WaitCursor.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/ExtendedReference.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/ImageWnd.h"
#include "select/PageMemory.h"
#include "select/PropertyWnd.h"
#include "select/DisplayFlags.h"

// Walks a catalogue's product tree through ten list boxes and adds the article found at the end to
// the current functional group. A choice in a list goes to SelectNode, which extends the path
// downwards, looks up its article and calls AddTreeArticle. RestorePath works the other way, from
// an article back to its path. m_path holds the path on show, while treeMemory in the page memory
// keeps the last nodes walked as defaults. On activation UpdateDisplay reads the sheet's pending
// change grade and decides how much to rebuild.
IMPLEMENT_DYNCREATE(CHierarchicalPage, CSelectPropertyPage)

using selectui::Locked;

namespace {

constexpr UINT kTemplate = 26000;
constexpr UINT kCatalogueBox = 26099;
constexpr UINT kArticles = 26049;
constexpr UINT kRemove = 26136;
constexpr UINT kComposition = 26111;
constexpr UINT kInfo = 26603;
constexpr UINT kAccessories = 26604;
constexpr UINT kRemoveCommand = 26264;
// Bit in a node's level word that ends the descent: SelectNode and FillFromPath fill no list below
// a node that carries it.
constexpr WORD kLeaf = 0x200;

// Indexed by tree level, and not in id order: level 2 is 26105 and level 3 is 26102. All the ids
// must stay within 26100 to 26109, the range the message map sends to OnLevelChange.
const UINT kLevelLists[CHierarchicalPage::kLevels] = {26100, 26101, 26105, 26102, 26103,
                                                       26104, 26106, 26107, 26108, 26109};

}  // namespace

BEGIN_MESSAGE_MAP(CHierarchicalPage, CSelectPropertyPage)
  ON_CONTROL(CBN_SELCHANGE, kCatalogueBox, OnCatalogueChange)
  ON_CONTROL(BN_CLICKED, kComposition, OnComposition)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 26100, 26109, OnLevelChange)
  ON_NOTIFY(LVN_KEYDOWN, kArticles, OnListKeyDown)
  ON_WM_TIMER()
  ON_CONTROL(BN_CLICKED, kRemove, OnRemove)
  ON_NOTIFY(NM_CLICK, kArticles, OnListClick)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_HELP, OnHelpMessage)
  ON_NOTIFY(LVN_ITEMCHANGED, kArticles, OnListItemChanged)
  ON_CONTROL(BN_CLICKED, kAccessories, OnAccessories)
END_MESSAGE_MAP()

CHierarchicalPage::CHierarchicalPage() : CSelectPropertyPage(kTemplate, 0) {
  // -1 marks an entry without a node. Entry 0 is the tree's root, and entry n + 1 is the node
  // chosen in list n.
  for (int& node : m_path) node = -1;
  m_list.SetPersistName("dwHierarchicalSelectionFlags");
}

CHierarchicalPage::~CHierarchicalPage() = default;

UINT CHierarchicalPage::LevelListId(int level) { return kLevelLists[level]; }
UINT CHierarchicalPage::LevelTitleId(int level) { return 26117 + static_cast<UINT>(level); }

void CHierarchicalPage::DoDataExchange(CDataExchange* dx) {
  CSelectPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kArticles, m_list);
  DDX_Control(dx, kInfo, m_info);
  DDX_Control(dx, kAccessories, m_access);
  DDX_Control(dx, kCatalogueBox, m_catalogues);
  for (int level = 0; level < kLevels; ++level) DDX_Control(dx, LevelListId(level), m_levels[level]);
}

BOOL CHierarchicalPage::OnInitDialog() {
  CSelectPropertyPage::OnInitDialog();
  CFrameSheet* sheet = Sheet();
  if (!sheet || !sheet->m_nAccessPagePresent) m_access.ShowWindow(SW_HIDE);
  m_nRefreshOnActivation = 1;
  m_list.m_nIconMode = 0;
  if (sheet) {
    for (INT_PTR i = 0; i < sheet->m_catalogIds.GetSize(); ++i) {
      if (!sheet->m_enabled[i]) continue;
      const int item = m_catalogues.AddString(sheet->m_catalogLabels[i]);
      // Disabled catalogues are skipped, so a row number need not match the index in the sheet's
      // arrays. The id travels with the row instead.
      m_catalogues.SetItemData(item, sheet->m_catalogIds[i]);
    }
    m_catalogues.EnableWindow(sheet->m_nCatalogueChoice != 0);
  }
  return TRUE;
}

// ---- The walk ---------------------------------------------------------------------

void CHierarchicalPage::FillLevel(int level, const CArray<int, int>& ids, const CStringArray& values, int chosen) {
  CListBox* list = &m_levels[level];
  if (!list->m_hWnd) return;
  list->ResetContent();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const int row = list->AddString(values[i]);
    list->SetItemData(row, static_cast<DWORD_PTR>(static_cast<DWORD>(ids[i])));
  }
  // chosen is an index into ids used as a row number, so the rows must stand in the order of ids.
  // -1 leaves the list without a selection.
  list->SetCurSel(chosen);
}

BOOL CHierarchicalPage::SetLevelTitle(int level, short titleId) {
  CString name, label;
  if (!Locked([&](CdbAccess& db) { return db.GetTitle(titleId, name, label); })) return FALSE;
  SetDlgItemText(LevelTitleId(level), label);
  return TRUE;
}

void CHierarchicalPage::EmptyLevelsFrom(int level) {
  for (int i = level < 0 ? 0 : level; i < kLevels; ++i) {
    SetDlgItemText(LevelTitleId(i), "");
    if (m_levels[i].m_hWnd) m_levels[i].ResetContent();
  }
}

// Takes node as the choice made in list level, with -1 for the catalogue's root. A choice in list
// 2 is stored in m_path[3], and its children fill list 3. The walk then goes on by itself through
// default children, so a single click can fill several lists and add an article to the group.
BOOL CHierarchicalPage::SelectNode(int node, int level) {
  CWaitCursor wait;
  short word = 0;
  if (!Locked([&](CdbAccess& db) { return db.GetTreeLevel(node, word); })) return FALSE;
  // The node is already on the path, so the lists below it stand and its article is not added a
  // second time.
  if (m_path[level + 1] == node) return TRUE;
  for (int i = level + 1; i < kPathEntries; ++i) m_path[i] = -1;
  int* memory = PageMemory().treeMemory;
  CFunctGrp* group = GetStaticFunctGrp();
  // The walk ends at the last list whatever the tree holds: a deeper tree,
  // a missing leaf flag or a cycle never indexes past the ten lists.
  while (!(word & kLeaf) && level < kLevels - 1) {
    ++level;
    m_path[level] = memory[level] = node;
    short titleId = 0;
    CArray<int, int> ids;
    CWordArray levels;
    CStringArray values;
    if (!Locked([&](CdbAccess& db) {
          return db.GetLevelValues(node, static_cast<short>(level), titleId, ids, levels, values,
                                   group ? group->GetAvecSymbole() : 0, group ? group->GetFromMervlo() : 0,
                                   group ? group->GetAvecVignette() : 0, group ? group->GetSansJDB() : 0);
        }))
      return FALSE;
    // No children, so the step down is undone. If level went from 3 to 4, it returns to 3; the
    // code after the loop then stores the same node in m_path[4] again and empties the lists from
    // 4 on.
    if (ids.GetSize() == 0) {
      --level;  // the node is the last of the path
      break;
    }
    // The child walked last time, unless it is first anyway; else the one
    // with the text the list shows now; else the first.
    int chosen = -1;
    for (INT_PTR i = 1; i < ids.GetSize() && chosen < 0; ++i) {
      if (ids[i] == memory[level + 1]) chosen = static_cast<int>(i);
    }
    if (chosen < 0) {
      CString current;
      CListBox& list = m_levels[level];
      // Must be read before FillLevel resets the list. After a change higher up, this keeps a
      // choice with the same text, ignoring case, if the new branch offers one.
      if (list.m_hWnd && list.GetCurSel() >= 0) list.GetText(list.GetCurSel(), current);
      for (INT_PTR i = 0; i < values.GetSize() && chosen < 0 && !current.IsEmpty(); ++i) {
        if (values[i].CompareNoCase(current) == 0) chosen = static_cast<int>(i);
      }
    }
    if (chosen < 0) chosen = 0;
    FillLevel(level, ids, values, chosen);
    if (!SetLevelTitle(level, titleId)) return FALSE;
    node = ids[chosen];
    // levels runs parallel to ids, so the child's leaf bit is known without another GetTreeLevel
    // query.
    word = static_cast<short>(levels[chosen]);
  }
  m_path[level + 1] = memory[level + 1] = node;
  EmptyLevelsFrom(level + 1);
  CArray<int, int> path;
  path.SetSize(kPathEntries);
  for (int i = 0; i < kPathEntries; ++i) path[i] = m_path[i];
  if (!Locked([&](CdbAccess& db) { return db.GetRefAtTree(path, m_nArticleId); })) return FALSE;
  AddTreeArticle(1);
  return TRUE;
}

// Redraws the lists from m_path without changing it or adding an article. List level receives the
// children of node, with m_path[level + 1] selected. It stops at a leaf, at a node without
// children, or where the path's node is not among the rows, which leaves that list unselected.
BOOL CHierarchicalPage::FillFromPath(int node, int level) {
  EmptyLevelsFrom(level);
  int last = level - 1;
  for (; level < kLevels && node != -1; ++level) {
    short titleId = 0;
    CArray<int, int> ids;
    CWordArray levels;
    CStringArray values;
    if (!Locked([&](CdbAccess& db) {
          return db.GetLevelValues(node, static_cast<short>(level), titleId, ids, levels, values, 0, 0, 0, 0);
        }))
      return FALSE;
    if (ids.GetSize() == 0) break;
    int chosen = -1;
    for (INT_PTR i = 0; i < ids.GetSize() && chosen < 0; ++i) {
      if (ids[i] == m_path[level + 1]) chosen = static_cast<int>(i);
    }
    FillLevel(level, ids, values, chosen);
    if (!SetLevelTitle(level, titleId)) return FALSE;
    last = level;
    if (chosen < 0 || (levels[chosen] & kLeaf)) break;
    node = m_path[level + 1];
  }
  for (int i = last + 1; i < kLevels; ++i) SetDlgItemText(LevelTitleId(i), "");
  return TRUE;
}

// Starts again from the chosen catalogue's root. As this goes through SelectNode, it can end by
// adding the default article to the group.
void CHierarchicalPage::ResetTree() {
  EmptyLevelsFrom(0);
  m_list.DeleteAllRows();
  // Has to come before SelectNode, which returns at once when m_path[0] already holds the root.
  // The lists just emptied would then stay empty.
  for (int& node : m_path) node = -1;
  const int selection = m_catalogues.m_hWnd ? m_catalogues.GetCurSel() : -1;
  if (selection >= 0) SelectNode(static_cast<int>(m_catalogues.GetItemData(selection)), -1);
}

BOOL CHierarchicalPage::RestorePath(short articleId) {
  CWaitCursor wait;
  m_nArticleId = articleId;
  int old[kPathEntries];
  bool shown = false;
  // The old path is kept for the comparison below, and shown records whether it held a node at
  // all.
  for (int i = 0; i < kPathEntries; ++i) {
    old[i] = m_path[i];
    shown = shown || old[i] != -1;
  }
  CArray<int, int> ids;
  if (!Locked([&](CdbAccess& db) { return db.GetTreeIds(articleId, ids); }) || ids.GetSize() < kPathEntries)
    return FALSE;
  int* memory = PageMemory().treeMemory;
  for (int i = 0; i < kPathEntries; ++i) {
    // An empty tree column reads as 0: no node there.
    m_path[i] = i > 0 && ids[i] <= 0 ? -1 : ids[i];
    memory[i] = m_path[i];
  }
  // Finds the first entry that changed, so that the lists above it can stay. With old 5, 12, 40
  // and new 5, 12, 41, differs is 2: FillFromPath(12, 1) refills list 1 and selects 41, and list 0
  // is left alone.
  int differs = 0;
  while (differs < kPathEntries && old[differs] == m_path[differs]) ++differs;
  if (shown && differs == kPathEntries) return TRUE;
  if (differs == kPathEntries) differs = 0;
  if (differs == 0) {
    CFunctGrp* group = GetStaticFunctGrp();
    // A catalogue id also serves as the root node of its tree, as in ResetTree.
    FillFromPath(group ? group->GetCatId() : m_path[0], 0);
  } else {
    FillFromPath(m_path[differs - 1], differs - 1);
  }
  AddTreeArticle(0);
  return TRUE;
}

// With add at 1, creates the article m_nArticleId and puts it in the group; otherwise it takes the
// group's main article. Both ways then rebuild the article list and the information shown.
BOOL CHierarchicalPage::AddTreeArticle(int add) {
  CFunctGrp* group = GetStaticFunctGrp();
  CFrameSheet* sheet = Sheet();
  CReference* article = nullptr;
  if (add == 1) {
    if (m_nArticleId <= 0 || !group) {
      SetModified(FALSE);
      return FALSE;
    }
    auto* made = new CExtendedReference(GetConnection(), m_nArticleId);
    made->SetStatus(17);
    made->SetParentId(0);
    made->Get();
    // Read before the hand-over. After AddToGroup the code uses added and no longer made.
    const int shape = made->GetReleaseShape();
    CReference* added = made;
    const WORD result = AddToGroup(*group, added, ADDREF_UPDATE_ACCESS);
    // Without bit 0x01 nothing is refreshed: the list, the marks and the current reference stay as
    // they were.
    if (!(result & 0x01)) return TRUE;
    if (added->IsBehavPresent("-GrpFict")) group->AddAccessoireObligatoire(added);
    if (sheet) {
      sheet->SetOutcome(SELECT_HIERARCHICAL);
      SetModified(TRUE);
      sheet->MarkPagesChanged(1);
      sheet->CheckCountField(added);
      if (result & 0x04) sheet->MarkPagesChanged(2);
      if (result & 0x08) sheet->MarkPagesChanged(3);
    }
    // Shape 2 gives a checked, locked box, shape 1 an unchecked box the user can change, and other
    // shapes an unchecked, locked one.
    CheckDlgButton(kComposition, shape == 2 ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* box = GetDlgItem(kComposition)) box->EnableWindow(shape == 1);
    article = added;
  } else {
    article = GetStaticMainRef();
  }
  if (sheet) sheet->SetCurrentReference(nullptr);
  RefillArticleList();
  const int row = m_list.FindReference(article);
  if (row >= 0 && m_list.IsWindowVisible()) m_list.EnsureVisible(row, FALSE);
  if (article && IsShowCharacteristics() && GetPropertyWnd() && GetPropertyWnd()->m_hWnd)
    GetPropertyWnd()->ShowReference(article);
  if (sheet) sheet->SetCurrentReference(article);
  // Newly selecting row 0 sends LVN_ITEMCHANGED at once, and OnListItemChanged then shows that
  // row's information. ShowInfo therefore comes last, to bring back the text of article.
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  ShowInfo(article);
  return TRUE;
}

void CHierarchicalPage::RefillArticleList() {
  m_list.DeleteAllRows();
  if (CFunctGrp* group = GetStaticFunctGrp()) m_list.InsertFunctGrp(group);
}

void CHierarchicalPage::ShowInfo(CReference* article) {
  if (m_info.m_hWnd) m_info.SetWindowText(article ? article->GetInfoProduit() : CString());
}

// ---- Refreshing ----------------------------------------------------------------

int CHierarchicalPage::UpdateDisplay() {
  CWaitCursor wait;
  CFunctGrp* group = GetStaticFunctGrp();
  CFrameSheet* sheet = Sheet();
  if (group) group->EnableUpdateMounting(0);
  // A negative grade refills nothing, 0 refills the article list, 1 and above also the tree, and 3
  // first picks the group's catalogue again. If no catalogue can be picked, the refill is dropped.
  const int change = sheet ? sheet->GetPageChange(0) : -1;
  bool refill = change >= 0;
  if (change == 3 && gpdbAccess) {
    if (ChooseCatalogueOfGroup(m_catalogues) < 0) {
      refill = false;
    } else {
      // If this already restored the main article's path, the RestorePath below finds the same
      // path and returns early.
      OnCatalogueChange();
    }
  }
  if (refill && change >= 1) {
    if (CReference* main = GetStaticMainRef())
      RestorePath(main->GetRefId());
    else
      ResetTree();
  }
  if (refill) {
    if (sheet) sheet->SetCurrentReference(nullptr);
    RefillArticleList();
    GetDlgItem(kRemove)->EnableWindow(FALSE);
    GetDlgItem(kComposition)->EnableWindow(FALSE);
  }
  CReference* main = GetStaticMainRef();
  SetModified(main ? 1 : 0);
  if (CImageWnd* picture = GetImageWnd(); picture && picture->m_hWnd) picture->Display(main, FALSE);
  ShowInfo(main);
  return 1;
}

BOOL CHierarchicalPage::OnSetActive() {
  if (!CSelectPropertyPage::OnSetActive()) return FALSE;
  // OnApply can clear the flag to skip one refresh; it is set again here, so later activations
  // refresh as usual.
  if (m_nRefreshOnActivation) UpdateDisplay();
  m_nRefreshOnActivation = 1;
  return TRUE;
}

BOOL CHierarchicalPage::OnKillActive() {
  if (CFunctGrp* group = GetStaticFunctGrp()) {
    if (CReference* main = GetStaticMainRef()) main->Load();
    group->EnableUpdateMounting(1);
    // Read before ClearPageChange below wipes the grade. InitMounting runs for grades 2 and 3,
    // once the updates that UpdateDisplay switched off are on again.
    const int change = Sheet() ? Sheet()->GetPageChange(0) : -1;
    if (change == 2 || change == 3) group->InitMounting();
  }
  if (Sheet()) Sheet()->ClearPageChange(0);
  return CSelectPropertyPage::OnKillActive();
}

// ---- Choices ---------------------------------------------------------------------

void CHierarchicalPage::OnCatalogueChange() {
  const int selection = m_catalogues.GetCurSel();
  SPageMemory& memory = PageMemory();
  // Choosing the same catalogue again does nothing, which spares the current path. An empty
  // selection is not stopped here.
  if (selection != -1 && selection == memory.lastCatalogue) return;
  memory.lastCatalogue = selection;
  if (selection != -1) {
    const short catalogue = static_cast<short>(m_catalogues.GetItemData(selection));
    // The catalogue is set before the tree is read, so that the queries in RestorePath and
    // ResetTree run with the new one.
    Locked([&](CdbAccess& db) {
      db.SetCatId(catalogue);
      return 1;
    });
    CFunctGrp* group = GetStaticFunctGrp();
    CReference* main = GetStaticMainRef();
    if (group && main && group->GetCatId() == catalogue)
      RestorePath(main->GetRefId());
    else
      ResetTree();
  }
  if (CFrameSheet* sheet = Sheet()) sheet->MarkPagesChanged(3);
}

// Searches the table for the level, since the ids are out of order: 26105 gives level 2, not 5.
void CHierarchicalPage::OnLevelChange(UINT id) {
  for (int level = 0; level < kLevels; ++level) {
    if (LevelListId(level) != id) continue;
    const int selection = m_levels[level].GetCurSel();
    if (selection >= 0) SelectNode(static_cast<int>(m_levels[level].GetItemData(selection)), level);
    return;
  }
}

void CHierarchicalPage::OnComposition() {
  m_nComposition = IsDlgButtonChecked(kComposition);
  if (CFunctGrp* group = GetStaticFunctGrp()) group->InvertStatus();
}

void CHierarchicalPage::RemoveSelectedArticle() {
  CFunctGrp* group = GetStaticFunctGrp();
  CReference* selected = m_list.GetSelectedReference();
  // The main article is not removed here; UpdateRemoveButton applies the same test to the button.
  if (!group || !selected || selected == GetStaticMainRef()) return;
  if (group->RemoveReference(selected, 1, 1, 1) != 0) {
    // Its count went down: the row shows the count left.
    m_list.RefreshReference(selected);
  } else {
    // The sheet must not keep pointing at the removed article while the rows are rebuilt.
    if (CFrameSheet* sheet = Sheet()) sheet->SetCurrentReference(nullptr);
    RefillArticleList();
    GetDlgItem(kRemove)->EnableWindow(FALSE);
  }
  SetModified(TRUE);
  if (CFrameSheet* sheet = Sheet()) sheet->MarkPagesChanged(0);
}

void CHierarchicalPage::OnRemove() {
  if (CFrameSheet* sheet = Sheet()) sheet->SetOutcome(SELECT_HIERARCHICAL);
  RemoveSelectedArticle();
}

BOOL CHierarchicalPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam means that a menu or an accelerator sent the command, not a control.
  if (LOWORD(wParam) == kRemoveCommand && lParam == 0) {
    RemoveSelectedArticle();
    return TRUE;
  }
  return CSelectPropertyPage::OnCommand(wParam, lParam);
}

void CHierarchicalPage::OnAccessories() {
  CFrameSheet* sheet = Sheet();
  if (CSelectPropertyPage* page = sheet ? sheet->GetPageOfBit(SELECT_PAGE_ACCESS) : nullptr)
    sheet->SetActivePage(page);
}

void CHierarchicalPage::UpdateRemoveButton() {
  CReference* selected = m_list.GetSelectedReference();
  GetDlgItem(kRemove)->EnableWindow(selected && selected != GetStaticMainRef());
}

void CHierarchicalPage::OnListKeyDown(NMHDR*, LRESULT* result) { *result = 0; }

void CHierarchicalPage::OnListClick(NMHDR*, LRESULT* result) {
  UpdateRemoveButton();
  *result = 0;
}

void CHierarchicalPage::OnListItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  // Only a row going from unselected to selected counts. Moving from row 1 to row 2 notifies for
  // both, and only row 2 gets through.
  if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  CReference* article = m_list.GetReference(change->iItem);
  if (CFrameSheet* sheet = Sheet()) sheet->SetCurrentReference(article);
  UpdateRemoveButton();
  ShowInfo(article);
}

void CHierarchicalPage::OnTimer(UINT_PTR id) {
  CSelectPropertyPage::OnTimer(id);
  // Makes each timer fire once.
  KillTimer(id);
}

void CHierarchicalPage::OnDestroy() {
  CSelectPropertyPage::OnDestroy();
  // The lists are gone with the window. With the path cleared, RestorePath sees nothing shown and
  // fills them anew if the page is created again.
  for (int& node : m_path) node = -1;
}

LRESULT CHierarchicalPage::OnHelpMessage(WPARAM, LPARAM) {
  ShowSelectHelp(2, 15);
  return TRUE;
}

// ---- Validation ----------------------------------------------------------------------

BOOL CHierarchicalPage::OnApply() {
  CFrameSheet* sheet = Sheet();
  // Only the active page hands its group over; for the others the plain base handling is enough.
  if (!sheet || sheet->GetActivePage() != this) return CPropertyPage::OnApply();
  if (!HandOverGroup(GetStaticFunctGrp())) return FALSE;
  // With single validation at 1, the next activation skips its refresh and the page ends
  // unmodified. Otherwise it refreshes and stays modified, so it can be applied again.
  m_nRefreshOnActivation = sheet->GetSingleValidation() != 1;
  CSelectPropertyPage::OnApply();
  SetModified(sheet->GetSingleValidation() != 1);
  return TRUE;
}
