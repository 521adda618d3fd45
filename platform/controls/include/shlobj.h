#pragma once
// The shell's folder browser and its item ids.
#include <windows.h>

#if __has_include("controls/ShellBrowse.h")
#include "controls/ShellBrowse.h"
#endif
