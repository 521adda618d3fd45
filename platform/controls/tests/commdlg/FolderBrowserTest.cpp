// The folder browser driven headless: the callback's start and selection
// messages, its status text shown only with BIF_STATUSTEXT, the chosen
// folder's id list freed through the shell's allocator; FindExecutable.
#include <gtest/gtest.h>
#include <windows.h>

#include "CommonDialogTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/DialogDriver.h"
#include "controls/ShellBrowse.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

using namespace cdtest;

namespace {

// What the callback has seen. It travels through BROWSEINFO's lParam and comes back as lpData, so
// it must live until SHBrowseForFolder has returned.
struct CallbackSeen {
  std::vector<UINT> messages;
  std::vector<std::string> selected;
  std::string start;
};

// As the working-folder command's callback: selects the folder at the start
// and shows each new selection as the status text.
int CALLBACK Callback(HWND hwnd, UINT msg, LPARAM lParam, LPARAM lpData) {
  auto& seen = *reinterpret_cast<CallbackSeen*>(lpData);
  // Noted before anything is sent, since setting the selection can call this function again before
  // SendMessage returns. BFFM_INITIALIZED thus stays first in the list.
  seen.messages.push_back(msg);
  // TRUE as wParam says that lParam is a path string; FALSE would announce an id list.
  if (msg == BFFM_INITIALIZED) SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(seen.start.c_str()));
  if (msg == BFFM_SELCHANGED) {
    char path[MAX_PATH];
    // A selection without a path in the file system gives FALSE and is left out.
    if (SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path)) {
      seen.selected.push_back(path);
      SendMessage(hwnd, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path));
    }
  }
  return 0;
}

std::string Text(HWND dialog, int id) {
  char text[MAX_PATH] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

TEST(FolderBrowser, CallbackSelectsTheStartAndTheChoiceComesBack) {
  const std::string base = WindowsFolder("mapper");
  CreateDirectory((base + "\\Prosjekt").c_str(), nullptr);
  CreateDirectory((base + "\\Prosjekt\\Skap").c_str(), nullptr);
  struct Case {
    UINT flags;
    bool statusShown;
  };
  // The same run with and without BIF_STATUSTEXT. The callback sends its status text in both, but
  // it may be seen in the first one only.
  for (const Case c : {Case{BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT, true},
                       Case{BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE, false}}) {
    // Clears what the earlier round left in the driver, so that each round starts with its own
    // queue.
    tv::ResetDialogDriver();
    CallbackSeen seen;
    seen.start = base + "\\Prosjekt";
    char name[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.pszDisplayName = name;
    bi.lpszTitle = "Arbeidsmappe";
    bi.ulFlags = c.flags;
    bi.lpfn = &Callback;
    bi.lParam = reinterpret_cast<LPARAM>(&seen);
    std::string status, title;
    // Queued before the folder answer, so the status is read while the start folder is still
    // selected. That is why Prosjekt is expected below and not Skap.
    tv::QueueDialogAction("Bla etter mappe", [&](HWND dialog) {
      status = Text(dialog, IDC_BROWSE_STATUS);
      title = Text(dialog, IDC_BROWSE_TITLE);
      if (c.statusShown) SavePng(dialog, "folder-browser");
    });
    tv::QueueFolderAnswer(base + "\\Prosjekt\\Skap", "Bla etter mappe");
    // Counted before the dialog opens, so the comparison at the end covers the lists made for the
    // callback as well as the returned one.
    const size_t blocks = tv::ShellBlockCount();
    LPITEMIDLIST chosen = SHBrowseForFolder(&bi);
    ASSERT_TRUE(chosen);
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(chosen, path));
    EXPECT_EQ(std::string(path), base + "\\Prosjekt\\Skap");
    EXPECT_STREQ(name, "Skap");
    EXPECT_EQ(title, "Arbeidsmappe");
    ASSERT_FALSE(seen.messages.empty());
    EXPECT_EQ(seen.messages.front(), UINT(BFFM_INITIALIZED));
    // One selection comes from the callback's own BFFM_SETSELECTION and one from the queued
    // answer, so the first and last entries are the start and the chosen folder.
    ASSERT_GE(seen.selected.size(), 2u);
    EXPECT_EQ(seen.selected.front(), base + "\\Prosjekt");
    EXPECT_EQ(seen.selected.back(), base + "\\Prosjekt\\Skap");
    EXPECT_EQ(status, c.statusShown ? base + "\\Prosjekt" : "");
    LPMALLOC allocator = nullptr;
    ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
    // The caller owns the returned list and must give it back through the shell's allocator, not
    // through delete or free.
    allocator->Free(chosen);
    allocator->Release();
    EXPECT_EQ(tv::ShellBlockCount(), blocks);
  }
}

TEST(FolderBrowser, CancelGivesNullAndForeignListsAreRefused) {
  BROWSEINFO bi{};
  EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);  // unattended
  // Well formed as an id list: the length 5 counts its own two bytes and "abc", and a zero length
  // ends it. It must be refused all the same, as its content does not name a folder of the shell.
  const unsigned char foreign[] = {5, 0, 'a', 'b', 'c', 0, 0};
  char path[MAX_PATH];
  EXPECT_FALSE(SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(foreign), path));
  LPMALLOC allocator = nullptr;
  SHGetMalloc(&allocator);
  // Here the memory does come from the shell's allocator, but the first item claims 40 bytes in a
  // block of 4. The check must stop before reading past the block.
  auto* damaged = static_cast<unsigned char*>(allocator->Alloc(4));
  damaged[0] = 40;  // an item longer than its block
  damaged[1] = 0;
  EXPECT_FALSE(SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(damaged), path));
  allocator->Free(damaged);
}

TEST(FindExecutable, DesktopHandlerOrNoAssociation) {
  const std::string bin = tvtest::Folder("bin");
  const std::string apps = tvtest::Folder("data/applications");
  const std::string folder = WindowsFolder("dok");
  MakeFile(folder + "\\manual.pdf");
  char result[MAX_PATH];
  // PATH leads to an empty folder, so no handler can be found. The three calls then separate an
  // existing file without a handler, a missing file and a missing folder.
  setenv("PATH", bin.c_str(), 1);  // no xdg-mime at all
  EXPECT_EQ(reinterpret_cast<INT_PTR>(FindExecutable("manual.pdf", folder.c_str(), result)), SE_ERR_NOASSOC);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(FindExecutable("mangler.pdf", folder.c_str(), result)), SE_ERR_FNF);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(FindExecutable("\\finnes\\ikke\\x.pdf", nullptr, result)), SE_ERR_PNF);

  // A desktop that opens PDF files with "leser".
  std::ofstream(bin + "/xdg-mime") << "#!/bin/sh\n"
                                      "if [ \"$2\" = filetype ]; then echo application/pdf; else echo leser.desktop; fi\n";
  std::ofstream(bin + "/leser") << "#!/bin/sh\n";
  chmod((bin + "/xdg-mime").c_str(), 0755);
  chmod((bin + "/leser").c_str(), 0755);
  std::ofstream(apps + "/leser.desktop") << "[Desktop Entry]\nName=Leser\nExec=leser %f\n";
  setenv("XDG_DATA_HOME", tvtest::Folder("data").c_str(), 1);
  // The test's folder comes first, so its xdg-mime is found ahead of an installed one.
  setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
  // FindExecutable reports success with a value above 32; the error codes lie at or below it.
  EXPECT_GT(reinterpret_cast<INT_PTR>(FindExecutable("manual.pdf", folder.c_str(), result)), 32);
  EXPECT_EQ(std::string(result), tv::WindowsPath(bin + "/leser"));
}

TEST(FindExecutable, TheRegistrysFileClassComesFirst) {
  const std::string programs = tvtest::Folder("programs");
  const std::string folder = WindowsFolder("dok2");
  MakeFile(folder + "\\manual.pdf");
  MakeFile(folder + "\\notes.xyz");
  // With nothing on PATH the desktop cannot answer, so a program found below must come from the
  // registry.
  setenv("PATH", tvtest::Folder("empty-bin").c_str(), 1);
  std::ofstream(programs + "/pdfviser") << "#!/bin/sh\n";
  chmod((programs + "/pdfviser").c_str(), 0755);
  tv::SetProgramFolder(programs);
  auto setDefault = [](const char* subKey, const char* text) {
    HKEY key = nullptr;
    // A failed ASSERT leaves this lambda, not the test, and compiles here because the lambda
    // returns nothing.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
    RegCloseKey(key);
  };
  // The lookup takes two steps: the extension's default value names a class, and the class's open
  // command names the program. The result must be the bare path of pdfviser, without the quotes,
  // the switch and the "%1", and found in the program folder set above.
  setDefault(".pdf", "Viser.Dokument");
  setDefault("Viser.Dokument\\shell\\open\\command", "\"pdfviser\" /A \"%1\"");
  setDefault(".xyz", "Mangler.Klasse");  // a class without a command
  char result[MAX_PATH];
  EXPECT_GT(reinterpret_cast<INT_PTR>(FindExecutable("manual.pdf", folder.c_str(), result)), 32);
  EXPECT_EQ(std::string(result), tv::WindowsPath(programs + "/pdfviser"));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(FindExecutable("notes.xyz", folder.c_str(), result)), SE_ERR_NOASSOC);
  // The buffer still held the path of pdfviser from the call before, so a failed search has to
  // empty it.
  EXPECT_STREQ(result, "");
  // The program folder is shared state and is put back for the tests that follow.
  tv::SetProgramFolder("");
}
