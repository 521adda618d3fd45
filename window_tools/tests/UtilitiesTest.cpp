// The window tools' small free functions: registry values and sub-keys,
// packed records (bounded and not), resource blocks, sounds, a centred
// bitmap, the user's date and time, and what the library's start-up leaves.
#include <gtest/gtest.h>

#include "RegFixture.h"
#include "SoundRecorder.h"
#include "ostrel/OsFunctions.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kPlan[] = "Software\\Quenor\\TovrenPlan";

TEST(OsRegistry, ReadsTheInstallationFolderThatSetupImported) {
  ASSERT_TRUE(ostreltest::ImportRegFixture("install.reg"));
  char path[256] = "";
  // The size goes in as the buffer's capacity and comes out as the length of the value.
  DWORD type = 0, size = sizeof path;
  ASSERT_EQ(OS_GetRegistryValue(HKEY_LOCAL_MACHINE, kPlan, "MainPath", &type, path, &size), 1);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(path, "/opt/tovren/Blåbær");
  // The length counts bytes and includes the closing zero, just as sizeof does for the literal.
  EXPECT_EQ(size, sizeof "/opt/tovren/Blåbær");
  // The successful call left the value's length here, so the capacity is put back before the next
  // one.
  size = sizeof path;
  EXPECT_EQ(OS_GetRegistryValue(HKEY_LOCAL_MACHINE, kPlan, "Missing", &type, path, &size), 0);
  EXPECT_EQ(OS_GetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Nobody", "MainPath", &type, path, &size), 0);
}

TEST(OsRegistry, WritesValuesCreatingTheKey) {
  const DWORD filter = 42;
  ASSERT_EQ(OS_SetRegistryValue(HKEY_CURRENT_USER, "Software\\Quenor\\Test\\Grid", "Step", REG_DWORD,
                                reinterpret_cast<const BYTE*>(&filter), sizeof filter),
            1);
  DWORD type = 0, value = 0, size = sizeof value;
  ASSERT_EQ(OS_GetRegistryValue(HKEY_CURRENT_USER, "Software\\Quenor\\Test\\Grid", "Step", &type, &value, &size), 1);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 42u);
}

TEST(OsRegistry, EnumeratesSubKeysIntoABufferOfTheGivenCapacity) {
  const char kFilters[] = "Software\\Quenor\\Test\\Filters";
  for (const char* name : {"Alpha", "Be", "Gamma"}) {
    const std::string key = std::string(kFilters) + "\\" + name;
    // Setting a value is enough to make the sub-key. The size of 2 covers the character and its
    // closing zero.
    ASSERT_EQ(OS_SetRegistryValue(HKEY_CURRENT_USER, key.c_str(), "x", REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), 1);
  }
  // Each name ends with a zero and one more zero closes the list: 6 + 3 + 6 + 1 = 16 bytes. The
  // length is given explicitly, because the string would otherwise end at the first zero.
  const std::string expected("Alpha\0Be\0Gamma\0\0", 16);
  char buffer[64];
  int size = sizeof buffer;
  ASSERT_EQ(OS_GetRegistryEnumSubKeys(HKEY_CURRENT_USER, kFilters, buffer, &size), 1);
  EXPECT_EQ(size, 16);
  EXPECT_EQ(std::string(buffer, 16), expected);

  // Too small: nothing written, the bytes needed told.
  char small[15];
  // The buffer is one byte short of the 16 needed. The filling shows whether a refused call wrote
  // even a part of the list.
  std::memset(small, 'x', sizeof small);
  size = sizeof small;
  EXPECT_EQ(OS_GetRegistryEnumSubKeys(HKEY_CURRENT_USER, kFilters, small, &size), 0);
  EXPECT_EQ(size, 16);
  EXPECT_EQ(std::string(small, sizeof small), std::string(sizeof small, 'x'));
  // A null buffer with capacity 0 asks only for the size; the call returns 0 but tells the 16
  // bytes to provide.
  size = 0;
  EXPECT_EQ(OS_GetRegistryEnumSubKeys(HKEY_CURRENT_USER, kFilters, nullptr, &size), 0);
  EXPECT_EQ(size, 16);
  // Exactly the needed capacity is enough.
  size = 16;
  EXPECT_EQ(OS_GetRegistryEnumSubKeys(HKEY_CURRENT_USER, kFilters, buffer, &size), 1);

  // A key without sub-keys gives the one closing zero; a missing key nothing.
  size = sizeof buffer;
  ASSERT_EQ(OS_GetRegistryEnumSubKeys(HKEY_CURRENT_USER, (std::string(kFilters) + "\\Be").c_str(), buffer, &size), 1);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(OS_GetRegistryEnumSubKeys(HKEY_LOCAL_MACHINE, "Software\\Nobody", buffer, &size), 0);
}

TEST(OsDispatchMem, UnpacksTheFieldsOfAFormat) {
  // Little-endian: 4 bytes for the number 1, 2 bytes for the number 2, then "AB" with its zero, 9
  // bytes in all. The last byte lies behind the fields and must not be counted.
  const BYTE record[] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x41, 0x42, 0x00, 0xEE};
  // An "l" reads the same 4 bytes as a "d". An "x" takes neither bytes nor an argument, so the
  // same three pointers fit all formats.
  for (const char* format : {"dws", "dxws", "lws"}) {
    DWORD d = 0;
    WORD w = 0;
    char* s = nullptr;
    EXPECT_EQ(OS_DispatchMem(record, format, &d, &w, &s), 9) << format;
    EXPECT_EQ(d, 1u);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(s, reinterpret_cast<const char*>(record + 6)) << "a pointer into the record";
    EXPECT_STREQ(s, "AB");
    DWORD e = 0;
    w = 0, s = nullptr;
    EXPECT_EQ(OS_DispatchMemEx(record, record + sizeof record, format, &e, &w, &s), 9) << format;
    EXPECT_EQ(e, 1u);
    EXPECT_EQ(w, 2u);
    EXPECT_STREQ(s, "AB");
  }
  // A string without its terminator within 200 characters.
  std::vector<BYTE> longText(260, 'a');
  char* s = nullptr;
  EXPECT_EQ(OS_DispatchMem(longText.data(), "s", &s), 0);
  // Index 199 is the last place where the closing zero is still found: 199 characters and the zero
  // make 200 bytes.
  longText[199] = 0;
  EXPECT_EQ(OS_DispatchMem(longText.data(), "s", &s), 200);
  EXPECT_EQ(OS_DispatchMem(nullptr, "d", &s), 0);
}

TEST(OsDispatchMem, TheBoundedFormReadsNothingAtOrPastTheEnd) {
  const BYTE record[] = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x41, 0x42, 0x00};
  struct Case {
    size_t length;
    const char* format;
    WORD expected;
  };
  // The table cuts the 9-byte record at different places. With 8 bytes the string has lost its
  // zero and with 5 the second number is halved, so the whole call gives 0, not the bytes of the
  // fields that did fit. With 6 bytes "dw" ends exactly at the limit and is accepted.
  const std::vector<Case> cases = {
      {9, "dws", 9}, {8, "dws", 0}, {6, "dws", 0}, {6, "dw", 6}, {5, "dw", 0},
      {3, "d", 0},   {4, "d", 4},   {1, "w", 0},   {0, "w", 0},  {0, "x", 0},
  };
  for (const auto& c : cases) {
    DWORD d = 0;
    WORD w = 0;
    char* s = nullptr;
    void* fields[3] = {&d, &w, &s};
    void* first = fields[0];
    // The first pointer has to match the first field of the format. Pointers beyond the fields
    // named in the format are not used, so three can be passed each time.
    if (c.format[0] == 'w') first = &w;
    EXPECT_EQ(OS_DispatchMemEx(record, record + c.length, c.format, first, fields[1], fields[2]), c.expected)
        << c.length << " " << c.format;
  }
  DWORD d = 0;
  EXPECT_EQ(OS_DispatchMemEx(record, nullptr, "d", &d), 0);
}

// The resource block: size as 16 bits, then the bytes.
std::string Block(HLOCAL block) {
  const auto* p = static_cast<const BYTE*>(LocalLock(block));
  // The low byte comes first: for "abc" the block begins with 3 and 0, and its whole length is 5.
  const size_t size = size_t(p[0]) | size_t(p[1]) << 8;
  std::string out(reinterpret_cast<const char*>(p + 2), size);
  EXPECT_EQ(LocalSize(block), size + 2);
  // The text was copied out before the unlock. The block itself stays with the caller, who frees
  // it.
  LocalUnlock(block);
  return out;
}

TEST(OsReadResource, CopiesAResourceBehindItsSize) {
  HLOCAL block = OS_ReadResource("DATA", "SMALL");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Block(block), "abc");
  LocalFree(block);
  HLOCAL wave = OS_ReadResource("WAVE", MAKEINTRESOURCE(27095));
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(Block(wave).substr(0, 4), "RIFF");
  LocalFree(wave);
}

TEST(OsReadResource, RefusesMissingEmptyAndLargeResources) {
  // Finding the resource and its size first proves that it exists, so the null below comes from
  // its length: 70000 does not fit into the 16-bit size, which ends at 65535.
  HRSRC large = FindResource(nullptr, "LARGE", "DATA");
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, large), 70000u);
  EXPECT_EQ(OS_ReadResource("DATA", "LARGE"), nullptr);
  EXPECT_EQ(OS_ReadResource("DATA", "EMPTY"), nullptr);
  EXPECT_EQ(OS_ReadResource("DATA", "MISSING"), nullptr);
}

TEST(OsPlaySound, PlaysTheWaveResourceOnlyWhenThereIsADevice) {
  const ostreltest::SoundRecorder player;
  // Cleared first, so that a player set in the surrounding environment cannot be started by the
  // call meant to have none.
  unsetenv("TOVREN_SOUND_PLAYER");
  OS_PlaySound(27095);  // no device: nothing happens
  setenv("TOVREN_SOUND_PLAYER", player.command().c_str(), 1);
  OS_PlaySound(4711);   // no such sound: no default sound either
  OS_PlaySound(27095);
  EXPECT_EQ(player.Heard(), ostreltest::FixtureBytes("ding.wav"));
  unsetenv("TOVREN_SOUND_PLAYER");
}

TEST(OsDrawBitmapRect, CentresTheWholeBitmapNeverLeftOrAboveTheRectangle) {
  HBITMAP bitmap = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(201));  // 16 x 8, black | yellow
  ASSERT_NE(bitmap, nullptr);
  struct Case {
    RECT rect;
    POINT firstYellow;  // the bitmap's top-left yellow pixel lands here
  };
  // In the first case the offsets are (40 - 16) / 2 = 12 and (20 - 8) / 2 = 6, and the yellow half
  // begins 8 pixels further right. In the second the same sum gives -3 and -2, which would leave
  // the rectangle, so the bitmap starts at its corner 10, 10. The third rectangle has exactly the
  // bitmap's size.
  const std::vector<Case> cases = {
      {RECT{0, 0, 40, 20}, POINT{12 + 8, 6}},
      {RECT{10, 10, 20, 14}, POINT{10 + 8, 10}},  // smaller: at the left and top
      {RECT{5, 5, 21, 13}, POINT{5 + 8, 5}},
  };
  for (const auto& c : cases) {
    tvtest::MemoryCanvas canvas(64, 32, RGB(0, 0, 255));
    OS_DrawBitmapRect(canvas.dc(), bitmap, const_cast<RECT*>(&c.rect));
    // Four pixels of one row fix the position and width: yellow begins here, black ends just
    // before it, and the blue background shows again directly beyond both edges of the 16 columns.
    EXPECT_EQ(GetPixel(canvas.dc(), c.firstYellow.x, c.firstYellow.y), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), c.firstYellow.x - 1, c.firstYellow.y), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), c.firstYellow.x + 8, c.firstYellow.y), RGB(0, 0, 255)) << "not stretched";
    EXPECT_EQ(GetPixel(canvas.dc(), c.firstYellow.x - 9, c.firstYellow.y), RGB(0, 0, 255));
  }
  DeleteObject(bitmap);
}

TEST(FormatDateTime, GivesTheUsersDateAndTimeWithoutTouchingTheProcessLocale) {
  // A null locale only asks for the current one. The answer is copied, because a later call may
  // overwrite the text it points to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // The fields are year, month, weekday, day, hour, minute, second and milliseconds. The weekday
  // is left at 0 although that day was a Friday; the result does not depend on it.
  SYSTEMTIME afternoon{2024, 5, 0, 17, 13, 45, 7, 0};
  CString date, time;
  ASSERT_EQ(FormatDateTime(&afternoon, date, time), 1);
  EXPECT_STREQ(date, "17.05.2024");
  EXPECT_STREQ(time, "13:45:07");
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  // Without a given time the texts cannot be known beforehand, so only their lengths are compared.
  ASSERT_EQ(FormatDateTime(nullptr, date, time), 1);
  EXPECT_EQ(date.GetLength(), 10);
  EXPECT_EQ(time.GetLength(), 8);
  SYSTEMTIME wrong{2024, 13, 0, 40, 25, 0, 0, 0};
  // An impossible date or time still returns 1; a caller recognises it by the empty texts.
  ASSERT_EQ(FormatDateTime(&wrong, date, time), 1);
  EXPECT_TRUE(date.IsEmpty());
  EXPECT_TRUE(time.IsEmpty());
}

TEST(OstrelStartup, TheLibraryIsAnExtensionWithItsSplashClass) {
  HINSTANCE ostrel = GetModuleHandle("ostrel");
  ASSERT_NE(ostrel, nullptr);
  bool inChain = false;
  for (CDynLinkLibrary* library : tv::ExtensionLibraries()) inChain |= library->m_hModule == ostrel;
  EXPECT_TRUE(inChain);
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(ostrel, "InfoWndMFCEx", &wc));
  EXPECT_EQ(wc.lpfnWndProc, InfoWndProc);
  EXPECT_EQ(wc.cbWndExtra, 2);
  // The mask picks out the three styles that matter, so further style bits would not fail the
  // check.
  EXPECT_EQ(wc.style & (CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW), UINT(CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_FALSE(GetClassInfo(nullptr, "InfoWndMFC", &wc));
  char title[32] = "";
  EXPECT_GT(LoadString(ostrel, 1, title, sizeof title), 0);
  EXPECT_STREQ(title, "Start...");
}

}  // namespace
