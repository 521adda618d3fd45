// The framework's message boxes: the application's title and a string id.
#include "framework/AfxMessageBox.h"
#include "framework/AfxModule.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kPrompt = 27214;  // resources/test.rc

class AfxMessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override { tv::ResetMessageBoxes(); }
  void TearDown() override {
    tv::ResetMessageBoxes();
    tv::ResetAppTitle();
  }
};

TEST_F(AfxMessageBoxes, StringIdBoxShowsTheStringUnderTheAppTitle) {
  tv::SetAppTitle("Tovren Plan");
  tv::QueueMessageBoxAnswer("skaptyper", IDNO);
  EXPECT_EQ(AfxMessageBox(kPrompt, MB_YESNO), IDNO);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Liste over skaptyper");
  EXPECT_EQ(shown[0].caption, "Tovren Plan");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO));
}

// A program's boxes carry the name its application object was made with,
// not the name of the file it was started from.
TEST_F(AfxMessageBoxes, TheApplicationsNameCaptionsItsBoxes) {
  {
    CWinApp app("Tovren");
    EXPECT_EQ(AfxMessageBox("Vil du lagre endringene?", MB_YESNOCANCEL), IDYES);
    ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(tv::ShownMessageBoxes()[0].caption, "Tovren");
    tv::SetAppTitle("Tovren Plan");  // a title set goes first
    EXPECT_EQ(tv::AppTitle(), "Tovren Plan");
  }
  tv::ResetAppTitle();
  EXPECT_EQ(tv::AppTitle(), "platform_framework_tests") << "without an application object";
}

TEST_F(AfxMessageBoxes, TitleDefaultsToTheProgramsName) {
  EXPECT_EQ(tv::AppTitle(), "platform_framework_tests");
  EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  EXPECT_EQ(tv::ShownMessageBoxes().at(0).caption, "platform_framework_tests");
}

}  // namespace
