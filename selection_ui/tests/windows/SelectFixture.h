#pragma once
// The selection tests' fixture: the sample catalogue connected, the page
// profile and the installation values the selection reads, a window that
// records every selection notification, and a caller's own page that
// validates when its "Velg" button is pressed.
#include "CatalogueDb.h"
#include "ListWindow.h"

#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/Reference.h"
#include "select/ReferenceListCtrl.h"
#include "select/SelectApi.h"
#include "select/SelectPropertyPage.h"

#include <afxwin.h>
#include <commctrl.h>

#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "pelmic/LogFile.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace selecttest {

constexpr UINT kCallerTemplate = 9001;
constexpr UINT kValidateId = 9002;
constexpr const char* kProgramKey = "Software\\Quenor\\TovrenPlan";
constexpr const char* kSelectKey = "Software\\Quenor\\TovrenPlan\\Select";

// Records the selection notifications it receives.
class CRecorder : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> notes;
  void Open() {
    CreateEx(0, AfxRegisterWndClass(0), "Eier", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100, nullptr,
             nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SELECTION_NOTIFY) notes.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A receiver that takes every group it is handed (answers non-zero) and
// frees them at the end.
class CTaker : public CWnd {
 public:
  std::vector<CFunctGrp*> groups;
  ~CTaker() override {
    for (CFunctGrp* group : groups) delete group;
    if (m_hWnd) DestroyWindow();
  }
  void Open() {
    CreateEx(0, AfxRegisterWndClass(0), "Mottaker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_SELECTION_NOTIFY || wParam != 0 || !lParam) return CWnd::WindowProc(message, wParam, lParam);
    groups.push_back(reinterpret_cast<CFunctGrp*>(lParam));
    return 1;
  }
};

// The caller's page: "Velg" validates its group with the outcome asked.
class CCallerPage : public CSelectPropertyPage {
 public:
  CCallerPage() : CSelectPropertyPage(kCallerTemplate, 0) {}
  CFunctGrp* validates = nullptr;  // the group a validation hands over
  SelectPropertyPage outcome = SELECT_HIERARCHICAL;
  bool setsOutput = true;
  int validations = 0;

  void Validate() {
    ++validations;
    SetCount(3);
    SetSelectionOccuredPage(outcome);
    if (setsOutput) SetStaticOutputFunctGrp(validates);
    CWnd* sheet = GetParent();
    SendSelectionNotify(0, reinterpret_cast<LPARAM>(validates), sheet ? sheet->GetParent() : nullptr);
    CSelectPropertyPage::OnApply();
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kValidateId && HIWORD(wParam) == BN_CLICKED) {
      Validate();
      return TRUE;
    }
    return CSelectPropertyPage::OnCommand(wParam, lParam);
  }
};

// A tool-tip request for a control, as the framework's tip control sends it.
inline std::string TipOf(CWnd& sheet, HWND control, UINT code) {
  CWnd tips;  // stands for the framework's tool-tip control
  tips.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
  std::string text;
  if (code == TTN_NEEDTEXTA) {
    TOOLTIPTEXTA request{};
    request.hdr = {tips.m_hWnd, reinterpret_cast<UINT_PTR>(control), code};
    request.uFlags = TTF_IDISHWND;
    sheet.SendMessage(WM_NOTIFY, 0, (LPARAM)&request);
    text = request.lpszText ? request.lpszText : request.szText;
  } else {
    TOOLTIPTEXTW request{};
    request.hdr = {tips.m_hWnd, reinterpret_cast<UINT_PTR>(control), code};
    request.uFlags = TTF_IDISHWND;
    sheet.SendMessage(WM_NOTIFY, 0, (LPARAM)&request);
    for (const auto* c = request.szText; *c; ++c) text += static_cast<char>(*c);
  }
  tips.DestroyWindow();
  return text;
}

class SelectTest : public SampleConnected {
 protected:
  void SetUp() override {
    SampleConnected::SetUp();
    SetMachineDWord(kSelectKey, "dwProfilePages", 0x9F);
    mainPath_ = tvtest::Folder("main");
    SetMachineValue(kProgramKey, "MainPath", mainPath_);
    tv::ResetDialogDriver();
    recorder.Open();
  }
  void TearDown() override {
    CSelectPropertyPage::m_pStaticWnd = nullptr;
    ResetSelectModule();
    if (recorder.m_hWnd) recorder.DestroyWindow();
    SampleConnected::TearDown();
  }
  // Select with the caller's page and the planner's other arguments.
  unsigned long Run(unsigned long pages, int modeless, CFunctGrp*& group, CPropertyPage* page = nullptr) {
    return Select(pages, modeless, page ? page : &callerPage, group, &recorder, 1, nullptr, nullptr, nullptr, 1, 1,
                  0);
  }
  std::vector<WPARAM> Codes() const {
    std::vector<WPARAM> codes;
    for (const auto& note : recorder.notes) codes.push_back(note.first);
    return codes;
  }
  CRecorder recorder;
  CCallerPage callerPage;
  std::string mainPath_;
};

// The catalogue pages' tests: a modeless sheet on a group, notes to the
// recorder, the sheet closed at the end.
class PageTest : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    CSelectPropertyPage::m_pStaticWnd = &recorder;
  }
  void TearDown() override {
    CFunctGrp* none = nullptr;
    if (GetFrameSheet() && GetFrameSheet()->m_hWnd) Run(0, 0, none);
    SelectTest::TearDown();
  }
  // The page of a profile bit on a modeless sheet of the pages given.
  template <class Page>
  Page* OpenPage(CFunctGrp* group, unsigned long pages, DWORD bit) {
    CFunctGrp* given = group;
    EXPECT_EQ(Run(pages, 1, given), SELECT_OK);
    CFrameSheet* sheet = GetFrameSheet();
    if (!sheet || !sheet->m_hWnd) return nullptr;
    auto* page = static_cast<Page*>(sheet->GetPageOfBit(bit));
    if (page && !page->m_hWnd) sheet->SetActivePage(page);
    EXPECT_TRUE(page && page->m_hWnd);
    return page;
  }
  // A control's notification to the page, as the control sends it.
  static void Command(CWnd& page, UINT id, UINT code) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)page.GetDlgItem(id)->m_hWnd);
  }
  // A list's notification on a row (a click, a double click) and its
  // key-down notification, to the page as the list sends them.
  static void Notify(CWnd& page, CReferenceListCtrl& list, UINT code, int row) {
    NMITEMACTIVATE note{};
    note.hdr = {list.m_hWnd, UINT_PTR(list.GetDlgCtrlID()), code};
    note.iItem = row;
    page.SendMessage(WM_NOTIFY, note.hdr.idFrom, (LPARAM)&note);
  }
  static void Key(CWnd& page, CReferenceListCtrl& list, WORD key) {
    NMLVKEYDOWN note{};
    note.hdr = {list.m_hWnd, UINT_PTR(list.GetDlgCtrlID()), LVN_KEYDOWN};
    note.wVKey = key;
    page.SendMessage(WM_NOTIFY, note.hdr.idFrom, (LPARAM)&note);
  }
  // The count typed into the sheet's field, then the apply button pressed.
  void Validate(const char* count) {
    CFrameSheet* sheet = GetFrameSheet();
    ::SetWindowText(tv::FindDialogControl(sheet->m_hWnd, IDC_SELECT_COUNT), count);
    HWND apply = tv::FindDialogControl(sheet->m_hWnd, ID_APPLY_NOW);
    ::EnableWindow(apply, TRUE);
    ::SendMessage(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), (LPARAM)apply);
  }
  // The article names of a reference list's rows; the row of a name; one
  // row selected alone.
  static std::vector<std::string> Names(CReferenceListCtrl& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetItemCount(); ++i) names.emplace_back(list.GetReference(i)->GetName());
    return names;
  }
  static int RowOf(CReferenceListCtrl& list, const char* name) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
      if (list.GetReference(i)->GetName() == name) return i;
    }
    return -1;
  }
  static void SelectRow(CReferenceListCtrl& list, int row) {
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  // Drags the named row, selected alone, with the left button from the
  // centre of its label to a point of the screen, in four moves.
  static void DragRow(CReferenceListCtrl& list, const char* name, CPoint to) {
    const int row = RowOf(list, name);
    SelectRow(list, row);
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_LABEL);
    CPoint from = rect.CenterPoint();
    list.ClientToScreen(&from);
    tv::headless::MoveMouse(from.x, from.y);
    tv::headless::PressMouse(VK_LBUTTON);
    rowlextest::Pump();
    for (int step = 1; step <= 4; ++step) {
      tv::headless::MoveMouse(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      rowlextest::Pump();
    }
    tv::headless::ReleaseMouse(VK_LBUTTON);
    rowlextest::Pump();
  }
  static std::string MainName(CFunctGrp& group) {
    CString name;
    CReference* main = nullptr;
    return group.GetMainRef(name, main) && main ? std::string(main->GetName()) : std::string();
  }
};

// The user-catalogue and macro pages' tests: the sample admin database
// copied beside the catalogue and named by the installation values.
class AdminPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    adminPath_ = tvtest::Folder("sample-admin") + "/admin.db";
    std::filesystem::copy_file(tvtest::BinaryDir() + "/data/admin.db", adminPath_);
    SetMachineValue(kProgramKey, "AdminDBPath", adminPath_);
  }
  std::string adminPath_;
};

}  // namespace selecttest
