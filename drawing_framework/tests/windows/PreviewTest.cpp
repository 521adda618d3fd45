// The symbol preview control in a dialog of the test's own that subclasses
// a static: the fit of a drawing, the layer mask, and the cross without a
// drawing; its pictures come from the control's backing image.
#include "ToolFixture.h"
#include "TestAppIds.h"
#include "grafex/Grafex.h"
#include "plandor/CtrlViewSymbol.h"

using namespace plandortest;

namespace previewtest {

// The control's drawing area (less 10 pixels a side) is 100 x 100.
constexpr int kControl = 120;

class CPreviewDialog : public CDialog {
 public:
  CPreviewDialog() : CDialog(IDD_PLANDOR_PREVIEW) {}
  CCtrlViewSymbol preview;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    preview.SubclassDlgItem(IDC_PLANDOR_PREVIEW, this);
    preview.MoveWindow(10, 10, kControl, kControl);
    return TRUE;
  }
};

class PreviewTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    ASSERT_TRUE(dialog.Create(IDD_PLANDOR_PREVIEW, app.Frame()));
    dialog.ShowWindow(SW_SHOW);
    app.Pump();
  }
  void TearDown() override {
    dialog.DestroyWindow();
    for (HPACKED p : made) SK_DestroyPacked(p);
    ToolFixture::TearDown();
  }
  // A drawing of a rectangle and an ellipse on layer 0 whose stored
  // rectangle is `width` x `height`.
  HPACKED Drawing(int width, int height) {
    HMGU scratch = SK_CreateBrisel('!');
    POINT corners[2] = {{0, height}, {width, 0}};
    SK_CreateObject(scratch, SK_RECTANGLE, 2, corners, nullptr, 0, nullptr, 1);
    POINT inner[2] = {{width / 4, 3 * height / 4}, {3 * width / 4, height / 4}};
    SK_CreateObject(scratch, SK_ELLIPSE, 2, inner, nullptr, 0, nullptr, 1);
    HPACKED packed = SK_CreatePacked(scratch, '!');
    SK_DestroyBrisel(scratch);
    made.push_back(packed);
    return packed;
  }
  void Show(HPACKED packed) {
    dialog.preview.SetPacked(packed);
    dialog.preview.UpdateWindow();
    app.Pump();
  }
  COLORREF At(int x, int y) {
    CClientDC dc(&dialog.preview);
    return dc.GetPixel(x, y);
  }
  void ExpectControlPicture(const std::string& name) {
    const std::string path = tvtest::Folder("png") + "/" + name + ".png";
    ASSERT_TRUE(tv::headless::SaveWindowPng(dialog.preview.m_hWnd, path.c_str()));
    ExpectStored(path, name, 0.01);
  }
  CPreviewDialog dialog;
  std::vector<HPACKED> made;
};

TEST_F(PreviewTest, AWideDrawingIsFittedByItsWidthAndCentredVertically) {
  HPACKED packed = Drawing(200, 100);
  RECT stored{};
  SK_GetPackedSize(packed, &stored, 0xFFFFFFFF);
  ASSERT_EQ(200, stored.right - stored.left);
  ASSERT_EQ(100, stored.top - stored.bottom);
  Show(packed);
  EXPECT_EQ(CPoint(stored.left, stored.top + 50), dialog.preview.GetWindowOrg());
  EXPECT_EQ(CSize(200, -200), dialog.preview.GetWindowExt());
  EXPECT_EQ(CPoint(10, 10), dialog.preview.GetViewportOrg());
  EXPECT_EQ(CSize(100, 100), dialog.preview.GetViewportExt());
  // 100 pixels wide, 50 high, in the middle: the rectangle's left edge.
  EXPECT_EQ(RGB(0, 0, 0), At(10, 60));
  EXPECT_EQ(RGB(255, 255, 255), At(60, 20));
  ExpectControlPicture("preview-drawing");
}

TEST_F(PreviewTest, LayersAreBitsOfTheMaskAndMaskZeroPaintsTheFrameOnly) {
  EXPECT_EQ(0xFFFFFFFFu, dialog.preview.GetLayers());
  dialog.preview.ResetLayers(0);
  dialog.preview.ShowLayer(33);
  EXPECT_EQ(0x2u, dialog.preview.GetLayers());
  dialog.preview.HideLayer(1);
  EXPECT_EQ(0u, dialog.preview.GetLayers());
  EXPECT_EQ(0x8u, CCtrlViewSymbol::PrepareLayerMask(35));
  Show(Drawing(200, 100));
  for (int x = 3; x < kControl - 3; ++x) ASSERT_EQ(RGB(255, 255, 255), At(x, 60)) << x;
  EXPECT_EQ(RGB(128, 128, 128), At(0, 60));  // the sunken frame
  ExpectControlPicture("preview-mask0");
}

TEST_F(PreviewTest, WithoutADrawingOrWithAFlatOneTheControlShowsItsCross) {
  Show(nullptr);
  EXPECT_EQ(RGB(0, 0, 0), At(60, 60));
  ExpectControlPicture("preview-cross");
  // A line has no height: no division by zero, the cross.
  HMGU scratch = SK_CreateBrisel('!');
  POINT ends[2] = {{0, 50}, {200, 50}};
  SK_CreateObject(scratch, SK_LINE, 2, ends, nullptr, 0, nullptr, 1);
  HPACKED flat = SK_CreatePacked(scratch, '!');
  SK_DestroyBrisel(scratch);
  made.push_back(flat);
  RECT stored{};
  SK_GetPackedSize(flat, &stored, 0xFFFFFFFF);
  ASSERT_EQ(0, stored.top - stored.bottom);
  Show(flat);
  EXPECT_EQ(RGB(0, 0, 0), At(60, 60));
}

}  // namespace previewtest
