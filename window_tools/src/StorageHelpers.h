#pragma once
// What the compound-storage classes share: names between the program's code
// page and the storage's wide characters, and the block copy between files.
#include <afx.h>

#include <string>

namespace ostrel {

// Names are converted with the process's ANSI code page.
std::wstring WideName(const char* name);
CString AnsiName(const OLECHAR* name);

// Copies the source from its position to the end into the target, through a
// loading and a storing archive of 4096 bytes each, in blocks of 4096 bytes.
// False when a framework exception ended the copy.
bool CopyInBlocks(CFile& source, CFile& target);

}  // namespace ostrel
