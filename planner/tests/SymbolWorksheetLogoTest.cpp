// The worksheet's logo and project name between paints: the logo file is
// read again only when it changed, a metafile is played upright into the
// zone, a "Logo.bmp" that holds no bitmap leaves the zone empty, and the
// project name is laid out again only when it changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PictureMatch.h"
#include "SymbolTestSupport.h"
#include "gdi/GdiSupport.h"
#include "ostrel/DMetafile.h"
#include "symbols/SymbolWorksheet.h"
#include "symbols/WorksheetLogo.h"
#include "testsupport/MemoryCanvas.h"

namespace plannertest::symbolworksheetlogo {

// The sheet PgTovTaH's logo zone (library (3400, 450)-(4100, 100),
// doubled), top above bottom.
const CRect kZone(6800, 900, 8200, 200);

// The metafile logo of the test data: a blue band over a copper one, three
// times as wide as high. TOVREN_UPDATE_PICTURES=1 records it anew.
std::string StoredMetafileLogo() {
  const std::string stored = tvtest::TestData("planner") + "/logo.emf";
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') {
    HDC dc = CreateEnhMetaFile(nullptr, stored.c_str(), nullptr, "Tovren\0Logo\0");
    HBRUSH blue = CreateSolidBrush(RGB(0x1F, 0x3A, 0x68)), copper = CreateSolidBrush(RGB(0xC8, 0x75, 0x33));
    RECT top{0, 0, 300, 50}, bottom{0, 50, 300, 100};
    FillRect(dc, &top, blue);
    FillRect(dc, &bottom, copper);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    DeleteObject(blue);
    DeleteObject(copper);
  }
  return stored;
}

TEST(WorksheetLogo, AMetafileIsPlayedUprightIntoTheZone) {
  const std::string path = tvtest::Folder("logo") + "/logo.emf";
  std::filesystem::copy_file(StoredMetafileLogo(), path);
  CDMetafile metafile;
  ASSERT_EQ(metafile.GetFromFile(path.c_str()), 1);
  // Fitted keeping its proportions (3 : 1 in a 2 : 1 zone: the zone's
  // width, centred in its height) and orientation, then 10 inside.
  const CRect fitted = CWorksheetLogo::MetafileRect(metafile, kZone);
  EXPECT_EQ(fitted.left, kZone.left + 10);
  EXPECT_EQ(fitted.right, kZone.right - 10);
  EXPECT_GT(fitted.top, fitted.bottom);
  EXPECT_NEAR((fitted.top + fitted.bottom) / 2.0, (kZone.top + kZone.bottom) / 2.0, 1);
  EXPECT_NEAR(double(fitted.Width() + 20) / (fitted.top - fitted.bottom + 20), 3.0, 0.05);

  SheetCanvas canvas;
  CWorksheetLogo logo;
  logo.Draw(canvas.dc(), path.c_str(), {kZone});
  const std::string made = canvas.Save("logo-metafile");
  // The zone is pixels 340 to 410 across, rows 252 to 287 from the top:
  // blue above copper, white above and below the letterbox.
  EXPECT_TRUE(PixelNear(made, 375, 266, RGB(0x1F, 0x3A, 0x68)));
  EXPECT_TRUE(PixelNear(made, 375, 274, RGB(0xC8, 0x75, 0x33)));
  EXPECT_TRUE(PixelNear(made, 375, 256, RGB(255, 255, 255)));
  EXPECT_TRUE(PixelNear(made, 375, 284, RGB(255, 255, 255)));
  EXPECT_TRUE(MatchesStoredPicture(made, "logo-metafile", 40));
}

TEST(WorksheetLogo, TheFileIsReadAgainOnlyWhenItChanged) {
  const std::string path = tvtest::Folder("logo") + "/Logo.bmp";
  WriteSolidBmp(path, 60, 20, RGB(200, 30, 30));
  SheetCanvas canvas;
  CWorksheetLogo logo;
  logo.Draw(canvas.dc(), path.c_str(), {kZone});
  logo.Draw(canvas.dc(), path.c_str(), {kZone, kZone});
  EXPECT_EQ(logo.GetReadCount(), 1);
  // Another picture (another size) is read; so is another file.
  WriteSolidBmp(path, 40, 40, RGB(30, 160, 30));
  logo.Draw(canvas.dc(), path.c_str(), {kZone});
  EXPECT_EQ(logo.GetReadCount(), 2);
  const std::string other = tvtest::Folder("logo") + "/Other.bmp";
  std::filesystem::copy_file(path, other);
  logo.Draw(canvas.dc(), other.c_str(), {kZone});
  EXPECT_EQ(logo.GetReadCount(), 3);
  // Without zones nothing is read; a file gone is read once it is back.
  logo.Draw(canvas.dc(), path.c_str(), {});
  EXPECT_EQ(logo.GetReadCount(), 3);
  std::filesystem::remove(other);
  logo.Draw(canvas.dc(), other.c_str(), {kZone});
  EXPECT_EQ(logo.GetReadCount(), 3);
  std::filesystem::copy_file(path, other);
  logo.Draw(canvas.dc(), other.c_str(), {kZone});
  EXPECT_EQ(logo.GetReadCount(), 4);
  // The last picture drawn: the square, pillarboxed in the zone.
  const std::string made = canvas.Save("logo-square");
  EXPECT_TRUE(PixelNear(made, 375, 270, RGB(30, 160, 30)));
}

class WorksheetPaint : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
    CSymbolWorksheet::ResetAttributeCounter();
    main_ = MakeInstallation(false);
    sheet_ = std::make_unique<CSymbolWorksheet>("PgTovTaH", "", "Quenor");
    sheet_->LoadFromLibrary();
  }
  // The title block (texts and logo) drawn; the picture saved.
  std::string Paint(const std::string& name) {
    SheetCanvas canvas;
    SSymbolDrawContext context;
    context.pDC = canvas.dc();
    context.nMode = 0;
    context.fScale = sheet_->GetScale();
    sheet_->Draw(&context);
    return canvas.Save(name);
  }
  const CAttribut* ProjectName() { return sheet_->GetAttributes().GetHead(); }

  std::string main_;
  std::unique_ptr<CSymbolWorksheet> sheet_;
};

// The file the installation names is always "Logo.bmp", so the worksheet
// always takes it for a bitmap: a metafile saved under that name is no
// bitmap and leaves the zone empty, as a missing file does.
TEST_F(WorksheetPaint, ALogoBmpThatHoldsNoBitmapLeavesTheZoneEmpty) {
  for (bool present : {false, true}) {
    if (present) std::filesystem::copy_file(StoredMetafileLogo(), main_ + "/Data/Logo.bmp");
    const std::string made = Paint(present ? "logo-not-bitmap" : "logo-missing");
    for (int x = 345; x < 410; x += 8)
      for (int y = 254; y < 286; y += 4) ASSERT_TRUE(PixelNear(made, x, y, RGB(255, 255, 255), 0)) << present;
  }
  // The installation's own logo is a bitmap, painted fitted into the zone.
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/Logo.bmp", main_ + "/Data/Logo.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string made = Paint("logo-installed");
  EXPECT_TRUE(PixelNear(made, 390, 274, RGB(0xC8, 0x75, 0x33), 40));
  EXPECT_TRUE(MatchesStoredPicture(made, "logo-installed", 60));
}

TEST_F(WorksheetPaint, TheProjectNameIsLaidOutAgainOnlyWhenItChanged) {
  sheet_->SetProjectName("Hovedtavle");
  Paint("name-1");
  const CRect first = ProjectName()->GetRect();
  Paint("name-2");
  EXPECT_EQ(sheet_->GetProjectNameLayouts(), 1);
  EXPECT_EQ(ProjectName()->GetUserText(), "Hovedtavle");
  EXPECT_EQ(ProjectName()->GetRect(), first);
  // A longer name is laid out wider.
  sheet_->SetProjectName("Hovedtavle kjeller");
  Paint("name-3");
  EXPECT_EQ(sheet_->GetProjectNameLayouts(), 2);
  EXPECT_GT(std::abs(ProjectName()->GetRect().Width()), std::abs(first.Width()));
  // Rebuilt attributes lay it out again, as does a rectangle changed
  // behind the worksheet's back.
  sheet_->BuildAttributes("PgTovTaH");
  Paint("name-4");
  EXPECT_EQ(sheet_->GetProjectNameLayouts(), 3);
  sheet_->GetAttributes().GetHead()->SetRect(CRect(0, 0, 1, 1));
  Paint("name-5");
  EXPECT_EQ(sheet_->GetProjectNameLayouts(), 4);
  EXPECT_NE(ProjectName()->GetRect(), CRect(0, 0, 1, 1));
}

}  // namespace plannertest::symbolworksheetlogo
