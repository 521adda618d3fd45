#pragma once
// Pictures loaded from bytes (IPicture) and the control constants.
#include <windows.h>

#if __has_include("framework/OlePicture.h")
#include "framework/OlePicture.h"
#endif
