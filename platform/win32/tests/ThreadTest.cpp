/*
 * Checks critical sections, events, waits, threads and interlocked operations against the results
 * and error codes callers rely on. Tests that need blocked threads use Waiters, which starts them
 * on one event and returns once UntilWaiting sees enough threads inside a wait; the test then
 * signals, reads the released count and joins. SettleDown gives a wrongly released thread time to
 * show itself, since the absence of a wake-up cannot be waited for. Worker reports through gRan
 * and gSeenId, which outlive a single test, so gRan is reset before it is checked.
 */
#include <windows.h>

#include "WaitCore.h"
#include "win32/WaitableObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Blocks until `count` threads are inside a wait, so a test can act on
// waiters that are really waiting.
void UntilWaiting(size_t count) {
  // The count covers the active waiters as a whole, not those of one event, so a thread waiting
  // for something else would be counted too. There is no time limit.
  while (tv::ReadWaitState([] { return tv::ActiveWaitersLocked().size(); }) < count)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The threads hold a pointer to this object, so it has to stay where it is until Join. Join must
// come before the destructor, for destroying a std::thread that is still joinable ends the
// program.
struct Waiters {
  HANDLE event;
  std::atomic<int> released{0};
  std::vector<std::thread> threads;

  Waiters(HANDLE event, int count) : event(event) {
    for (int i = 0; i < count; ++i)
      threads.emplace_back([this] {
        // this->event is the member; the bare name would be the constructor's parameter. A failed
        // wait is not counted, so released tells successful waits alone.
        if (WaitForSingleObject(this->event, INFINITE) == WAIT_OBJECT_0) ++released;
      });
    UntilWaiting(static_cast<size_t>(count));
  }
  void Join() {
    for (auto& thread : threads) thread.join();
  }
};

void SettleDown() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace

TEST(CriticalSection, IsRecursiveForItsOwnerAndExcludesOthers) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // the owner again
  // Tries from a new thread, since the owner itself would get in again. It leaves what it entered,
  // so asking does not change the section, and the join lets the result be read.
  auto otherCanEnter = [&] {
    bool entered = false;
    std::thread([&] {
      entered = TryEnterCriticalSection(&section);
      if (entered) LeaveCriticalSection(&section);
    }).join();
    return entered;
  };
  EXPECT_FALSE(otherCanEnter());
  LeaveCriticalSection(&section);
  EXPECT_FALSE(otherCanEnter());  // entered twice, left once
  LeaveCriticalSection(&section);
  EXPECT_TRUE(otherCanEnter());
  DeleteCriticalSection(&section);
}

TEST(CriticalSection, SerialisesThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  // A plain long, so the section alone keeps the increments apart: 4 threads times 20000 is 80000,
  // and a lost one would show.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        EnterCriticalSection(&section);
        ++counter;
        LeaveCriticalSection(&section);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
  DeleteCriticalSection(&section);
}

TEST(CriticalSection, LeaveByAnotherThreadIsIgnored) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  std::thread([&] { LeaveCriticalSection(&section); }).join();
  bool entered = true;
  std::thread([&] { entered = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(entered);
  LeaveCriticalSection(&section);
  DeleteCriticalSection(&section);
}

TEST(Event, AutomaticResetReleasesOneWaiterPerSet) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  Waiters waiters(event, 3);
  ASSERT_TRUE(SetEvent(event));
  while (waiters.released < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  SettleDown();
  EXPECT_EQ(waiters.released, 1);
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // taken by the waiter
  // An event is a flag and not a count: if no waiter takes the first signal before the second
  // call, the two release one thread together. The loop therefore sets again until the third is
  // out; joining earlier could block for good.
  SetEvent(event);
  SetEvent(event);
  while (waiters.released < 3) {
    SetEvent(event);  // a set before the last waiter took the previous one is lost, as on the original
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  waiters.Join();
  CloseHandle(event);
}

TEST(Event, ManualResetReleasesEveryWaiterAndStaysSignalled) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  Waiters waiters(event, 3);
  SetEvent(event);
  waiters.Join();
  EXPECT_EQ(waiters.released, 3);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  ResetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

TEST(Event, InitialStateIsKept) {
  HANDLE set = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(set, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(set, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(set);
}

TEST(Event, PulseReleasesOnlyThoseWaitingAndLeavesItUnsignalled) {
  for (BOOL manual : {TRUE, FALSE}) {
    HANDLE event = CreateEvent(nullptr, manual, FALSE, nullptr);
    Waiters waiters(event, 2);
    // Releases both waiters of a manual event but one of an automatic event, hence the second
    // pulse below. Waiters has seen to it that they are waiting; a pulse nobody waits for has no
    // lasting effect.
    ASSERT_TRUE(PulseEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    if (!manual) {
      while (waiters.released < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      SettleDown();
      EXPECT_EQ(waiters.released, 1);
      PulseEvent(event);
    }
    waiters.Join();
    EXPECT_EQ(waiters.released, 2) << manual;
    CloseHandle(event);
  }
}

TEST(Event, NamedEventIsSharedWhileOpen) {
  HANDLE first = CreateEvent(nullptr, TRUE, FALSE, "WaitBox");
  // CreateEvent sets the last error on success too, which is how a caller tells a new event from
  // one that was there already.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE second = CreateEvent(nullptr, TRUE, FALSE, "WaitBox");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_NE(first, second);
  SetEvent(first);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
  HANDLE other = CreateEvent(nullptr, TRUE, FALSE, "AviBox");
  EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(first);
  CloseHandle(second);
  // Both handles to the former event are closed, so the name makes a new object, unsignalled
  // although the old one was set.
  HANDLE fresh = CreateEvent(nullptr, TRUE, FALSE, "WaitBox");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(WaitForSingleObject(fresh, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(fresh);
  CloseHandle(other);
}

TEST(Wait, AnyGivesTheLowestSignalledIndexAndTakesOnlyThatOne) {
  HANDLE events[2] = {CreateEvent(nullptr, FALSE, FALSE, nullptr), CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  SetEvent(events[0]);
  SetEvent(events[1]);
  // Both are set: index 0 is reported and taken, while events[1] keeps its signal for the next
  // call.
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  for (HANDLE event : events) CloseHandle(event);
}

TEST(Wait, AllWaitsForEveryObjectAndTakesNoneUntilThen) {
  HANDLE events[2] = {CreateEvent(nullptr, FALSE, FALSE, nullptr), CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  SetEvent(events[0]);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 60), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);  // still set: the failed wait took nothing

  SetEvent(events[0]);
  std::thread setter([&] {
    // Holds the second set back until the main thread waits, so the wait is completed from outside
    // and does not find both events set on entry.
    UntilWaiting(1);
    SetEvent(events[1]);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 5000), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // both taken
  for (HANDLE event : events) CloseHandle(event);
}

TEST(Wait, BadArgumentsFail) {
  HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  HANDLE twice[2] = {event, event};
  struct Case {
    DWORD count;
    const HANDLE* handles;
    BOOL all;
    DWORD error;
  };
  HANDLE bogus = DwordToHandle<HANDLE>(0x7FFFFFF0);
  // The second row claims more handles than the array has, so the count must be refused before the
  // array is read. The same handle twice is an error when waiting for all, and allowed when
  // waiting for one, as checked after the loop.
  const Case cases[] = {
      {0, twice, FALSE, ERROR_INVALID_PARAMETER},
      {MAXIMUM_WAIT_OBJECTS + 1, twice, FALSE, ERROR_INVALID_PARAMETER},
      {2, twice, TRUE, ERROR_INVALID_PARAMETER},
      {1, &bogus, FALSE, ERROR_INVALID_HANDLE},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.all, 0), WAIT_FAILED) << c.count;
    EXPECT_EQ(GetLastError(), c.error) << c.count;
  }
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
  CloseHandle(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(event));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Wait, AnotherWakeSourceEndsTheWait) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> input{false};
  std::thread poster([&] {
    UntilWaiting(1);
    // The flag is set before the wake-up: a waiter woken first could ask, see false and sleep on
    // until the 5000 ms are over.
    input = true;
    tv::WakeWaiters();
  });
  // The source counts as one more object after the handles: index 1 with one handle, index 0 with
  // none.
  EXPECT_EQ(tv::WaitForHandles(1, &event, false, 5000, [&] { return input.load(); }), WAIT_OBJECT_0 + 1);
  poster.join();
  // Objects come first; no handles at all is a wait for the source alone.
  SetEvent(event);
  EXPECT_EQ(tv::WaitForHandles(1, &event, false, 0, [] { return true; }), WAIT_OBJECT_0);
  EXPECT_EQ(tv::WaitForHandles(0, nullptr, false, 0, [] { return true; }), WAIT_OBJECT_0);
  EXPECT_EQ(tv::WaitForHandles(0, nullptr, false, 10, [] { return false; }), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

namespace {

std::atomic<bool> gRan{false};
std::atomic<DWORD> gSeenId{0};

DWORD WINAPI Worker(LPVOID parameter) {
  gSeenId = GetCurrentThreadId();
  gRan = true;
  // The exit code is read through the pointer when the thread runs, so the caller's variable must
  // live until the thread has ended.
  return *static_cast<DWORD*>(parameter);
}

}  // namespace

TEST(Thread, SuspendedThreadStartsOnResume) {
  gRan = false;
  DWORD result = 77, id = 0;
  HANDLE thread = CreateThread(nullptr, 0, Worker, &result, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  SettleDown();
  EXPECT_FALSE(gRan);
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // Suspend and resume return the count as it was before: 1 becomes 2, then 2 becomes 1, then 1
  // becomes 0 and the thread starts. A thread that has ended answers 0, as the last ResumeThread
  // shows.
  EXPECT_EQ(SuspendThread(thread), 1u);  // still not started: count 2
  EXPECT_EQ(ResumeThread(thread), 2u);
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(gRan);
  EXPECT_EQ(gSeenId, id);
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 77u);
  EXPECT_EQ(ResumeThread(thread), 0u);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST(Thread, PriorityIsRecordedAndChecked) {
  DWORD result = 0;
  HANDLE thread = CreateThread(nullptr, 0, Worker, &result, CREATE_SUSPENDED, nullptr);
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL));
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ABOVE_NORMAL);
  EXPECT_FALSE(SetThreadPriority(thread, 7));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_HIGHEST);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
  // The suspended thread has to run to its end, because it reads result on this stack.
  ResumeThread(thread);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  CloseHandle(thread);
}

TEST(Thread, IdsAreThoseOfTheProcess) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  // On Linux the main thread's id equals the process id, so the test has to run on the main
  // thread.
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(getpid()));  // the main thread
  DWORD exitCode = 0;
  EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &exitCode));
  EXPECT_EQ(exitCode, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(Interlocked, ReturnsWhatTheOriginalReturns) {
  LONG value = 5;
  // Increment and decrement return the new value; the exchanges return the one before. The value
  // goes 5, 6, 5, 9, 12, stays 12 when compared with 7, and ends as 1.
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 12);  // no match: unchanged
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
  EXPECT_EQ(value, 1);
  int a = 0, b = 0;
  PVOID pointer = &a;
  EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &b, &a), &a);
  EXPECT_EQ(InterlockedExchangePointer(&pointer, nullptr), &b);
}
