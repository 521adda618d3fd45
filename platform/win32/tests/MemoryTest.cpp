/*
 * Exercises the Win32 global, local and private heap calls through their public behaviour: handle
 * values, lock counts, last errors, sizes and kept contents. A block is allocated, locked to reach
 * its bytes, unlocked, resized or freed, and each step's return value is compared with the
 * documented one. The blocks and heaps belong to the whole process, so some tests compare
 * tv::GlobalBlockCount and tv::PrivateHeapCount with a starting value, while the reset test
 * empties everything and expects zero. The last test looks past these calls at the C library's own
 * heap and how it keeps freed memory.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Leaves one lock on the block, so a caller that wants the count back at zero must pair it with
// GlobalUnlock.
BYTE* Bytes(HGLOBAL h) { return static_cast<BYTE*>(GlobalLock(h)); }

// Checks the half-open range from..to-1; an empty range counts as equal.
bool AllEqual(const BYTE* p, size_t from, size_t to, BYTE value) {
  for (size_t i = from; i < to; ++i)
    if (p[i] != value) return false;
  return true;
}

}  // namespace

TEST(GlobalMemory, MoveableHandleFitsIn32BitsAndIsNotThePointer) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
  ASSERT_NE(h, nullptr);
  // With the top bit of 32 clear, the handle survives storage in a DWORD or a signed 32-bit field:
  // zero and sign extension give back the same value.
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(h), 0x7FFFFFFFu);
  void* p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, static_cast<void*>(h));
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalSize(h), 100u);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FixedBlockIsItsOwnHandleBelow2GB) {
  // Neither flag set contains GMEM_MOVEABLE, so in both cases the handle is the data pointer
  // itself.
  for (UINT flags : {GMEM_FIXED, GPTR}) {
    HGLOBAL h = GlobalAlloc(flags, 40);
    ASSERT_NE(h, nullptr);
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(h), 0x7FFFFFFFu);
    EXPECT_EQ(GlobalLock(h), static_cast<void*>(h));
    EXPECT_EQ(GlobalHandle(h), h);
    // The GlobalLock above did not count: a fixed block stays at zero locks and needs no unlock.
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    std::memset(h, 0x5A, 40);  // usable at once, as the original's pointer
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
}

TEST(GlobalMemory, HandleStaysValidAcrossGrowthWithContentKept) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  BYTE* p = Bytes(h);
  for (int i = 0; i < 16; ++i) p[i] = static_cast<BYTE>(i + 1);
  GlobalUnlock(h);

  // The block is unlocked at each growth, so its memory may move while the handle must not change.
  // Bytes 16 and up must be zero after every round, whether added now or in an earlier one.
  for (SIZE_T size : {SIZE_T{1000}, SIZE_T{100000}, SIZE_T{3000000}}) {
    ASSERT_EQ(GlobalReAlloc(h, size, GMEM_MOVEABLE | GMEM_ZEROINIT), h) << size;
    EXPECT_EQ(GlobalSize(h), size);
    BYTE* q = Bytes(h);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(q[i], i + 1);
    EXPECT_TRUE(AllEqual(q, 16, size, 0));
    EXPECT_EQ(GlobalHandle(q), h);
    GlobalUnlock(h);
  }
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, ZeroInitAndRegrownBytesAreZero) {
  HGLOBAL h = GlobalAlloc(GHND, 64);
  BYTE* p = Bytes(h);
  EXPECT_TRUE(AllEqual(p, 0, 64, 0));
  std::memset(p, 0xAB, 64);
  GlobalUnlock(h);
  // Shrinking to 4 and growing again may reuse the same memory, where bytes 4 to 63 still hold
  // 0xAB; GMEM_ZEROINIT has to clear them and leave the first 4 alone.
  ASSERT_EQ(GlobalReAlloc(h, 4, GMEM_MOVEABLE), h);
  ASSERT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  p = Bytes(h);
  EXPECT_TRUE(AllEqual(p, 0, 4, 0xAB));
  EXPECT_TRUE(AllEqual(p, 4, 64, 0));
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, LockCountIsCountedInGlobalFlags) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 10);
  // The whole value is compared: GMEM_MOVEABLE is not reported back, and the lock count in the low
  // byte is 0.
  EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_DDESHARE));
  GlobalLock(h);
  GlobalLock(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_TRUE(GlobalUnlock(h));  // still locked
  // A planted error value proves that the unlock itself sets NO_ERROR. FALSE comes back both when
  // the count drops from 1 to 0 and when it was 0 already, so only the last error tells the two
  // apart.
  SetLastError(99);
  EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(h));  // was not locked
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  GlobalFree(h);
}

TEST(GlobalMemory, LockedBlockMovesOnlyWhenAllowed) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  BYTE* before = Bytes(h);
  before[0] = 7;
  // Growing far beyond the block's room needs a move, which a locked block
  // refuses unless GMEM_MOVEABLE is given.
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  // The refused growth leaves the block as it was, still usable through the same handle.
  EXPECT_EQ(GlobalSize(h), 16u);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE), h);
  // The pointer in before is stale once the block has moved, so the data is reached through a new
  // lock. The first lock survived the move, which makes the count 2.
  BYTE* after = static_cast<BYTE*>(GlobalLock(h));
  EXPECT_EQ(after[0], 7);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  GlobalFree(h);
}

TEST(GlobalMemory, FixedBlockGrowsInPlaceOrMovesToANewHandle) {
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, 100);
  static_cast<BYTE*>(h)[0] = 42;
  EXPECT_EQ(GlobalReAlloc(h, 200, 0), h);  // within its page
  EXPECT_EQ(GlobalReAlloc(h, 100000, 0), nullptr);
  // The failed call above left h valid. For a fixed block the address is the handle, so a move
  // yields a new handle and the old one is dead, with size 0.
  HGLOBAL moved = GlobalReAlloc(h, 100000, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(static_cast<BYTE*>(moved)[0], 42);
  EXPECT_EQ(GlobalSize(moved), 100000u);
  EXPECT_NE(moved, h);
  EXPECT_EQ(GlobalSize(h), 0u);
  GlobalFree(moved);
}

TEST(GlobalMemory, ModifyMakesAFixedBlockMoveableKeepingItsData) {
  HGLOBAL fixed = GlobalAlloc(GPTR, 8);
  static_cast<BYTE*>(fixed)[3] = 9;
  // With GMEM_MODIFY the size argument is ignored: 0 is passed and the block keeps its 8 bytes.
  HGLOBAL h = GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_MOVEABLE);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, fixed);
  BYTE* p = Bytes(h);
  // Only the handle changes; the data stays at its address, so pointers into the old fixed block
  // still hold. The single lock counted below comes from Bytes.
  EXPECT_EQ(static_cast<void*>(p), static_cast<void*>(fixed));
  EXPECT_EQ(p[3], 9);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  EXPECT_EQ(GlobalSize(h), 8u);
  GlobalFree(h);
}

TEST(GlobalMemory, ZeroSizeMoveableBlockIsDiscarded) {
  // A moveable block of size 0 has a valid handle without memory behind it, so the null from
  // GlobalLock means discarded, not a bad handle.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));
  EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_DISCARDED));
  EXPECT_EQ(GlobalReAlloc(h, 32, GMEM_MOVEABLE), h);
  EXPECT_NE(GlobalLock(h), nullptr);
  GlobalUnlock(h);
  // Discarding needs a lock count of zero, hence the unlock before it. The handle outlives its
  // memory and still has to be freed.
  EXPECT_EQ(GlobalDiscard(h), h);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, UnknownHandlesFailWithInvalidHandle) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  GlobalFree(h);
  struct Case {
    const char* what;
    bool failed;
  };
  HGLOBAL bogus = DwordToHandle<HGLOBAL>(0x1234);
  int local = 0;
  // The calls run while the table is filled, so each outcome is stored first and a failure is
  // reported by its name below.
  const Case cases[] = {
      {"free again returns the handle", GlobalFree(h) == h},
      {"free of a bogus value", GlobalFree(bogus) == bogus},
      {"lock", GlobalLock(h) == nullptr},
      {"unlock", GlobalUnlock(h) == FALSE},
      {"size", GlobalSize(h) == 0},
      {"flags", GlobalFlags(h) == GMEM_INVALID_HANDLE},
      {"realloc", GlobalReAlloc(h, 8, GMEM_MOVEABLE) == nullptr},
      {"handle of a stack pointer", GlobalHandle(&local) == nullptr},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.failed) << c.what;
  // Clearing the last error first keeps one left by the table's calls from passing for this call's
  // own.
  SetLastError(0);
  GlobalFree(h);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetLastError(0);
  GlobalLock(h);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalAlloc(0x80000, 4), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A stale handle must keep failing as invalid, which would break if a later allocation were given
// the same value.
TEST(GlobalMemory, HandlesAreNeverReused) {
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 4);
  GlobalFree(first);
  for (int i = 0; i < 100; ++i) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(h, first);
    GlobalFree(h);
  }
}

TEST(LocalMemory, SameSemanticsAsGlobal) {
  HLOCAL h = LocalAlloc(LHND, 10);
  BYTE* p = static_cast<BYTE*>(LocalLock(h));
  EXPECT_TRUE(AllEqual(p, 0, 10, 0));
  p[0] = 1;
  EXPECT_EQ(LocalFlags(h) & LMEM_LOCKCOUNT, 1u);
  LocalUnlock(h);
  EXPECT_EQ(LocalReAlloc(h, 5000, LMEM_MOVEABLE), h);
  EXPECT_EQ(static_cast<BYTE*>(LocalLock(h))[0], 1);
  EXPECT_EQ(LocalSize(h), 5000u);
  EXPECT_EQ(LocalHandle(LocalLock(h)), h);
  // The locks taken by the two LocalLock calls above are still held; freeing succeeds all the
  // same. Null means success, and the second free returns the handle as its failure.
  EXPECT_EQ(LocalFree(h), nullptr);
  EXPECT_EQ(LocalFree(h), h);
  HLOCAL fixed = LocalAlloc(LPTR, 3);
  EXPECT_EQ(LocalLock(fixed), static_cast<void*>(fixed));
  EXPECT_EQ(LocalFree(fixed), nullptr);
}

TEST(GlobalMemory, BlocksAreSafeAcrossThreads) {
  const size_t before = tv::GlobalBlockCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop variable changes while the threads run. Each of the
    // 8 threads makes 500 blocks and grows each from 8 to 4096 bytes, which must keep its own
    // first byte.
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) {
        HGLOBAL h = GlobalAlloc(GHND, 8);
        static_cast<BYTE*>(GlobalLock(h))[0] = static_cast<BYTE>(t);
        GlobalUnlock(h);
        GlobalReAlloc(h, 4096, GMEM_MOVEABLE);
        EXPECT_EQ(static_cast<BYTE*>(GlobalLock(h))[0], t);
        GlobalUnlock(h);
        GlobalFree(h);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(tv::GlobalBlockCount(), before);
}

TEST(GlobalMemory, BlockBytesCopyInAndOut) {
  const std::vector<BYTE> data{1, 2, 3, 250};
  HGLOBAL h = tv::GlobalBlockFromBytes(data);
  EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_DDESHARE));
  EXPECT_EQ(tv::GlobalBlockBytes(h), data);
  GlobalFree(h);
  // A dead handle gives an empty optional, which differs from a block that holds no bytes.
  EXPECT_FALSE(tv::GlobalBlockBytes(h).has_value());
}

TEST(Heap, PrivateHeapAllocGrowSizeFree) {
  // A maximum of 0 makes the heap growable, so the 1024 given is only a starting size.
  HANDLE heap = HeapCreate(HEAP_NO_SERIALIZE, 1024, 0);
  ASSERT_NE(heap, nullptr);
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(heap), 0x7FFFFFFFu);
  BYTE* p = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 1024));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(AllEqual(p, 0, 1024, 0));
  EXPECT_EQ(HeapSize(heap, 0, p), 1024u);
  // Marks the last byte of the old size, so that a copy cut short would show.
  p[1023] = 77;
  BYTE* q = static_cast<BYTE*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 1536));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q[1023], 77);
  EXPECT_TRUE(AllEqual(q, 1024, 1536, 0));
  EXPECT_EQ(HeapSize(heap, 0, q), 1536u);
  EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, q, 1 << 20), nullptr);
  EXPECT_EQ(HeapSize(heap, 0, q), 1536u);
  EXPECT_TRUE(HeapFree(heap, 0, q));
  EXPECT_FALSE(HeapFree(heap, 0, q));
  // The failure value is the largest SIZE_T, not 0, since 0 could be a real block size.
  EXPECT_EQ(HeapSize(heap, 0, q), static_cast<SIZE_T>(-1));
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
}

TEST(Heap, LimitedHeapRefusesBeyondItsMaximum) {
  HANDLE heap = HeapCreate(0, 4096, 8192);
  void* a = HeapAlloc(heap, 0, 6000);
  ASSERT_NE(a, nullptr);
  // The limit is 8192: 6000 + 4000 is too much, 6000 + 2000 fits, and once the 6000 are freed,
  // 2000 + 4000 fits too.
  EXPECT_EQ(HeapAlloc(heap, 0, 4000), nullptr);
  EXPECT_NE(HeapAlloc(heap, 0, 2000), nullptr);
  HeapFree(heap, 0, a);
  EXPECT_NE(HeapAlloc(heap, 0, 4000), nullptr);
  HeapDestroy(heap);
}

TEST(Heap, DestroyFreesEverythingAndProcessHeapStays) {
  const size_t before = tv::PrivateHeapCount();
  HANDLE heap = HeapCreate(0, 0, 0);
  // The pointers are dropped on purpose; destroying the heap releases its blocks.
  for (int i = 0; i < 10; ++i) HeapAlloc(heap, 0, 100);
  EXPECT_EQ(tv::PrivateHeapCount(), before + 1);
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_EQ(tv::PrivateHeapCount(), before);

  HANDLE process = GetProcessHeap();
  EXPECT_EQ(process, GetProcessHeap());
  void* p = HeapAlloc(process, 0, 10);
  EXPECT_TRUE(HeapValidate(process, 0, p));
  EXPECT_FALSE(HeapDestroy(process));
  EXPECT_TRUE(HeapFree(process, 0, p));
  EXPECT_FALSE(HeapValidate(process, 0, p));
}

TEST(Memory, ResetFreesBlocksAndPrivateHeaps) {
  GlobalAlloc(GHND, 10);
  GlobalAlloc(GPTR, 10);
  HANDLE heap = HeapCreate(0, 0, 0);
  HeapAlloc(heap, 0, 10);
  EXPECT_GE(tv::GlobalBlockCount(), 2u);
  // Works on the whole process: both blocks and the heap above go without being freed one by one,
  // and the old heap handle turns invalid.
  tv::ResetMemory();
  EXPECT_EQ(tv::GlobalBlockCount(), 0u);
  EXPECT_EQ(tv::PrivateHeapCount(), 0u);
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_NE(HeapAlloc(GetProcessHeap(), 0, 4), nullptr);
}

// The process keeps what it frees for its next use: a closed project's
// objects (many small blocks) and a large buffer leave their memory in the
// heap, where the next project's take it again, instead of fresh pages.
TEST(HeapPolicy, FreedMemoryStaysInTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitiser's allocator replaces the C library's heap and its settings";
#endif
  constexpr std::size_t kBlocks = 100000, kBlock = 200;  // about 20 MB in small blocks
  // fordblks is the free space held inside the heap; hblkhd is the space in separate mappings.
  const auto freeInHeap = [] { return ::mallinfo2().fordblks; };
  const auto mapped = [] { return ::mallinfo2().hblkhd; };
  std::vector<char*> blocks;
  for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
  // Read after the vector has finished growing, so its reallocations do not disturb the
  // comparison.
  const std::size_t before = freeInHeap();
  for (char* b : blocks) std::free(b);
  EXPECT_GE(freeInHeap(), before + kBlocks * kBlock) << "the freed blocks went back to the system";

  // A block of 4 MB comes from the heap, not from a mapping of its own
  // that its free would hand back.
  const std::size_t mappedBefore = mapped();
  // The C library's threshold for giving a block its own mapping starts at 128 KB, so 4 MB stays
  // in the heap only if that has been raised.
  void* big = std::malloc(4 << 20);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(mapped(), mappedBefore);
  std::free(big);
}
