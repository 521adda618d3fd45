// Where the engine's files go: a memory buffer of the caller, a path, or a
// file the caller opened and passes as an int.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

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

}  // namespace grafex
