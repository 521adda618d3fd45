// A view printed through CView::OnFilePrint: the print dialog, the pages
// asked of OnPrepareDC until it stops, the PDF that comes out, the printing
// box and its Cancel, failures that leave nothing behind, print set-up and
// the printer settings kept by the application.
#include "PrintTestSupport.h"

namespace {

using namespace printtest;
using Calls = std::vector<std::string>;

TEST_F(PrintTest, EveryPageOfTheViewGoesIntoThePdfThroughThePrintDialog) {
  Program program;
  Script().nPages = 3;
  // The answer must be queued before the command, since the dialog runs inside it. Left empty, it
  // keeps the full range, so all three pages come out.
  tv::QueuePrintAnswer({});
  program.Command(ID_FILE_PRINT);
  // The end is found by asking: page 4 is prepared, the view declines it there, and no "print 4"
  // follows.
  EXPECT_EQ(Script().calls, (Calls{"prepare printing", "begin", "prepare 1", "print 1", "prepare 2", "print 2",
                                   "prepare 3", "print 3", "prepare 4", "end"}));
  const PdfInfo pdf = ReadPdfInfo(PdfPath());
  EXPECT_EQ(pdf.pages, 3);
  EXPECT_EQ(pdf.pageSize, "595.276 x 841.89 pts (A4)");
  EXPECT_FALSE(Script().bSawPreview);
  EXPECT_TRUE(Script().bSawPrintingDC);
  // 210 mm / 25.4 * 300 = 2480 pixels, the same paper width that the PDF gives as 595.276 points.
  EXPECT_EQ(Script().nPrinterWidth, 2480);  // A4 at 300 dots per inch
  ASSERT_EQ(tv::ShownDialogs().size(), 1u);
  EXPECT_EQ(tv::ShownDialogs()[0].result, 1);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

TEST_F(PrintTest, AViewThatStopsAfterPageOnePrintsOnePageOnTurnedPaper) {
  Program program;
  Script().bLandscape = true;  // as the worksheet does for its landscape page models
  program.Command(ID_FILE_PRINT_DIRECT);
  // No page count is set here, so the view itself ends the job when page 2 is prepared.
  EXPECT_EQ(Script().calls, (Calls{"prepare printing", "begin", "prepare 1", "print 1", "prepare 2", "end"}));
  const PdfInfo pdf = ReadPdfInfo(PdfPath());
  EXPECT_EQ(pdf.pages, 1);
  EXPECT_EQ(pdf.pageSize, "841.89 x 595.276 pts (A4)");
  // Turned paper swaps the sides: the width is now the 3508 pixels of A4's long edge.
  EXPECT_EQ(Script().nPrinterWidth, 3508);
  EXPECT_TRUE(tv::ShownDialogs().empty());  // direct printing asks nothing
}

TEST_F(PrintTest, ThePageRangeChosenInTheDialogIsPrinted) {
  Program program;
  Script().nPages = 5;
  tv::QueuePrintAnswer({0, 2, 3});
  program.Command(ID_FILE_PRINT);
  // The chosen range ends the job, not the view: it has five pages, yet page 4 is not even
  // prepared after page 3.
  EXPECT_EQ(Script().calls,
            (Calls{"prepare printing", "begin", "prepare 2", "print 2", "prepare 3", "print 3", "end"}));
  EXPECT_EQ(ReadPdfInfo(PdfPath()).pages, 2);
}

TEST_F(PrintTest, TheBoxNamesDocumentPrinterAndPageWhileTheMainWindowIsDisabled) {
  Program program;
  Script().nPages = 2;
  std::string pageText;
  // Starts as true, so the check after the job also fails if the hook never ran.
  bool mainEnabled = true;
  // The box exists only while the job runs, so it has to be examined from within OnPrint; what is
  // checked later is copied to the locals captured by reference.
  Script().onPrint = [&](CDC*, CPrintInfo* pInfo) {
    HWND box = ::FindWindow(nullptr, "Skriver ut");
    ASSERT_NE(box, nullptr);
    char text[64] = {};
    ::GetDlgItemText(box, AFX_IDC_PRINT_DOCNAME, text, sizeof text);
    EXPECT_STREQ(text, "Skap 7");
    ::GetDlgItemText(box, AFX_IDC_PRINT_PRINTERNAME, text, sizeof text);
    EXPECT_STREQ(text, "Tovren PDF");
    ::GetDlgItemText(box, AFX_IDC_PRINT_PAGENUM, text, sizeof text);
    if (pInfo->m_nCurPage == 2) {
      pageText = text;
      SavePng(box, "printing-box.png");
    }
    mainEnabled = program.pFrame->IsWindowEnabled();
  };
  program.Command(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(pageText, "Side 2");
  EXPECT_FALSE(mainEnabled);
  // The window is disabled only for the length of the job, and is usable again once the command
  // returns.
  EXPECT_TRUE(program.pFrame->IsWindowEnabled());
  EXPECT_EQ(::FindWindow(nullptr, "Skriver ut"), nullptr);
  EXPECT_EQ(ReadPdfInfo(PdfPath()).pages, 2);
}

TEST_F(PrintTest, CancelInThePrintingBoxStopsTheJobAndLeavesNoPdf) {
  Program program;
  Script().nPages = 4;
  Script().onPrint = [](CDC*, CPrintInfo* pInfo) {
    if (pInfo->m_nCurPage != 2) return;
    ASSERT_TRUE(std::filesystem::exists(PdfPath()));  // the job writes as it goes
    EXPECT_TRUE(tv::ClickControl(::FindWindow(nullptr, "Skriver ut"), IDCANCEL));
  };
  program.Command(ID_FILE_PRINT_DIRECT);
  // The cancel takes effect between pages: "print 2" is completed, page 3 is never prepared, and
  // "end" still comes so that the view can release what it set up in "begin".
  EXPECT_EQ(Script().calls,
            (Calls{"prepare printing", "begin", "prepare 1", "print 1", "prepare 2", "print 2", "end"}));
  EXPECT_FALSE(std::filesystem::exists(PdfPath()));
  EXPECT_TRUE(program.pFrame->IsWindowEnabled());
  EXPECT_EQ(::FindWindow(nullptr, "Skriver ut"), nullptr);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());  // a cancel is no failure
  // The next job is not cancelled by the last one's button.
  Script().onPrint = nullptr;
  // The hook had to be cleared first, or it would press Cancel again on page 2; the script still
  // has four pages, and all of them are printed.
  program.Command(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(ReadPdfInfo(PdfPath()).pages, 4);
}

TEST_F(PrintTest, AnExceptionFromOnPrintLeavesNoPdfAndTheProgramUsable) {
  Program program;
  Script().nPages = 3;
  Script().onPrint = [](CDC*, CPrintInfo* pInfo) {
    // Thrown on page 2, when the job is under way and one page has already been drawn.
    if (pInfo->m_nCurPage == 2) throw std::runtime_error("tegnefeil");
  };
  // SendMessage runs the whole job before it returns, so the exception passes through the printing
  // code, which must remove the PDF, close the box and enable the frame on the way out.
  EXPECT_THROW(program.pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(PdfPath()));
  EXPECT_TRUE(program.pFrame->IsWindowEnabled());
  EXPECT_EQ(::FindWindow(nullptr, "Skriver ut"), nullptr);
}

TEST_F(PrintTest, ACancelledPrintDialogPrintsNothing) {
  Program program;
  program.Command(ID_FILE_PRINT);  // nobody answers: the dialog ends as by Esc
  // Neither "begin" nor "end" is called: the two come as a pair, and a job refused in the dialog
  // never reaches the first.
  EXPECT_EQ(Script().calls, (Calls{"prepare printing"}));
  EXPECT_FALSE(std::filesystem::exists(PdfPath()));
  ASSERT_EQ(tv::ShownDialogs().size(), 1u);
  EXPECT_TRUE(tv::ShownDialogs()[0].unattended);
}

TEST_F(PrintTest, AJobThatCannotStartSaysSoAndStillEnds) {
  Program program;
  ::setenv("TOVREN_PRINT_FILE", (tvtest::Folder("print") + "/mangler/utskrift.pdf").c_str(), 1);
  program.Command(ID_FILE_PRINT_DIRECT);
  // "begin" comes before the document is started, so a failed start must still be matched by
  // "end", though no page was prepared.
  EXPECT_EQ(Script().calls, (Calls{"prepare printing", "begin", "end"}));
  const auto boxes = tv::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Kunne ikke starte utskriften.");
  EXPECT_TRUE(program.pFrame->IsWindowEnabled());
}

TEST_F(PrintTest, PrintSetUpKeepsThePaperForTheNextJob) {
  Program program;
  // The two actions are taken in turn by one and the same dialog: the first picks the orientation
  // and leaves it open, the second accepts it. Both must be queued before the command that shows
  // it.
  tv::QueueDialogAction("Skriveroppsett", [](HWND dialog) { tv::ClickControl(dialog, rad2); });  // landscape
  tv::QueueDialogAction("Skriveroppsett", [](HWND dialog) {
    SavePng(dialog, "print-setup.png");
    tv::ClickControl(dialog, IDOK);
  });
  program.Command(ID_FILE_PRINT_SETUP);
  ASSERT_NE(program.app.m_hDevMode, nullptr);
  ASSERT_NE(program.app.m_hDevNames, nullptr);
  // The settings are kept as a global memory handle, which has to be locked to get at the DEVMODE
  // and unlocked afterwards.
  auto* mode = static_cast<DEVMODE*>(::GlobalLock(program.app.m_hDevMode));
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  ::GlobalUnlock(program.app.m_hDevMode);
  // Direct printing shows no dialog, so the turned paper can only come from the settings the
  // application kept.
  program.Command(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(ReadPdfInfo(PdfPath()).pageSize, "841.89 x 595.276 pts (A4)");
}

TEST_F(PrintTest, PrinterDefaultsComeOnceAndAreShared) {
  CPrintApp app;
  PRINTDLG first{}, second{};
  ASSERT_TRUE(app.GetPrinterDeviceDefaults(&first));
  ASSERT_TRUE(app.GetPrinterDeviceDefaults(&second));
  // Both callers get the application's own handles rather than copies, so they must not free them.
  EXPECT_EQ(first.hDevMode, second.hDevMode);
  EXPECT_EQ(first.hDevNames, app.m_hDevNames);
  app.UpdatePrinterSelection(TRUE);  // forced: fresh defaults in new blocks
  EXPECT_NE(app.m_hDevMode, nullptr);
}

TEST_F(PrintTest, TheApplicationFreesItsPrinterSettingsWhenItGoes) {
  // The handles are copied out because the application, and its members with it, is gone when they
  // are checked.
  HGLOBAL hDevMode = nullptr, hDevNames = nullptr;
  {
    CPrintApp app;
    app.UpdatePrinterSelection(TRUE);
    hDevMode = app.m_hDevMode;
    hDevNames = app.m_hDevNames;
    ASSERT_NE(::GlobalSize(hDevMode), 0u);
    ASSERT_NE(::GlobalSize(hDevNames), 0u);
  }
  // GlobalSize gives 0 for a handle that is no longer valid; the checks above showed that both
  // were live before.
  EXPECT_EQ(::GlobalSize(hDevMode), 0u);
  EXPECT_EQ(::GlobalSize(hDevNames), 0u);
}

TEST_F(PrintTest, ResetDCTurnsThePaperBetweenPagesOnly) {
  DEVMODE mode;
  tv::DefaultDevMode(&mode);
  CDC dc;
  ASSERT_TRUE(dc.CreateDC("winspool", tv::PrinterName(), nullptr, &mode));
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2480);
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  // The new mode takes effect on the same context: 2480 by 3508 becomes 3508 by 2480.
  EXPECT_TRUE(dc.ResetDC(&mode));
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 3508);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 2480);
  ASSERT_GT(dc.StartDoc("ark"), 0);
  ASSERT_GT(dc.StartPage(), 0);
  EXPECT_FALSE(dc.ResetDC(&mode));  // not inside a page
  // Ends the open page and document before the context is destroyed.
  dc.AbortDoc();
  CDC none;
  // A CDC with no context attached has nothing to reset and reports failure.
  EXPECT_FALSE(none.ResetDC(&mode));
}

TEST_F(PrintTest, PrintInfoStartsWithTheWholeRange) {
  CPrintInfo info;
  EXPECT_EQ(info.GetMinPage(), 1u);
  // The page limits are 16-bit fields in PRINTDLG, so 0xFFFF is the largest and stands for no
  // known last page.
  EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
  EXPECT_EQ(info.m_nCurPage, 1u);
  EXPECT_TRUE(info.m_bContinuePrinting);
  EXPECT_FALSE(info.m_bPreview);
  EXPECT_FALSE(info.m_bDirect);
  info.SetMaxPage(4);
  info.SetMinPage(2);
  // The setters write straight into the dialog's own structure, so the print dialog sees the same
  // limits.
  EXPECT_EQ(info.m_pPD->m_pd.nMinPage, 2);
  EXPECT_EQ(info.GetMaxPage(), 4u);
}

}  // namespace
