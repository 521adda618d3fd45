/*
 * Pins the widths of the basic Windows types, the packing macros, the encoding of literals and the
 * last error of each thread. The tests are independent of each other.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

// Records and files of the system hold these types; their widths are fixed.
TEST(WinTypes, WidthsAreThoseOfTheOriginalRecords) {
  EXPECT_EQ(sizeof(DWORD), 4u);
  EXPECT_EQ(sizeof(LONG), 4u);
  EXPECT_EQ(sizeof(WORD), 2u);
  EXPECT_EQ(sizeof(RECT), 16u);
  EXPECT_EQ(sizeof(SYSTEMTIME), 16u);
  EXPECT_EQ(sizeof(FILETIME), 8u);
  EXPECT_EQ(sizeof(WPARAM), sizeof(void*));
  EXPECT_EQ(sizeof(LPARAM), sizeof(void*));
  EXPECT_EQ(sizeof(LRESULT), sizeof(void*));
}

TEST(WinTypes, WordAndColourMacros) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
  EXPECT_EQ(LOWORD(0x12345678), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678), 0x1234);
  // The coordinate must be sign-extended from its 16 bits: -5 is stored as 0xFFFB and would
  // otherwise read as 65531.
  EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, 7)), -5);
  EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-5, 7)), 7);
}

TEST(WinTypes, LiteralsAreWindows1252) {
  const char text[] = "Ikke mulig å åpne";
  EXPECT_EQ(sizeof(text) - 1, 17u);
  EXPECT_EQ(static_cast<unsigned char>(text[11]), 0xE5);
}

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // A value no check expects, so the result must come from the new thread.
  DWORD other = 99;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}
