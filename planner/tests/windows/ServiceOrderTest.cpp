// Service mode's orders the planner cannot carry out, in the test's own
// process: each ends the start-up with the reason in the log, the quit
// message and the exit code of a refused order (2), and keeps what the
// exchange folder held.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PlannerApp.h"
#include "ZelvorProject.h"
#include "../SymbolTestSupport.h"
#include "document/TovrenDoc.h"

namespace plannertest::serviceorder {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A top-level window of this process that keeps the planner's quit posts.
struct QuitRecorder {
  // Static, because a window procedure is a plain function with no object to reach; so only one
  // recorder can be in use at a time. Zero means no message is registered yet, and Proc then
  // records nothing.
  static inline UINT s_message = 0;
  static inline std::vector<WPARAM> s_posts;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (s_message && msg == s_message) s_posts.push_back(wp);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  HWND hwnd = nullptr;
  QuitRecorder() {
    // The system gives the same number to everyone who registers the same string, so the text has
    // to match the sender's exactly. The posts are cleared next, so that each case counts only its
    // own.
    s_message = RegisterWindowMessage("TOVRENINTERFACE_QUIT_MESSAGE");
    s_posts.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "PlannerTestQuitRecorder";
    // The class outlives the window, so from the second case on the name is already taken. The
    // result is ignored because the first registration still serves CreateWindow.
    RegisterClass(&wc);
    hwnd = CreateWindow(wc.lpszClassName, "quit", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                        nullptr);
  }
  ~QuitRecorder() { DestroyWindow(hwnd); }
  // The window handle as decimal text for the /clienthwnd option. Handles carry only 32
  // significant bits, so the narrowing to int loses nothing in a 64-bit build.
  std::string Number() const { return std::to_string(static_cast<int>(reinterpret_cast<uintptr_t>(hwnd))); }
};

// One case's installation: the sample library and catalogue, the caller's
// folder (current) with its input, the exchange folder.
struct Order {
  // The library reaches the planner through the /bib option, so a case may simply change that
  // field. The catalogue is found through the registry, so a case has to alter the database itself
  // or the registry value.
  std::string main, library, catalogue, caller, exchange;
};

// Builds everything a start needs except the current folder, which the test must set to the
// caller's before Start. The number keeps cases apart: 1 gives case1/bib, case1/catalogue,
// case1/brovane/Temp and case1/caller.
Order Install(int n, const std::string& input) {
  Order order;
  const std::string root = "case" + std::to_string(n);
  order.main = MakeInstallation();
  zelvorproject::InstallSampleTablets(order.main + "/Data");  // as an installation has them
  // The log checks search the whole file, so lines from an earlier run must not be there. Removing
  // a file that does not exist is no error.
  fs::remove(order.main + "/Log/tovren.log");
  // Overwriting also restores the file for the cases that follow the one which deletes it.
  fs::copy_file(tvtest::BinaryDir() + "/data/install/TovrenCatalog.ini", order.main + "/Data/TovrenCatalog.ini",
                fs::copy_options::overwrite_existing);
  order.library = CopyBuilt("symbols.bdb", root + "/bib");
  order.catalogue = CopyBuilt("catalogue.db", root + "/catalogue");
  // Written anew on each call, which undoes the case that points the path at a database that does
  // not exist.
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", order.catalogue);
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogUser", "zozazi");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogPassword", "zozazi");
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BrovanePictDir", tvtest::Folder(root + "/brovane"));
  order.exchange = tvtest::Folder(root + "/brovane/Temp");
  order.caller = tvtest::Folder(root + "/caller");
  WriteFile(order.caller + "/TovrenInput.txt", input);
  return order;
}

// The statement is pasted into a double-quoted Python string, so it must hold no double quote,
// backslash or line break. The path travels as an argument and needs no quoting. Without the
// commit a DELETE would be lost when the script ends.
void RunSql(const std::string& database, const std::string& statement) {
  tvtest::RunPython("import sqlite3, sys\nc = sqlite3.connect(sys.argv[1])\nc.execute(\"" + statement +
                        "\")\nc.commit()\n",
                    database);
}

std::string Project() { return tvtest::Slurp(tvtest::TestData("planner") + "/project-v6.qtv"); }

// The sample project of format -6 with its version changed.
std::string ProjectOfVersion(char version) {
  std::string bytes = Project();
  // The s suffix keeps the zero bytes, at which a plain literal would end. The number is stored
  // low byte first, so putting F9 over FA turns -6 into -7. If the pattern is absent the bytes
  // come back unchanged.
  const std::size_t at = bytes.find("\xFA\xFF\xFF\xFF\x01\x00\x00\x00"s);  // -6, family 1
  if (at != std::string::npos) bytes[at] = version;
  return bytes;
}

// The project name here and the file name below belong together: the handed-back file is the
// project's name with .qtv. The test also compares a case's input with this text to know that a
// file was handed back.
constexpr const char* kReturn = "project=Skap fra kaller\nlocation=Rom 1\nfamily=1\nretour=1\n";
constexpr const char* kHandedBack = "/Skap fra kaller.qtv";

struct Case {
  const char* name;
  std::string input;
  // Left empty when the installation needs no damage, so it is tested before the call. It takes
  // the order by reference because a case may change the library path that Start is given.
  std::function<void(Order&)> prepare;  // before the start
  const char* reason;                   // what the log says
  std::string kept;                     // the bytes of the handed-back project, kept
};

TEST(ServiceOrder, ARefusedOrderEndsTheRunWithItsReasonAndKeepsTheExchange) {
  const std::string project = Project();
  // The inner lambda copies the bytes, since it runs long after the argument it was made from has
  // gone.
  auto handedBack = [](const std::string& bytes) {
    return [bytes](Order& o) { WriteFile(o.exchange + kHandedBack, bytes); };
  };
  // Inputs with zero bytes need the s suffix to keep their full length. The UTF-16 text is split
  // in two places: an f straight after \xFE would be read as another hex digit, and a 1 straight
  // after \0 as part of an octal escape. The location of 256 characters is one more than the
  // longest accepted.
  const std::vector<Case> cases = {
      {"empty input", "", {}, "TovrenInput.txt is missing, empty or not a text file", ""},
      {"binary input", "family=1\0\x01\x02\xFE"s, {}, "TovrenInput.txt is missing, empty or not a text file", ""},
      {"UTF-16 input", "\xFF\xFE" "f\0a\0m\0i\0l\0y\0=\0" "1\0\n\0"s, {},
       "TovrenInput.txt is missing, empty or not a text file", ""},
      {"no family", "project=Skap\n", {}, "the order names no family", ""},
      {"family not a number", "project=Skap\nfamily=en\n", {}, "the order names no family", ""},
      {"unknown family", "project=Skap\nfamily=99\n", {}, "the family 99 is not in the catalogue tables", ""},
      {"project name with a folder", "project=../Skap\nfamily=1\n", {}, "is not a plain file name", ""},
      {"empty project name", "project=\nfamily=1\n", {}, "the project name \"\" is not a plain file name", ""},
      {"location too long", "project=Skap\nfamily=1\nlocation=" + std::string(256, 'R') + "\n", {},
       "the location name is longer than 255 characters", ""},
      {"unknown kit symbol",
       "project=Skap\nfamily=1\n[kit]\nsymbol=NOSUCHBOARD\nreference=ZN-SETT1\nsymbolname=TPSKAP\n", {},
       "a symbol of the order is not in the library", ""},
      {"no symbol library", "project=Skap\nfamily=1\n",
       [](Order& o) { o.library = o.caller + "/none.bdb"; }, "the symbol library", ""},
      {"no catalogue", "project=Skap\nfamily=1\n",
       [](Order& o) { SetString(HKEY_LOCAL_MACHINE, kMachineKey, "CatalogDBPath", o.caller + "/none.db"); },
       "the catalogue", ""},
      {"catalogue without articles", "project=Skap\nfamily=1\n",
       [](Order& o) { RunSql(o.catalogue, "DELETE FROM Ref"); },
       "The catalogue fails its checks: the table Ref holds no row", ""},
      {"catalogue without its article table", "project=Skap\nfamily=1\n",
       [](Order& o) { RunSql(o.catalogue, "DROP TABLE Ref"); },
       "The catalogue fails its checks: the table Ref cannot be read", ""},
      {"catalogue without its busbar table", "project=Skap\nfamily=1\n",
       [](Order& o) { RunSql(o.catalogue, "DROP TABLE BusBar"); },
       "The catalogue fails its checks: the table BusBar cannot be read", ""},
      {"no catalogue tables", "project=Skap\nfamily=1\n",
       [](Order& o) { fs::remove(o.main + "/Data/TovrenCatalog.ini"); }, "the catalogue tables file", ""},
      {"handed-back project cut short", kReturn, handedBack(project.substr(0, project.size() - 9)),
       "cannot be read; it is kept", project.substr(0, project.size() - 9)},
      {"handed-back project empty", kReturn, handedBack(""), "cannot be read; it is kept", ""},
      {"handed-back project of a newer format", kReturn, handedBack(ProjectOfVersion('\xF9')),
       "cannot be read; it is kept", ProjectOfVersion('\xF9')},
      {"handed-back file of another kind", kReturn, handedBack("PK\x03\x04 not a project"),
       "cannot be read; it is kept", "PK\x03\x04 not a project"},
      {"handed-back project with a copy of itself appended", kReturn, handedBack(project + project),
       "cannot be read; it is kept", project + project},
      {"a folder in the new project's place", "project=Skap\nfamily=1\n",
       [](Order& o) { fs::create_directory(o.exchange + "/Skap.qtv"); }, "a folder takes the project's place", ""},
      {"a folder in the handed-back project's place", kReturn,
       [](Order& o) { fs::create_directory(o.exchange + kHandedBack); }, "cannot be read; it is kept", ""},
  };
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = Install(++n, c.input);
    WriteFile(order.exchange + "/other.txt", "the caller's");
    // Runs after the installation is complete and before the start, so each case spoils one thing
    // in an otherwise working set-up.
    if (c.prepare) c.prepare(order);
    SetCurrentDirectory(order.caller.c_str());
    tv::ResetMessageBoxes();
    // Created before the planner, whose command line carries its handle, and destroyed after it,
    // so that a quit message still in the queue finds its window.
    QuitRecorder quit;
    {
      CPlannerApp app;
      EXPECT_FALSE(app.Start({"/servmode=1", "/clienthwnd=" + quit.Number(), "/noimage", "/bib=" + order.library}));
      CMDIChildWnd* child = app.GetMainFrame() ? app.GetMainFrame()->MDIGetActive() : nullptr;
      EXPECT_EQ(child, nullptr);
      EXPECT_EQ(app.Stop(), CTovrenApp::kExitOrderRefused);
    }
    // A posted message waits in the queue until it is dispatched; without this the recorder would
    // have seen nothing.
    Pump();
    // Comparing the whole vector demands exactly one post, with the exit code as its WPARAM; a
    // second post would fail too.
    EXPECT_EQ(QuitRecorder::s_posts, std::vector<WPARAM>{CTovrenApp::kExitOrderRefused});
    // A catalogue that fails its checks is shown as one that does not open.
    if (std::string(c.reason).find("fails its checks") != std::string::npos) {
      EXPECT_EQ(BoxesWith("katalogdatabanken"), 1);
    }
    const std::string log = LogOf(order.main);
    EXPECT_NE(log.find("Service mode: the order is refused: "), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    // Nothing of the exchange went: an order refused before its cabinet is
    // built empties no folder (a kit symbol is found missing while the
    // cabinet is built, after the emptying the new cabinet begins with).
    if (std::string(c.name) != "unknown kit symbol") {
      EXPECT_EQ(tvtest::Slurp(order.exchange + "/other.txt"), "the caller's");
    }
    if (c.input == kReturn) {
      EXPECT_TRUE(fs::exists(order.exchange + kHandedBack));
      // Where a folder stands in the project's place there are no bytes to compare, and its still
      // being there is enough.
      if (fs::is_regular_file(order.exchange + kHandedBack)) {
        EXPECT_EQ(tvtest::Slurp(order.exchange + kHandedBack), c.kept);
      }
    }
  }
  SetCurrentDirectory(previous);
}

// Exit with no project hands nothing back: no question, and the code stays
// the refusal's.
TEST(ServiceOrder, ExitWithoutAProjectKeepsTheRunsCode) {
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  const Order order = Install(0, "project=Skap\nfamily=99\n");
  SetCurrentDirectory(order.caller.c_str());
  tv::ResetMessageBoxes();
  CPlannerApp app;
  EXPECT_FALSE(app.Start({"/servmode=1", "/clienthwnd=0", "/noimage", "/bib=" + order.library}));
  ASSERT_NE(app.GetMainFrame(), nullptr);
  // SendMessage returns only after the command has been handled, so the message boxes and the exit
  // code can be checked straight afterwards.
  app.GetMainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
  Pump();
  EXPECT_EQ(BoxesWith("Vil du overta skapet"), 0);
  // Read both before and after the shut-down, so that neither the exit command nor Stop may
  // replace the code.
  EXPECT_EQ(app.GetExitCode(), CTovrenApp::kExitOrderRefused);
  EXPECT_EQ(app.Stop(), CTovrenApp::kExitOrderRefused);
  SetCurrentDirectory(previous);
}

// The same order that is refused above with a damaged catalogue makes its
// project with the sample one: the checks pass a sound catalogue.
TEST(ServiceOrder, ASoundOrderMakesItsProject) {
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  // 255 characters is the longest location accepted, the other side of the limit from the refused
  // 256.
  const Order order = Install(0, "project=Skap\nfamily=1\nlocation=" + std::string(255, 'R') + "\n");
  SetCurrentDirectory(order.caller.c_str());
  CPlannerApp app;
  EXPECT_TRUE(app.Start({"/servmode=1", "/clienthwnd=0", "/noimage", "/bib=" + order.library}));
  CMDIChildWnd* child = app.GetMainFrame() ? app.GetMainFrame()->MDIGetActive() : nullptr;
  EXPECT_NE(child, nullptr);
  EXPECT_EQ(LogOf(order.main).find("refused"), std::string::npos);
  // The project was made but never given back to the caller, so the run ends with a code of its
  // own and not the refusal's.
  EXPECT_EQ(app.Stop(), CTovrenApp::kExitNotHandedBack);
  SetCurrentDirectory(previous);
}

}  // namespace plannertest::serviceorder
