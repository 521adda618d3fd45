// Animated icons: the library's hourglass and the refusals of damaged or
// odd "ACON" data.
#include <gtest/gtest.h>

#include "AconWriter.h"
#include "ostrel/AniImageList.h"

namespace {

using namespace acontest;

// Loads animations into CAniImageList, first from the library's resource and then from buffers
// made by the AconWriter helpers, and checks the steps, their times and their icons. TestList
// passes a whole buffer to LoadFromMemory, and IconCentre draws an icon to tell frames apart by
// colour. Tests that change single bytes depend on the exact layout the helpers write, so a change
// there moves their offsets.
class TestList : public CAniImageList {
 public:
  int Load(const Bytes& b) { return LoadFromMemory(b.data(), static_cast<DWORD>(b.size())); }
};

// Draws the icon at 4 x 4 in the corner of a memory bitmap and reads a pixel inside it. The bitmap
// is made from the screen's context because a new memory context holds only a monochrome one.
COLORREF IconCentre(HICON icon) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bm = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bm);
  DrawIconEx(dc, 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL);
  const COLORREF c = GetPixel(dc, 1, 1);
  // A bitmap cannot be deleted while it is selected into a context.
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
  return c;
}

TEST(AniImageList, LibraryHourglassHasFifteenStepsWithItsRates) {
  CAniImageList list;
  ASSERT_EQ(list.LoadFromResource(16007), 1);
  ASSERT_EQ(list.GetCount(), 15u);
  for (UINT step = 0; step < 15; ++step) {
    // Rates in these files count sixtieths of a second, and the milliseconds are cut, not rounded:
    // 14, 40 and 5 give 233, 666 and 83.
    const UINT expected = step == 11 ? 666 : step >= 12 ? 83 : 233;
    EXPECT_EQ(list.GetTimeInterval(step), expected) << "step " << step;
    EXPECT_NE(list.GetImage(step), nullptr) << "step " << step;
  }
  EXPECT_EQ(list.GetHeader().cFrames, 15u);
  EXPECT_EQ(list.GetIconCount(), 15u);
  EXPECT_STREQ(list.GetTitle(), "Timeglass");
}

TEST(AniImageList, MissingResourceFails) {
  CAniImageList list;
  EXPECT_EQ(list.LoadFromResource(4711), 0);
  EXPECT_EQ(list.GetCount(), 0u);
}

// Each case must fail and leave the list empty, even after a good load.
TEST(AniImageList, RefusesDataThatAreNotAGoodAnimation) {
  const Bytes frame = IconFile(RGB(255, 0, 0));
  const Bytes good = Riff(Join({Header(1, 1, 6, 1), Frames({frame})}));
  Bytes lyingList = Riff(Join({Header(1, 1, 6, 1), Frames({frame})}));
  // Byte 60: 12 bytes of RIFF head, the 44-byte "anih" chunk and the "LIST" tag come before it.
  // The true length is 154, so adding 40 does not overflow the byte.
  lyingList[12 + 8 + 36 + 4] += 40;  // the "LIST" length claims more than is left
  Bytes lyingIcon = good;
  // Byte 72 is the low byte of the frame's length, which goes from 142 to 255.
  lyingIcon[12 + 44 + 12 + 4] = 0xFF;  // the "icon" length runs past its list
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", Join({Text("RIFX"), Words({4}), Text("ACON")})},
      {"RIFF of another form", Chunk("RIFF", Join({Text("WAVE"), Header(1, 1, 6, 1)}))},
      {"anih without flag bit 0", Riff(Join({Header(1, 1, 6, 2), Frames({frame})}))},
      {"anih with no frames", Riff(Join({Header(0, 1, 6, 1), Frames({frame})}))},
      {"no anih at all", Riff(Frames({frame}))},
      {"truncated in the middle", Bytes(good.begin(), good.begin() + good.size() - 20)},
      {"lying LIST length", lyingList},
      {"lying icon length", lyingIcon},
      {"INFO sub-chunk longer than its list",
       Riff(Join({Header(1, 1, 6, 1),
                  Chunk("LIST", Join({Text("INFO"), Text("INAM"), Words({200}), Text("abcd")}))}))},
  };
  for (const auto& c : cases) {
    TestList list;
    // Loaded first so that anything kept from it would show after the refusal.
    ASSERT_EQ(list.Load(good), 1);
    EXPECT_EQ(list.Load(c.data), 0) << c.what;
    EXPECT_EQ(list.GetCount(), 0u) << c.what;
    EXPECT_EQ(list.GetImage(0), nullptr) << c.what;
  }
}

TEST(AniImageList, IdenticalFramesShareOneIcon) {
  TestList list;
  const Bytes red = IconFile(RGB(255, 0, 0)), blue = IconFile(RGB(0, 0, 255));
  ASSERT_EQ(list.Load(Riff(Join({Header(3, 3, 6, 1), Frames({red, blue, red})}))), 1);
  EXPECT_EQ(list.GetIconCount(), 2u);
  // The header still reports the file's three frames, although only two different icons were made.
  EXPECT_EQ(list.GetHeader().cFrames, 3u);
  EXPECT_EQ(list.GetImage(0), list.GetImage(2));
  EXPECT_NE(list.GetImage(0), list.GetImage(1));
  EXPECT_EQ(IconCentre(list.GetImage(0)), RGB(255, 0, 0));
  EXPECT_EQ(IconCentre(list.GetImage(1)), RGB(0, 0, 255));
  // Without a "rate" chunk the header's rate holds for the step: 6 sixtieths are 100 ms.
  EXPECT_EQ(list.GetTimeInterval(1), 100u);
}

TEST(AniImageList, RateAndSequenceBeforeTheHeaderAreIgnored) {
  TestList list;
  const Bytes red = IconFile(RGB(255, 0, 0)), blue = IconFile(RGB(0, 0, 255));
  // Had the early chunks been used, the first step would last 1000 ms and show blue.
  ASSERT_EQ(list.Load(Riff(Join({Chunk("rate", Words({60, 60})), Chunk("seq ", Words({1, 0})), Header(2, 2, 6, 3),
                                 Frames({red, blue})}))),
            1);
  EXPECT_EQ(list.GetTimeInterval(0), 100u);
  EXPECT_EQ(IconCentre(list.GetImage(0)), RGB(255, 0, 0));
}

TEST(AniImageList, RateAndSequenceTakeOneEntryPerStep) {
  TestList list;
  const Bytes red = IconFile(RGB(255, 0, 0)), blue = IconFile(RGB(0, 0, 255));
  // There are two steps, so the entries after the second must have no effect. 30 and 12 sixtieths
  // give 500 and 200 ms, and the sequence puts blue before red.
  ASSERT_EQ(list.Load(Riff(Join({Header(2, 2, 6, 3), Chunk("rate", Words({30, 12, 99, 99, 99})),
                                 Chunk("seq ", Words({1, 0, 7, 7})), Frames({red, blue})}))),
            1);
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.GetTimeInterval(0), 500u);
  EXPECT_EQ(list.GetTimeInterval(1), 200u);
  EXPECT_EQ(IconCentre(list.GetImage(0)), RGB(0, 0, 255));
  EXPECT_EQ(IconCentre(list.GetImage(1)), RGB(255, 0, 0));
}

TEST(AniImageList, StepWhoseFrameIsMissingHasNoIcon) {
  TestList list;
  // Step 1 asks for frame 5 where only frame 0 exists; the steps around it must keep their icon.
  ASSERT_EQ(list.Load(Riff(Join({Header(1, 3, 6, 3), Chunk("seq ", Words({0, 5, 0})),
                                 Frames({IconFile(RGB(255, 0, 0))})}))),
            1);
  EXPECT_NE(list.GetImage(0), nullptr);
  EXPECT_EQ(list.GetImage(1), nullptr);
  EXPECT_NE(list.GetImage(2), nullptr);
  EXPECT_EQ(list.GetImage(3), nullptr);  // beyond the count
}

// A frame whose directory lies about its image gets no icon; the animation
// itself still loads.
TEST(AniImageList, FrameWithBadImageOffsetsHasNoIcon) {
  Bytes beyond = IconFile(RGB(255, 0, 0));
  // In the frame's directory the image size starts at byte 14 and its offset at byte 18. The whole
  // file has 142 bytes, so an offset of 240 is outside it.
  beyond[18] = 0xF0;  // offset far past the data
  Bytes inside = IconFile(RGB(255, 0, 0));
  inside[18] = 2;  // inside the directory itself
  Bytes tooLong = IconFile(RGB(255, 0, 0));
  // The size goes from 120 to 255, and 22 + 255 is more than the 142 bytes there are.
  tooLong[14] = 0xFF;  // size past the data's end
  Bytes huge = IconFile(RGB(255, 0, 0));
  huge[20] = 1;  // offset 65536 + 22: no 16-bit identifier
  for (const Bytes& frame : {beyond, inside, tooLong, huge}) {
    TestList list;
    ASSERT_EQ(list.Load(Riff(Join({Header(1, 1, 6, 1), Frames({frame})}))), 1);
    EXPECT_EQ(list.GetImage(0), nullptr);
  }
}

TEST(AniImageList, CursorFrameKeepsItsHotSpotAndData) {
  TestList list;
  // The two coordinates differ, so swapping them would be noticed.
  const Bytes cursor = IconFile(RGB(0, 128, 0), 2, 3, 1);
  ASSERT_EQ(list.Load(Riff(Join({Header(1, 1, 6, 1), Frames({cursor})}))), 1);
  HICON icon = list.GetImage(0);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 3u);
  EXPECT_EQ(info.yHotspot, 1u);
  // GetIconInfo hands out new bitmaps, which the caller must delete.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // The same data again are recognised as the same frame: nothing was
  // written into the copy while the cursor was made.
  ASSERT_EQ(list.Load(Riff(Join({Header(2, 2, 6, 1), Frames({cursor, cursor})}))), 1);
  EXPECT_EQ(list.GetIconCount(), 1u);
}

}  // namespace
