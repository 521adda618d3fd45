#pragma once
// Property sheets.
#include <windows.h>

#if __has_include("controls/PropertySheet.h")
#include "controls/PropertySheet.h"
#endif
