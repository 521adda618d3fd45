#pragma once
// The common dialogs: open and save, font, colour, print.
#include <windows.h>

#if __has_include("controls/CommonDialogs.h")
#include "controls/CommonDialogs.h"
#endif
