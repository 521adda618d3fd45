// MDI frames and children over the MDI client: activation order, the menu
// switched with the active child and given back when the last one goes,
// the window list, the maximised child in the menu bar and the title, the
// window commands and keys, and command routing with its payload.
#include <gtest/gtest.h>

#include <afxpriv.h>

#include <display/Headless.h>

#include <string>
#include <vector>

#include "FramesTestSupport.h"

namespace {

// Children, frame and application all append here, so one list gives the order in which they were
// reached. SetUp empties it, and a test empties it again once its windows stand, since creating a
// child already logs an activation.
std::vector<std::string> g_log;

class CLogChild : public CMDIChildWnd {
 public:
  std::string name;
  void* pPayloadSeen = nullptr;

 protected:
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    // Logged before the base class runs, so the entries keep the order in which the messages
    // arrive. The child losing the activation writes "Tavle1-", the one gaining it "Tavle2+".
    g_log.push_back(name + (bActivate ? "+" : "-"));
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  }
  BOOL OnPayload(void* pData) {
    pPayloadSeen = pData;
    g_log.push_back("child:" + name);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogChild, CMDIChildWnd)
  ON_WM_MDIACTIVATE()
  ON_COMMAND(ID_TEST_PAYLOAD, OnPayload)
END_MESSAGE_MAP()

class CRoutingApp : public CWinApp {
 public:
  CRoutingApp() : CWinApp("FrameTest") {}

 protected:
  void OnFrameOnly() { g_log.push_back("app:only"); }
  void OnUnhandled() { g_log.push_back("app:unhandled"); }
  DECLARE_MESSAGE_MAP()
};

// ID_TEST_FRAMEONLY is mapped here and in CTestMainFrame, so the log entry shows which of the two
// was asked first. ID_TEST_UNHANDLED is mapped only here: without a CRoutingApp no handler in
// these classes takes it, and tests count on that.
BEGIN_MESSAGE_MAP(CRoutingApp, CWinApp)
  ON_COMMAND(ID_TEST_FRAMEONLY, OnFrameOnly)
  ON_COMMAND(ID_TEST_UNHANDLED, OnUnhandled)
END_MESSAGE_MAP()

class CTestMainFrame : public CMDIFrameWnd {
 protected:
  void OnOpen() { g_log.push_back("frame:open"); }
  void OnFrameOnly() { g_log.push_back("frame:only"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
  ON_COMMAND(ID_TEST_OPEN, OnOpen)
  ON_COMMAND(ID_TEST_FRAMEONLY, OnFrameOnly)
END_MESSAGE_MAP()

// A menu bar "Fil | Vindu" whose window popup holds the window commands.
HMENU MakeMenuBar(const char* fileText) {
  HMENU hBar = CreateMenu();
  HMENU hFile = CreatePopupMenu();
  AppendMenu(hFile, MF_STRING, ID_TEST_OPEN, "&Åpne");
  AppendMenu(hFile, MF_STRING, ID_TEST_UNHANDLED, "&Ingen");
  AppendMenu(hFile, MF_STRING, ID_TEST_FRAMEONLY, "&Ramme");
  // The window popup starts with exactly two items; the counts of 2 and 5 in the window list tests
  // rest on that.
  HMENU hWindow = CreatePopupMenu();
  AppendMenu(hWindow, MF_STRING, ID_WINDOW_CASCADE, "&Overlappet");
  AppendMenu(hWindow, MF_STRING, ID_WINDOW_TILE_HORZ, "&Side ved side");
  AppendMenu(hBar, MF_POPUP, (UINT_PTR)hFile, fileText);
  AppendMenu(hBar, MF_POPUP, (UINT_PTR)hWindow, "&Vindu");
  return hBar;
}

class MdiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    pFrame = new CTestMainFrame;
    HMENU hMenu = MakeMenuBar("&Fil");
    ASSERT_TRUE(pFrame->CreateEx(0, nullptr, "Tavleplan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 hMenu, nullptr));
    // The bar was passed to CreateEx directly, so the frame is told here which menu is its own. It
    // goes back to this one when the last child closes.
    pFrame->m_hMenuDefault = hMenu;
    ASSERT_NE(pFrame->m_hWndMDIClient, nullptr);
    hShared = MakeMenuBar("&Tavle");
  }
  void TearDown() override {
    // The frame goes first, and its object is not deleted here because a CFrameWnd deletes itself
    // when its window is destroyed. The condition also holds up after a SetUp that stopped early,
    // when the handle is still null.
    if (pFrame && ::IsWindow(hFrame())) pFrame->DestroyWindow();
    // In Win32 a menu attached to a window is destroyed with it, and the frame may have been
    // showing this one, hence the question before destroying it.
    if (IsMenu(hShared)) DestroyMenu(hShared);
    tv::ResetWindowMaps();
  }
  HWND hFrame() const { return pFrame->m_hWnd; }
  // Creates a child that becomes the active one. The object belongs to its window and is gone
  // after WM_CLOSE, so tests must not use the pointer after that.
  CLogChild* NewChild(const char* title) {
    auto* pChild = new CLogChild;
    pChild->name = title;
    // Set before Create, because creation activates the child and the frame then switches to this
    // menu.
    pChild->SetHandles(hShared, nullptr);
    EXPECT_TRUE(pChild->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               pFrame));
    return pChild;
  }
  HMENU WindowMenu(HMENU hBar) const { return pFrame->GetWindowMenuPopup(hBar); }
  int ItemCount(HMENU h) const { return GetMenuItemCount(h); }
  bool HasItem(HMENU h, UINT id) const { return GetMenuState(h, id, MF_BYCOMMAND) != (UINT)-1; }

  CTestMainFrame* pFrame = nullptr;
  HMENU hShared = nullptr;
};

TEST_F(MdiFrameTest, TheDeactivatedChildHearsFirstAndTheMenuFollowsTheActiveChild) {
  CLogChild* pA = NewChild("Tavle1");
  EXPECT_EQ(GetMenu(hFrame()), hShared);  // the child's shared menu
  g_log.clear();
  CLogChild* pB = NewChild("Tavle2");
  EXPECT_EQ(g_log, (std::vector<std::string>{"Tavle1-", "Tavle2+"}));
  EXPECT_EQ(pFrame->MDIGetActive(), pB);
  g_log.clear();
  pFrame->MDIActivate(pA);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Tavle2-", "Tavle1+"}));
  pFrame->MDINext();
  EXPECT_EQ(pFrame->MDIGetActive(), pB);
  SavePng(hFrame(), "mdi-two-children");
}

TEST_F(MdiFrameTest, ClosingTheLastChildBringsBackTheFramesMenu) {
  CLogChild* pA = NewChild("Tavle1");
  CLogChild* pB = NewChild("Tavle2");
  pB->SendMessage(WM_CLOSE);
  EXPECT_EQ(pFrame->MDIGetActive(), pA);  // the next one took over
  EXPECT_EQ(GetMenu(hFrame()), hShared);
  g_log.clear();
  pA->SendMessage(WM_CLOSE);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Tavle1-"}));
  EXPECT_EQ(pFrame->MDIGetActive(), nullptr);
  EXPECT_EQ(GetMenu(hFrame()), pFrame->m_hMenuDefault);
  // The shared menu outlives its children and keeps no window list.
  ASSERT_TRUE(IsMenu(hShared));
  EXPECT_EQ(ItemCount(WindowMenu(hShared)), 2);
}

TEST_F(MdiFrameTest, TheWindowListNamesTheChildrenAndActivatesThem) {
  CLogChild* pA = NewChild("Tavle1");
  NewChild("Tavle2");
  HMENU hWindow = WindowMenu(hShared);
  ASSERT_EQ(ItemCount(hWindow), 5);  // two commands, a separator, two windows
  char text[64];
  // Entries take consecutive ids from AFX_IDM_FIRST_MDICHILD in order of creation: Tavle1 is +0,
  // Tavle2 is +1 and, as the newest, checked.
  GetMenuString(hWindow, AFX_IDM_FIRST_MDICHILD, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&1 Tavle1");
  EXPECT_FALSE(GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND) & MF_CHECKED);
  pFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
  EXPECT_EQ(pFrame->MDIGetActive(), pA);
  EXPECT_TRUE(GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MdiFrameTest, AMaximisedChildShowsInTheMenuBarAndTheTitle) {
  NewChild("Tavle1");
  CLogChild* pB = NewChild("Tavle2");
  // Two items, "&Tavle" and "&Vindu"; the window list grows inside the popup, so it does not
  // change this count.
  const int nPlain = ItemCount(hShared);
  pFrame->MDIMaximize(pB);
  BOOL bMaximized = FALSE;
  EXPECT_EQ(pFrame->MDIGetActive(&bMaximized), pB);
  EXPECT_TRUE(bMaximized);
  EXPECT_EQ(TextOf(hFrame()), "Tavleplan - [Tavle2]");
  EXPECT_TRUE(HasItem(hShared, SC_CLOSE));
  EXPECT_TRUE(HasItem(hShared, SC_RESTORE));
  // The child's system menu becomes item 0 of the bar, which moves "&Tavle" from position 0 to 1
  // while the child is maximised; lookups by position must allow for it.
  EXPECT_EQ(GetSubMenu(hShared, 0), GetSystemMenu(pB->m_hWnd, FALSE));
  // The frame's own title set meanwhile keeps the child's part.
  pFrame->SetWindowText("Plan");
  EXPECT_EQ(TextOf(hFrame()), "Plan - [Tavle2]");
  SavePng(hFrame(), "mdi-maximised");
  // Restore through the menu bar's item: the items and the name go.
  pFrame->SendMessage(WM_COMMAND, SC_RESTORE);
  EXPECT_FALSE(pB->IsZoomed());
  EXPECT_EQ(ItemCount(hShared), nPlain);
  EXPECT_EQ(TextOf(hFrame()), "Plan");
}

TEST_F(MdiFrameTest, MaximisedStateCarriesOverToTheNextChild) {
  CLogChild* pA = NewChild("Tavle1");
  CLogChild* pB = NewChild("Tavle2");
  pFrame->MDIMaximize(pB);
  pFrame->MDIActivate(pA);
  EXPECT_TRUE(pA->IsZoomed());
  EXPECT_FALSE(pB->IsZoomed());
  EXPECT_EQ(TextOf(hFrame()), "Tavleplan - [Tavle1]");
  pA->SendMessage(WM_CLOSE);
  EXPECT_EQ(pFrame->MDIGetActive(), pB);
  EXPECT_TRUE(pB->IsZoomed());
  pB->SendMessage(WM_CLOSE);
  EXPECT_EQ(TextOf(hFrame()), "Tavleplan");
  EXPECT_FALSE(HasItem(pFrame->m_hMenuDefault, SC_CLOSE));
}

TEST_F(MdiFrameTest, WindowCommandsArrangeTheChildren) {
  CLogChild* pA = NewChild("Tavle1");
  CLogChild* pB = NewChild("Tavle2");
  pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
  CRect ra, rb, client;
  pA->GetWindowRect(&ra);
  pB->GetWindowRect(&rb);
  ::GetClientRect(pFrame->m_hWndMDIClient, &client);
  EXPECT_EQ(ra.Height(), client.Height() / 2);
  EXPECT_EQ(ra.Width(), client.Width());
  EXPECT_NE(ra.top, rb.top);
  SavePng(hFrame(), "mdi-tiled");
  pFrame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
  pA->GetWindowRect(&ra);
  pB->GetWindowRect(&rb);
  EXPECT_GT(rb.top, ra.top);  // the active one last, below and right of the other
  // Cascading moves the windows but leaves the active child on top.
  EXPECT_EQ(::GetTopWindow(pFrame->m_hWndMDIClient), pB->m_hWnd);
}

TEST_F(MdiFrameTest, CtrlF6AndCtrlF4WorkOnTheActiveChild) {
  CLogChild* pA = NewChild("Tavle1");
  CLogChild* pB = NewChild("Tavle2");
  MSG msg{pB->m_hWnd, WM_KEYDOWN, VK_F6, 0, 0, {}};
  // TranslateMDISysAccel takes Ctrl from the keyboard state and not from the message, so the key
  // is pressed and pumped before the call. It is released and pumped again before the last check.
  tv::headless::PressKey(VK_CONTROL);
  Pump();
  EXPECT_TRUE(TranslateMDISysAccel(pFrame->m_hWndMDIClient, &msg));
  EXPECT_EQ(pFrame->MDIGetActive(), pA);
  // Tavle1 is active after Ctrl+F6, so Ctrl+F4 closes that one, although the message still names
  // Tavle2's window, and Tavle2 becomes active again.
  msg.wParam = VK_F4;
  EXPECT_TRUE(TranslateMDISysAccel(pFrame->m_hWndMDIClient, &msg));
  tv::headless::ReleaseKey(VK_CONTROL);
  Pump();
  EXPECT_EQ(pFrame->MDIGetActive(), pB);
  msg.wParam = VK_F6;
  EXPECT_FALSE(TranslateMDISysAccel(pFrame->m_hWndMDIClient, &msg));  // no Ctrl
}

TEST_F(MdiFrameTest, CommandsReachTheActiveChildWithTheirPayloadThenTheFrame) {
  CLogChild* pA = NewChild("Tavle1");
  CLogChild* pB = NewChild("Tavle2");
  int data = 7;
  // Called directly because WM_COMMAND has no room for a payload pointer. Tavle2, created last, is
  // active and gets it; Tavle1 must see nothing.
  EXPECT_TRUE(pFrame->OnCmdMsg(ID_TEST_PAYLOAD, CN_COMMAND, &data, nullptr));
  EXPECT_EQ(pB->pPayloadSeen, &data);  // the very pointer
  EXPECT_EQ(pA->pPayloadSeen, nullptr);
  pFrame->SendMessage(WM_COMMAND, ID_TEST_OPEN);
  EXPECT_EQ(g_log.back(), "frame:open");
  // No CRoutingApp exists in this test, and neither the child nor the frame maps the id, so the
  // answer is FALSE.
  EXPECT_FALSE(pFrame->OnCmdMsg(ID_TEST_UNHANDLED, CN_COMMAND, nullptr, nullptr));
}

TEST_F(MdiFrameTest, ACommandWithoutHandlerIsDisabledInTheMenu) {
  NewChild("Tavle1");
  HMENU hFile = GetSubMenu(hShared, 0);
  pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
  EXPECT_TRUE(GetMenuState(hFile, ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(hFile, ID_TEST_OPEN, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(hFile, ID_TEST_FRAMEONLY, MF_BYCOMMAND) & MF_GRAYED);
  // Without the automatic disabling the item stays as it was.
  EnableMenuItem(hFile, ID_TEST_UNHANDLED, MF_BYCOMMAND | MF_ENABLED);
  // The item was enabled again just above, so a grey state after the next message could only come
  // from that message.
  pFrame->m_bAutoMenuEnable = FALSE;
  pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
  EXPECT_FALSE(GetMenuState(hFile, ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MdiFrameTest, TheMdiFrameComesBeforeTheApplication) {
  // Constructing it makes it the current application, which is what puts its handlers at the end
  // of the command chain for this test.
  CRoutingApp app;
  NewChild("Tavle1");
  g_log.clear();
  pFrame->SendMessage(WM_COMMAND, ID_TEST_FRAMEONLY);
  pFrame->SendMessage(WM_COMMAND, ID_TEST_UNHANDLED);
  EXPECT_EQ(g_log, (std::vector<std::string>{"frame:only", "app:unhandled"}));
}

}  // namespace
