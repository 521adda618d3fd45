// Modules: the program and each loaded deliverable, and the framework's
// lookups over all of them. The program (this test) links the test
// deliverables tvresone and tvrestwo, in that order.
#include "framework/AfxModule.h"
#include "win32/WinError.h"
#include "win32/WinModule.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "resources/resource.h"

// Checks how the program and its two test deliverables are found as modules, named, and searched
// for resources. The first tests cover handles and file names, and the later ones the order in
// which the framework looks through the modules: the current resource module, then the program,
// then the deliverables as they were loaded. Several string ids exist in more than one module with
// different texts, so the text that comes back tells which module answered. These two functions
// give the handles that the results are compared with.
extern "C" HINSTANCE TvRes_one_Module();
extern "C" HINSTANCE TvRes_two_Module();

namespace {

// The resource handle is state shared by the whole process. Resetting it after each test keeps one
// that changes it, or stops halfway, from altering the search order for the next.
class ResourceModules : public ::testing::Test {
 protected:
  void TearDown() override { tv::ResetResourceHandle(); }
};

std::string FileName(HMODULE module) {
  char buffer[MAX_PATH];
  const DWORD length = GetModuleFileName(module, buffer, sizeof buffer);
  return std::string(buffer, length);
}

// Also checks that the returned length agrees with the terminated text. The buffer holds 63
// characters at most, so longer strings would be cut.
std::string AfxString(UINT id) {
  char buffer[64];
  const int length = AfxLoadString(id, buffer, sizeof buffer);
  EXPECT_EQ(static_cast<size_t>(length), std::char_traits<char>::length(buffer));
  return buffer;
}

TEST_F(ResourceModules, EachDeliverableKnowsItsOwnModule) {
  HMODULE one = TvRes_one_Module();
  HMODULE two = TvRes_two_Module();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one, two);
  EXPECT_NE(one, tv::ProgramModule());
  EXPECT_EQ(tv::ThisModule(), tv::ProgramModule());
  EXPECT_EQ(GetModuleHandle(nullptr), tv::ProgramModule());
  EXPECT_EQ(AfxGetInstanceHandle(), tv::ProgramModule());
  EXPECT_EQ(tv::ModuleName(one), "tvresone");
  EXPECT_EQ(tv::ModuleName(GetModuleHandle(nullptr)), "platform_win32_tests");
  // Module handles stay below the values where the predefined registry keys begin, so the two
  // kinds cannot be mistaken for each other.
  EXPECT_LT(HandleToDword(one), 0x80000000u);
}

TEST_F(ResourceModules, GetModuleHandleTakesEveryFormOfTheName) {
  // The folder, with either kind of slash, the lib prefix, the extension and the case of letters
  // all make no difference to the match.
  for (LPCSTR name : {"tvresone", "TVRESONE", "tvresone.dll", "TvResOne.DLL", "libtvresone.so",
                      "C:\\Programs\\Tovren\\TVRESONE.DLL", "/usr/lib/libtvresone.so"}) {
    EXPECT_EQ(GetModuleHandle(name), TvRes_one_Module()) << name;
  }
  EXPECT_EQ(GetModuleHandle("platform_win32_tests.exe"), GetModuleHandle(nullptr));
  // Cleared first, so that the code read afterwards must come from the failed lookup.
  SetLastError(0);
  EXPECT_EQ(GetModuleHandle("nosuchmodule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ResourceModules, FileNamesAreRealPathsWithBackslashes) {
  char exe[PATH_MAX];
  // readlink adds no terminator, so the string below is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string expected(exe, static_cast<size_t>(n));
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(FileName(nullptr), expected);
  EXPECT_EQ(FileName(GetModuleHandle(nullptr)), expected);
  const std::string one = FileName(TvRes_one_Module());
  EXPECT_TRUE(one.ends_with("\\libtvresone.so")) << one;
  EXPECT_EQ(one.find('/'), std::string::npos);
  // Compares the parts before the last backslash, which are the folders.
  EXPECT_EQ(one.substr(0, one.rfind('\\')), expected.substr(0, expected.rfind('\\')));  // beside the program
}

TEST_F(ResourceModules, FileNameIsCutToTheBuffer) {
  char buffer[6];
  SetLastError(0);
  // A cut name returns the full buffer size, 6, while the text itself is 5 characters and a
  // terminator.
  EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), 6u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(buffer), FileName(nullptr).substr(0, 5));
  // A handle that belongs to no module gives 0.
  EXPECT_EQ(GetModuleFileName(DwordToHandle<HMODULE>(0x7FFFFFF0), buffer, sizeof buffer), 0u);
}

TEST_F(ResourceModules, ProgramComesFirstThenDeliverablesInLoadOrder) {
  const std::vector<HINSTANCE> modules = tv::LoadedModules();
  // At least three, not exactly: the program and two deliverables must be there, and others may
  // be.
  ASSERT_GE(modules.size(), 3u);
  EXPECT_EQ(modules.front(), tv::ProgramModule());
  auto one = std::find(modules.begin(), modules.end(), TvRes_one_Module());
  auto two = std::find(modules.begin(), modules.end(), TvRes_two_Module());
  ASSERT_NE(one, modules.end());
  ASSERT_NE(two, modules.end());
  // The iterators point into one vector, so the smaller one stands earlier in the load order.
  EXPECT_LT(one, two);
}

TEST_F(ResourceModules, StringsComeFromWhicheverDeliverableHoldsThem) {
  struct Case {
    UINT id;
    const char* text;
  } const cases[] = {
      {IDS_ONLY_PROGRAM, "bare i programmet"},
      {IDS_ONLY_ONE, "bare i én"},
      {IDS_ONLY_TWO, "bare i to"},
      {IDS_IN_PROGRAM_AND_ONE, "fra programmet"},  // the program first
      {IDS_IN_ONE_AND_TWO, "én vinner"},           // then in load order
      {IDS_CAPTION, "DLL SQLLINK"},
  };
  for (const Case& c : cases) EXPECT_EQ(AfxString(c.id), c.text) << c.id;
  char buffer[8] = "junk";
  // A string that no module holds returns 0 and also clears the buffer, so the old "junk" does not
  // remain.
  EXPECT_EQ(AfxLoadString(9999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // LoadString itself searches only the module it is given.
  EXPECT_EQ(LoadString(TvRes_two_Module(), IDS_ONLY_ONE, buffer, sizeof buffer), 0);
  // "bare i to" has 9 characters, and a buffer of 8 leaves room for 7 and the terminator.
  EXPECT_EQ(LoadString(TvRes_two_Module(), IDS_ONLY_TWO, buffer, sizeof buffer), 7);
}

TEST_F(ResourceModules, FindResourceHandleNamesTheModuleThatHoldsIt) {
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_TOOLBAR_ONE), "TOOLBAR32"), TvRes_one_Module());
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_TOOLBAR_TWO), "TOOLBAR32"), TvRes_two_Module());
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_TOOLBAR), "TOOLBAR32"), tv::ProgramModule());
  // Nobody holds it: the resource module, where the caller's lookup fails.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(1), "TOOLBAR32"), AfxGetResourceHandle());
  HRSRC found = FindResource(TvRes_two_Module(), MAKEINTRESOURCE(IDR_TOOLBAR_TWO), "TOOLBAR32");
  ASSERT_NE(found, nullptr);
  // Steps over the first two bytes of the data and reads the rest up to a zero byte. The handle
  // from FindResource has to be used with the same module.
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(TvRes_two_Module(), found))) + 2), "To");
}

TEST_F(ResourceModules, TheResourceModuleIsSearchedFirst) {
  EXPECT_EQ(AfxGetResourceHandle(), tv::ProgramModule());
  AfxSetResourceHandle(TvRes_two_Module());
  EXPECT_EQ(AfxGetResourceHandle(), TvRes_two_Module());
  // By default the first deliverable wins this id with "én vinner"; now the second is asked first.
  EXPECT_EQ(AfxString(IDS_IN_ONE_AND_TWO), "to taper");
  // The second deliverable does not hold this id, so the search goes on to the program, which
  // still comes before the first one.
  EXPECT_EQ(AfxString(IDS_IN_PROGRAM_AND_ONE), "fra programmet");
  EXPECT_EQ(AfxGetInstanceHandle(), tv::ProgramModule());
  // Null brings back the default, the program's own module.
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), tv::ProgramModule());
}

}  // namespace
