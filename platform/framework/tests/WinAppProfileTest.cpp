// The application's profile over a fresh registry and over an ini file, the
// recent-file list, and the extension-library chain.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <memory>

#include "testsupport/TestEnv.h"

namespace {

// The name given here becomes the last part of the application's registry key, below the one
// passed to SetRegistryKey.
class CProfileApp : public CWinApp {
 public:
  CProfileApp() : CWinApp("Planner") {}
};

TEST(WinAppProfile, RegistryValuesRoundTripUnderTheApplicationKey) {
  CProfileApp app;
  // From here on the profile calls go to the registry under Software\Quenor\Planner, with one
  // subkey for each section.
  app.SetRegistryKey("Quenor");
  EXPECT_STREQ(app.m_pszProfileName, "Planner");
  // Asked before anything is written, so the defaults must come back.
  EXPECT_EQ(app.GetProfileInt("EDIT", "Zoom", 7), 7u);
  EXPECT_EQ(app.GetProfileString("EDIT", "Grid", "none"), "none");
  EXPECT_TRUE(app.WriteProfileInt("EDIT", "Zoom", -3));
  EXPECT_TRUE(app.WriteProfileString("EDIT", "Grid", "visible, active"));
  // The value travels as an unsigned number: -3 is kept as 0xFFFFFFFD, and the cast turns it back.
  EXPECT_EQ((int)app.GetProfileInt("EDIT", "Zoom", 7), -3);
  EXPECT_EQ(app.GetProfileString("EDIT", "Grid"), "visible, active");

  HKEY hKey = nullptr;
  // Reads past the framework with the plain registry call, to pin down the path and the value type
  // that other programs would see.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quenor\\Planner\\EDIT", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  DWORD type = 0, value = 0, size = sizeof value;
  EXPECT_EQ(RegQueryValueEx(hKey, "Zoom", nullptr, &type, (LPBYTE)&value, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  RegCloseKey(hKey);
}

// Reading a section that is not there gives the defaults and leaves the
// registry as it was: no key is made for it.
TEST(WinAppProfile, ReadingAMissingSectionMakesNoKey) {
  CProfileApp app;
  app.SetRegistryKey("Quenor");
  // Writing one section first makes the application's key exist, so the later failure to open
  // "Absent" is about that section and not about a missing parent.
  ASSERT_TRUE(app.WriteProfileInt("Kept", "Zoom", 4));
  EXPECT_EQ(app.GetProfileInt("Absent", "Zoom", 9), 9u);
  EXPECT_EQ(app.GetProfileString("Absent", "Grid", "none"), "none");
  LPBYTE pData = nullptr;
  UINT nBytes = 0;
  EXPECT_FALSE(app.GetProfileBinary("Absent", "State", &pData, &nBytes));
  HKEY hKey = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quenor\\Planner\\Absent", 0, KEY_READ, &hKey),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(app.GetProfileInt("Kept", "Zoom", 9), 4u);
  EXPECT_EQ(app.GetProfileInt("kept", "Zoom", 9), 4u) << "sections are found without regard to case";
}

TEST(WinAppProfile, NullValueRemovesEntryAndNullEntryRemovesSection) {
  CProfileApp app;
  app.SetRegistryKey("Quenor");
  app.WriteProfileString("S", "a", "1");
  app.WriteProfileString("S", "b", "2");
  // A null value deletes this entry alone; "b" in the same section must survive. The null entry
  // name further down takes the section with what is left in it.
  app.WriteProfileString("S", "a", nullptr);
  EXPECT_EQ(app.GetProfileString("S", "a", "gone"), "gone");
  EXPECT_EQ(app.GetProfileString("S", "b"), "2");
  app.WriteProfileString("S", nullptr, nullptr);
  EXPECT_EQ(app.GetProfileString("S", "b", "gone"), "gone");
}

TEST(WinAppProfile, WrongValueTypeGivesTheDefault) {
  CProfileApp app;
  app.SetRegistryKey("Quenor");
  // Stored as text. The digits are not converted on reading, so the type has to match the call.
  app.WriteProfileString("S", "n", "12");
  EXPECT_EQ(app.GetProfileInt("S", "n", 5), 5u);
  app.WriteProfileInt("S", "t", 12);
  EXPECT_EQ(app.GetProfileString("S", "t", "d"), "d");
}

TEST(WinAppProfile, BinaryRoundTripsInRegistryAndIniFile) {
  // Starts with a zero byte and ends with 0xFF, so a store that treats the data as text or as
  // signed characters would show up.
  const BYTE bytes[] = {0x00, 0x1F, 0xA5, 0xFF};
  for (bool registry : {true, false}) {
    CProfileApp app;
    // Without a registry key the profile name is taken as the path of an ini file, so the second
    // pass sends the same calls there.
    if (registry) app.SetRegistryKey("Quenor");
    else
      app.m_pszProfileName = strdup((tvtest::Folder("ini") + "/planner.ini").c_str());
    ASSERT_TRUE(app.WriteProfileBinary("Bars", "State", const_cast<BYTE*>(bytes), sizeof bytes));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("Bars", "State", &pData, &nBytes));
    // GetProfileBinary hands over an array made with new[], which the caller must free. Taking it
    // at once matters, because the failing call below sets pData to null.
    std::unique_ptr<BYTE[]> owned(pData);
    ASSERT_EQ(nBytes, sizeof bytes);
    EXPECT_EQ(0, memcmp(pData, bytes, sizeof bytes));
    EXPECT_FALSE(app.GetProfileBinary("Bars", "Missing", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
  }
}

TEST(WinAppProfile, RecentFilesKeepNewestFirstWithoutRepeats) {
  {
    CProfileApp app;
    app.SetRegistryKey("Quenor");
    app.LoadStdProfileSettings(3);
    // After c the order is c, b, a. "A.TVP" is the same file as "a.tvp" when case is ignored, so
    // it moves to the front in its new spelling: A, c, b. Adding d to a list of three pushes b
    // out.
    for (LPCSTR name : {"a.tvp", "b.tvp", "c.tvp", "A.TVP", "d.tvp"}) app.AddToRecentFileList(name);
    ASSERT_EQ(app.m_pRecentFileList->GetSize(), 3);
    EXPECT_EQ((*app.m_pRecentFileList)[0], "d.tvp");
    EXPECT_EQ((*app.m_pRecentFileList)[1], "A.TVP");
    EXPECT_EQ((*app.m_pRecentFileList)[2], "c.tvp");
    // Writes the list to the profile, where the second application finds it. The inner block ends
    // the first application before the next one is made.
    app.ExitInstance();
  }
  CProfileApp app;
  app.SetRegistryKey("Quenor");
  // Entries are numbered from 1 in the profile but from 0 in the list, so File1 is element 0.
  EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), "d.tvp");
  EXPECT_EQ(app.GetProfileString("Recent File List", "File3"), "c.tvp");
  app.LoadStdProfileSettings(3);
  EXPECT_EQ((*app.m_pRecentFileList)[1], "A.TVP");
}

TEST(WinAppProfile, ExtensionLibrariesJoinAndLeaveTheChain) {
  AFX_EXTENSION_MODULE state{};
  EXPECT_TRUE(AfxInitExtensionModule(state, tv::ProgramModule()));
  EXPECT_TRUE(state.bInitialized);
  const size_t before = tv::ExtensionLibraries().size();
  // Constructing the object puts it at the end of the chain. It is not deleted here:
  // AfxTermExtensionModule removes and frees the libraries that belong to this state.
  auto* pLibrary = new CDynLinkLibrary(state);
  EXPECT_EQ(pLibrary->m_hResource, tv::ProgramModule());
  ASSERT_EQ(tv::ExtensionLibraries().size(), before + 1);
  EXPECT_EQ(tv::ExtensionLibraries().back(), pLibrary);
  AfxTermExtensionModule(state);
  EXPECT_EQ(tv::ExtensionLibraries().size(), before);
}

TEST(WinAppProfile, AppAndThreadAreTheCurrentOnes) {
  // Holds as long as no application object is left over from elsewhere in the process.
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    CProfileApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    // CWinApp derives from CWinThread, so one object answers as both the application and the
    // current thread.
    EXPECT_EQ(AfxGetThread(), &app);
    EXPECT_STREQ(AfxGetAppName(), "Planner");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetThread(), nullptr);
}

}  // namespace
