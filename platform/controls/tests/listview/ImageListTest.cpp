// Image lists: images cut from bitmaps, masks from a colour or a bitmap,
// each drawing style compared pixel by pixel, overlays, icons in and out,
// and the drag image over the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "testsupport/MemoryCanvas.h"

namespace {

// Draws image lists on a small grey canvas and judges them by single pixels read back. Most tests
// start from StripList, which cuts bitmap 4000 into three images and masks out white, so the
// canvas should show through wherever the bitmap was white. A table runs the first image through
// several drawing styles. The last test draws on the screen itself and depends on the order of its
// drag calls: begin, enter, move, hide, show, leave, end.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(100, 100, 100);

// A list of the three 16 x 16 images of bitmap 4000, white as mask colour.
HIMAGELIST StripList(UINT flags = ILC_COLOR32 | ILC_MASK) {
  HIMAGELIST list = ImageList_Create(16, 16, flags, 3, 1);
  HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(4000));
  EXPECT_NE(strip, nullptr);
  // The list copies the pixels, so the strip can be deleted right after. 0 is the index of the
  // first image added; failure would give -1.
  EXPECT_EQ(ImageList_AddMasked(list, strip, kWhite), 0);
  DeleteObject(strip);
  return list;
}

TEST(ImageList, AddMaskedCutsTheBitmapIntoImagesOfTheListsWidth) {
  HIMAGELIST list = StripList();
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list, 2, &info));
  // The images lie side by side in one bitmap, so image 2 runs from 2 x 16 = 32 to 48.
  EXPECT_EQ(info.rcImage.left, 32);
  EXPECT_EQ(info.rcImage.right, 48);
  EXPECT_NE(info.hbmMask, nullptr);
  EXPECT_FALSE(ImageList_GetImageInfo(list, 3, &info));
  EXPECT_TRUE(ImageList_Destroy(list));
  // A handle already destroyed has to be recognised: the second call fails and the count reads 0.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
}

struct DrawCase {
  const char* name;
  UINT style;
  COLORREF listBackground;
  COLORREF inside;   // pixel (8, 8): the red square
  COLORREF outside;  // pixel (1, 1): the masked white
};

// The canvas is grey; the square is red; the mask colour was white.
const DrawCase kDrawCases[] = {
    {"normal, no background: transparent", ILD_NORMAL, CLR_NONE, kRed, kGrey},
    {"normal with a background colour", ILD_NORMAL, RGB(0, 0, 255), kRed, RGB(0, 0, 255)},
    {"transparent ignores the background", ILD_TRANSPARENT, RGB(0, 0, 255), kRed, kGrey},
    {"mask: black image, white outside", ILD_MASK, CLR_NONE, RGB(0, 0, 0), kWhite},
    {"blend 50 with the highlight", ILD_BLEND50 | ILD_TRANSPARENT, CLR_NONE, RGB(127, 0, 64), kGrey},
    {"blend 25 with the highlight", ILD_BLEND25 | ILD_TRANSPARENT, CLR_NONE, RGB(191, 0, 32), kGrey},
};

TEST(ImageList, DrawStylesGiveTheOriginalsPixels) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.name);
    HIMAGELIST list = StripList();
    ImageList_SetBkColor(list, c.listBackground);
    tvtest::MemoryCanvas canvas(20, 20, kGrey);
    // CLR_DEFAULT takes the background set on the list, and dark blue is the blend colour. Half
    // and half gives red 255 / 2 = 127 and blue 128 / 2 = 64; a quarter of the blend colour gives
    // 191 and 32.
    ASSERT_TRUE(ImageList_DrawEx(list, 0, canvas.dc(), 0, 0, 0, 0, CLR_DEFAULT, RGB(0, 0, 128), c.style));
    EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), c.inside);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), c.outside);
    // Nothing is drawn beyond the image.
    EXPECT_EQ(GetPixel(canvas.dc(), 17, 17), kGrey);
    ImageList_Destroy(list);
  }
}

TEST(ImageList, AListWithoutMaskDrawsEveryPixel) {
  // Without ILC_MASK there is no mask to hold the mask colour, so white is drawn even with
  // ILD_TRANSPARENT.
  HIMAGELIST list = StripList(ILC_COLOR32);
  tvtest::MemoryCanvas canvas(20, 20, kGrey);
  ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), kRed);
  ImageList_Destroy(list);
}

TEST(ImageList, OverlayImageIsDrawnOverTheImage) {
  HIMAGELIST list = StripList();
  // Image 2 becomes overlay number 1. Overlay numbers run from 1 to 15, so 16 is refused.
  ASSERT_TRUE(ImageList_SetOverlayImage(list, 2, 1));
  EXPECT_FALSE(ImageList_SetOverlayImage(list, 2, 16));
  tvtest::MemoryCanvas canvas(20, 20, kGrey);
  // The style carries the overlay's number, 1, not its image index, 2.
  ASSERT_TRUE(ImageList_Draw(list, 1, canvas.dc(), 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1)));
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 3), RGB(0, 0, 255));  // the cross over the bar
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), RGB(0, 128, 0));  // the bar
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 12), kGrey);
  ImageList_Destroy(list);
}

TEST(ImageList, ReplaceRemoveAndBadIndexes) {
  HIMAGELIST list = StripList();
  EXPECT_FALSE(ImageList_Remove(list, 3));
  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  tvtest::MemoryCanvas canvas(20, 20, kGrey);
  // With image 0 removed the others move down one place, so index 0 now draws the green bar.
  ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), RGB(0, 128, 0));
  EXPECT_FALSE(ImageList_Draw(list, 5, canvas.dc(), 0, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Replace(list, 7, nullptr, nullptr));
  EXPECT_TRUE(ImageList_RemoveAll(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
  ImageList_Destroy(list);
}

TEST(ImageList, IconsGoInAndComeOutWithTheirMask) {
  HIMAGELIST list = StripList();
  // This is a new icon that the caller destroys. The lists copy from it, so one icon serves all
  // the calls below.
  HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
  ASSERT_NE(icon, nullptr);
  HIMAGELIST other = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  EXPECT_EQ(ImageList_AddIcon(other, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(other, 0, icon), 0);
  // Only index -1 appends; 4 is past the end of a list of one image and fails.
  EXPECT_EQ(ImageList_ReplaceIcon(other, 4, icon), -1);
  tvtest::MemoryCanvas canvas(20, 20, kGrey);
  ImageList_Draw(other, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), kRed);
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kGrey);
  DestroyIcon(icon);
  ImageList_Destroy(other);
  ImageList_Destroy(list);
}

TEST(ImageList, LoadBitmapFormMakesAMaskedList) {
  // Only the width is given: the height comes from the bitmap, and the count from its width, 48 /
  // 16 = 3.
  HIMAGELIST list = ImageList_LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(4000), 16, 1, kWhite);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  EXPECT_EQ(ImageList_LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(4999), 16, 1, kWhite), nullptr);
  ImageList_Destroy(list);
}

// The drag image goes onto the screen and what was under it comes back
// when it moves and when the drag ends.
TEST(ImageList, DragImageRestoresWhatLiesUnderIt) {
  HDC screen = GetDC(nullptr);
  RECT area{0, 0, 120, 60};
  FillRect(screen, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const COLORREF under = GetPixel(screen, 48, 28);
  HIMAGELIST list = StripList();
  // The hot spot (8, 8) stays at the pointer. With the pointer at (48, 28) the image starts at
  // (40, 20), so (41, 21) is its masked pixel (1, 1).
  ASSERT_TRUE(ImageList_BeginDrag(list, 0, 8, 8));
  // A null window means the whole screen, so the positions are screen coordinates.
  ASSERT_TRUE(ImageList_DragEnter(nullptr, 48, 28));
  EXPECT_EQ(GetPixel(screen, 48, 28), kRed);   // the square's middle at the pointer
  EXPECT_EQ(GetPixel(screen, 41, 21), under);  // its masked corner
  ASSERT_TRUE(ImageList_DragMove(90, 28));
  EXPECT_EQ(GetPixel(screen, 48, 28), under);
  EXPECT_EQ(GetPixel(screen, 90, 28), kRed);
  // Hiding restores the background but keeps the drag going, so the image can be shown again.
  ImageList_DragShowNolock(FALSE);
  EXPECT_EQ(GetPixel(screen, 90, 28), under);
  ImageList_DragShowNolock(TRUE);
  ImageList_DragLeave(nullptr);
  ImageList_EndDrag();
  EXPECT_EQ(GetPixel(screen, 90, 28), under);
  EXPECT_FALSE(ImageList_DragMove(10, 10));
  ReleaseDC(nullptr, screen);
  ImageList_Destroy(list);
}

}  // namespace
