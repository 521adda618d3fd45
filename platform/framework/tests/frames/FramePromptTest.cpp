// The frame's message bar and tips: prompts of menu items from "prompt\ntip"
// strings, the idle prompt "Klar", the system commands' prompts, tips for
// TTN_NEEDTEXT, and the help keys going on to the application's routing.
#include <gtest/gtest.h>

#include <afxpriv.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "FramesTestSupport.h"

namespace {

std::vector<UINT> g_commands;

class CPromptFrame : public CFrameWnd {
 protected:
  void OnHelpCmd() { g_commands.push_back(ID_HELP); }
  void OnContextHelpCmd() { g_commands.push_back(ID_CONTEXT_HELP); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPromptFrame, CFrameWnd)
  ON_COMMAND(ID_HELP, OnHelpCmd)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelpCmd)
END_MESSAGE_MAP()

class FramePromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    pFrame = new CPromptFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Ramme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    // A plain window as the message bar: it shows what the frame sets.
    ASSERT_TRUE(bar.Create("Static", "", WS_CHILD | WS_VISIBLE, CRect(0, 280, 400, 300), pFrame, AFX_IDW_STATUS_BAR));
  }
  void TearDown() override {
    if (pFrame && pFrame->m_hWnd) pFrame->DestroyWindow();
    tv::ResetWindowMaps();
  }
  std::string BarText() const { return TextOf(bar.m_hWnd); }
  CPromptFrame* pFrame = nullptr;
  CWnd bar;
};

TEST_F(FramePromptTest, PromptsComeFromTheFirstPartOfTheString) {
  struct Case {
    UINT nID;
    const char* expected;
  } cases[] = {
      {ID_TEST_OPEN, "Åpner en tavle"},          // "prompt\ntip"
      {ID_TEST_PAYLOAD, "Sender data til dokumentet"},  // a prompt without tip
      {AFX_IDS_IDLEMESSAGE, "Klar"},
      {ID_TEST_UNHANDLED, ""},  // no string
  };
  for (const Case& c : cases) {
    pFrame->SetMessageText(c.nID);
    EXPECT_EQ(BarText(), c.expected) << c.nID;
  }
  pFrame->SetMessageText("Egen tekst");
  EXPECT_EQ(BarText(), "Egen tekst");
}

TEST_F(FramePromptTest, MenuSelectionShowsItsPromptAndTheClosedMenuTheIdlePrompt) {
  pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_OPEN, MF_STRING), 0);
  pFrame->SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(BarText(), "Åpner en tavle");
  // A button's prompt ending while the menu's shows does not take it away.
  pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  EXPECT_EQ(BarText(), "Åpner en tavle");
  pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_STRING), 0);
  pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(BarText(), "Lukker det aktive vinduet og spør om dokumentene skal lagres");
  pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(BarText(), "Klar");
  EXPECT_EQ(pFrame->m_nIDLastMessage, (UINT)AFX_IDS_IDLEMESSAGE);
  SavePng(pFrame->m_hWnd, "frame-prompt");
}

TEST_F(FramePromptTest, TipsComeFromTheSecondPart) {
  NMTTDISPINFO info{};
  info.hdr.hwndFrom = bar.m_hWnd;
  info.hdr.idFrom = ID_TEST_OPEN;
  info.hdr.code = TTN_NEEDTEXT;
  LRESULT result = 1;
  EXPECT_TRUE(pFrame->OnWndMsg(WM_NOTIFY, 0, (LPARAM)&info, &result));
  EXPECT_STREQ(info.szText, "Åpne tavle");
  // A string without a tip gives an empty tip; no string leaves it to others.
  info.hdr.idFrom = ID_TEST_PAYLOAD;
  pFrame->OnWndMsg(WM_NOTIFY, 0, (LPARAM)&info, &result);
  EXPECT_STREQ(info.szText, "");
  NMTTDISPINFO none{};
  none.hdr.hwndFrom = bar.m_hWnd;
  none.hdr.idFrom = ID_TEST_UNHANDLED;
  none.hdr.code = TTN_NEEDTEXT;
  pFrame->OnWndMsg(WM_NOTIFY, 0, (LPARAM)&none, &result);
  EXPECT_STREQ(none.szText, "");
}

TEST_F(FramePromptTest, HelpKeysAreTheHelpCommandsAndHelpModeAsksInsteadOfRunning) {
  MSG msg{pFrame->m_hWnd, WM_KEYDOWN, VK_F1, 0, 0, {}};
  EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
  EXPECT_EQ(g_commands, (std::vector<UINT>{ID_HELP}));
  pFrame->OnContextHelp();
  EXPECT_TRUE(pFrame->m_bHelpMode);
  EXPECT_EQ(BarText(), "Velg et objekt du vil ha hjelp til");
  // In help mode a command is a help request, not the command.
  pFrame->SendMessage(WM_COMMAND, ID_TEST_OPEN);
  EXPECT_FALSE(pFrame->m_bHelpMode);
  EXPECT_EQ(BarText(), "Klar");
  pFrame->OnContextHelp();
  MSG esc{pFrame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(pFrame->PreTranslateMessage(&esc));
  EXPECT_FALSE(pFrame->m_bHelpMode);
}

}  // namespace
