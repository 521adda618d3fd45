// Where the engine's files come from and go: a memory buffer of the caller,
// a path, or a file the caller opened and passes as an int.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace grafex {

// An open file handle passed as an int.
inline HANDLE FileFromInt(int file) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(static_cast<unsigned>(file)));
}

// Writes every byte or fails: a short write is a failure.
bool WriteAll(HANDLE f, const void* data, std::size_t size);

// Mode '^': into the buffer `target` of `capacity` bytes; '3': a new file at
// the path `target`; any other mode: the open file `file`. 1 or 0.
int WriteTarget(const void* data, std::size_t size, BYTE mode, const char* target, int file, DWORD capacity);

// Where a container or a packed drawing is read from; every read is whole
// or fails.
class Source {
 public:
  virtual ~Source() = default;
  virtual bool Read(void* to, std::size_t n) = 0;
  virtual std::size_t Remaining() const { return SIZE_MAX; }
};

class MemorySource : public Source {
 public:
  MemorySource(const char* p, std::size_t n) : p_(p), left_(n) {}
  bool Read(void* to, std::size_t n) override {
    if (!p_ || n > left_) return false;
    if (n) std::memcpy(to, p_, n);
    p_ += n, left_ -= n;
    return true;
  }
  std::size_t Remaining() const override { return left_; }

 private:
  const char* p_;
  std::size_t left_;
};

class FileSource : public Source {
 public:
  explicit FileSource(HANDLE f) : f_(f) {}
  bool Read(void* to, std::size_t n) override {
    DWORD got = 0;
    return n == 0 || (ReadFile(f_, to, static_cast<DWORD>(n), &got, nullptr) && got == n);
  }

 private:
  HANDLE f_;
};

}  // namespace grafex
