#pragma once
// The inside of the wait mechanism, for the objects of the layer whose
// operations must see the waiting threads (PulseEvent) or block without a
// handle (a suspended thread waiting to start).
#include "win32/WaitableObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv {

// One thread's wait in progress, registered while it waits.
struct Waiter {
  std::vector<std::shared_ptr<Waitable>> objects;
  bool waitAll = false;
  // Set when the wait is over; an operation may set it for the waiter.
  std::optional<DWORD> result;
};

// The waits in progress, in the order they began. Wait lock held.
const std::vector<Waiter*>& ActiveWaitersLocked();

// Blocks until ready() (called with the wait lock held) answers true.
void BlockUntil(const std::function<bool()>& ready);

}  // namespace tv
