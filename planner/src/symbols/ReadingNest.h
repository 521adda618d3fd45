#pragma once
// The tree objects of one kind being read from an archive, outermost first.
// A file is not trusted: a child must be a new object, never an ancestor
// still being read (its back reference would make a cycle), and nesting is
// bounded so that a damaged file cannot exhaust the stack.
#include <afx.h>

#include <algorithm>
#include <vector>

template <class T>
class CReadingNest {
 public:
  // Enters `pObject`; deeper than `nMaxNesting` is a damaged file.
  CReadingNest(const T* pObject, int nMaxNesting) {
    if (static_cast<int>(Stack().size()) >= nMaxNesting)
      AfxThrowArchiveException(CArchiveException::genericException);
    Stack().push_back(pObject);
  }
  ~CReadingNest() { Stack().pop_back(); }
  CReadingNest(const CReadingNest&) = delete;
  CReadingNest& operator=(const CReadingNest&) = delete;

  static bool IsBeingRead(const T* pObject) {
    const std::vector<const T*>& stack = Stack();
    return std::find(stack.begin(), stack.end(), pObject) != stack.end();
  }

 private:
  static std::vector<const T*>& Stack() {
    thread_local std::vector<const T*> stack;
    return stack;
  }
};
