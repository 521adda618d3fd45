// The application's help: F1 finds the window that knows its context,
// the help commands and both help types end in the help library's HtmlHelp.
#include "../support/HelpRecorder.h"
#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The recorder's own list, bound by reference. It outlives each test, so SetUp has to empty it.
std::vector<tvtest::HelpRequest>& requests = tvtest::HelpRequests();

// A child that knows its help context, as the system's dialogs do.
class CHelpfulChild : public CWnd {
 protected:
  afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM) {
    AfxGetApp()->WinHelpInternal(9902);
    // A nonzero answer says the context was found, so the default topic is not opened as well.
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelpfulChild, CWnd)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    requests.clear();
    // Puts the recorder in the place of HtmlHelp, so a help command leaves an entry in requests
    // and opens no window.
    tv::SetHtmlHelpProc(&tvtest::RecordHelpRequest);
    // The application holds its help path as a malloc'ed string. The old one is freed and the new
    // one made with strdup, so that a later free still matches.
    std::free(const_cast<char*>(app.m_pszHelpFilePath));
    app.m_pszHelpFilePath = strdup("C:\\Tovren\\Tovren.chm");
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "Tovren", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main.m_hWnd,
                               reinterpret_cast<HMENU>(100)));
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 120, 10, 100, 100, main.m_hWnd,
                               reinterpret_cast<HMENU>(101)));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    // The application's pointer is cleared before the window it points to is destroyed. Destroying
    // main takes both children along.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    tv::SetHtmlHelpProc(nullptr);
  }

  // Declared first, so the application is constructed before the windows and destroyed after them.
  CWinApp app{"HelpTest"};
  CWnd main;
  CHelpfulChild child;
  CWnd plain;
};

}  // namespace

TEST_F(HelpTest, F1AsksTheFocusForItsContext) {
  app.EnableHtmlHelp();
  child.SetFocus();
  app.OnHelp();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].file, "C:\\Tovren\\Tovren.chm");
  EXPECT_EQ(requests[0].command, 15u);  // HH_HELP_CONTEXT
  EXPECT_EQ(requests[0].data, 9902u);
}

TEST_F(HelpTest, WithoutAContextTheDefaultTopicOpens) {
  app.EnableHtmlHelp();
  // A plain CWnd has no WM_COMMANDHELP handler, so no window supplies a context and F1 falls back
  // to the default topic.
  plain.SetFocus();
  app.OnHelp();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, 0u);  // HH_DISPLAY_TOPIC
  EXPECT_EQ(requests[0].data, 0u);
}

TEST_F(HelpTest, APromptContextWinsOverTheFocus) {
  app.EnableHtmlHelp();
  child.SetFocus();
  // The focus is on the child that would answer 9902, so finding this number in the request shows
  // that the prompt context was used first.
  app.m_dwPromptContext = 0x30000 + 27257;
  app.OnHelp();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, 15u);
  EXPECT_EQ(requests[0].data, DWORD_PTR(0x30000 + 27257));
}

TEST_F(HelpTest, CommandsOfBothHelpTypes) {
  struct Case {
    bool html;
    void (CWinApp::*command)();
    UINT expectedCommand;
  };
  const Case cases[] = {
      {false, &CWinApp::OnHelpIndex, 0},  {false, &CWinApp::OnHelpFinder, 0}, {false, &CWinApp::OnHelpUsing, 0},
      {true, &CWinApp::OnHelpIndex, 0},   {true, &CWinApp::OnHelpFinder, 0},  {true, &CWinApp::OnHelpUsing, 0},
  };
  for (const Case& c : cases) {
    // Requests pile up in the list, so it is emptied for each case to let the size check count one
    // command alone.
    requests.clear();
    app.m_eHelpType = c.html ? afxHTMLHelp : afxWinHelp;
    (app.*c.command)();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, c.expectedCommand);
  }
  // WinHelp's context and quit commands become their HtmlHelp forms.
  requests.clear();
  app.m_eHelpType = afxWinHelp;
  app.WinHelp(9901, HELP_CONTEXT);
  // Quit needs no context: its 0 is not checked, only that the command arrives as the closing one,
  // second in the list.
  app.WinHelp(0, HELP_QUIT);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].command, 15u);
  EXPECT_EQ(requests[0].data, 9901u);
  EXPECT_EQ(requests[1].command, 0x12u);  // HH_CLOSE_ALL
}
