// Where the engine's files come from and go: a memory buffer of the caller,
// a path, or a file the caller opened and passes as an int.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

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
  // The next n bytes are about to be read, in pieces: a file reads them
  // ahead with one call.
  virtual void Expect(std::size_t) {}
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
    // What was read ahead first, the rest from the file.
    const std::size_t buffered = std::min(n, ahead_.size() - taken_);
    if (buffered) std::memcpy(to, ahead_.data() + taken_, buffered);
    taken_ += buffered;
    const std::size_t rest = n - buffered;
    DWORD got = 0;
    return rest == 0 ||
           (ReadFile(f_, static_cast<char*>(to) + buffered, static_cast<DWORD>(rest), &got, nullptr) && got == rest);
  }
  void Expect(std::size_t n) override {
    ahead_.resize(ahead_.size() - taken_ + n);
    DWORD got = 0;
    // A file shorter than said holds what it holds: the read that wants
    // more then fails as it would have.
    const std::size_t kept = ahead_.size() - n;
    std::memmove(ahead_.data(), ahead_.data() + taken_, kept);
    if (!ReadFile(f_, ahead_.data() + kept, static_cast<DWORD>(n), &got, nullptr)) got = 0;
    ahead_.resize(kept + got);
    taken_ = 0;
  }

 private:
  HANDLE f_;
  std::vector<BYTE> ahead_;
  std::size_t taken_ = 0;
};

}  // namespace grafex
