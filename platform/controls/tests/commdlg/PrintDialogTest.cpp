// The print and print set-up dialogs driven headless: page ranges checked,
// copies, a printer context that writes a PDF, settings kept in global
// memory from call to call, the defaults without a dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include "CommonDialogTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/CommonDialogIds.h"
#include "controls/CommonDialogs.h"
#include "controls/DialogDriver.h"
#include "testsupport/TestEnv.h"
#include "win32/PathMap.h"

#include <sys/stat.h>

using namespace cdtest;

namespace {

// Holds one PRINTDLG and owns the handles PrintDlg leaves in it. The destructor frees those that
// are set, so a test that stops at a failed ASSERT still gives them back. The allowed pages are 1
// to 9, which the range checks below rely on.
struct PrintRecord {
  PRINTDLG pd{};
  explicit PrintRecord(DWORD flags) {
    pd.lStructSize = sizeof pd;
    pd.Flags = flags;
    pd.nMinPage = 1;
    pd.nMaxPage = 9;
    pd.nFromPage = 1;
    pd.nToPage = 9;
    pd.nCopies = 1;
  }
  ~PrintRecord() {
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (pd.hDC) DeleteDC(pd.hDC);
  }
};

// The DEVMODE is copied out while the block is locked, so the returned value stays valid after the
// unlock.
DEVMODE ModeOf(HGLOBAL block) {
  DEVMODE mode = *static_cast<DEVMODE*>(GlobalLock(block));
  GlobalUnlock(block);
  return mode;
}

// wDeviceOffset counts characters from the start of the DEVNAMES block, which are bytes in this
// ANSI build. The string is copied before the unlock.
std::string DeviceOf(HGLOBAL block) {
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  std::string device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
  GlobalUnlock(block);
  return device;
}

}  // namespace

TEST(PrintDialog, PageRangeOutOfBoundsIsRefusedThenTakenWithADc) {
  PrintRecord r(PD_RETURNDC | PD_NOSELECTION);
  // PrintDlg does not return until its dialog closes, so every action and answer has to be queued
  // before the call.
  tv::QueueDialogAction("Skriv ut", [](HWND dialog) { SavePng(dialog, "print"); });
  tv::QueueMessageBoxAnswer("Sidetallene", IDOK);
  // Page 12 lies above nMaxPage 9, so this answer brings up the message box naming 1 and 9. The
  // dialog stays open and takes the next answer, 3 to 5.
  tv::QueuePrintAnswer({.copies = 2, .fromPage = 3, .toPage = 12}, "Skriv ut");
  tv::QueuePrintAnswer({.copies = 2, .fromPage = 3, .toPage = 5}, "Skriv ut");
  ASSERT_TRUE(PrintDlg(&r.pd));
  ASSERT_EQ(tv::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(tv::ShownMessageBoxes()[0].text.find("1 og 9"), std::string::npos);
  EXPECT_TRUE(r.pd.Flags & PD_PAGENUMS);
  EXPECT_EQ(r.pd.nFromPage, 3);
  EXPECT_EQ(r.pd.nToPage, 5);
  EXPECT_EQ(r.pd.nCopies, 2);
  ASSERT_TRUE(r.pd.hDC);
  ASSERT_TRUE(r.pd.hDevNames);
  EXPECT_EQ(DeviceOf(r.pd.hDevNames), tv::PrinterName());

  const std::string pdf = tvtest::Folder("utskrift") + "/side.pdf";
  const std::string output = tv::WindowsPath(pdf);
  DOCINFO doc{sizeof doc, "Prøve", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(r.pd.hDC, &doc), 0);
  StartPage(r.pd.hDC);
  TextOut(r.pd.hDC, 100, 100, "Side", 4);
  EndPage(r.pd.hDC);
  EndDoc(r.pd.hDC);
  struct stat info;
  // stat gives 0 only if the path exists, so the document sent to hDC must have reached the file
  // named in DOCINFO.
  EXPECT_EQ(::stat(pdf.c_str(), &info), 0);
}

TEST(PrintDialog, CopiesThroughTheDevModeAndSettingsKeptBetweenCalls) {
  PrintRecord r(PD_USEDEVMODECOPIES | PD_NOPAGENUMS);
  tv::QueuePrintAnswer({.copies = 3});
  ASSERT_TRUE(PrintDlg(&r.pd));
  // With PD_USEDEVMODECOPIES the three copies go into dmCopies, and nCopies keeps the 1 set by the
  // constructor.
  EXPECT_EQ(r.pd.nCopies, 1);
  EXPECT_EQ(ModeOf(r.pd.hDevMode).dmCopies, 3);
  const HGLOBAL mode = r.pd.hDevMode;

  // The flags are replaced but hDevMode is left in the record, so the set-up dialog starts from
  // the settings of the first call.
  r.pd.Flags = PD_PRINTSETUP;
  tv::QueueDialogAction("Skriveroppsett", [](HWND dialog) {
    SavePng(dialog, "print-setup");
    CheckRadioButton(dialog, rad1, rad2, rad2);
    tv::ClickControl(dialog, IDOK);
  });
  ASSERT_TRUE(PrintDlg(&r.pd));
  EXPECT_EQ(r.pd.hDevMode, mode);  // the same block, filled again
  const DEVMODE after = ModeOf(r.pd.hDevMode);
  EXPECT_EQ(after.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(after.dmCopies, 3);  // what the set-up did not touch stays
}

TEST(PrintDialog, ReturnDefaultMakesBlocksWithoutADialog) {
  PrintRecord r(PD_RETURNDEFAULT);
  ASSERT_TRUE(PrintDlg(&r.pd));
  EXPECT_TRUE(tv::ShownDialogs().empty());
  EXPECT_EQ(ModeOf(r.pd.hDevMode).dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(DeviceOf(r.pd.hDevNames), tv::PrinterName());
  // The first call filled hDevMode and hDevNames, and PD_RETURNDEFAULT demands that both be null
  // on entry.
  EXPECT_FALSE(PrintDlg(&r.pd));  // the blocks must be empty for the defaults
  EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_RETDEFFAILURE));
}

TEST(PrintDialog, DamagedDevNamesIsRefused) {
  PrintRecord r(0);
  // DEVNAMES opens with four WORDs, 8 bytes, so it fits in these 12. The second WORD is
  // wDeviceOffset, and 400 points far beyond the end.
  r.pd.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 12);
  auto* names = static_cast<WORD*>(GlobalLock(r.pd.hDevNames));
  names[1] = 400;  // the device name lies past the block
  GlobalUnlock(r.pd.hDevNames);
  EXPECT_FALSE(PrintDlg(&r.pd));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_INITFAILURE));
}
