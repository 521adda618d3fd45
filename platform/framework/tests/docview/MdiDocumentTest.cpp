// Documents of a template in MDI children: each child takes the template's
// shared menu and accelerators, the frame shows that menu while a child is
// active and its own when the last one goes.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "DocviewTestSupport.h"

namespace {

// Runs a template's documents in the children of a real MDI frame and watches which menu handle
// the frame carries as they open and close. SetUp gives the frame a small menu of its own,
// distinct from the template's, so comparing handles shows whose menu is up. The documents must
// close before the frame is destroyed, and the application object, a member, outlives both.
class MdiDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pTemplate = new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CMDIChildWnd),
                                        RUNTIME_CLASS(CTestView));
    m_app.AddDocTemplate(m_pTemplate);
    m_pFrame = new CMDIFrameWnd;
    m_hFrameMenu = ::CreateMenu();
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, ID_FILE_NEW, "&Ny");
    ::AppendMenu(m_hFrameMenu, MF_POPUP, (UINT_PTR)hFile, "&Fil");
    ASSERT_TRUE(m_pFrame->CreateEx(0, nullptr, "Testplan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                   nullptr, m_hFrameMenu, nullptr));
    // CreateEx only attaches the menu; LoadFrame would also have recorded it as the default.
    // Without this line the frame has no menu of its own to return to when the last child goes.
    m_pFrame->m_hMenuDefault = m_hFrameMenu;
    m_app.m_pMainWnd = m_pFrame;
  }
  void TearDown() override {
    m_app.CloseAllDocuments(FALSE);
    if (::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    // The frame has deleted itself by now, and the application's destructor, which closes
    // documents once more, still has to run; it must not find the old pointer.
    m_app.m_pMainWnd = nullptr;
  }
  CMDIChildWnd* ActiveChild() const { return m_pFrame->MDIGetActive(); }

  CDocApp m_app;
  CMultiDocTemplate* m_pTemplate = nullptr;
  CMDIFrameWnd* m_pFrame = nullptr;
  HMENU m_hFrameMenu = nullptr;
};

TEST_F(MdiDocumentTest, ChildrenTakeTheTemplatesMenuAndAccelerators) {
  ASSERT_NE(m_pTemplate->m_hMenuShared, nullptr);
  CDocument* pFirst = m_pTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(pFirst, nullptr);
  CMDIChildWnd* pChild = ActiveChild();
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->m_hMenuShared, m_pTemplate->m_hMenuShared);
  EXPECT_EQ(pChild->GetDefaultAccelerator(), m_pTemplate->m_hAccelTable);
  EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pTemplate->m_hMenuShared);
  dvtest::Pump();
  dvtest::SavePng(m_pFrame->m_hWnd, "mdi_document_menu.png");

  CDocument* pSecond = m_pTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pTemplate->m_hMenuShared);
  pSecond->OnCloseDocument();
  // The first child becomes active again and shares the same menu handle, so the frame's menu
  // doesn't change.
  EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pTemplate->m_hMenuShared);
  pFirst->OnCloseDocument();
  EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_hFrameMenu);
  EXPECT_TRUE(::IsMenu(m_pTemplate->m_hMenuShared));  // the template's, kept for the next child
}

}  // namespace
