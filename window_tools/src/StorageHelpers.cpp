/*
 * Converts names by asking for the needed length and then filling a buffer of that size, and
 * copies files through a pair of archives, turning framework exceptions into a false result.
 */
#include "StorageHelpers.h"

#include <vector>

namespace ostrel {

std::wstring WideName(const char* name) {
  if (!name || !*name) return {};
  // A length of -1 counts the terminating zero, so "ab" needs 3.
  const int needed = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  if (needed <= 0) return {};
  std::vector<WCHAR> wide(static_cast<size_t>(needed));
  MultiByteToWideChar(CP_ACP, 0, name, -1, wide.data(), needed);
  return std::wstring(wide.data());
}

CString AnsiName(const OLECHAR* name) {
  if (!name || !*name) return CString();
  const int needed = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return CString();
  std::vector<char> ansi(static_cast<size_t>(needed));
  WideCharToMultiByte(CP_ACP, 0, name, -1, ansi.data(), needed, nullptr, nullptr);
  return CString(ansi.data());
}

bool CopyInBlocks(CFile& source, CFile& target) {
  constexpr UINT kBlock = 4096;
  try {
    CArchive in(&source, CArchive::load, kBlock);
    CArchive out(&target, CArchive::store, kBlock);
    std::vector<BYTE> block(kBlock);
    // A source whose length is a multiple of the block ends with an empty read.
    for (;;) {
      const UINT got = in.Read(block.data(), kBlock);
      out.Write(block.data(), got);
      // A short read marks the end: 10000 bytes arrive as 4096, 4096 and 1808.
      if (got < kBlock) break;
    }
    // Closing inside the try block flushes the last bytes, so a failed write still gives false.
    out.Close();
    in.Close();
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

}  // namespace ostrel
