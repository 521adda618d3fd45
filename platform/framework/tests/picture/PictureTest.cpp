// OleLoadPicture over streams on global memory: sizes in HIMETRIC, Render,
// damaged bytes refused.
#include <afxwin.h>
#include <olectl.h>

#include "win32/ByteIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace picture_test {

namespace {

// A 24-bit BMP at 96 dpi (3780 pixels per metre): left half red, right half blue.
std::vector<std::uint8_t> Bmp(int width, int height) {
  // Rows are padded to a multiple of four bytes, as the BMP format requires: 100 pixels take 300
  // bytes and need no padding, while 5 pixels take 15 bytes in a stride of 16.
  const DWORD stride = ((DWORD(width) * 24 + 31) / 32) * 4;
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter out(bytes);
  out.U16(0x4D42);
  out.U32(14 + 40 + stride * height);
  out.U32(0);
  out.U32(14 + 40);
  out.U32(40);
  out.I32(width);
  // A positive height stores the bottom row first, but the rows are all alike, so the loop below
  // need not run backwards.
  out.I32(height);
  out.U16(1);
  out.U16(24);
  out.U32(BI_RGB);
  out.U32(0);
  out.I32(3780);
  out.I32(3780);
  out.U32(0);
  out.U32(0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      out.U8(left ? 0 : 255);  // blue
      out.U8(0);
      out.U8(left ? 255 : 0);  // red
    }
    for (DWORD pad = DWORD(width) * 3; pad < stride; ++pad) out.U8(0);
  }
  return bytes;
}

// The TRUE passed below hands the block to the stream, so the caller's last Release frees both and
// nobody calls GlobalFree.
IStream* StreamOf(const std::vector<std::uint8_t>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  return stream;
}

}  // namespace

TEST(OlePicture, A100PixelWideBitmapIs2646HimetricWide) {
  const auto bytes = Bmp(100, 50);
  IStream* stream = StreamOf(bytes);
  IPicture* picture = nullptr;
  ASSERT_EQ(OleLoadPicture(stream, LONG(bytes.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
  // The stream can go now: the picture is measured and drawn below without it.
  stream->Release();
  LONG width = 0, height = 0;
  SHORT type = 0;
  OLE_HANDLE handle = 0;
  picture->get_Width(&width);
  picture->get_Height(&height);
  picture->get_Type(&type);
  picture->get_Handle(&handle);
  // HIMETRIC is 2540 units to the inch: 100 * 2540 / 96 = 2645.8, rounded to 2646, and 50 pixels
  // give 1322.9, rounded to 1323.
  EXPECT_EQ(width, 2646);
  EXPECT_EQ(height, 1323);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  BITMAP info{};
  // The bitmap still belongs to the picture, so the test only looks at it and never deletes it.
  ASSERT_TRUE(GetObject(reinterpret_cast<HBITMAP>(std::uintptr_t(handle)), sizeof info, &info));
  EXPECT_EQ(info.bmWidth, 100);

  // Drawn upright at its size: red on the left, blue on the right.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, 100, 50);
  HGDIOBJ old = SelectObject(memory, target);
  // HIMETRIC runs upwards from the bottom edge, so the source starts at height and has a negative
  // extent.
  EXPECT_EQ(picture->Render(memory, 0, 0, 100, 50, 0, height, width, -height, nullptr), S_OK);
  EXPECT_EQ(GetPixel(memory, 10, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 90, 40), RGB(0, 0, 255));
  // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
  SelectObject(memory, old);
  DeleteObject(target);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(picture->Release(), 0u);
}

TEST(OlePicture, DamagedOrForeignBytesAreRefused) {
  const auto good = Bmp(8, 8);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
      {"not a bitmap", std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}},
  };
  auto offPastEnd = good;
  // The pixel offset is at bytes 10 to 13; 54 becomes 0xFFFF, far beyond the 246 bytes of this 8
  // by 8 bitmap.
  offPastEnd[10] = 0xFF, offPastEnd[11] = 0xFF;
  cases.push_back({"pixel offset past the end", offPastEnd});
  for (const Case& c : cases) {
    IStream* stream = StreamOf(c.bytes);
    // Starts as a non-null marker, so the null check below proves that the failed call cleared it.
    void* picture = reinterpret_cast<void*>(1);
    // A size of 0 means the whole stream is to be read.
    EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, &picture), CTL_E_INVALIDPICTURE) << c.what;
    EXPECT_EQ(picture, nullptr) << c.what;
    stream->Release();
  }
}

TEST(OlePicture, StreamsOnGlobalMemoryGrowAndSeek) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG n = 0;
  EXPECT_EQ(stream->Write("Tovren", 6, &n), S_OK);
  EXPECT_EQ(n, 6u);
  LARGE_INTEGER to{};
  to.QuadPart = 2;
  ULARGE_INTEGER at{};
  EXPECT_EQ(stream->Seek(to, STREAM_SEEK_SET, &at), S_OK);
  char text[8] = {};
  // Only four of the six bytes lie after position 2; a short read still succeeds, and the zeroed
  // buffer ends the string.
  EXPECT_EQ(stream->Read(text, 8, &n), S_OK);
  EXPECT_EQ(n, 4u);
  EXPECT_STREQ(text, "vren");
  HGLOBAL block = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
  // The block may be larger than what was written, hence at least 6; it stays the stream's to
  // free.
  EXPECT_GE(GlobalSize(block), 6u);
  to.QuadPart = -1;
  EXPECT_NE(stream->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
  stream->Release();
}

}  // namespace picture_test
