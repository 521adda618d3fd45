// The pictures of an extended reference: their folders in the
// installation, their rectangles, their drawing (scaled, in part,
// transparent), the technical document's path and the panel names.
#include "KelvaneDb.h"
#include "kelvane/ExtendedReference.h"
#include "rowlex/RWXRegistryAccess.h"

#include "testsupport/MemoryCanvas.h"

namespace {

using kelvanetest::SampleDatabases;

// Writes one machine-wide registry value. The ASSERT macros end this helper but not the test that
// called it; gtest allows them here because the function returns void.
void SetMachine(const char* key, const char* name, const std::string& value) {
  CRWXRegistryAccess registry(HKEY_LOCAL_MACHINE, key);
  ASSERT_NE(registry.OpenKey(1), nullptr);
  ASSERT_TRUE(registry.SetValueData(name, CString(value.c_str())));
}

class Images : public SampleDatabases {
 protected:
  // The folders are written before each test because one of the tests deletes the key of the
  // technical documents. Article 50, the terminal strip used throughout, is then loaded from the
  // catalogue.
  void SetUp() override {
    SampleDatabases::SetUp();
    const std::string images = tvtest::SourceDir() + "/data/images";
    SetMachine("Software\\Quenor\\TovrenPlan", "ImagePath", images);
    SetMachine("Software\\Quenor\\TovrenPlan", "MeterbPictDir", images);
    SetMachine("Software\\Quenor\\TovrenPlan", "MainPath", "/opt/tovren");
    SetMachine("Software\\Quenor\\TovrenPlan\\Directories", "Technical Documents", "/opt/tovren/doc");
    strip_ = std::make_unique<CExtendedReference>(catalogue_.get(), static_cast<short>(50));
    ASSERT_TRUE(strip_->Get());
  }
  std::unique_ptr<CExtendedReference> strip_;
};

TEST_F(Images, TheFoldersComeFromTheInstallation) {
  EXPECT_TRUE(CExtendedReference::SetImageDirectory());
  EXPECT_EQ(std::string(CExtendedReference::m_sStaticImageDirectory), tvtest::SourceDir() + "/data/images");
  EXPECT_TRUE(CExtendedReference::SetDrawingDirectory());
  // The drawing folder is derived from MainPath by adding "\AppBmp", whereas the other two folders
  // are taken as they stand in the registry.
  EXPECT_STREQ(CExtendedReference::m_sStaticDrawingDirectory, "/opt/tovren\\AppBmp");
  EXPECT_TRUE(CExtendedReference::SetTechnicalDocumentDirectory());
  EXPECT_STREQ(CExtendedReference::m_sStaticTechnicalDocumentDirectory, "/opt/tovren/doc");
  RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan\\Directories");
  // When the value is gone, the call fails and also clears the stored folder, so no path from an
  // earlier success stays in use.
  EXPECT_FALSE(CExtendedReference::SetTechnicalDocumentDirectory());
  EXPECT_STREQ(CExtendedReference::m_sStaticTechnicalDocumentDirectory, "");
}

TEST_F(Images, RectanglesAreTheBitmapsSizesOrEmpty) {
  // The rectangle starts with odd values, so a call that left it untouched would be noticed, also
  // where an empty result is expected.
  CRect rect(1, 2, 3, 4);
  strip_->GetImageRect(rect);
  EXPECT_EQ(rect, CRect(0, 0, 64, 48));
  strip_->GetPictureRect(rect);
  EXPECT_EQ(rect, CRect(0, 0, 40, 30));
  // The drawing folder (MainPath\AppBmp) holds no file.
  rect.SetRect(1, 2, 3, 4);
  strip_->GetDrawingRect(rect);
  EXPECT_EQ(rect, CRect(0, 0, 0, 0));
  CExtendedReference never(catalogue_.get(), static_cast<short>(51));
  ASSERT_TRUE(never.Get());
  rect.SetRect(1, 2, 3, 4);
  never.GetImageRect(rect);
  EXPECT_EQ(rect, CRect(0, 0, 0, 0)) << "no image file";
}

TEST_F(Images, APictureAtHalfScaleIsStretchedAndTransparencyDropped) {
  // The blue background differs from the white border of the picture, which makes drawn and
  // transparent pixels easy to tell apart.
  tvtest::MemoryCanvas canvas(60, 40, RGB(0, 0, 255));
  CDC* dc = CDC::FromHandle(canvas.dc());
  CRect rect;
  // At 0.5 the 40 by 30 picture becomes 20 by 15. Drawn at x = 10 it fills columns 10 to 29, so
  // columns 9 and 30 must stay blue.
  strip_->DisplayPicture(*dc, 10, 5, 0, rect, TRUE, 0.5f, FALSE);
  EXPECT_EQ(rect, CRect(0, 0, 20, 15));
  // The white border of the picture is drawn: no transparency at 0.5.
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(canvas.dc(), 9, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(canvas.dc(), 30, 5), RGB(0, 0, 255)) << "20 wide";
  // The rectangle goes in as well as out, and as the next test shows, a filled one selects a part
  // of the bitmap. It is emptied so that the 20 by 15 from the first call has no influence.
  rect.SetRectEmpty();
  canvas.Fill(RGB(0, 0, 255));
  strip_->DisplayPicture(*dc, 10, 5, 0, rect, TRUE, 1.0f, FALSE);
  EXPECT_EQ(rect, CRect(0, 0, 40, 30));
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 5), RGB(0, 0, 255)) << "white is transparent at 1.0";
  // This is the picture's own pixel (4, 6), since the drawing starts at (10, 5).
  EXPECT_EQ(GetPixel(canvas.dc(), 14, 11), RGB(0, 0, 0)) << "the strip's edge";
}

TEST_F(Images, ASourceRectangleDrawsThatPartOnly) {
  tvtest::MemoryCanvas canvas(80, 60, RGB(0, 0, 255));
  CDC* dc = CDC::FromHandle(canvas.dc());
  // The part is 8 wide and 32 high. Its corner (4, 8) lands on the canvas origin, so canvas pixel
  // (3, 10) shows bitmap pixel (7, 18), and column 8 is the first one outside the part.
  CRect rect(4, 8, 12, 40);  // the first terminal, from its top edge
  strip_->DisplayImage(*dc, 0, 0, 0, rect, FALSE);
  // The selection is overwritten by the size of the whole bitmap, so a caller must set it again
  // before drawing the same part once more.
  EXPECT_EQ(rect, CRect(0, 0, 64, 48)) << "the caller learns the bitmap's size";
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0, 0, 0)) << "the terminal's corner at the origin";
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 10), RGB(200, 40, 40));
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 0), RGB(0, 0, 255)) << "nothing beyond the part";
}

TEST_F(Images, InvertingTurnsTheDrawnRectangleOver) {
  tvtest::MemoryCanvas canvas(80, 60, RGB(255, 255, 255));
  CDC* dc = CDC::FromHandle(canvas.dc());
  CRect rect;
  // The flag 0x1 inverts the drawn area. Each colour channel becomes 255 minus itself, so the red
  // (200, 40, 40) turns into (55, 215, 215).
  strip_->DisplayImage(*dc, 0, 0, 0x1, rect, FALSE);
  EXPECT_EQ(GetPixel(canvas.dc(), 7, 20), RGB(55, 215, 215)) << "the red terminal inverted";
  EXPECT_EQ(GetPixel(canvas.dc(), 70, 20), RGB(255, 255, 255)) << "outside the bitmap";
  // Without a bitmap the rectangle is empty: nothing is turned over.
  CExtendedReference never(catalogue_.get(), static_cast<short>(51));
  ASSERT_TRUE(never.Get());
  // The rectangle still holds 64 by 48 from the call before. If it were not reset for the missing
  // bitmap, the area starting at (70, 20), the very pixel checked below, would be inverted.
  never.DisplayImage(*dc, 70, 20, 0x1, rect, FALSE);
  EXPECT_EQ(rect, CRect(0, 0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 70, 20), RGB(255, 255, 255));
}

// The label's background runs as wide as its text: where it ends tells
// which name was written.
int LabelWidth(HDC dc, int y) {
  int x = 0;
  while (GetPixel(dc, x, y) == RGB(255, 255, 200)) ++x;
  return x;
}

TEST_F(Images, ACompositesLabelNamesItsFirstComponentBuiltWhenNeeded) {
  tvtest::MemoryCanvas canvas(200, 40, RGB(0, 0, 255));
  CDC* dc = CDC::FromHandle(canvas.dc());
  // The names are measured in the font the label is expected to use, and the earlier font is put
  // back before anything is drawn.
  CGdiObject* old = dc->SelectStockObject(ANSI_VAR_FONT);
  const int first = dc->GetTextExtent("KM-KLEMME").cx;
  const int own = dc->GetTextExtent("KSETT-3").cx;
  // The lowest row lies below these capitals: background only.
  const int below = dc->GetTextExtent("KSETT-3").cy - 1;
  dc->SelectObject(old);
  // With equal widths the label could not tell which of the two names was written.
  ASSERT_NE(first, own);
  CExtendedReference set(catalogue_.get(), static_cast<short>(52));
  ASSERT_TRUE(set.Get());
  ASSERT_EQ(set.GetReleaseShape(), RELEASE_2);
  CRect rect;
  // The flag 0x100 asks for the label. The components were not requested beforehand, so the
  // drawing has to build them to find the first name, and afterwards three are present.
  EXPECT_NO_THROW(set.DisplayPicture(*dc, 0, 0, 0x100, rect, FALSE, 1.0f, TRUE));
  EXPECT_EQ(set.GetComponentCount(), 3);
  EXPECT_EQ(LabelWidth(canvas.dc(), below), first);
  // A released article without components is labelled with its own name.
  CExtendedReference alone(nullptr, static_cast<short>(-1));
  alone.SetName("KSETT-3");
  alone.SetTypeBits(0x0800);
  canvas.Fill(RGB(0, 0, 255));
  EXPECT_NO_THROW(alone.DisplayPicture(*dc, 0, 0, 0x100, rect, FALSE, 1.0f, TRUE));
  EXPECT_EQ(LabelWidth(canvas.dc(), below), own);
}

TEST_F(Images, TheTechnicalDocumentPathJoinsFolderAndName) {
  EXPECT_STREQ(strip_->GetTechnicalDocumentFileName(), "q60.htm");
  // No test code sets the folder first, and an earlier test may have left it empty, so the call
  // has to fetch it from the registry itself. The parts are joined with a backslash even after a
  // folder written with slashes.
  EXPECT_STREQ(strip_->GetTechnicalDocumentFilePath(), "/opt/tovren/doc\\q60.htm");
}

TEST_F(Images, PanelNamesSplitAtCommasAndInvalidAsksNothing) {
  CExtendedReference plain(nullptr, static_cast<short>(-1));
  plain.SetPanelNames("A,B,,C");
  CStringArray names;
  names.Add("before");
  // The empty piece between the two commas is dropped, so three names are added. With 1 as second
  // argument they go behind the entry already there, which makes four; the text form keeps the
  // double comma.
  EXPECT_EQ(plain.GetPanelNames(names, 1), 3);
  ASSERT_EQ(names.GetSize(), 4);
  EXPECT_STREQ(names[1], "A");
  EXPECT_STREQ(names[3], "C");
  EXPECT_STREQ(plain.GetPanelNames(1), "A,B,,C");
  // "Invalid" is not looked up: the reference has no connection to ask.
  CExtendedReference invalid(nullptr, static_cast<short>(-1));
  invalid.SetPanelNames("Invalid");
  EXPECT_STREQ(invalid.GetPanelNames(0), "");
  // With 0 the array is emptied first, so the four entries from above disappear although no name
  // is added.
  EXPECT_EQ(invalid.GetPanelNames(names, 0), 0);
  EXPECT_EQ(names.GetSize(), 0);
  // Group 0: the reference group of the article by its name.
  CExtendedReference cabinet(catalogue_.get(), static_cast<short>(55));
  ASSERT_TRUE(cabinet.Get());
  EXPECT_STREQ(cabinet.GetPanelNames(0), "S1");
}

}  // namespace
