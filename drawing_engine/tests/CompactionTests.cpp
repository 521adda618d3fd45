// Compaction frees what destroyed objects owned and keeps the rest.
#include "Images.h"
#include "RenderTestSupport.h"

using namespace grafextest;
using namespace grafex;

TEST(Compaction, ADestroyedBitmapsDescriptorAndImageAreFreedALiveOneKept) {
  const std::string file = WriteBitmapFile(tvtest::Folder("pictures") + "/p.bmp", 2, 2, 1, 2, 3);
  Drawing d;
  POINT corners[2] = {{0, 20}, {20, 0}};
  const WORD gone = SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0);
  const WORD kept = SK_CreateObject(d, SK_BITMAP, 2, corners, const_cast<char*>(file.c_str()), 0, nullptr, 0);
  ASSERT_NE(0, gone * kept);
  SK_GetControl(d, 22, nullptr);  // makes the container the most recent one
  HGLOBAL goneDescriptor = static_cast<HGLOBAL>(SK_IMAGE_GetSegmentImage(1));
  HGLOBAL keptDescriptor = static_cast<HGLOBAL>(SK_IMAGE_GetSegmentImage(2));
  HGLOBAL goneImage = nullptr;
  Inside(d, [&] {
    goneImage = DescriptorImage(ReadRecord(ReadEntry(FindObject(gone)).record).descriptor());
  });
  ASSERT_NE(nullptr, goneDescriptor);
  ASSERT_NE(nullptr, goneImage);
  ASSERT_EQ(1, SK_DestroyObject(d, '"', gone, nullptr));
  EXPECT_EQ(kDescriptorSize, GlobalSize(goneDescriptor)) << "kept until compaction";

  Inside(d, [] { CompactContainer(); });
  EXPECT_EQ(0u, GlobalSize(goneDescriptor));
  EXPECT_EQ(0u, GlobalSize(goneImage));
  EXPECT_EQ(kDescriptorSize, GlobalSize(keptDescriptor));
  SK_GetControl(d, 22, nullptr);
  EXPECT_EQ(1u, SK_IMAGE_GetNombreImages());
  EXPECT_EQ(keptDescriptor, SK_IMAGE_GetSegmentImage(1));
  EXPECT_EQ(54u + 16u, SK_IMAGE_GetTailleImage(1));
}
