// One resource table for both halves of the library: strings of one block
// from either script, the list icons, and tvrc refusing an id defined in
// two scripts.
#include "select/Rowlex.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// GetModuleHandle finds only a module already loaded in the process and returns null otherwise; it
// does not load the library.
HINSTANCE SelectModule() { return ::GetModuleHandle("select"); }

// The zeroed buffer makes a missing id come back as an empty string. Texts longer than 511
// characters are cut.
std::string Load(UINT id) {
  char text[512] = {};
  ::LoadString(SelectModule(), id, text, sizeof text);
  return text;
}

TEST(SelectResources, StringsOfOneBlockLoadFromBothScripts) {
  ASSERT_NE(SelectModule(), nullptr);
  // String resources are stored in blocks of 16 ids. 26343 / 16 and 26346 / 16 both give 1646, the
  // block of ids 26336 to 26351, so two scripts fill one block here.
  EXPECT_EQ(Load(26346).substr(0, 10), "Ingen av d") << "the model's";
  EXPECT_EQ(Load(26343), "til") << "the interface's, in the same block";
  EXPECT_EQ(Load(26330), "Klemmer");
  EXPECT_EQ(Load(26357), "ID");
  EXPECT_EQ(Load(26365), "Funksjonsgruppe");
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the "d"
  // would become part of \xF8.
  EXPECT_EQ(Load(26281), "N\xF8" "dvendig") << "Windows-1252";
}

TEST(SelectResources, TheListIconsLoad) {
  for (UINT id : {26420u, 26421u, 26422u}) {
    HBITMAP bitmap = ::LoadBitmap(SelectModule(), MAKEINTRESOURCE(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP info{};
    ::GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    ::DeleteObject(bitmap);
  }
}

TEST(SelectResources, AStringDefinedInTwoScriptsIsRefused) {
  const std::string dir = tvtest::Folder("rc");
  std::ofstream(dir + "/a.rc") << "STRINGTABLE\nBEGIN\n  26343 \"til\"\nEND\n";
  std::ofstream(dir + "/b.rc") << "STRINGTABLE\nBEGIN\n  26346 \"x\"\n  26343 \"igjen\"\nEND\n";
  // 26344 shares the block of 26343 but not its id, so a.rc and c.rc together must be accepted.
  std::ofstream(dir + "/c.rc") << "STRINGTABLE\nBEGIN\n  26344 \"annen\"\nEND\n";
  const std::string tvrc = tvtest::BinaryDir() + "/bin/tvrc";
  const std::string base = tvrc + " --module m --output " + dir + "/out.cpp ";
  const std::string refused = base + dir + "/a.rc " + dir + "/b.rc 2>" + dir + "/err.txt";
  EXPECT_NE(std::system(refused.c_str()), 0);
  std::ifstream err(dir + "/err.txt");
  std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("string 26343 is already defined at " + dir + "/a.rc line 3"), std::string::npos)
      << message;
  EXPECT_EQ(std::system((base + dir + "/a.rc " + dir + "/c.rc").c_str()), 0) << "one block from two scripts";
}

}  // namespace
