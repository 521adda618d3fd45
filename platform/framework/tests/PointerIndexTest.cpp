#include "framework/PointerIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

const void* At(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Key patterns an archive meets: objects side by side, objects far apart at
// a power of two (a multiple of any table's span), and scattered ones.
std::vector<std::uintptr_t> Keys(int pattern, int n) {
  std::vector<std::uintptr_t> keys;
  std::mt19937_64 random(42);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::uintptr_t>(i);
    switch (pattern) {
      case 0: keys.push_back(0x5600'0000'0000 + 16 * k); break;
      case 1: keys.push_back(0x5600'0000'0000 + (k << 24)); break;
      case 2: keys.push_back(0x5600'0000'0000 + 256 * k + ((k % 7) << 22)); break;
      default: keys.push_back((random() & 0x7FFF'FFFF'FFF0) | 0x10); break;
    }
  }
  return keys;
}

}  // namespace

TEST(PointerIndex, EveryKeyKeepsItsNumberWhateverTheAddresses) {
  for (int pattern = 0; pattern < 4; ++pattern) {
    tv::PointerIndex index;
    const auto keys = Keys(pattern, 20000);
    for (size_t i = 0; i < keys.size(); ++i) index.Enter(At(keys[i]), static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(index.size(), keys.size()) << pattern;
    for (size_t i = 0; i < keys.size(); ++i)
      ASSERT_EQ(index.Find(At(keys[i])), i + 1) << "pattern " << pattern << " key " << i;
    EXPECT_EQ(index.Find(At(0x10)), 0u) << pattern;
    EXPECT_EQ(index.Find(At(keys.back() + 8)), 0u) << pattern;
    // A key entered again takes its new number and is counted once.
    index.Enter(At(keys[3]), 99999);
    EXPECT_EQ(index.Find(At(keys[3])), 99999u);
    EXPECT_EQ(index.size(), keys.size());
    index.clear();
    EXPECT_EQ(index.Find(At(keys[3])), 0u);
    index.Enter(At(keys[5]), 1);
    EXPECT_EQ(index.Find(At(keys[5])), 1u);
  }
}

// FindOrEnter answers a key entered before with its number, leaving it, and
// enters a new key with the number given, answering 0: the same numbers as
// Find and Enter, whatever the addresses.
TEST(PointerIndex, FindOrEnterGivesWhatFindAndEnterGive) {
  for (int pattern = 0; pattern < 4; ++pattern) {
    tv::PointerIndex index;
    const auto keys = Keys(pattern, 20000);
    for (size_t i = 0; i < keys.size(); ++i) {
      ASSERT_EQ(index.FindOrEnter(At(keys[i]), static_cast<std::uint32_t>(i + 1)), 0u) << pattern << " " << i;
      if (i % 3 == 0) {
        ASSERT_EQ(index.FindOrEnter(At(keys[i / 2]), 77777), i / 2 + 1) << pattern << " " << i;
      }
    }
    EXPECT_EQ(index.size(), keys.size()) << pattern;
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(index.Find(At(keys[i])), i + 1) << pattern << " " << i;
  }
}

// Keys closer together than 16 bytes share a unit of the set that tells
// new keys apart: each keeps its own number, and a key never entered in a
// unit that holds another is not found.
TEST(PointerIndex, KeysSharingAUnitKeepTheirOwnNumbers) {
  tv::PointerIndex index;
  const std::uintptr_t base = 0x5600'0000'1000;
  index.Enter(At(base), 1);
  EXPECT_EQ(index.Find(At(base + 8)), 0u);
  EXPECT_EQ(index.FindOrEnter(At(base + 8), 2), 0u);
  EXPECT_EQ(index.FindOrEnter(At(base + 8), 9), 2u);
  EXPECT_EQ(index.Find(At(base)), 1u);
  EXPECT_EQ(index.Find(At(base + 4)), 0u);
  index.Enter(At(base), 3);
  EXPECT_EQ(index.Find(At(base)), 3u);
  EXPECT_EQ(index.Find(At(base + 8)), 2u);
  EXPECT_EQ(index.size(), 2u);
}

// A key met again after any number of others is found with its number, and
// keys never entered are not, whatever the number of keys entered before
// the first look-up and between look-ups.
TEST(PointerIndex, AKeyMetAgainIsFoundAfterAnyNumberOfOthers) {
  const auto key = [](std::size_t i) { return At(0x5600'0000'0000 + 272 * i); };
  for (std::size_t n : {1, 2, 127, 128, 129, 4096, 70000}) {
    tv::PointerIndex index;
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_EQ(index.FindOrEnter(key(i), static_cast<std::uint32_t>(i + 1)), 0u) << n << " " << i;
    for (std::size_t i : {std::size_t{0}, n / 2, n - 1}) EXPECT_EQ(index.FindOrEnter(key(i), 99999), i + 1) << n;
    EXPECT_EQ(index.Find(key(n)), 0u) << n;
    EXPECT_EQ(index.Find(At(0x5600'0000'0000 + 272 * (n / 2) + 16)), 0u) << n;
    // More keys after the first look-up, met again in their turn.
    for (std::size_t i = n; i < 2 * n; ++i)
      ASSERT_EQ(index.FindOrEnter(key(i), static_cast<std::uint32_t>(i + 1)), 0u) << n << " " << i;
    EXPECT_EQ(index.Find(key(2 * n - 1)), 2 * n);
    EXPECT_EQ(index.Find(key(n / 2)), n / 2 + 1);
    EXPECT_EQ(index.size(), 2 * n);
  }
}
