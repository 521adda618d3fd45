#pragma once
// The frame of every exported function: make the container current, run the
// body, unlock on every way out, and turn an engine error (or no memory)
// into the function's failure value.
#include "Engine.h"

#include <new>
#include <utility>

namespace grafex {

// The container named by the most recent call (the SK_IMAGE_ functions take
// no container and work on it).
HMGU& RecentContainer();

template <typename R, typename F>
R WithContainer(HMGU handle, R failure, F&& body) {
  RecentContainer() = handle;
  try {
    LockContainer(handle);
    R result = body();
    UnlockContainer();
    return result;
  } catch (const CBriselException& e) {
    ReleaseOnException(e);
  } catch (const std::bad_alloc&) {
    UnlockContainer();
  }
  return failure;
}

// As WithContainer, for a function that hands the error id to its caller.
template <typename F>
WORD WithContainerId(HMGU handle, F&& body) {
  RecentContainer() = handle;
  try {
    LockContainer(handle);
    const WORD result = body();
    UnlockContainer();
    return result;
  } catch (const CBriselException& e) {
    return ReleaseOnException(e);
  } catch (const std::bad_alloc&) {
    UnlockContainer();
    return SK_ERR_ALLOC;
  }
}

// Without a container: the body may make one current itself.
template <typename R, typename F>
R Guarded(R failure, F&& body) {
  try {
    return body();
  } catch (const CBriselException& e) {
    ReleaseOnException(e);
  } catch (const std::bad_alloc&) {
    UnlockContainer();
  }
  return failure;
}

}  // namespace grafex
