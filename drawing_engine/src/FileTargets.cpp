/*
 * Writes a run of bytes to a caller's buffer, a new file or an already open handle, as the mode
 * byte chooses, and reports plain success or failure.
 */
#include "FileTargets.h"

#include <cstring>

namespace grafex {

bool WriteAll(HANDLE f, const void* data, std::size_t size) {
  DWORD written = 0;
  return size == 0 || (WriteFile(f, data, static_cast<DWORD>(size), &written, nullptr) && written == size);
}

int WriteTarget(const void* data, std::size_t size, BYTE mode, const char* target, int file, DWORD capacity) {
  if (mode == '^') {
    if (!target || size > capacity) return 0;
    std::memcpy(const_cast<char*>(target), data, size);
    return 1;
  }
  if (mode == '3') {
    if (!target) return 0;
    HANDLE f = CreateFile(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    const bool ok = WriteAll(f, data, size);
    // CloseHandle stands first so that the file is closed even when the write failed.
    return CloseHandle(f) && ok ? 1 : 0;
  }
  return WriteAll(FileFromInt(file), data, size) ? 1 : 0;
}

}  // namespace grafex
