#pragma once
// A text of the module's code page copied into a wide buffer of a fixed
// size (a wide tool-tip request), cut to fit.
#include <windows.h>

#include <cstring>

namespace selectui {

inline void CopyWideText(WCHAR* out, size_t size, const char* text) {
  const int length = static_cast<int>(strnlen(text, size - 1));
  const int made = length > 0 ? ::MultiByteToWideChar(CP_ACP, 0, text, length, out, static_cast<int>(size - 1)) : 0;
  out[made > 0 ? made : 0] = 0;
}

}  // namespace selectui
