// The animation control with clips made here: uncompressed 24 and 8-bit
// and RLE8 frames played once with ACN_START and ACN_STOP, every frame
// compared, and damaged clips refused by the open.
#include "CommonTestSupport.h"

#include "win32/ByteIO.h"

#include <fstream>
#include <string>
#include <vector>

using namespace cctest;

namespace {

constexpr int kW = 16, kH = 12;
// The position in this table is the frame number and, in the 8-bit clips, also the palette index.
const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

enum class Kind { Rgb24, Pal8, Rle8 };

using Bytes = std::vector<std::uint8_t>;

// Writes a RIFF chunk: a four-character id, the size, the data. Odd data gets a zero byte to keep
// the next chunk on an even offset, and that byte is not counted in the size.
void Chunk(tv::ByteWriter& w, const char* id, const Bytes& data) {
  for (int i = 0; i < 4; ++i) w.U8(static_cast<std::uint8_t>(id[i]));
  w.U32(static_cast<std::uint32_t>(data.size()));
  for (auto b : data) w.U8(b);
  if (data.size() & 1) w.U8(0);
}

// Gives only the list type and its contents. The caller passes the result to Chunk with the id
// "LIST", which adds the header and size.
Bytes List(const char* type, const Bytes& body) {
  Bytes out;
  tv::ByteWriter w(out);
  for (int i = 0; i < 4; ++i) w.U8(static_cast<std::uint8_t>(type[i]));
  for (auto b : body) w.U8(b);
  return out;
}

// Makes the pixel data of one frame in a single colour, kColours[index], so that a test can tell
// from one pixel which frame is showing.
Bytes Frame(Kind kind, int index) {
  Bytes out;
  tv::ByteWriter w(out);
  const COLORREF c = kColours[index];
  if (kind == Kind::Rgb24) {
    // DIB rows are padded to a multiple of 4 bytes. With 16 pixels a row is 48 bytes and (48 + 3)
    // / 4 * 4 is 48 too, so the padding loop runs only if kW changes.
    const int stride = (kW * 3 + 3) / 4 * 4;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) w.U8(GetBValue(c)), w.U8(GetGValue(c)), w.U8(GetRValue(c));
      for (int p = kW * 3; p < stride; ++p) w.U8(0);
    }
  } else if (kind == Kind::Pal8) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) w.U8(static_cast<std::uint8_t>(index));
  } else {
    // The last frame ends after the lower half (rows are stored bottom up).
    for (int y = 0; y < kH; ++y) {
      // Six rows, y 0 to 5, are already written when this stops the last frame. The end-of-bitmap
      // pair 0, 1 leaves the upper six rows as frame 1 drew them.
      if (index == 2 && y == kH / 2) {
        w.U8(0), w.U8(1);
        break;
      }
      // One encoded run covers the row: 16 pixels of the palette index. The pair 0, 0 then ends
      // the line.
      w.U8(kW), w.U8(static_cast<std::uint8_t>(index));
      w.U8(0), w.U8(0);
    }
    if (index != 2) w.U8(0), w.U8(1);
  }
  return out;
}

// Builds a whole clip of three frames in memory, from the innermost chunks outwards, because each
// header needs the size of what it holds. The default compression stands for the one that suits
// the kind. Any other value goes into the format header alone and the frames stay as the kind
// makes them, which gives clips whose header and data disagree.
Bytes MakeAvi(Kind kind, std::uint32_t compression = 0xFFFFFFFF) {
  const int bits = kind == Kind::Rgb24 ? 24 : 8;
  if (compression == 0xFFFFFFFF) compression = kind == Kind::Rle8 ? 1 : 0;
  Bytes avih, strh, strf, strl, hdrl, movi, riff;
  {
    tv::ByteWriter w(avih);
    // Microseconds per frame: 40000 is 25 frames a second, which agrees with the scale 1 and rate
    // 25 in the stream header. The three frames last 120 ms.
    w.U32(40000);
    for (int i = 0; i < 3; ++i) w.U32(0);
    w.U32(3), w.U32(0), w.U32(1), w.U32(0), w.U32(kW), w.U32(kH);
    for (int i = 0; i < 4; ++i) w.U32(0);
  }
  {
    tv::ByteWriter w(strh);
    for (char ch : std::string("vidsDIB ")) w.U8(static_cast<std::uint8_t>(ch));
    w.U32(0), w.U16(0), w.U16(0), w.U32(0), w.U32(1), w.U32(25), w.U32(0), w.U32(3);
    w.U32(0), w.U32(0), w.U32(0), w.U16(0), w.U16(0), w.U16(kW), w.U16(kH);
  }
  {
    tv::ByteWriter w(strf);
    // A BITMAPINFOHEADER of 40 bytes. The 8-bit kinds declare 3 used colours, and exactly three
    // palette entries of four bytes follow, in blue, green, red order.
    w.U32(40), w.U32(kW), w.U32(kH), w.U16(1), w.U16(static_cast<std::uint16_t>(bits)), w.U32(compression);
    w.U32(0), w.U32(0), w.U32(0), w.U32(bits == 8 ? 3 : 0), w.U32(0);
    if (bits == 8)
      for (COLORREF c : kColours) w.U8(GetBValue(c)), w.U8(GetGValue(c)), w.U8(GetRValue(c)), w.U8(0);
  }
  Bytes strlBody;
  {
    tv::ByteWriter w(strlBody);
    Chunk(w, "strh", strh);
    Chunk(w, "strf", strf);
  }
  Bytes hdrlBody;
  {
    tv::ByteWriter w(hdrlBody);
    Chunk(w, "avih", avih);
    Chunk(w, "LIST", List("strl", strlBody));
  }
  Bytes moviBody;
  {
    tv::ByteWriter w(moviBody);
    // Stream 0 names its chunks "00dc" for compressed frames and "00db" for plain DIB frames.
    for (int i = 0; i < 3; ++i) Chunk(w, kind == Kind::Rle8 ? "00dc" : "00db", Frame(kind, i));
  }
  Bytes body;
  {
    tv::ByteWriter w(body);
    for (char ch : std::string("AVI ")) w.U8(static_cast<std::uint8_t>(ch));
    Chunk(w, "LIST", List("hdrl", hdrlBody));
    Chunk(w, "LIST", List("movi", moviBody));
  }
  tv::ByteWriter w(riff);
  Chunk(w, "RIFF", body);
  return riff;
}

// The stream is a temporary, closed at the end of its statement, so the file is complete before
// the path is handed to the control.
std::string Write(const Bytes& bytes, const std::string& name) {
  const std::string path = tvtest::Folder("clips") + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Reads the pixel in the middle column. The default row, 12 / 4 = 3, is in the upper half of a
// frame, and callers pass kH - 2 = 10 for the lower half. Pending painting is done first, or the
// pixel could belong to the frame before.
COLORREF Centre(HWND h, int y = kH / 4) {
  UpdateWindow(h);
  HDC dc = GetDC(h);
  const COLORREF c = GetPixel(dc, kW / 2, y);
  ReleaseDC(h, dc);
  return c;
}

class AnimateTest : public ControlTest {
 protected:
  HWND anim = nullptr;
  void SetUp() override {
    ControlTest::SetUp();
    anim = CreateChild(ANIMATE_CLASS, 0, 20, 20, 100, 100, 1001);
    ASSERT_NE(anim, nullptr);
  }
};

TEST_F(AnimateTest, EveryKindOfFramePlaysOnceWithStartAndStop) {
  struct Case {
    Kind kind;
    const char* name;
  } cases[] = {{Kind::Rgb24, "rgb24.avi"}, {Kind::Pal8, "pal8.avi"}, {Kind::Rle8, "rle8.avi"}};
  for (const Case& c : cases) {
    // The three clips share one control and one parent, so the codes of the clip before must go or
    // the exact comparison below would fail.
    TheParent().commands.clear();
    ASSERT_TRUE(Animate_Open(anim, Write(MakeAvi(c.kind), c.name).c_str())) << c.name;
    RECT rc;
    GetClientRect(anim, &rc);
    EXPECT_EQ(rc.right, kW) << "without ACS_CENTER the control takes the clip's size";
    for (int i = 0; i < 3; ++i) {
      // Frames are sought in rising order. The last RLE8 frame needs frame 1 beneath it for its
      // upper half to be green.
      Animate_Seek(anim, i);
      // The last RLE8 frame draws only the lower half over the frame before.
      const COLORREF top = c.kind == Kind::Rle8 && i == 2 ? kColours[1] : kColours[i];
      EXPECT_EQ(Centre(anim), top) << c.name << " frame " << i;
      EXPECT_EQ(Centre(anim, kH - 2), kColours[i]) << c.name << " frame " << i;
    }
    ASSERT_TRUE(Animate_Play(anim, 0, 0xFFFF, 1));
    EXPECT_TRUE(Animate_IsPlaying(anim));
    // ACN_STOP comes through the message queue after about 120 ms of playing, so messages are
    // pumped until both codes are in, for 2 seconds at the most.
    EXPECT_TRUE(PumpUntil([] { return TheParent().commands.size() >= 2; }, 2000));
    EXPECT_EQ(TheParent().commands, (std::vector<WORD>{ACN_START, ACN_STOP})) << c.name;
    EXPECT_FALSE(Animate_IsPlaying(anim));
    EXPECT_EQ(Centre(anim, kH - 2), kColours[2]) << "the last frame stays";
  }
  SavePng(TheParent().hwnd, "animate-last-frame");
}

TEST_F(AnimateTest, ForeverPlaysUntilStopped) {
  ASSERT_TRUE(Animate_Open(anim, Write(MakeAvi(Kind::Rgb24), "loop.avi").c_str()));
  ASSERT_TRUE(Animate_Play(anim, 0, 2, -1));
  // One pass takes 120 ms, so after 300 ms the clip must have started over at least twice to be
  // still playing.
  PumpFor(300);
  EXPECT_TRUE(Animate_IsPlaying(anim));
  EXPECT_TRUE(Animate_Stop(anim));
  EXPECT_EQ(TheParent().commands, (std::vector<WORD>{ACN_START, ACN_STOP}));
  EXPECT_FALSE(Animate_Play(anim, 2, 1, 1)) << "a backward range";
  EXPECT_FALSE(Animate_Play(anim, 0, 7, 1)) << "past the last frame";
}

TEST_F(AnimateTest, ClipFromAnAviResource) {
  ASSERT_TRUE(Animate_OpenEx(anim, GetModuleHandle(nullptr), MAKEINTRESOURCE(5002)));
  Animate_Seek(anim, 1);
  EXPECT_EQ(Centre(anim), RGB(0, 255, 0));
  EXPECT_FALSE(Animate_OpenEx(anim, GetModuleHandle(nullptr), MAKEINTRESOURCE(5003)));
  SavePng(anim, "animate-resource");
}

TEST_F(AnimateTest, DamagedAndCompressedClipsFailTheOpen) {
  const Bytes good = MakeAvi(Kind::Rgb24);
  // Gives a copy of the good clip with four bytes overwritten, lowest byte first as RIFF stores
  // its numbers. The good clip itself stays unchanged for the last open.
  auto withU32 = [&](size_t offset, std::uint32_t value) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return b;
  };
  // Finds the first place an id occurs. Adding 4 to it steps over the id to the size field of that
  // chunk, so "00db" leads to the size of frame 0.
  auto find = [&](const char* id) {
    const std::string s(good.begin(), good.end());
    return s.find(id);
  };
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.end() - 40)},
      {"riff size too big", withU32(4, 0x7FFFFFF0)},
      {"avih size past its list", withU32(find("avih") + 4, 0x10000)},
      {"frame size past movi", withU32(find("00db") + 4, 0xFFFFFFF0)},
      {"a compressed codec", MakeAvi(Kind::Rgb24, 0x47504A4D)},
      {"RLE8 on 24 bits", MakeAvi(Kind::Rgb24, 1)},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0}},
      {"empty", Bytes{}},
  };
  // Each case overwrites the same file and is opened on the same control, so an earlier failure
  // must not disturb the next open.
  for (const Case& c : cases) EXPECT_FALSE(Animate_Open(anim, Write(c.bytes, "bad.avi").c_str())) << c.what;
  EXPECT_FALSE(Animate_Play(anim, 0, 0xFFFF, 1)) << "nothing is open after a failed open";
  EXPECT_TRUE(Animate_Open(anim, Write(good, "good.avi").c_str()));
  EXPECT_TRUE(Animate_Close(anim));
}

TEST_F(AnimateTest, CentredTransparentClipShowsTheBackground) {
  HWND centred = CreateChild(ANIMATE_CLASS, ACS_CENTER | ACS_TRANSPARENT, 150, 20, 60, 60, 1002);
  ASSERT_TRUE(Animate_Open(centred, Write(MakeAvi(Kind::Rgb24), "centre.avi").c_str()));
  RECT rc;
  GetClientRect(centred, &rc);
  EXPECT_EQ(rc.right, 60) << "ACS_CENTER keeps the size";
  Animate_Seek(centred, 1);
  UpdateWindow(centred);
  HDC dc = GetDC(centred);
  // The 16 x 12 clip centred in 60 x 60 covers x 22 to 37 and y 24 to 35, so (30, 30) lies inside
  // it.
  EXPECT_EQ(GetPixel(dc, 30, 30), RGB(0, 255, 0));
  ReleaseDC(centred, dc);
  Animate_Seek(centred, 0);
  UpdateWindow(centred);
  dc = GetDC(centred);
  EXPECT_NE(GetPixel(dc, 30, 30), RGB(255, 0, 0)) << "the key colour shows the background";
  ReleaseDC(centred, dc);
}

}  // namespace
