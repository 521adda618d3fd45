// The floating image window: made by the first ToggleImage, sized to the
// bitmap, hidden when closed, painting the bitmap or a crossed frame, and
// reopening where it was left, also in the next process.
#include "KelvaneWindows.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/ImageWnd.h"

#include "testsupport/SecondProcess.h"

#include <cstdio>

namespace {

using namespace kelvanetest;

const char kKelvaneKey[] = "Software\\Quenor\\TovrenPlan\\Kelvane";

// A client rectangle starts at (0, 0), so its right and bottom are the width and height and can be
// compared with a bitmap's size.
CRect ClientOf(CWnd& window) {
  CRect client;
  window.GetClientRect(&client);
  return client;
}

// In screen coordinates and with the frame included, unlike ClientOf.
CRect WindowOf(CWnd& window) {
  CRect rect;
  window.GetWindowRect(&rect);
  return rect;
}

class ImageWindow : public SampleDatabases {
 protected:
  void SetUp() override {
    SampleDatabases::SetUp();
    // The folder is put together from two values, this base path and the ImageDir below it, giving
    // data/images. The restart test removes the second key to be without pictures.
    SetMachine("Software\\Quenor\\TovrenPlan", "CDRomPath", tvtest::SourceDir() + "/data");
    SetMachine("Software\\Quenor\\TovrenPlan\\CDRomDirectories", "ImageDir", "images");
  }
  void TearDown() override {
    // The window is a static shared by the whole process. It is destroyed, deleted and set to null
    // here so that the next test's first ToggleImage makes a new one.
    if (CImageWnd* window = CExtendedReference::m_static_pImageWnd) {
      if (window->m_hWnd) window->DestroyWindow();
      delete window;
      CExtendedReference::m_static_pImageWnd = nullptr;
    }
    SampleDatabases::TearDown();
  }
};

TEST_F(ImageWindow, ToggleShowsTheDefaultImageAndThenHidesIt) {
  EXPECT_FALSE(CExtendedReference::IsImageVisible());
  // With no reference the window falls back to Default.bmp. This first call creates and shows it;
  // the later calls hide and show it in turn.
  CExtendedReference::ToggleImage(nullptr);
  CImageWnd* window = CExtendedReference::m_static_pImageWnd;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->m_hWnd, nullptr);
  EXPECT_TRUE(CExtendedReference::IsImageVisible());
  EXPECT_NE(std::string(window->GetCurrentFile()).find("images\\Default.bmp"), std::string::npos);
  EXPECT_EQ(ClientOf(*window), CRect(0, 0, 64, 64)) << "the client area is the bitmap";
  const std::string png = SavePng(window->m_hWnd, "kelvane-image-window-default");
  CExtendedReference::ToggleImage(nullptr);
  EXPECT_FALSE(CExtendedReference::IsImageVisible());
  CExtendedReference::ToggleImage(nullptr);
  EXPECT_TRUE(CExtendedReference::IsImageVisible());
  // Closing hides the window; it still exists.
  window->SendMessage(WM_CLOSE);
  EXPECT_FALSE(CExtendedReference::IsImageVisible());
  // The handle must stay valid after WM_CLOSE, because closing is treated as hiding and not as
  // destroying.
  EXPECT_TRUE(::IsWindow(window->m_hWnd));
}

TEST_F(ImageWindow, AnArticleChangesTitleFileAndSizeEvenWhileHidden) {
  CExtendedReference::ToggleImage(nullptr);
  CImageWnd* window = CExtendedReference::m_static_pImageWnd;
  ASSERT_NE(window, nullptr);
  CExtendedReference strip(catalogue_.get(), static_cast<short>(50));
  ASSERT_TRUE(strip.Get());
  strip.DisplayImage();  // visible: shown
  EXPECT_EQ(ClientOf(*window), CRect(0, 0, 64, 48));
  CString title;
  window->GetWindowText(title);
  EXPECT_STREQ(title, "KM-KLEMME");
  const std::string png = SavePng(window->m_hWnd, "kelvane-image-window-article");
  const CRect frame = WindowOf(*window);
  const int left = ClientOf(*window).left;
  (void)left;
  CPoint origin(0, 0);
  window->ClientToScreen(&origin);
  // The saved picture includes the frame, so the distance from the window's corner to its client
  // area is added to positions in the bitmap.
  const int dx = origin.x - frame.left, dy = origin.y - frame.top;
  EXPECT_EQ(PngPixel(png, dx + 7, dy + 20), RGB(200, 40, 40)) << "the first terminal of the bitmap";

  window->ShowWindow(SW_HIDE);
  CExtendedReference first(catalogue_.get(), static_cast<short>(1));
  ASSERT_TRUE(first.Get());
  // Display on the window takes over title, file and size but leaves visibility alone, so an
  // article can be prepared while the window is hidden.
  window->Display(&first);
  EXPECT_FALSE(window->IsWindowVisible()) << "showing it is the owner's business";
  EXPECT_EQ(ClientOf(*window), CRect(0, 0, 30, 90));
  window->GetWindowText(title);
  EXPECT_STREQ(title, "Q60C10-1");
}

TEST_F(ImageWindow, AMissingFileKeepsTheSizeAndPaintsACrossedFrame) {
  CExtendedReference::ToggleImage(nullptr);
  CImageWnd* window = CExtendedReference::m_static_pImageWnd;
  ASSERT_NE(window, nullptr);
  // A plain reference without a database is enough here, as the window needs just its name and
  // image file name.
  CReference missing;
  missing.SetName("UTEN");
  missing.SetImageFileName("finnes_ikke.bmp");
  // A size that matches no bitmap, so that an unwanted resize would show in the comparison with
  // before. SWP_NOMOVE makes the two zeros ignored.
  window->SetWindowPos(nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
  const CRect before = WindowOf(*window);
  window->Display(&missing);
  EXPECT_EQ(window->DisplayBitmap(), CImageWnd::kCannotOpen);
  EXPECT_EQ(WindowOf(*window), before);
  const std::string png = SavePng(window->m_hWnd, "kelvane-image-window-missing");
  CPoint origin(0, 0);
  window->ClientToScreen(&origin);
  const CRect client = ClientOf(*window);
  // The middle of the client area, shifted by the frame to give a position in the saved picture.
  const int cx = origin.x - before.left + client.Width() / 2, cy = origin.y - before.top + client.Height() / 2;
  // A diagonal passes the middle (within a pixel).
  bool black = false;
  // Looks at the middle pixel and its neighbours to the left and right, since rounding can move
  // the diagonal by one; the loop ends at the first black one.
  for (int d = -1; d <= 1 && !black; ++d) black = PngPixel(png, cx + d, cy) == RGB(0, 0, 0);
  EXPECT_TRUE(black);
  // A click snaps the window back to the bitmap of the default image.
  window->Display(nullptr);
  // Enlarged first, so that the 64 x 64 client area found after the click must come from the
  // click.
  window->SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER);
  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(ClientOf(*window), CRect(0, 0, 64, 64));
}

// Run in the second process only: takes the first process's values and
// reports where the window opens.
TEST(KelvaneImageWindowHelper, Reopen) {
  const char* out = tvtest::HelperOut();
  // In an ordinary run there is no report path, and the test skips itself before touching the
  // registry.
  if (!out) GTEST_SKIP() << "helper of the image window restart test";
  // The variable holds the path of the kelvane.reg written by TheSavedRectangleSurvivesARestart,
  // which passes it on when it starts this process.
  const std::string command = tvtest::BinaryDir() + "/bin/regtool import " + std::getenv("KELVANE_IMAGE_REG");
  // A failed import is put in front of the numbers, so the first process's comparison fails and
  // shows the reason.
  std::string report = std::system(command.c_str()) == 0 ? "" : "import failed ";
  // No image folder here: the window keeps the size it was given.
  CExtendedReference::ToggleImage(nullptr);
  CImageWnd* window = CExtendedReference::m_static_pImageWnd;
  // If no window was made, the report reads 0 0 0 0 and no null pointer is followed.
  const CRect rect = window && window->m_hWnd ? WindowOf(*window) : CRect();
  char text[64];
  std::snprintf(text, sizeof text, "%ld %ld %ld %ld", long(rect.left), long(rect.top), long(rect.right),
                long(rect.bottom));
  report += text;
  // This test does not use the fixture, so it cleans up the static window itself, in the same
  // order as TearDown.
  if (window && window->m_hWnd) window->DestroyWindow();
  delete window;
  CExtendedReference::m_static_pImageWnd = nullptr;
  tvtest::TellFirstProcess(out, report);
}

TEST_F(ImageWindow, TheSavedRectangleSurvivesARestart) {
  // Without the image folder no bitmap is found. Otherwise the window would be fitted to the
  // default image and the size set below would be lost.
  RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan\\CDRomDirectories");
  CExtendedReference::ToggleImage(nullptr);
  CImageWnd* window = CExtendedReference::m_static_pImageWnd;
  ASSERT_NE(window, nullptr);
  // The last two numbers are width and height, so the window covers (10, 20) to (300, 200); in the
  // export 290 reads as 0x122 and 180 as 0xb4.
  window->SetWindowPos(nullptr, 10, 20, 290, 180, SWP_NOZORDER);
  // Destroying the window stores its rectangle. The C++ object survives, which is why the same
  // pointer can be measured after the next ToggleImage.
  window->DestroyWindow();
  const std::string exported = Export(kKelvaneKey);
  EXPECT_NE(exported.find("\"dwImageWndX\"=dword:0000000a"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"dwImageWndY\"=dword:00000014"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"dwImageWndWidth\"=dword:00000122"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"dwImageWndHeight\"=dword:000000b4"), std::string::npos) << exported;
  // In this process, and in the next one.
  CExtendedReference::ToggleImage(nullptr);
  EXPECT_EQ(WindowOf(*window), CRect(10, 20, 300, 200));
  const std::string reg = tvtest::Folder("restart") + "/kelvane.reg";
  // Binary mode writes the export byte for byte, with no translation of line ends before the
  // second process imports it.
  std::FILE* file = std::fopen(reg.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(exported.data(), 1, exported.size(), file);
  std::fclose(file);
  const std::string out = tvtest::Folder("restart") + "/report.txt";
  const pid_t child = tvtest::StartSecondProcess("KelvaneImageWindowHelper.Reopen", out, {{"KELVANE_IMAGE_REG", reg}});
  ASSERT_GT(child, 0);
  // The report is complete once the child has ended, so it is waited for before the file is read.
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  EXPECT_EQ(tvtest::Slurp(out), "10 20 300 200");
}

}  // namespace
