// The base of the selection pages: the shared groups and receiver, and the
// steps every validation and cancellation share.
#include "select/SelectPropertyPage.h"
#include "PageTools.h"

#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"

#include <cerrno>
#include <cstdlib>

// Gives the selection pages their common state and their way to the sheet. The groups and the
// receiver are statics, so the pages work on the same ones. On a validation HandOverGroup stores
// the output group and notifies the receiver, while OnApply records the tab and ends a modal
// sheet, after which Select reads the result. Most methods do nothing, or return a neutral value,
// while the page has no window in a CFrameSheet.
IMPLEMENT_DYNCREATE(CSelectPropertyPage, CPropertyPage)

CFunctGrp* CSelectPropertyPage::m_pStaticFunctGrp = nullptr;
// Select clears it before each run, HandOverGroup sets it, and RunModal reads it after IDOK.
CFunctGrp* CSelectPropertyPage::m_pStaticOutputFunctGrp = nullptr;
CWnd* CSelectPropertyPage::m_pStaticWnd = nullptr;

CSelectPropertyPage::CSelectPropertyPage() = default;
CSelectPropertyPage::CSelectPropertyPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}
CSelectPropertyPage::CSelectPropertyPage(const char* templateName, UINT captionId)
    : CPropertyPage(templateName, captionId) {}
CSelectPropertyPage::~CSelectPropertyPage() = default;

CReference* CSelectPropertyPage::GetStaticMainRef() {
  CString name;
  CReference* main = nullptr;
  return m_pStaticFunctGrp && m_pStaticFunctGrp->GetMainRef(name, main) ? main : nullptr;
}

// The article may change under the caller, who must go on with the returned pointer: it is the
// article given, an equal one the group already holds, or null after the delete.
WORD CSelectPropertyPage::AddToGroup(CFunctGrp& group, CReference*& article, WORD flags) {
  // Kept for the comparison below, which tells whether AddReference put another article in its
  // place.
  CReference* made = article;
  const WORD result = group.AddReference(article, flags, nullptr);
  // Without bit 0x01 the group kept the article only when it answers with
  // an equal one it holds (its count raised); what it kept out is ours.
  if (!(result & 0x01) && article == made) {
    delete made;
    article = nullptr;
  }
  return result;
}

CFrameSheet* CSelectPropertyPage::GetFrameSheet() const {
  // GetParent needs a window, and a page has none until it is first shown.
  if (!m_hWnd) return nullptr;
  return DYNAMIC_DOWNCAST(CFrameSheet, GetParent());
}

void CSelectPropertyPage::SetCount(WORD count) {
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetCountText(count);
}

// Keeps the low 16 bits of the number, so 70000 reads as 4464; GetCountValue gives the wider
// range.
WORD CSelectPropertyPage::GetCount() {
  CFrameSheet* sheet = GetFrameSheet();
  if (!sheet) return 0;
  return static_cast<WORD>(std::atoi(sheet->GetCountText()));
}

UINT CSelectPropertyPage::GetCountValue() {
  CFrameSheet* sheet = GetFrameSheet();
  const CString text = sheet ? sheet->GetCountText() : CString();
  // strtoul sets errno on overflow but doesn't clear it on success, so an old ERANGE would be
  // taken for a new one.
  errno = 0;
  const unsigned long value = std::strtoul(text, nullptr, 10);
  // Both tests are needed because the width of long differs: 5000000000 gives ERANGE with 32 bits
  // and passes into the second test with 64. Either way the result is 0xFFFFFFFF.
  return errno == ERANGE || value > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<UINT>(value);
}

// Returns TRUE only when the group is complete, took the count and was sent. An incomplete group
// is refused without a message.
BOOL CSelectPropertyPage::HandOverGroup(CFunctGrp* group) {
  CFrameSheet* sheet = GetFrameSheet();
  if (!sheet || !group || !group->CheckIfComplete()) return FALSE;
  if (group->SetCount(GetCountValue()) == -1) {
    SelectMessage(26359, MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The field goes back to 1 only after the group has taken its count from it.
  SetCount(1);
  // Stored before the notification, because the receiver runs inside that call.
  SetStaticOutputFunctGrp(group);
  SendSelectionNotify(0, reinterpret_cast<LPARAM>(group), sheet->GetParent());
  return TRUE;
}

void CSelectPropertyPage::TurnOffDisplayOptions() {
  CFrameSheet* sheet = GetFrameSheet();
  // A second call without a restore would save the turned-off state over the user's own settings.
  if (!sheet || m_bOptionsSaved) return;
  m_bOption1 = sheet->ShowCharacteristics(0, 1);
  m_bOption2 = sheet->ShowPicture(0, 1);
  m_bOption3 = sheet->SetTechnicalData(0, 1);
  m_bOptionsSaved = true;
}

void CSelectPropertyPage::RestoreDisplayOptions() {
  CFrameSheet* sheet = GetFrameSheet();
  if (!sheet || !m_bOptionsSaved) return;
  sheet->ShowCharacteristics(m_bOption1, 0);
  sheet->ShowPicture(m_bOption2, 0);
  sheet->SetTechnicalData(m_bOption3, 0);
  m_bOptionsSaved = false;
}

// RunModal reads this outcome to choose its return code.
void CSelectPropertyPage::SetSelectionOccuredPage(SelectPropertyPage page) {
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->SetOutcome(page);
}

void CSelectPropertyPage::SetModified(BOOL modified) {
  CFrameSheet* sheet = GetFrameSheet();
  if (!sheet) return;
  if (CWnd* apply = sheet->GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(modified != 0);
  // Only exactly 1 moves the default button; another non-zero value just enables it.
  if (modified == 1) sheet->SetDefaultButton(ID_APPLY_NOW);
  if (CReference* main = GetStaticMainRef()) sheet->SetUnitText(main->GetUnit());
}

// Returns FALSE on both roads; a modal sheet is closed by EndDialog, and a modeless one stays open
// for the next choice.
BOOL CSelectPropertyPage::OnApply() {
  SetModified(TRUE);
  CFrameSheet* sheet = GetFrameSheet();
  if (!sheet) return FALSE;
  sheet->SetStartTab(sheet->GetActiveIndex());
  if (sheet->IsModal()) sheet->EndDialog(IDOK);
  return FALSE;
}

// The receiver is told first, while the windows still exist. A modeless sheet is destroyed last,
// since the page's own window goes with it.
void CSelectPropertyPage::OnCancel() {
  SendSelectionNotify(SELECT_CLOSED, 0);
  CPropertyPage::OnCancel();
  CFrameSheet* sheet = GetFrameSheet();
  if (!sheet) return;
  sheet->SetStartTab(sheet->GetActiveIndex());
  if (!sheet->IsModal()) sheet->DestroyWindow();
}

// Makes database, group and list agree on one catalogue and returns the list index, or -1. With 3
// in the database and 5 in the group, 5 is set in the database and looked for in the list.
int CSelectPropertyPage::ChooseCatalogueOfGroup(CComboBox& catalogues) {
  using selectui::Locked;
  CFunctGrp* group = m_pStaticFunctGrp;
  short catalogue = static_cast<short>(Locked([](CdbAccess& db) { return int(db.GetCatId()); }));
  if (group && (catalogue == -1 || catalogue == -2 || catalogue != group->GetCatId())) {
    catalogue = group->GetCatId();
    // The group names no real catalogue either, so one is looked up by its fixed name.
    if (catalogue == -1 || catalogue == -2) {
      Locked([&](CdbAccess& db) { return db.GetCatalogId("quenor", catalogue); });
      if (CFrameSheet* sheet = GetFrameSheet()) sheet->MarkPagesChanged(3);
    }
  }
  Locked([&](CdbAccess& db) {
    db.SetCatId(catalogue);
    return 1;
  });
  int item = -1;
  for (int i = 0; i < catalogues.GetCount() && item < 0; ++i) {
    if (static_cast<short>(catalogues.GetItemData(i)) == catalogue) item = i;
  }
  // Index -1 clears the selection when the list lacks the catalogue; the database keeps it all the
  // same.
  catalogues.SetCurSel(item);
  return item;
}
