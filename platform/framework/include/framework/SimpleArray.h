#pragma once
// CSimpleArray: the small growable array the image class hands its file
// types out in.
#include <windows.h>

#include <vector>

template <typename T>
class CSimpleArray {
 public:
  BOOL Add(const T& t) {
    items_.push_back(t);
    return TRUE;
  }
  int GetSize() const { return static_cast<int>(items_.size()); }
  T& operator[](int nIndex) { return items_.at(static_cast<size_t>(nIndex)); }
  const T& operator[](int nIndex) const { return items_.at(static_cast<size_t>(nIndex)); }
  T* GetData() { return items_.data(); }
  const T* GetData() const { return items_.data(); }
  void RemoveAll() { items_.clear(); }

 private:
  std::vector<T> items_;
};
