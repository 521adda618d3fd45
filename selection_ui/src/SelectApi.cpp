// The exported selection functions: the product selection road through the
// one selection sheet, the sheet's catalogue list, article look-ups, the
// additional groups, the message rule and the context help.
#include "select/SelectApi.h"
#include "StringOf.h"

#include <afxdlgs.h>

#include "Settings.h"
#include "framework/Exception.h"
#include "framework/WaitCursor.h"
#include "htmlhelp.h"
#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/PageMemory.h"
#include "select/Reference.h"
#include "select/SelectPropertyPage.h"
#include "select/TechnicalDocumentView.h"
#include "select/UserPage.h"
#include "sqelta/Query.h"

#include <cstring>

namespace {

using namespace selectlib;

// The remembered start tab, kept between calls.
int g_startTab = 0;
// The help file, found on first use.
CString g_helpPath;

// Bits 16 to 30 of the page word. Shifted down by 16 they line up with the page bits, so bit 16+k
// asks for the page of bit k to be shown first.
constexpr DWORD kShowFirstBits = 0x7FFF0000;
// RouteGroup needs at least one of these pages in the rebuilt mask before it takes a group that is
// not user-defined.
constexpr DWORD kCatalogPages = SELECT_PAGE_TREE | SELECT_PAGE_DIRECT | SELECT_PAGE_ACCESS | SELECT_PAGE_TERMINAL;

}  // namespace

// Finds the lowest page asked for as first and counts the page bits set below it, which gives its
// tab when tabs stand in bit order. For pages 0x0004000D the wish is 4, so k = 2; below bit 2 only
// bit 0 is set, so the tab is 1.
int SelectStartTab(unsigned long pages, int pageCount) {
  const DWORD asked = (pages & kShowFirstBits) >> 16;
  // Past this line some bit is set, so the search below ends at k = 14 at the latest; with zero it
  // would have nothing to stop at.
  if (asked == 0) return 0;
  int k = 0;
  while (!(asked & (1u << k))) ++k;
  int tab = 0;
  for (int bit = 0; bit < k; ++bit) tab += (pages >> bit) & 1;
  // The count rests on the bits asked for, while the sheet may hold fewer pages; a tab beyond them
  // becomes the first one.
  return tab < pageCount ? tab : 0;
}

namespace {

// Every page of the sheet gets no group, or the group (tree, direct and
// accessory pages only).
void GiveGroupToPages(CFrameSheet* sheet, CFunctGrp* group) {
  for (int i = 0; i < sheet->GetPageCount(); ++i) {
    auto* page = DYNAMIC_DOWNCAST(CSelectPropertyPage, sheet->GetPage(i));
    // A page the caller brings need not derive from CSelectPropertyPage; the cast then gives null
    // and the page is left alone.
    if (!page) continue;
    const int kind = sheet->KindOfPage(page);
    // Other kinds get a null group even when there is one, so that they don't go on with the group
    // of an earlier call.
    const bool takes = group && (kind == SELECT_HIERARCHICAL || kind == SELECT_DIRECT || kind == SELECT_ACCESS);
    page->SetFunctGrp(takes ? group : nullptr);
  }
}

// The user-defined path: the user-catalogue page alone, with the group.
unsigned long TakeUserGroup(CFrameSheet* sheet, DWORD mask, CPropertyPage* callerPage, CFunctGrp* group,
                            int& startTab) {
  // The mask is the one RebuildPages returned for the caller's request, so a sheet without the
  // user page ends here, with the receiver told.
  if (!(mask & SELECT_PAGE_USER)) {
    SendSelectionNotify(SELECT_ERROR, 0);
    return SELECT_ERROR;
  }
  // This second rebuild replaces the page choice Select has just made. The page pointer and its
  // tab index are fetched only afterwards, because they must belong to the new set.
  sheet->RebuildPages(0x80008, callerPage);
  CSelectPropertyPage* userPage = sheet->GetPageOfBit(SELECT_PAGE_USER);
  if (userPage) {
    userPage->SetFunctGrp(group);
    if (auto* user = dynamic_cast<CUserPage*>(userPage); user && group) user->SetCatalog(group->GetUserProvider());
    // GetPageIndex answers -1 for a page that is not in the sheet; the first tab is used then.
    startTab = sheet->GetPageIndex(userPage) < 0 ? 0 : sheet->GetPageIndex(userPage);
  }
  CSelectPropertyPage::SetStaticFunctGrp(group);
  return SELECT_OK;
}

// Step 7 of Select: the group decides which pages take part. SELECT_OK to
// go on; `computeTab` says whether the start tab is computed anew.
unsigned long RouteGroup(CFrameSheet* sheet, DWORD mask, CPropertyPage* callerPage, CFunctGrp* group,
                         bool& computeTab, int& startTab) {
  // Stays false on the roads that keep a tab: the user road sets startTab itself, and the default
  // filter case leaves the remembered one.
  computeTab = false;
  // Without a group both the pages and the shared static are cleared, since either could still
  // hold the group of the last call.
  if (!group) {
    GiveGroupToPages(sheet, nullptr);
    CSelectPropertyPage::SetStaticFunctGrp(nullptr);
    computeTab = true;
    return SELECT_OK;
  }
  if (!group->IsUserDefined()) {
    if (!(mask & kCatalogPages)) {
      SendSelectionNotify(SELECT_ERROR, 0);
      return SELECT_ERROR;
    }
    // Only filter 0 hands the group to the catalogue pages. Filters 1 and 2 show a message and
    // break, so they go on to TakeUserGroup below just as a user-defined group does; 20 ends the
    // call after its message.
    switch (group->Filter()) {
      case 0:
        GiveGroupToPages(sheet, group);
        CSelectPropertyPage::SetStaticFunctGrp(group);
        sheet->MarkPagesChanged(3);
        computeTab = true;
        return SELECT_OK;
      case 1:
        SelectMessage(26227, MB_ICONINFORMATION);
        break;
      case 2:
        SelectMessage(26226, MB_ICONINFORMATION);
        break;
      case 20:
        SelectMessage(26228, MB_ICONSTOP);
        return SELECT_ERROR;
      default:
        return SELECT_OK;  // the pages keep their groups
    }
  }
  return TakeUserGroup(sheet, mask, callerPage, group, startTab);
}

unsigned long CloseSheet() {
  CFrameSheet* sheet = GetFrameSheet();
  // A sheet that doesn't exist or has no window counts as closed already, so the caller still gets
  // SELECT_CLOSED and SELECT_OK.
  if (sheet && sheet->m_hWnd && !sheet->DestroyWindow()) {
    SendSelectionNotify(SELECT_ERROR, 0);
    return SELECT_ERROR;
  }
  SendSelectionNotify(SELECT_CLOSED, 0);
  return SELECT_OK;
}

// Creates the window on the first call and restores it on later ones. A tab is activated here only
// for a window that exists; for a new one Select has already put the tab into the sheet with
// SetStartTab.
unsigned long ShowModeless(CFrameSheet* sheet, CWnd* owner, const CString& caption, int startTab) {
  if (!sheet->m_hWnd) {
    sheet->SetModal(FALSE);
    if (!sheet->Create(owner, 0x90CA0080, WS_EX_DLGMODALFRAME)) {
      SendSelectionNotify(SELECT_ERROR, 0);
      return SELECT_ERROR;
    }
  } else {
    sheet->ShowWindow(SW_RESTORE);
    // An index past the last page is passed over and the active page stays; only a refused page
    // change is an error.
    if (startTab < sheet->GetPageCount() && !sheet->SetActivePage(startTab)) {
      SendSelectionNotify(SELECT_ERROR, 0);
      return SELECT_ERROR;
    }
  }
  sheet->SetTitle(caption);
  sheet->SetDefaultButton(ID_APPLY_NOW);
  return SELECT_OK;
}

// Runs the sheet to its end and turns the result into a return code. The group and the wait cursor
// come by reference because both are changed for the caller: the cursor ends before the dialog
// opens, and the group is replaced only after IDOK.
unsigned long RunModal(CFrameSheet* sheet, CWnd* owner, const CString& caption, CFunctGrp*& group,
                       CWaitCursor*& wait) {
  sheet->SetModal(TRUE);
  sheet->SetTitle(caption);
  sheet->SetOwner(owner);
  delete wait;
  // WaitEnd in Select deletes the same pointer on return, so it must be null by then to avoid a
  // second delete.
  wait = nullptr;
  // Cleared before the run so that the outcome read afterwards can't be the page of an earlier
  // one.
  sheet->SetOutcome(SELECT_NONE);
  const INT_PTR ended = sheet->DoModal();
  sheet->SetOwner(nullptr);  // the caller's window may go before the next run
  // Any end but IDOK leaves the caller's group and the remembered tab as they were on entry to
  // this function.
  if (ended != IDOK) return SELECT_CLOSED;
  // The output group only when a page set it at this validation.
  CFunctGrp* validated = CSelectPropertyPage::GetStaticOutputFunctGrp();
  const SelectPropertyPage outcome = sheet->GetOutcome();
  // The caller's own page hands back no group, even if another page had set one during the run.
  group = outcome == SELECT_CALLER ? nullptr : validated;
  // OnApply stores the active tab in the sheet before it ends the dialog; here it becomes the tab
  // for a later call that doesn't compute one.
  g_startTab = sheet->GetStartTab();
  // Pages without a code of their own share SELECT_OK; GetSelectionOccuredPage still tells which
  // one it was.
  switch (outcome) {
    case SELECT_USER: return SELECT_USER_PAGE;
    case SELECT_MACRO: return SELECT_MACRO_PAGE;
    case SELECT_CALLER: return SELECT_CALLER_PAGE;
    default: return SELECT_OK;
  }
}

}  // namespace

// The low 16 bits of pages choose the pages, the bits above carry the wish for the first tab, and
// zero closes the sheet. The order matters: the pages are rebuilt first, then the group is routed
// on the resulting mask, then the tab is computed on the final page count. In the modeless case
// the chosen group comes through the notification of HandOverGroup, not through the group
// parameter.
unsigned long Select(unsigned long pages, int modeless, CPropertyPage* callerPage, CFunctGrp*& group, CWnd* owner,
                     int countAlwaysEditable, const char* caption, const char* okText, const char* cancelText,
                     int catalogueChoice, int singleValidation, int typeConfig) {
  // Held by pointer so that RunModal can end it early; on the other returns WaitEnd deletes it.
  auto* wait = new CWaitCursor;
  struct WaitEnd {
    CWaitCursor*& wait;
    ~WaitEnd() { delete wait; }
  } waitEnd{wait};
  CTechnicalDocumentView::m_pTypeConfig = typeConfig;
  if (pages == 0) return CloseSheet();

  const CString title = caption && *caption ? CString(caption) : StringOf(26320);
  CWnd* parent = owner ? owner : AfxGetMainWnd();
  CFrameSheet* sheet = EnsureFrameSheet(title, parent);
  sheet->m_nCatalogueChoice = catalogueChoice;
  sheet->SetSingleValidation(singleValidation);
  // A validation hands back only the group set by that validation.
  CSelectPropertyPage::SetStaticOutputFunctGrp(nullptr);
  // Only the page bits go in; the returned mask, not the request, is what RouteGroup tests.
  const DWORD mask = sheet->RebuildPages(pages & 0xFFFF, callerPage);

  bool computeTab = false;
  int startTab = g_startTab;
  const unsigned long routed = RouteGroup(sheet, mask, callerPage, group, computeTab, startTab);
  // A refused group returns before g_startTab is written, so the remembered tab survives the
  // failed call.
  if (routed != SELECT_OK) return routed;
  // With SELECT_REMEMBERED_TAB the tab of the last call stays, even where RouteGroup asked for a
  // new one.
  if (computeTab && !(pages & SELECT_REMEMBERED_TAB)) startTab = SelectStartTab(pages, sheet->GetPageCount());
  g_startTab = startTab;

  sheet->SetOkText(okText ? CString(okText) : CString());
  sheet->SetCancelText(cancelText ? CString(cancelText) : CString());
  sheet->SetCountAlwaysEditable(countAlwaysEditable);
  sheet->SetStartTab(startTab);
  if (modeless) return ShowModeless(sheet, parent, title, startTab);
  return RunModal(sheet, parent, title, group, wait);
}

// Appends to the caller's arrays without emptying them, one entry per catalogue at matching
// places. The result is the whole size of names: with 2 entries beforehand and 3 catalogues it is
// 5. The dates may be left out with null.
int GetCatalogs(CStringArray& providers, CStringArray& names, CStringArray& labels, CArray<CTime, CTime>* dates) {
  CFrameSheet* sheet = EnsureFrameSheet("", AfxGetMainWnd());
  for (INT_PTR i = 0; i < sheet->m_catalogNames.GetSize(); ++i) {
    providers.Add(sheet->m_providerNames[i]);
    names.Add(sheet->m_catalogNames[i]);
    labels.Add(sheet->m_catalogLabels[i]);
    if (dates) dates->Add(sheet->m_catalogDates[i]);
  }
  return static_cast<int>(names.GetSize());
}

// Sets the flag of each provider on the sheet anew, so one missing from the list is turned off and
// an empty list turns them all off. Names match without regard to case.
void EnableProviders(CStringArray& providers) {
  CFrameSheet* sheet = EnsureFrameSheet("", AfxGetMainWnd());
  for (INT_PTR i = 0; i < sheet->m_providerNames.GetSize(); ++i) {
    WORD on = 0;
    for (INT_PTR p = 0; p < providers.GetSize(); ++p) {
      if (sheet->m_providerNames[i].CompareNoCase(providers[p]) == 0) on = 1;
    }
    sheet->m_enabled[i] = on;
  }
}

void EnableAllProviders() {
  CFrameSheet* sheet = EnsureFrameSheet("", AfxGetMainWnd());
  for (INT_PTR i = 0; i < sheet->m_enabled.GetSize(); ++i) sheet->m_enabled[i] = 1;
}

SelectPropertyPage GetSelectionOccuredPage() {
  CFrameSheet* sheet = GetFrameSheet();
  return sheet ? sheet->GetOutcome() : SELECT_NONE;
}

// The list is made on the first call and lives on the heap, so no static destructor removes it at
// exit. It owns its groups; FreeMemory and FreeAdditionalFGMemory delete them.
CPtrArray& AdditionalFunctGrps() {
  static auto* groups = new CPtrArray;
  return *groups;
}

int GetFunctGrpCount() { return static_cast<int>(AdditionalFunctGrps().GetSize()); }

CFunctGrp* GetFunctGrpAt(int index) {
  // A negative index, or one equal to the count, throws instead of returning null.
  if (index < 0 || index >= GetFunctGrpCount()) AfxThrowInvalidArgException();
  return static_cast<CFunctGrp*>(AdditionalFunctGrps()[index]);
}

// Pointers got from GetFunctGrpAt are dead after this call.
void FreeMemory() {
  CPtrArray& groups = AdditionalFunctGrps();
  for (INT_PTR i = groups.GetSize() - 1; i >= 0; --i) delete static_cast<CFunctGrp*>(groups[i]);
  groups.RemoveAll();
}

void FreeAdditionalFGMemory() {
  CPtrArray& groups = AdditionalFunctGrps();
  if (groups.GetSize() < 2) return;
  // Going backwards, RemoveAt never shifts an entry still to be visited. With three groups, 2 and
  // then 1 go, and the group at 0 stays.
  for (INT_PTR i = groups.GetSize() - 1; i >= 1; --i) {
    delete static_cast<CFunctGrp*>(groups[i]);
    groups.RemoveAt(i);
  }
}

// Returns the article's id, or 0 when a lookup fails. id and label are written only at the end,
// but referenceOut may already be changed when the last query finds nothing.
int GetRefPrimaryInfos(int fromAdmin, CString name, CString reference, short& id, CString& label,
                       CString& referenceOut) {
  int catalogId = 0;
  char adminLabel[83] = {};
  // Here name is a catalogue name, and the reference is used as given.
  if (!fromAdmin) {
    short cat = 0;
    CQuery query(GetConnection());
    if (query.SelectOne("SELECT nIdCat FROM Catalog WHERE szCatName = #ST", name.GetString(), &cat) != 1) return 0;
    catalogId = cat;
    referenceOut = reference;
  } else {
    // Here name is a company's short name. The article leads to its sister's id, the sister's
    // reference replaces the one given, and the catalogue is fixed at 1.
    CSqlUser* admin = GetAdminConnection();
    if (!admin) return 0;
    short sister = 0;
    CQuery query(admin);
    if (query.SelectOne("SELECT Ref.nIdSisterRef, Ref.szRefLabel FROM Ref JOIN Company ON Ref.nIdProvider = "
                        "Company.nIdCompany WHERE Ref.szRef = #ST AND Company.szShortCompanyName = #ST",
                        reference.GetString(), name.GetString(), &sister, adminLabel) != 1)
      return 0;
    char sisterRef[17] = {};
    CQuery second(admin);
    if (second.SelectOne("SELECT szRef FROM Ref WHERE nIdRef = #LI", static_cast<int>(sister), sisterRef) != 1)
      return 0;
    // strnlen stops at 16 characters, so the read stays within the 17-byte buffer even without a
    // terminator.
    referenceOut = CString(sisterRef, static_cast<int>(strnlen(sisterRef, 16)));
    catalogId = 1;
  }
  short found = 0;
  char text[83] = {};
  CQuery query(GetConnection());
  // Both roads meet in the program's own database, where the reference must exist in the chosen
  // catalogue. The label read here is used only on the road without the admin database.
  if (query.SelectOne("SELECT nIdRef, szRefLabel FROM Ref WHERE szRef = #ST AND nIdCat = #LI",
                      referenceOut.GetString(), catalogId, &found, text) != 1)
    return 0;
  id = found;
  label = fromAdmin ? CString(adminLabel, static_cast<int>(strnlen(adminLabel, 82)))
                    : CString(text, static_cast<int>(strnlen(text, 82)));
  return id;
}

int gGetBehavLabel(const CString& behaviour, CString& label) {
  // Emptied first, so each return of 0 leaves an empty label rather than the caller's old text.
  label.Empty();
  if (behaviour.IsEmpty()) return 0;
  char text[43] = {};
  CQuery query(GetConnection());
  if (query.SelectOne("SELECT szBehavLabel FROM Behav WHERE szBehavName = #ST", behaviour.GetString(), text) != 1)
    return 0;
  label = CString(text, static_cast<int>(strnlen(text, 42)));
  return 1;
}

int ShowSelectHelp(int topic, int command) {
  // Only a path that was found is kept; after a failure the next call searches again, first beside
  // the program and then under the registered main path.
  if (g_helpPath.IsEmpty()) {
    char program[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileName(nullptr, program, MAX_PATH);
    CString folder(program, static_cast<int>(n));
    const int slash = folder.ReverseFind('\\');
    if (n > 0 && slash >= 0) {
      const CString here = folder.Left(slash + 1) + "select.CHM";
      if (::GetFileAttributes(here) != INVALID_FILE_ATTRIBUTES) g_helpPath = here;
    }
    CString mainPath;
    if (g_helpPath.IsEmpty() && ReadMachineString(kProgramKey, "MainPath", mainPath) == 0 && !mainPath.IsEmpty())
      g_helpPath = mainPath + "\\apps\\select.CHM";
    if (g_helpPath.IsEmpty()) return 0;
  }
  ::HtmlHelp(AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr, g_helpPath, command, topic);
  return 1;
}

void SelectMessageText(const CString& text, UINT icon) {
  // In mode 0 the text goes to the log, so no message box holds up the call.
  if (MessageMode() != 0) {
    AfxMessageBox(text, MB_OK | icon);
  } else {
    CLogFile::LevelLogLine(text, 1, static_cast<DWORD>(-1));
  }
}

void SelectMessage(UINT stringId, UINT icon) { SelectMessageText(StringOf(stringId), icon); }

// The registered receiver comes first, then the fallback, then the main window. SendMessage
// returns only when the receiver has finished, so its work is done before the caller goes on. A 0
// may be the receiver's answer or mean that there was no window.
LRESULT SendSelectionNotify(WPARAM code, LPARAM group, CWnd* fallback) {
  CWnd* target = CSelectPropertyPage::m_pStaticWnd;
  if (!target) target = fallback;
  if (!target) target = AfxGetMainWnd();
  if (target && target->GetSafeHwnd()) return target->SendMessage(WM_SELECTION_NOTIFY, code, group);
  return 0;
}

// Brings the sheet, the tab, the help path and the page memory back to their first state; the
// additional groups stay and need FreeMemory.
void ResetSelectModule() {
  DeleteFrameSheet();
  g_startTab = 0;
  g_helpPath.Empty();
  PageMemory().Reset();
}
