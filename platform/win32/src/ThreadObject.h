#pragma once
// Thread objects shared by the thread and process functions of the layer.
#include "win32/WaitableObject.h"
#include "win32/WinThread.h"

#include <atomic>
#include <memory>

namespace tv {

// The values of the pseudo-handles of GetCurrentProcess and GetCurrentThread.
inline HANDLE CurrentProcessPseudoHandle() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
inline HANDLE CurrentThreadPseudoHandle() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

// A thread: one that CreateThread started, the main thread of a child
// process, or a thread of this process that the layer did not start (the
// main thread), recorded on first need. The fields under "wait lock" are
// read and changed only with the wait lock held.
class ThreadObject : public Waitable {
 public:
  explicit ThreadObject(DWORD id = 0) : id(id) {}
  bool IsSignaled() const override { return finished; }

  // wait lock:
  DWORD id;
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;
  DWORD suspendCount = 0;

  std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
};

// The calling thread's object.
std::shared_ptr<ThreadObject> CurrentThreadObject();

}  // namespace tv
