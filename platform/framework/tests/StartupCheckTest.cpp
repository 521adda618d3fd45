// The deliverables' start-up checks: AfxWinInit runs them first, and one
// that fails stops the program with its reason before the application
// object does anything.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "framework/StartupCheck.h"

#include <string>
#include <vector>

namespace {

// InitInstance answers FALSE, which makes AfxWinMain skip the message loop and return the value of
// ExitInstance. Code 7 therefore means that the checks passed and the application object was
// reached.
class CCheckedApp : public CWinApp {
 public:
  bool initialised = false;
  BOOL InitInstance() override {
    initialised = true;
    return FALSE;
  }
  int ExitInstance() override { return 7; }
};

// The registered lambdas capture locals of the test by reference, so they have to leave the
// registry before another test runs the checks. A destructor does this on every way out of the
// test body.
struct ChecksCleared {
  ~ChecksCleared() {
    tv::UnregisterStartupCheck("first");
    tv::UnregisterStartupCheck("second");
  }
};

TEST(StartupCheck, AFailingCheckStopsTheProgramWithItsReasonOnStandardError) {
  ChecksCleared cleared;
  std::vector<std::string> ran;
  tv::RegisterStartupCheck("first", [&](std::string&) {
    ran.push_back("first");
    return true;
  });
  tv::RegisterStartupCheck("second", [&](std::string& reason) {
    ran.push_back("second");
    // The reason comes back through the reference parameter. The check's own name and ": " are put
    // before it on standard error, so the check gives the bare text.
    reason = "verdien \"dwProfilePages\" mangler";  // Windows-1252 text
    return false;
  });
  // Constructing a CWinApp makes it the current application, so it must exist before AfxWinMain is
  // called.
  CCheckedApp app;
  testing::internal::CaptureStderr();
  const int code = AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_FALSE(app.initialised) << "nothing of the program runs";
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_NE(err.find("second: verdien \"dwProfilePages\" mangler"), std::string::npos) << err;
}

TEST(StartupCheck, PassingChecksLetTheProgramStartAndANameIsRegisteredOnce) {
  ChecksCleared cleared;
  int calls = 0;
  // The comma operator counts the call and then yields false. Had this check stayed beside its
  // replacement, the start would fail or the count would come to 2.
  tv::RegisterStartupCheck("first", [&](std::string&) { return ++calls, false; });
  tv::RegisterStartupCheck("first", [&](std::string&) { return ++calls, true; });  // replaces the first
  CCheckedApp app;
  EXPECT_EQ(AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 7);
  EXPECT_TRUE(app.initialised);
  EXPECT_EQ(calls, 1);
  // The old text shows that a passing run clears the string and does not merely leave it alone.
  std::string failure = "old";
  EXPECT_TRUE(tv::RunStartupChecks(failure));
  EXPECT_TRUE(failure.empty());
}

}  // namespace
