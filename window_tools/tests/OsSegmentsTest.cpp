// Segments: growable global blocks behind their 12-byte header.
#include "ostrel/OsFunctions.h"
#include "win32/ByteIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The three 32-bit values at the start of each block. Used and allocated both count the 12 header
// bytes, so an empty segment has used 12.
struct Header {
  UINT used, allocated, unit;
};

Header HeaderOf(HGLOBAL segment) {
  const auto* block = static_cast<const BYTE*>(GlobalLock(segment));
  tv::ByteReader reader(block, 12);
  // Braces evaluate their elements from left to right, so the three reads fill the fields in the
  // order of the block. The values are copied out before the block is unlocked.
  Header header{reader.U32(), reader.U32(), reader.U32()};
  GlobalUnlock(segment);
  return header;
}

std::string Contents(HGLOBAL segment) {
  const Header header = HeaderOf(segment);
  // Needs a valid header: a used size below 12 would wrap around in this unsigned subtraction.
  std::string bytes(header.used - 12, '\0');
  EXPECT_EQ(OS_ReadSeg(segment, 0, header.used - 12, bytes.data()), 1);
  return bytes;
}

// A segment holding the given bytes, unit 16.
HGLOBAL SegmentWith(const std::string& bytes) {
  HGLOBAL segment = OS_AllocSeg(16, 0);
  // Writing does not enlarge the block, so room is made first. Offset -1 means the end of the used
  // part: ten bytes need 12 + 10 = 22, rounded up to 32.
  EXPECT_EQ(OS_ResizeSeg(segment, -1, static_cast<UINT>(bytes.size())), 1);
  EXPECT_EQ(OS_WriteSeg(segment, -1, static_cast<UINT>(bytes.size()), bytes.data()), 1);
  return segment;
}

TEST(OsSegments, AllocationRoundsToTheUnitAndWritingAtTheEndGrowsTheUsedSize) {
  HGLOBAL segment = OS_AllocSeg(16, 20);
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(HeaderOf(segment).used, 32u);
  EXPECT_EQ(HeaderOf(segment).allocated, 48u);  // 32 is a multiple: a full unit more
  EXPECT_EQ(HeaderOf(segment).unit, 16u);
  EXPECT_GE(GlobalSize(segment), 48u);
  // 32 + 8 = 40 still fits the 48 allocated, so only the used size moves.
  EXPECT_EQ(OS_WriteSeg(segment, -1, 8, "12345678"), 1);
  EXPECT_EQ(HeaderOf(segment).used, 40u);
  std::string expected(20, '\0');  // zero-initialised
  expected.append("12345678");
  EXPECT_EQ(Contents(segment), expected);
  GlobalFree(segment);
}

TEST(OsSegments, AllocationRefusesMoreThanTheLimit) {
  EXPECT_EQ(OS_AllocSeg(16, 0xFFFF - 12 + 1), nullptr);
  HGLOBAL largest = OS_AllocSeg(16, 0xFFFF - 12);
  ASSERT_NE(largest, nullptr);
  // 65523 bytes plus the header are exactly 0xFFFF. Rounding to 16 would pass that, so the
  // allocation stops at the limit instead of the next multiple.
  EXPECT_EQ(HeaderOf(largest).allocated, 0xFFFFu);
  GlobalFree(largest);
  EXPECT_EQ(OS_AllocSeg(0, 10), nullptr);  // no unit to round by
}

TEST(OsSegments, WritingBeyondTheAllocationOrWithoutDataFails) {
  HGLOBAL segment = OS_AllocSeg(16, 0);  // used 12, allocated 16
  // 12 + 5 = 17 is one more than the 16 allocated, while the four bytes written at the end of this
  // test fill the block exactly.
  EXPECT_EQ(OS_WriteSeg(segment, 0, 5, "12345"), 0);
  EXPECT_EQ(OS_WriteSeg(segment, 0, 4, nullptr), 0);
  EXPECT_EQ(OS_WriteSeg(segment, -2, 1, "x"), 0);  // into the header
  EXPECT_EQ(OS_WriteSeg(segment, 0x7FFFFFFF, 1, "x"), 0);
  // In 32 bits 12 + 0xFFFFFFFF wraps to 11, which would look like a fitting end. The size has to
  // be checked without such a sum.
  EXPECT_EQ(OS_WriteSeg(segment, 0, 0xFFFFFFFF, "x"), 0);
  EXPECT_EQ(HeaderOf(segment).used, 12u);
  EXPECT_EQ(OS_WriteSeg(segment, 0, 4, "1234"), 1);
  GlobalFree(segment);
}

TEST(OsSegments, ResizeGrowsToTheNeedAndNeverShrinksBelowTheUsedSize) {
  HGLOBAL segment = SegmentWith("abcdefghij");  // used 22, allocated 32
  ASSERT_EQ(HeaderOf(segment).allocated, 32u);
  EXPECT_EQ(OS_ResizeSeg(segment, -1, 30), 1);  // need 52 -> 64
  EXPECT_EQ(HeaderOf(segment).allocated, 64u);
  EXPECT_EQ(OS_ResizeSeg(segment, -1, 4), 1);  // room enough: unchanged
  EXPECT_EQ(HeaderOf(segment).allocated, 64u);
  // Extra 0 asks the block to fit: to the used size at least, whatever the offset.
  EXPECT_EQ(OS_ResizeSeg(segment, 2, 0), 1);
  EXPECT_EQ(HeaderOf(segment).allocated, 32u);
  EXPECT_EQ(HeaderOf(segment).used, 22u);
  EXPECT_EQ(Contents(segment), "abcdefghij");
  EXPECT_GE(GlobalSize(segment), 32u);
  // An offset counts from behind the header: 12 + 30 + 10 = 52.
  EXPECT_EQ(OS_ResizeSeg(segment, 30, 10), 1);  // from an offset: need 52 -> 64
  EXPECT_EQ(HeaderOf(segment).allocated, 64u);
  EXPECT_EQ(OS_ResizeSeg(segment, -1, 0xFFFF), 0);  // above the limit
  EXPECT_EQ(HeaderOf(segment).allocated, 64u);
  GlobalFree(segment);
}

TEST(OsSegments, InflateOpensAGapAndCompressClosesIt) {
  HGLOBAL segment = SegmentWith("abcdef");  // used 18, allocated 32
  // Inflating already raises the used size from 18 to 21, so the write that follows only fills the
  // gap and adds nothing.
  EXPECT_EQ(OS_InflateSeg(segment, 2, 3), 1);
  EXPECT_EQ(OS_WriteSeg(segment, 2, 3, "XYZ"), 1);
  EXPECT_EQ(Contents(segment), "abXYZcdef");
  // Removes the four bytes "bXYZ" from offset 1 and moves "cdef" down.
  EXPECT_EQ(OS_CompressSeg(segment, 1, 4), 1);
  EXPECT_EQ(Contents(segment), "acdef");

  // At or behind the end nothing changes, as for a removal reaching the end.
  EXPECT_EQ(OS_InflateSeg(segment, -1, 4), 1);
  // A result of 1 does not mean that the size changed: 3 + 2 reaches the end of the five bytes,
  // and all five remain.
  EXPECT_EQ(OS_CompressSeg(segment, 3, 2), 1);
  EXPECT_EQ(Contents(segment), "acdef");

  // 17 used + 32 = 49 exceeds the 32 allocated. Removing six next would leave 17 - 6 = 11, less
  // than the header.
  EXPECT_EQ(OS_InflateSeg(segment, 0, 32), 0);   // more than the allocation holds
  EXPECT_EQ(OS_CompressSeg(segment, 0, 6), 0);   // below the header
  EXPECT_EQ(Contents(segment), "acdef");
  GlobalFree(segment);
}

TEST(OsSegments, ReadingTakesTheLastBytesAtMinusOneAndStaysInsideTheUsedPart) {
  HGLOBAL segment = SegmentWith("abcdef");
  char bytes[8] = {};
  EXPECT_EQ(OS_ReadSeg(segment, -1, 2, bytes), 1);
  EXPECT_EQ(std::string(bytes, 2), "ef");
  EXPECT_EQ(OS_ReadSeg(segment, 4, 2, bytes), 1);
  EXPECT_EQ(std::string(bytes, 2), "ef");
  // 5 + 2 = 7 passes the six bytes of content, although the allocation of 32 has room for it.
  EXPECT_EQ(OS_ReadSeg(segment, 5, 2, bytes), 0);
  EXPECT_EQ(OS_ReadSeg(segment, -1, 7, bytes), 0);
  EXPECT_EQ(OS_ReadSeg(segment, 0, 1, nullptr), 0);
  EXPECT_EQ(OS_ReadSeg(segment, 0x7FFFFFFF, 1, bytes), 0);
  EXPECT_EQ(OS_ReadSeg(segment, 0, 0xFFFFFFFF, bytes), 0);
  // Only -1 has a special meaning; other negative offsets are refused.
  EXPECT_EQ(OS_ReadSeg(segment, -3, 1, bytes), 0);
  GlobalFree(segment);
}

TEST(OsSegments, ABlockWhoseHeaderDoesNotFitItIsRefused) {
  // Claims 4000 bytes in a block of 16: nothing may be moved or read.
  std::vector<std::uint8_t> header;
  tv::ByteWriter writer(header);
  writer.U32(4000);
  writer.U32(4000);
  writer.U32(16);
  header.resize(16);
  HGLOBAL damaged = tv::GlobalBlockFromBytes(header, GMEM_MOVEABLE);
  char bytes[8];
  EXPECT_EQ(OS_ReadSeg(damaged, 0, 8, bytes), 0);
  // Offset 3000 lies within the claimed 4000 bytes, so only a comparison with the real size of the
  // block can refuse it.
  EXPECT_EQ(OS_WriteSeg(damaged, 3000, 1, "x"), 0);
  EXPECT_EQ(OS_InflateSeg(damaged, 0, 1), 0);
  EXPECT_EQ(OS_CompressSeg(damaged, 0, 1), 0);
  EXPECT_EQ(OS_ResizeSeg(damaged, -1, 1), 0);
  // Six bytes cannot even hold a header, so a read of no bytes fails as well.
  HGLOBAL tiny = tv::GlobalBlockFromBytes(std::vector<BYTE>(6, 0), GMEM_MOVEABLE);
  EXPECT_EQ(OS_ReadSeg(tiny, -1, 0, bytes), 0);
  EXPECT_EQ(OS_ReadSeg(nullptr, 0, 1, bytes), 0);
  GlobalFree(damaged);
  GlobalFree(tiny);
}

}  // namespace
