/*
 * Checks the synchronisation classes through CSingleLock and by waiting on them directly. Whether
 * an object is held is asked from a helper thread, since the thread that owns a critical section
 * may enter it again and would learn nothing. Events are tried in their automatic and manual
 * kinds, where the difference is whether a successful wait uses up the set state. Short timeouts
 * keep the waits that must fail brief.
 */
#include <afxmt.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Tries the lock on a thread of its own and gives it back when lock goes out of scope there. The
// join comes before locked is read, so the plain bool needs no protection.
bool OtherThreadCanLock(CSyncObject& object, DWORD timeout = 0) {
  bool locked = false;
  std::thread([&] {
    CSingleLock lock(&object);
    locked = lock.Lock(timeout);
  }).join();
  return locked;
}

}  // namespace

TEST(Sync, CriticalSectionGuardsAgainstOtherThreadsAndIsReentrant) {
  CCriticalSection section;
  // A critical section is not a kernel object, so there is no handle to wait on.
  EXPECT_EQ(section.m_hObject, nullptr);
  {
    CSingleLock outer(&section, TRUE);
    EXPECT_TRUE(outer.IsLocked());
    CSingleLock inner(&section, TRUE);  // same thread again
    EXPECT_TRUE(inner.IsLocked());
    EXPECT_FALSE(OtherThreadCanLock(section, 20));
    EXPECT_TRUE(inner.Unlock());
    EXPECT_FALSE(inner.IsLocked());
    // Two entries were made and one was given back, so the section still belongs to this thread.
    EXPECT_FALSE(OtherThreadCanLock(section));
  }  // the destructor releases the outer lock
  EXPECT_TRUE(OtherThreadCanLock(section));
}

TEST(Sync, SingleLockTimesOutOnAnEventThatStaysUnset) {
  CEvent event;  // automatic reset, not set
  CSingleLock lock(&event);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(lock.Lock(30));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  EXPECT_FALSE(lock.IsLocked());
  EXPECT_TRUE(event.SetEvent());
  EXPECT_TRUE(lock.Lock(0));
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_TRUE(lock.Unlock());
  // The wait that succeeded reset the event, and Unlock does not set it again.
  EXPECT_FALSE(OtherThreadCanLock(event));  // the lock took the automatic event
}

TEST(Sync, EventKindsAndInitialState) {
  // The first argument is the initial state, the second chooses manual reset.
  CEvent manual(TRUE, TRUE);
  EXPECT_TRUE(manual.Lock(0));
  EXPECT_TRUE(manual.Lock(0));  // manual reset: stays set
  EXPECT_TRUE(manual.ResetEvent());
  EXPECT_FALSE(manual.Lock(0));
  // A pulse lets go those waiting at that moment and leaves the event unset. Nobody waits here, so
  // the next Lock fails.
  EXPECT_TRUE(manual.PulseEvent());
  EXPECT_FALSE(manual.Lock(0));

  CEvent automatic(TRUE, FALSE);
  EXPECT_TRUE(automatic.Lock(0));
  EXPECT_FALSE(automatic.Lock(0));
  EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // usable as a HANDLE
}

TEST(Sync, EventWakesAThreadWaitingOnIt) {
  // With manual reset the order does not matter: if SetEvent runs before the thread gets to its
  // wait, the event is still set. The 5000 ms is just an upper bound.
  CEvent ready(FALSE, TRUE);
  std::atomic<bool> woke{false};
  std::thread waiter([&] {
    CSingleLock lock(&ready);
    woke = lock.Lock(5000);
  });
  ready.SetEvent();
  waiter.join();
  EXPECT_TRUE(woke);
}

TEST(Sync, ClassesKnowTheirRuntimeClass) {
  CCriticalSection section;
  CEvent event;
  EXPECT_TRUE(section.IsKindOf(RUNTIME_CLASS(CSyncObject)));
  EXPECT_TRUE(event.IsKindOf(RUNTIME_CLASS(CSyncObject)));
  EXPECT_FALSE(event.IsKindOf(RUNTIME_CLASS(CCriticalSection)));
}
