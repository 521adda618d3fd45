#pragma once
// The selection tests' fixture: the sample catalogue connected, the page
// profile and the installation values the selection reads, a window that
// records every selection notification, and a caller's own page that
// validates when its "Velg" button is pressed.
#include "CatalogueDb.h"
#include "ListWindow.h"

#include "select/FrameSheet.h"
#include "select/FunctionalGroup.h"
#include "select/SelectApi.h"
#include "select/SelectPropertyPage.h"

#include <afxwin.h>

#include "controls/DialogDriver.h"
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

}  // namespace selecttest
