#include "win32/LightMutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

namespace tv {
namespace {

void FutexWait(std::atomic<int>& word, int expected) {
  syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWake(std::atomic<int>& word) {
  syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

}  // namespace

// The lock is marked as waited for before this thread sleeps, so the
// holder's unlock wakes a sleeper; a thread that takes it this way keeps
// the mark, since another may still sleep on it (at worst one wake too many).
void LightMutex::LockContended() {
  int seen = state_.exchange(kWaitedFor, std::memory_order_acquire);
  while (seen != kFree) {
    FutexWait(state_, kWaitedFor);
    seen = state_.exchange(kWaitedFor, std::memory_order_acquire);
  }
}

void LightMutex::WakeOne() { FutexWake(state_); }

}  // namespace tv
