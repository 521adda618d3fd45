#pragma once
// The tree objects of one kind being read from an archive, outermost first.
// A file is not trusted: a child must be a new object, never an ancestor
// still being read (its back reference would make a cycle), and nesting is
// bounded so that a damaged file cannot exhaust the stack.
#include <afx.h>

#include <algorithm>

template <class T>
class CReadingNest {
 public:
  // The deepest nesting any reader may allow.
  static constexpr int kCapacity = 256;

  // Enters `pObject`; deeper than `nMaxNesting` is a damaged file.
  CReadingNest(const T* pObject, int nMaxNesting) {
    SStack& stack = Stack();
    if (stack.nDepth >= std::min(nMaxNesting, kCapacity)) AfxThrowArchiveException(CArchiveException::genericException);
    stack.objects[stack.nDepth++] = pObject;
  }
  ~CReadingNest() { --Stack().nDepth; }
  CReadingNest(const CReadingNest&) = delete;
  CReadingNest& operator=(const CReadingNest&) = delete;

  static bool IsBeingRead(const T* pObject) {
    const SStack& stack = Stack();
    const T* const* pEnd = stack.objects + stack.nDepth;
    return std::find(stack.objects, pEnd, pObject) != pEnd;
  }

 private:
  struct SStack {
    int nDepth = 0;
    const T* objects[kCapacity] = {};
  };

  // Asked for every child read: a fixed stack in the program's static
  // thread storage (the library is loaded with the program) needs neither
  // a call to find it nor a guard to build it.
  static SStack& Stack() {
    __attribute__((tls_model("initial-exec"))) static thread_local SStack stack;
    return stack;
  }
};
