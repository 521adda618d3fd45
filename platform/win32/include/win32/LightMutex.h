#pragma once
// Locks for the layer's hot tables (the window tree, the handle tables),
// taken thousands of times a start while hardly ever contended. The C
// library's mutexes cost a call and their type's checks on each lock and
// unlock; these take one atomic operation each way when nobody waits, and
// wait in the kernel (a futex) when somebody holds them. Both meet the
// standard's Lockable requirements, so std::unique_lock and
// std::lock_guard take them.
#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace tv {

class LightMutex {
 public:
  LightMutex() = default;
  LightMutex(const LightMutex&) = delete;
  LightMutex& operator=(const LightMutex&) = delete;

  void lock() {
    int expected = kFree;
    if (!state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire)) LockContended();
  }
  bool try_lock() {
    int expected = kFree;
    return state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire);
  }
  void unlock() {
    if (state_.exchange(kFree, std::memory_order_release) == kWaitedFor) WakeOne();
  }

 private:
  // Free, held with nobody waiting, held while another thread may wait.
  static constexpr int kFree = 0, kHeld = 1, kWaitedFor = 2;
  void LockContended();
  void WakeOne();
  std::atomic<int> state_{kFree};
};

// The same, taken again by the thread that holds it (the window tree's
// lock is: its functions call each other).
class LightRecursiveMutex {
 public:
  LightRecursiveMutex() = default;
  LightRecursiveMutex(const LightRecursiveMutex&) = delete;
  LightRecursiveMutex& operator=(const LightRecursiveMutex&) = delete;

  void lock() {
    const std::uintptr_t me = CurrentThreadTag();
    // Only this thread ever stores its own tag, and it clears it before it
    // lets go, so reading the tag needs no ordering.
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return;
    }
    mutex_.lock();
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
  }
  bool try_lock() {
    const std::uintptr_t me = CurrentThreadTag();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return true;
    }
    if (!mutex_.try_lock()) return false;
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
    return true;
  }
  void unlock() {
    if (--depth_ > 0) return;
    owner_.store(0, std::memory_order_relaxed);
    mutex_.unlock();
  }
  // Whether the calling thread holds it (for checks).
  bool HeldByMe() const { return owner_.load(std::memory_order_relaxed) == CurrentThreadTag(); }

 private:
  // Distinct for every thread alive, never 0.
  static std::uintptr_t CurrentThreadTag() { return static_cast<std::uintptr_t>(pthread_self()); }
  LightMutex mutex_;
  std::atomic<std::uintptr_t> owner_{0};
  unsigned depth_ = 0;  // read and written by the holder only
};

}  // namespace tv
