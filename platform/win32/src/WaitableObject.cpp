#include "win32/WaitableObject.h"

#include "ThreadObject.h"
#include "WaitCore.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <vector>

namespace tv {
namespace {

struct WaitGlobals {
  std::mutex mutex;
  std::condition_variable changed;
  // Advances on every change and wake; see the header.
  unsigned long long generation = 0;
  std::vector<Waiter*> waiters;
};

// Never destroyed: detached threads (reapers of children still running,
// threads never resumed) may use it while the process exits.
WaitGlobals& Globals() {
  static auto* globals = new WaitGlobals;
  return *globals;
}

// The process itself as a waitable: it never ends while anyone waits.
class SelfProcess : public Waitable {
 public:
  bool IsSignaled() const override { return false; }
};

// Satisfies the waiter from the objects' state when it can, consuming what
// it takes. Wait lock held.
bool TrySatisfy(Waiter& waiter) {
  const auto& objects = waiter.objects;
  if (waiter.waitAll) {
    if (!std::all_of(objects.begin(), objects.end(), [](const auto& o) { return o->IsSignaled(); }))
      return false;
    for (const auto& object : objects) object->Consume();
    waiter.result = WAIT_OBJECT_0;
    return true;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->IsSignaled()) {
      objects[i]->Consume();
      waiter.result = WAIT_OBJECT_0 + static_cast<DWORD>(i);
      return true;
    }
  }
  return false;
}

bool HasDuplicates(std::vector<std::shared_ptr<Waitable>> objects) {
  std::sort(objects.begin(), objects.end());
  return std::adjacent_find(objects.begin(), objects.end()) != objects.end();
}

// Named apart from the file functions' Fail: a unity batch may hold both.
DWORD WaitFailed(DWORD error) {
  SetLastError(error);
  return WAIT_FAILED;
}

}  // namespace

std::unique_lock<std::mutex> LockWaitState() { return std::unique_lock(Globals().mutex); }

void ChangeWaitState(const std::function<void()>& change) {
  auto& g = Globals();
  {
    std::lock_guard lock(g.mutex);
    change();
    ++g.generation;
  }
  g.changed.notify_all();
}

void WakeWaiters() {
  ChangeWaitState([] {});
}

void BlockUntil(const std::function<bool()>& ready) {
  auto& g = Globals();
  std::unique_lock lock(g.mutex);
  g.changed.wait(lock, ready);
}

const std::vector<Waiter*>& ActiveWaitersLocked() { return Globals().waiters; }

std::shared_ptr<Waitable> FindWaitable(HANDLE handle) {
  if (handle == CurrentThreadPseudoHandle()) return CurrentThreadObject();
  if (handle == CurrentProcessPseudoHandle()) {
    static const auto self = std::make_shared<SelfProcess>();
    return self;
  }
  auto object = FindKernelObjectOf<Waitable>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

DWORD WaitForHandles(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds,
                     const std::function<bool()>& wakeSource) {
  if (count > MAXIMUM_WAIT_OBJECTS || (count == 0 && !wakeSource) || (count > 0 && !handles))
    return WaitFailed(ERROR_INVALID_PARAMETER);
  Waiter waiter;
  waiter.waitAll = waitAll;
  for (DWORD i = 0; i < count; ++i) {
    auto object = FindWaitable(handles[i]);
    if (!object) return WAIT_FAILED;
    waiter.objects.push_back(std::move(object));
  }
  if (waitAll && HasDuplicates(waiter.objects)) return WaitFailed(ERROR_INVALID_PARAMETER);

  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> deadline;
  if (milliseconds != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(milliseconds);

  auto& g = Globals();
  std::unique_lock lock(g.mutex);
  g.waiters.push_back(&waiter);
  while (!waiter.result && !TrySatisfy(waiter)) {
    if (wakeSource) {
      const auto seen = g.generation;
      lock.unlock();
      const bool ready = wakeSource();
      lock.lock();
      if (waiter.result) break;  // a pulse came first and took its object
      if (ready) {
        waiter.result = WAIT_OBJECT_0 + count;
        break;
      }
      if (g.generation != seen) continue;
    }
    if (deadline && Clock::now() >= *deadline) {
      waiter.result = WAIT_TIMEOUT;
      break;
    }
    if (deadline)
      g.changed.wait_until(lock, *deadline);
    else
      g.changed.wait(lock);
  }
  std::erase(g.waiters, &waiter);
  return *waiter.result;
}

}  // namespace tv
