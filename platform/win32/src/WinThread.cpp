/*
 * Builds the Win32 calls for critical sections, events, waits and threads on the C++ library and a
 * few POSIX calls. A critical section carries its recursive mutex inside its own storage, while
 * events and threads are shared objects reached through handles. Once such an object is shared,
 * its signal, suspend and exit state changes inside tv::ChangeWaitState, and tv::WaitForHandles
 * and tv::BlockUntil do the waiting. CreateThread and RunThread meet over one ThreadObject: the
 * new thread reports its id, stays held while its suspend count is above zero, runs the start
 * routine and then records the exit code.
 */
#include "win32/WinThread.h"

#include "ThreadObject.h"
#include "WaitCore.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <pthread.h>
#include <unistd.h>

// ---- critical sections ----------------------------------------------------

namespace {

constexpr DWORD kSectionMagic = 0x43525354;  // "CRST"

struct SectionLock {
  std::recursive_mutex mutex;
  std::atomic<DWORD> owner{0};
  LONG recursion = 0;  // changed only by the owner
};
// CRITICAL_SECTION only reserves raw bytes for this struct, so a field added above that outgrows
// them stops the build here instead of overwriting what follows Storage.
static_assert(sizeof(SectionLock) <= sizeof(CRITICAL_SECTION::Storage));
static_assert(alignof(SectionLock) <= 8);

SectionLock& Section(LPCRITICAL_SECTION section, const char* operation) {
  if (!section || section->Magic != kSectionMagic) {
    // Entering and leaving return nothing to the caller, so a section without the mark ends the
    // program rather than using bytes that hold no mutex.
    std::fprintf(stderr, "%s on a critical section that is not initialised\n", operation);
    std::abort();
  }
  return *std::launder(reinterpret_cast<SectionLock*>(section->Storage));
}

// The owner is only compared with the calling thread's own id, which that
// thread alone writes, so the mutex orders enough: no fence of its own.
void Entered(SectionLock& lock) {
  lock.owner.store(GetCurrentThreadId(), std::memory_order_relaxed);
  ++lock.recursion;
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // The lock is constructed in place, with no allocation, and the mark is set only afterwards,
  // since Section() takes the mark as proof that a SectionLock lives in Storage.
  new (lpCriticalSection->Storage) SectionLock;
  lpCriticalSection->Magic = kSectionMagic;
  lpCriticalSection->Reserved = 0;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  auto& lock = Section(lpCriticalSection, "EnterCriticalSection");
  lock.mutex.lock();
  Entered(lock);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  auto& lock = Section(lpCriticalSection, "TryEnterCriticalSection");
  if (!lock.mutex.try_lock()) return FALSE;
  Entered(lock);
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  auto& lock = Section(lpCriticalSection, "LeaveCriticalSection");
  // A thread can rely on this test without holding the mutex: the owner equals its own id only if
  // it stored that id itself and has not yet left for the last time.
  if (lock.owner.load(std::memory_order_relaxed) != GetCurrentThreadId()) {
    std::fprintf(stderr, "LeaveCriticalSection by thread %u, which does not own it; ignored\n",
                 GetCurrentThreadId());
    return;
  }
  // The owner must be cleared before the unlock, because the next thread may store its id at once
  // and a later clear would wipe it. After two enters, the first leave takes recursion from 2 to 1
  // and keeps the owner; the second reaches 0 and clears it.
  if (--lock.recursion == 0) lock.owner.store(0, std::memory_order_relaxed);
  lock.mutex.unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  auto& lock = Section(lpCriticalSection, "DeleteCriticalSection");
  lock.~SectionLock();
  // Clearing the mark makes a later enter, leave or second delete stop in Section().
  lpCriticalSection->Magic = 0;
}

// ---- events -----------------------------------------------------------------

namespace {

class EventObject : public tv::Waitable {
 public:
  EventObject(bool manualReset, bool signaled) : manualReset(manualReset), signaled(signaled) {}
  bool IsSignaled() const override { return signaled; }
  // A successful wait calls this to take the signal: an automatic event goes back to unsignaled,
  // so one signal serves one wait, while a manual-reset event stays as it is.
  void Consume() override {
    if (!manualReset) signaled = false;
  }
  const bool manualReset;
  bool signaled;  // wait lock
};

// Named events of this process: a second CreateEvent with the name opens
// the first one while any handle to it is open.
class EventNames {
 public:
  std::shared_ptr<EventObject> Find(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = events_.find(name);
    // The entry may outlive its event, in which case lock() yields null and the name counts as
    // free.
    return it == events_.end() ? nullptr : it->second.lock();
  }
  void Add(const std::string& name, const std::shared_ptr<EventObject>& event) {
    std::lock_guard lock(mutex_);
    // Entries of dead events are swept out on each add, so the map does not keep growing as names
    // come and go.
    std::erase_if(events_, [](const auto& entry) { return entry.second.expired(); });
    events_[name] = event;
  }

 private:
  std::mutex mutex_;
  // Weak references keep a name from holding its event alive; that is left to the handles and to
  // code using the event.
  std::map<std::string, std::weak_ptr<EventObject>> events_;
};

EventNames& NamedEvents() {
  static EventNames names;
  return names;
}

std::shared_ptr<EventObject> FindEvent(HANDLE hEvent) {
  auto event = tv::FindKernelObjectOf<EventObject>(hEvent);
  if (!event) SetLastError(ERROR_INVALID_HANDLE);
  return event;
}

// Releases the waits in progress that the event would satisfy now: all of
// them for a manual-reset event, the first one for an automatic one.
void ReleaseWaitersOf(EventObject& event) {
  for (tv::Waiter* waiter : tv::ActiveWaitersLocked()) {
    // A waiter that already has its result must not use up the one release an automatic event has
    // to give.
    if (waiter->result) continue;
    const auto& objects = waiter->objects;
    const auto it = std::find_if(objects.begin(), objects.end(),
                                 [&](const auto& o) { return o.get() == &event; });
    if (it == objects.end()) continue;
    if (waiter->waitAll) {
      // A wait for all objects can end only if everything else in its list is signaled too.
      // Otherwise it is passed over without ending the loop, so an automatic event can still
      // release a later waiter.
      const bool othersReady = std::all_of(objects.begin(), objects.end(), [&](const auto& o) {
        return o.get() == &event || o->IsSignaled();
      });
      if (!othersReady) continue;
      // The other objects are consumed as in an ordinary wait. The event itself is left out
      // because PulseEvent clears it right after this function.
      for (const auto& object : objects)
        if (object.get() != &event) object->Consume();
      waiter->result = WAIT_OBJECT_0;
    } else {
      // The result tells the waiter which object ended the wait: an event third in the list gives
      // WAIT_OBJECT_0 + 2.
      waiter->result = WAIT_OBJECT_0 + static_cast<DWORD>(it - objects.begin());
    }
    if (!event.manualReset) break;
  }
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName) {
  static std::mutex creation;  // one name, one event, however many threads create it
  std::lock_guard lock(creation);
  if (lpName && *lpName) {
    if (auto existing = NamedEvents().Find(lpName)) {
      // The caller gets another handle to the same event. The manual-reset and initial state
      // arguments are ignored here, and the last error is how the caller learns that the event was
      // already there.
      HANDLE handle = tv::AddKernelObject(existing);
      SetLastError(ERROR_ALREADY_EXISTS);
      return handle;
    }
  }
  auto event = std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE);
  if (lpName && *lpName) NamedEvents().Add(lpName, event);
  HANDLE handle = tv::AddKernelObject(event);
  // Success is stored explicitly, so a stale ERROR_ALREADY_EXISTS cannot make a new event look
  // like an opened one.
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL SetEvent(HANDLE hEvent) {
  auto event = FindEvent(hEvent);
  if (!event) return FALSE;
  tv::ChangeWaitState([&] { event->signaled = true; });
  return TRUE;
}

BOOL ResetEvent(HANDLE hEvent) {
  auto event = FindEvent(hEvent);
  if (!event) return FALSE;
  tv::ChangeWaitState([&] { event->signaled = false; });
  return TRUE;
}

BOOL PulseEvent(HANDLE hEvent) {
  auto event = FindEvent(hEvent);
  if (!event) return FALSE;
  tv::ChangeWaitState([&] {
    // Waits in progress are released first and the signal is cleared in the same change, so a wait
    // that starts later finds nothing left of the pulse.
    ReleaseWaitersOf(*event);
    event->signaled = false;
  });
  return TRUE;
}

// ---- waits --------------------------------------------------------------------

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  return tv::WaitForHandles(1, &hHandle, false, dwMilliseconds);
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  return tv::WaitForHandles(nCount, lpHandles, bWaitAll != FALSE, dwMilliseconds);
}

// ---- threads ------------------------------------------------------------------

namespace tv {
namespace {
thread_local std::shared_ptr<ThreadObject> tCurrentThread;
}  // namespace

std::shared_ptr<ThreadObject> CurrentThreadObject() {
  // A thread that CreateThread did not start, such as the main one, gets its object the first time
  // it is asked for.
  if (!tCurrentThread) tCurrentThread = std::make_shared<ThreadObject>(GetCurrentThreadId());
  return tCurrentThread;
}

}  // namespace tv

namespace {

void RunThread(std::shared_ptr<tv::ThreadObject> thread, LPTHREAD_START_ROUTINE start, LPVOID parameter) {
  // Set before the start routine runs, so the pseudo handle used inside it leads to the same
  // object as the handle CreateThread returns.
  tv::tCurrentThread = thread;
  tv::ChangeWaitState([&] { thread->id = GetCurrentThreadId(); });
  // A thread created suspended already exists and has reported its id, but waits here until
  // ResumeThread brings the count to 0.
  tv::BlockUntil([&] { return thread->suspendCount == 0; });
  const DWORD exitCode = start(parameter);
  // Exit code and finished flag change together, so whoever sees the thread finished also reads
  // its final exit code.
  tv::ChangeWaitState([&] {
    thread->exitCode = exitCode;
    thread->finished = true;
  });
  tv::tCurrentThread.reset();
}

std::shared_ptr<tv::ThreadObject> FindThread(HANDLE hThread) {
  if (hThread == tv::CurrentThreadPseudoHandle()) return tv::CurrentThreadObject();
  auto thread = tv::FindKernelObjectOf<tv::ThreadObject>(hThread);
  if (!thread) SetLastError(ERROR_INVALID_HANDLE);
  return thread;
}

bool IsThreadPriority(int priority) {
  return (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
         priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
  }
  auto thread = std::make_shared<tv::ThreadObject>();
  // Set before the thread starts, while no one else can see the object.
  thread->suspendCount = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;
  try {
    // Nobody joins the thread. It holds its own reference to the object, so closing the handle
    // early does not pull the object away from RunThread.
    std::thread(RunThread, thread, lpStartAddress, lpParameter).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return NULL;
  }
  // The id is the new thread's own; it reports it before it runs anything.
  tv::BlockUntil([&] { return thread->id != 0; });
  if (lpThreadId) *lpThreadId = thread->id;
  return tv::AddKernelObject(thread);
}

DWORD ResumeThread(HANDLE hThread) {
  auto thread = FindThread(hThread);
  if (!thread) return static_cast<DWORD>(-1);
  DWORD previous = 0;
  // Returns the count before the call: 1 means that this call let the thread go, 0 that it was not
  // held and nothing changed.
  tv::ChangeWaitState([&] {
    previous = thread->suspendCount;
    if (thread->suspendCount > 0) --thread->suspendCount;
  });
  return previous;
}

DWORD SuspendThread(HANDLE hThread) {
  auto thread = FindThread(hThread);
  if (!thread) return static_cast<DWORD>(-1);
  DWORD previous = 0;
  bool suspended = false;
  tv::ChangeWaitState([&] {
    previous = thread->suspendCount;
    // Only a thread still held before its start routine can be suspended further. As a count of 0
    // is never raised again, RunThread needs to wait for it just once; for a running thread the
    // call fails with ERROR_NOT_SUPPORTED.
    if (thread->suspendCount > 0) {
      ++thread->suspendCount;
      suspended = true;
    }
  });
  if (suspended) return previous;
  SetLastError(ERROR_NOT_SUPPORTED);
  return static_cast<DWORD>(-1);
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  auto thread = FindThread(hThread);
  if (!thread) return FALSE;
  if (!IsThreadPriority(nPriority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  thread->priority = nPriority;
  return TRUE;
}

int GetThreadPriority(HANDLE hThread) {
  auto thread = FindThread(hThread);
  return thread ? thread->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto thread = FindThread(hThread);
  if (!thread || !lpExitCode) {
    // For a bad handle FindThread has already set the last error, which must not be overwritten.
    if (thread) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpExitCode = tv::ReadWaitState([&] { return thread->exitCode; });
  return TRUE;
}

namespace {
// The id is asked for on every lock and message, and gettid is a system
// call: each thread keeps its own. A forked child's only thread is the one
// that forked, with a new id, so the child forgets the copy it inherited.
// Read twice a lock: kept in the static block of thread storage (this
// library is loaded with the program), which is read without a call.
[[gnu::tls_model("initial-exec")]] thread_local DWORD cachedThreadId = 0;
void ForgetThreadIdInChild() { cachedThreadId = 0; }
const int forkHandlerRegistered = pthread_atfork(nullptr, nullptr, ForgetThreadIdInChild);
}  // namespace

DWORD GetCurrentThreadId() {
  (void)forkHandlerRegistered;
  // Zero can mark an empty cache because no thread has the id 0.
  if (cachedThreadId == 0) cachedThreadId = static_cast<DWORD>(gettid());
  return cachedThreadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// The value stands for whichever thread uses it: FindThread resolves it to the caller's own
// object, so handing it to another thread names that other thread.
HANDLE GetCurrentThread() { return tv::CurrentThreadPseudoHandle(); }

HANDLE GetCurrentProcess() { return tv::CurrentProcessPseudoHandle(); }
