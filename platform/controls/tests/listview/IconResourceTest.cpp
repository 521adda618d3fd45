// Icon directories and icon image records read by hand: the best image of
// a directory, an icon made from a record, and damaged ones refused; icon
// statics of one resource sharing its icon.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "../support/ControlTests.h"
#include "testsupport/MemoryCanvas.h"
#include "win32/ByteIO.h"

namespace {

// Builds icon directories and icon records byte by byte in memory and checks which of them the
// icon functions accept and what they make of them. Directory turns Entry rows into a group
// directory for the lookup tests, and Record writes one small image whose header fields a test can
// spoil one at a time. IconFromResources takes the full route through the module's resources, from
// group to identifier to icon. The last test moves on to static controls, which must show one
// shared icon handle.
struct Entry {
  int width, height, colors, bits;
  DWORD bytes;
  WORD id;
};

// Writes a 6-byte header and then 14 bytes an entry, the resource form, in which an entry ends
// with a 16-bit identifier. The lookup is given no length and has to rely on the count in the
// header, so the count is taken from the list and cannot be set wrong by a test.
std::vector<std::uint8_t> Directory(std::vector<Entry> entries, WORD type = 1, WORD reserved = 0) {
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  w.U16(reserved);
  w.U16(type);
  w.U16(WORD(entries.size()));
  for (const Entry& e : entries) {
    w.U8(std::uint8_t(e.width));
    w.U8(std::uint8_t(e.height));
    w.U8(std::uint8_t(e.colors));
    w.U8(0);
    w.U16(1);
    w.U16(WORD(e.bits));
    w.U32(e.bytes);
    w.U16(e.id);
  }
  return out;
}

TEST(IconDirectory, TheBestSizeAndDepthIsChosen) {
  struct Case {
    const char* name;
    int cx, cy;
    UINT flags;
    int expected;
  };
  const auto dir = Directory({{16, 16, 16, 4, 100, 1}, {32, 32, 0, 32, 100, 2}, {32, 32, 16, 4, 100, 3},
                              {48, 48, 0, 8, 100, 4}});
  // Identifiers 1 to 4 follow the order of the entries. Two entries are 32 x 32: a colour request
  // takes number 2 with its 32 bits, a monochrome one number 3 with its 16 colours.
  const Case cases[] = {
      {"16 x 16 asked", 16, 16, 0, 1},
      {"32 x 32 asked: the deepest", 32, 32, 0, 2},
      {"default size is 32", 0, 0, LR_DEFAULTSIZE, 2},
      {"monochrome prefers the fewest colours", 32, 32, LR_MONOCHROME, 3},
      {"40 x 40: the nearest, 48", 44, 44, 0, 4},
  };
  for (const Case& c : cases) {
    // The lookup takes a non-const pointer, so each case works on its own copy.
    auto bytes = dir;
    EXPECT_EQ(LookupIconIdFromDirectoryEx(bytes.data(), TRUE, c.cx, c.cy, c.flags), c.expected) << c.name;
  }
}

TEST(IconDirectory, DamagedDirectoriesAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    BOOL icon;
  };
  const Case cases[] = {
      {"reserved word not zero", Directory({{16, 16, 16, 4, 100, 1}}, 1, 7), TRUE},
      {"a cursor directory asked as icons", Directory({{16, 16, 16, 4, 100, 1}}, 2), TRUE},
      {"no entries", Directory({}), TRUE},
      {"an entry of no bytes", Directory({{16, 16, 16, 4, 0, 1}}), TRUE},
      {"an entry without identifier", Directory({{16, 16, 16, 4, 100, 0}}), TRUE},
      {"an unknown type", Directory({{16, 16, 16, 4, 100, 1}}, 3), TRUE},
  };
  // 0 is the lookup's answer for failure. The case is taken by value to give it writable bytes.
  for (auto c : cases) EXPECT_EQ(LookupIconIdFromDirectoryEx(c.bytes.data(), c.icon, 16, 16, 0), 0) << c.name;
  EXPECT_EQ(LookupIconIdFromDirectoryEx(nullptr, TRUE, 16, 16, 0), 0);
}

// The resource route: RT_GROUP_ICON, the chosen RT_ICON, the icon.
HICON IconFromResources(int size) {
  HMODULE module = GetModuleHandle(nullptr);
  HRSRC group = FindResource(module, MAKEINTRESOURCE(4001), RT_GROUP_ICON);
  if (!group) return nullptr;
  auto* dir = static_cast<PBYTE>(LockResource(LoadResource(module, group)));
  // The answer is the identifier of a second resource, the RT_ICON that holds the pixels.
  const int id = LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
  HRSRC image = FindResource(module, MAKEINTRESOURCE(id), RT_ICON);
  if (!image) return nullptr;
  auto* bits = static_cast<PBYTE>(LockResource(LoadResource(module, image)));
  // 0x00030000 is the format version these functions expect. Locked resource memory belongs to the
  // module, so there is nothing to free.
  return CreateIconFromResourceEx(bits, SizeofResource(module, image), TRUE, 0x00030000, size, size, 0);
}

TEST(IconImage, ResourceIconsOfBothSizesDrawTheirPixels) {
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    HICON icon = IconFromResources(size);
    ASSERT_NE(icon, nullptr);
    tvtest::MemoryCanvas canvas(40, 40, RGB(100, 100, 100));
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size; the untouched
    // pixel at size + 1 below confirms it.
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(100, 100, 100));  // transparent corner
    // The two images differ in colour here, so the wrong one stretched to the asked size would be
    // noticed.
    EXPECT_EQ(GetPixel(canvas.dc(), size - 1, size - 1), size == 16 ? RGB(0, 0, 255) : RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 5), size == 16 ? RGB(255, 0, 0) : RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), size + 1, 5), RGB(100, 100, 100));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObject(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, size);
    // GetIconInfo makes new bitmaps for the caller, which must be deleted apart from the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

// A 2 x 2 image of 24 bits, its header saying what the test wants.
std::vector<std::uint8_t> Record(LONG width, LONG height, WORD planes, WORD bits, DWORD compression, size_t cut = 0) {
  std::vector<std::uint8_t> out;
  tv::ByteWriter w(out);
  // The header is 40 bytes: 20 in the fields written here and 20 zero bytes after them.
  w.U32(40);
  w.I32(width);
  // The height counts colour rows and mask rows together, so an image 2 high says 4.
  w.I32(height);
  w.U16(planes);
  w.U16(bits);
  w.U32(compression);
  w.Zeros(20);
  w.Zeros(8 * 2);  // XOR rows: 2 pixels of 3 bytes, padded to 8
  w.Zeros(4 * 2);  // AND rows
  // The whole record is 40 + 16 + 8 = 64 bytes. A cut of 1 shortens the mask, and a cut of 24
  // leaves the header alone.
  out.resize(out.size() - cut);
  return out;
}

TEST(IconImage, DamagedRecordsAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    DWORD version;
  };
  const Case cases[] = {
      {"a sound record", Record(2, 4, 1, 24, BI_RGB), 0x00030000},  // control: accepted below
      {"odd double height", Record(2, 3, 1, 24, BI_RGB), 0x00030000},
      {"no height", Record(2, 0, 1, 24, BI_RGB), 0x00030000},
      {"negative width", Record(-2, 4, 1, 24, BI_RGB), 0x00030000},
      {"two planes", Record(2, 4, 2, 24, BI_RGB), 0x00030000},
      {"12 bits a pixel", Record(2, 4, 1, 12, BI_RGB), 0x00030000},
      {"compressed", Record(2, 4, 1, 24, BI_RLE8), 0x00030000},
      {"mask cut short", Record(2, 4, 1, 24, BI_RGB, 1), 0x00030000},
      {"header only", Record(2, 4, 1, 24, BI_RGB, 24), 0x00030000},
      {"an unknown format version", Record(2, 4, 1, 24, BI_RGB), 0x00010000},
      {"wider than 256", Record(300, 4, 1, 24, BI_RGB), 0x00030000},
  };
  // Only the first case is expected to succeed, so the sound record must stay at the top of the
  // table. It shows that the others fail for what was changed in them.
  bool first = true;
  for (auto c : cases) {
    HICON icon = CreateIconFromResourceEx(c.bytes.data(), DWORD(c.bytes.size()), TRUE, c.version, 0, 0, 0);
    if (first) {
      EXPECT_NE(icon, nullptr) << c.name;
      first = false;
    } else {
      EXPECT_EQ(icon, nullptr) << c.name;
    }
    if (icon) DestroyIcon(icon);
  }
  EXPECT_EQ(CreateIconFromResourceEx(nullptr, 10, TRUE, 0x00030000, 0, 0, 0), nullptr);
}

TEST(IconImage, CursorRecordsCarryTheirHotSpot) {
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter w(bytes);
  // A cursor resource has its hot spot, x and then y, in two words before the image record.
  w.U16(1);
  w.U16(0);
  const auto record = Record(2, 4, 1, 24, BI_RGB);
  w.Bytes(record.data(), record.size());
  HICON cursor = CreateIconFromResourceEx(bytes.data(), DWORD(bytes.size()), FALSE, 0x00030000, 0, 0, 0);
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 1u);
  EXPECT_EQ(info.yHotspot, 0u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(cursor);
}

class IconStatic : public ctltest::ControlTest {};

// Icon statics that name one icon resource (as a dialog template's do)
// show the one shared icon LoadIcon gives, decoded once; a static that
// goes leaves it to the others.
TEST_F(IconStatic, StaticsOfOneResourceShareItsIcon) {
  HMODULE module = GetModuleHandle(nullptr);
  // 0xFF marks an ordinal, and the next two bytes are its low and high halves: 0x0FA1 is 4001.
  const char name[] = {'\xFF', '\xA1', '\x0F', 0};  // the ordinal 4001, as a template gives it
  auto make = [&](int id, int x) {
    return CreateWindowEx(0, "Static", name, WS_CHILD | WS_VISIBLE | SS_ICON, x, 10, 40, 40, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
  };
  HWND first = make(2271, 10), second = make(2272, 60);
  ASSERT_TRUE(first && second);
  const LRESULT icon = SendMessage(first, STM_GETICON, 0, 0);
  ASSERT_NE(icon, 0);
  // Equal handles, not merely equal pictures, show that the icon is shared.
  EXPECT_EQ(SendMessage(second, STM_GETICON, 0, 0), icon);
  EXPECT_EQ(reinterpret_cast<LRESULT>(LoadIcon(module, MAKEINTRESOURCE(4001))), icon);
  DestroyWindow(first);
  UpdateWindow(parent);
  HDC hdc = GetDC(second);
  EXPECT_EQ(GetPixel(hdc, 3, 5), RGB(0, 200, 0)) << "the 32-pixel picture, still drawn";
  ReleaseDC(second, hdc);
}

}  // namespace
