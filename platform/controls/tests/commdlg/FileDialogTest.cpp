// The open and save dialogs driven headless: a filter and a wildcard folder,
// typed folders, the default extension, the overwrite question, a buffer
// too small, several names.
#include <gtest/gtest.h>
#include <windows.h>

#include "CommonDialogTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/CommonDialogs.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"

#include <cstring>
#include <vector>

using namespace cdtest;

namespace {

// Pairs of text and pattern, each ended by a zero; the literal's own end supplies the extra zero
// that closes the list.
constexpr char kFilter[] = "Tegninger (*.qtv)\0*.qtv\0Alle filer (*.*)\0*.*\0";

// The OPENFILENAME points at the buffers of the same object, so an Ofn must not be copied or
// moved. The file buffer serves both ways: it holds the starting folder or pattern before the call
// and the chosen path after it.
struct Ofn {
  OPENFILENAME ofn{};
  char file[MAX_PATH] = {};
  char title[MAX_PATH] = {};
  Ofn(DWORD flags, const std::string& start = "") {
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.Flags = flags;
    std::strcpy(file, start.c_str());
  }
};

std::vector<std::string> ListItems(HWND dialog, int id) {
  std::vector<std::string> items;
  const int count = int(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[MAX_PATH] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

std::string ItemText(HWND dialog, int id) {
  char text[MAX_PATH] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

TEST(FileDialog, WildcardNameListsThatFolderThroughTheFilter) {
  const std::string folder = WindowsFolder("tegninger");
  MakeFile(folder + "\\Skap.QTV");
  MakeFile(folder + "\\annet.txt");
  CreateDirectory((folder + "\\Eldre").c_str(), nullptr);
  Ofn o(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, folder + "\\*.qtv");
  std::vector<std::string> files, folders;
  std::string name;
  // One action does the whole job: it reads the lists as the dialog first shows them, then chooses
  // and presses OK.
  tv::QueueDialogAction([&](HWND dialog) {
    files = ListItems(dialog, lst1);
    folders = ListItems(dialog, lst2);
    name = ItemText(dialog, edt1);
    SavePng(dialog, "file-open");
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE that a user's click would
    // cause is sent by hand on the next line.
    SendDlgItemMessage(dialog, lst1, LB_SETCURSEL, 0, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE), 0);
    tv::ClickControl(dialog, IDOK);
  });
  ASSERT_TRUE(GetOpenFileName(&o.ofn));
  EXPECT_EQ(files, std::vector<std::string>{"Skap.QTV"});  // the case of the pattern does not matter
  EXPECT_EQ(folders, (std::vector<std::string>{"..", "Eldre"}));
  EXPECT_EQ(name, "*.qtv");
  EXPECT_EQ(std::string(o.file), folder + "\\Skap.QTV");
  // Both offsets count characters from the start of the path: nFileOffset leads to the first
  // character of the name, nFileExtension to the one after the dot.
  EXPECT_EQ(std::string(o.file + o.ofn.nFileOffset), "Skap.QTV");
  EXPECT_EQ(std::string(o.file + o.ofn.nFileExtension), "QTV");
  EXPECT_STREQ(o.title, "Skap.QTV");
  EXPECT_EQ(o.ofn.nFilterIndex, 1u);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(FileDialog, TypedFolderGoesThereAndAMissingFileIsRefused) {
  const std::string folder = WindowsFolder("base");
  CreateDirectory((folder + "\\Under").c_str(), nullptr);
  MakeFile(folder + "\\Under\\a.qtv");
  Ofn o(OFN_FILEMUSTEXIST, folder + "\\");
  std::string shown;
  // The steps run in one dialog, in the order they are queued. OK on a folder's name moves there
  // and keeps the dialog open, so the next action can read the new folder; the missing file is
  // refused with a message and the dialog stays open again; the last answer closes it.
  tv::QueueDialogAction([&](HWND dialog) {
    tv::SetControlText(dialog, edt1, "under");  // case does not matter
    tv::ClickControl(dialog, IDOK);
  });
  tv::QueueDialogAction("Åpne", [&](HWND dialog) { shown = ItemText(dialog, stc1); });
  tv::QueueMessageBoxAnswer("Finner ikke filen", IDOK);
  tv::QueueFileDialogAnswer("mangler.qtv", "Åpne");
  tv::QueueFileDialogAnswer("a", "Åpne");  // the default extension finds a.qtv
  o.ofn.lpstrDefExt = "qtv";
  ASSERT_TRUE(GetOpenFileName(&o.ofn));
  EXPECT_EQ(shown, folder + "\\Under");
  EXPECT_EQ(std::string(o.file), folder + "\\Under\\a.qtv");
  ASSERT_FALSE(tv::ShownMessageBoxes().empty());
  EXPECT_NE(tv::ShownMessageBoxes().front().text.find("mangler.qtv"), std::string::npos);
}

TEST(FileDialog, SaveAddsTheDefaultExtensionAndAsksBeforeOverwriting) {
  const std::string folder = WindowsFolder("lagre");
  MakeFile(folder + "\\skap.qtv");
  struct Case {
    int answer;
    bool saved;
  };
  for (const Case c : {Case{IDNO, false}, Case{IDYES, true}}) {
    // The record of shown boxes is emptied for each round, so that the count of one below holds
    // for the second round as well.
    tv::ResetMessageBoxes();
    Ofn o(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, folder + "\\");
    o.ofn.lpstrDefExt = "*.qtv";  // as some callers write it
    tv::QueueMessageBoxAnswer("finnes allerede", c.answer);
    tv::QueueFileDialogAnswer("skap");
    // After No the dialog is still open, and this cancel is what ends it, giving FALSE. After Yes
    // the dialog has already closed with the name.
    tv::QueueDialogAction("Lagre som", [](HWND dialog) { tv::EndDialogWith(dialog, IDCANCEL); });
    EXPECT_EQ(GetSaveFileName(&o.ofn), c.saved);
    ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
    // The mask leaves the kind of buttons and drops the icon and default button bits.
    EXPECT_EQ(tv::ShownMessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    if (c.saved) {
      EXPECT_EQ(std::string(o.file), folder + "\\skap.qtv");
    }
  }
}

TEST(FileDialog, NameLongerThanTheBufferFailsWithTheSizeNeeded) {
  const std::string folder = WindowsFolder("kort");
  Ofn o(OFN_HIDEREADONLY);
  o.ofn.lpstrInitialDir = folder.c_str();
  // The real buffer is larger; the dialog has to go by the size stated here.
  o.ofn.nMaxFile = 10;
  tv::QueueFileDialogAnswer("et-langt-navn.qtv");
  EXPECT_FALSE(GetSaveFileName(&o.ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
  const size_t needed = (folder + "\\et-langt-navn.qtv").size() + 1;
  // The size needed, with the closing zero counted, comes back in the first two bytes, low byte
  // first: 300 would be stored as 44 and 1. The BYTE casts keep a low byte above 127 from turning
  // negative where char is signed.
  EXPECT_EQ(size_t(BYTE(o.file[0]) | BYTE(o.file[1]) << 8), needed);
  EXPECT_EQ(o.file[2], '\0');  // nothing of the path was written
}

TEST(FileDialog, SeveralNamesInTheMultipleChoiceForm) {
  const std::string folder = WindowsFolder("flere");
  MakeFile(folder + "\\a.qtv");
  MakeFile(folder + "\\b.qtv");
  Ofn o(OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST, folder + "\\");
  // Quotes separate the names. The result is the folder, a zero, each name with its zero, and one
  // more zero at the end.
  tv::QueueFileDialogAnswer("\"a.qtv\" \"b.qtv\"");
  ASSERT_TRUE(GetOpenFileName(&o.ofn));
  EXPECT_EQ(std::string(o.file), folder);
  EXPECT_EQ(std::string(o.file + o.ofn.nFileOffset), "a.qtv");
  // "a.qtv" takes 5 characters and a zero, so the second name starts 6 after the first, and the
  // zero that ends the list stands at 12.
  EXPECT_EQ(std::string(o.file + o.ofn.nFileOffset + 6), "b.qtv");
  EXPECT_EQ(o.file[o.ofn.nFileOffset + 12], '\0');
}

TEST(FileDialog, UnattendedDialogReturnsFalseWithoutError) {
  Ofn o(0);
  EXPECT_FALSE(GetOpenFileName(&o.ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_FALSE(tv::ShownDialogs().empty());
  // FALSE with error 0 also fits a user's cancel, so the driver's own record is asked whether the
  // dialog was left without an action.
  EXPECT_TRUE(tv::ShownDialogs().back().unattended);
}

TEST(FileDialog, BadRecordsAreRefused) {
  Ofn o(0);
  o.ofn.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&o.ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
  Ofn old(0);
  // The shorter record without the later fields is a valid size as well. Error 0 shows that the
  // call got past the size check.
  old.ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;
  EXPECT_FALSE(GetOpenFileName(&old.ofn));  // accepted, then cancelled unattended
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(FileDialog, FileTitle) {
  char title[16];
  EXPECT_EQ(GetFileTitle("\\a\\b\\skap.qtv", title, sizeof title), 0);
  EXPECT_STREQ(title, "skap.qtv");
  // With a buffer too small the return value is the size needed, closing zero included: 21
  // characters + 1 = 22, which is also what sizeof gives for the literal.
  EXPECT_EQ(GetFileTitle("\\a\\veldig-langt-navn.qtv", title, 4), short(sizeof "veldig-langt-navn.qtv"));
}

TEST(FileDialog, NameTypedWithTheKeyboardAndEnter) {
  const std::string folder = WindowsFolder("tastatur");
  Ofn o(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, folder + "\\");
  o.ofn.lpstrDefExt = "qtv";
  // The focus is set first because typed keys go to the focused control. Enter takes the place of
  // a click on OK.
  tv::QueueDialogAction([](HWND dialog) {
    SetFocus(GetDlgItem(dialog, edt1));
    tv::headless::TypeKeys("nytt skap");
    tv::PressDialogKey(VK_RETURN);
  });
  ASSERT_TRUE(GetSaveFileName(&o.ofn));
  // Without quotes the blank is part of a single name, and the default extension is added after
  // it.
  EXPECT_EQ(std::string(o.file), folder + "\\nytt skap.qtv");
  EXPECT_FALSE(o.ofn.Flags & OFN_EXTENSIONDIFFERENT);
}

TEST(FileDialog, DoubleClickOnAFolderEntersIt) {
  const std::string folder = WindowsFolder("dobbelt");
  CreateDirectory((folder + "\\Inni").c_str(), nullptr);
  MakeFile(folder + "\\Inni\\x.qtv");
  Ofn o(OFN_HIDEREADONLY, folder + "\\");
  std::vector<std::string> files;
  tv::QueueDialogAction("Åpne", [](HWND dialog) {
    HWND folders = GetDlgItem(dialog, lst2);
    RECT item;
    // The rectangle is in the list's client coordinates while the mouse works in screen ones,
    // hence the conversion below. Index 1 is "Inni", as ".." comes first.
    SendMessage(folders, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));  // after ".."
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(folders, &p);
    // Two clicks on the same point make the double click.
    tv::headless::ClickMouse(p.x, p.y);
    tv::headless::ClickMouse(p.x, p.y);
  });
  // Runs once the double click has been handled, so the list read here is that of the folder
  // entered. The dialog is then cancelled, as the list is all the test needs.
  tv::QueueDialogAction("Åpne", [&](HWND dialog) {
    files = ListItems(dialog, lst1);
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  EXPECT_FALSE(GetOpenFileName(&o.ofn));
  EXPECT_EQ(files, std::vector<std::string>{"x.qtv"});
}
