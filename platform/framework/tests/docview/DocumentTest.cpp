// Documents through their template: new, save and open with the archive's
// bytes, the questions before closing, failures told to the user, views
// kept up to date, and commands routed from the frame to the document.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <controls/CommonDialogDriver.h>
#include <controls/DialogDriver.h>
#include <display/Headless.h>

#include "DocviewTestSupport.h"

namespace {

using dvtest::ArchiveOf;
using dvtest::BoxTexts;
using dvtest::FrameOf;
using dvtest::ReadBytes;
using dvtest::TempPath;
using dvtest::ViewOf;

// Searches the texts of the message boxes recorded so far for a part of a message, so a caller
// need not know the path or other words around it. Boxes add up until tv::ResetMessageBoxes, so
// tests that check several cases reset between them.
bool AnyBoxHolds(const std::string& part) {
  for (const std::string& text : BoxTexts())
    if (text.find(part) != std::string::npos) return true;
  return false;
}

TEST(DocTemplate, DocumentStringPartsByIndex) {
  CDocApp app;
  CMultiDocTemplate* pTemplate = app.AddTestTemplate();
  // The parts come from one string resource, split at its line breaks and picked by index. The
  // window title is present but empty, which still counts as found and returns TRUE.
  struct Case {
    CDocTemplate::DocStringIndex index;
    const char* expected;
  } cases[] = {
      {CDocTemplate::windowTitle, ""},           {CDocTemplate::docName, "Test"},
      {CDocTemplate::fileNewName, "Test"},       {CDocTemplate::filterName, "Testfiler (*.tdv)"},
      {CDocTemplate::filterExt, ".tdv"},         {CDocTemplate::regFileTypeId, "Tovren.TestDoc"},
      {CDocTemplate::regFileTypeName, "Testdokument"},
  };
  for (const Case& c : cases) {
    // Starts from a text that no part contains, so a call that left the string alone would be
    // noticed, also where the expected part is empty.
    CString part = "old";
    EXPECT_TRUE(pTemplate->GetDocString(part, c.index)) << c.index;
    EXPECT_EQ(part, c.expected) << c.index;
  }
  EXPECT_NE(pTemplate->m_hMenuShared, nullptr);
  EXPECT_NE(pTemplate->m_hAccelTable, nullptr);

  CMultiDocTemplate shortTemplate(IDR_SHORTDOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                  RUNTIME_CLASS(CTestView));
  // This template is a local object that is not added to the application, so its resources are
  // loaded by hand here.
  shortTemplate.LoadTemplate();
  CString part = "old";
  EXPECT_TRUE(shortTemplate.GetDocString(part, CDocTemplate::docName));
  EXPECT_EQ(part, "Kort");
  // The short resource ends before this part. That is told apart from an empty part by the FALSE
  // result, and the old content is cleared all the same.
  EXPECT_FALSE(shortTemplate.GetDocString(part, CDocTemplate::filterExt));
  EXPECT_EQ(part, "");
}

TEST(DocTemplate, NewDocumentsGetNumberedTitlesAFrameAndOneInitialUpdate) {
  CDocApp app;
  app.AddTestTemplate();
  // A null path asks for a new, untitled document. Its title is the template's document name with
  // a running number, so two calls give Test1 and Test2.
  CDocument* pFirst = app.m_pTemplate->OpenDocumentFile(nullptr);
  CDocument* pSecond = app.m_pTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pFirst->GetTitle(), "Test1");
  EXPECT_EQ(pSecond->GetTitle(), "Test2");
  EXPECT_FALSE(pFirst->IsModified());
  EXPECT_EQ(pFirst->GetDocTemplate(), app.m_pTemplate);
  EXPECT_EQ(app.GetOpenDocumentCount(), 2);

  CTestView* pView = ViewOf(pFirst);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetDocument(), pFirst);
  // The frame's layout gives the client area left over by the bars to the child with this id, so
  // the view must carry it.
  EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(pView->nInitialUpdates, 1);
  CFrameWnd* pFrame = FrameOf(pFirst);
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetActiveDocument(), pFirst);
  dvtest::SavePng(pFrame->m_hWnd, "new_document_frame.png");
  EXPECT_GT(pView->nDraws, 0);
  EXPECT_EQ(pView->nPrepareDC, pView->nDraws);  // each paint prepares the context first
  app.CloseAllDocuments(FALSE);
  // Closing the documents must also delete them; the static counter shows whether a CTestDoc
  // object is left.
  EXPECT_EQ(CTestDoc::s_nLiving, 0);
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);
}

TEST(DocTemplate, TemplateWithoutFrameClassMakesNoFrameAndNoDocument) {
  CDocApp app;
  // Allocated with new because the application takes over the template in AddDocTemplate and
  // deletes it later.
  auto* pTemplate = new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CTestDoc), nullptr, RUNTIME_CLASS(CTestView));
  app.AddDocTemplate(pTemplate);
  EXPECT_EQ(pTemplate->CreateNewFrame(nullptr, nullptr), nullptr);
  // A document cannot be shown without a frame, so the open fails as a whole: null is returned, no
  // CTestDoc stays alive, and the user is told.
  EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(CTestDoc::s_nLiving, 0);
  EXPECT_TRUE(AnyBoxHolds("Kunne ikke opprette et tomt dokument."));
}

TEST(Document, SavedFileHoldsTheArchiveAndOpensBackIntoANewDocument) {
  CDocApp app;
  // Creates the recent file list with room for four entries; without this call there would be no
  // list to check after the save.
  app.LoadStdProfileSettings(4);
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  // Four different bytes, so a swapped or dropped byte would show when the file is compared.
  pDoc->m_value = 0x01020304;
  pDoc->m_text = "Skap ÆØÅ";
  pDoc->SetModifiedFlag();
  const std::string path = TempPath("skap.tdv");
  ASSERT_TRUE(pDoc->DoSave(path.c_str()));
  // The three Norwegian letters are expected in the file as one byte each, C6, D8 and C5, their
  // codes in Windows-1252.
  EXPECT_EQ(ReadBytes(path), ArchiveOf(0x01020304, "Skap \xC6\xD8\xC5"));
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(pDoc->GetTitle(), "skap.tdv");
  EXPECT_EQ((*app.m_pRecentFileList)[0].CompareNoCase(pDoc->GetPathName()), 0);
  // Closes the document before the file is opened again; otherwise the open would find this
  // document and read nothing from disk. The pointer must not be used after this.
  pDoc->OnCloseDocument();

  auto* pOpened = static_cast<CTestDoc*>(app.OpenDocumentFile(path.c_str()));
  ASSERT_NE(pOpened, nullptr);
  EXPECT_EQ(pOpened->m_value, 0x01020304);
  EXPECT_EQ(pOpened->m_text, "Skap \xC6\xD8\xC5");
  EXPECT_FALSE(pOpened->IsModified());
  EXPECT_EQ(pOpened->GetTitle(), "skap.tdv");
  dvtest::SavePng(FrameOf(pOpened)->m_hWnd, "opened_document_frame.png");
}

TEST(Document, APathAlreadyOpenInAnotherCaseGivesTheSameDocument) {
  CDocApp app;
  app.AddTestTemplate();
  const std::string path = TempPath("Skap.tdv");
  dvtest::WriteBytes(path, ArchiveOf(7, "a"));
  CDocument* pDoc = app.OpenDocumentFile(path.c_str());
  ASSERT_NE(pDoc, nullptr);
  // The same file under three spellings: capital letters here, then forward slashes inside
  // quotation marks. Each must lead to the document already open, so the count stays at 1.
  std::string other = TempPath("SKAP.TDV");
  EXPECT_EQ(app.OpenDocumentFile(other.c_str()), pDoc);
  std::string slashes = path;
  for (char& c : slashes)
    if (c == '\\') c = '/';
  EXPECT_EQ(app.OpenDocumentFile(("\"" + slashes + "\"").c_str()), pDoc);
  EXPECT_EQ(app.GetOpenDocumentCount(), 1);
}

TEST(Document, FailedOpensTellWhyAndLeaveNothingBehind) {
  // The second file is cut short: 1, 0, 0, 0 is the number 1, then 9 announces a string of nine
  // characters but only one follows. Reading runs past the end and the open fails after a document
  // has been created, which must then go again.
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;  // empty: no file
    const char* message;
  } cases[] = {
      {"mangler.tdv", {}, "Finner ikke denne filen"},
      {"kort.tdv", {1, 0, 0, 0, 9, 'a'}, "Uventet filformat."},
  };
  for (const Case& c : cases) {
    // Clears the boxes of the previous case, whose message could otherwise satisfy the search
    // below.
    tv::ResetMessageBoxes();
    CDocApp app;
    app.AddTestTemplate();
    const std::string path = TempPath(c.name);
    if (!c.bytes.empty()) dvtest::WriteBytes(path, c.bytes);
    EXPECT_EQ(app.OpenDocumentFile(path.c_str()), nullptr) << c.name;
    EXPECT_TRUE(AnyBoxHolds(c.message)) << c.name;
    EXPECT_EQ(app.GetOpenDocumentCount(), 0) << c.name;
    EXPECT_EQ(CTestDoc::s_nLiving, 0) << c.name;
  }
}

TEST(Document, SaveModifiedAnswers) {
  // The result says whether the caller may go on, not whether anything was saved. No therefore
  // returns TRUE while the file keeps its old text and the document stays modified; only Cancel
  // returns FALSE.
  struct Case {
    int answer;
    BOOL result;
    bool written;
    bool modifiedAfter;
  } cases[] = {
      {IDCANCEL, FALSE, false, true},
      {IDNO, TRUE, false, true},
      {IDYES, TRUE, true, false},
  };
  for (const Case& c : cases) {
    tv::ResetMessageBoxes();
    CDocApp app;
    app.AddTestTemplate();
    const std::string path = TempPath("svar" + std::to_string(c.answer) + ".tdv");
    dvtest::WriteBytes(path, ArchiveOf(1, "gammel"));
    auto* pDoc = static_cast<CTestDoc*>(app.OpenDocumentFile(path.c_str()));
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_text = "ny";
    pDoc->SetModifiedFlag();
    // The answer must be queued before SaveModified, which shows the box and waits for it. The
    // answer is also part of the file name, so each case has a file of its own and the question
    // names it.
    tv::QueueMessageBoxAnswer("Vil du lagre endringene i", c.answer);
    EXPECT_EQ(pDoc->SaveModified(), c.result) << c.answer;
    EXPECT_EQ(BoxTexts().back(), "Vil du lagre endringene i svar" + std::to_string(c.answer) + ".tdv?");
    EXPECT_EQ(ReadBytes(path), c.written ? ArchiveOf(1, "ny") : ArchiveOf(1, "gammel")) << c.answer;
    EXPECT_EQ(pDoc->IsModified() != FALSE, c.modifiedAfter) << c.answer;
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);  // asking never closes
  }
}

TEST(Document, CloseCommandAnsweredCancelKeepsTheDocumentAndNoClosesIt) {
  CDocApp app;
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  pDoc->SetModifiedFlag();
  CFrameWnd* pFrame = FrameOf(pDoc);
  // The handle is kept because the frame object deletes itself when its window is destroyed; after
  // the second close only the handle can still be asked about.
  HWND hFrame = pFrame->m_hWnd;
  tv::QueueMessageBoxAnswer(IDCANCEL);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  EXPECT_EQ(app.GetOpenDocumentCount(), 1);
  EXPECT_TRUE(::IsWindow(hFrame));
  tv::QueueMessageBoxAnswer(IDNO);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
  EXPECT_EQ(app.GetOpenDocumentCount(), 0);
  EXPECT_FALSE(::IsWindow(hFrame));
  EXPECT_EQ(CTestDoc::s_nLiving, 0);
}

TEST(Document, FailedSaveIsNotSuccessKeepsTheChangesAndTellsTheUser) {
  CDocApp app;
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  pDoc->SetModifiedFlag();
  struct Case {
    int cause;
    const char* message;
  } cases[] = {
      {CFileException::diskFull, "Målstasjonen er full."},
      {CFileException::hardIO, "Det oppstod en uventet feil under skriving til"},
      {CFileException::genericException, "Kunne ikke lagre dokumentet."},
  };
  for (const Case& c : cases) {
    tv::ResetMessageBoxes();
    // Makes the next save fail with this cause. It is set for each case because one failure uses
    // it up: the Save As test below saves successfully after a failure without clearing it.
    CTestDoc::s_nFailCause = c.cause;
    const std::string path = TempPath("feil.tdv");
    EXPECT_FALSE(pDoc->DoSave(path.c_str())) << c.cause;
    EXPECT_TRUE(pDoc->IsModified());
    // The document takes over the new path only when the save succeeds, so after a failure it is
    // still untitled and modified.
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_TRUE(AnyBoxHolds(c.message)) << c.message;
  }
  // A folder that is not there: the file cannot even be made.
  tv::ResetMessageBoxes();
  EXPECT_FALSE(pDoc->DoSave(TempPath("finnes\\ikke\\x.tdv").c_str()));
  EXPECT_TRUE(AnyBoxHolds("Finner ikke denne filen"));
}

TEST(Document, SaveAsProposesTheTitleAndRemovesAFileItFailedToWrite) {
  CDocApp app;
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  const std::string path = TempPath("valgt.tdv");
  CTestDoc::s_nFailCause = CFileException::diskFull;
  tv::QueueFileDialogAnswer(path);
  // A null path makes DoSave ask for a name, and the queued answer supplies it. The write then
  // fails on a full disk, and the same name is used again to show that a later attempt works.
  EXPECT_FALSE(pDoc->DoSave(nullptr));
  EXPECT_FALSE(dvtest::FileExists(path));  // no half-written file left

  tv::QueueFileDialogAnswer(path);
  EXPECT_TRUE(pDoc->DoSave(nullptr));
  EXPECT_EQ(ReadBytes(path), ArchiveOf(0, ""));
  EXPECT_EQ(pDoc->GetTitle(), "valgt.tdv");
  auto shown = tv::ShownDialogs();
  // Stops the test before back() is called on an empty list, which would be undefined.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().caption, "Lagre som");
}

TEST(Document, SaveCommandOfADocumentWithoutFileAsksForAName) {
  CDocApp app;
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  // The modified flag is not set, here or before the second save: the Save command writes the
  // document whether or not it is marked as changed.
  pDoc->m_value = 3;
  const std::string path = TempPath("lagret.tdv");
  tv::QueueFileDialogAnswer(path);
  FrameOf(pDoc)->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), ArchiveOf(3, ""));
  // With a file, Save writes it in place without asking.
  pDoc->m_value = 4;
  // Dialogs are counted before the second save, so an unchanged count shows that the path from the
  // first save was used without asking.
  const size_t dialogs = tv::ShownDialogs().size();
  FrameOf(pDoc)->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  EXPECT_EQ(ReadBytes(path), ArchiveOf(4, ""));
  EXPECT_EQ(tv::ShownDialogs().size(), dialogs);
}

TEST(DocumentRouting, PayloadCommandReachesTheDocumentWithTheSamePointer) {
  CDocApp app;
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  CFrameWnd* pFrame = FrameOf(pDoc);
  RECT payload{1, 2, 3, 4};
  // The frame passes a command on to its active view, and the view to its document. With a null
  // last argument the handler is run, not just looked up, and the payload pointer goes along
  // untouched.
  EXPECT_TRUE(pFrame->OnCmdMsg(ID_TEST_PAYLOAD, CN_COMMAND, &payload, nullptr));
  EXPECT_EQ(pDoc->m_pLastPayload, &payload);
  // Another address than the first payload, so the check cannot pass on a pointer left from the
  // call before. This time the route starts at the view.
  int other = 0;
  EXPECT_TRUE(ViewOf(pDoc)->OnCmdMsg(ID_TEST_PAYLOAD, CN_COMMAND, &other, nullptr));
  EXPECT_EQ(pDoc->m_pLastPayload, &other);
  // An ordinary command from the menu reaches it too; one nobody handles does not.
  pFrame->SendMessage(WM_COMMAND, ID_TEST_MARK);
  EXPECT_EQ(pDoc->m_nMarks, 1);
  EXPECT_FALSE(pFrame->OnCmdMsg(ID_TEST_NOHANDLER, CN_COMMAND, nullptr, nullptr));
}

TEST(DocumentViews, UpdateAllViewsSkipsTheSenderAndFramesAreNumbered) {
  CDocApp app;
  app.AddTestTemplate();
  auto* pDoc = static_cast<CTestDoc*>(app.m_pTemplate->OpenDocumentFile(nullptr));
  ASSERT_NE(pDoc, nullptr);
  CFrameWnd* pFirstFrame = FrameOf(pDoc);
  CFrameWnd* pSecondFrame = app.m_pTemplate->CreateNewFrame(pDoc, pFirstFrame);
  ASSERT_NE(pSecondFrame, nullptr);
  // Finishes the second frame: its view gets the initial update, and the document's frames are
  // numbered again.
  app.m_pTemplate->InitialUpdateFrame(pSecondFrame, pDoc);
  POSITION pos = pDoc->GetFirstViewPosition();
  auto* pFirst = static_cast<CTestView*>(pDoc->GetNextView(pos));
  auto* pSecond = static_cast<CTestView*>(pDoc->GetNextView(pos));
  ASSERT_NE(pSecond, nullptr);
  // GetNextView moves the position on and sets it to null after the last view, so this also shows
  // that there are exactly two.
  EXPECT_EQ(pos, nullptr);
  // Forgets updates recorded while the frames were set up, so that only those from UpdateAllViews
  // are counted.
  pFirst->updates.clear();
  pSecond->updates.clear();
  pDoc->UpdateAllViews(pFirst, 51100);
  EXPECT_TRUE(pFirst->updates.empty());
  ASSERT_EQ(pSecond->updates.size(), 1u);
  EXPECT_EQ(pSecond->updates[0].pSender, pFirst);
  EXPECT_EQ(pSecond->updates[0].lHint, 51100);
  EXPECT_EQ(pFirstFrame->m_nWindow, 1);
  EXPECT_EQ(pSecondFrame->m_nWindow, 2);

  // The first frame closes without a question while the second shows the document.
  pDoc->SetModifiedFlag();
  EXPECT_TRUE(pDoc->CanCloseFrame(pFirstFrame));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  pFirstFrame->DestroyWindow();
  // A number of 0 means the frame is the only one showing the document, so its title carries no
  // number. Closing it would now close the document, and the question comes.
  EXPECT_EQ(pSecondFrame->m_nWindow, 0);
  tv::QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(pDoc->CanCloseFrame(pSecondFrame));
  EXPECT_EQ(tv::ShownMessageBoxes().size(), 1u);
}

// Only frames whose views show are numbered: a view put aside (as the
// print preview puts the frame's own view aside) does not make the frame
// that shows the document a second window.
TEST(DocumentViews, HiddenViewsDoNotCountAsWindowsOfTheDocument) {
  CDocApp app;
  app.AddTestTemplate();
  CDocument* pDoc = app.m_pTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(pDoc, nullptr);
  CFrameWnd* pFirstFrame = FrameOf(pDoc);
  CFrameWnd* pSecondFrame = app.m_pTemplate->CreateNewFrame(pDoc, pFirstFrame);
  ASSERT_NE(pSecondFrame, nullptr);
  app.m_pTemplate->InitialUpdateFrame(pSecondFrame, pDoc);
  auto title = [](CWnd* pWnd) {
    CString text;
    pWnd->GetWindowText(text);
    return std::string(text);
  };
  EXPECT_EQ(pSecondFrame->m_nWindow, 2);
  EXPECT_NE(title(pSecondFrame).find("Test1:2"), std::string::npos) << title(pSecondFrame);
  ViewOf(pDoc)->ShowWindow(SW_HIDE);
  // Recounts the frames from the views visible at this moment. With the first view hidden only one
  // frame counts, so the second goes from 2 to 0 and loses the ":2" in its title.
  pDoc->UpdateFrameCounts();
  EXPECT_EQ(pSecondFrame->m_nWindow, 0);
  EXPECT_EQ(title(pSecondFrame).find(":"), std::string::npos) << title(pSecondFrame);
  ViewOf(pDoc)->ShowWindow(SW_SHOW);
  pDoc->UpdateFrameCounts();
  EXPECT_EQ(pFirstFrame->m_nWindow, 1);
  EXPECT_EQ(pSecondFrame->m_nWindow, 2);
}

TEST(DocumentViews, AClickIntoAnInactiveFrameActivatesItsViewWithTheFocus) {
  CDocApp app;
  app.AddTestTemplate();
  CDocument* pFirst = app.m_pTemplate->OpenDocumentFile(nullptr);
  CDocument* pSecond = app.m_pTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(pSecond, nullptr);
  CFrameWnd* pFirstFrame = FrameOf(pFirst);
  CFrameWnd* pSecondFrame = FrameOf(pSecond);
  // Places the frames side by side, the first from 0 to 400 and the second from 420, so the click
  // cannot land on the frame that is active.
  pFirstFrame->MoveWindow(0, 0, 400, 300);
  pSecondFrame->MoveWindow(420, 0, 400, 300);
  ASSERT_EQ(::GetActiveWindow(), pSecondFrame->m_hWnd);
  CTestView* pView = ViewOf(pFirst);
  // Opening the document may already have activated this view, so the test looks for a rise and
  // not for a fixed number.
  const int activationsBefore = pView->nActivations;
  CRect rect;
  pView->GetWindowRect(&rect);
  tv::headless::ClickMouse(rect.CenterPoint().x, rect.CenterPoint().y);
  dvtest::Pump();
  EXPECT_EQ(::GetActiveWindow(), pFirstFrame->m_hWnd);
  EXPECT_EQ(pFirstFrame->GetActiveView(), pView);
  EXPECT_EQ(::GetFocus(), pView->m_hWnd);
  EXPECT_GT(pView->nActivations, activationsBefore);
}

}  // namespace
