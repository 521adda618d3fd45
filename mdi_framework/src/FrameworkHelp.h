#pragma once
// The framework's help file, <MainPath>\apps\vendix.CHM, opened through HTML
// Help at a help context. Without the installation value "MainPath" nothing
// is opened and a log line says why.
#include <windows.h>

namespace framont {

void OpenFrameworkHelp(DWORD dwContextId, UINT nCommand);

}  // namespace framont
