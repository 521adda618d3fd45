// The application object in the test's own process: start-up with its log
// lines and start dialog, the failed catalogue tables, service mode, the
// export format and the web page.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "../PictureMatch.h"
#include "CommandState.h"
#include "PlannerApp.h"
#include "ProcessSupport.h"
#include "app/TovrenCatalog.h"
#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "document/TovrenDoc.h"
#include "symbols/BibInterface.h"
#include "vostic/Sym.h"
#include "export/ExtendedDC.h"
#include "tovreninterface/TovrenInterface.h"
#include "win32/WinMessageBox.h"

namespace {

using namespace plannertest;

bool Shown(const char* caption) {
  for (const tv::ShownDialog& d : tv::ShownDialogs())
    if (d.caption.find(caption) != std::string::npos) return true;
  return false;
}

TEST(AppTest, StartLogsAndShowsTheStartDialogAndExitEndsWithZero) {
  const std::string main = MakeInstallation();
  CPlannerApp app;
  ASSERT_TRUE(app.Start({"/noimage", "/bib=/x/sym.bdb"}));
  EXPECT_TRUE(Shown("Velkommen"));  // nobody answered: cancelled, nothing opened
  EXPECT_EQ(app.GetBibDBPath(), "/x/sym.bdb");
  ASSERT_NE(app.GetCatalog(), nullptr);
  EXPECT_EQ(app.GetCatalog()->GetFamilyId("Zelvor N"), 1);
  EXPECT_EQ(app.GetDocVersion(), -6);
  CTovrenMainFrame* frame = app.GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsZoomed());
  char klass[64] = {};
  GetClassName(frame->m_hWnd, klass, sizeof klass);
  EXPECT_STREQ(klass, "ClassTovrenQuenor");
  EXPECT_TRUE(CommandStateOf(frame, ID_FILE_NEW).enabled);
  EXPECT_FALSE(CommandStateOf(frame, 27294).enabled);  // no example
  // The help file lies beside the program, not in the current folder.
  char program[MAX_PATH] = "";
  GetModuleFileName(nullptr, program, MAX_PATH);
  std::string beside(program);
  beside = beside.substr(0, beside.rfind('\\') + 1) + "Tovren.chm";
  EXPECT_GT(beside.size(), std::string("Tovren.chm").size());
  EXPECT_STREQ(app.m_pszHelpFilePath, beside.c_str());
  const std::string log = LogOf(main);
  EXPECT_NE(log.find("------------ TOVREN Start -----------"), std::string::npos);
  EXPECT_NE(log.find("/noimage /bib=/x/sym.bdb"), std::string::npos);
  EXPECT_EQ(app.Stop(), 0);
  EXPECT_NE(LogOf(main).find("------------ TOVREN Stop -----------"), std::string::npos);
}

// The maximised frame as the start paints it (the client's tiled picture,
// the frame's edges, the bars and their texts), pixel for pixel; and as a
// second start in the same process paints it, with the images, text
// layouts and glyph coverages the first one left.
TEST(AppTest, TheStartPaintsTheFrameAsStored) {
  MakeInstallation();
  for (int start = 1; start <= 2; ++start) {
    CPlannerApp app;
    ASSERT_TRUE(app.Start({"/noimage"}));
    CTovrenMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const std::string made = SavePng(frame, "started-frame-" + std::to_string(start) + ".png");
    EXPECT_TRUE(MatchesStoredPicture(made, "started-frame", 0, 0)) << "start " << start;
    EXPECT_EQ(app.Stop(), 0);
    // The main window's end posts the thread's quit; the next start must
    // not take it.
    MSG msg;
    PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
}

bool LibraryErrorShown() {
  for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes())
    if (box.text.find("Ikke mulig") == 0 && box.text.find("symbolbiblioteket") != std::string::npos) return true;
  return false;
}

TEST(AppTest, TheSampleLibraryOpensAtStartAndClosesAtExit) {
  MakeInstallation();
  const std::string library = tvtest::Folder("bib") + "/symbols.bdb";
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/symbols.bdb", library);
  CPlannerApp app;
  ASSERT_TRUE(app.Start({"/noimage", "/bib=" + library}));
  EXPECT_FALSE(LibraryErrorShown());
  ASSERT_NE(CBibInterface::GetBib(), nullptr);
  CSym* sym = CBibInterface::GetSymbol("QDISJ1M");
  ASSERT_NE(sym, nullptr);
  EXPECT_NE(sym->GetGraphic()->GetSymPacked(), nullptr);
  EXPECT_EQ(app.Stop(), 0);
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
  EXPECT_EQ(CBibInterface::GetSymbol("QDISJ1M"), nullptr);
}

TEST(AppTest, AMissingLibraryIsReportedAndTheStartGoesOn) {
  MakeInstallation();
  CPlannerApp app;
  ASSERT_TRUE(app.Start({"/noimage", "/bib=" + tvtest::Folder("bib") + "/none.bdb"}));
  EXPECT_TRUE(LibraryErrorShown());
  EXPECT_EQ(CBibInterface::GetBib(), nullptr);
  EXPECT_TRUE(Shown("Velkommen"));
  EXPECT_EQ(app.Stop(), 0);
}

TEST(AppTest, UnreadableCatalogueTablesEndTheStartBeforeTheStartDialog) {
  const std::string main = MakeInstallation(false);
  tv::QueueMessageBoxAnswer("Feil ved lesing av data", IDOK);
  CPlannerApp app;
  EXPECT_FALSE(app.Start({"/noimage"}));
  EXPECT_EQ(app.GetCatalog(), nullptr);
  EXPECT_FALSE(Shown("Velkommen"));
  EXPECT_NE(LogOf(main).find("Feil ved lesing av data: CTovrenCatalog::CTovrenCatalog: File read error."),
            std::string::npos);
  EXPECT_EQ(app.Stop(), 1);
}

TEST(AppTest, ServiceModeDisablesTheProjectCommandsAndShowsNoStartDialog) {
  const std::string main = MakeInstallation();
  SampleProjectInstallation(main);
  const std::string exchange = tvtest::Folder("exchange");
  WriteFile(exchange + "/TovrenInput.txt", "family=1\nproject=Skap\n");
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  SetCurrentDirectory(exchange.c_str());
  CPlannerApp app;
  ASSERT_TRUE(app.Start({"/servmode=1", "/clienthwnd=0"}));
  EXPECT_FALSE(Shown("Velkommen"));
  ASSERT_NE(app.GetInterface(), nullptr);
  EXPECT_EQ(app.GetInterface()->GetInputData().GetNomProjet(), "Skap");
  CTovrenMainFrame* frame = app.GetMainFrame();
  for (UINT id : {57600u, 27294u, 57601u, 32817u, 32936u}) EXPECT_FALSE(CommandStateOf(frame, id).enabled) << id;
  for (UINT id : {57606u, 57665u, 32788u, 57664u}) EXPECT_TRUE(CommandStateOf(frame, id).enabled) << id;
  EXPECT_EQ(app.Stop(), 1);  // not handed back
  struct stat info;
  EXPECT_EQ(stat((exchange + "/TovrenOutput.txt").c_str(), &info), 0);
  SetCurrentDirectory(previous);
}

// A top-level window of this process that counts the planner's quit posts.
struct QuitCounter {
  static inline UINT s_message = 0;
  static inline int s_count = 0;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == s_message && s_message != 0) ++s_count;
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  HWND hwnd = nullptr;
  QuitCounter() {
    s_message = RegisterWindowMessage("TOVRENINTERFACE_QUIT_MESSAGE");
    s_count = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "PlannerTestQuitCounter";
    RegisterClass(&wc);
    hwnd = CreateWindow(wc.lpszClassName, "quit", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                        wc.hInstance, nullptr);
  }
  ~QuitCounter() { DestroyWindow(hwnd); }
};

// The client window named on the command line gets the quit; the broadcast
// handle is no client and reaches nobody. Without its input file the run
// goes on and the log says so.
TEST(AppTest, TheQuitGoesToTheNamedClientOnlyAndAMissingInputIsLogged) {
  const std::string main = MakeInstallation();
  const std::string exchange = tvtest::Folder("exchange");  // no TovrenInput.txt
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  SetCurrentDirectory(exchange.c_str());
  QuitCounter counter;
  ASSERT_NE(counter.hwnd, nullptr);
  const std::string own = std::to_string(static_cast<int>(reinterpret_cast<uintptr_t>(counter.hwnd)));
  for (const auto& [client, expected] : {std::pair<std::string, int>{own, 1}, {"65535", 0}}) {
    QuitCounter::s_count = 0;
    CPlannerApp app;
    EXPECT_FALSE(app.Start({"/servmode=1", "/clienthwnd=" + client}));  // no order: refused
    EXPECT_EQ(app.Stop(), CTovrenApp::kExitOrderRefused);
    Pump();
    EXPECT_EQ(QuitCounter::s_count, expected) << client;
  }
  EXPECT_NE(LogOf(main).find("Service mode: no readable TovrenInput.txt"), std::string::npos);
  SetCurrentDirectory(previous);
}

CTovrenDoc* ActiveProject(CPlannerApp& app) {
  CMDIChildWnd* child = app.GetMainFrame() ? app.GetMainFrame()->MDIGetActive() : nullptr;
  return child ? dynamic_cast<CTovrenDoc*>(child->GetActiveDocument()) : nullptr;
}

// A folder is no project, whatever it is called: the start names it and
// opens nothing.
TEST(AppTest, AFolderNamedAsAProjectOnTheCommandLineIsRefusedWithAMessage) {
  MakeInstallation();
  const std::string projects = tvtest::Folder("projects");
  tvtest::Folder("projects/Skap.qtv");
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  SetCurrentDirectory(projects.c_str());
  tv::ResetMessageBoxes();
  CPlannerApp app;
  EXPECT_FALSE(app.Start({"/noimage", "Skap.qtv"}));
  SetCurrentDirectory(previous);
  EXPECT_EQ(ActiveProject(app), nullptr);
  EXPECT_EQ(BoxesWith("Skap.qtv"), 1);
  app.Stop();
}

// The planner makes a write past the process's file-size limit fail as a
// full disk does: the save says so and the old files stay, where the
// limit's signal would end the program with a temporary file left.
TEST(AppTest, ASavePastTheFileSizeLimitFailsWithItsMessageAndKeepsTheOldFiles) {
  namespace fs = std::filesystem;
  const std::string main = MakeInstallation();
  SampleProjectInstallation(main);
  const std::string caller = tvtest::Folder("caller");
  WriteFile(caller + "/TovrenInput.txt", "family=1\nproject=Skap\n");
  char previous[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, previous);
  SetCurrentDirectory(caller.c_str());
  CPlannerApp app;
  ASSERT_TRUE(app.Start({"/servmode=1", "/clienthwnd=0", "/noimage"}));
  SetCurrentDirectory(previous);
  struct sigaction action {};
  sigaction(SIGXFSZ, nullptr, &action);
  // Not ignored, the save below would end this test program.
  ASSERT_EQ(action.sa_handler, SIG_IGN);
  CTovrenDoc* doc = ActiveProject(app);
  ASSERT_NE(doc, nullptr);
  const std::string folder = tvtest::Folder("saved");
  const std::string path = folder + "/kept.qtv";
  ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();
  const std::string old = tvtest::Slurp(path), oldText = tvtest::Slurp(folder + "/kept.txt");
  ASSERT_GT(old.size(), 16u);
  doc->SetModifiedFlag(TRUE);
  tv::ResetMessageBoxes();
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = old.size() / 2;
  setrlimit(RLIMIT_FSIZE, &limit);
  const BOOL written = doc->DoSave(path.c_str(), TRUE);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(listing(), before);  // no temporary file left
  EXPECT_EQ(tvtest::Slurp(path), old);
  EXPECT_EQ(tvtest::Slurp(folder + "/kept.txt"), oldText);
  EXPECT_EQ(BoxesWith("kept.qtv"), 1);
  app.Stop();
}

TEST(AppTest, ChosenExportFormatIsReadBackAtTheNextStart) {
  MakeInstallation();
  {
    CPlannerApp app;
    ASSERT_TRUE(app.Start({"/noimage"}));
    EXPECT_EQ(app.GetExportType(), 0u);
    tv::QueueDialogAction("Eksportformat", [](HWND dialog) {
      tv::ClickControl(dialog, 21502);  // DWG
      tv::QueueDialogAction("Eksportformat", [](HWND d) { tv::EndDialogWith(d, IDOK); });
    });
    app.GetMainFrame()->SendMessage(WM_COMMAND, 32936);
    EXPECT_EQ(app.GetExportType(), 1u);
    EXPECT_EQ(C_extended_dc::GetExportTypeDXFDWF(), 1u);
    app.Stop();
  }
  EXPECT_EQ(GetDWord(HKEY_CURRENT_USER, "Software\\Quenor\\TovrenPlan\\Common\\", "ExportTypeDXFDWG"), 1u);
  EXPECT_EQ(CTovrenInstallation::ReadExportType(), 1u);
}

TEST(AppTest, WebPageReachesTheBrowserAsOneArgument) {
  MakeInstallation();
  const std::string folder = tvtest::Folder("browser");
  const std::string script = folder + "/browser.sh";
  WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + folder + "/args.tmp\"\n"
                    "mv \"" + folder + "/args.tmp\" \"" + folder + "/args\"\n");
  chmod(script.c_str(), 0755);
  SetString(HKEY_CLASSES_ROOT, "Http\\Shell\\Open\\Command", nullptr, "\"" + script + "\" --new \"%1\"");
  CPlannerApp app;
  ASSERT_TRUE(app.Start({"/noimage"}));
  app.GetMainFrame()->SendMessage(WM_COMMAND, 32788);
  EXPECT_EQ(tvtest::AwaitSecondProcess(folder + "/args"), "[--new]\n[https://quenor.example/tovren?a=1&b=2]\n");
  app.Stop();
}

}  // namespace

namespace {

TEST(AppTest, PostToAHandleOfNoWindowFailsAndReachesNobody) {
  const UINT message = RegisterWindowMessage("TOVRENINTERFACE_QUIT_MESSAGE");
  HWND none = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFFFFFFu));
  EXPECT_FALSE(PostMessage(none, message, 1, 0));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, message, message, PM_REMOVE));
}

}  // namespace
