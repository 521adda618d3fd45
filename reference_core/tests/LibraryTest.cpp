// The library as a deliverable: what it links and the strings of its module.
#include <afxwin.h>

#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks the built shared object from two sides: the dynamic section that readelf prints for the
// file, and the strings the loaded module answers with.
std::string DynamicSection(const std::string& library) {
  return tvtest::CommandOutput("readelf -d '" + library + "'");
}

TEST(KelvaneLibrary, NeedsNoCatalogueModel) {
  const std::string section = DynamicSection(tvtest::BinaryDir() + "/bin/libkelvane.so");
  // Empty output from readelf would also satisfy the check for an absent name below, so the
  // section must first show some entry.
  ASSERT_NE(section.find("NEEDED"), std::string::npos) << section;
  EXPECT_EQ(section.find("libselect"), std::string::npos) << section;
}

TEST(KelvaneLibrary, ItsStringsLoadThroughItsModuleAndTheFrameworkChain) {
  HMODULE module = GetModuleHandle("kelvane");
  ASSERT_NE(module, nullptr);
  char text[64] = {};
  ASSERT_GT(LoadString(module, 26207, text, sizeof text), 0);
  EXPECT_STREQ(text, "Klemmer");
  CString label;
  // No module is passed here, unlike the LoadString call above, so the string has to be found by
  // the framework's own search.
  ASSERT_TRUE(label.LoadString(26233));
  EXPECT_STREQ(label, "Mottaker");
  bool chained = false;
  for (CDynLinkLibrary* library : tv::ExtensionLibraries()) chained = chained || library->m_hModule == module;
  EXPECT_TRUE(chained);
}

}  // namespace
