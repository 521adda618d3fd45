// The login dialog on a real connection and the database-file dialog,
// driven as a person would: typed logins, empty fields told, the open and
// save dialogs answered with paths.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "esql/DatabaseFile.h"
#include "linquet/Linquet.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"
#include "win32/WinMessageBox.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kKey = "Software\\Quenor\\TovrenPlan\\Linquet";
// These identifiers must match the two edit controls in the DLG_LOGIN template, since the tests
// read and type into the fields only through them.
constexpr int kUserId = 1000, kPassword = 1001;

// A picture that cannot be saved fails the test without ending it, so the dialog still gets its
// click and closes.
void SavePng(HWND hwnd, const std::string& name) {
  const std::string path = tvtest::Folder("png") + "/" + name + ".png";
  EXPECT_TRUE(tv::headless::SaveWindowPng(hwnd, path.c_str())) << path;
  tvtest::KeepForReview(path);
}

std::string ItemText(HWND dialog, int id) {
  char text[128] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Types text into an edit of the dialog in place of what it holds.
// The keys are taken before the next field gets the focus: queued keys go
// to the window that has the keyboard when they are taken.
void TypeInto(HWND dialog, int id, const std::string& text) {
  SetFocus(GetDlgItem(dialog, id));
  // Selecting the whole text makes the first typed key replace it.
  SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
  // With nothing to type, no key would replace the selection, so Delete has to clear it.
  if (text.empty()) tv::headless::PressKey(VK_DELETE), tv::headless::ReleaseKey(VK_DELETE);
  else tv::headless::TypeKeys(text);
  MSG msg;
  // TranslateMessage posts WM_CHAR, which lies inside the same key range, so the loop also takes
  // the characters that its own key messages produce.
  while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

class LoginDialog : public ::testing::Test {
 protected:
  // The stored login is in lower case on purpose. The dialog shows and stores upper case, so a
  // later "zozazi" proves that nothing was written back.
  void SetUp() override {
    tv::ResetMessageBoxes();
    const std::string path = tvtest::Folder("db") + "/cat.db";
    std::string error;
    ASSERT_TRUE(tv::esql::CreateDatabaseFile(path, "zozazi", "zozazi", 0, error)) << error;
    TagINFOCONNECT login{};
    std::strcpy(login.szEngineName, "quenor9");
    std::strcpy(login.szUserId, "zozazi");
    std::strcpy(login.szPassword, "zozazi");
    std::strncpy(login.szDatabaseFile, path.c_str(), 255);
    login.nErrorMode = 1;
    ASSERT_EQ(SQL_OpenDatabase(&login, &connection, kKey), 0);
  }
  void TearDown() override {
    // One test has already closed this connection, so the call must also accept a number that is
    // no longer open.
    SQL_CloseDatabase(connection);
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
  }
  INT_PTR Run() {
    // The dialog is modal: actions must be queued before this call, which returns only once one of
    // them has closed the dialog. GetModuleHandle finds the library only if it is already loaded.
    return DialogBoxParam(GetModuleHandle("linquet"), "DLG_LOGIN", nullptr, iDlgProcLogin, connection);
  }
  TagINFOCONNECT Info() {
    TagINFOCONNECT info{};
    EXPECT_EQ(SQL_GetConnectionInfo(connection, &info), 1);
    return info;
  }
  int connection = 0;
};

TEST_F(LoginDialog, ShowsTheLoginAndStoresTheTypedOneInUpperCase) {
  std::string user, password, caption;
  LRESULT limit = 0;
  HANDLE property = nullptr;
  // The action runs inside Run(), while the dialog exists, so what the checks need is copied into
  // locals that outlive it. The fields are read before typing changes them.
  tv::QueueDialogAction("Tilkobling", [&](HWND dialog) {
    property = GetProp(dialog, "CNX");
    user = ItemText(dialog, kUserId);
    password = ItemText(dialog, kPassword);
    char text[32] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    limit = SendDlgItemMessage(dialog, kUserId, EM_GETLIMITTEXT, 0, 0);
    SavePng(dialog, "login-dialog");
    TypeInto(dialog, kUserId, "planlegger");
    TypeInto(dialog, kPassword, "hemmelig");
    tv::ClickControl(dialog, IDOK);
  });
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(caption, "Tilkobling");
  // The edits show the login as they hold text: in upper case.
  EXPECT_EQ(user, "ZOZAZI");
  EXPECT_EQ(password, "ZOZAZI");
  EXPECT_EQ(limit, 19);
  // The property holds the connection number itself, not a pointer to it.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(property), connection);
  const TagINFOCONNECT info = Info();
  EXPECT_STREQ(info.szUserId, "PLANLEGGER");
  EXPECT_STREQ(info.szPassword, "HEMMELIG");
  // The connection was not opened again: it still answers.
  EXPECT_EQ(SQL_Execute(connection, "CREATE TABLE T (n INTEGER)"), 0);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

// Both inputs have 25 characters. The first 19 stay: "a" to "s" of the letters, and the ten digits
// followed by "012345678".
TEST_F(LoginDialog, TypedLoginsKeepTheNineteenCharactersTheLoginHolds) {
  tv::QueueDialogAction("Tilkobling", [&](HWND dialog) {
    TypeInto(dialog, kUserId, "abcdefghijklmnopqrstuvwxy");
    TypeInto(dialog, kPassword, "0123456789012345678901234");
    tv::ClickControl(dialog, IDOK);
  });
  EXPECT_EQ(Run(), 1);
  const TagINFOCONNECT info = Info();
  EXPECT_STREQ(info.szUserId, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_STREQ(info.szPassword, "0123456789012345678");
}

TEST_F(LoginDialog, AnEmptyFieldIsToldAndTheDialogStays) {
  struct Case {
    int emptied;
    const char* text;
  };
  for (const Case c : {Case{kUserId, "Feil brukernavn"}, Case{kPassword, "Feil passord"}}) {
    // The second round also expects exactly one box, so the first round's must not count.
    tv::ResetMessageBoxes();
    bool stayed = false;
    tv::QueueDialogAction("Tilkobling", [&](HWND dialog) {
      TypeInto(dialog, c.emptied, "");
      tv::ClickControl(dialog, IDOK);
    });
    // This second action meets the same dialog, still open after the refused OK. Its Cancel ends
    // the modal loop and makes Run() return 0.
    tv::QueueDialogAction("Tilkobling", [&](HWND dialog) {
      stayed = IsWindowVisible(dialog);
      tv::ClickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(stayed) << c.text;
    const auto boxes = tv::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.text;
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "DLL SQLLINK");
    // The type also carries button bits, so the mask leaves only the icon to compare.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    const TagINFOCONNECT info = Info();
    EXPECT_STREQ(info.szUserId, "zozazi");
    EXPECT_STREQ(info.szPassword, "zozazi");
  }
}

TEST_F(LoginDialog, CancelLeavesTheLogin) {
  tv::QueueDialogAction("Tilkobling", [&](HWND dialog) {
    TypeInto(dialog, kUserId, "annen");
    tv::ClickControl(dialog, IDCANCEL);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_STREQ(Info().szUserId, "zozazi");
}

TEST_F(LoginDialog, AClosedConnectionTakesNoLogin) {
  tv::QueueDialogAction("Tilkobling", [&](HWND dialog) {
    // The connection goes away while the dialog is up, so OK finds nothing to store into and the
    // result is 0, as for Cancel.
    SQL_CloseDatabase(connection);
    tv::ClickControl(dialog, IDOK);
  });
  EXPECT_EQ(Run(), 0);
  TagINFOCONNECT info{};
  EXPECT_EQ(SQL_GetConnectionInfo(connection, &info), 0);
}

// ---- the database-file dialog ----

class AccessDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    // The dialog needs the Windows form of the path, while the file streams need it turned back by
    // LinuxPath.
    folder = tv::WindowsPath(tvtest::Folder("baser"));
    std::ofstream(tv::LinuxPath(folder + "\\Katalog.db")) << "x";
    std::ofstream(tv::LinuxPath(folder + "\\Notat.txt")) << "x";
    // The filler shows whether a call wrote to the buffer: a first character still "#" means
    // untouched. The final zero keeps it a valid string.
    std::memset(out, '#', sizeof out);
    out[sizeof out - 1] = 0;
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
  }
  int Run(int save) {
    return SQL_AccessDatabase(nullptr, "Velg database", "Databaser (*.db)", "db", folder.c_str(), out, save);
  }
  std::string folder;
  char out[100];
};

TEST_F(AccessDatabase, OpenGivesThePathChosenThroughTheFilter) {
  std::string caption, type, listed;
  LRESULT files = 0;
  // This action only looks at the dialog; the answer queued after it picks the file and closes it.
  // Of the two files made in SetUp, the filter must list only Katalog.db.
  tv::QueueDialogAction("Velg database", [&](HWND dialog) {
    files = SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0);
    char name[64] = {};
    SendDlgItemMessage(dialog, lst1, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
    listed = name;
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    type = ItemText(dialog, cmb1);
    SavePng(dialog, "access-database-open");
  });
  tv::QueueFileDialogAnswer("Katalog.db", "Velg database");
  EXPECT_EQ(Run(0), 1);
  EXPECT_EQ(caption, "Velg database");
  EXPECT_EQ(type, "Databaser (*.db)");
  EXPECT_EQ(files, 1);
  EXPECT_EQ(listed, "Katalog.db");
  EXPECT_STREQ(out, (folder + "\\Katalog.db").c_str());
}

TEST_F(AccessDatabase, SaveAddsTheExtensionAndConfirmsOverwriting) {
  tv::QueueFileDialogAnswer("Ny");
  EXPECT_EQ(Run(1), 1);
  EXPECT_STREQ(out, (folder + "\\Ny.db").c_str());

  // Katalog.db exists from SetUp, so saving over it asks first. The boxes are not reset between
  // the two runs, so a count of one also shows that the new name Ny raised no question.
  tv::QueueMessageBoxAnswer(IDYES);
  tv::QueueFileDialogAnswer("Katalog");
  EXPECT_EQ(Run(1), 1);
  EXPECT_STREQ(out, (folder + "\\Katalog.db").c_str());
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
}

TEST_F(AccessDatabase, APathOfMoreThanSeventyNineCharactersGivesNothing) {
  struct Case {
    size_t length;
    int result;
  };
  for (const Case c : {Case{79, 1}, Case{80, 0}, Case{120, 0}}) {
    // One character goes to the backslash and three to ".db". With a folder of 30 characters and a
    // length of 79, room is 48: 45 letters plus the extension, and 30 + 1 + 48 = 79.
    const size_t room = c.length - folder.size() - 1;
    ASSERT_GT(room, 3u);
    const std::string path = folder + "\\" + std::string(room - 3, 'k') + ".db";
    ASSERT_EQ(path.size(), c.length);
    std::ofstream(tv::LinuxPath(path)) << "x";
    // The 79-character case leaves its path in the buffer, so the filler is renewed before each
    // call; the last byte stays zero.
    std::memset(out, '#', sizeof out - 1);
    tv::QueueFileDialogAnswer(path);
    EXPECT_EQ(Run(0), c.result) << c.length;
    if (c.result) EXPECT_STREQ(out, path.c_str());
    else EXPECT_EQ(out[0], '#') << c.length;
  }
}

TEST_F(AccessDatabase, CancelGivesNothing) {
  tv::QueueDialogAction("Velg database", [](HWND dialog) { tv::ClickControl(dialog, IDCANCEL); });
  EXPECT_EQ(Run(1), 0);
  EXPECT_EQ(out[0], '#');
}

}  // namespace
