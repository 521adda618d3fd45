#pragma once
// The frameworks' help file, <MainPath>\apps\vendix.CHM, opened through
// HTML Help at a help context (command 15 opens a topic by its number).
#include <windows.h>

void OpenHelpTopic(int nContext, int nCommand);

namespace plandor {

// The help viewer's library ("libhtmlhelp.so"); a name given is tried
// afresh on the next request (tests of a viewer that cannot be loaded).
void SetHelpLibraryName(const char* pszName);

}  // namespace plandor
