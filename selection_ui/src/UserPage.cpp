// The user-catalogue page: the user catalogues of the administration
// database browsed by function and family or searched, the search history,
// the page's user-defined group, adding by button, key, double click or
// drop, and the validation.
#include "select/UserPage.h"
#include "PageTools.h"

#include "Settings.h"
#include "framework/WaitCursor.h"
#include "select/Connection.h"
#include "select/DbAdminAccess.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/PageMemory.h"
#include "select/RegistryAccess.h"
#include "select/SimpleReference.h"

// Lets the user find articles of an administration database, by function and family or by text,
// and copies chosen ones into a functional group. Catalogue, function and family form a chain in
// which each filled list selects its first row and fills the next, ending in the result list. The
// selection list is rebuilt from the group after an add, and the frame sheet is told of the
// current article and of changes. If no group is set, the page makes and owns one until OnApply
// hands it over or FreeOwnGroup deletes it. Timers delay button updates and the restoring of
// display options.
IMPLEMENT_DYNCREATE(CUserPage, CRowDragPage)

namespace {

using namespace selectui;

constexpr UINT kTemplate = 26003;
constexpr UINT kCatalogs = 26099;
constexpr UINT kBrowse = 26056;
constexpr UINT kSearchRadio = 26057;
constexpr UINT kFunctions = 26046;
constexpr UINT kFamilies = 26047;
constexpr UINT kFunctionsLabel = 26053;
constexpr UINT kFamiliesLabel = 26054;
constexpr UINT kHint = 26084;
constexpr UINT kSearchText = 26050;
constexpr UINT kClear = 26051;
constexpr UINT kFindInLabel = 26514;
constexpr UINT kFindIn = 26058;
constexpr UINT kSearchButton = 26131;
constexpr UINT kResults = 26048;
constexpr UINT kAdd = 26133;
constexpr UINT kSelection = 26049;
constexpr UINT kRemove = 26136;
constexpr UINT kInfo = 26603;
constexpr UINT kChooseCommand = 26252;
constexpr UINT kRemoveCommand = 26264;
constexpr UINT_PTR kResultTimer = 2;
constexpr UINT_PTR kSelectionTimer = 3;
constexpr UINT_PTR kLeaveTimer = 4;

// The behaviours a main article passes on: an added article must have each
// one the main article has.
const char* const kCompatible[] = {"-Device", "-EIB",   "-Enclosu", "-Trunk", "-Rail",
                                   "-Upright", "-BusBar", "-Termin",  "-Recep"};

// The keys that move the selection in a list. After one of them the add or remove button has to be
// checked again.
bool IsNavigationKey(WORD key) {
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

// A key that cannot be opened and a value that is missing both read as 0, so callers cannot tell
// them from a stored 0.
DWORD ReadUserDWord(const char* name) {
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  DWORD value = 0;
  if (!key.OpenKey(TRUE) || !key.GetValueData(name, value, TRUE)) return 0;
  return value;
}

}  // namespace

// Choosing a function or a family runs the same fill methods that the page calls itself after
// LB_SETCURSEL, because that message sends no LBN_SELCHANGE.
BEGIN_MESSAGE_MAP(CUserPage, CRowDragPage)
  ON_CONTROL(CBN_SELCHANGE, kCatalogs, OnCatalogChanged)
  ON_CONTROL(BN_CLICKED, kBrowse, OnBrowseRadio)
  ON_CONTROL(BN_CLICKED, kSearchRadio, OnSearchRadio)
  ON_CONTROL(LBN_SELCHANGE, kFunctions, FillFamilies)
  ON_CONTROL(LBN_SELCHANGE, kFamilies, FillArticles)
  ON_CONTROL(CBN_SELCHANGE, kSearchText, OnSearchSelChange)
  ON_CONTROL(CBN_EDITCHANGE, kSearchText, OnSearchEditChange)
  ON_CONTROL(CBN_KILLFOCUS, kSearchText, OnSearchKillFocus)
  ON_CONTROL(BN_CLICKED, kClear, OnClear)
  ON_CONTROL(CBN_SELCHANGE, kFindIn, OnFindInChange)
  ON_CONTROL(BN_CLICKED, kSearchButton, OnSearchButton)
  ON_CONTROL(BN_CLICKED, kAdd, OnAddButton)
  ON_CONTROL(BN_CLICKED, kRemove, OnRemoveButton)
  ON_NOTIFY(NM_CLICK, kResults, OnResultClick)
  ON_NOTIFY(NM_CLICK, kSelection, OnSelectionClick)
  ON_NOTIFY(NM_DBLCLK, kResults, OnResultDoubleClick)
  ON_NOTIFY(LVN_KEYDOWN, kResults, OnResultKeyDown)
  ON_NOTIFY(LVN_KEYDOWN, kSelection, OnSelectionKeyDown)
  ON_NOTIFY(LVN_ITEMCHANGED, kResults, OnResultItemChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, kSelection, OnSelectionItemChanged)
  ON_NOTIFY(NM_SETFOCUS, kResults, OnResultFocus)
  ON_NOTIFY(NM_SETFOCUS, kSelection, OnSelectionFocus)
  ON_NOTIFY(LVN_BEGINDRAG, kResults, OnResultBeginDrag)
  ON_NOTIFY(NM_RCLICK, kResults, OnRightClick)
  ON_NOTIFY(NM_RCLICK, kSelection, OnRightClick)
  ON_WM_TIMER()
  ON_MESSAGE(WM_HELP, OnHelpMessage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUserPage::CUserPage() : CRowDragPage(kTemplate, 0) {
  // A stored value no choice carries reads as the first choice.
  const DWORD findIn = ReadUserDWord("dwUserCatFindIn");
  const DWORD findWhere = ReadUserDWord("dwUserCatFindWhere");
  // The stored number later indexes kFindIns, so it is checked against the size of the table. The
  // comparison is unsigned, which leaves no negative case.
  m_nFindIn = findIn < std::size(kFindIns) ? static_cast<int>(findIn) : 0;
  // Only 0 and 1 are known here; a stored 2, for example, becomes 0.
  m_nFindWhere = findWhere <= 1 ? static_cast<int>(findWhere) : 0;
  m_lstResult.m_nSelectionList = 0;
  m_lstResult.m_nIconMode = 0;
  m_lstResult.SetPersistName("dwUserCatResultFlags");
  m_lstSelection.m_nIconMode = 0;
  m_lstSelection.SetPersistName("dwUserCatSelectionFlags");
}

// Saves the search column and mode for the next page object. The group is normally gone by now
// through OnDestroy; FreeOwnGroup then finds a null pointer and does nothing.
CUserPage::~CUserPage() {
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  if (key.OpenKey(TRUE)) {
    key.SetValueData("dwUserCatFindIn", static_cast<DWORD>(m_nFindIn));
    key.SetValueData("dwUserCatFindWhere", static_cast<DWORD>(m_nFindWhere));
  }
  FreeOwnGroup();
}

void CUserPage::DoDataExchange(CDataExchange* dx) {
  CSelectPropertyPage::DoDataExchange(dx);
  // The catalogue box and the function and family lists have no member here; they are reached by
  // control id through messages.
  DDX_Control(dx, kFindIn, m_cmbFindIn);
  DDX_Control(dx, kSearchText, m_cmbSearch);
  DDX_Control(dx, kSelection, m_lstSelection);
  DDX_Control(dx, kResults, m_lstResult);
  DDX_Control(dx, kInfo, m_stcInfo);
}

// ---- The page's group --------------------------------------------------------------

void CUserPage::MakeOwnGroup() {
  // The page owns this group through m_pOwnGroup and also sets it as the current one, so that
  // adding, removing and applying work on it as on a group given from outside.
  m_pOwnGroup = new CFunctGrp("", "User", "", "", FALSE, -1);
  m_pOwnGroup->SetUserDefined(TRUE);
  SetFunctGrp(m_pOwnGroup);
}

// Both places that may still refer to the group are cleared before it is deleted, or they would
// keep a dangling pointer. A group set from outside is left alone, and a second call has no
// effect.
void CUserPage::FreeOwnGroup() {
  if (!m_pOwnGroup) return;
  if (GetFunctGrp() == m_pOwnGroup) SetFunctGrp(nullptr);
  if (GetStaticOutputFunctGrp() == m_pOwnGroup) SetStaticOutputFunctGrp(nullptr);
  delete m_pOwnGroup;
  m_pOwnGroup = nullptr;
}

BOOL CUserPage::OnInitDialog() {
  CSelectPropertyPage::OnInitDialog();
  SetModified(0);
  // With the provider at -1, SetBrowseMode below only arranges the controls and returns; the lists
  // are filled afterwards by FillCatalogs. Ids left from an earlier window would make it load too
  // early.
  m_nProvider = m_nFunction = m_nFamily = -1;
  // The group comes first: a page whose catalogues cannot be read still
  // takes, removes and validates.
  if (!Group()) MakeOwnGroup();
  SetBrowseMode();
  FillCatalogs();
  const CStringArray& history = PageMemory().userHistory;
  // Row -1 appends, so the remembered texts keep their order, the latest first.
  for (INT_PTR i = 0; i < history.GetSize(); ++i) InsertText(-1, history[i]);
  for (int i = 0; i < static_cast<int>(std::size(kFindIns)); ++i) {
    const int item = m_cmbFindIn.AddString(StringOf(kFindIns[i].label));
    // The item data carries the index into kFindIns, so the choice does not depend on the order in
    // which the box shows its rows.
    m_cmbFindIn.SetItemData(item, static_cast<DWORD_PTR>(i));
    if (i == m_nFindIn) m_cmbFindIn.SetCurSel(item);
  }
  if (m_cmbFindIn.GetCurSel() >= 0) {
    // Handled as a choice, but the stored "contains" of a column stays.
    const int findWhere = m_nFindWhere;
    // OnFindInChange sets the mode to 0 for every column but 3, which gets 1. With column 1 and a
    // stored mode of 1, it yields 0 and the next line puts the 1 back; the hint is then built
    // again to match.
    OnFindInChange();
    if (m_nFindIn != 3) m_nFindWhere = findWhere;
    UpdateHint();
  }
  return TRUE;
}

// ---- Catalogues, functions and families -------------------------------------------

void CUserPage::FillCatalogs() {
  // The catalogue box is reached through its messages: the window behind
  // GetDlgItem is a plain CWnd, not a CComboBox.
  SendDlgItemMessage(kCatalogs, CB_RESETCONTENT);
  CSqlUser* admin = GetAdminConnection();
  CWordArray ids;
  CStringArray shortNames, names;
  // Without a connection or a readable provider list the box stays empty and OnCatalogChanged is
  // not called.
  if (!admin || !CdbAdminAccess(admin).GetProviders(0, ids, shortNames, names)) return;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const auto item = SendDlgItemMessage(kCatalogs, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shortNames[i].GetString()));
    SendDlgItemMessage(kCatalogs, CB_SETITEMDATA, item, ids[i]);
  }
  // m_strCatalog outlives the window, so a reopened page finds its last catalogue again. If there
  // is none, or it is no longer listed, CB_ERR clears the selection and OnCatalogChanged stops at
  // its own check.
  const auto chosen = m_strCatalog.IsEmpty()
                          ? CB_ERR
                          : SendDlgItemMessage(kCatalogs, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(m_strCatalog.GetString()));
  SendDlgItemMessage(kCatalogs, CB_SETCURSEL, chosen);
  OnCatalogChanged();
}

void CUserPage::OnCatalogChanged() {
  // All that depends on the catalogue is emptied first, whatever happens next.
  SendDlgItemMessage(kFunctions, LB_RESETCONTENT);
  SendDlgItemMessage(kFamilies, LB_RESETCONTENT);
  m_lstResult.DeleteAllReferences();
  const auto selection = SendDlgItemMessage(kCatalogs, CB_GETCURSEL);
  if (selection < 0) return;
  m_nProvider = static_cast<short>(SendDlgItemMessage(kCatalogs, CB_GETITEMDATA, selection));
  // The buffer needs room for the text and its terminator. An error result is negative and counts
  // as length 0.
  const auto length = SendDlgItemMessage(kCatalogs, CB_GETLBTEXTLEN, selection);
  SendDlgItemMessage(kCatalogs, CB_GETLBTEXT, selection,
                     reinterpret_cast<LPARAM>(m_strCatalog.GetBuffer(static_cast<int>(length < 0 ? 0 : length) + 1)));
  m_strCatalog.ReleaseBuffer();
  if (m_bSearchMode) {
    // Searching needs no function or family. Setting both to -1 makes a later SetBrowseMode load
    // the tree of the new catalogue instead of reusing the old families.
    m_nFunction = m_nFamily = -1;
    m_cmbSearch.SetFocus();
    return;
  }
  // Level 0 lists the functions of the provider; FillFamilies asks for level 1 with the function
  // as parent.
  if (AddTreeValues(kFunctions, m_nProvider, 0)) FillFamilies();
}

// Appends the children of a parent to a list box and selects the first. TRUE means that a row is
// selected and the caller can fill the next level; a failed read and an empty result both give
// FALSE. The caller has to empty the list beforehand.
BOOL CUserPage::AddTreeValues(UINT listId, short parent, short level) {
  CSqlUser* admin = GetAdminConnection();
  CWordArray ids;
  CStringArray values;
  if (!admin || !CdbAdminAccess(admin).GetTreeValues(parent, level, ids, values)) return FALSE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const auto row = SendDlgItemMessage(listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(values[i].GetString()));
    SendDlgItemMessage(listId, LB_SETITEMDATA, row, ids[i]);
  }
  if (ids.GetSize() == 0) return FALSE;
  SendDlgItemMessage(listId, LB_SETCURSEL, 0);
  return TRUE;
}

// Second step of the chain: the selected function becomes the parent of the families, and the
// first family leads on to its articles.
void CUserPage::FillFamilies() {
  SendDlgItemMessage(kFamilies, LB_RESETCONTENT);
  const auto selection = SendDlgItemMessage(kFunctions, LB_GETCURSEL);
  if (selection < 0) return;
  m_nFunction = static_cast<short>(SendDlgItemMessage(kFunctions, LB_GETITEMDATA, selection));
  if (AddTreeValues(kFamilies, m_nFunction, 1)) FillArticles();
}

void CUserPage::AppendLoaded(const CWordArray& ids) {
  CSqlUser* admin = GetAdminConnection();
  for (INT_PTR i = 0; admin && i < ids.GetSize(); ++i) {
    // Each article is created here and meant for the result list. If the insert fails and the list
    // does not hold the article either, nobody else has it and it is deleted; one that is found in
    // the list must stay alive.
    auto* article = new CSimpleReference(admin, static_cast<short>(ids[i]));
    article->Get();
    if (!m_lstResult.InsertReference(article, m_lstResult.m_nIconMode) && m_lstResult.FindReference(article) < 0)
      delete article;
  }
}

// Last step of the chain. It relies on m_nProvider and m_nFunction having been set by the steps
// before and takes only the family from its own list.
void CUserPage::FillArticles() {
  m_lstResult.DeleteAllReferences();
  const auto selection = SendDlgItemMessage(kFamilies, LB_GETCURSEL);
  if (selection < 0) return;
  m_nFamily = static_cast<short>(SendDlgItemMessage(kFamilies, LB_GETITEMDATA, selection));
  CSqlUser* admin = GetAdminConnection();
  CWordArray ids;
  if (admin && CdbAdminAccess(admin).GetRefIdsByProvider(m_nProvider, m_nFunction, m_nFamily, ids)) AppendLoaded(ids);
}

// ---- Modes ------------------------------------------------------------------------

void CUserPage::ShowModeControls(bool search) {
  // The catalogue box, the results and the selection are in neither group, since both modes use
  // them.
  for (UINT id : {kHint, kSearchText, kClear, kFindInLabel, kFindIn, kSearchButton})
    GetDlgItem(id)->ShowWindow(search ? SW_SHOW : SW_HIDE);
  for (UINT id : {kFunctionsLabel, kFunctions, kFamiliesLabel, kFamilies})
    GetDlgItem(id)->ShowWindow(search ? SW_HIDE : SW_SHOW);
}

void CUserPage::SetBrowseMode() {
  m_bSearchMode = FALSE;
  CheckRadioButton(kBrowse, kSearchRadio, kBrowse);
  m_lstResult.DeleteAllReferences();
  ShowModeControls(false);
  if (m_nProvider == -1) return;
  // If a function and a family are known and the family list still has rows, the lists were only
  // hidden and the articles alone are read again. Otherwise the tree is loaded anew from the
  // catalogue.
  if (m_nFunction != -1 && m_nFamily != -1 && SendDlgItemMessage(kFamilies, LB_GETCOUNT) > 0)
    FillArticles();
  else
    OnCatalogChanged();
}

void CUserPage::SetSearchMode() {
  // The results are emptied, but function and family keep their values, so going back to browsing
  // can return to the same place. No search runs until the button is pressed.
  m_bSearchMode = TRUE;
  CheckRadioButton(kBrowse, kSearchRadio, kSearchRadio);
  m_lstResult.DeleteAllReferences();
  ShowModeControls(true);
}

void CUserPage::OnBrowseRadio() { SetBrowseMode(); }
void CUserPage::OnSearchRadio() { SetSearchMode(); }

// ---- The search text, its history and the column searched ------------------------------

void CUserPage::InsertText(int row, const CString& text) {
  // m_texts mirrors the rows of the search box, so both have to change together and at the same
  // row. A negative row appends in both.
  m_cmbSearch.InsertString(row, text);
  m_texts.InsertAt(row < 0 ? m_texts.GetSize() : row, text);
}

// The row must exist in both the box and its mirror.
void CUserPage::RemoveText(int row) {
  m_cmbSearch.DeleteString(row);
  m_texts.RemoveAt(row);
}

// Moves a reused text to the top of the box, its mirror and the history that outlives the page.
// The text is copied first, because its row is removed before it is inserted again.
void CUserPage::OnSearchSelChange() {
  const int selection = m_cmbSearch.GetCurSel();
  if (selection < 0) return;
  CString text;
  m_cmbSearch.GetLBText(selection, text);
  RemoveText(selection);
  InsertText(0, text);
  CStringArray& history = PageMemory().userHistory;
  // Walking backwards means that a removal does not shift the entries still to be checked.
  for (INT_PTR i = history.GetSize() - 1; i >= 0; --i) {
    if (history[i] == text) history.RemoveAt(i);
  }
  history.InsertAt(0, text);
  m_cmbSearch.SetCurSel(0);
  m_strSearch = text;
  GetDlgItem(kSearchButton)->EnableWindow(TRUE);
}

// Keeps the search button in step with the typing: an empty text cannot be searched.
void CUserPage::OnSearchEditChange() {
  m_cmbSearch.GetWindowText(m_strSearch);
  GetDlgItem(kSearchButton)->EnableWindow(!m_strSearch.IsEmpty());
}

void CUserPage::OnSearchKillFocus() {
  CString text;
  m_cmbSearch.GetWindowText(text);
  if (text.IsEmpty()) return;
  // The list's own search for the exact text, which ignores case.
  for (INT_PTR i = 0; i < m_texts.GetSize(); ++i) {
    // A text that differs only in case counts as known and is neither added nor moved up: with
    // "Rail" stored, typing "rail" changes nothing.
    if (m_texts[i].CompareNoCase(text) == 0) return;
  }
  CStringArray& history = PageMemory().userHistory;
  // Makes room before the insert, so the box never grows past kHistoryTexts through typed texts.
  // The last row goes, which is the one used longest ago, and the last history entry goes with it.
  if (m_texts.GetSize() > SPageMemory::kHistoryTexts - 1) {
    RemoveText(static_cast<int>(m_texts.GetSize()) - 1);
    if (history.GetSize() > 0) history.RemoveAt(history.GetSize() - 1);
  }
  InsertText(0, text);
  history.InsertAt(0, text);
  m_cmbSearch.SetWindowText(text);
}

void CUserPage::OnClear() {
  // The field, the stored text and the button are reset together so that they agree. The results
  // of the last search stay on show.
  m_cmbSearch.SetWindowText("");
  m_strSearch.Empty();
  GetDlgItem(kSearchButton)->EnableWindow(FALSE);
  m_cmbSearch.SetFocus();
}

void CUserPage::OnFindInChange() {
  const int selection = m_cmbFindIn.GetCurSel();
  if (selection >= 0) m_nFindIn = static_cast<int>(m_cmbFindIn.GetItemData(selection));
  // A change of column drops the earlier mode: column 3 is searched with mode 1, the others with
  // 0. OnInitDialog has to undo this for a stored mode.
  m_nFindWhere = m_nFindIn == 3 ? 1 : 0;
  UpdateHint();
}

void CUserPage::UpdateHint() {
  m_strHint = FindHint(m_nFindIn, m_nFindWhere == 1);
  SetDlgItemText(kHint, m_strHint);
}

// Reads the field afresh, so the search uses what is on screen. An empty text returns before the
// old results are cleared.
void CUserPage::Search() {
  m_cmbSearch.GetWindowText(m_strSearch);
  if (m_strSearch.IsEmpty()) return;
  CWaitCursor wait;
  m_lstResult.DeleteAllReferences();
  CSqlUser* admin = GetAdminConnection();
  CWordArray ids;
  if (admin && CdbAdminAccess(admin).FindRefIds(m_nProvider, m_strSearch, static_cast<short>(m_nFindIn),
                                                static_cast<short>(m_nFindWhere), 1, ids))
    AppendLoaded(ids);
}

void CUserPage::OnSearchButton() { Search(); }

// ---- Adding and removing ----------------------------------------------------------------

CSimpleReference* CUserPage::AcceptBesideMain(CReference* main, CSimpleReference* copy) {
  // Takes over the copy: it is returned ready to add or, after a message, deleted with null as the
  // result, so the caller must not use its old pointer. A group that already counts five
  // references takes no more.
  if (Group()->GetRefCount() >= 5) {
    SelectMessage(26468, MB_ICONEXCLAMATION);
    delete copy;
    return nullptr;
  }
  for (const char* behaviour : kCompatible) {
    // The check goes one way only. A main article with "-Rail" and "-Trunk" refuses one that has
    // just "-Rail", while behaviours that only the added article has do not matter.
    if (main->IsBehavPresent(behaviour) && !copy->IsBehavPresent(behaviour)) {
      SelectMessage(26467, MB_ICONEXCLAMATION);
      delete copy;
      return nullptr;
    }
  }
  // Status 20 leaves bit 0x01 clear, whereas the 17 of a main article has it set (16 + 1).
  // RemoveUserArticle tells the two apart by this bit.
  copy->SetStatus(20);
  copy->SetParentId(main->GetRefId());
  return copy;
}

void CUserPage::AddUserArticle() {
  CFunctGrp* group = Group();
  // The cast gives null when no row is selected and also when the row holds another kind of
  // reference; in both cases nothing is added.
  auto* selected = dynamic_cast<CSimpleReference*>(SelectedOf(m_lstResult));
  if (!group || !selected) return;
  // The group gets a copy because the result list keeps its own article and deletes it at the next
  // search or change of family.
  auto* copy = new CSimpleReference(*selected);
  CString mainName;
  CReference* main = nullptr;
  // The first article of a group becomes its main one, with no parent. Later ones have to pass
  // AcceptBesideMain and are tied to the main article's id.
  if (group->GetMainRef(mainName, main) && main) {
    copy = AcceptBesideMain(main, copy);
    if (!copy) return;
  } else {
    copy->SetStatus(17);
    copy->SetParentId(0);
  }
  CReference* added = copy;
  const WORD result = AddToGroup(*group, added, ADDREF_LOAD);
  if (!(result & 0x01)) {
    if (result == 3) RefillSelection();
    return;
  }
  CFrameSheet* sheet = GetFrameSheet();
  if (sheet) sheet->SetOutcome(SELECT_USER);
  SetModified(1);
  if (sheet) {
    sheet->MarkPagesChanged(0);
    // Bit 0x08 of the result means that pages marked with 3 have to be told as well as those
    // marked with 0.
    if (result & 0x08) sheet->MarkPagesChanged(3);
  }
  RefillSelection();
  // Remove waits for a new choice in the rebuilt list; a click or the selection timer turns it on
  // again.
  GetDlgItem(kRemove)->EnableWindow(FALSE);
}

void CUserPage::RemoveUserArticle() {
  CFunctGrp* group = Group();
  CReference* selected = SelectedOf(m_lstSelection);
  if (!group || !selected) return;
  // Bit 0x01 marks the main article. The others depend on it, so removing it empties the whole
  // group, after a question unless the message mode is 0.
  if (selected->GetStatus() & 0x01) {
    if (selectlib::MessageMode() != 0 &&
        AfxMessageBox(StringOf(26345), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
      return;
    // The sheet's pointer and the rows go first, so that neither refers to an article while the
    // group drops it.
    if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
    m_lstSelection.DeleteAllRows();
    group->RemoveAll();
    // Without a main article there is nothing to apply.
    SetModified(0);
  } else {
    // The row is noted before the removal, because afterwards the selected article may no longer
    // be there to look up.
    const int row = m_lstSelection.GetSelectedIndex();
    if (CFrameSheet* sheet = GetFrameSheet(); sheet && sheet->GetCurrentReference() == selected)
      sheet->SetCurrentReference(nullptr);
    // A non-zero result keeps the row and refreshes it; zero means that the row goes too.
    if (group->RemoveReference(selected, 1, 0, 1) != 0)
      m_lstSelection.UpdateReference(row);
    else
      m_lstSelection.DeleteRow(row);
  }
  GetDlgItem(kRemove)->EnableWindow(SelectedOf(m_lstSelection) != nullptr);
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->MarkPagesChanged(0);
}

void CUserPage::RefillSelection() {
  // The current reference may belong to a row about to be deleted, so the sheet lets go of it
  // first. Without a group the list just stays empty.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(nullptr);
  m_lstSelection.DeleteAllRows();
  if (CFunctGrp* group = Group()) m_lstSelection.InsertFunctGrp(group);
}

// ---- Buttons, lists, keys and timers -----------------------------------------------------

void CUserPage::OnAddButton() { AddUserArticle(); }
void CUserPage::OnRemoveButton() { RemoveUserArticle(); }

// A null article clears the text, so the details of an earlier one do not linger.
void CUserPage::ShowInfo(CReference* article) {
  if (m_stcInfo.m_hWnd) m_stcInfo.SetWindowText(article ? article->GetInfoProduit() : CString());
}

void CUserPage::OnResultClick(NMHDR*, LRESULT* result) {
  GetDlgItem(kAdd)->EnableWindow(SelectedOf(m_lstResult) != nullptr);
  *result = 0;
}

void CUserPage::OnSelectionClick(NMHDR*, LRESULT* result) {
  GetDlgItem(kRemove)->EnableWindow(SelectedOf(m_lstSelection) != nullptr);
  *result = 0;
}

void CUserPage::OnResultDoubleClick(NMHDR*, LRESULT* result) {
  AddUserArticle();
  *result = 0;
}

void CUserPage::OnResultKeyDown(NMHDR* header, LRESULT* result) {
  const WORD key = KeyOf(header);
  if (IsChooseKey(key) && SelectedOf(m_lstResult)) AddUserArticle();
  // The key is reported before the list has moved its selection, so the button is checked 100 ms
  // later. Setting the same timer again restarts it: with a key held down, the check waits until
  // the movement pauses.
  if (IsNavigationKey(key)) m_nTimerResult = SetTimer(kResultTimer, 100, nullptr);
  *result = 0;
}

void CUserPage::OnSelectionKeyDown(NMHDR* header, LRESULT* result) {
  const WORD key = KeyOf(header);
  if (IsNavigationKey(key)) m_nTimerSelection = SetTimer(kSelectionTimer, 100, nullptr);
  // Delete acts at once, since it concerns the row that is selected now.
  if (key == VK_DELETE && SelectedOf(m_lstSelection)) RemoveUserArticle();
  *result = 0;
}

void CUserPage::OnResultItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  // Lets through only a row that has just become selected. Losing the selection or a mere change
  // of focus is ignored, so moving from one row to another updates the sheet once and not twice.
  if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  CReference* article = SelectedOf(m_lstResult);
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(article);
  ShowInfo(article);
}

void CUserPage::OnSelectionItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  CReference* article = SelectedOf(m_lstSelection);
  // Both lists set the same current reference and info text, so these follow whichever list was
  // selected in last.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCurrentReference(article);
  ShowInfo(article);
}

// Moving between the lists changes no item, so the info text has to be brought back to this list's
// article when it gets the focus.
void CUserPage::OnResultFocus(NMHDR*, LRESULT* result) {
  ShowInfo(SelectedOf(m_lstResult));
  *result = 0;
}

void CUserPage::OnSelectionFocus(NMHDR*, LRESULT* result) {
  ShowInfo(SelectedOf(m_lstSelection));
  *result = 0;
}

void CUserPage::OnRightClick(NMHDR*, LRESULT* result) { *result = 0; }

void CUserPage::OnTimer(UINT_PTR id) {
  switch (id) {
    // The two button timers do late what a click does at once: they look at the selection after
    // the list has settled.
    case kResultTimer:
      GetDlgItem(kAdd)->EnableWindow(SelectedOf(m_lstResult) != nullptr);
      m_nTimerResult = 0;
      break;
    case kSelectionTimer:
      GetDlgItem(kRemove)->EnableWindow(SelectedOf(m_lstSelection) != nullptr);
      m_nTimerSelection = 0;
      break;
    case kLeaveTimer:
      // The page was not activated again within the delay, so the display options go back to what
      // they were.
      RestoreDisplayOptions();
      m_nTimerLeave = 0;
      break;
    default:
      CSelectPropertyPage::OnTimer(id);
      break;
  }
  KillTimer(id);
}

BOOL CUserPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu and accelerator commands come without a window handle in lParam; notifications from
  // controls carry one and go on to the message map.
  if (lParam == 0) {
    switch (LOWORD(wParam)) {
      case kChooseCommand: AddUserArticle(); return TRUE;
      case kRemoveCommand: RemoveUserArticle(); return TRUE;
      default: break;
    }
  }
  return CSelectPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CUserPage::OnHelpMessage(WPARAM, LPARAM) {
  ShowSelectHelp(5, 15);
  return TRUE;
}

// ---- Dragging ------------------------------------------------------------------------

void CUserPage::OnResultBeginDrag(NMHDR* header, LRESULT* result) {
  const auto* drag = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  // A drag starts only from a row that holds an article and is selected.
  if (m_lstResult.GetReference(drag->iItem) && m_lstResult.GetItemState(drag->iItem, LVIS_SELECTED))
    BeginDrag(m_lstResult, *drag);
}


// ---- Activation, the display options and the end ---------------------------------------------

int CUserPage::UpdateDisplay() {
  CWaitCursor wait;
  RefillSelection();
  GetDlgItem(kRemove)->EnableWindow(FALSE);
  CString name;
  CReference* main = nullptr;
  // The page can be applied only if its group has a main article.
  SetModified(Group() && Group()->GetMainRef(name, main) && main ? 1 : 0);
  return 1;
}

BOOL CUserPage::OnSetActive() {
  if (!CSelectPropertyPage::OnSetActive()) return FALSE;
  if (m_nTimerLeave) {
    // Left and back within the delay: the saved options still hold.
    KillTimer(kLeaveTimer);
    m_nTimerLeave = 0;
  } else {
    TurnOffDisplayOptions();
  }
  // OnApply clears m_bUpdate, so the first activation after it leaves the selection as it is. The
  // flag is set again right away for the next one.
  if (m_bUpdate) UpdateDisplay();
  m_bUpdate = TRUE;
  return TRUE;
}

BOOL CUserPage::OnKillActive() {
  CString name;
  CReference* main = nullptr;
  // The main article is loaded before another page takes over.
  if (Group() && Group()->GetMainRef(name, main) && main) main->Load();
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->ClearPageChange(3);
  // Restoring the display options is put off by 500 ms. If the user comes back sooner, OnSetActive
  // cancels the timer and the options need not be turned off again.
  m_nTimerLeave = SetTimer(kLeaveTimer, 500, nullptr);
  CancelDrag();
  return TRUE;
}

void CUserPage::OnOK() {
  RestoreDisplayOptions();
  CSelectPropertyPage::OnOK();
}

void CUserPage::OnCancel() {
  RestoreDisplayOptions();
  CancelDrag();
  CSelectPropertyPage::OnCancel();
}

BOOL CUserPage::OnApply() {
  CFrameSheet* sheet = GetFrameSheet();
  // The sheet sends its apply to more pages than the active one. Only the active page hands over
  // its group; the others take the plain MFC path.
  if (!sheet || sheet->GetActivePage() != this) return CPropertyPage::OnApply();
  // The property sheet calls OnKillActive before OnApply, which has started the leave timer
  // although this page is still the active one.
  if (m_nTimerLeave) KillTimer(kLeaveTimer);
  m_nTimerLeave = 0;
  CFunctGrp* group = Group();
  if (!group) return FALSE;
  SetStaticOutputFunctGrp(group);
  // A count the group refuses is reported, and FALSE keeps the sheet open with the group unchanged
  // in its owner.
  if (group->SetCount(GetCountValue()) == -1) {
    SelectMessage(26359, MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The group has taken the count by now, so the page's own count goes back to 1.
  SetCount(1);
  // The notification has to come before the decision on ownership, because its answer says whether
  // a receiver took the group.
  const LRESULT taken = SendSelectionNotify(0, reinterpret_cast<LPARAM>(group), sheet->GetParent());
  // A group this page made goes to whoever takes it: the caller of a modal
  // selection, or a receiver that answers the notification. The page keeps
  // no pointer to it: a modeless sheet goes on with a new group.
  const bool released = group == m_pOwnGroup && (sheet->IsModal() || taken != 0);
  if (released) {
    // Both pointers are dropped without deleting the group, or FreeOwnGroup would later destroy an
    // object that now belongs to the receiver.
    m_pOwnGroup = nullptr;
    SetFunctGrp(nullptr);
    // A modal sheet is finished after this and needs no further group. A modeless one goes on with
    // a new, empty group, and the list is rebuilt to show it.
    if (!sheet->IsModal()) {
      MakeOwnGroup();
      RefillSelection();
    }
  }
  m_bUpdate = FALSE;
  return CSelectPropertyPage::OnApply();
}

void CUserPage::OnDestroy() {
  CancelDrag();
  // A pending leave timer would never fire once the window is gone, so its work is done here.
  if (m_nTimerLeave) RestoreDisplayOptions();
  CSelectPropertyPage::OnDestroy();
  m_lstResult.DeleteAllReferences();
  // The texts only mirror the box that is going away; OnInitDialog fills both again from the page
  // memory.
  m_texts.RemoveAll();
  // A group this page made and nobody took ends with the window; the next
  // window makes a new one.
  FreeOwnGroup();
  // The timers end with the window. A leave timer id left behind would make the next OnSetActive
  // believe that the options were still turned off.
  m_nTimerLeave = m_nTimerResult = m_nTimerSelection = 0;
}
