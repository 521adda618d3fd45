#pragma once
// The library's help file, <MainPath>\apps\vendix.CHM, opened through HTML
// Help at a help context (the text entry dialog asks for context 9901 with
// HH_HELP_CONTEXT). Without the installation value "MainPath" nothing is
// opened and a log line says why.
#include <windows.h>

namespace ostrel {

void OpenHelpTopic(DWORD dwContextId, UINT nCommand);

}  // namespace ostrel
