// Start-up by the command line (new, open, print, DDE, embedding), File New
// and Open through the application, the exit command, and the wait cursor.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <controls/CommonDialogDriver.h>
#include <controls/DialogDriver.h>

#include "DocviewTestSupport.h"

namespace {

// Stands in for the program's main window and counts the direct print commands that reach it, so a
// test can tell that a print was asked for without a printer. ShellApp joins it to an application
// with the test template, Parse turns a list of arguments into command line info, and the tests
// then drive the application's own start-up, open and exit paths. Dialog and message box answers
// are queued before the call that shows the box.
class CMainWnd : public CFrameWnd {
 public:
  int nPrintDirect = 0;
  BOOL bClosed = FALSE;

 protected:
  void OnPrintDirect() { ++nPrintDirect; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CFrameWnd)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
END_MESSAGE_MAP()

struct ShellApp {
  CDocApp app;
  CMainWnd* pMain = new CMainWnd;
  ShellApp() {
    app.AddTestTemplate();
    EXPECT_TRUE(pMain->Create(nullptr, "Hoved"));
    app.m_pMainWnd = pMain;
    // Kept apart from pMain because the window object deletes itself when destroyed; afterwards
    // only the handle can still be asked about.
    hMain = pMain->m_hWnd;
  }
  // The main window, unless the test closed it, goes with the application
  // (and deletes itself).
  ~ShellApp() {
    if (::IsWindow(hMain)) pMain->DestroyWindow();
  }
  HWND hMain = nullptr;
};

void Parse(CCommandLineInfo& info, std::vector<std::string> args) {
  // The first argument is the program's name, as in main. It goes in before the pointers are
  // taken, since an insertion moves the strings that argv points into.
  args.insert(args.begin(), "tovren");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  tv::ParseCommandLine(info, (int)argv.size(), argv.data());
}

TEST(ShellCommand, EachCommandOfTheCommandLine) {
  const std::string file = dvtest::TempPath("start.tdv");
  dvtest::WriteBytes(file, dvtest::ArchiveOf(9, "start"));
  struct Case {
    std::vector<std::string> args;
    BOOL result;
    int documents;
    int printed;
  } cases[] = {
      {{}, TRUE, 1, 0},
      {{file}, TRUE, 1, 0},
      {{dvtest::TempPath("mangler.tdv")}, FALSE, 0, 0},
      {{"/p", file}, FALSE, 1, 1},
      {{"/dde"}, TRUE, 0, 0},
      {{"/Embedding"}, TRUE, 0, 0},
      {{"/Automation"}, TRUE, 0, 0},
  };
  for (const Case& c : cases) {
    ShellApp shell;
    CCommandLineInfo info;
    Parse(info, c.args);
    // Printing gives FALSE although it works: the program is meant to end after it, so that case
    // has one document and one print. The missing file gives FALSE with no document at all.
    EXPECT_EQ(shell.app.ProcessShellCommand(info), c.result) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(shell.app.GetOpenDocumentCount(), c.documents) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(shell.pMain->nPrintDirect, c.printed);
    EXPECT_EQ(shell.app.m_pCmdInfo, nullptr);
    shell.app.CloseAllDocuments(FALSE);
    // With the window gone, ShellApp's destructor finds a dead handle and leaves pMain alone.
    shell.pMain->DestroyWindow();
  }
}

TEST(ShellCommand, FileOpenCommandAsksForTheFileAndOpensIt) {
  ShellApp shell;
  const std::string file = dvtest::TempPath("valg.tdv");
  dvtest::WriteBytes(file, dvtest::ArchiveOf(2, "x"));
  // One answer serves one dialog; the second open further down finds none queued and counts as
  // cancelled.
  tv::QueueFileDialogAnswer(file);
  shell.app.OnFileOpen();
  ASSERT_EQ(shell.app.GetOpenDocumentCount(), 1);
  auto shown = tv::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().caption, "\xC5pne");
  // Cancelled: nothing more opens.
  shell.app.OnFileOpen();
  EXPECT_EQ(shell.app.GetOpenDocumentCount(), 1);
}

TEST(ShellCommand, ExitClosesTheMainWindowAfterTheQuestion) {
  ShellApp shell;
  auto* pDoc = static_cast<CTestDoc*>(shell.app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  pDoc->SetModifiedFlag();
  tv::QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(shell.app.SaveAllModified());
  // Answering no lets the check pass without saving and leaves the document modified, so the exit
  // command below asks again and needs an answer of its own.
  tv::QueueMessageBoxAnswer(IDNO);
  EXPECT_TRUE(shell.app.SaveAllModified());
  HWND hMain = shell.pMain->m_hWnd;
  tv::QueueMessageBoxAnswer(IDNO);
  shell.app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr);
  EXPECT_FALSE(::IsWindow(hMain));
  EXPECT_EQ(shell.app.GetOpenDocumentCount(), 0);
}

TEST(WaitCursor, NestedObjectsKeepTheWaitCursorUntilTheLastEnds) {
  CDocApp app;
  HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
  ::SetCursor(hArrow);
  {
    CWaitCursor outer;
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    {
      CWaitCursor inner;
      EXPECT_EQ(app.m_nWaitCursorCount, 2);
      ::SetCursor(hArrow);
      // Restore puts the wait cursor back after other code has changed it and leaves the count at
      // 2; only the end of each object lowers it.
      inner.Restore();
      EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(app.m_nWaitCursorCount, 1);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
  }
  EXPECT_EQ(app.m_nWaitCursorCount, 0);
  // The arrow set before the outer object returns only once the count has gone from 2 through 1 to
  // 0.
  EXPECT_EQ(::GetCursor(), hArrow);
}

}  // namespace
