// String tables: blocks of 16 UTF-16 strings, handed out in Windows-1252.
#include "win32/WinError.h"
#include "win32/WinModule.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"

namespace {

// Checks string tables from both ends: what LoadString hands out, and the raw blocks that the
// strings are stored in. Load fills its buffer with a byte other than zero, so the terminator has
// to come from the call, and checks that the returned length matches the text. The tests then
// cover conversion to Windows-1252, cutting to the buffer, ids without a string, and the layout of
// one block.
std::string Load(UINT id, int size = 256) {
  std::string buffer(static_cast<size_t>(size), '\x7F');
  const int length = LoadString(nullptr, id, buffer.data(), size);
  EXPECT_EQ(length, static_cast<int>(std::char_traits<char>::length(buffer.c_str())));
  return buffer.c_str();
}

TEST(ResourceString, LoadsEachStringInTheProgramsCodePage) {
  struct Case {
    UINT id;
    const char* text;  // a literal of this file: Windows-1252 bytes
  } const cases[] = {
      {IDS_CAPTION, "DLL SQLLINK"},
      {IDS_NORWEGIAN, "Ikke mulig å åpne «%s» – prøv igjen (€)"},
      {IDS_SAME_BLOCK, "Samme blokk"},
      {IDS_NEXT_BLOCK, "Neste blokk\nAndre linje"},
      {IDS_QUOTES, "Han sa \"hei\" og \"ha det\"\tslutt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.id), c.text) << c.id;
  // Spot-check the bytes themselves: å is 0xE5, € 0x80, – 0x96.
  const std::string norwegian = Load(IDS_NORWEGIAN);
  // "Ikke mulig " takes up 11 characters, so å is at index 11, as a single byte.
  EXPECT_EQ(norwegian[11], '\xE5');
  EXPECT_NE(norwegian.find('\x80'), std::string::npos);
  EXPECT_NE(norwegian.find('\x96'), std::string::npos);
}

TEST(ResourceString, CutsToTheBufferAndCountsWhatItCopied) {
  char buffer[5] = "xxxx";
  // A buffer of 5 leaves 4 characters and the terminator, and the count leaves the terminator out.
  EXPECT_EQ(LoadString(nullptr, IDS_CAPTION, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "DLL ");
  char one[1] = {'x'};
  // With room for one byte only the terminator fits, so the result is 0 even though the string
  // exists.
  EXPECT_EQ(LoadString(nullptr, IDS_CAPTION, one, 1), 0);
  EXPECT_EQ(one[0], 0);
}

TEST(ResourceString, MissingStringsGiveZeroAndAnEmptyBuffer) {
  // 101 shares its block with 100 and 111; 5000 has no block at all.
  for (UINT id : {101u, 5000u, 65535u}) {
    char buffer[16] = "junk";
    EXPECT_EQ(LoadString(nullptr, id, buffer, sizeof buffer), 0) << id;
    EXPECT_STREQ(buffer, "") << id;
  }
  char buffer[16];
  SetLastError(0);
  EXPECT_EQ(LoadString(nullptr, 5000, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(ResourceString, BlocksHoldSixteenCountedStrings) {
  // Block 7 holds ids 96..111: 100 at index 4, 111 at index 15.
  HRSRC block = FindResource(nullptr, MAKEINTRESOURCE(IDS_NORWEGIAN / 16 + 1), RT_STRING);
  ASSERT_NE(block, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, block)));
  const DWORD size = SizeofResource(nullptr, block);
  size_t pos = 0;
  std::vector<int> lengths;
  for (int i = 0; i < 16; ++i) {
    // The two length bytes must lie inside the resource before they are read.
    ASSERT_LE(pos + 2, size);
    const int units = bytes[pos] | bytes[pos + 1] << 8;
    lengths.push_back(units);
    // Moves past the length and two bytes for each unit. An empty entry takes 2 bytes, and the one
    // with 39 units takes 80.
    pos += 2 + 2 * static_cast<size_t>(units);
  }
  // Sixteen entries must end exactly at the resource's size, with nothing left over.
  EXPECT_EQ(pos, size);
  EXPECT_EQ(lengths[4], 39);  // "Ikke mulig å åpne «%s» – prøv igjen (€)"
  EXPECT_EQ(lengths[15], 11);
  // Ids without a text still have an entry of length 0; index 14, for example, is id 110. Without
  // those entries the later indexes would shift.
  for (int i : {0, 1, 2, 3, 5, 14}) EXPECT_EQ(lengths[i], 0) << i;
}

}  // namespace
