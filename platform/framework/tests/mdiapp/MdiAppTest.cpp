// The MDI application driven through its commands: two cabinets through
// New, Open, Save and Close with their archives' bytes, the menus switched
// with the active child, the toolbar docked, floating and back from the
// hive, a printed PDF and the preview, and help for the active frame.
#include "MdiAppFixture.h"

#include <controls/CommonDialogDriver.h>
#include <display/Headless.h>

#include <cstdio>
#include <cstdlib>

#include "../support/HelpRecorder.h"
#include "../support/Pixels.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

namespace mdiapp {
namespace {

using tvtest::ButtonImagePixels;

COLORREF ViewPixel(CView* pView, int x, int y) { return tvtest::ClientPixel(pView->m_hWnd, x, y); }

TEST_F(MdiAppTest, TwoCabinetsGoThroughNewOpenSaveAndClose) {
  CMainFrame* pFrame = app.Frame();
  ASSERT_NE(pFrame->m_hWndMDIClient, nullptr);
  Command(ID_FILE_NEW);
  CCabinetDoc* pFirst = ActiveCabinet();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetTitle(), "Skap1");
  EXPECT_EQ(pFirst->m_nAmps, 63);
  // The frame shows the cabinet's menu while a cabinet is active.
  EXPECT_EQ(::GetMenu(pFrame->m_hWnd), app.m_pTemplate->m_hMenuShared);

  // The first is saved under a name the save dialog gives.
  pFirst->m_name = "Hovedtavle ÆØÅ";
  pFirst->m_nRows = 6;
  pFirst->SetModifiedFlag();
  const std::string firstPath = TempPath("hoved.tsk");
  tv::QueueFileDialogAnswer(firstPath);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(firstPath), CabinetArchive("Hovedtavle \xC6\xD8\xC5", 6, 63));
  EXPECT_FALSE(pFirst->IsModified());
  EXPECT_EQ(pFirst->GetTitle(), "hoved.tsk");

  // The second comes from a file through the open dialog, is changed and saved in place.
  const std::string secondPath = TempPath("under.tsk");
  WriteBytes(secondPath, CabinetArchive("Underfordeling", 2, 32));
  tv::QueueFileDialogAnswer(secondPath);
  Command(ID_FILE_OPEN);
  CCabinetDoc* pSecond = ActiveCabinet();
  ASSERT_NE(pSecond, nullptr);
  ASSERT_NE(pSecond, pFirst);
  EXPECT_EQ(pSecond->m_name, "Underfordeling");
  EXPECT_EQ(pSecond->m_nAmps, 32);
  EXPECT_EQ(app.GetOpenDocumentCount(), 2);
  pSecond->m_nAmps = 40;
  pSecond->SetModifiedFlag();
  Command(ID_FILE_SAVE);  // the active child's document, without a dialog
  EXPECT_EQ(ReadBytes(secondPath), CabinetArchive("Underfordeling", 2, 40));
  EXPECT_EQ(tv::ShownDialogs().size(), 2u);  // save as for the first, open for the second

  // Both in the recent-file list, the last one first.
  ASSERT_NE(app.m_pRecentFileList, nullptr);
  EXPECT_EQ((*app.m_pRecentFileList)[0].CompareNoCase(pSecond->GetPathName()), 0);
  EXPECT_EQ((*app.m_pRecentFileList)[1].CompareNoCase(pFirst->GetPathName()), 0);

  // Opening the first again by name only activates it.
  EXPECT_EQ(app.OpenDocumentFile(firstPath.c_str()), pFirst);
  EXPECT_EQ(ActiveCabinet(), pFirst);
  Pump();
  SavePng(pFrame->m_hWnd, "two_cabinets.png");
  EXPECT_EQ(::GetMenu(pFrame->m_hWnd), app.m_pTemplate->m_hMenuShared);
  // The activated child is painted on top: its view's text where the other
  // child lay over it, and its breaker block.
  CCabinetView* pView = ActiveView();
  ASSERT_NE(pView, nullptr);
  int nInk = 0;
  for (int x = 8; x < 200; ++x) nInk += ViewPixel(pView, x, 16) != RGB(255, 255, 255);
  EXPECT_GT(nInk, 50);
  EXPECT_EQ(ViewPixel(pView, 280, 60), RGB(160, 160, 160));
  EXPECT_EQ(ViewPixel(pView, 400, 300), RGB(255, 255, 255));

  // Closing: a changed cabinet asks, and No closes it without writing.
  pFirst->m_nRows = 9;
  pFirst->SetModifiedFlag();
  tv::QueueMessageBoxAnswer("Vil du lagre endringene i", IDNO);
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(app.GetOpenDocumentCount(), 1);
  EXPECT_EQ(ReadBytes(firstPath), CabinetArchive("Hovedtavle \xC6\xD8\xC5", 6, 63));
  EXPECT_EQ(ActiveCabinet(), pSecond);
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);
  EXPECT_EQ(pFrame->MDIGetActive(), nullptr);
  EXPECT_EQ(::GetMenu(pFrame->m_hWnd), pFrame->m_hMenuDefault);  // the frame's own again
}

TEST_F(MdiAppTest, ToolbarDocksFloatsAndComesBackFromTheHive) {
  CMainFrame* pFrame = app.Frame();
  CToolBar& bar = pFrame->m_wndToolBar;
  ASSERT_TRUE(::IsWindow(bar.m_hWnd));
  ASSERT_TRUE(::IsWindow(pFrame->m_wndStatusBar.m_hWnd));
  EXPECT_FALSE(bar.IsFloating());
  EXPECT_EQ(bar.GetCount(), 5);
  EXPECT_EQ(bar.GetItemID(4), (UINT)ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(bar.m_pDockBar, pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
  Command(ID_FILE_NEW);
  Pump();
  SavePng(pFrame->m_hWnd, "docked_toolbar.png");
  // Made in the frame's OnCreate, its buttons show after the menu switched.
  for (int i : {0, 1, 2, 4}) EXPECT_GT(ButtonImagePixels(bar, i), 20) << i;

  pFrame->FloatControlBar(&bar, CPoint(320, 240));
  ASSERT_TRUE(bar.IsFloating());
  Pump();
  SavePng(bar.GetParentFrame()->m_hWnd, "floating_toolbar.png");
  for (int i : {0, 1, 2, 4}) EXPECT_GT(ButtonImagePixels(bar, i), 20) << i;  // painted after its mini frame
  pFrame->SaveBarState("Bars");
  EXPECT_NE(HiveDword("Bars-Summary", "Bars"), 0xFFFFFFFFu);
  EXPECT_EQ(HiveDword("Bars-Summary", "ScreenCX"), (DWORD)::GetSystemMetrics(SM_CXSCREEN));
  // The toolbar's own section says floating at (320, 240).
  std::string section;
  const DWORD nBars = HiveDword("Bars-Summary", "Bars");
  for (DWORD i = 0; i < nBars && nBars != 0xFFFFFFFF; ++i) {
    const std::string name = "Bars-Bar" + std::to_string(i);
    if (HiveDword(name, "BarID") == AFX_IDW_TOOLBAR) section = name;
  }
  ASSERT_FALSE(section.empty());
  EXPECT_EQ(HiveDword(section, "Floating"), 1u);
  EXPECT_EQ(HiveDword(section, "XPos"), 320u);
  EXPECT_EQ(HiveDword(section, "YPos"), 240u);

  // The next run of the program finds its toolbar floating where it was left.
  app.CloseAllDocuments(FALSE);
  pFrame->DestroyWindow();
  app.m_pMainWnd = nullptr;
  auto* pNext = new CMainFrame;
  ASSERT_TRUE(pNext->LoadFrame(IDR_MAINFRAME));
  app.m_pMainWnd = pNext;
  pNext->LoadBarState("Bars");
  pNext->ShowWindow(SW_SHOW);
  Pump();
  ASSERT_TRUE(pNext->m_wndToolBar.IsFloating());
  CRect rect;
  pNext->m_wndToolBar.GetParentFrame()->GetWindowRect(rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(320, 240));
  pNext->DockControlBar(&pNext->m_wndToolBar, AFX_IDW_DOCKBAR_LEFT);
  EXPECT_FALSE(pNext->m_wndToolBar.IsFloating());
  EXPECT_EQ(pNext->m_wndToolBar.m_pDockBar, pNext->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(MdiAppTest, ActiveCabinetPrintsDirectlyIntoAOnePagePdf) {
  const std::string pdf = tvtest::Folder("print") + "/skap.pdf";
  ::setenv("TOVREN_PRINT_FILE", pdf.c_str(), 1);
  Command(ID_FILE_NEW);
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  ASSERT_NE(pChild, nullptr);
  Command(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(CCabinetView::s_nPrintedPages, 1);
  EXPECT_TRUE(tv::ShownDialogs().empty());  // direct printing asks nothing
  const std::string info = tvtest::CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

TEST_F(MdiAppTest, PreviewTakesTheMainFramesPaneAndGivesItBack) {
  Command(ID_FILE_NEW);
  CMDIChildWnd* pChild = app.Frame()->MDIGetActive();
  ASSERT_NE(pChild, nullptr);
  Pump();
  const std::string title = WindowText(app.Frame()->m_hWnd);
  EXPECT_EQ(title, "Skap1 - Tavleplan");
  Command(ID_FILE_PRINT_PREVIEW);
  Pump();
  CWnd* pPane = CWnd::FromHandlePermanent(::GetDlgItem(app.Frame()->m_hWnd, AFX_IDW_PANE_FIRST));
  ASSERT_NE(dynamic_cast<CPreviewView*>(pPane), nullptr);
  SavePng(app.Frame()->m_hWnd, "preview.png");
  // The preview is no second window of the cabinet.
  EXPECT_EQ(WindowText(app.Frame()->m_hWnd), title);
  EXPECT_EQ(WindowText(pChild->m_hWnd), "Skap1");
  app.Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  Pump();
  // The MDI client is the frame's pane again.
  EXPECT_EQ(::GetDlgItem(app.Frame()->m_hWnd, AFX_IDW_PANE_FIRST), app.Frame()->m_hWndMDIClient);
  EXPECT_TRUE(::IsWindowVisible(app.Frame()->m_hWndMDIClient));
  EXPECT_EQ(app.Frame()->MDIGetActive(), pChild);
  EXPECT_EQ(WindowText(app.Frame()->m_hWnd), title);
  EXPECT_EQ(::GetMenu(app.Frame()->m_hWnd), app.m_pTemplate->m_hMenuShared);
}

TEST_F(MdiAppTest, F1AsksForTheActiveFramesHelpContext) {
  tv::SetHtmlHelpProc(&tvtest::RecordHelpRequest);
  std::free(const_cast<char*>(app.m_pszHelpFilePath));
  app.m_pszHelpFilePath = strdup("C:\\Tovren\\Tovren.chm");
  Command(ID_FILE_NEW);
  Pump();
  tv::headless::PressKey(VK_F1);
  tv::headless::ReleaseKey(VK_F1);
  Pump();
  tv::SetHtmlHelpProc(nullptr);
  ASSERT_EQ(tvtest::HelpRequests().size(), 1u);
  EXPECT_EQ(tvtest::HelpRequests()[0].file, "C:\\Tovren\\Tovren.chm");
  // The focus is in the child's view: the child frame answers first.
  EXPECT_EQ(tvtest::HelpRequests()[0].data, DWORD_PTR(HID_BASE_RESOURCE + IDR_CABINET));
}

}  // namespace
}  // namespace mdiapp
