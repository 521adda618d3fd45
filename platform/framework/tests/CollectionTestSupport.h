#pragma once
// Helpers shared by the collection tests.
#include "framework/Exception.h"
#include "framework/Object.h"

namespace collectiontest {

// True when f throws the framework's invalid-argument exception.
template <class F>
bool ThrowsInvalidArg(F&& f) {
  try {
    f();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// A small element object that collections hold by pointer.
struct Item : CObject {
  explicit Item(int n) : id(n) {}
  int id;
};

}  // namespace collectiontest
