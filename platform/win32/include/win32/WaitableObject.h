#pragma once
// The one wait mechanism of the layer, behind WaitForSingleObject,
// WaitForMultipleObjects and (in the window manager) MsgWaitForMultipleObjects.
//
// Every waitable kernel object (event, thread, process) derives from
// tv::Waitable. The state of all of them is guarded by ONE process-wide
// mutex, and one condition variable wakes every waiting thread whenever any
// of that state changes; a waiter then re-checks its own objects. Waits are
// rare and short in this program, so one lock for all is simple and cheap.
//
// Changing a waitable's state: inside tv::ChangeWaitState([&] { ... }), which
// holds the lock for the change and wakes the waiters afterwards.
//
// A second wake source (the window manager's message queue of the waiting
// thread) is a predicate given to tv::WaitForHandles. It is called WITHOUT the
// wait lock held, so it may take its own locks. Whoever changes what the
// predicate reads calls tv::WakeWaiters() AFTER the change (and after
// releasing its own lock); a waiter never misses it, because every wake
// advances a generation number that the waiter reads before it asks the
// predicate and compares before it sleeps. MsgWaitForMultipleObjects is then
//   tv::WaitForHandles(n, handles, waitAll, ms, [&] { return queueHasInput(); })
// with WAIT_OBJECT_0 + n meaning "the predicate said yes".
#include "win32/HandleTable.h"

#include <functional>
#include <memory>
#include <mutex>

namespace tv {

class Waitable : public KernelObject {
 public:
  // Both are called with the wait lock held.
  // True when a wait on the object would be satisfied now.
  virtual bool IsSignaled() const = 0;
  // A wait was satisfied by the object: an automatic-reset event resets.
  virtual void Consume() {}
};

// Runs `change` under the wait lock, then wakes every waiting thread.
void ChangeWaitState(const std::function<void()>& change);

// Wakes every waiting thread to re-check its objects and its predicate.
// Must not be called with the wait lock held (i.e. not inside ChangeWaitState).
void WakeWaiters();

// The waitable object behind a handle, pseudo-handles of the current thread
// and process included; null (and ERROR_INVALID_HANDLE set) for a handle that
// names nothing waitable.
std::shared_ptr<Waitable> FindWaitable(HANDLE handle);

// Waits for one (waitAll false: the lowest index that is signalled wins) or
// all of the handles, or for `wakeSource` to answer true. Results:
// WAIT_OBJECT_0 + i, WAIT_OBJECT_0 + count for the wake source, WAIT_TIMEOUT,
// WAIT_FAILED with the last error set. Objects are checked before the wake
// source. count may be 0 only with a wake source.
DWORD WaitForHandles(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds,
                     const std::function<bool()>& wakeSource = nullptr);

// The wait lock itself; prefer ChangeWaitState and ReadWaitState.
std::unique_lock<std::mutex> LockWaitState();

// Reads waitable state under the wait lock.
template <typename F>
auto ReadWaitState(F read) -> decltype(read()) {
  auto lock = LockWaitState();
  return read();
}

}  // namespace tv
