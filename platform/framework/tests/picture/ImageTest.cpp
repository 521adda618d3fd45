// CImage and OleLoadPicture over the decoder set: BMP, PNG, JPEG and GIF
// files written at test time, their sizes and pixels, damaged files
// refused, the open dialog's filter, drawing into a memory context.
#include <afxwin.h>
#include <atlimage.h>
#include <olectl.h>

#include "gdi/GdiSupport.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The sides differ, so an exchange of width and height would show in the size checks. Columns 0 to
// 7 are red and 8 to 15 blue in each row.
constexpr int kWidth = 16;
constexpr int kHeight = 8;
using Bytes = std::vector<std::uint8_t>;

// Every test image: left half red, right half blue.
bool IsLeft(int x) { return x < kWidth / 2; }

// An uncompressed 24-bit file: 14 bytes of file header, 40 of info header, then the rows. The
// positive height means bottom-up rows, which makes no difference here as all rows are alike.
Bytes Bmp() {
  // Rows are padded to four bytes: (16 * 24 + 31) / 32 = 12 double words, so 48 bytes. That is
  // exactly 16 * 3, so the padding loop below adds nothing at this width.
  const DWORD stride = ((DWORD(kWidth) * 24 + 31) / 32) * 4;
  Bytes bytes;
  tv::ByteWriter out(bytes);
  out.U16(0x4D42);
  out.U32(14 + 40 + stride * kHeight);
  out.U32(0);
  // Where the pixels start, 54, stored at bytes 10 to 13; the damaged-file test overwrites the
  // first two of them.
  out.U32(14 + 40);
  out.U32(40);
  out.I32(kWidth);
  out.I32(kHeight);
  out.U16(1);
  out.U16(24);
  out.U32(BI_RGB);
  for (int i = 0; i < 5; ++i) out.U32(0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Pixels are stored blue, green, red.
      out.U8(IsLeft(x) ? 0 : 255);
      out.U8(0);
      out.U8(IsLeft(x) ? 255 : 0);
    }
    for (DWORD pad = DWORD(kWidth) * 3; pad < stride; ++pad) out.U8(0);
  }
  return bytes;
}

// gdk-pixbuf's saver of a format ("png", "jpeg") over the test image.
Bytes Saved(const char* type) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kWidth, kHeight);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  // The library may pad its rows, so they are addressed by its own stride and not by width * 3.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      guchar* p = pixels + y * stride + x * 3;
      p[0] = IsLeft(x) ? 255 : 0;
      p[1] = 0;
      p[2] = IsLeft(x) ? 0 : 255;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr));
  // Copied before the library's buffer is freed, so the caller owns plain bytes.
  Bytes bytes(buffer, buffer + size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

// gdk-pixbuf writes no GIF: a two-colour one by hand, its LZW codes all
// three bits wide (a clear code before every pixel keeps the table empty).
Bytes Gif() {
  Bytes bytes;
  tv::ByteWriter out(bytes);
  for (char c : std::string("GIF89a")) out.U8(std::uint8_t(c));
  out.U16(kWidth);
  out.U16(kHeight);
  out.U8(0x81);  // global colour table of 4 entries
  out.U8(0);
  out.U8(0);
  const std::uint8_t colors[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0};
  for (std::uint8_t c : colors) out.U8(c);
  out.U8(0x2C);
  out.U16(0);
  out.U16(0);
  out.U16(kWidth);
  out.U16(kHeight);
  out.U8(0);
  // Codes start one bit wider than this size, so three bits; 0 to 3 are the colours.
  out.U8(2);  // minimum code size: clear 4, end 5
  Bytes data;
  std::uint32_t acc = 0;
  int bits = 0;
  // Packs codes from the lowest bit up and emits each full byte. The codes 4, 0, 4 give 4 + (0 <<
  // 3) + (4 << 6) = 260: byte 0x04 goes out and a 1 stays as the first bit of the next byte.
  auto put = [&](std::uint32_t code) {
    acc |= code << bits;
    bits += 3;
    while (bits >= 8) {
      data.push_back(std::uint8_t(acc));
      acc >>= 8;
      bits -= 8;
    }
  };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      put(4);
      put(IsLeft(x) ? 0 : 1);
    }
  }
  put(5);
  // 128 pixels at two codes each plus the end code are 257 codes or 771 bits: 96 full bytes, and
  // three bits left over that would be lost without this.
  if (bits > 0) data.push_back(std::uint8_t(acc));
  // Image data goes out in blocks led by a length byte, hence at most 255 each; the 97 bytes here
  // fit into one. The zero length after the loop ends the chain.
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    out.U8(std::uint8_t(n));
    for (size_t i = 0; i < n; ++i) out.U8(data[at + i]);
  }
  out.U8(0);
  out.U8(0x3B);
  return bytes;
}

// The checksum PNG chunks carry, taken bit by bit. The subtraction turns the lowest bit into a
// mask: 1 becomes all ones and applies the polynomial, 0 becomes zero and leaves only the shift.
std::uint32_t crc32_of(const std::uint8_t* data, size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The caller releases the stream, and the block is freed with it because of the TRUE. For no bytes
// a one-byte block is allocated and the stream then cut to zero, so the decoders meet a truly
// empty stream.
IStream* StreamOf(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
  if (bytes.empty()) {
    ULARGE_INTEGER zero{};
    stream->SetSize(zero);
  }
  return stream;
}

std::string WriteFile(const std::string& name, const Bytes& bytes) {
  const std::string path = tvtest::Folder("tmp") + "/" + name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned. A file of the same name is replaced.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// Compares channel by channel, the limit included; a tolerance of 0 demands equality. The channels
// become int first so that the differences can be negative.
bool Near(COLORREF actual, COLORREF wanted, int tolerance) {
  return std::abs(int(GetRValue(actual)) - int(GetRValue(wanted))) <= tolerance &&
         std::abs(int(GetGValue(actual)) - int(GetGValue(wanted))) <= tolerance &&
         std::abs(int(GetBValue(actual)) - int(GetBValue(wanted))) <= tolerance;
}

// The pixel of a loaded 32-bit image, read from its bits.
COLORREF BitsPixel(const CImage& image, int x, int y) {
  // The pitch is signed, so this finds row y counted from the top in bottom-up images too. The
  // factor of four below holds for 32-bit images only.
  const auto* row = static_cast<const std::uint8_t*>(image.GetBits()) + y * image.GetPitch();
  return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
}

// A memory context on a white 32-bit section, and the PNG of it.
struct Canvas {
  Canvas(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    // The negative height makes the section top-down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  void SavePng(const std::string& name) const {
    // A failed assertion here leaves only this method; the calling test goes on.
    ASSERT_TRUE(tv::SaveDCPng(dc, tvtest::Folder("tmp") + "/" + name));
  }
  int width, height;
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
};

// One row of the table the loading tests run over: the name serves as file extension and trace
// text, and make builds the file's bytes anew at each call.
struct Format {
  const char* name;
  Bytes (*make)();
  int tolerance;  // JPEG is lossy
};

const Format kFormats[] = {
    {"bmp", Bmp, 0},
    {"png", [] { return Saved("png"); }, 0},
    {"jpg", [] { return Saved("jpeg"); }, 48},
    {"gif", Gif, 0},
};

}  // namespace

TEST(Image, EveryFormatLoadsFromFileAndStreamWithItsSizeAndPixels) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const Bytes bytes = format.make();
    CImage fromFile;
    ASSERT_EQ(fromFile.Load(WriteFile(std::string("test.") + format.name, bytes).c_str()), S_OK);
    CImage fromStream;
    IStream* stream = StreamOf(bytes);
    ASSERT_EQ(fromStream.Load(stream), S_OK);
    // Released before any pixel is read, so the image must hold its own copy of the pixels by
    // then.
    stream->Release();
    for (const CImage* image : {&fromFile, &fromStream}) {
      EXPECT_FALSE(image->IsNull());
      EXPECT_EQ(image->GetWidth(), kWidth);
      EXPECT_EQ(image->GetHeight(), kHeight);
      EXPECT_EQ(image->GetBPP(), 32);
      // A positive pitch: whatever the file's row order, the loaded image is top-down.
      EXPECT_EQ(image->GetPitch(), kWidth * 4);
      // Both points lie well inside their halves, away from the seam where lossy compression mixes
      // the colours.
      EXPECT_TRUE(Near(BitsPixel(*image, 1, 1), RGB(255, 0, 0), format.tolerance));
      EXPECT_TRUE(Near(BitsPixel(*image, kWidth - 2, kHeight - 2), RGB(0, 0, 255), format.tolerance));
    }
  }
}

TEST(Image, EveryFormatLoadsAsAPictureInHimetric) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const Bytes bytes = format.make();
    IStream* stream = StreamOf(bytes);
    IPicture* picture = nullptr;
    ASSERT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
    stream->Release();
    LONG width = 0, height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // Himetric units are hundredths of a millimetre, 2540 to the inch: 16 * 2540 / 96 = 423.3 and
    // 8 * 2540 / 96 = 211.7, each rounded to the nearest.
    EXPECT_EQ(width, 423);  // 16 pixels at 96 dpi
    EXPECT_EQ(height, 212);
    Canvas canvas(kWidth, kHeight);
    // Himetric y runs upwards, so the source starts at the full height and extends by a negative
    // one; otherwise the picture would come out upside down.
    EXPECT_EQ(picture->Render(canvas.dc, 0, 0, kWidth, kHeight, 0, height, width, -height, nullptr), S_OK);
    EXPECT_TRUE(Near(GetPixel(canvas.dc, 1, 1), RGB(255, 0, 0), format.tolerance));
    EXPECT_TRUE(Near(GetPixel(canvas.dc, kWidth - 2, kHeight - 2), RGB(0, 0, 255), format.tolerance));
    picture->Release();
  }
}

TEST(Image, DamagedOrForeignFilesAreRefused) {
  auto cut = [](Bytes bytes, size_t keep) {
    // The minimum keeps a cut from lengthening short input with zeros.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
  };
  Bytes badOffset = Bmp();
  // The pixel offset becomes 65535, far behind the end of the 438-byte file.
  badOffset[10] = 0xFF;
  badOffset[11] = 0xFF;
  Bytes badPngData = Saved("png");
  // The signature and header chunk in front and the 12-byte end chunk stay intact, so the refusal
  // has to come from the data between them.
  for (size_t i = 40; i < badPngData.size() - 12; ++i) badPngData[i] ^= 0x5A;
  // A PNG whose header announces 40000 x 40000 pixels (its checksum mended).
  Bytes huge = Saved("png");
  // Width and height stand at bytes 16 and 20, highest byte first: 0x9C40 is 40000.
  for (int at : {16, 20}) {
    huge[at] = 0;
    huge[at + 1] = 0;
    huge[at + 2] = 0x9C;
    huge[at + 3] = 0x40;
  }
  // The checksum covers the chunk's type and data, 4 + 13 bytes from byte 12, and is stored
  // highest byte first at byte 29. Left stale, it would get the file refused before its size
  // mattered.
  const guint32 crc = guint32(crc32_of(huge.data() + 12, 17));
  for (int i = 0; i < 4; ++i) huge[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
  // A JPEG whose frame announces 40000 x 40000 pixels.
  Bytes hugeJpeg = Saved("jpeg");
  // Walks the segments after the two-byte start marker until the baseline frame. The bound keeps
  // at + 8, the last byte written, inside the data.
  for (size_t at = 2; at + 9 < hugeJpeg.size();) {
    if (hugeJpeg[at + 1] == 0xC0) {
      hugeJpeg[at + 5] = hugeJpeg[at + 7] = 0x9C;
      hugeJpeg[at + 6] = hugeJpeg[at + 8] = 0x40;
      break;
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 is
    // followed by one at 20.
    at += 2 + (size_t(hugeJpeg[at + 2]) << 8 | hugeJpeg[at + 3]);
  }
  Bytes hugeGif = Gif();
  // GIF stores the lowest byte first, so 40000 is 0x40, 0x9C, for the width at 6 and the height at
  // 8.
  hugeGif[6] = hugeGif[8] = 0x40;
  hugeGif[7] = hugeGif[9] = 0x9C;
  const Bytes cases[] = {
      huge,
      hugeJpeg,
      hugeGif,
      {},
      {'B', 'M'},
      badOffset,
      cut(Bmp(), 60),
      cut(Saved("png"), 30),
      badPngData,
      cut(Saved("jpeg"), 20),
      cut(Gif(), 13),
      {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
  };
  int index = 0;
  for (const Bytes& bytes : cases) {
    // The trace number is the position in the table above, counted from 0.
    SCOPED_TRACE(index++);
    CImage image;
    // The image starts out filled, so the null check after the failed load proves that the old
    // bitmap was dropped and not kept.
    image.Create(4, 4, 32);
    IStream* stream = StreamOf(bytes);
    EXPECT_EQ(image.Load(stream), E_FAIL);
    stream->Release();
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.Load(WriteFile("damaged", bytes).c_str()), E_FAIL);
    stream = StreamOf(bytes);
    // A non-null start value shows that the failing call itself writes null.
    void* picture = reinterpret_cast<void*>(1);
    EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, &picture), CTL_E_INVALIDPICTURE);
    EXPECT_EQ(picture, nullptr);
    stream->Release();
  }
  CImage image;
  EXPECT_EQ(image.Load((tvtest::Folder("tmp") + "/missing.png").c_str()), E_FAIL);
}

TEST(Image, ImporterFilterListsTheDecodersNotExcluded) {
  CString filter;
  CSimpleArray<GUID> types;
  ASSERT_EQ(CImage::GetImporterFilterString(filter, types, nullptr,
                                            CImage::excludeEMF | CImage::excludeWMF | CImage::excludeIcon),
            S_OK);
  // Each entry is a description and its patterns, split by the separator, and a doubled separator
  // ends the list. The types come in the same order, one for each entry.
  EXPECT_STREQ(LPCTSTR(filter),
               "BMP (*.BMP;*.DIB;*.RLE)|*.BMP;*.DIB;*.RLE|JPEG (*.JPG;*.JPEG;*.JPE;*.JFIF)|*.JPG;*.JPEG;*.JPE;*.JFIF|"
               "GIF (*.GIF)|*.GIF|PNG (*.PNG)|*.PNG||");
  ASSERT_EQ(types.GetSize(), 4);
  EXPECT_EQ(types[0].Data1, 0xB96B3CABu);  // ImageFormatBMP
  EXPECT_EQ(types[3].Data1, 0xB96B3CAFu);  // ImageFormatPNG

  CString withAll;
  CSimpleArray<GUID> allTypes;
  // These flags leave out only GIF and JPEG. EMF, WMF and icons are not excluded here, yet they do
  // not appear, as the list holds only formats there is a decoder for.
  CImage::GetImporterFilterString(withAll, allTypes, "All Image Files", CImage::excludeGIF | CImage::excludeJPEG, ';');
  // With ';' as separator the entries are split by the same character that joins the patterns
  // within them.
  EXPECT_STREQ(LPCTSTR(withAll),
               "All Image Files;*.BMP;*.DIB;*.RLE;*.PNG;BMP (*.BMP;*.DIB;*.RLE);*.BMP;*.DIB;*.RLE;PNG (*.PNG);*.PNG;;");
  ASSERT_EQ(allTypes.GetSize(), 3);
  EXPECT_EQ(allTypes[0].Data1, 0u);  // the all-files entry
}

TEST(Image, DrawsStretchedAndCroppedIntoAMemoryContext) {
  CImage image;
  IStream* stream = StreamOf(Saved("png"));
  ASSERT_EQ(image.Load(stream), S_OK);
  stream->Release();
  Canvas canvas(80, 40);
  EXPECT_TRUE(image.Draw(canvas.dc, 0, 0));                                  // at its size
  EXPECT_TRUE(image.Draw(canvas.dc, CRect(20, 0, 52, 16)));                  // stretched twice
  EXPECT_TRUE(image.Draw(canvas.dc, CRect(56, 0, 64, 8), CRect(8, 0, 16, 8)));  // its blue half
  EXPECT_TRUE(image.BitBlt(canvas.dc, 0, 20));
  EXPECT_TRUE(image.StretchBlt(canvas.dc, 20, 20, 60, 20));
  canvas.SavePng("image-draw.png");
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(255, 0, 0));
  // The first drawing covers columns 0 to 15, so column 17 is still the white ground.
  EXPECT_EQ(GetPixel(canvas.dc, 17, 1), RGB(255, 255, 255));
  // Each source column fills two: column 7, the last red one, lands on 34 and 35, and column 8 on
  // 36 and 37. The two checks thus pin the seam to within a pixel.
  EXPECT_EQ(GetPixel(canvas.dc, 35, 14), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 37, 14), RGB(0, 0, 255));
  // The cropped drawing starts with source column 8, so its very first column is blue.
  EXPECT_EQ(GetPixel(canvas.dc, 56, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 21), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 78, 38), RGB(0, 0, 255));
  // GetDC nests: the image stays selected until the last ReleaseDC.
  HDC first = image.GetDC();
  EXPECT_EQ(image.GetDC(), first);
  image.ReleaseDC();
  // One of the two GetDC calls is still open here, so the context must still show the image.
  EXPECT_EQ(GetPixel(first, 1, 1), RGB(255, 0, 0));
  image.ReleaseDC();
}

TEST(Image, CreateAttachAndDetach) {
  CImage image;
  EXPECT_FALSE(image.Create(0, 4, 32));
  // Seven bits per pixel is no bitmap format; the zero width above is refused in the same way.
  EXPECT_FALSE(image.Create(4, 4, 7));
  ASSERT_TRUE(image.Create(5, 3, 24));
  EXPECT_EQ(image.GetBPP(), 24);
  // 5 * 24 = 120 bits need four double words, 16 bytes; the sign tells that the rows run upwards
  // in memory.
  EXPECT_EQ(image.GetPitch(), -16);  // bottom-up, rows padded to four bytes
  // Creating again replaces the first bitmap. A negative height asks for top-down rows, hence the
  // positive pitch: 40 bits round up to 8 bytes.
  ASSERT_TRUE(image.Create(5, -3, 8));
  EXPECT_EQ(image.GetPitch(), 8);
  // Detach hands the bitmap over without deleting it, so it can be attached to the other image,
  // which then reports the height as 3 without the sign.
  HBITMAP bitmap = image.Detach();
  EXPECT_TRUE(image.IsNull());
  CImage other;
  other.Attach(bitmap);
  EXPECT_EQ(HBITMAP(other), bitmap);
  EXPECT_EQ(other.GetWidth(), 5);
  EXPECT_EQ(other.GetHeight(), 3);
}

TEST(Image, TransparentPixelsAreBlendedOverTheDestination) {
  // Left half fully transparent black, right half red at half opacity.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, kWidth, kHeight);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      guchar* p = pixels + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 4;
      p[0] = IsLeft(x) ? 0 : 255;
      p[1] = p[2] = 0;
      p[3] = IsLeft(x) ? 0 : 128;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr));
  const Bytes bytes(buffer, buffer + size);
  g_free(buffer);
  g_object_unref(pixbuf);

  CImage image;
  IStream* stream = StreamOf(bytes);
  ASSERT_EQ(image.Load(stream), S_OK);
  stream->Release();
  Canvas canvas(40, 20);
  EXPECT_TRUE(image.Draw(canvas.dc, 2, 2));
  // Stretched to twice the width only, so that blending is tested on the scaling path too.
  EXPECT_TRUE(image.Draw(canvas.dc, CRect(2, 11, 34, 19)));
  EXPECT_TRUE(image.BitBlt(canvas.dc, 22, 2));  // copied as it is: black where transparent
  canvas.SavePng("image-alpha.png");
  EXPECT_EQ(GetPixel(canvas.dc, 3, 3), RGB(255, 255, 255));
  // Half opacity over white: red stays 255, while green and blue keep 255 * (255 - 128) / 255 =
  // 127 of the ground. The tolerance of 1 allows for rounding.
  EXPECT_TRUE(Near(GetPixel(canvas.dc, 15, 3), RGB(255, 127, 127), 1));
  // Column 30 comes from source column (30 - 2) / 2 = 14, in the red half; column 4 below comes
  // from column 1, in the transparent half.
  EXPECT_TRUE(Near(GetPixel(canvas.dc, 30, 12), RGB(255, 127, 127), 1));
  EXPECT_EQ(GetPixel(canvas.dc, 4, 12), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(canvas.dc, 23, 3), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(255, 255, 255));
}
