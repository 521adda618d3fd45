#pragma once
// The sample databases for the functional groups and characteristics: no
// message box answer or shown box, and no characteristic model left over
// from an earlier test.
#include "KelvaneDb.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/FunctGrp.h"
#include "win32/WinMessageBox.h"

#include <string>
#include <vector>

namespace kelvanetest {

class GroupDatabases : public SampleDatabases {
 protected:
  void SetUp() override {
    SampleDatabases::SetUp();
    tv::ResetMessageBoxes();
    CExtendedReference::DestructModels();
    CFunctGrp::m_static_pfnChooseParent = nullptr;
  }
  void TearDown() override {
    CExtendedReference::DestructModels();
    tv::ResetMessageBoxes();
    SampleDatabases::TearDown();
  }
  // The texts of the boxes shown so far.
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // A group of the sample's maker catalogue built from a label.
  CFunctGrp* Quenor(const char* label) {
    auto* group = new CFunctGrp(catalogue_.get(), "Quenor", "Quenor", "");
    EXPECT_EQ(group->SetLabel(label, FALSE, nullptr, nullptr, nullptr), 0) << label;
    return group;
  }
  CReference* Member(CFunctGrp& group, const char* name) { return group.GetReference(name, nullptr); }
};

}  // namespace kelvanetest
