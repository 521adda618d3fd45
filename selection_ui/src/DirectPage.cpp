// The direct-search page: the search text and its history, the column
// searched, the found articles, the group being built, adding by button,
// key, double click or drop, and the validation.
#include "select/DirectPage.h"
#include "PageTools.h"

#include "framework/WaitCursor.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/DisplayFlags.h"
#include "select/ExtendedReference.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/HierarchicalPage.h"
#include "select/ImageWnd.h"
#include "select/PageMemory.h"
#include "select/RegistryAccess.h"
#include "win32/WinModule.h"

// Searches the catalogue by text and builds up the shared functional group from the articles
// found. RunSearch fills m_foundIds and the result list, AddFoundArticle puts a copy of a result
// into the group, and RefillGroupList shows the group again. m_nMode is 0 while searching for
// products and 1 for accessories; adding a product switches to 1. The group's rules answer with
// row numbers, so m_foundIds and the result rows must stay in step. The sheet passes changes
// between pages as levels, which UpdateDisplay acts on when the page is activated.
IMPLEMENT_DYNCREATE(CDirectPage, CRowDragPage)

namespace {

using namespace selectui;

constexpr UINT kTemplate = 26001;
constexpr UINT kAccelerators = 26003;
constexpr UINT kResults = 26048;
constexpr UINT kGroup = 26049;
constexpr UINT kText = 26050;
constexpr UINT kClear = 26051;
constexpr UINT kFindIn = 26058;
constexpr UINT kHint = 26084;
constexpr UINT kCatalogueBox = 26099;
constexpr UINT kProduct = 26112;
constexpr UINT kAccessory = 26114;
constexpr UINT kSearch = 26131;
constexpr UINT kChoose = 26133;
constexpr UINT kRemove = 26136;
constexpr UINT kProductIcon = 26170;
constexpr UINT kAccessoryIcon = 26171;
constexpr UINT kPlus = 26230;
constexpr UINT kInfo = 26603;
constexpr UINT kAccessPage = 26604;
constexpr UINT kChooseCommand = 26252;
constexpr UINT kRemoveCommand = 26264;
constexpr UINT kPlusCommand = 26513;
// The number of texts kept in the registry. The history in memory has its own bound,
// SPageMemory::kHistoryTexts.
constexpr int kStoredTexts = 5;

constexpr const char* kRecentKey = "Software\\Quenor\\TovrenPlan\\Select\\Recent Find List";

// The entry holding exactly this text (case counts).
int ExactRow(const CStringArray& texts, const CString& text) {
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    if (texts[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// The registry names count from 1, so the text at position 0 is stored as "Find1".
CString RecentName(int index) {
  CString name;
  name.Format("Find%d", index);
  return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDirectPage, CRowDragPage)
  ON_CONTROL(BN_CLICKED, kChoose, OnChoose)
  ON_CONTROL(CBN_SELCHANGE, kCatalogueBox, OnCatalogueChange)
  ON_CONTROL(BN_CLICKED, kRemove, OnRemove)
  ON_CONTROL(BN_CLICKED, kSearch, OnSearch)
  ON_NOTIFY(NM_RCLICK, kResults, OnRightClick)
  ON_NOTIFY(NM_RCLICK, kGroup, OnRightClick)
  ON_CONTROL(CBN_EDITCHANGE, kText, OnTextEditChange)
  ON_CONTROL(CBN_KILLFOCUS, kText, OnTextKillFocus)
  ON_CONTROL(CBN_SELCHANGE, kText, OnTextSelChange)
  ON_CONTROL(CBN_SETFOCUS, kText, OnTextSetFocus)
  ON_WM_DESTROY()
  ON_CONTROL(BN_CLICKED, kClear, OnClear)
  ON_WM_TIMER()
  ON_NOTIFY(NM_CLICK, kGroup, OnGroupClick)
  ON_NOTIFY(NM_CLICK, kResults, OnResultClick)
  ON_CONTROL(BN_CLICKED, kProduct, OnProduct)
  ON_CONTROL(BN_CLICKED, kAccessory, OnAccessory)
  ON_NOTIFY(NM_DBLCLK, kResults, OnResultDoubleClick)
  ON_NOTIFY(LVN_KEYDOWN, kGroup, OnGroupKeyDown)
  ON_NOTIFY(LVN_KEYDOWN, kResults, OnResultKeyDown)
  ON_NOTIFY(NM_SETFOCUS, kResults, OnResultFocus)
  ON_NOTIFY(NM_SETFOCUS, kGroup, OnGroupFocus)
  ON_NOTIFY(LVN_BEGINDRAG, kResults, OnResultBeginDrag)
  ON_MESSAGE(WM_HELP, OnHelpMessage)
  ON_NOTIFY(LVN_ITEMCHANGED, kResults, OnResultItemChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, kGroup, OnGroupItemChanged)
  ON_CONTROL(BN_CLICKED, kPlus, OnFocusText)
  ON_COMMAND(kPlusCommand, OnFocusText)
  ON_CONTROL(CBN_SELCHANGE, kFindIn, OnFindInChange)
  ON_CONTROL(BN_CLICKED, kAccessPage, OnAccessPage)
END_MESSAGE_MAP()

CDirectPage::CDirectPage() : CRowDragPage(kTemplate, 0) {
  m_lstResults.m_nSelectionList = 0;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  DWORD findIn = 0;
  if (!key.OpenKey(TRUE) || !key.GetValueData("dwDirectFindIn", findIn, TRUE)) return;
  // A value no choice carries reads as the first choice.
  m_nFindIn = findIn < std::size(kFindIns) ? static_cast<int>(findIn) : 0;
  m_lstResults.SetPersistName("dwDirectResultFlags");
  m_lstGroup.SetPersistName("dwDirectSelectionFlags");
}

// Stores the column choice for the constructor of the next page to read.
CDirectPage::~CDirectPage() {
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  if (key.OpenKey(TRUE)) key.SetValueData("dwDirectFindIn", static_cast<DWORD>(m_nFindIn));
}

void CDirectPage::DoDataExchange(CDataExchange* dx) {
  CSelectPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kFindIn, m_cbFindIn);
  DDX_Control(dx, kText, m_cbText);
  DDX_Control(dx, kCatalogueBox, m_cbCatalogues);
  DDX_Control(dx, kResults, m_lstResults);
  DDX_Control(dx, kGroup, m_lstGroup);
  DDX_Control(dx, kInfo, m_stcInfo);
  DDX_Control(dx, kAccessPage, m_btnAccess);
}

BOOL CDirectPage::OnInitDialog() {
  CSelectPropertyPage::OnInitDialog();
  m_hAccel = ::LoadAccelerators(tv::ThisModule(), MAKEINTRESOURCE(kAccelerators));
  CFrameSheet* sheet = Sheet();
  if (!sheet || !sheet->m_nAccessPagePresent) m_btnAccess.ShowWindow(SW_HIDE);
  // Makes the first OnSetActive run UpdateDisplay.
  m_nRefreshOnActivation = 1;
  m_lstResults.m_nIconMode = 1;
  m_lstGroup.m_nIconMode = 0;
  if (sheet) {
    for (INT_PTR i = 0; i < sheet->m_catalogIds.GetSize(); ++i) {
      // Catalogues that are not enabled leave no row, so row and array position can differ. The
      // item data therefore carries the catalogue id, which OnCatalogueChange reads.
      if (!sheet->m_enabled[i]) continue;
      const int item = m_cbCatalogues.AddString(sheet->m_catalogLabels[i]);
      m_cbCatalogues.SetItemData(item, sheet->m_catalogIds[i]);
    }
    m_cbCatalogues.EnableWindow(sheet->m_nCatalogueChoice != 0);
  }
  const CStringArray& history = PageMemory().directHistory;
  // The texts in memory come first, then the stored ones that are not among them: a history of A,
  // B and stored texts B, C give A, B, C.
  for (INT_PTR i = 0; i < history.GetSize(); ++i) InsertText(-1, history[i]);
  for (int i = 0; i < static_cast<int>(std::size(kFindIns)); ++i) {
    const int item = m_cbFindIn.AddString(StringOf(kFindIns[i].label));
    // m_nFindIn is a position in kFindIns, not a row of the box, so each row carries its position.
    m_cbFindIn.SetItemData(item, static_cast<DWORD_PTR>(i));
    if (i == m_nFindIn) m_cbFindIn.SetCurSel(item);
  }
  // SetCurSel sends no CBN_SELCHANGE, so the handler is called here to set the match mode and the
  // hint.
  OnFindInChange();
  CRegistryAccess recent(HKEY_CURRENT_USER, kRecentKey);
  if (recent.OpenKey(FALSE)) {
    for (int i = 1; i <= kStoredTexts; ++i) {
      CString text;
      // OnDestroy numbers the texts without gaps, so the first missing name ends the list.
      if (!recent.GetValueData(RecentName(i), text, FALSE)) break;
      if (!text.IsEmpty() && ExactRow(m_texts, text) < 0) InsertText(-1, text);
    }
  }
  return FALSE;
}

// The range takes in key presses, releases and character messages, with and without Alt. A key the
// table does not translate returns FALSE without reaching the base class, so the message goes on
// as usual.
BOOL CDirectPage::PreTranslateMessage(MSG* msg) {
  // Keys go through this page's table only; the sheet does the rest.
  if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSDEADCHAR)
    return m_hAccel && ::TranslateAccelerator(m_hWnd, m_hAccel, msg);
  return CSelectPropertyPage::PreTranslateMessage(msg);
}

// ---- The search text and the column searched ---------------------------------------------

CString CDirectPage::ReadText() {
  // Without a window the text read last still stands.
  if (m_cbText.m_hWnd) m_cbText.GetWindowText(m_strText);
  return m_strText;
}

void CDirectPage::UpdateFindHint() {
  m_strHint = FindHint(m_nFindIn, m_nMatchMode == 1);
  SetDlgItemText(kHint, m_strHint);
}

void CDirectPage::OnFindInChange() {
  const int selection = m_cbFindIn.GetCurSel();
  // Without a selection the former column stays. Choice 3 is the one that searches with match mode
  // 1.
  if (selection >= 0) m_nFindIn = static_cast<int>(m_cbFindIn.GetItemData(selection));
  m_nMatchMode = m_nFindIn == 3 ? 1 : 0;
  UpdateFindHint();
}

// Judges by m_strText, so callers must read the box first. An accessory search may run without a
// text, hence the test of the mode.
void CDirectPage::UpdateSearchButton() {
  const BOOL enable = !m_strText.IsEmpty() || m_nMode == 1;
  GetDlgItem(kSearch)->EnableWindow(enable);
  if (enable && Sheet()) Sheet()->SetDefaultButton(kSearch);
}

void CDirectPage::OnTextEditChange() {
  // A text may not begin with "_": the catalogue's internal articles do.
  if (ReadText().Left(1) == "_") {
    m_strText.Empty();
    m_cbText.SetWindowText("");
  }
  UpdateSearchButton();
}

void CDirectPage::OnTextKillFocus() {
  const CString text = ReadText();
  // A text already in the list keeps its place here; only choosing it from the list moves it to
  // the top.
  if (text.IsEmpty() || ExactRow(m_texts, text) >= 0) return;
  CStringArray& history = PageMemory().directHistory;
  // At the bound, the last entry makes room before the new one goes in, so the list grows no
  // further.
  if (m_texts.GetSize() > SPageMemory::kHistoryTexts - 1) {
    RemoveText(static_cast<int>(m_texts.GetSize()) - 1);
    if (history.GetSize() > 0) history.RemoveAt(history.GetSize() - 1);
  }
  InsertText(0, text);
  history.InsertAt(0, text);
  m_cbText.SetWindowText(text);
}

// The box and m_texts must change together, since rows found in one are used in the other. A row
// of -1 appends to both. InsertString, unlike AddString, never sorts, which keeps the positions
// equal.
void CDirectPage::InsertText(int row, const CString& text) {
  m_cbText.InsertString(row, text);
  m_texts.InsertAt(row < 0 ? m_texts.GetSize() : row, text);
}

void CDirectPage::RemoveText(int row) {
  m_cbText.DeleteString(row);
  m_texts.RemoveAt(row);
}

// Moves a text to the top of the list, or adds it there when absent: choosing C from A, B, C gives
// C, A, B. A text already at row 0 stays. The history in memory is brought into the same order.
void CDirectPage::PutTextFirst(const CString& text) {
  const int row = ExactRow(m_texts, text);
  if (row > 0) RemoveText(row);
  if (row != 0) InsertText(0, text);
  CStringArray& history = PageMemory().directHistory;
  // Runs backwards so that a removal does not shift entries still to be tested.
  for (INT_PTR i = history.GetSize() - 1; i >= 0; --i) {
    if (history[i] == text) history.RemoveAt(i);
  }
  history.InsertAt(0, text);
  // A stored text chosen from the list is new to the history: it keeps its bound.
  if (history.GetSize() > SPageMemory::kHistoryTexts)
    history.RemoveAt(SPageMemory::kHistoryTexts, history.GetSize() - SPageMemory::kHistoryTexts);
}

void CDirectPage::OnTextSelChange() {
  const int selection = m_cbText.GetCurSel();
  if (selection < 0) return;
  CString text;
  // The text is copied out before PutTextFirst moves the rows, after which the old selection
  // number no longer fits. The text is then at row 0.
  m_cbText.GetLBText(selection, text);
  PutTextFirst(text);
  m_cbText.SetCurSel(0);
  m_strText = text;
  GetDlgItem(kSearch)->EnableWindow(TRUE);
}

void CDirectPage::OnTextSetFocus() {
  if (Sheet()) Sheet()->SetDefaultButton(kSearch);
}

void CDirectPage::OnClear() {
  m_cbText.SetWindowText("");
  m_strText.Empty();
  // In accessory mode the button stays enabled, as that search needs no text.
  if (m_nMode == 0) GetDlgItem(kSearch)->EnableWindow(FALSE);
  m_cbText.SetFocus();
}

void CDirectPage::OnFocusText() { m_cbText.SetFocus(); }

void CDirectPage::OnCatalogueChange() {
  const int selection = m_cbCatalogues.GetCurSel();
  if (selection >= 0) {
    const short catalogue = static_cast<short>(m_cbCatalogues.GetItemData(selection));
    Locked([&](CdbAccess& db) {
      db.SetCatId(catalogue);
      return 1;
    });
  }
  // Level 3 is the one at which UpdateDisplay also chooses the catalogue again. The results here
  // belong to the former catalogue and are dropped at once.
  if (Sheet()) Sheet()->MarkPagesChanged(3);
  ClearResults();
  GetDlgItem(kChoose)->EnableWindow(FALSE);
  m_cbText.SetFocus();
}

// ---- Searching ----------------------------------------------------------------------

void CDirectPage::ClearResults() {
  if (m_lstResults.m_hWnd) m_lstResults.DeleteAllReferences();
  // The ids go together with the rows, because the rules address both by the same numbers.
  m_foundIds.RemoveAll();
}

void CDirectPage::ApplyRules(short articleId, bool enableOthers) {
  CFunctGrp* group = GetStaticFunctGrp();
  if (!group) return;
  CWordArray grey, mandatory;
  // CheckRules fills both arrays with row numbers of the result list. Callers pass the id of an
  // article just added, or -1 when the whole group is to be judged.
  const short free = group->CheckRules(articleId, grey, mandatory);
  const int rows = m_lstResults.GetItemCount();
  if (enableOthers) {
    // Rows disabled by earlier rules are enabled first, so that only the current rules count. This
    // is asked for where the rules may have loosened, as after a removal.
    for (int row = 0; row < rows; ++row) m_lstResults.CheckReference(row, TRUE);
  }
  // A nonzero answer leaves the grey rows alone; the mandatory ones are marked either way. Numbers
  // beyond the last row are skipped.
  if (!free) {
    for (INT_PTR i = 0; i < grey.GetSize(); ++i) {
      if (grey[i] < rows) m_lstResults.CheckReference(grey[i], FALSE);
    }
  }
  for (INT_PTR i = 0; i < mandatory.GetSize(); ++i) {
    if (mandatory[i] < rows) m_lstResults.MarkReference(mandatory[i], TRUE);
  }
}

void CDirectPage::RunSearch() {
  ReadText();
  if (m_nMode == 0 && m_strText.IsEmpty()) return;
  CWaitCursor wait;
  ClearResults();
  CFunctGrp* group = GetStaticFunctGrp();
  // The page's own group takes precedence over the shared one for the search filters. With
  // neither, all four filters are 0.
  CFunctGrp* own = GetFunctGrp() ? GetFunctGrp() : group;
  const short findIn = static_cast<short>(m_nFindIn), match = static_cast<short>(m_nMatchMode);
  const int found = Locked([&](CdbAccess& db) {
    if (m_nMode == 0)
      return db.GetRefIds(findIn, match, m_strText, m_foundIds, own ? own->GetAvecSymbole() : 0,
                          own ? own->GetFromMervlo() : 0, own ? own->GetAvecVignette() : 0,
                          own ? own->GetSansJDB() : 0);
    // Accessories are searched by the group's behaviour family, so without a group there is
    // nothing to ask and the search ends without a message.
    return group ? db.GetAccessIds(group->GetBehFamId(), findIn, match, m_strText, m_foundIds) : 0;
  });
  // A search that fails ends silently; one that works but finds nothing gets a message.
  if (!found) return;
  if (m_foundIds.GetSize() == 0) {
    SelectMessage(m_nMode == 0 ? 26463 : 26399, MB_ICONEXCLAMATION);
    return;
  }
  // The group's rules answer row numbers of m_foundIds: an id stays only
  // with its row.
  const INT_PTR foundCount = m_foundIds.GetSize();
  // The index moves on only past an id that stays. With ids 10, 11, 12 and 11 refused, i remains 1
  // and meets 12 next.
  for (INT_PTR i = 0; i < m_foundIds.GetSize();) {
    auto* article = new CExtendedReference(GetConnection(), static_cast<short>(m_foundIds[i]));
    article->Get();
    // Articles delivered as their parts are never offered whole.
    if (article->GetReleaseShape() == 2 ||
        (!m_lstResults.InsertReference(article, m_lstResults.m_nIconMode) && m_lstResults.FindReference(article) < 0)) {
      // A refused article never came to belong to the list, so it is deleted here, and its id
      // leaves m_foundIds to keep rows and ids aligned. The others go with DeleteAllReferences.
      delete article;
      m_foundIds.RemoveAt(i);
      continue;
    }
    ++i;
  }
  if (m_nMode == 1) ApplyRules(-1, false);
  CImageWnd* picture = GetImageWnd();
  // Counts the hits before any were refused. One hit alone is added straight away, but if two of
  // three are refused, the remaining one is only selected.
  if (foundCount == 1) {
    auto* article = static_cast<CExtendedReference*>(m_lstResults.GetReference(0));
    if (article && article->IsEnable()) {
      // The picture comes before the adding: in product mode AddFoundArticle empties the result
      // list, after which this article must not be used.
      if (picture && picture->m_hWnd) picture->Display(article, FALSE);
      AddFoundArticle(article);
    }
  } else if (m_lstResults.GetItemCount() > 0) {
    m_lstResults.SetFocus();
    // Selecting the row also triggers OnResultItemChanged, which sets the sheet's current article
    // and the info text.
    m_lstResults.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CReference* first = m_lstResults.GetReference(0);
    GetDlgItem(kChoose)->EnableWindow(first && first->IsEnable());
    if (picture && picture->m_hWnd) picture->Display(first, FALSE);
  }
}

void CDirectPage::OnSearch() { RunSearch(); }

// ---- Adding and removing ------------------------------------------------------------------

void CDirectPage::AddFoundArticle(CExtendedReference* article) {
  CFunctGrp* group = GetStaticFunctGrp();
  if (!article || !group) return;
  // The group receives a copy, because the original belongs to the result list and goes when that
  // list is cleared.
  auto* made = new CExtendedReference(*article);
  CString mainName;
  CReference* main = nullptr;
  const bool accessory = m_nMode == 1;
  made->SetStatus(accessory ? 18 : 17);
  // An accessory is tied to the group's main article. A product, or an accessory in a group
  // without a main article, gets parent 0.
  made->SetParentId(accessory && group->GetMainRef(mainName, main) && main ? main->GetRefId() : 0);
  CReference* added = made;
  // The result is a set of bits. The steps below need 0x01; 0x08 marks level 3 on the sheet, and
  // 0x04 marks level 2 for a product. A product with result 0x05 therefore marks level 2 but not
  // 3.
  const WORD result = AddToGroup(*group, added, 15);
  if (!(result & 0x01)) {
    if (result == 3) RefillGroupList();
    return;
  }
  // Comes before RefillGroupList, so that whatever this puts into the group is listed too.
  if (added->IsBehavPresent("-GrpFict")) group->AddAccessoireObligatoire(added);
  CFrameSheet* sheet = Sheet();
  if (sheet) {
    sheet->SetOutcome(SELECT_DIRECT);
    SetModified(TRUE);
    if (result & 0x08) sheet->MarkPagesChanged(3);
    sheet->MarkPagesChanged(0);
  }
  if (accessory) {
    ApplyRules(added->GetRefId(), false);
  } else {
    if (sheet) {
      sheet->MarkPagesChanged(1);
      sheet->CheckCountField(added);
      if (result & 0x04) sheet->MarkPagesChanged(2);
      if (result & 0x08) sheet->MarkPagesChanged(3);
    }
    EnableModeButtons(TRUE);
    // Clears the result list and deletes its articles, among them the one passed in. From here on
    // only the added article may be used.
    SwitchMode(1);
  }
  RefillGroupList();
  UpdateChooseButton(false);
  CWnd* count = sheet ? sheet->GetDlgItem(IDC_SELECT_COUNT) : nullptr;
  // The next input is usually the quantity: its text is selected whole so that typing replaces it.
  // When that field is missing or disabled, the focus returns to the search text and Apply becomes
  // the default button.
  if (count && count->IsWindowEnabled()) {
    count->SetFocus();
    count->SendMessage(EM_SETSEL, 0, -1);
  } else {
    m_cbText.SetFocus();
    if (sheet) sheet->SetDefaultButton(ID_APPLY_NOW);
  }
}

void CDirectPage::AddSelectedResult() {
  // The cast gives null when nothing is selected, so nothing is added.
  if (auto* selected = dynamic_cast<CExtendedReference*>(SelectedOf(m_lstResults))) AddFoundArticle(selected);
}

void CDirectPage::RemoveGroupArticle() {
  CFunctGrp* group = GetStaticFunctGrp();
  CReference* selected = SelectedOf(m_lstGroup);
  // The main article cannot be removed here, as the rest of the group depends on it.
  if (!group || !selected || selected == GetStaticMainRef()) return;
  // Read before the removal, while the selection still stands.
  const int row = m_lstGroup.GetSelectedIndex();
  if (group->RemoveReference(selected, 1, 1, 1) != 0) {
    // Still in the group with its count lowered: the row stays.
    m_lstGroup.UpdateReference(row);
  } else {
    RefillGroupList();
    GetDlgItem(kRemove)->EnableWindow(FALSE);
  }
  m_cbText.SetFocus();
  CFrameSheet* sheet = Sheet();
  if (m_nMode == 1) {
    // A removal can free articles the rules had disabled, so all rows are enabled before the rules
    // apply again.
    ApplyRules(-1, true);
    if (sheet) sheet->MarkPagesChanged(0);
  } else if (sheet) {
    sheet->MarkPagesChanged(1);
  }
  if (sheet) sheet->SetOutcome(SELECT_DIRECT);
  SetModified(TRUE);
}

void CDirectPage::RefillGroupList() {
  // The sheet must let go of its current article first, since it may be one that has just left the
  // group.
  if (CFrameSheet* sheet = Sheet()) sheet->SetCurrentReference(nullptr);
  // Removes the rows alone: the articles belong to the group, which fills the list again on the
  // next line.
  m_lstGroup.DeleteAllRows();
  if (CFunctGrp* group = GetStaticFunctGrp()) m_lstGroup.InsertFunctGrp(group);
}

// ---- Modes ----------------------------------------------------------------------------

void CDirectPage::ShowModeIcon(int mode) {
  GetDlgItem(kProductIcon)->ShowWindow(mode == 0 ? SW_SHOW : SW_HIDE);
  GetDlgItem(kAccessoryIcon)->ShowWindow(mode == 1 ? SW_SHOW : SW_HIDE);
}

void CDirectPage::EnableModeButtons(BOOL enable) {
  GetDlgItem(kProduct)->EnableWindow(enable);
  GetDlgItem(kAccessory)->EnableWindow(enable);
}

// Sets the buttons itself, because the mode also changes from code and not just by a click. The
// results go, as they were found in the other mode. The search button is left to SetProductMode
// and SetAccessoryMode.
void CDirectPage::SwitchMode(int mode) {
  m_nMode = mode;
  CheckDlgButton(kProduct, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAccessory, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
  ShowModeIcon(mode);
  SetDlgItemText(kChoose, StringOf(mode == 0 ? 26341 : 26342));
  ClearResults();
}

void CDirectPage::SetProductMode() {
  SwitchMode(0);
  ReadText();
  GetDlgItem(kSearch)->EnableWindow(!m_strText.IsEmpty());
}

void CDirectPage::SetAccessoryMode() {
  SwitchMode(1);
  GetDlgItem(kSearch)->EnableWindow(TRUE);
}

void CDirectPage::OnProduct() { SetProductMode(); }
void CDirectPage::OnAccessory() { SetAccessoryMode(); }

// ---- Buttons, lists and keys --------------------------------------------------------------

void CDirectPage::UpdateChooseButton(bool pointer) {
  UpdateChooseButtonOf(GetDlgItem(kChoose), m_lstResults, pointer);
}

void CDirectPage::UpdateRemoveButton() {
  CReference* selected = SelectedOf(m_lstGroup);
  // The same rule as in RemoveGroupArticle: the main article stays.
  GetDlgItem(kRemove)->EnableWindow(selected && selected != GetStaticMainRef());
}

void CDirectPage::ShowInfo(CReference* article) {
  if (m_stcInfo.m_hWnd) m_stcInfo.SetWindowText(article ? article->GetInfoProduit() : CString());
}

void CDirectPage::OnChoose() {
  AddSelectedResult();
  // These two steps come after the adding and replace the default button and focus that
  // AddFoundArticle sets.
  if (CFrameSheet* sheet = Sheet()) sheet->SetDefaultButton(IDOK);
  m_lstGroup.SetFocus();
}

void CDirectPage::OnRemove() { RemoveGroupArticle(); }

// A nonzero result tells the list that the right click has been dealt with.
void CDirectPage::OnRightClick(NMHDR*, LRESULT* result) { *result = 1; }

void CDirectPage::OnResultClick(NMHDR*, LRESULT* result) {
  UpdateChooseButton(true);
  *result = 0;
}

void CDirectPage::OnGroupClick(NMHDR*, LRESULT* result) {
  UpdateRemoveButton();
  *result = 0;
}

void CDirectPage::OnResultDoubleClick(NMHDR*, LRESULT* result) {
  // The same test guards the key and the menu command, so a disabled article is not added by any
  // of the three.
  if (IsChoosableSelected(m_lstResults)) AddSelectedResult();
  *result = 0;
}

void CDirectPage::OnResultKeyDown(NMHDR* header, LRESULT* result) {
  if (IsChooseKey(KeyOf(header)) && IsChoosableSelected(m_lstResults)) AddSelectedResult();
  *result = 0;
}

void CDirectPage::OnGroupKeyDown(NMHDR* header, LRESULT* result) {
  if (KeyOf(header) == VK_DELETE) RemoveGroupArticle();
  *result = 0;
}

void CDirectPage::OnResultItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  // The list reports each change of state, losing the selection included. Going from row 2 to row
  // 5 sends notices for both, and only row 5, which turns from unselected to selected, gets
  // through.
  if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  CReference* article = m_lstResults.GetReference(change->iItem);
  if (CFrameSheet* sheet = Sheet()) sheet->SetCurrentReference(article);
  UpdateChooseButton(false);
  if (article) m_lstResults.FollowSelection(article);
  ShowInfo(article);
}

void CDirectPage::OnGroupItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  // Filters as OnResultItemChanged does, so that one change of selection updates the page once.
  if (!(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED))
    return;
  CReference* article = m_lstGroup.GetReference(change->iItem);
  if (CFrameSheet* sheet = Sheet()) sheet->SetCurrentReference(article);
  UpdateRemoveButton();
  if (article) m_lstGroup.FollowSelection(article);
  ShowInfo(article);
}

void CDirectPage::OnResultFocus(NMHDR*, LRESULT* result) {
  if (CFrameSheet* sheet = Sheet()) sheet->SetDefaultButton(kChoose);
  *result = 0;
}

void CDirectPage::OnGroupFocus(NMHDR*, LRESULT* result) {
  ShowInfo(SelectedOf(m_lstGroup));
  *result = 0;
}

void CDirectPage::OnAccessPage() {
  CFrameSheet* sheet = Sheet();
  if (CSelectPropertyPage* page = sheet ? sheet->GetPageOfBit(SELECT_PAGE_ACCESS) : nullptr)
    sheet->SetActivePage(page);
}

BOOL CDirectPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu and accelerator commands come with lParam 0, while a control sends its window handle.
  // Both commands count as handled even when there is nothing to add or remove.
  if (lParam == 0) {
    switch (LOWORD(wParam)) {
      case kChooseCommand:
        if (IsChoosableSelected(m_lstResults)) AddSelectedResult();
        return TRUE;
      case kRemoveCommand: RemoveGroupArticle(); return TRUE;
      default: break;
    }
  }
  return CSelectPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CDirectPage::OnHelpMessage(WPARAM, LPARAM) {
  ShowSelectHelp(3, 15);
  return TRUE;
}

void CDirectPage::OnTimer(UINT_PTR id) {
  CSelectPropertyPage::OnTimer(id);
  // Each timer of this page thus fires once.
  KillTimer(id);
}

// ---- Dragging ------------------------------------------------------------------------

void CDirectPage::OnResultBeginDrag(NMHDR* header, LRESULT* result) {
  const auto* drag = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  CReference* article = m_lstResults.GetReference(drag->iItem);
  if (article && article->IsEnable()) BeginDrag(m_lstResults, *drag);
}

// ---- Refreshing ------------------------------------------------------------------------

int CDirectPage::UpdateDisplay() {
  CWaitCursor wait;
  CFunctGrp* group = GetStaticFunctGrp();
  if (!group) return 0;
  CFrameSheet* sheet = Sheet();
  // The group gets the address of the array, not its contents, so the row numbers it answers
  // follow each later search.
  group->SetCheckAccessPtr(&m_foundIds);
  if (sheet) sheet->SetDefaultButton(kSearch);
  // The levels build on each other: 0 refills the group list, 1 also resets the mode, 2 also drops
  // the results, and 3 also chooses the catalogue again. At level 2 all but the catalogue step
  // run. Without a sheet the -1 skips them all.
  const int change = sheet ? sheet->GetPageChange(1) : -1;
  if (change == 3 && gpdbAccess) ChooseCatalogueOfGroup(m_cbCatalogues);
  if (change >= 2) {
    GetDlgItem(kChoose)->EnableWindow(FALSE);
    ClearResults();
  }
  if (change >= 1) {
    // Accessories need a main article. Without one the mode buttons are disabled and the page
    // falls back to products.
    if (GetStaticMainRef()) {
      SetModified(TRUE);
      EnableModeButtons(TRUE);
      SetProductMode();
    } else {
      SetModified(FALSE);
      EnableModeButtons(FALSE);
      SwitchMode(0);
      GetDlgItem(kChoose)->EnableWindow(FALSE);
    }
  }
  if (change >= 0) {
    RefillGroupList();
    // Reached in accessory mode only at level 0, since the higher levels have just switched to
    // products.
    if (m_nMode == 1) ApplyRules(-1, true);
    GetDlgItem(kRemove)->EnableWindow(FALSE);
  }
  CReference* main = GetStaticMainRef();
  SetModified(main ? 1 : 0);
  if (CImageWnd* picture = GetImageWnd(); picture && picture->m_hWnd) picture->Display(main, FALSE);
  return 1;
}

BOOL CDirectPage::OnSetActive() {
  ReadText();
  // OnApply clears the flag, which spares one refresh; the flag is set again below for the
  // activations that follow.
  if (m_nRefreshOnActivation) UpdateDisplay();
  // An accessory search runs without a text.
  GetDlgItem(kSearch)->EnableWindow(!m_strText.IsEmpty() || m_nMode == 1);
  if (!m_strText.IsEmpty() && Sheet()) Sheet()->SetDefaultButton(kSearch);
  m_nRefreshOnActivation = 1;
  return CSelectPropertyPage::OnSetActive();
}

BOOL CDirectPage::OnKillActive() {
  if (!GetStaticFunctGrp()) return TRUE;
  if (!CSelectPropertyPage::OnKillActive()) return FALSE;
  // The changes marked so far have been shown, so the next activation only has to deal with later
  // ones. This waits until the base class agrees to leave the page.
  if (Sheet()) Sheet()->ClearPageChange(1);
  CancelDrag();
  return TRUE;
}

void CDirectPage::OnCancel() {
  CancelDrag();
  CSelectPropertyPage::OnCancel();
}

void CDirectPage::OnDestroy() {
  CancelDrag();
  CSelectPropertyPage::OnDestroy();
  // The list's entries as this page put them: the drop-down list may be
  // gone by now.
  CRegistryAccess recent(HKEY_CURRENT_USER, kRecentKey);
  if (recent.OpenKey(TRUE)) {
    // Position 0 holds the text used most recently, so the newest five are kept, as Find1 to
    // Find5.
    for (INT_PTR i = 0; i < m_texts.GetSize() && i < kStoredTexts; ++i) {
      if (!recent.SetValueData(RecentName(static_cast<int>(i) + 1), m_texts[i])) break;
    }
  }
  m_texts.RemoveAll();
  m_lstResults.DeleteAllReferences();
  m_foundIds.RemoveAll();
}

// ---- Validation --------------------------------------------------------------------------

BOOL CDirectPage::OnApply() {
  CFrameSheet* sheet = Sheet();
  // The sheet applies every page it has created. Only the active one hands over the group, which
  // keeps the same selection from being handed over twice.
  if (!sheet || sheet->GetActivePage() != this) return CPropertyPage::OnApply();
  CFunctGrp* group = GetStaticFunctGrp();
  // A refused hand-over stops here with the group and the lists untouched by this page, so the
  // user can correct the selection.
  if (!HandOverGroup(group)) return FALSE;
  // A modeless sheet stays open after applying and must be made ready for the next selection.
  if (!sheet->IsModal()) {
    if (auto* tree = dynamic_cast<CHierarchicalPage*>(sheet->GetPage(0))) tree->SetRefreshOnActivation(1);
    if (group) {
      // A new selection starts on the same page.
      group->Initialize();
      sheet->MarkPagesChanged(1);
      group->EnableUpdateMounting(1);
      // Set again after Initialize, as the rules need the address of the found ids for the next
      // selection too.
      group->SetCheckAccessPtr(&m_foundIds);
    }
    EnableModeButtons(FALSE);
    SwitchMode(0);
    m_lstGroup.DeleteAllRows();
  } else {
    m_cbText.SetFocus();
  }
  // The page has just been put in order, so the next activation need not refresh it.
  m_nRefreshOnActivation = 0;
  CSelectPropertyPage::OnApply();
  SetModified(FALSE);
  return TRUE;
}
