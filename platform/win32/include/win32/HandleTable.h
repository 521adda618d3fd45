#pragma once
// Handle values and the tables behind them, shared by every part of the layer.
// Every handle the layer gives out is a 32-bit number that is never reused
// while the process runs, so records that keep a handle in a 32-bit field
// stay valid and a stale handle is recognised as stale.
#include "win32/LightMutex.h"
#include "win32/WinTypes.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace tv {

// A fresh handle value: non-zero, a multiple of 4, below 0x7FFFFFFF, and
// different from every value handed out before in this process. Window
// handles are numbered by the window manager and are not taken from here.
DWORD NewHandleValue();

// A map from handle values to the objects behind them, safe across threads
// (its lock is taken at every drawing call's look-up of its context).
template <typename T>
class HandleTable {
 public:
  DWORD Add(std::shared_ptr<T> object) {
    const DWORD value = NewHandleValue();
    std::lock_guard lock(mutex_);
    objects_.emplace(value, std::move(object));
    return value;
  }
  std::shared_ptr<T> Find(DWORD value) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(value);
    return it == objects_.end() ? nullptr : it->second;
  }
  std::shared_ptr<T> Remove(DWORD value) {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(value);
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }
  // Drops every object (for the resets of process-wide state).
  void Clear() {
    std::lock_guard lock(mutex_);
    objects_.clear();
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return objects_.size();
  }

 private:
  mutable LightMutex mutex_;
  std::unordered_map<DWORD, std::shared_ptr<T>> objects_;
};

// An object behind a HANDLE that CloseHandle closes: files, find handles,
// events, mutexes, threads, processes. Waitable kinds extend it.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle);

template <typename T>
std::shared_ptr<T> FindKernelObjectOf(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindKernelObject(handle));
}

// Takes the object out of the table; false for an unknown handle.
bool RemoveKernelObject(HANDLE handle);

}  // namespace tv

BOOL CloseHandle(HANDLE hObject);
