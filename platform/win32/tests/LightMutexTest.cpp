#include "win32/LightMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads that take the lock in turn for a read-modify-write of plain
// memory: a lock that let two in at once, or lost a waiter's wake-up,
// shows as a wrong sum or a test that never ends.
template <typename Mutex>
long SumUnderContention(Mutex& mutex, int threads, int rounds) {
  long sum = 0;
  std::vector<std::thread> all;
  for (int t = 0; t < threads; ++t) {
    all.emplace_back([&] {
      for (int i = 0; i < rounds; ++i) {
        std::lock_guard lock(mutex);
        const long seen = sum;
        if (i % 64 == 0) std::this_thread::yield();  // holds it while others wait
        sum = seen + 1;
      }
    });
  }
  for (auto& t : all) t.join();
  return sum;
}

TEST(LightMutex, LetsOneThreadInAtATime) {
  tv::LightMutex mutex;
  EXPECT_EQ(SumUnderContention(mutex, 4, 20000), 4L * 20000);
}

TEST(LightMutex, TryLockFailsWhileHeld) {
  tv::LightMutex mutex;
  mutex.lock();
  bool took = true;
  std::thread([&] { took = mutex.try_lock(); }).join();
  EXPECT_FALSE(took);
  mutex.unlock();
  std::thread([&] {
    took = mutex.try_lock();
    if (took) mutex.unlock();
  }).join();
  EXPECT_TRUE(took);
}

TEST(LightRecursiveMutex, LetsOneThreadInAtATime) {
  tv::LightRecursiveMutex mutex;
  EXPECT_EQ(SumUnderContention(mutex, 4, 20000), 4L * 20000);
}

TEST(LightRecursiveMutex, ItsHolderTakesItAgainAndOthersWaitForTheLastUnlock) {
  tv::LightRecursiveMutex mutex;
  mutex.lock();
  mutex.lock();
  EXPECT_TRUE(mutex.try_lock());
  EXPECT_TRUE(mutex.HeldByMe());
  std::atomic<bool> otherIn{false};
  std::thread other([&] {
    EXPECT_FALSE(mutex.HeldByMe());
    std::lock_guard lock(mutex);
    otherIn = true;
  });
  mutex.unlock();
  mutex.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(otherIn);  // still held once
  mutex.unlock();
  other.join();
  EXPECT_TRUE(otherIn);
  EXPECT_FALSE(mutex.HeldByMe());
}

TEST(LightRecursiveMutex, AnotherThreadsTryLockFailsWhileHeld) {
  tv::LightRecursiveMutex mutex;
  std::lock_guard lock(mutex);
  bool took = true;
  std::thread([&] { took = mutex.try_lock(); }).join();
  EXPECT_FALSE(took);
}

}  // namespace
