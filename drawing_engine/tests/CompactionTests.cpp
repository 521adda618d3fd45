// Compaction frees what destroyed objects owned and keeps the rest.
#include "Images.h"
#include "RenderTestSupport.h"

using namespace grafextest;
using namespace grafex;

// Two bitmaps are made from one file, the first is destroyed, and the handles are compared before
// and after compaction.
TEST(Compaction, ADestroyedBitmapsDescriptorAndImageAreFreedALiveOneKept) {
  const std::string file = WriteBitmapFile(tvtest::Folder("pictures") + "/p.bmp", 2, 2, 1, 2, 3);
  Drawing d;
  POINT corners[2] = {{0, 20}, {20, 0}};
  const WORD gone = SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0);
  const WORD kept = SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0);
  // The product is 0 when either creation failed, so one check covers both labels.
  ASSERT_NE(0, gone * kept);
  SK_GetControl(d, 22, nullptr);  // makes the container the most recent one
  // Images are numbered from 1 in creation order here: 1 belongs to the bitmap about to go, 2 to
  // the one that stays.
  HGLOBAL goneDescriptor = static_cast<HGLOBAL>(SK_IMAGE_GetSegmentImage(1));
  HGLOBAL keptDescriptor = static_cast<HGLOBAL>(SK_IMAGE_GetSegmentImage(2));
  HGLOBAL goneImage = nullptr;
  // The image handle has to be read now: after compaction the record that leads to it is gone.
  Inside(d, [&] {
    goneImage = DescriptorImage(ReadRecord(ReadEntry(FindObject(gone)).record).descriptor());
  });
  ASSERT_NE(nullptr, goneDescriptor);
  ASSERT_NE(nullptr, goneImage);
  ASSERT_EQ(1, SK_DestroyObject(d, '"', gone, nullptr));
  EXPECT_EQ(kDescriptorSize, GlobalSize(goneDescriptor)) << "kept until compaction";

  Inside(d, [] { CompactContainer(); });
  // GlobalSize answers 0 for a handle that has been freed, which is how the test sees the release.
  EXPECT_EQ(0u, GlobalSize(goneDescriptor));
  EXPECT_EQ(0u, GlobalSize(goneImage));
  EXPECT_EQ(kDescriptorSize, GlobalSize(keptDescriptor));
  SK_GetControl(d, 22, nullptr);
  EXPECT_EQ(1u, SK_IMAGE_GetNombreImages());
  // The surviving image moves up from number 2 to number 1 but keeps its handle.
  EXPECT_EQ(keptDescriptor, SK_IMAGE_GetSegmentImage(1));
  // The bitmap headers take 14 + 40 bytes; each of the two rows has 2 pixels of 3 bytes, padded
  // from 6 to 8.
  EXPECT_EQ(54u + 16u, SK_IMAGE_GetTailleImage(1));
}

// A container loaded names no descriptor of another container: its
// bitmaps, wherever they lie among the other objects, lose theirs, and
// every other record is as it was saved.
TEST(Compaction, ALoadedContainersBitmapsDropDescriptorsFromElsewhere) {
  const std::string file = WriteBitmapFile(tvtest::Folder("pictures") + "/q.bmp", 2, 2, 1, 2, 3);
  Drawing d;
  POINT corners[2] = {{0, 20}, {20, 0}};
  std::vector<WORD> lines;
  for (int i = 0; i < 5; ++i) lines.push_back(Line(d, {i, 0}, {i + 10, 10}));
  // Created after five lines and before a sixth, so that the bitmap's record lies between records
  // that must come through untouched.
  const WORD bitmap = SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0);
  lines.push_back(Line(d, {0, 50}, {50, 0}));
  ASSERT_NE(0, bitmap);
  std::vector<BYTE> image(SK_GetFileSize(d));
  ASSERT_EQ(1, SK_SaveBrisel(d, '^', reinterpret_cast<char*>(image.data()), 0, static_cast<DWORD>(image.size())));
  HMGU loaded = SK_LoadBrisel(reinterpret_cast<const char*>(image.data()), '^', 0, static_cast<DWORD>(image.size()));
  ASSERT_NE(nullptr, loaded);
  // The record is copied out, so records of two containers can be compared after each has been
  // left.
  const auto record = [](HMGU h, WORD label) {
    ObjectRecord r;
    Inside(h, [&] { r = ReadRecord(ReadEntry(FindObject(label)).record); });
    return r;
  };
  // The source keeps its descriptor; only the loaded copy drops it.
  EXPECT_NE(0u, record(d, bitmap).descriptor());
  EXPECT_EQ(0u, record(loaded, bitmap).descriptor());
  for (WORD line : lines) {
    const ObjectRecord a = record(d, line), b = record(loaded, line);
    EXPECT_TRUE(std::equal(std::begin(a.raw), std::end(a.raw), std::begin(b.raw))) << line;
  }
  SK_DestroyBrisel(loaded);
}
